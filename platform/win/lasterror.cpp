/*
 * Keeps one error code per thread, zero until that thread sets it.
 */
#include "platform/win/types.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() {
    return t_lastError;
}
void SetLastError(DWORD code) {
    t_lastError = code;
}
