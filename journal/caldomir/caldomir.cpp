// The browser module: its resources and its entry point, which opens the
// window "Навигатор запросов".
#include "browser.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/resources/resources.h"

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::MenuTemplate menu;
    menu.id = IDR_BROWSER_MENU;
    menu.items = {{0,
                   "Навигатор",
                   MF_POPUP,
                   {{ID_BROWSER_REFRESH, "Обновить\tF5", MF_STRING, {}},
                    {ID_BROWSER_COLLAPSE, "Свернуть все", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    t.accelerators.push_back(
        {IDR_BROWSER_ACCEL, {{FVIRTKEY, VK_F5, static_cast<WORD>(ID_BROWSER_REFRESH)}}});
    t.icons.push_back({IDI_BROWSER});
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE CaldomirModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

extern "C" __attribute__((visibility("default"))) CBaseChildFrame* Caldomir() {
    try {
        CModuleResourceManage resources(CaldomirModule());
        auto* frame = new CBrowserChildFrame;
        auto* doc = new CBrowserDocument(frame);
        frame->m_pDoc = doc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CBrowserView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, "Навигатор запросов", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                           nullptr, &context)) {
            delete doc;
            return nullptr; // the frame deletes itself when its window fails
        }
        frame->InitialUpdateFrame(doc, TRUE);
        frame->LoadAccelTable(MAKEINTRESOURCE(IDR_BROWSER_ACCEL));
        return frame;
    } catch (...) {
        return nullptr;
    }
}
