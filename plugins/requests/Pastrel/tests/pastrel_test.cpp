// The list of current accounts in other banks: its table text read and
// written, its check rule by rule; then the list as a user works with it
// from the journal: an account added through its dialog, stored, found,
// opened again with the same row, declared empty, and copied.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../otherbankrows.h"
#include "../pastrelcheck.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;

// Builds a Belarusian IBAN with correct check digits by the mod 97 rule: the country letters and
// "00" go to the end, letters become 10 to 35, and the check is 98 minus the remainder. For OTHR
// and 30120000000000000840 the remainder is 59, so the result starts with BY39. Correct digits let
// a test reach the rules that come after the IBAN's validity.
std::string Iban(const std::string& bank, const std::string& rest) {
    const std::string moved = bank + rest + "BY00";
    int mod = 0;
    for (char c : moved) {
        const std::string part =
            std::isdigit(static_cast<unsigned char>(c)) ? std::string(1, c) : std::to_string(c - 'A' + 10);
        for (char d : part)
            mod = (mod * 10 + (d - '0')) % 97;
    }
    char check[12];
    // The check lies between 2 and 98, so it is padded to two digits: remainder 96 gives "02".
    std::snprintf(check, sizeof check, "%02d", 98 - mod);
    return "BY" + std::string(check) + bank + rest;
}

// Passes each IBAN rule of the check: bank OTHR agrees with the BIC OTHRBY2X, and 3012 is one of
// the accepted balances.
const std::string kCurrent = Iban("OTHR", "30120000000000000840");

// One row of the table text, numbered n.
std::string Row(int n, const std::string& bank, const std::string& bic, const std::string& iban,
                const char* iso, const char* code, const char* account = "") {
    // The keys stand in the order in which the parser expects them, and each cell, the last
    // included, ends with "~". Without an account the tACC13 cell is still written, but empty.
    return "tPP=" + std::to_string(n) + "~tCODE=600~tBANK=" + bank + "~tBIK=" + bic + "~tACC13=" + account +
           "~tIBAN=" + iban + "~tISO=" + iso + "~tCURR=" + code + "~tGNK=1~tCGNK=1~";
}

// A missing parameter gives the same empty text as an empty one, so an expected "" does not tell
// the two apart.
std::string Param(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return "";
}

// Changes only a parameter that the query already has; an unknown name is passed over without a
// sign.
void SetValue(sQuery& q, const char* name, const std::string& value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value.c_str();
}

