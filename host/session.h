// The installation the host opens: the program folder's database as the
// process's main connection, and the session records read from it.
#pragma once
#include <memory>

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the database named in "Setup.ini" (made on first use) and reads the
    // passport. A failure is shown to the user; the shell still starts.
    bool Open();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
