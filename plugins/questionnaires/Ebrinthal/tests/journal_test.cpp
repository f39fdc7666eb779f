// The guarantor questionnaire as a user works with it from the journal: New,
// 506, the register line picked, the pages of the kind the line asks for.
#include <string>

#include "core/carbonel/date.h"
#include "journal/resource.h"
#include "journal/toolresource.h"

#include "../resource.h"
#include "guarantor_journal.h"
#include "guarantor_ui.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"

namespace jt {
namespace {

using ebrinthal_test::Page;
using ebrinthal_test::TabCount;

// Whether a cell of the page's grid shows the text.
bool GridHolds(test::Dialog& page, int id, const char* text) {
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(page.item(id)));
    if (!grid) return false;
    for (ROWCOL r = 0; r <= grid->GetRowCount(); ++r)
        for (ROWCOL c = 0; c <= grid->GetColCount(); ++c)
            if (grid->GetValueRowCol(r, c).Find(text) >= 0) return true;
    return false;
}

TEST_F(GuarantorJournal, TheLineDecidesThePagesAndTheTypeTheTitle) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета поручителя : Добавление"), d.caption());
        EXPECT_TRUE(d.isVisible(IDC_FORMTYPE));
        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString(""), title.text(IDC_TITLE_HEADING)) << "no type chosen yet";
        d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
        EXPECT_EQ(CString("АНКЕТА ПОРУЧИТЕЛЯ\n(юридического лица)"), title.text(IDC_TITLE_HEADING));
        const int tabs = TabCount(d);
        Page(d, tabs - 1, IDW_ATTACHED);
        // The charter fund's founders are added through their row dialog.
        bool founder = false;
        ui.onDialog(133, [&founder](test::Dialog& row) {
            founder = row.caption() == "Добавление";
            row.click(IDCANCEL);
        });
        test::Dialog general = Page(d, 1, 101);
        general.focus(1054);
        general.press(VK_INSERT);
        EXPECT_TRUE(founder);
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());

    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(IDC_FORMTYPE));
        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString("АНКЕТА ПОРУЧИТЕЛЯ\n(индивидуального предпринимателя)"),
                  title.text(IDC_TITLE_HEADING));
        EXPECT_FALSE(title.isVisible(IDC_BOND_GOODS));
        Page(d, TabCount(d) - 1, IDW_ATTACHED_IP);
        d.click(IDCANCEL);
    });
    NewQuestionnaire(2);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
}

// A company's questionnaire typed whole, stored through the full check linked
// to its line, and opened again showing what was stored.
// A questionnaire stored without its line (as an import may leave it): OK asks
// for the line, and the line chosen is linked in the change that stores it.
TEST_F(GuarantorJournal, AQuestionnaireTheCheckBindsIsLinkedToItsLine) {
    NewCompanyQuestionnaire();
    const long id = Linked(1);
    ASSERT_GT(id, 0);
    ASSERT_EQ(1,
              Exec("UPDATE OrnQueryInputParam SET Value = '0' WHERE NameParam LIKE '%ReestrID' OR NameParam "
                   "LIKE '%NumDoc'"));
    ASSERT_EQ(1, Exec("UPDATE OrnCR_ReestrDoc SET QueryID = 0 WHERE ReestrID = 77"));
    ui.onMessage([](const test::MessageRecord& m) {
        return m.text.Find("Желаете продолжить с выбором реестра?") >= 0 ? IDYES : IDOK;
    });
    ui.onDialog(IDD_LASTOVA_SELECT, [](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_SELECT_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, 1);
        d.click(IDOK);
    });
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    EXPECT_EQ("77", test::StoredQuery(id).param("ReestrID")) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(id, Linked(1));
}

TEST_F(GuarantorJournal, EnterOnTheRegistersLineStoresTheDocumentWithItsLinkOrNothing) {
    TheRegistersLineGetsItsDocumentWithItsLinkOrNothing(IDD_EBRINTHAL_DIALOG, IDC_DRAFT, 506);
}

TEST_F(GuarantorJournal, AnImpossibleDateStopsOkTheDraftAndCtrlEnter) {
    ARefusedDateStopsEverySave(
        IDD_EBRINTHAL_DIALOG, IDC_DRAFT, [](test::Dialog& d) { return Page(d, 1, 101); }, 1050,
        [this] { NewQuestionnaire(1); });
}

