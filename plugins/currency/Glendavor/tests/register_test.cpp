// The register of currency receipts: its table texts written and read back,
// the amounts to sell, the check of a register and its values for the bank,
// and a register typed from the journal with its rows added through the row
// dialogs, stored and opened again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../receipts.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "entrypoints.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;
using glendavor::ReceiptRows;
using glendavor::sReceiptRow;

// The check test accepts this account together with MFOD "795" and Val "840"; changing one of the
// three means changing the others with it.
const char* const kUsdAcc = "BY50DEMO30120012345679100840";

// Googletest builds a new fixture for each test, so messages and stored queries are set up by the
// test that needs them. The session is declared before ui and so is constructed first and
// destroyed last; SetUp runs after both exist.
class Register : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // Each message box is answered with OK at once, so a refusal never waits for a user. The
        // texts stay in ui.messages(), where the tests look for them afterwards.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Joins the recorded texts since the last clearMessages, one to a line, both for searching and
    // as the explanation printed when an expectation fails.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    // The form as the journal runs it: the plug-in loaded by its module name,
    // the type's parameters with the stored values of the query (id 0: new).
    int RunForm(int mode, long id = 0) {
        // The module object lives to the end of this function, so the entry taken from it stays
        // valid while the form runs.
        CPluginModule module(session.installation().path("Res/Glendavor.so").GetString());
        auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
        // -100 is neither IDOK nor IDCANCEL, so a failed lookup of the entry cannot pass for a
        // result of the form.
        if (!add) return -100;
        sQueryType type;
        type.QueryType = 217;
        // The parameter list comes from the query type itself; the loop below turns each of its
        // entries into a CParam and fills in a value only when a stored query is given.
        type.LoadParams(0, MainConnection, 1);
        std::vector<CParam> params;
        for (const auto& d : type.Params) {
            params.emplace_back(d.NameParam, d.IdParam, d.Type);
            if (id) params.back().Value = test::StoredQuery(id).param(d.IdParam).c_str();
        }
        Account account(0, 2, 0);
        // The 16 handed over here is the status that the journal test later expects on the stored
        // query.
        return add(mode, &params, &account, id, 16, nullptr);
    }
    // The arguments follow the order money received, amount, grounds, exempted amount, amount to
    // sell; four of them are doubles, so a swapped pair would compile unnoticed.
    static sReceiptRow Row(const char* date, double in, double sum1, const char* grounds, double sum2,
                           double total) {
        sReceiptRow r;
        r.date = Date(date, DATE_DDMMYYYY);
        r.moneyIn = in, r.sum1 = sum1, r.grounds = grounds, r.sum2 = sum2, r.total = total;
        return r;
    }
};

TEST_F(Register, TableTextsAreWrittenWithTheirTotalsAndReadBackUpToThem) {
    ReceiptRows rows = {Row("15.03.2017", 1000, 1000, "", 0, 300)};
    // The totals become one more row at the end of the same vector. In the text below that row
    // carries "Итого" where the others have their date, and this is how the reader can tell it
    // apart.
    glendavor::AppendTotalsRow(rows);
    CString text;
    // The second argument is the number of the table, not of the row: it ends each key, so the row
    // and its totals both use "Date1". Amounts are right-aligned in ten characters before the
    // currency, as in "    300.00 USD", and with bank 0 a zero leaves the cell empty.
    ASSERT_TRUE(glendavor::TableToText(rows, "1", "USD", 0, text));
    EXPECT_EQ(
        CString("Date1=15.03.2017~Get1=~Total1=    300.00 USD~Sum11=   1000.00 USD~Sum21=~MoneyIn1=   "
                "1000.00 USD~Date1=Итого~Get1=~Total1=    300.00 USD~Sum11=   1000.00 USD~Sum21=~MoneyIn1=   "
                "1000.00 USD~"),
        text);
    // Bank number 4 writes its zeros.
    ReceiptRows second = {Row("16.03.2017", 0, 500, " п. 3; №12 от 01.03.2017", 500, 0)};
    // Here the keys end in 2, and the zero cells read "0.00" with neither padding nor currency. No
    // totals row was appended, so the text stops after the one row.
    ASSERT_TRUE(glendavor::TableToText(second, "2", "EUR", 4, text));
    EXPECT_EQ(
        CString("Date2=16.03.2017~Get2= п. 3; №12 от 01.03.2017~Total2=0.00~Sum12=    500.00 EUR~Sum22=    "
                "500.00 EUR~MoneyIn2=0.00~"),
        text);
    ReceiptRows back;
    // The reader is not told the table number, and reads keys ending in 2 as well as those ending
    // in 1. The blank before the grounds must survive, while the padding and currency around
    // 500.00 must not disturb the number.
    ASSERT_TRUE(glendavor::TextToTable(back, text));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(CString(" п. 3; №12 от 01.03.2017"), back[0].grounds);
    EXPECT_EQ(500.0, back[0].sum1);
    EXPECT_EQ(500.0, back[0].sum2);
    EXPECT_EQ(Date("16.03.2017", DATE_DDMMYYYY).ToLong(), back[0].date.ToLong());

    // Rows and their totals: exactly the rows come back.
    rows = {Row("01.02.2024", 10, 10, "", 0, 3), Row("02.02.2024", 20, 20, "a", 5, 4.5)};
    glendavor::AppendTotalsRow(rows);
    ASSERT_TRUE(glendavor::TableToText(rows, "1", "USD", 0, text));
    // The vector still holds the row of the previous read. Three rows were written, two and their
    // totals, and a size of 2 shows that the reader replaces the old content and leaves the totals
    // out.
    ASSERT_TRUE(glendavor::TextToTable(back, text));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(4.5, back[1].total);
    EXPECT_EQ(20.0, back[1].moneyIn);
    // An empty text is a valid table without rows: the answer is true and the two earlier rows are
    // gone.
    ASSERT_TRUE(glendavor::TextToTable(back, ""));
    EXPECT_TRUE(back.empty());
}

