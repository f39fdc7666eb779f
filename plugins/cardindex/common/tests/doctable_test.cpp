// The recall applications' list of documents: its text written and read by
// the forms and the checks, the document dialog's refusals, and the picker's
// SELECT of stored payment demands over the embedded database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "demandpicker.h"
#include "docentrydlg.h"
#include "docrow.h"
#include "platform/grid/gridinput.h"
#include "resources.h"
#include "testing/scripted_ui.h"
#include "platform/win/codepage.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"

namespace {

using namespace cardindex;

// The picker's template, as Tamborel2 registers it.
const orn::res::Table g_pickerForms = AppResources(Layout::Tamborel);
// Registration happens during static initialisation, after the table above it in this file, so the
// template is in place before a test opens the picker. The table has to outlive the registrar,
// hence both are globals.
const orn::res::Registrar g_pickerRegistrar(g_pickerForms);

// The layouts of the examples: dates "dd.mm.yyyy", amounts without a thousands delimiter.
class Layouts : public ::testing::Test {
protected:
    // The date format and separator belong to the whole process, so they are remembered here
    // before being changed and put back after each test.
    void SetUp() override {
        savedFormat = Date::GetFormat();
        savedSeparator = Date::GetSeparator();
        Date::SetFormat(DATE_DDMMYYYY);
        Date::SetSeparator('.');
        Money::SetDelimThousand('\0');
    }
    void TearDown() override {
        Date::SetFormat(savedFormat);
        Date::SetSeparator(savedSeparator);
    }
    sDateFormat savedFormat{};
    char savedSeparator = '.';
};

// The currency goes through SetCurrency, not by assignment; an empty code stands for a row of the
// layout that has no currency.
sDocRow Row(const char* name, const char* number, const char* date, const char* iso, double sum,
            double rest) {
    sDocRow r;
    r.Name = name;
    r.Number = number;
    r.DocDate = date;
    r.SetCurrency(iso);
    r.Sum = sum;
    r.Rest = rest;
    return r;
}

// Writes a list, compares the exact text, and reads it back, so both the field order and the
// separators are pinned.
TEST_F(Layouts, ListsAreWrittenInEachLayoutAndReadBackWhole) {
    // The second row holds the awkward values: a number containing "=", which also parts a field's
    // name from its value, and a negative amount below one unit, whose sign must survive.
    const DocRows rows = {Row("Платежное поручение", "15", "03.04.2017", "BYN", 100, 40.5),
                          Row("Платежное поручение", "16=a", "04.04.2017", "USD", -0.01, 1)};
    const CString selvaric = WriteDocTable(Layout::Selvaric, rows, true);
    EXPECT_EQ(
        CString("Npp=1~NameDoc=Платежное поручение~NumDoc=15~DateDoc=03.04.2017~ValDoc=BYN~SumDoc=100.00~"
                "SumDocRes=40.50~Npp=2~NameDoc=Платежное поручение~NumDoc=16=a~DateDoc=04.04.2017~ValDoc=USD~"
                "SumDoc=-0.01~SumDocRes=1.00~"),
        selvaric);
    DocRows read;
    ASSERT_TRUE(ReadDocTable(Layout::Selvaric, selvaric, read));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(CString("16=a"), read[1].Number) << "a value keeps its \"=\"";
    EXPECT_EQ(std::string("USD"), read[1].Currency);
    EXPECT_EQ(-0.01, read[1].Sum.ToDouble());

    // Rest is 9 here but appears in neither text below: this layout writes the amount in words in
    // place of the remainder, and no currency field.
    DocRows demand = {Row("Платежное требование", "7", "05.05.2020", "", 1234.5, 9)};
    demand[0].SumText = "одна тысяча";
    EXPECT_EQ(CString("Npp=1~NameDoc=Платежное требование~NumDoc=7~DateDoc=05.05.2020~SumDoc=1234.50~"
                      "SumDocStr=одна тысяча~"),
              WriteDocTable(Layout::Tamborel, demand, true));
    // With the last argument false 1234.5 is written as 1234, without a decimal point; the amount
    // in words is left as it was.
    EXPECT_EQ(CString("Npp=1~NameDoc=Платежное требование~NumDoc=7~DateDoc=05.05.2020~SumDoc=1234~"
                      "SumDocStr=одна тысяча~"),
              WriteDocTable(Layout::Tamborel, demand, false))
        << "before the denomination the amount is whole roubles";
    // No rows give an empty string, with no leftover separators.
    EXPECT_EQ(CString(), WriteDocTable(Layout::Selvaric, {}, true));
}

// The lenient reader: it answers true even when an unfinished last row is dropped, so true does
// not mean that all of the text became rows. False is kept for a value that cannot be converted.
TEST_F(Layouts, TheFormsReadingStopsAtAFaultAndSaysSo) {
    struct Case {
        std::string text;
        bool complete;
        size_t rows;
    };
    // A whole valid row to put before a faulty one. A count of 1 then shows both that the good row
    // was kept and that the broken one was not added.
    const std::string row1 =
        "Npp=1~NameDoc=А~NumDoc=1~DateDoc=01.02.2020~ValDoc=BYN~SumDoc=1.00~SumDocRes=1.00~";
    const Case cases[] = {
        // The last field without its "~" ends the list quietly: no row.
        {"Npp=1~NameDoc=А~NumDoc=1~DateDoc=01.02.2020~ValDoc=BYN~SumDoc=1.00~SumDocRes=1.00", true, 0},
        {"Npp=1~NameDoc=А~\r\nNumDoc=1~DateDoc=01.02.2020~ValDoc=BYN~SumDoc=1.00~SumDocRes=1.00~", true, 1},
        // A value that is no date or amount: the rows before it stay, and the reader tells.
        {row1 + "Npp=2~NameDoc=Б~DateDoc=31.02.2020~SumDocRes=1.00~", false, 1},
        {row1 + "Npp=2~SumDoc=abc~SumDocRes=1.00~", false, 1},
    };
    // The case's text is converted to UTF-8 for the failure output, since the strings here are in
    // code page 1251.
    for (const Case& c : cases) {
        DocRows rows;
        EXPECT_EQ(c.complete, ReadDocTable(Layout::Selvaric, c.text.c_str(), rows)) << Cp1251ToUtf8(c.text);
        EXPECT_EQ(c.rows, rows.size()) << Cp1251ToUtf8(c.text);
    }
}

// The strict reader used by the checks. The first case differs from an accepted list only in its
// missing last "~": the forms' reader passes over that quietly, this one answers 0 with a message.
TEST_F(Layouts, TheChecksReadingRefusesWhatTheListCannotHold) {
    test::JournalSession session; // the log of the warnings
    struct Case {
        Layout layout;
        const char* text;
        int answer;
        size_t rows;
        const char* message; // the start of Selvaric's message
    };
    // Only the beginning of a message is compared. An empty expectation matches whatever was
    // written, so Tamborel's cases test the answer and the row count alone. They also show that an
    // unknown field is refused in Selvaric's list and passed over in Tamborel's, where an empty
    // name, a blank number or a malformed date is refused instead.
    const Case cases[] = {
        {Layout::Selvaric, "Npp=1~NameDoc=А~NumDoc=1~DateDoc=01.02.2020~ValDoc=BYN~SumDoc=1~SumDocRes=1", 0,
         0, "\"Параметр \"Список расчетных документов\" (_Table) - содержит неверную форматную строку."},
        {Layout::Selvaric, "NameDoc=А~Other=1~", 0, 0,
         "\"Параметр \"Список расчетных документов\" (_Table) - содержит"},
        {Layout::Selvaric, "NameDoc=А~DateDoc=31.02.2020~", 0, 0,
         " \"Параметр \"Список расчетных документов\" (_Table) содержит неверное значение типа Дата: "
         "'31.02.2020'."},
        {Layout::Selvaric, "SumDoc=x~", 0, 0,
         "\"Параметр \"Список расчетных документов\" (_Table) содержит неверное "
         "значение Полная сумма документа: 'x'."},
        {Layout::Selvaric, "SumDocRes=y~", 0, 0,
         "\"Параметр \"Список расчетных документов\" (_Table) содержит "
         "неверное значение Сумма остатка к платежу: 'y'."},
        // The second row lacks its currency: it takes the first row's.
        {Layout::Selvaric,
         "NameDoc=А~DateDoc=01.02.2020~ValDoc=EUR~SumDoc=1~SumDocRes=1~NameDoc=Б~DateDoc=01.02.2020~SumDoc=2~"
         "SumDocRes=2~",
         1, 2, ""},
        {Layout::Tamborel, "NameDoc=А ~NumDoc=1~DateDoc=01.02.2020~SumDoc=5~Other=1~SumDocStr=пять~", 1, 1,
         ""},
        {Layout::Tamborel, "NameDoc=~NumDoc=1~SumDocStr=x~", 0, 0, ""},
        {Layout::Tamborel, "NameDoc=А~NumDoc= ~SumDocStr=x~", 0, 0, ""},
        {Layout::Tamborel, "NameDoc=А~NumDoc=1~DateDoc=1.1~SumDocStr=x~", 0, 0, ""},
    };
    // Rows and message are fresh for each case, so nothing carries over from the one before.
    for (const Case& c : cases) {
        DocRows rows;
        CString message;
        EXPECT_EQ(c.answer, MakeVectorFromStr(c.layout, c.text, rows, message, "Список расчетных документов"))
            << Cp1251ToUtf8(c.text);
        EXPECT_EQ(c.rows, rows.size()) << Cp1251ToUtf8(c.text);
        EXPECT_EQ(0, message.Find(c.message)) << Cp1251ToUtf8(message.GetString());
    }
    // The second row gives just a name and a remainder. SumDocRes closes a row in this layout, so
    // two rows come out although neither has an Npp field; the missing currency is EUR from the
    // first row, while the name is the second row's own.
    DocRows rows;
    CString message;
    MakeVectorFromStr(Layout::Selvaric,
                      "NameDoc=А~DateDoc=01.02.2020~ValDoc=EUR~SumDoc=1~SumDocRes=1~NameDoc=Б~SumDocRes=2~",
                      rows, message, "");
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(std::string("EUR"), rows[1].Currency);
    EXPECT_EQ(CString("Б"), rows[1].Name);
    // The vector is reused, so it is emptied first and the count below belongs to this text alone.
    rows.clear();
    MakeVectorFromStr(Layout::Tamborel, "NameDoc=А  ~NumDoc=1 ~SumDoc=5.5 ~SumDocStr=пять  ~", rows, message,
                      "");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(CString("А"), rows[0].Name) << "blanks at the end are cut";
    EXPECT_EQ(CString("пять"), rows[0].SumText);
}

// CheckDocEntry answers the refusal's text, empty when the entry is accepted, and gives the id of
// the control at fault.
TEST(DocEntry, TheDialogRefusesEmptyFieldsNegativeAmountsAndTheFieldEnd) {
    struct Case {
        Layout layout;
        const char* date;
        const char* name;
        const char* number;
        long currency;
        double sum, rest;
        const char* refusal; // empty: accepted
        int control;
    };
    // An amount of 0.004 is less than a hundredth and counts as not filled, while -5 has a refusal
    // of its own. In the fourth case the number and the currency are both missing and the currency
    // is named, so an empty number does not stop the entry before that. "~" is refused because it
    // ends a field in the stored list: a number "1~2" would be cut at 1 when read back. Tamborel
    // accepts a currency of -1 and a remainder of 0, having neither field.
    const Case cases[] = {
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "1", 933, 5, 1, "", 0},
        {Layout::Selvaric, "", "Платежное поручение", "1", 933, 5, 1, "Не заполнено поле \"Дата документа\"",
         1005},
        {Layout::Selvaric, "01.02.2020", "", "1", 933, 5, 1, "Не заполнено поле \"Наименование документа\"",
         1003},
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "", -1, 5, 1,
         "Не заполнено поле \"Валюта документа\"", 1011},
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "1", 933, 0.004, 1,
         "Не заполнено поле \"Полная сумма документа\"", 1006},
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "1", 933, -5, 1,
         "Поле \"Полная сумма документа\" не может быть отрицательным", 1006},
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "1", 933, 5, -1,
         "Поле \"Сумма остатка к платежу\" не может быть отрицательным", 1007},
        {Layout::Selvaric, "01.02.2020", "Платежное поручение", "1~2", 933, 5, 1,
         "Поле \"Номер документа\" содержит недопустимый символ '~'", 1004},
        {Layout::Tamborel, "01.02.2020", "Платежное требование", "  ", -1, 5, 0,
         "Не заполнено поле \"Номер документа\"", 1004},
        {Layout::Tamborel, "01.02.2020", "Платежное требование", "7", -1, 0, 0, "Не заполнено поле \"Сумма\"",
         1006},
        {Layout::Tamborel, "01.02.2020", "Платежное требование", "7", -1, -5, 0,
         "Поле \"Сумма\" не может быть отрицательным", 1006},
        {Layout::Tamborel, "01.02.2020", "Платежное требование", "7~", -1, 5, 0,
         "Поле \"Номер документа\" содержит недопустимый символ '~'", 1004},
        {Layout::Tamborel, "01.02.2020", "Платежное требование", "7", -1, 5, 0, "", 0},
    };
    // The date and the currency are passed beside the row, the date still as typed text, so an
    // empty date can be told from a wrong one.
    for (const Case& c : cases) {
        sDocRow row;
        row.Name = c.name;
        row.Number = c.number;
        row.Sum = c.sum;
        row.Rest = c.rest;
        // Starts at 0, which is also what the accepted cases expect.
        int control = 0;
        EXPECT_EQ(CString(c.refusal), CheckDocEntry(c.layout, c.date, row, c.currency, &control))
            << Cp1251ToUtf8(c.refusal);
        EXPECT_EQ(c.control, control) << Cp1251ToUtf8(c.refusal);
    }
}

