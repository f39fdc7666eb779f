// What the guarantor questionnaire's form tests share: a tab page chosen and
// the pages every questionnaire has, filled in as a user does.
#pragma once
#include <gtest/gtest.h>

#include "../pages/pageids.h"
#include "../resource.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/scripted_ui.h"

namespace ebrinthal_test {

// The page of the tab, its window known by its id, clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT windowId) {
    return quest_test::Page(d, IDC_PAGES, tab, windowId);
}

inline int TabCount(test::Dialog& d) {
    return static_cast<int>(::SendMessage(d.item(IDC_PAGES), TCM_GETITEMCOUNT, 0, 0));
}

// The title page: the borrower, and for a legal entity goods in turnover
// and another collateral offered.
inline void TypeTitle(test::Dialog& d, bool company) {
    test::Dialog title = Page(d, 0, IDD_STATEMENT);
    title.type(IDC_CREDIT_NAME, "ООО \"Заемщик\"");
    if (!company) return;
    title.click(IDC_BOND_GOODS);
    title.click(IDC_OTHER_PROP);
    title.type(IDC_OTHER_PROP_TEXT, "Поручительство учредителя");
}

// The last page: the person not to be told, on a legal entity's page.
inline void TypeAttached(test::Dialog& d, bool company) {
    test::Dialog attached = Page(d, TabCount(d) - 1, company ? IDW_ATTACHED : IDW_ATTACHED_IP);
    if (company) attached.type(IDC_NOTELL, "Конкурент ООО \"Зима\"");
}

using quest_test::AnswerAddress;
using quest_test::ChooseWith;

using quest_test::AddBankAccount;
using quest_test::AddMainActivity;
using quest_test::AddPartner;
using quest_test::AddRow;
using quest_test::TypeLine;

// The entrepreneur about himself, as a user types it.
inline void TypeEntrepreneur(test::Dialog& d, test::ScriptedUi& ui) {
    test::Dialog me = Page(d, 1, IDD_MARKER);
    me.click(1301);
    me.type(1300, "Сидоров");
    me.type(1462, "Иван");
    me.click(1304);
    me.type(1302, "15031975");
    ChooseWith(me, 1303, "БЕЛАРУСЬ");
    me.type(1527, "Минск");
    ChooseWith(me, 1454, "Паспорт");
    me.type(1305, "MP7654321");
    me.type(1307, "3150375A001PB1");
    me.type(1309, "РУВД");
    me.type(1308, "10052015");
    AnswerAddress(ui);
    me.click(1464);
    me.click(1318); // lives where registered
    me.type(1329, "171234567");
    me.type(1330, "291234567");
    me.type(1331, "171234568");
    me.click(1334); // married
    me.click(1040);
    me.click(1343); // served
    // No cars, real estate, suretyships, places of business, borrowed funds nor debts.
    for (int no : {1362, 1364, 1387, 1375, 1389, 1391})
        me.click(no);
    me.click(1369); // a card of the bank
    ChooseWith(me, 1455, "Минский городской");
    me.type(1034, "190000005");
    me.type(1050, "01022015");
    me.type(1049, "456");
    AddBankAccount(me, ui);
    me.retype(1532, "20");
    me.retype(1534, "5");
    me.retype(1536, "5");
    AddMainActivity(me, ui, "Ремонт");
    me.type(1135, "3");
    AddPartner(me, ui, 1182, "ИП Петров", false);
    AddPartner(me, ui, 1189, "ООО \"Покупатель\"", false);
    // The property in business and the own savings that financed it; the revenue.
    TypeLine(me, ui, 1191, 147, 2, "100", "120");
    TypeLine(me, ui, 1191, 147, 16, "100", "120");
    TypeLine(me, ui, 1198, 148, 1, "10", "12");
    for (int no : {1416, 1418, 1420}) // no court decisions, trials nor claims
        me.click(no);
}

// A company founding the whole charter fund, its address through its dialog.
inline void AddFounder(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1054, 133, [&ui](test::Dialog& row) {
        row.click(1283); // a legal entity
        row.click(1272); // a resident
        row.type(1473, "ООО");
        row.type(1022, "Вега");
        row.type(1034, "190000005");
        AnswerAddress(ui);
        row.click(1557);
        row.retype(1024, "100");
    });
}

// A legal entity's pages (general data, key persons, contact persons,
// activity) as a user types them, no chief accountant.
inline void TypeCompanyPages(test::Dialog& d, test::ScriptedUi& ui) {
    test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
    ChooseWith(general, 1486, "ограниченной");
    general.type(1032, "Демо");
    general.click(1272);
    AnswerAddress(ui);
    general.click(1551);
    general.type(1037, "171234567");
    general.click(1042); // the actual data are the legal ones
    ChooseWith(general, 1450, "Минский городской");
    general.retype(1034, "190000005");
    general.retype(1049, "123");
    general.type(1050, "01022015");
    general.type(1051, "01032015");
    general.retype(1052, "1000");
    ChooseWith(general, 1466, "BYN");
    general.retype(1053, "1000");
    ChooseWith(general, 1467, "BYN");
    AddFounder(general, ui);
    general.click(1430); // no shares in others
    AddBankAccount(general, ui);
    for (int no : {1065, 1162, 1074}) // no branches, no insider, no group
        general.click(no);

    test::Dialog faces = Page(d, 2, IDD_MAINFACES);
    faces.type(1122, "Иванов");
    faces.type(1121, "Иван");
    faces.type(1083, "15031975");
    ChooseWith(faces, 1124, "БЕЛАРУСЬ");
    ChooseWith(faces, 1093, "БЕЛАРУСЬ");
    faces.type(1274, "Минск");
    ChooseWith(faces, 1452, "Паспорт");
    faces.type(1078, "MP1234567");
    faces.type(1080, "3150375A001PB1");
    faces.type(1082, "РУВД");
    faces.type(1081, "10052015");
    AnswerAddress(ui);
    faces.click(1560); // the registration address, through its dialog
    faces.click(1110); // the residence is the same
    faces.type(1127, "291234567");
    faces.type(1092, "171234567");
    faces.click(1038);
    faces.type(1086, "1997");
    faces.click(1077); // no other enterprises
    faces.type(1089, "Директор");
    faces.type(1120, "01032015");
    faces.retype(1528, "20");
    faces.retype(1530, "10");
    faces.click(1114);
    faces.type(1157, "Решение № 1");
    faces.type(1158, "Приказ № 1");

    test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
    contacts.click(1121); // the head
    contacts.click(1130);

    test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
    activity.type(1135, "12");
    AddMainActivity(activity, ui, "Торговля");
    AddPartner(activity, ui, 1182, "ООО \"Поставщик\"", true);
    AddPartner(activity, ui, 1189, "ООО \"Покупатель\"", true);
    // No real estate, property, difficulties, receipts elsewhere, sureties,
    // pledges, borrowed funds, debts, court decisions, claims nor loans.
    for (int no : {1364, 1074, 1038, 1075, 1076, 1077, 1078, 1079, 1113, 1039, 1252})
        activity.click(no);
}

} // namespace ebrinthal_test