// A journal window with one foreign bank, code 600, whose contents hold the BIC OTHRBY2X.
class Pastrel : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                          "\"Contents#1\", AnalyticName, \"RelationAnCode#2\") VALUES (0, 3, 600, '', 1, "
                          "'/Минск//////OTHRBY2X/', 'ОАО Другой банк', 153001600)"));
        // The dictionaries and the bank list are loaded after the insert, so that they take in
        // bank 600.
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        BankComboBox::ForceLoad(1, 0);
        // In this mode a row may lack the national account, as those made by Row do by default,
        // and the IBAN is checked against the BIC.
        GetGlobalData()->IbanMode = 1;
        InstallIbanSetup();
    }
    // Gives a query that passes the whole check, so a case that overwrites one value is refused
    // for that value alone. SetParams comes first because SetValue adds no parameters.
    sQuery Valid() {
        sQuery q;
        q.QueryType = pastrel::kQueryType;
        q.SetParams(requests::TypeParams(pastrel::kQueryType));
        SetValue(q, "003", "15.03.2024");
        SetValue(q, "NoAccs", "0");
        SetValue(q, "_Table", Row(1, "ОАО Другой банк", "OTHRBY2X", kCurrent, "USD", "840"));
        return q;
    }
    std::string Messages() {
        std::string all;
        // The box texts are in code page 1251 and are converted to UTF-8 to be readable in a
        // failure report.
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1054)));
    }
    // Each cell ends with "|", so an empty one shows as two bars in a row. Rows and columns count
    // from 1, and the six columns are those of CAccGrid::CellText.
    static std::vector<std::string> Rows(CGXGridCore& grid) {
        std::vector<std::string> rows;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            std::string row;
            for (ROWCOL c = 1; c <= 6; ++c)
                row += std::string(grid.GetValueRowCol(r, c)) + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

TEST(PastrelTable, TextsReadAsTheyWereWrittenAndMalformedOnesStop) {
    test::JournalSession session;
    pastrel::OtherBankRows rows(2);
    // PP is 7 in both rows, yet the text must number them 1 and 2: the writer counts positions and
    // ignores the field.
    rows[0].PP = 7, rows[0].BankCode = 600, rows[0].BankName = "Банк", rows[0].BIC = "OTHRBY2X";
    rows[0].Acc = Account("3012 12345678 9"), rows[0].IBAN = kCurrent.c_str(), rows[0].ISO = "USD";
    rows[0].CurrCode = 840, rows[0].AccType = "1", rows[0].AccTypeCode = 1;
    rows[1] = rows[0];
    rows[1].Acc = Account();
    CString text;
    ASSERT_EQ(1, pastrel::OtherBankRowsToText(rows, text));
    // Numbered from 1 as written; an empty account is an empty cell.
    EXPECT_EQ(Row(1, "Банк", "OTHRBY2X", kCurrent, "USD", "840", "3012123456789") +
                  Row(2, "Банк", "OTHRBY2X", kCurrent, "USD", "840"),
              std::string(text));

    const std::string a = Row(1, "Банк", "OTHRBY2X", kCurrent, "USD", "840");
    // rows is the number of rows left in the list, also after a failure. A text that breaks off or
    // goes out of order in its second row still leaves the first one, while one that begins with
    // the wrong key leaves none.
    const struct {
        std::string text;
        int result;
        size_t rows;
    } cases[] = {
        {"", 1, 0},
        {a + a, 1, 2},
        // Keys of another case are not the row's keys: skipped.
        {"tpp=1~" + a + "TBANK=x~", 1, 1},
        {"tCODE=600~" + a, 0, 0},
        {a + "tPP=2~tCODE=600~tPP=3~", 0, 1},
        {a + a.substr(0, a.size() - 1), 0, 1},
        {a + "tPP=2~tCODE=600~", 0, 1},
    };
    for (const auto& c : cases) {
        pastrel::OtherBankRows read;
        CString error;
        EXPECT_EQ(c.result, pastrel::TextToOtherBankRows(c.text.c_str(), read, error)) << c.text;
        EXPECT_EQ(c.rows, read.size()) << c.text;
        // Only a malformed text has to explain itself; a good one is not tested for a message.
        if (c.result == 0) {
            EXPECT_NE(-1, error.Find("(_Table) - содержит неверную форматную строку.")) << c.text;
        }
    }
    // Reads back what was written above. The second row returns with PP 2, the number it got in
    // the text, and not with the 7 it was built with.
    pastrel::OtherBankRows read;
    CString error;
    ASSERT_EQ(1, pastrel::TextToOtherBankRows(text, read, error));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(Account("3012 12345678 9"), read[0].Acc);
    EXPECT_EQ(CString(kCurrent.c_str()), read[1].IBAN);
    EXPECT_EQ(2, read[1].PP);
}

TEST_F(Pastrel, TheCheckRefusesRowByRowAndNamesTheRow) {
    const std::string good = Row(1, "ОАО Другой банк", "OTHRBY2X", kCurrent, "USD", "840");
    // change lists the parameters to overwrite in a valid query, and row is the number expected
    // back, 0 where the refusal concerns no single row. RowFaultText stops at the first fault, so
    // each bad row satisfies the rules that come before the one it tests. The IBAN with balance
    // 3819, for example, has correct check digits; otherwise it would be refused one rule earlier.
    const struct {
        std::vector<std::pair<const char*, std::string>> change;
        const char* message;
        int row;
    } cases[] = {
        {{{"_Table", ""}}, "Параметр \"Список счетов в иных банках\" (_Table) не задан либо выбрано", 0},
        {{{"_Table", good + Row(2, "ОАО Другой банк", "", kCurrent, "USD", "840")}},
         "Не заполнен параметр \"BIC банка\" (tBIK)\nСтрока 2",
         2},
        {{{"_Table", Row(1, "", "OTHRBY2X", kCurrent, "USD", "840")}},
         "Не заполнен параметр \"Наименование банка\" (tBank)\nСтрока 1",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", "", "USD", "840")}},
         "Не заполнен параметр \"Текущий (расчетный) счет в формате IBAN\" (tIBAN)",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", kCurrent, "", "840")}},
         "Не заполнен параметр \"Валюта счета ISO\"",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", kCurrent, "USD", "0")}},
         "Не заполнен параметр \"Валюта счета\" (tCURR)",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", kCurrent, "USD", "840", "3819123456789")}},
         "Данный запрос предназначен для предоставления информации ТОЛЬКО о текущих",
         1},
        {{{"_Table", Row(1, "Б", "DEMOBY2X", kCurrent, "USD", "840")}},
         "Значение параметра \"Текущий (расчетный) счет в формате IBAN\" (tIBAN) не соответствует выбранному "
         "банку",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", Iban("OTHR", "38190000000000000840"), "USD", "840")}},
         "Проверьте правильность введенного счета.\n При необходимости уточнений свяжитесь с банком.\nСчет "
         "\"Текущий (расчетный) счет в формате IBAN\" (tIBAN)",
         1},
        {{{"_Table", Row(1, "Б", "OTHRBY2X", kCurrent, "EUR", "840")}},
         "Валюта счета и ISO не соответствуют друг другу\nСтрока 1",
         1},
        {{{"_Table", "tPP=1~tCODE=600~"}},
         "Параметр \"Список счетов в иных банках\" (_Table) - содержит неверную",
         0},
        {{{"003", "32.13.2024"}}, "Параметр \"Дата документа\" (003) не задан", 0},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        // The boxes of the previous case are dropped, so that exactly one message can be demanded
        // of this one.
        ui.clearMessages();
        // row starts at -5, a value the check never gives, so an expected 0 proves that it was
        // written.
        int control = 0, spare = 0, row = -5;
        EXPECT_EQ(pastrel::kRefused, pastrel::CheckQueryInternal(&q, nullptr, &control, &spare, 0, &row))
            << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // Position 0 means that the shown text begins with the expected one, which may therefore
        // be cut short.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(c.row, row) << c.message;
        // A wrong date reports control -1, as it belongs to no control of the form; the other
        // refusals point at the table.
        if (std::strcmp(c.change[0].first, "003")) {
            EXPECT_EQ(1054, control) << c.message;
        }
    }

    // No accounts: the table is not looked at, and the banner is printed.
    sQuery none = Valid();
    // With "NoAccs" set, an empty table and an empty date both pass, and the date is filled with
    // today's.
    SetValue(none, "NoAccs", "1");
    SetValue(none, "_Table", "");
    SetValue(none, "003", "");
    ui.clearMessages();
    int control = 0, spare = 0;
    ASSERT_EQ(1, pastrel::CheckQueryInternal(&none, nullptr, &control, &spare, 0, nullptr)) << Messages();
    EXPECT_EQ("Текущие (расчетные) счета в иных банках отсутствуют.", Param(none, "Banner"));
    EXPECT_EQ("1", Param(none, "Version"));
    char today[16];
    Date().ToStr(today, sizeof today, Date::Format);
    EXPECT_EQ(std::string(today), Param(none, "003"));
    // A table stored with line breaks between its cells reads as without them.
    sQuery broken = Valid();
    std::string text = Param(broken, "_Table");
    // The search resumes three characters on, past the "~" and the two characters inserted after
    // it.
    for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + 3))
        text.insert(at + 1, "\r\n");
    SetValue(broken, "_Table", text);
    ASSERT_EQ(1, pastrel::CheckQueryInternal(&broken, nullptr, &control, &spare, 0, nullptr)) << Messages();
    // Accounts are listed here, so the banner must be empty.
    EXPECT_EQ("", Param(broken, "Banner"));
}