// Stored payment demands of the account 3012 1234567 8 and of others.
class StoredDemands : public ::testing::Test {
protected:
    test::JournalSession session;
    MarvoSql& sql = test::database();

    // Stores one query and returns its ID. The defaults describe a demand that the picker should
    // list; a test changes one argument to get a demand that should be left out.
    long Demand(const char* number, const char* created, long state,
                const Account& account = Account(3012, 1234567, 8), long type = 29, bool withAmount = true) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = state;
        q.Account = account;
        for (auto [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"MFO2", "DEMOBY2X"},
                                                              {"KorAcc", "3012123456789"},
                                                              {"KorName", "ООО Плательщик 'А'"},
                                                              {"N_plt", number},
                                                              {"DatePlt", "02.03.2024"}})
            q.AddParam(sInputParam(0, 0, name, value));
        // Parameter "004" is where the amount read back as 150.25 comes from; leaving it out makes
        // a demand without an amount.
        if (withAmount) q.AddParam(sInputParam(0, 0, "004", "150.25"));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        // The time of entry is set after the insert by a separate UPDATE, since the tests need
        // exact moments around midnight. It relies on Insert having filled q.ID.
        sql.SetLangCmd("UPDATE OrnQuery SET DateTimeIn = @At WHERE ID = @ID");
        sql.SetParam("@At", created);
        sql.SetParam("@ID", &q.ID);
        EXPECT_EQ(1, sql.ExecProc());
        return q.ID;
    }
    // Joins the listed demands as "number:state|", so a comparison checks the order of the rows as
    // well as which of them are there.
    std::string Listed(const Date& from, const Date& to, const Account& account = Account(3012, 1234567, 8)) {
        std::vector<sDemandRow> rows;
        EXPECT_TRUE(LoadDemands(sql, from, to, account, rows));
        std::string numbers;
        for (const sDemandRow& r : rows)
            numbers += std::string(r.Number) + ":" + std::to_string(r.State) + "|";
        return numbers;
    }
};

