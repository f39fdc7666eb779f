// The exit code of a kernel object that has one (a thread, a process): STILL_ACTIVE until it
// ends.
#pragma once

#include "platform/win/sync.h"

namespace orn::kernel {

template <class T> BOOL ReadExitCode(HANDLE handle, LPDWORD exitCode) {
    auto object = FindAs<T>(handle);
    if (!object || !exitCode) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto lock = LockState();
    *exitCode = object->exitCode;
    return TRUE;
}

} // namespace orn::kernel
