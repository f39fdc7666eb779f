// What the questionnaire's form tests share: a tab page chosen as a user does,
// list items chosen by a part of their text, an address entered.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/scripted_ui.h"

namespace tressal_test {

// The dialog's tab control and the pages' templates (the plug-in's resource
// numbers, kept here so that other programs' tests can include this header
// beside other plug-ins' resources).
constexpr int kTabs = 1004;
constexpr UINT kOrganizationPage = 134, kMainFacePage = 101, kActivityPage = 141, kAdditionalPage = 147;
constexpr UINT kOrganizDialog = 139, kContactFaceDialog = 161;
// The row dialogs the pages open: scripts a caller clears after the form.
constexpr UINT kRowDialogs[] = {139, 142, 150, 161, 162, 10288, 10290};

// The page of that template inside the dialog, its tab clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT templateId) {
    return quest_test::Page(d, kTabs, tab, templateId);
}

using quest_test::AnswerAddress;
using quest_test::ChooseWith;

// The organisation's page as a user fills what the full check asks for.
inline void TypeOrganization(test::Dialog& d, test::ScriptedUi& ui) {
    test::Dialog org = Page(d, 0, kOrganizationPage);
    org.type(1037, "Демо");
    ChooseWith(org, 1486, "ограниченной");
    org.type(1238, "www.demo.by");
    AnswerAddress(ui);
    org.click(1551);
    org.type(1006, "291234567");
    ChooseWith(org, 1009, "Velcom");
    org.type(1013, "01022015");
    org.type(1014, "01032015");
    org.click(1028); // no IFRS reports
}

// The key persons page: the head in full, no chief accountant, the documents.
inline void TypeMainFace(test::Dialog& d, test::ScriptedUi& ui) {
    test::Dialog faces = Page(d, 1, kMainFacePage);
    faces.click(1266);
    faces.type(1067, "Иванов");
    faces.type(1068, "Иван");
    faces.type(1069, "Иванович");
    ChooseWith(faces, 1070, "БЕЛАРУСЬ");
    AnswerAddress(ui);
    faces.click(1560);
    faces.type(1072, "291234567");
    ChooseWith(faces, 1073, "Velcom");
    // The passport's series takes Latin capitals, its number digits only.
    faces.type(1078, "mp");
    EXPECT_EQ(CString("MP"), faces.text(1078));
    faces.type(1079, "12x34567");
    EXPECT_EQ(CString("1234567"), faces.text(1079));
    faces.type(1080, "3010180A001PB1");
    faces.type(1081, "01012010");
    faces.type(1082, "Фрунзенское РУВД");
    faces.type(1083, "01011980");
    faces.click(1038); // higher education
    faces.type(1085, "БГУ");
    faces.type(1086, "2002");
    faces.type(1089, "Директор");
    faces.type(1120, "01012016");
    // Work elsewhere: a refused row dialog, mended.
    ui.onDialog(kOrganizDialog, [&ui](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление записи"), row.caption());
        row.type(1002, "ООО \"Альфа\", Минск");
        row.type(1092, "Торговля");
        ui.answer(IDOK);
        row.click(IDOK);
        ASSERT_FALSE(row.ended());
        EXPECT_EQ(CString("Введите занимаемую должность."), ui.messages().back().text);
        ui.clearMessages();
        row.type(1093, "Консультант");
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    faces.focus(1090);
    faces.press(VK_INSERT);
    faces.type(1087, "20");
    faces.type(1088, "10");
    faces.click(1091); // no chief accountant
    // The head as a contact person: his data come from the page.
    ui.onDialog(kContactFaceDialog, [](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        row.click(1205);
        EXPECT_EQ(CString("Иванов Иван Иванович"), row.text(1203));
        EXPECT_FALSE(::IsWindowEnabled(row.item(1203)));
        row.click(IDOK);
        EXPECT_TRUE(row.ended());
        if (!row.ended()) row.click(IDCANCEL);
    });
    faces.focus(1260);
    faces.press(VK_INSERT);
    faces.type(1121, "Решение № 1");
    faces.type(1122, "Приказ № 2");
    faces.type(1123, "Контракт № 3");
}

// The activity and additional information pages: every question answered.
inline void TypeActivityAndMore(test::Dialog& d) {
    test::Dialog activity = Page(d, 2, kActivityPage);
    activity.type(1124, "С 2015 года");
    activity.type(1125, "Торговля 100%");
    for (int no : {1028, 1029, 1166, 1173, 1174, 1175, 1061, 1179, 1180})
        activity.click(no);
    test::Dialog more = Page(d, 3, kAdditionalPage);
    more.click(1028);
    more.click(1045);
}

inline void TypeAll(test::Dialog& d, test::ScriptedUi& ui) {
    TypeOrganization(d, ui);
    TypeMainFace(d, ui);
    TypeActivityAndMore(d);
}

} // namespace tressal_test
