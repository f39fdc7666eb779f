// Viewing and printing one query with F4: the print form chosen by the
// query's version and, for payment orders, the full form; the values of its
// parameters as the forms read them; the answer choice of statement answers.
#include "../querydoc.h"
#include "../queryview.h"
#include "../resource.h"
#include "../toolresource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "journal_window_fixture.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

constexpr UINT kViewer = 5030; // the document viewer's text window
// The control inside the viewer that holds the finished text; the tests read what was printed from
// it.
constexpr int kParamViewerText = 7700;

// Sets up two small forms whose fixed words differ, so the text shown in the viewer tells which
// form was used. Type 201 has LETTER as its own form, and LETTER2 is reached only by a test that
// refers to it. The tests send the print command and collect the text from the viewer's dialog
// handler.
class PrintOneQuery : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The flag is global and another test may have left it on, so it is set before each test.
        GetGlobalData()->FineReport = 0;
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET PrintForm = 'LETTER' WHERE QueryType = 201"));
        // A form is found in two steps: the type names a key, and forms.ini maps that key to a
        // file in the forms folder.
        session.installation().writeIni("forms\\forms.ini", "forms", "LETTER", "letter.txt");
        session.installation().writeIni("forms\\forms.ini", "forms", "LETTER2", "letter2.txt");
        session.installation().writeFile("forms/letter.txt", "Письмо <Subject        >\r\n");
        session.installation().writeFile("forms/letter2.txt", "Письмо версии 2 <Subject        >\r\n");
    }
    static std::string Get(CDocShowArray& list, const char* code) {
        sItemDocShow* item = list.GetItemByCodeStr(code, 0);
        return item ? std::string(item->strValue.GetString()) : std::string("<none>");
    }
};

TEST_F(PrintOneQuery, F4ShowsTheQueryInTheFormOfItsVersion) {
    // This row ties version 2 of type 201 to its own form. The first letter carries no Version and
    // so falls back to the form named in the type.
    ASSERT_EQ(1, Exec("INSERT INTO OrnPrintForms(Task, QueryType, QueryVersion, FormName) VALUES (0, 201, 2, "
                      "'LETTER2')"));
    Store(201, {{"Subject", "Первое"}}, 16, 1, "2026-01-05 10:00:00.000");
    Store(201, {{"Subject", "Второе"}, {"Version", "2"}}, 16, 1, "2026-01-06 10:00:00.000");
    Open(201);
    view()->OnLButtonClickedRowCol(0, 1, 0, CPoint());
    std::vector<std::string> shown;
    // The viewer opens while the command is still being handled, so the handler has to take the
    // text and close it, or SendMessage would not return.
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown.emplace_back(d.text(kParamViewerText).GetString());
        d.close();
    });
    // The expected texts count on row 1 being the earlier letter, which the click on the first
    // column's title above arranges.
    for (ROWCOL row : {1u, 2u}) {
        view()->SetCurrentCell(row, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    }
    ASSERT_EQ(2u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Письмо Первое")) << Cp1251ToUtf8(shown[0]);
    EXPECT_NE(std::string::npos, shown[1].find("Письмо версии 2 Второе")) << Cp1251ToUtf8(shown[1]);
    EXPECT_EQ(0, GetGlobalData()->PrintMarker); // put back after the command
}

TEST_F(PrintOneQuery, TheEditionThatPrintsATypeWithoutParametersLeavesThemOut) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Option3 = 1 WHERE QueryType = 201"));
    Store(201, {{"Subject", "Первое"}}, 16, 1, "2026-01-05 10:00:00.000");
    Open(201);
    std::vector<std::string> shown;
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown.emplace_back(d.text(kParamViewerText).GetString());
        d.close();
    });
    view()->SetCurrentCell(1, 1);
    // Option3 is set for the type, yet only edition 2 leaves the parameters out. The fixed word of
    // the form is still printed there, which shows that the form was used and not skipped.
    for (long edition : {1, 2}) {
        doc()->m_BankNo = edition;
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    }
    ASSERT_EQ(2u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Первое"));
    EXPECT_EQ(std::string::npos, shown[1].find("Первое"));
    EXPECT_NE(std::string::npos, shown[1].find("Письмо"));
}