TEST_F(StoredDemands, TheDayListsTheAccountsDemandsInTheAnsweredStates) {
    // Both names are removed and just the one for 36 is put back, so the list meets a state with a
    // name and a state without one, whatever the dictionary held before.
    sql.SetLangCmd("DELETE FROM AnalyticCodes WHERE AnalyticType = 550 AND AnalyticCode IN (4, 36)");
    ASSERT_EQ(1, sql.ExecProc());
    sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                   "(0, 550, 36, 1, 'Исполнен')");
    ASSERT_EQ(1, sql.ExecProc());
    // Demands 1 and 2 sit at the two edges of the day. The rest are each off in one respect: 3 has
    // another state, 4 and 5 fall outside the day, 6 belongs to another account, 7 is of another
    // type, 8 has no amount. Demand 9 is an ordinary match.
    Demand("1", "2024-03-02 00:00:00.000", 4);
    Demand("2", "2024-03-02 23:59:59.900", 36);
    Demand("3", "2024-03-02 12:00:00.000", 5);
    Demand("4", "2024-03-01 23:59:59.999", 6);
    Demand("5", "2024-03-03 00:00:00.000", 41);
    Demand("6", "2024-03-02 12:00:00.000", 49, Account(3012, 7654321, 1));
    Demand("7", "2024-03-02 12:00:00.000", 49, Account(3012, 1234567, 8), 9);
    Demand("8", "2024-03-02 12:00:00.000", 49, Account(3012, 1234567, 8), 29, false);
    Demand("9", "2024-03-02 12:00:00.000", 41);

    // The bounds carry a time of day, which must be set on both. Demand 2, entered at
    // 23:59:59.900, is still listed with an upper bound of 23:59:59, so the whole last second
    // belongs to the range.
    Date from(2, 3, 2024), to(2, 3, 2024);
    from.CalcTime(0, 0, 0);
    to.CalcTime(23, 59, 59);
    EXPECT_EQ("1:4|2:36|9:41|", Listed(from, to));
    // Widening the range by a day each way adds 4 and 5 and nothing else, which shows that 3, 6, 7
    // and 8 are not left out because of their dates. Demand 4 is the earliest but comes after 1
    // and 2, so the rows are not ordered by time of entry.
    Date wider(1, 3, 2024);
    wider.CalcTime(0, 0, 0);
    Date later(3, 3, 2024);
    later.CalcTime(23, 59, 59);
    EXPECT_EQ("1:4|2:36|4:6|5:41|9:41|", Listed(wider, later));
    // An account that differs in its last part alone, 9 for 8, matches nothing.
    EXPECT_EQ("", Listed(from, to, Account(3012, 1234567, 9)));

    std::vector<sDemandRow> rows;
    ASSERT_TRUE(LoadDemands(sql, from, to, Account(3012, 1234567, 8), rows));
    ASSERT_EQ(3u, rows.size());
    // Row 1 is demand 2. It carries two dates from different sources: DemandDate from the DatePlt
    // parameter, and Created from the time of entry, hence hour 23.
    const sDemandRow& r = rows[1];
    EXPECT_EQ(std::string("DEMOBY2X"), r.PayerBank);
    EXPECT_EQ(std::string("ООО Плательщик 'А'"), r.PayerName) << "a quote in a value is only a character";
    EXPECT_EQ(150.25, r.Amount.ToDouble());
    EXPECT_EQ(2, r.DemandDate.GetDay());
    EXPECT_EQ(23, r.Created.GetHour());
    EXPECT_EQ(std::string("Исполнен"), r.StateName);
    EXPECT_EQ(std::string(""), rows[0].StateName) << "a state the dictionary does not name is listed";
}