TEST_F(Register, AGroundsTextWithTheCellEndIsNeverCutAndABrokenTableIsReported) {
    // The writer refuses the "~" that would cut the grounds when read back.
    ReceiptRows rows = {Row("15.03.2017", 0, 100, "п. 1~2", 100, 0)};
    CString text;
    EXPECT_FALSE(glendavor::TableToText(rows, "1", "USD", 0, text));
    // A text that does not read whole answers false; the rows before stay.
    ReceiptRows back;
    // Split at each "~", the grounds end at "п. 1" and a piece "2" without a key is left over,
    // which makes the whole text unreadable.
    EXPECT_FALSE(glendavor::TextToTable(back, "Date1=15.03.2017~Get1=п. 1~2~Total1=~Sum11=~"));
    // The last cell has no closing "~". The answer is false, yet the row already begun stays in
    // the vector, so a caller has to look at the answer and not at the number of rows.
    EXPECT_FALSE(glendavor::TextToTable(back, "Date1=15.03.2017~Get1=a~Total1=5"));
    EXPECT_EQ(1u, back.size());
    // A row begins with its date, so a grounds cell ahead of the first date belongs to no row.
    EXPECT_FALSE(glendavor::TextToTable(back, "Get1=a~Date1=15.03.2017~"));
    // The form of the date is right but February has no 31st, so the value itself is checked too.
    EXPECT_FALSE(glendavor::TextToTable(back, "Date1=31.02.2017~Get1=a~Total1=5~"));
}

TEST_F(Register, TheAmountToSellFollowsThePercent) {
    // The last two columns are the expected results of two separate functions, which have to
    // agree. Worked through: (1000.00 - 100.00) x 30 / 100 = 270.00, and 100.01 x 30 / 100 =
    // 30.003, which becomes 30.00. An empty percent counts as 0 here, whereas CheckRegister turns
    // it into 30.
    const struct {
        const char* percent;
        double sum1, sum2, dialog, rows;
    } cases[] = {
        {"30", 1000.00, 0, 300.00, 300.00},
        {"30", 100.01, 0, 30.00, 30.00},
        {"30", 1000.00, 100.00, 270.00, 270.00},
        {"0", 1000.00, 0, 0, 0},
        {"", 1000.00, 0, 0, 0},
        {"99", 0.03, 0, 0.03, 0.03}, // 0.03 x 99 = 2.97 at each step, /100 = 0.0297
    };
    for (const auto& c : cases) {
        // The tolerance forgives binary fractions but not a skipped rounding: 30.003 in place of
        // 30.00 would fail.
        EXPECT_NEAR(c.dialog, glendavor::DialogAmountToSell(c.percent, c.sum1, c.sum2), 1e-9)
            << c.percent << " " << c.sum1;
        EXPECT_NEAR(c.rows, glendavor::RowsAmountToSell(c.percent, c.sum1, c.sum2), 1e-9)
            << c.percent << " " << c.sum1;
    }
    // Each list stands for one of the register's two tables; only their amounts to sell differ
    // from zero, and 1.10 + 2.20 gives 3.30.
    ReceiptRows a = {Row("01.01.2024", 0, 0, "", 0, 1.10)}, b = {Row("01.01.2024", 0, 0, "", 0, 2.20)};
    EXPECT_NEAR(3.30, glendavor::TotalToSell(a, b), 1e-9);
}

