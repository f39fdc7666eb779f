// Calvadrin: a crypto module of another vendor, for Windows only. Here it
// answers what its callers can observe: its settings and key generation tell
// that the module is not available, it offers no key medium initialisation,
// and every cryptographic call fails.
#include "platform/win/afx.h"

namespace {

constexpr int kNotAvailable = -1;

void Tell() {
    ::MessageBox(nullptr, "Модуль криптозащиты Calvadrin недоступен в этой системе.", "Calvadrin",
                 MB_OK | MB_ICONWARNING);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SetParam(const char*) {
    Tell();
}

__attribute__((visibility("default"))) int GenKey(const char*) {
    Tell();
    return kNotAvailable;
}

__attribute__((visibility("default"))) int InitHardware(const char*) {
    return 0;
}

__attribute__((visibility("default"))) int Coding(const char*, const void*, int, void*, int*, const char*) {
    return kNotAvailable;
}

__attribute__((visibility("default"))) int Sign(const char*, const void*, int, void*, int*, void*) {
    return kNotAvailable;
}

} // extern "C"