TEST_F(PrintOneQuery, PaymentOrdersTakeTheFullFormForDetailsOrTheirBeneficiarysAccount) {
    Open(201);
    // The form's name is read from the type, not written down, so the test checks only whether
    // "_full" is added. Type 9 can be looked up although the journal is open on 201.
    const char* form = doc()->FindQueryTypePtr(9)->PrintForm;
    // Where only the beneficiary's account is given, the four digits after the bank's letters
    // decide: 3012 keeps the short form, while 1702 and 1722 take the full one. Details or AccComm
    // also lead to the full form, whatever the account. A payment date that cannot be read does
    // not prevent it.
    const struct {
        std::vector<std::pair<const char*, const char*>> params;
        bool full;
    } cases[] = {
        {{{"KorAcc", "BY20AKBB30120000000040000000"}}, false},
        {{{"KorAcc", "BY20AKBB30120000000040000000"}, {"PltDetail", "детали"}}, true},
        {{{"KorAcc", "BY20AKBB17020000000040000000"}}, true},
        {{{"KorAcc", "BY20AKBB17220000000040000000"}, {"DatePlt", "не дата"}}, true},
        {{{"AccComm", "1"}}, true},
    };
    for (const auto& c : cases) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 9;
        for (auto& [name, value] : c.params)
            q.AddParam(sInputParam(0, 0, name, value));
        CDocShowArray list;
        // The chosen form is put into the list under the code "-01", and that is where it is read
        // back.
        view()->SetPrintForm(q, &list);
        EXPECT_EQ(std::string(form) + (c.full ? "_full" : ""), Get(list, "-01")) << c.params[0].second;
    }
}

TEST_F(PrintOneQuery, ParameterValuesAreShownAsTheFormsReadThem) {
    // Describes Urgent as a "B" parameter, which is why its "1" is shown as "Да". The description
    // names it with the prefix "Letter.", while the query's own parameter has none.
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                   "VALUES (201, 0, 'Срочно', 'B', 'Letter.Urgent', 5)"));
    Open(201);
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 201;
    for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"SumBYR", "1000.00"}, {"@Fee", "0.00"}, {"@FeeCUR", "0"}, {"Urgent", "1"}, {"026", "933"}})
        q.AddParam(sInputParam(0, 0, name, value));
    CDocShowArray list;
    // Some parameters give more than one field: SumBYR also gets its amount in words, and 026 is
    // repeated as CurrCode. Zero amounts of the "@" parameters are shown as empty, and so are
    // their words, but the fields themselves are in the list.
    view()->LoadInParam(q, &list, FALSE);
    EXPECT_EQ("1000.00", Get(list, "SumBYR"));
    EXPECT_NE(std::string::npos, Get(list, "SumBYRByWords").find("тысяча")) << Get(list, "SumBYRByWords");
    EXPECT_EQ("", Get(list, "@Fee"));
    EXPECT_EQ("", Get(list, "@FeeCUR"));
    EXPECT_EQ("", Get(list, "@FeeCURByWords"));
    EXPECT_EQ("Да", Get(list, "Urgent"));
    EXPECT_EQ("933", Get(list, "CurrCode"));
    // The export form keeps the stored values.
    CDocShowArray plain;
    // With TRUE as the last argument the "1" of Urgent is not turned into a word.
    view()->LoadInParam(q, &plain, TRUE);
    EXPECT_EQ("1", Get(plain, "Urgent"));
}

