// The application's wait cursor for the length of a database call.
#pragma once

namespace orn::plug {

// Shows the wait cursor while it lives, on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace orn::plug

// Ends the application's wait cursor.
void EndWait();
