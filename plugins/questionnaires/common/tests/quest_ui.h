// What the questionnaires' form tests share: a tab page chosen, a list item
// chosen by a part of its text, the address dialog answered, as a user does.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "controls/mirandel/stdres.h"
#include "platform/grid/core.h"
#include "pluginlib/stdgridwnd_plugin.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"
#include "testing/scripted_ui.h"

namespace quest_test {

// The page of that template inside the dialog, its tab (of the tab control
// `tabsId`) clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tabsId, int tab, UINT templateId) {
    HWND tabs = d.item(tabsId);
    RECT r{};
    ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(tabs, WM_LBUTTONUP, 0, at);
    d.pump();
    EXPECT_EQ(tab, static_cast<int>(::SendMessage(tabs, TCM_GETCURSEL, 0, 0)));
    test::Dialog page(d.item(static_cast<int>(templateId)));
    EXPECT_TRUE(::IsWindowVisible(page.hwnd()));
    return page;
}

// What the control shows when it is painted now.
inline orn::gdi::Recording Painted(HWND hwnd) {
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    return orn::gdi::Picture(hwnd);
}

// The buttons show the shared picture (its bitmap id) and no text.
inline void ExpectPictures(test::Dialog& d, std::initializer_list<int> ids, UINT bitmap = IDB_STD_HELP) {
    for (int id : ids) {
        const orn::gdi::Recording shown = Painted(d.item(id));
        const auto pictures = shown.OfKind(orn::gdi::OpKind::Bitmap);
        EXPECT_TRUE(pictures.size() == 1 && pictures[0]->bitmap.resourceId == bitmap &&
                    pictures[0]->bitmap.module == g_StdResInstance)
            << id << ": " << shown.Describe();
        EXPECT_TRUE(shown.AllText().IsEmpty()) << id << ": " << Cp1251ToUtf8(shown.AllText().GetString());
    }
}

// The static's text is drawn in the colour; its font when asked, by weight and height.
inline void ExpectColour(test::Dialog& d, std::initializer_list<int> ids, COLORREF color, int weight = 0,
                         int height = 0) {
    for (int id : ids) {
        const orn::gdi::Recording shown = Painted(d.item(id));
        const auto texts = shown.OfKind(orn::gdi::OpKind::Text);
        ASSERT_FALSE(texts.empty()) << id << ": " << shown.Describe();
        EXPECT_EQ(color, texts[0]->textColor) << id;
        if (weight) {
            EXPECT_EQ(weight, texts[0]->font.lfWeight) << id;
        }
        if (height) {
            EXPECT_EQ(height, texts[0]->font.lfHeight) << id;
        }
    }
}

// Chooses the item of the list whose text holds the part, as a user does.
inline void ChooseWith(test::Dialog& d, int id, const char* part) {
    HWND list = d.item(id);
    const int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (std::strstr(text, part)) {
            d.choose(id, text);
            return;
        }
    }
    ADD_FAILURE() << "no item with " << Cp1251ToUtf8(part) << " in " << id;
}

// The address dialog answered as a user fills it: Минск from the
// territories, its street and house.
inline void AnswerAddress(test::ScriptedUi& ui) {
    ui.onDialog(10288, [](test::Dialog& filter) {
        ChooseWith(filter, 1543, "город");
        filter.type(10119, "Мин");
        filter.click(IDOK);
    });
    ui.onDialog(10290, [](test::Dialog& list) {
        // The first territory, under the list's two title rows.
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(list.item(10151)))->SetCurrentCell(2, 2);
        list.click(IDOK);
    });
    ui.onDialog(162, [](test::Dialog& address) {
        address.click(1537);
        ChooseWith(address, 1543, "улица");
        address.type(1552, "Независимости");
        address.type(1545, "1");
        address.click(IDOK);
        EXPECT_TRUE(address.ended());
        if (!address.ended()) address.click(IDCANCEL);
    });
}

// A row added to the page's table (its grid) through the row dialog, which
// `fill` types into before its OK.
template <class Fill>
void AddRow(test::Dialog& page, test::ScriptedUi& ui, int grid, UINT dialog, Fill fill) {
    ui.onDialog(dialog, [fill](test::Dialog& row) {
        fill(row);
        row.click(IDOK);
        EXPECT_TRUE(row.ended()) << "row dialog " << row.templateId();
        if (!row.ended()) row.click(IDCANCEL);
    });
    page.focus(grid);
    page.press(VK_INSERT);
}

// A bank account of the demo bank added to the page's table (1060).
inline void AddBankAccount(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1060, 136, [](test::Dialog& row) {
        ChooseWith(row, 1061, "Демобанк");
        row.type(1062, "by71demo30120012345678900933");
        ChooseWith(row, 1208, "BYN");
        row.retype(1063, "100");
    });
}

// A main kind of activity with the whole weight added to the page's table (1137).
inline void AddMainActivity(test::Dialog& page, test::ScriptedUi& ui, const char* name) {
    AddRow(page, ui, 1137, 142, [name](test::Dialog& row) {
        row.type(1138, name);
        row.retype(1139, "100");
    });
}

// A supplier or customer (grid 1182 or 1189) with its share and a deferral;
// a legal entity's names its country.
inline void AddPartner(test::Dialog& page, test::ScriptedUi& ui, int grid, const char* company, bool legal,
                       const char* share = "100") {
    AddRow(page, ui, grid, 146, [company, legal, share](test::Dialog& row) {
        row.type(1160, "Сырье");
        row.type(1185, company);
        if (legal) ChooseWith(row, 1035, "БЕЛАРУСЬ");
        row.retype(1024, share);
        row.click(1065);
        row.type(1184, "30");
    });
}

// A line of a balance or income table (its grid) typed through its dialog:
// both amounts.
inline void TypeLine(test::Dialog& page, test::ScriptedUi& ui, int grid, UINT dialog, ROWCOL index,
                     const char* first, const char* second) {
    ui.onDialog(dialog, [first, second](test::Dialog& line) {
        line.retype(1145, first);
        line.retype(1148, second);
        line.click(IDOK);
        EXPECT_TRUE(line.ended());
        if (!line.ended()) line.click(IDCANCEL);
    });
    auto* table = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(page.item(grid)));
    ASSERT_NE(nullptr, table);
    table->SetCurrentCell(index + 2, 1);
    ::SendMessage(page.item(grid), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
}

// A questionnaire whose load stopped: neither the draft button nor OK stores
// it, each saying why, and the dialog stays open.
inline void ExpectStoringRefused(test::Dialog& d, test::ScriptedUi& ui, int draftId) {
    for (int button : {draftId, IDOK}) {
        ui.clearMessages();
        d.click(button);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Анкета загружена не полностью: сохранение невозможно."), ui.messages()[0].text);
    }
}

} // namespace quest_test
