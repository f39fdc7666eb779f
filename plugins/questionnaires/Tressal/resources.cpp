/*
 * Builds the dialogs, menu, icon entry and string of the questionnaire in code and gathers them
 * into one resource table. The four pages are not drawn by hand: Page walks the fields that
 * PageFields returns for an index and lays out controls according to each field's kind. The row
 * dialogs of the tables come from their own functions and are appended to the same table.
 */
#include <utility>

#include "platform/win/resources/resources.h"

#include "fields.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "resource.h"
#include "tables.h"
#include "activitygrids.h"
#include "pluginlib/moduleresources.h"
#include "pluginlib/formtemplate.h"

namespace tressal {

namespace {

using orn::res::DialogTemplate;
using quest::PageLayout;

DialogTemplate MainDialog() {
    orn::res::DialogTemplate t = orn::plugin::SizableModalTemplate(IDD_TRESSAL_DIALOG, "", 510, 289);
    t.items = {
        {IDC_HEADER, "Static",
         "Все разделы анкеты подлежат заполнению в полном объеме. Частично заполненные анкеты к рассмотрению "
         "не "
         "принимаются. В случае вопросов по заполнению, обращайтесь, пожалуйста, к Вашему менеджеру.",
         SS_CENTER, 7, 7, 496, 17},
        {IDC_TABS, "SysTabControl32", "Tab1", WS_TABSTOP, 7, 24, 496, 239},
        {IDC_RADIO_HINT, "Static", "Ctrl+R - Снятие выделения опций", 0, 7, 274, 112, 8},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 172, 268, 50, 14},
        {IDC_DRAFT, "Button", "В черновик", WS_TABSTOP, 230, 268, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 288, 268, 50, 14},
    };
    return t;
}

// A page laid out from its fields: a caption and its control a line each, an
// option group's buttons under its question.
DialogTemplate Page(UINT id, int index) {
    // The layout keeps a current line. Line moves it down, so controls added between two Line
    // calls share a height.
    PageLayout l;
    // A help button stands at the right of the question after it: that
    // question and its options end before the button.
    bool helpBeside = false;
    for (const Field& f : PageFields(index)) {
        // The flag is read and cleared in one step, so a help button narrows just the field
        // directly after it.
        const bool besideHelp = std::exchange(helpBeside, false);
        switch (f.kind) {
        case Kind::Check:
            l.Check(static_cast<WORD>(f.id), f.caption, 10, 400);
            l.Line();
            break;
        case Kind::Radio:
        case Kind::Flag:
        case Kind::Answer: {
            // Beside a help button the question ends at 10 + 440 = 450, short of the button at
            // 455; without one it may run to 470.
            l.Text(f.caption, 10, besideHelp ? 440 : 460);
            l.Line(11);
            bool first = true;
            for (const Option& o : f.options) {
                // The first option carries the group's start, so the buttons of one question
                // exclude each other and not those of the next.
                l.Radio(static_cast<WORD>(o.id), o.text, 20, besideHelp ? 425 : 440, first);
                first = false;
                l.Line(12);
            }
            l.Line(3);
            break;
        }
        case Kind::Oper:
        case Kind::Code:
            l.Text(f.caption, 10, 200);
            l.List(static_cast<WORD>(f.id), 215, 250);
            l.Line();
            break;
        case Kind::Table: {
            l.Text(f.caption, 10, 360);
            bool first = true;
            short x = 380;
            for (const Option& o : f.options) {
                l.Radio(static_cast<WORD>(o.id), o.text, x, 40, first);
                first = false;
                // Options stand side by side above the grid: the first at 380, the second at 425.
                x = static_cast<short>(x + 45);
            }
            l.Line(14);
            l.Add({static_cast<WORD>(f.id), "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
            l.Line(64);
            break;
        }
        case Kind::Help:
            // No Line call follows, which leaves the next question on the button's own line.
            l.Button(static_cast<WORD>(f.id), "?", 455, 15);
            helpBeside = true;
            break;
        case Kind::Note:
            l.Text(f.caption, 10, 460, 16, f.id ? static_cast<WORD>(f.id) : PageLayout::kNoId);
            l.Line(18);
            break;
        case Kind::Words:
            l.Add({static_cast<WORD>(f.id), "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 215, l.y(),
                   250, 20});
            l.Line(24);
            break;
        case Kind::Activity:
            if (f.caption[0]) {
                l.Text(f.caption, 10, 460);
                l.Line(14);
            }
            l.Add({static_cast<WORD>(f.id), "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 90});
            l.Line(94);
            break;
        case Kind::Address:
            l.Text(f.caption, 10, 200);
            l.Edit(static_cast<WORD>(f.id), 215, 190, ES_READONLY);
            l.Button(static_cast<WORD>(AddressButton(f)), "Заполнить...", 410, 55);
            l.Line();
            break;
        default:
            l.Text(f.caption, 10, 200);
            l.Edit(static_cast<WORD>(f.id), 215, 250);
            l.Line();
            break;
        }
    }
    return l.Page(id);
}

// The number given to Page selects the fields and the id names the dialog, so the two must stay
// paired: IDD_MAINFACE shows the fields of page 1. A row dialog missing from the appended lists
// could not be found by its id.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {MainDialog(), Page(IDD_ORGANIZATION, 0), Page(IDD_MAINFACE, 1), Page(IDD_ACTIVITY, 2),
                 Page(IDD_ADDITIONAL, 3)};
    for (const orn::res::DialogTemplate& d : TableDialogTemplates())
        t.dialogs.push_back(d);
    for (const orn::res::DialogTemplate& d : quest::AddressDialogTemplates())
        t.dialogs.push_back(d);
    for (const orn::res::DialogTemplate& d : ActivityDialogTemplates())
        t.dialogs.push_back(d);
    t.menus = {GridMenuTemplate()};
    t.icons = {{IDI_TRESSAL, 32, 32, {}}};
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace tressal
