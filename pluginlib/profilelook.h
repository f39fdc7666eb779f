// One look at a profile file for the length of a call.
#pragma once
#include <memory>

#include "platform/win/cstring.h"

namespace orn::plug {

// While it lives, ProfileSnapshot of this thread looks at its file once and
// answers that look throughout: what one call works out of the file (a
// check, its settings, a text built by its templates) comes from one reading
// of it, and the file is not asked after again and again within the call.
class ProfileLook {
public:
    ProfileLook();
    ~ProfileLook();
    ProfileLook(const ProfileLook&) = delete;
    ProfileLook& operator=(const ProfileLook&) = delete;

private:
    friend std::shared_ptr<const void> ProfileSnapshot(const CString& path);
    ProfileLook* m_outer;
    CString m_path;
    std::shared_ptr<const void> m_snapshot;
    bool m_taken = false;
};

// GetPrivateProfileSnapshot of the file; within a ProfileLook of this thread,
// the look it took at the same path.
std::shared_ptr<const void> ProfileSnapshot(const CString& path);

} // namespace orn::plug
