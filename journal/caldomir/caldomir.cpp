// The browser module: its resources and its entry point, which opens the
// window "Навигатор запросов".
#include <algorithm>

#include "browser.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/resources/resources.h"

namespace {

// Builds the module's menu, accelerators, icons and grouping dialog into one table while the
// module's statics are initialised, then hands it to a registrar. The table's address afterwards
// stands for the module: CaldomirModule turns it into the handle that the entry point installs
// before it creates any window. The entry point then ties frame, document and view together and
// returns the frame, or null.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::MenuTemplate menu;
    menu.id = IDR_BROWSER_MENU;
    menu.items = {{0,
                   "Навигатор запросов",
                   MF_POPUP,
                   {{ID_BROWSER_CLOSE_ALL, "Закрыть все окна запросов\tCtrl + X", MF_STRING, {}},
                    {0, "", MF_SEPARATOR, {}},
                    {ID_BROWSER_COLLAPSE, "Свернуть дерево навигатора\tF3", MF_STRING, {}},
                    {ID_BROWSER_REFRESH, "Обновить\tF5", MF_STRING, {}},
                    {ID_BROWSER_GROUPING, "Группировать счета по...", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    // The key names after the tabs in the menu are only text; these entries make the keys work, so
    // change both together.
    t.accelerators.push_back({IDR_BROWSER_ACCEL,
                              {{FVIRTKEY, VK_F3, static_cast<WORD>(ID_BROWSER_COLLAPSE)},
                               {FVIRTKEY, VK_F5, static_cast<WORD>(ID_BROWSER_REFRESH)},
                               {FVIRTKEY | FCONTROL, 'X', static_cast<WORD>(ID_BROWSER_CLOSE_ALL)}}});
    t.icons.push_back({IDI_BROWSER});
    size_t count = 0;
    const UINT* icons = BrowserTreeIcons(count);
    // An icon already in the table is skipped, so an identifier that the tree's list repeats, or
    // shares with the browser's own icon, is entered once.
    for (size_t i = 0; i < count; ++i)
        if (std::none_of(t.icons.begin(), t.icons.end(),
                         [&](const orn::res::Image& m) { return m.id == icons[i]; }))
            t.icons.push_back({icons[i]});
    orn::res::DialogTemplate grouping{IDD_BROWSER_GROUPING,
                                      "Группировка",
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      0,
                                      200,
                                      104};
    // WS_GROUP on the first radio button opens a group and on the check box ends it, so the three
    // choices exclude one another.
    grouping.items = {
        {0xFFFF, "Button", "Группировать счета по:", BS_GROUPBOX, 7, 4, 186, 52},
        {IDC_GROUP_NONE, "Button", "Без группировки", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 16, 170,
         10},
        {IDC_GROUP_DESCRIPTION, "Button", "По описанию счета", BS_AUTORADIOBUTTON, 14, 28, 170, 10},
        {IDC_GROUP_CENTRE, "Button", "По ЦБУ счета", BS_AUTORADIOBUTTON, 14, 40, 170, 10},
        {IDC_GROUP_UNITE, "Button", "Объединять несгруппированные в группу",
         BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 62, 183, 10},
        {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 44, 82, 50, 14},
        {IDCANCEL, "Button", "Отмена", BS_PUSHBUTTON | WS_TABSTOP, 104, 82, 50, 14},
    };
    t.dialogs.push_back(grouping);
    return t;
}();

// Must stay below g_resources: statics of one file are initialised in order of definition, so the
// table is complete here.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE CaldomirModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

// C linkage and default visibility keep the name plain and exported, so it can be looked up by
// name.
extern "C" __attribute__((visibility("default"))) CBaseChildFrame* Caldomir() {
    try {
        CModuleResourceManage resources(CaldomirModule());
        auto* frame = new CBrowserChildFrame;
        auto* doc = new CBrowserDocument(frame);
        frame->m_pDoc = doc;
        CCreateContext context;
        // The frame makes its view from this context during Create, so it must be filled in before
        // that call.
        context.m_pNewViewClass = RUNTIME_CLASS(CBrowserView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, "Навигатор запросов", WS_CHILD | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, &context)) {
            delete doc;
            return nullptr; // the frame deletes itself when its window fails
        }
        frame->InitialUpdateFrame(doc, TRUE);
        frame->LoadAccelTable(MAKEINTRESOURCE(IDR_BROWSER_ACCEL));
        return frame;
    } catch (...) {
        // No exception may leave through the C entry point; the caller gets the same null as for a
        // failed window.
        return nullptr;
    }
}