TEST_F(GuarantorJournal, ACompanysQuestionnaireIsStoredLinkedAndReadBack) {
    NewCompanyQuestionnaire();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const long id = Linked(1);
    ASSERT_GT(id, 0);
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("Демо", q.param("ClientName"));
    EXPECT_EQ("0", q.param("TypeFormQnLP"));
    EXPECT_EQ("1", q.param("BondGoods"));
    EXPECT_EQ("Конкурент ООО \"Зима\"", q.param("NoTell"));
    // Each table's rows as typed.
    const struct {
        const char *table, *holds;
    } tables[] = {{"_TableFund", "NameFund=Вега~"},
                  {"_TableBankDetails", "AccBank=BY71 DEMO 3012 0012 3456 7890 0933"},
                  {"_TableMKA", "MKAActivity=Торговля~"},
                  {"_TableSupplier", "ООО \"Поставщик\""},
                  {"_TableCustomer", "ООО \"Покупатель\""}};
    for (const auto& t : tables)
        EXPECT_NE(std::string::npos, q.param(t.table).find(t.holds)) << t.table << ": " << q.param(t.table);

    // Opened again, the pages show what was stored: the type, the title, the tables' rows.
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета поручителя \"Марвобанк\" ОАО"), d.text(IDC_FORMTYPE));
        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(BST_CHECKED, title.checked(IDC_BOND_GOODS));
        EXPECT_EQ(CString("Поручительство учредителя"), title.text(IDC_OTHER_PROP_TEXT));
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        EXPECT_TRUE(GridHolds(general, 1054, "Вега"));
        EXPECT_TRUE(GridHolds(general, 1060, "BY71 DEMO 3012"));
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_TRUE(GridHolds(activity, 1137, "Торговля"));
        EXPECT_TRUE(GridHolds(activity, 1189, "ООО \"Покупатель\""));
        test::Dialog attached = Page(d, 5, IDW_ATTACHED);
        EXPECT_EQ(CString("Конкурент ООО \"Зима\""), attached.text(IDC_NOTELL));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(q.param("_TableFund"), test::StoredQuery(id).param("_TableFund")) << "stored again as it was";
}

// A draft of the title alone, opened again, refused on the first empty
// field of the entrepreneur's page, completed and stored whole.
TEST_F(GuarantorJournal, AnEntrepreneursDraftIsReopenedRefusedCompletedAndStored) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ebrinthal_test::TypeTitle(d, false);
        d.click(IDC_DRAFT);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire(2);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const long id = Linked(2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(60, test::StoredQuery(id).status());
    EXPECT_EQ("0", test::StoredQuery(id).param("BondGoods"));
    EXPECT_EQ("", test::StoredQuery(id).param("OtherPropProvStr"));

    // The fill date is the day of the save, whatever was stored.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = '01.01.2020' WHERE NameParam LIKE '%003'"));
    char today[Date::StrSize] = {};
    Date().ToStr(today, DATE_DDMMYYYY);
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета поручителя : Редактирование"), d.caption());
        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString("ООО \"Заемщик\""), title.text(IDC_CREDIT_NAME));
        test::Dialog attached = Page(d, 2, IDW_ATTACHED_IP);
        EXPECT_EQ(CString(today), attached.text(IDC_FILL_DATE));
        // The check names the entrepreneur's first empty field: its page and control come forward.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("Фамилия")) << Cp1251ToUtf8(Messages().c_str());
        // The field lies on another tab than the one shown: the message names it.
        char tab[128] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = tab;
        item.cchTextMax = sizeof tab;
        ::SendMessage(d.item(IDC_PAGES), TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
        EXPECT_NE(-1, ui.messages()[0].text.Find(CString("Поле на вкладке \"") + tab + "\"."))
            << Cp1251ToUtf8(Messages().c_str());
        EXPECT_EQ(1, static_cast<int>(::SendMessage(d.item(IDC_PAGES), TCM_GETCURSEL, 0, 0)));
        EXPECT_EQ(test::Dialog(d.item(IDD_MARKER)).item(1300), ::GetFocus());
        ui.clearMessages();
        ebrinthal_test::TypeEntrepreneur(d, ui);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status()) << "a draft stored with OK is whole";
    EXPECT_EQ("77", q.param("ReestrID"));
    EXPECT_EQ("2", q.param("NumDoc"));
    EXPECT_EQ("Сидоров", q.param("FIOMarker"));
    EXPECT_EQ(today, q.param("003"));
    EXPECT_EQ(id, Linked(2));
}

