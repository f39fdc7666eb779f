/*
 * Shared plain functions of the directory windows: the running count in the status bar, the
 * refusal to close during a read, and the building of a frame with its document and view.
 */
#include "dirloader.h"

#include <cstdio>

#include "core/tevrand/moduleresource.h"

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

CBaseChildFrame* OpenDirFrame(HINSTANCE module, UINT menu, const char* menuText, const char* title,
                              CDocument* (*makeDocument)(CBaseChildFrame*), CRuntimeClass* viewClass,
                              UINT accelerators) {
    // The module's resources stay current until the return, so the menu, the view and the
    // accelerators are looked up in it.
    CModuleResourceManage resources(module);
    auto* frame = new CBaseChildFrame(1, menu, menuText, module, 0, nullptr);
    CDocument* doc = makeDocument(frame);
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       nullptr, &context)) {
        delete doc;
        return nullptr;
    }
    // Needs the view, which Create makes from the context; the views do their first setup here.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(accelerators));
    return frame;
}