TEST_F(PrintOneQuery, AStatementAnswerAsksWhatToShowAndARequestWithoutOneShowsItsOwnForm) {
    // The type is inserted or replaced, so the test works whether or not the database already has
    // a type 400.
    ASSERT_EQ(1,
              Exec("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, AccountKind) VALUES "
                   "(400, 'Выписка', 'Letter.rc', 'LETTER', 0)"));
    // The states set the two apart: the query in state 12 counts as answered and opens the choice
    // of answers, the one in state 16 does not.
    Store(400, {{"Subject", "x"}}, 12);
    Store(400, {{"Subject", "y"}}, 16);
    Open(400);
    int asked = 0;
    ui.onDialog(IDD_ANSWERS, [&](test::Dialog& d) {
        ++asked;
        d.click(IDCANCEL);
    });
    std::vector<std::string> shown;
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown.emplace_back(d.text(kParamViewerText).GetString());
        d.close();
    });
    for (ROWCOL row : {1u, 2u}) {
        view()->SetCurrentCell(row, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    }
    // Only the answered one asks, and cancelling shows nothing; the request
    // without an answer is shown in its own form, not dropped without a word.
    EXPECT_EQ(1, asked);
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Письмо y")) << Cp1251ToUtf8(shown[0]);
    // The print mode must be back at -1 after both commands, the cancelled one included; a value
    // left over would carry into the next print.
    EXPECT_EQ(-1, view()->m_nPrintMode);
}

// A type whose module setting is a path prints in its form, without loading
// that module's preview or print class, and says which setting is refused.
TEST_F(PrintOneQuery, ATypeModuleNamedByAPathIsNotLoadedToPrint) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Module = '../Res/Sample.dll' WHERE QueryType = 201"));
    Store(201, {{"Subject", "Первое"}}, 16, 1, "2026-01-05 10:00:00.000");
    Open(201);
    std::vector<std::string> shown;
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown.emplace_back(d.text(kParamViewerText).GetString());
        d.close();
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    // Exactly one message is expected, naming both the table's column and the refused value, so
    // the user can find the setting. The letter must be shown all the same.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("OrnQueryTypes.Module"));
    EXPECT_NE(-1, ui.messages()[0].text.Find("../Res/Sample.dll"));
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Письмо Первое")) << Cp1251ToUtf8(shown[0]);
}

// A payment order to a bank abroad (its code ends in 111) prints the bank's
// name the order gives wherever it gives one, the dictionary's only where it
// gives none (or an empty one).
TEST_F(PrintOneQuery, APaymentToABankAbroadPrintsTheOrdersOwnBankName) {
    ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                      "VALUES (0, 3, 111, 1, 'Банк-нерезидент')"));
    // The bank dictionary is filled from the database here, so the row for code 111 has to be
    // inserted first.
    ASSERT_EQ(1, CBankDict::InitDictionary(MainConnection));
    Open(201);
    // The name is copied into a CString because the journal is opened again below on type 9. Both
    // the plain and the "_full" key lead to the same file, so the test does not depend on which
    // form the order takes.
    const CString key = doc()->FindQueryTypePtr(9)->PrintForm;
    for (const CString& k : {key, key + "_full"})
        session.installation().writeIni("forms\\forms.ini", "forms", k.GetString(), "order9.txt");
    session.installation().writeFile("forms/order9.txt", "Банк <018NR                                  >|\r\n");
    // Both orders have the same bank code, ending in 111, and differ only in Bank2, so a different
    // name in print can come only from that parameter.
    Store(9, {{"MFO2", "153001111"}, {"Bank2", "DEUTSCHE BANK AG, FRANKFURT"}}, 16, 1, "2026-01-05 10:00:00.000");
    Store(9, {{"MFO2", "153001111"}, {"Bank2", ""}}, 16, 1, "2026-01-06 10:00:00.000");
    Open(9);
    std::vector<std::string> shown;
    ui.onDialog(kViewer, [&](test::Dialog& d) {
        shown.emplace_back(d.text(kParamViewerText).GetString());
        d.close();
    });
    for (ROWCOL row : {1u, 2u}) {
        view()->SetCurrentCell(row, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    }
    ASSERT_EQ(2u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("Банк DEUTSCHE BANK AG, FRANKFURT")) << Cp1251ToUtf8(shown[0]);
    // The dictionary's name must be absent as well, since a form showing both names would pass the
    // check above.
    EXPECT_EQ(std::string::npos, shown[0].find("Банк-нерезидент")) << Cp1251ToUtf8(shown[0]);
    EXPECT_NE(std::string::npos, shown[1].find("Банк Банк-нерезидент")) << Cp1251ToUtf8(shown[1]);
}

} // namespace
} // namespace jt
