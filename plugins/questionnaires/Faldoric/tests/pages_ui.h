// What the application's form tests share: a tab page chosen, a list item
// chosen, an address and table rows entered as a user does.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "../resource.h"
#include "core/carbonel/date.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/scripted_ui.h"

namespace faldoric_test {

// The page of that template inside the dialog, its tab clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT templateId) {
    return quest_test::Page(d, IDC_PAGES, tab, templateId);
}

using quest_test::AnswerAddress;
using quest_test::ChooseWith;

// A bank account added to the page's table through its row dialog.
inline void AddBankAccount(test::Dialog& page, test::ScriptedUi& ui) {
    ui.onDialog(136, [](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        ChooseWith(row, 1061, "Демобанк");
        row.type(1062, "by71demo30120012345678900933");
        ChooseWith(row, 1208, "BYN");
        row.retype(1063, "100");
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    page.focus(1060);
    page.press(VK_INSERT);
}

// A main kind of activity added to the page's table through its row dialog.
inline void AddMainActivity(test::Dialog& page, test::ScriptedUi& ui, const char* name) {
    ui.onDialog(142, [name](test::Dialog& row) {
        row.type(1138, name);
        row.retype(1139, "100");
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    page.focus(1137);
    page.press(VK_INSERT);
}

// The application as a user types it: the first page with the amount, the
// general data, a contact person and the activity.
inline void TypeApplication(test::Dialog& d, test::ScriptedUi& ui, const char* amount) {
    test::Dialog s = Page(d, 0, IDD_STATEMENT);
    s.retype(1006, amount);
    s.choose(1007, " BYN  ( 933 )  - бел. руб.");
    s.click(1516);
    s.retype(1008, "12");
    s.type(1029, "www.demo.by");
    test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
    // A new company starts resident, independent and in no other company.
    for (int answer : {1272, 1430, 1586})
        EXPECT_EQ(BST_CHECKED, general.checked(answer)) << answer;
    EXPECT_NE(0, ::SendMessage(general.item(1511), BM_GETIMAGE, IMAGE_BITMAP, 0)) << "the help picture";
    // "иная": the form is typed in place of the list; unticked, the typed
    // form is gone.
    general.click(1575);
    EXPECT_FALSE(::IsWindowVisible(general.item(1486)));
    EXPECT_TRUE(::IsWindowVisible(general.item(1442)));
    general.type(1442, "Товарищество");
    general.click(1575);
    EXPECT_FALSE(::IsWindowVisible(general.item(1442)));
    EXPECT_EQ(CString(), general.text(1442));
    ChooseWith(general, 1486, "ограниченной");
    general.type(1032, "Демо");
    general.click(1272);
    AnswerAddress(ui);
    general.focus(1551);
    general.press(VK_RETURN); // Enter on the address button opens its dialog
    general.type(1037, "171234567");
    general.click(1042); // the actual address is the legal one
    EXPECT_FALSE(::IsWindowEnabled(general.item(1553)));
    general.type(1041, "info@demo.by");
    general.focus(1037);
    EXPECT_EQ(CString("info@demo.by"), general.text(1043)) << "the legal e-mail is the actual one";
    ChooseWith(general, 1475, "Минский городской");
    AddBankAccount(general, ui);
    // A new application starts with the client's UNP, also as its
    // registration number; a UNP typed is the registration number too.
    EXPECT_FALSE(general.text(1034).IsEmpty());
    EXPECT_EQ(general.text(1034), general.text(1049));
    general.retype(1034, "190000020");
    general.focus(1050);
    EXPECT_EQ(CString("190000020"), general.text(1049));
    general.type(1050, "01022015");
    general.type(1051, "01032015");
    general.retype(1049, "123");
    general.click(1430); // no shares in other companies
    general.click(1586); // an independent company
    // An explanation is kept only under its "Да".
    EXPECT_FALSE(::IsWindowEnabled(general.item(1067)));
    general.click(1273);
    general.type(1067, "Учредитель банка");
    general.click(1162); // no insider
    EXPECT_EQ(CString(), general.text(1067));
    EXPECT_FALSE(::IsWindowEnabled(general.item(1067)));
    general.click(1074); // no group of related companies
    EXPECT_FALSE(::IsWindowEnabled(general.item(1075)));
    test::Dialog faces = Page(d, 2, IDD_MAINFACES);
    faces.type(1122, "Иванов");
    faces.type(1121, "Иван");
    faces.type(1083, "05061970");
    ChooseWith(faces, 1093, "БЕЛАРУСЬ");
    faces.type(1274, "Минск");
    faces.type(1078, "mp1234567");
    faces.type(1080, "3050670a001pb1");
    faces.type(1082, "РУВД");
    faces.type(1081, "01022010");
    faces.type(1092, "171234567");
    faces.type(1089, "Директор");
    faces.type(1120, "01022015");
    faces.type(1157, "Решение 1");
    faces.type(1158, "Приказ 1");
    AnswerAddress(ui);
    faces.click(1560);
    faces.click(1110); // lives where he is registered
    EXPECT_FALSE(::IsWindowEnabled(faces.item(1562)));
    // The head's other companies are listed only under "Да".
    EXPECT_FALSE(::IsWindowEnabled(faces.item(1090)));
    faces.click(1506);
    EXPECT_TRUE(::IsWindowEnabled(faces.item(1090)));
    faces.click(1077);
    EXPECT_FALSE(::IsWindowEnabled(faces.item(1090)));
    // The answer taken back (Ctrl+R) is stored as "Нет" all the same.
    faces.focus(1077);
    faces.press('R', test::Ctrl);
    EXPECT_EQ(BST_UNCHECKED, faces.checked(1077));
    faces.click(1038); // higher education
    faces.type(1086, "1992");
    // The head owns the charter fund: his data come from the key persons page.
    ui.onDialog(133, [](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        row.click(1065);
        ChooseWith(row, 1486, "Руководитель");
        EXPECT_EQ(CString("Иванов"), row.text(1284));
        EXPECT_FALSE(::IsWindowEnabled(row.item(1284))) << "the head's data are his page's";
        EXPECT_EQ(BST_CHECKED, row.checked(1571));
        row.retype(1024, "100");
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    general = Page(d, 1, IDD_ORGANIZATION); // back to the founders
    general.focus(1054);
    general.press(VK_INSERT);
    test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
    contacts.click(1074); // another person
    contacts.type(1480, "Петров");
    contacts.type(1481, "Петр");
    contacts.type(1123, "Экономист");
    contacts.type(1126, "291234567"); // the mobile edit shows "+375 " itself
    contacts.click(1132);
    test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
    AddMainActivity(activity, ui, "Торговля");
    activity.type(1136, "10");
    // The balance value typed into its one row: the date, Enter, the amount, Enter.
    auto& balance = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1592)));
    gx::input::Click(balance, 1, 1);
    gx::input::Keys("01122025");
    gx::input::Press(VK_RETURN);
    gx::input::Keys("150000");
    gx::input::Press(VK_RETURN);
    EXPECT_TRUE(balance.IsCurrentCell(1, 3)) << "Enter goes on to the next column";
    // Last year's revenue through the table's row dialog; a zero amount is asked again.
    ui.onDialog(163, [&ui](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        CString last;
        last.Format("%ld", Date().GetYear() - 1);
        row.choose(1486, last);
        ui.answer(IDOK);
        row.click(IDOK);
        EXPECT_FALSE(row.ended());
        EXPECT_TRUE(!ui.messages().empty() &&
                    ui.messages().back().text == "Введите сумму выручки за указанный год!" &&
                    ui.messages().back().caption == "Внимание");
        ui.clearMessages();
        row.retype(1592, "250000");
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    activity.focus(1588);
    activity.press(VK_INSERT);
    activity.click(1039); // no lawsuits
    activity.click(1249); // yes: the explanation is asked
    activity.type(1512, "Решение от 01.02.2026");
    activity.click(1252); // no: the explanation goes
    EXPECT_FALSE(::IsWindowEnabled(activity.item(1514)));
}

} // namespace faldoric_test
