// One look at a profile file for the length of a call.
#pragma once
#include <memory>
#include <mutex>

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

// A number of a profile file (GetPrivateProfileInt) asked for again and
// again: read again only when the file is another or its snapshot
// (ProfileSnapshot) is another one than when it was read.
class KeptProfileInt {
public:
    KeptProfileInt(const char* section, const char* key, int defaultValue)
        : m_section(section), m_key(key), m_default(defaultValue) {}
    unsigned Get(const CString& path);

private:
    const char* m_section;
    const char* m_key;
    int m_default;
    std::mutex m_lock;
    CString m_path;
    std::shared_ptr<const void> m_snapshot; // null: nothing held
    unsigned m_value = 0;
};

} // namespace orn::plug
