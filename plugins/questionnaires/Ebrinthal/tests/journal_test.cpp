// The guarantor questionnaire as a user works with it from the journal: New,
// 506, the register line picked, the pages of the kind the line asks for.
#include <string>

#include "../resource.h"
#include "guarantor_ui.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"

namespace jt {
namespace {

using ebrinthal_test::Page;
using ebrinthal_test::TabCount;

class EbrinthalJournal : public QuestJournal {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // A register waiting for a company's questionnaire on line 1 and an
        // entrepreneur's on line 2.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')"));
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                          "(77, 1, 506, 1, 0), (77, 2, 506, 2, 0)"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, Exec("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                    "'', 'Минская', 'Минский')"));
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        OpenAllQueries();
    }
    void NewQuestionnaire(ROWCOL line) { NewOnLine("506 - Анкета поручителя", false, line); }
    long Linked(long num) {
        return test::CountRows(
            ("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = " + std::to_string(num))
                .c_str());
    }
};

TEST_F(EbrinthalJournal, TheLineDecidesThePagesAndTheTypeTheTitle) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета поручителя : Добавление"), d.caption());
        EXPECT_TRUE(d.isVisible(IDC_FORMTYPE));
        test::Dialog title = Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString(""), title.text(IDC_TITLE_HEADING)) << "no type chosen yet";
        d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
        EXPECT_EQ(CString("АНКЕТА ПОРУЧИТЕЛЯ\n(юридического лица)"), title.text(IDC_TITLE_HEADING));
        const int tabs = TabCount(d);
        Page(d, tabs - 1, IDW_ATTACHED);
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

TEST_F(EbrinthalJournal, AnEntrepreneursQuestionnaireIsStoredLinkedAndReadBack) {
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ebrinthal_test::TypeTitle(d, false);
        ebrinthal_test::TypeEntrepreneur(d, ui);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire(2);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const long id = Linked(2);
    ASSERT_GT(id, 0);
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("77", q.param("ReestrID"));
    EXPECT_EQ("2", q.param("NumDoc"));
    EXPECT_EQ("Сидоров", q.param("FIOMarker"));
}

} // namespace
} // namespace jt
