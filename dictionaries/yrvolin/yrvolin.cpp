// The analytic codes dictionary's module: its resources and its class table
// for the class broker.
#include "choicedlg.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "yrvolinres.h"
#include "yrvolinresources.h"

namespace {

// Filled while the module's globals are initialised. AppendWindowResources lives in another source
// file, but it relies on no global object there that might not be constructed yet.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.strings = {{IDS_SELECT_TITLE, "Выбор значений из справочника \"%s\""}};
    orn::res::DialogTemplate choice{IDD_ANALYTIC_SELECT,
                                    "Выбор кода аналитики",
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    400,
                                    220};
    choice.items = {
        {IDC_CHOICE_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 320, 210},
        {IDOK, "Button", "Выбрать", WS_TABSTOP | BS_DEFPUSHBUTTON, 333, 5, 60, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 333, 22, 60, 14},
    };
    t.dialogs.push_back(choice);
    // Comes after the assignment to t.strings above, which would otherwise discard the strings
    // added here.
    AppendWindowResources(t);
    return t;
}();

// Must stay below g_resources: globals of one source file are initialised in the order they are
// defined.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE YrvolinInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    // For any other name both outputs stay untouched, so a caller should set runtimeClass to null
    // beforehand to recognise a miss. The comparison is case-sensitive.
    if (className != "CAnalyticSelectVal") return;
    runtimeClass = RUNTIME_CLASS(CAnalyticSelectVal);
    if (description) *description = "Класс для выбора кодов аналитики.";
}
