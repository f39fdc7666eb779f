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

} // namespace orn::plug
