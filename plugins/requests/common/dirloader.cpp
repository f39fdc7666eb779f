/*
 * Writes the number of records found to a frame's status text, and warns and refuses when closing
 * during a load.
 */
#include "dirloader.h"

#include <cstdio>

void DirStatusFound(CBaseChildFrame* frame, size_t count) {
    if (!frame) return;
    char text[64];
    std::snprintf(text, sizeof text, "Найдено %d записей...", static_cast<int>(count));
    frame->SetStatusText(text);
}

BOOL DirCloseAllowed(bool loading, const char* warning) {
    if (!loading) return TRUE;
    ::MessageBox(nullptr, warning, "Предупреждение", MB_OK | MB_ICONERROR);
    return FALSE;
}