// A company's questionnaire: the type names the heading and chooses the
// attachments page (what was typed there goes with it); the title page's
// other collateral and its borrower's lines.
TEST_F(GuarantorJournal, TheTypeChoosesTheAttachmentsPageAndTheHeading) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        const int last = TabCount(d) - 1;
        EXPECT_EQ(6, TabCount(d));
        test::Dialog simple = Page(d, last, IDW_ATTACHED);
        EXPECT_EQ(CString("- При обращении с 1 января по 31 января:"), simple.text(1257))
            << "no type chosen: the simplified taxation's list";
        d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
        test::Dialog ordinary = Page(d, last, IDW_ATTACHED);
        EXPECT_EQ(CString("- При обращении с 1 января по 31 марта:"), ordinary.text(1257));
        ordinary.type(IDC_NOTELL, std::string(260, 'x').c_str());
        EXPECT_EQ(250, ordinary.text(IDC_NOTELL).GetLength());
        quest_test::ChooseWith(d, IDC_FORMTYPE, "упрощенную");
        test::Dialog again = Page(d, last, IDW_ATTACHED);
        EXPECT_EQ(CString("- При обращении с 1 января по 31 января:"), again.text(1257));
        EXPECT_EQ(CString(""), again.text(IDC_NOTELL)) << "the page was made anew";

        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(0,
                  title.text(IDC_TITLE_HEADING).Find("АНКЕТА ПОРУЧИТЕЛЯ\n(юридического лица, применяющего"));
        EXPECT_FALSE(title.isEnabled(IDC_OTHER_PROP_TEXT));
        title.click(IDC_OTHER_PROP);
        title.type(IDC_OTHER_PROP_TEXT, "Векселя");
        title.click(IDC_OTHER_PROP);
        EXPECT_EQ(CString(""), title.text(IDC_OTHER_PROP_TEXT));
        EXPECT_FALSE(title.isEnabled(IDC_OTHER_PROP_TEXT));
        // Enter in the borrower's name starts a line where the caret is and stores nothing.
        title.type(IDC_CREDIT_NAME, "ООО Заемщик");
        title.focus(IDC_CREDIT_NAME);
        ::SendMessage(title.item(IDC_CREDIT_NAME), EM_SETSEL, 3, 6);
        title.press(VK_RETURN);
        EXPECT_EQ(CString("ООО\r\n Заемщик"), title.text(IDC_CREDIT_NAME));
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    NewQuestionnaire(1);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
}

// What cannot be answered is told and stores nothing: no line waiting, a
// line of a kind the questionnaire does not know, a line gone while the
// questionnaire was open (the draft refused, a later OK is checked whole).
TEST_F(GuarantorJournal, WhatCannotBeAnsweredIsToldAndStoresNothing) {
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    ASSERT_EQ(1, Exec("UPDATE OrnCR_ReestrDoc SET DocSubType = 7 WHERE Num = 2"));
    ui.answer(IDOK);
    NewQuestionnaire(2);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Не удалось определить вид анкеты"));
    ui.clearMessages();

    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1"));
        ui.answer(IDOK);
        d.click(IDC_DRAFT);
        EXPECT_EQ(1u, ui.messages().size());
        EXPECT_FALSE(d.ended());
        // The line back, OK is no draft: the whole check refuses the empty pages.
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                          "(77, 1, 506, 1, 0)"));
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_EQ(2u, ui.messages().size());
        EXPECT_FALSE(d.ended()) << "stored as a draft";
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1"));
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    EXPECT_EQ(-1, Linked(1)) << "the line is gone";
    ui.clearMessages();

    ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc"));
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0).Find("506 - ") == 0)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    ui.answer(IDOK);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Не найдены доступные документы"));
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
}

} // namespace
} // namespace jt