TEST_F(Register, TheCheckRefusesInItsOrderAndCompletesTheValuesForTheBank) {
    // A record that passes the check. Each refusal case changes one value of it, so the message
    // can be traced to that value.
    const std::map<std::string, std::string> valid = {
        {"003", "07.03.2024"}, {"Num", "5"},        {"AppFace1", "Директор"}, {"Face1", "Иванов"},
        {"Face2", ""},         {"AccDoc", kUsdAcc}, {"AccIno", ""},           {"MFOD", "795"},
        {"BankDoc", "x"},      {"Val", "840"},      {"ShortVal", ""},         {"PercentSell", ""},
        {"_Table", ""},        {"_Table2", ""},     {"TotalSum", "300.00"},   {"ToTotal", ""},
        {"AmountToAcc", "0"},  {"TotalToAcc", "x"}, {"AmountTrans", "12.5"},  {"TotalTrans", ""},
    };
    // Works on copies of the pairs, so the base record stays as it is. A name that the base record
    // does not hold is ignored, so a new case needs its parameter added there first.
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 217;
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    // Each case gives the start of the expected message and the form control to focus. Val "0"
    // counts as not set while Val "999" is an unknown code; MFOD "0", by contrast, is already
    // reported as an unknown code.
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"003", ""}}, "Параметр \"Дата реестра\" (003)", 1023},
        {{{"Num", ""}}, "Параметр \"Номер реестра\" (Num)", 1017},
        {{{"AppFace1", ""}}, "Параметр \"Должность руководителя\" (AppFace1)", 1076},
        {{{"Face1", ""}}, "Параметр \"ФИО руководителя\" (Face1)", 1077},
        {{{"Val", "0"}}, "Параметр \"Валюта договора\" (Val)", 1009},
        {{{"PercentSell", "0"}}, "Параметр \"Процент обязательной продажи\" (PercentSell)", 1036},
        {{{"PercentSell", "100"}}, "Параметр \"Процент обязательной продажи\" (PercentSell)", 1036},
        {{{"PercentSell", "-5"}}, "Параметр \"Процент обязательной продажи\" (PercentSell)", 1036},
        {{{"PercentSell", "-30"}}, "Параметр \"Процент обязательной продажи\" (PercentSell)", 1036},
        {{{"PercentSell", "150"}}, "Параметр \"Процент обязательной продажи\" (PercentSell)", 1036},
        // A negative amount to sell is no register.
        {{{"TotalSum", "-300.00"}}, "Параметр \"Итого\" (TotalSum)", 1008},
        {{{"MFOD", "0"}}, "Для параметра \"Банк\" (MFOD) задан код, которого нет", 1020},
        {{{"Val", "999"}}, "Для параметра \"Валюта договора\" (Val) задан код, которого нет", 1009},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        // Reset for each case, so that the control of the case before cannot satisfy the
        // comparison.
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(glendavor::kRefused, glendavor::CheckRegister(q, nullptr, control)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        // Find has to answer 0: the message must begin with the expected text, not merely contain
        // it.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }
    // 99 passes where 100 was refused above. AccIno is filled, and its text is then expected in
    // AccDoc in place of the account given there.
    sQuery q = record({{"PercentSell", "99"}, {"AccIno", "DE123 Инобанк"}});
    int control = 0;
    ui.clearMessages();
    ASSERT_EQ(1, glendavor::CheckRegister(q, nullptr, control)) << Messages();
    EXPECT_EQ("USD", Param(q, "ShortVal"));
    // Three amounts, three outcomes: 300.00 gets the currency found for code 840, an amount of 0
    // empties the "x" that stood in TotalToAcc, and 12.5 is written with two decimals.
    EXPECT_EQ("300.00 USD", Param(q, "ToTotal"));
    EXPECT_EQ("", Param(q, "TotalToAcc"));
    EXPECT_EQ("12.50 USD", Param(q, "TotalTrans"));
    EXPECT_EQ("DE123 Инобанк", Param(q, "AccDoc"));
    EXPECT_EQ("99", Param(q, "PercentSell"));
    EXPECT_NE(std::string::npos, Param(q, "BankDoc").find("DEMOBY2X")) << Param(q, "BankDoc");
    // An empty percent becomes 30; without "ShortVal" the amount has an empty currency.
    sQuery r = record({});
    for (auto it = r.InputParams.begin(); it != r.InputParams.end(); ++it)
        if (std::string(it->Name) == "ShortVal") {
            // The iterator is invalid after the erase, so the loop has to be left before it is
            // advanced.
            r.InputParams.erase(it);
            break;
        }
    ASSERT_EQ(1, glendavor::CheckRegister(r, nullptr, control)) << Messages();
    EXPECT_EQ("30", Param(r, "PercentSell"));
    EXPECT_EQ("300.00 ", Param(r, "ToTotal"));
}