TEST_F(Pastrel, AListIsChosenInNewFilledStoredOpenedEmptiedAndCopied) {
    using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
    auto runAll = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, runAll);
    GetGlobalData()->IntervalDay = 20000;
    frame = dynamic_cast<CQueryChildFrame*>(runAll(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        int found = -1;
        // The type is found by its visible text, so the test does not depend on its place in the
        // list.
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == "207 - Список текущих (расчетных) счетов в иных банках") found = i;
        ASSERT_NE(-1, found);
        list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    // Filled in the order in which the boxes appear, not in the order of the code: the form's
    // refusal of an empty list comes first, then the two of the account dialog.
    std::vector<std::string> refusals;
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Список текущих (расчетных) счетов в иных банках - добавление"), d.caption());
        // Registered before button 1093 is clicked, because the account dialog runs modally inside
        // that click.
        ui.onDialog(132, [&](test::Dialog& a) {
            // Our own bank is not offered.
            auto* banks = static_cast<CComboBox*>(CWnd::FromHandle(a.item(1102)));
            ASSERT_EQ(1, banks->GetCount());
            a.choose(1102, "600 - ОАО Другой банк");
            // Correct check digits but balance 3819, and no type chosen yet. CheckRow looks at the
            // type before the IBAN, so the first refusal names the type and the balance is refused
            // only at the second OK.
            a.type(1105, Iban("OTHR", "38190000000000000840").c_str());
            a.choose(1106, " USD  ( 840 )  - долл. США");
            a.click(IDOK);
            ASSERT_FALSE(a.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            refusals.push_back(ui.messages()[0].text.GetString());
            ui.clearMessages();
            a.choose(1107, "1 - текущий (расчетный) счет");
            a.click(IDOK);
            ASSERT_FALSE(a.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            refusals.push_back(ui.messages()[0].text.GetString());
            // The refusal has moved the focus to the IBAN field.
            EXPECT_EQ(a.item(1105), ::GetFocus());
            ui.clearMessages();
            a.retype(1105, kCurrent.c_str());
            a.click(IDOK);
            EXPECT_TRUE(a.ended()) << Messages();
        });
        // Neither an account nor the box: refused, the table focused.
        d.click(IDOK);
        // The list is still empty and the box is not ticked, so the check refuses and the form
        // stays open for the account to be added.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        EXPECT_EQ(d.item(1054), ::GetFocus());
        ui.clearMessages();
        d.click(1093);
        ASSERT_EQ(1u, Rows(Grid(d)).size());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // The dialogs and their handlers have run by now, so the collected refusals are complete.
    ASSERT_EQ(3u, refusals.size());
    EXPECT_EQ(0u, refusals[0].find("Параметр \"Список счетов в иных банках\" (_Table) не задан"));
    EXPECT_EQ("Не заполнен параметр \"Тип счета по ГНК\" (tGNK)", refusals[1]);
    EXPECT_EQ(0u, refusals[2].find("Проверьте правильность введенного счета."));

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(207, stored.type());
    EXPECT_EQ(16, stored.status());
    // The bank's name is stored without the "600 - " of the list item, the BIC comes from the
    // bank's contents, and the account cell is empty because none was typed.
    const std::string table = Row(1, "ОАО Другой банк", "OTHRBY2X", kCurrent, "USD", "840");
    EXPECT_EQ(table, stored.param("_Table"));
    EXPECT_EQ("0", stored.param("NoAccs"));
    // The form does not set this value; it is written by the check when it passes.
    EXPECT_EQ("1", stored.param("Version"));
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Opened again: the row as stored; then the box set, which empties the table.
    std::vector<std::string> shown;
    ui.onDialog(130, [&](test::Dialog& d) {
        // Taken before the box is clicked, since the click empties the table.
        shown = Rows(Grid(d));
        EXPECT_TRUE(d.isEnabled(1093));
        // The click runs OnNoAccounts, which disables the buttons and the table and discards the
        // row.
        d.click(1109);
        EXPECT_FALSE(d.isEnabled(1093));
        EXPECT_FALSE(d.isEnabled(1054));
        EXPECT_TRUE(Rows(Grid(d)).empty());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, shown.size());
    // The two bars after the BIC are the empty national account; the last cell is the short type
    // text, not the type's name.
    EXPECT_EQ("ОАО Другой банк|OTHRBY2X||" + kCurrent + "|USD|1|", shown[0]);
    const test::StoredQuery changed = test::lastQuery();
    // Editing keeps the query's id, so the same record was changed and none was added.
    EXPECT_EQ(stored.id(), changed.id());
    EXPECT_EQ("1", changed.param("NoAccs"));
    // The empty table is accepted this time because "NoAccs" is 1.
    EXPECT_EQ("", changed.param("_Table"));
    EXPECT_EQ("Текущие (расчетные) счета в иных банках отсутствуют.", changed.param("Banner"));

    // Copied: the box and the disabled table come along; the date is today's.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = '01.01.2020' WHERE NameParam = '003'"));
    ui.onDialog(130, [&](test::Dialog& d) {
        // Nothing has been clicked yet: the form applied the loaded box to the table by itself
        // while opening.
        EXPECT_EQ(BST_CHECKED, d.checked(1109));
        EXPECT_FALSE(d.isEnabled(1054));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    // Copying, unlike editing, makes a record of its own.
    ASSERT_NE(stored.id(), copy.id());
    char today[16];
    Date().ToStr(today, sizeof today, Date::Format);
    // The source now holds 01.01.2020, so today's date here shows that the old one was not carried
    // over.
    EXPECT_EQ(std::string(today), copy.param("003"));
    EXPECT_EQ("1", copy.param("NoAccs"));
}

} // namespace
} // namespace jt