// Another officer's demand is offered only where the user's rights let him
// view its type: the picker shows its payer, bank and amount.
TEST_F(StoredDemands, AnotherOfficersDemandIsOfferedOnlyWhereTheUserMayViewIt) {
    long own = Demand("1", "2024-03-02 10:00:00.000", 4);
    long other = Demand("2", "2024-03-02 11:00:00.000", 4);
    // The other officer is the current one plus 1, so the two differ whatever number the session
    // runs under.
    long me = GetGlobalData()->CurrOfficer, officer = me + 1;
    // The pairs hold addresses because SetParam is given pointers to the values here.
    for (auto [id, whose] : {std::pair{&own, &me}, {&other, &officer}}) {
        sql.SetLangCmd("UPDATE OrnQuery SET Officer = @Officer WHERE ID = @ID");
        sql.SetParam("@Officer", whose);
        sql.SetParam("@ID", id);
        ASSERT_EQ(1, sql.ExecProc());
    }
    Date from(2, 3, 2024), to(2, 3, 2024);
    from.CalcTime(0, 0, 0);
    to.CalcTime(23, 59, 59);
    // With no rights row added by the test both demands are listed, so the difference below comes
    // from the row inserted next.
    EXPECT_EQ("1:4|2:4|", Listed(from, to));
    // CanSee is 1 and CanView 0, so it is CanView that decides. The user's own demand stays listed
    // although the same row denies viewing its type.
    sql.SetLangCmd(
        "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (@Officer, "
        "29, 1, 0, 0)");
    sql.SetParam("@Officer", &me);
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_EQ("1:4|", Listed(from, to));
}