TEST_F(Register, ARegisterIsTypedFromTheJournalWithItsRowsAndOpenedAgain) {
    // The cast works because the grid's own object is attached to the window handle; a plain
    // temporary CWnd from FromHandle would give null.
    auto grid = [](test::Dialog& d, int id) -> CGXGridCore& {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
    };
    int rowDialogs = 0;
    // Handlers are registered before RunForm because the dialogs run inside that call. This one
    // fills a row of the first table, grid 1004; dialog 134 does so for the second, grid 1016.
    ui.onDialog(133, [&](test::Dialog& r) {
        ++rowDialogs;
        r.type(1000, "15032017");
        r.retype(1032, "1000");
        r.retype(1028, "1000");
        // The percent comes from the main form, which offers 30: 1000 x 30 / 100 = 300.00. With
        // 100 exempted, the next figure is 900 x 30 / 100 = 270.00.
        EXPECT_EQ(CString("300.00"), r.text(1031));
        r.retype(1029, "100");
        EXPECT_EQ(CString("270.00"), r.text(1031));
        // Grounds needed, and without the table text's cell end.
        ui.clearMessages();
        // An exempted amount of 100 is entered but no grounds yet, so OK is refused and the dialog
        // stays open for the next attempts.
        r.click(IDOK);
        EXPECT_FALSE(r.ended());
        EXPECT_EQ(0, ui.messages().at(0).text.Find("Не указаны льготы"));
        r.type(1030, "п. 1~2");
        ui.clearMessages();
        r.click(IDOK);
        EXPECT_FALSE(r.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("'~'"));
        // More exempted than received: a negative amount to sell is refused.
        r.retype(1030, "п. 1; №2 от 01.03.2017");
        r.retype(1029, "2000");
        // (1000 - 2000) x 30 / 100 = -300.00 is shown as it is; the refusal comes only with OK.
        EXPECT_EQ(CString("-300.00"), r.text(1031));
        ui.clearMessages();
        r.click(IDOK);
        EXPECT_FALSE(r.ended());
        EXPECT_EQ(0, ui.messages().at(0).text.Find("Сумма не может быть отрицательной")) << Messages();
        r.retype(1029, "100");
        r.click(IDOK);
        EXPECT_TRUE(r.ended()) << Messages();
    });
    ui.onDialog(134, [&](test::Dialog& r) {
        r.type(1000, "16032017");
        r.retype(1028, "200.01");
        // 200.01 x 30 / 100 = 60.003, shown as 60.00.
        EXPECT_EQ(CString("60.00"), r.text(1031));
        r.click(IDOK);
        EXPECT_TRUE(r.ended()) << Messages();
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        d.retype(1023, "07032024");
        d.retype(1076, "Директор");
        d.retype(1077, "Иванов И. И.");
        d.choose(1009, " USD  ( 840 )  - долл. США");
        EXPECT_EQ(CString("30"), d.text(1036));
        // The click puts the focus on the grid that is to receive Insert. The row dialog opened by
        // the key has ended by the time the total is read: 270.00 + 60.00 = 330.00.
        gx::input::Click(grid(d, 1004), 1, 1);
        gx::input::Press(VK_INSERT);
        gx::input::Click(grid(d, 1016), 1, 1);
        gx::input::Press(VK_INSERT);
        EXPECT_EQ(CString("330.00"), d.text(1008));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, RunForm(0)) << Messages();
    // Three refusals and one success happened within a single opening of the row dialog.
    EXPECT_EQ(1, rowDialogs);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(217, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("330.00", stored.param("TotalSum"));
    EXPECT_EQ("30", stored.param("PercentSell"));
    EXPECT_EQ("USD", stored.param("ShortVal"));
    // The "~" directly after the date shows that the grounds were stored to their last character.
    EXPECT_NE(std::string::npos, stored.param("_Table").find("Get1=п. 1; №2 от 01.03.2017~"))
        << stored.param("_Table");
    EXPECT_NE(std::string::npos, stored.param("_Table2").find("Sum12=    200.01 USD~"))
        << stored.param("_Table2");

    // Opened again: the rows are back whole; the percent 50 recomputes them.
    ui.onDialog(129, [&](test::Dialog& d) {
        // Column 6 holds the row's amount to sell and column 4 its grounds.
        EXPECT_EQ(CString("270.00"), CString(grid(d, 1004).GetValueRowCol(1, 6)));
        EXPECT_EQ(CString("п. 1; №2 от 01.03.2017"), CString(grid(d, 1004).GetValueRowCol(1, 4)));
        d.retype(1036, "50");
        // Moves the focus out of the percent field, so that the new percent is taken over before
        // the total is read.
        d.focus(1017);
        EXPECT_EQ(CString("550.01"), d.text(1008)); // 450.00 + 100.005 at two decimals once
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, RunForm(1, stored.id())) << Messages();
    // Read again under the same id: editing changes the stored query and does not add another.
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ("550.01", edited.param("TotalSum"));
    EXPECT_EQ("50", edited.param("PercentSell"));
}

TEST_F(Register, ATableThatDoesNotReadIsReportedAndNeverSavedBackShorter) {
    ui.onDialog(133, [](test::Dialog& r) {
        r.type(1000, "15032017");
        r.retype(1028, "10");
        r.click(IDOK);
    });
    // No register date is typed here and OK still closes the form, so a new form brings a date of
    // its own.
    ui.onDialog(129, [&](test::Dialog& d) {
        d.retype(1076, "Директор");
        d.retype(1077, "Иванов И. И.");
        d.choose(1009, " USD  ( 840 )  - долл. США");
        gx::input::Click(*dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004))), 1, 1);
        gx::input::Press(VK_INSERT);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, RunForm(0)) << Messages();
    const test::StoredQuery stored = test::lastQuery();
    // A grounds text cut by a "~" stored by an older program; a date that is no date.
    for (const std::string broken : {"Date1=15.03.2017~Get1=п. 1~2~Total1=~Sum11=~Sum21=~MoneyIn1=~",
                                     "Date1=31.02.2017~Get1=a~Total1=~Sum11=~Sum21=~MoneyIn1=~"}) {
        // Each round starts from the record as first stored, so the second broken text does not
        // build on the first.
        sQuery old = stored.record();
        // "_Table" is also found inside "_Table2", so the second condition is needed to leave the
        // other table whole.
        for (sInputParam& p : old.InputParams)
            if (std::string(p.Name).find("_Table") != std::string::npos &&
                std::string(p.Name).find("_Table2") == std::string::npos)
                p.Value = broken.c_str();
        old.ID = stored.id();
        ASSERT_EQ(1, old.Update(1, MainConnection, 1));
        // Proves that the broken text really is stored; without this the comparison at the end of
        // the round would say nothing.
        ASSERT_EQ(broken, test::StoredQuery(stored.id()).param("_Table"));
        ui.clearMessages();
        ui.onDialog(129, [&](test::Dialog& d) {
            // This message was shown while the form was loading, before the handler got control.
            // It is cleared next, so the later search sees only what OK brings up.
            EXPECT_NE(std::string::npos, Messages().find("Ошибка при инициализации параметра(ов):Table1 "))
                << Messages();
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            EXPECT_NE(std::string::npos, Messages().find("прочитана не полностью")) << Messages();
            // The refused OK leaves the form open, so the handler ends it itself, and RunForm then
            // answers IDCANCEL.
            d.close();
        });
        EXPECT_EQ(IDCANCEL, RunForm(1, stored.id())) << broken;
        EXPECT_EQ(broken, test::StoredQuery(stored.id()).param("_Table"));
    }
}

} // namespace
