#include "profilelook.h"

#include "platform/win/ini.h"

namespace orn::plug {

namespace {
thread_local ProfileLook* t_look = nullptr;
}

ProfileLook::ProfileLook() : m_outer(t_look) {
    t_look = this;
}

ProfileLook::~ProfileLook() {
    t_look = m_outer;
}

std::shared_ptr<const void> ProfileSnapshot(const CString& path) {
    ProfileLook* look = t_look;
    if (!look) return GetPrivateProfileSnapshot(path);
    if (!look->m_taken || look->m_path != path) {
        look->m_snapshot = GetPrivateProfileSnapshot(path);
        look->m_path = path;
        look->m_taken = true;
    }
    return look->m_snapshot;
}

unsigned KeptProfileInt::Get(const CString& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::shared_ptr<const void> snapshot = ProfileSnapshot(path);
    if (!snapshot) {
        // No file the profile functions can read: each of its numbers is the default.
        m_snapshot.reset();
        return static_cast<unsigned>(m_default);
    }
    if (snapshot == m_snapshot && path == m_path) return m_value;
    m_value = GetPrivateProfileInt(m_section, m_key, m_default, path);
    m_snapshot = std::move(snapshot);
    m_path = path;
    return m_value;
}

} // namespace orn::plug