// Drives the real dialog by script: the handler runs inside DoModal, so it must be registered
// before the picker is opened, and what it notes is checked after the dialog has closed.
TEST_F(StoredDemands, ThePickerListsTheDayAPeriodAndTheDayAgainAndHandsBackTheRowChosen) {
    test::ScriptedUi ui;
    // The operating day is what the picker takes for today. The whole global record is saved,
    // because other tests share it.
    const GlobalData saved = *GetGlobalData();
    GetGlobalData()->OperDate = Date(2, 3, 2024);
    Demand("1", "2024-03-02 09:00:00.000", 4);
    Demand("2", "2024-03-01 09:00:00.000", 4);
    Demand("3", "2024-03-02 10:00:00.000", 6);
    const Account account(3012, 1234567, 8);
    std::vector<size_t> counts;
    bool datesEnabled = false, datesDisabledAgain = false;
    ui.onDialog(CSelectEstravonDlg::IDD, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(CSelectEstravonDlg::IDC_GRID)));
        // Demands 1 and 3 were entered on the operating day, so the list opens with 2 rows.
        counts.push_back(grid.GetRowCount());
        d.click(CSelectEstravonDlg::IDC_PERIOD);
        datesEnabled =
            d.isEnabled(CSelectEstravonDlg::IDC_DATE_FROM) && d.isEnabled(CSelectEstravonDlg::IDC_DATE_TO);
        ::SetWindowText(d.item(CSelectEstravonDlg::IDC_DATE_FROM), "01.03.2024");
        // No button is pressed after the date is typed: the change of text alone reloads the list,
        // which now takes in demand 2 and has 3 rows.
        counts.push_back(grid.GetRowCount());
        d.click(CSelectEstravonDlg::IDC_TODAY);
        datesDisabledAgain = !d.isEnabled(CSelectEstravonDlg::IDC_DATE_FROM);
        // Returning to the single day also replaces the typed 01.03.2024, so both fields show the
        // same date again.
        EXPECT_EQ(d.text(CSelectEstravonDlg::IDC_DATE_TO), d.text(CSelectEstravonDlg::IDC_DATE_FROM));
        counts.push_back(grid.GetRowCount());
        // With the day listed again row 2 is demand 3, the one entered at 10:00.
        gx::input::Click(grid, 2, 3);
        d.click(IDOK);
    });
    CDemandPickerDlg picker(&account, nullptr);
    EXPECT_EQ(IDOK, picker.DoModal());
    *GetGlobalData() = saved;
    // The counts follow the handler's steps: the day, the period, the day again.
    EXPECT_EQ((std::vector<size_t>{2, 3, 2}), counts);
    EXPECT_TRUE(datesEnabled);
    EXPECT_TRUE(datesDisabledAgain);
    sDemandRow picked;
    // The chosen row is asked for after DoModal has returned, so the picker must keep its own copy
    // once its grid is gone.
    ASSERT_TRUE(picker.GetPickedRow(&picked));
    EXPECT_EQ(std::string("3"), picked.Number);
    EXPECT_EQ(10, picked.Created.GetHour());
    // A null target is answered with false even though a row was picked.
    EXPECT_FALSE(picker.GetPickedRow(nullptr));

    // Without an account nothing is listed.
    ui.onDialog(CSelectEstravonDlg::IDD, [&](test::Dialog& d) {
        EXPECT_EQ(0u, dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(CSelectEstravonDlg::IDC_GRID)))
                          ->GetRowCount());
        d.click(IDOK);
    });
    // The record was restored after the first dialog, so the day is set again. The demands of that
    // day are still stored, and the empty list can then be put down to the missing account.
    GetGlobalData()->OperDate = Date(2, 3, 2024);
    CDemandPickerDlg none(nullptr, nullptr);
    EXPECT_EQ(IDOK, none.DoModal());
    *GetGlobalData() = saved;
    // OK was pressed and IDOK returned, yet there is no row: a caller must test GetPickedRow as
    // well as the dialog's answer.
    EXPECT_FALSE(none.GetPickedRow(&picked));
}

} // namespace
