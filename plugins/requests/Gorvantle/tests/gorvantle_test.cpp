// The pledged-goods credit message (Gorvantle, query type 111): its check,
// the bank's list of contracts and rates (the answer to query 113) that it
// opens with, and its road as a user takes it: no list yet, so a query 113
// is made through the journal's parameter form, travels to the bank and is
// answered; the statement then opens with the bank's contracts, and pledged
// values above the total are lowered in the correction dialog before it is
// stored.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/carbonel/date.h"
#include "core/ostrevan/currencydict.h"
#include "platform/grid/core.h"
#include "platform/grid/range.h"
#include "platform/win/gdi/recording.h"
#include "testing/installation_db.h"
#include "journal/resource.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/bank/pledge_answer.h"
#include "testing/mailsession.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Dialog resource numbers under which the tests register their handlers; they have to match the
// plug-in's resources.
constexpr UINT kStatement = 129, kCorrection = 139;

// The layout is fixed here so that the result can be compared as text with stored parameters such
// as "05.03.2024".
std::string DayText(const Date& d) {
    char text[Date::StrSize] = {};
    return d.ToStr(text, sizeof text, DATE_DDMMYYYY);
}

// A new statement takes the first day of the current month as its report date, so the lists the
// tests prepare have to be dated at run time; a fixed date would match in one month only.
std::string FirstOfThisMonth() {
    Date d(Date().ToLong());
    d.SetDay(1);
    return DayText(d);
}

// Message texts arrive in code page 1251 and are converted so that a failed expectation prints
// readable Russian.
std::string Joined(const std::vector<std::string>& boxes) {
    std::string all;
    for (const std::string& b : boxes)
        all += Cp1251ToUtf8(b.c_str()) + "\n";
    return all;
}

// The cast gives null when the control is missing or is no grid, so callers assert the result
// before using it.
CGXGridCore* GridOf(test::Dialog& d, int id) {
    return dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
}

// Types a value into a grid cell through its control, as the user does.
void TypeCell(CGXGridCore* grid, ROWCOL row, ROWCOL col, const char* text) {
    grid->SetCurrentCell(row, col);
    // Moving to a cell may already have started its editing, so it is started only when it has
    // not.
    if (!grid->IsActiveCurrentCell()) grid->StartEditing();
    CGXControl* control = grid->GetControl(row, col);
    // A fatal assertion leaves only this helper; the calling test goes on and fails at its own
    // expectations.
    ASSERT_NE(nullptr, control);
    control->SetCurrentText(text);
    // Marks the text as typed by the user, so that the transfer takes it as a change to store.
    control->SetModify(TRUE);
    grid->TransferCurrentCell();
}

// Shared ground of the tests that open the statement: it loads the plug-in's entry point and can
// put an answered query 113 into the database without any mail traffic.
class PledgedGoods : public requests::PluginWindow {
protected:
    void SetUp() override {
        requests::PluginWindow::SetUp();
        // The plug-in builds its currency texts from this dictionary, so it is filled before any
        // statement opens, and after the base has set up its part.
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    // The function is looked up by its exported name, as a plug-in's caller does. In the tests
    // below it answers 1 after storing, 2 after Cancel and 0 when the bank's list is missing and
    // the statement does not open.
    PFN_ADDEDITQUERY AddEdit() {
        return reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module("Gorvantle"), "AddEditQuery"));
    }
    // An answered query 113 of a report date with its answer lines.
    long Answered113(const std::string& reportDate, const std::string& answered,
                     const std::vector<std::string>& lines) {
        // State 12 is the one ListAnswered asks for; a query in another state would not be offered
        // to PickAnswered.
        const long id = Store(113, {{"Date01", reportDate.c_str()}}, 12);
        // The answer time is written straight into the table because the choice between several
        // lists of one month depends on it.
        Exec("UPDATE OrnQuery SET DateTimeAnswer = '" + answered + "' WHERE ID = " + std::to_string(id));
        for (const std::string& line : lines)
            EXPECT_EQ(1, AddAnswer(id, line.c_str()));
        return id;
    }
    // Counts in the table itself, so a test can show that a refused or cancelled statement left no
    // record.
    long Count111() { return test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 111"); }
};

// The complete message is checked first, so each refusal afterwards can come only from the single
// value that was changed.
TEST_F(PledgedGoods, TheCheckNamesTheFirstParameterMissingAndDatesTheDocument) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const std::vector<std::pair<const char*, const char*>> valid = {
        {"Date", "01.03.2024"},
        {"DateDoc", "05.03.2024"},
        {"Price", "5000.00"},
        {"PriceSpell", "пять тысяч белорусских рублей 00 копеек"},
        {"_Table1",
         "ContractID1=501~NumDog1=З-1~DateDog1=15.03.2023~Price1=100.00~Price011=100.00~CurrISO1=BYN~"
         "PriceSpell1=сто~LastSymb1=.~"},
        {"AnotherCredit", "0"},
        {"_Table2", ""},
        {"Version", "1"}};
    sQuery q = Make(111, valid);
    ASSERT_EQ(1, Check("Gorvantle", q)) << Messages();
    // The check rewrites the message it is given: Version goes in as 1 and comes out as 2, and the
    // document date of 05.03.2024 is replaced as well.
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ(DayText(Date()), Param(q, "DateDoc")) << "the day of the check";

    // A price of zero is refused like a negative one, and a table with one empty item like an
    // empty table. AnotherCredit "1" makes "_Table2" required, although the same empty table
    // passes above with "0".
    const struct {
        const char* name;
        const char* value;
        const char* named;
    } cases[] = {
        {"Date", "", "(Date)"},
        {"Price", "0.00", "(Price)"},
        {"Price", "-5000.00", "(Price)"},
        {"PriceSpell", "", "(PriceSpell)"},
        {"_Table1", "", "(_Table1)"},
        {"_Table1", "ContractID1=501~NumDog1=~PriceSpell1=сто~", "(_Table1)"},
        {"AnotherCredit", "1", "(_Table2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Boxes of the case before are dropped, so the count of one below belongs to this case and
        // shows that the check stops at the first wrong value.
        ui.clearMessages();
        // Built anew for each case, since the check changes the message and the previous case left
        // a broken value in it.
        q = Make(111, valid);
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, Check("Gorvantle", q));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.named)) << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find("не задан либо выбрано некорректное значение"))
            << Messages();
    }
}

// Of the answered lists, the one of the report month answered last is read;
// a contract in a currency the bank's rates do not give is named and the
// statement is not stored with it counted as nothing.
TEST_F(PledgedGoods, TheLatestListOfTheMonthIsReadAndAContractWithoutRateIsRefused) {
    const std::string month = FirstOfThisMonth();
    // "Setup" stands last because it closes a rate; keys after it would belong to the next one.
    const std::vector<std::string> rate = {"Code=933", "ISO=BYN",  "NameVal=Белорусский рубль",
                                           "Q=1",      "Course=1", "Setup=" + month};
    // "CurrDogovor" closes the contract, so it comes after the amount.
    auto contract = [](const char* number, const char* cost, const char* currency) {
        return std::vector<std::string>{"IDDogovor=7", std::string("NumDogovor=") + number,
                                        "DateDogovor=15.03.2023", std::string("CostDogovor=") + cost,
                                        std::string("CurrDogovor=") + currency};
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Three lists compete: one of another month, an early one and a late one of the report month.
    // Their contract numbers differ, so the grid shows which list was read.
    Answered113("01.01.2000", "2000-01-05 10:00:00", join(rate, contract("СТАРЫЙ", "1.00", "BYN")));
    Answered113(month, "2020-01-05 10:00:00", join(rate, contract("РАННИЙ", "1.00", "BYN")));
    // The list that should win also has a contract in RUB, while its only rate is for BYN.
    Answered113(month, "2020-01-06 10:00:00",
                join(join(rate, contract("З-1", "100.00", "BYN")), contract("З-RUB", "50.00", "RUB")));

    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDOK;
    });
    std::vector<CParam> params = requests::TypeParams(111);
    // Expectations inside a dialog handler run only if the dialog opens, so this flag is checked
    // after the call; without it a statement that failed to open could pass unnoticed.
    bool shown = false;
    ui.onDialog(kStatement, [&](test::Dialog& d) {
        shown = true;
        CGXGridCore* bank = GridOf(d, 1040);
        ASSERT_NE(nullptr, bank);
        // The count leaves out row 0, so 3 means the second header row and two contracts, and the
        // first contract is in row 2.
        ASSERT_EQ(3u, bank->GetRowCount()) << "two contracts under the two header rows";
        EXPECT_EQ(CString("З-1"), bank->GetValueRowCol(2, 1));
        EXPECT_EQ(CString("З-RUB"), bank->GetValueRowCol(3, 1));
        EXPECT_EQ(CString(month.c_str()), d.text(1036));
        // 500 leaves room for the 100 roubles that do have a rate, so the amount gives no reason
        // for a correction and the missing rate is what stops the storing.
        d.retype(1037, "500");
        EXPECT_EQ(CString("500.00"), d.text(1037));
        EXPECT_FALSE(d.text(1038).IsEmpty()) << "the total in words";
        // The note shown while the statement opened is dropped, so the single box expected below
        // comes from OK.
        boxes.clear();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("нет курса валюты договора № З-RUB"))
            << Cp1251ToUtf8(boxes[0]);
        // The refused statement is still open and has to be closed for the call to return.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, AddEdit()(0, &params, nullptr, 0, 0, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(0, Count111());
}

// Each entry of the bank's answer stands on its own: a rate without its
// course takes none from the rate before it, so the contract of that
// currency is named as having no rate; a contract without its amount takes
// none from the contract before it, and the answer is refused naming it.
TEST_F(PledgedGoods, EachEntryOfTheAnswerStandsOnItsOwn) {
    const std::string month = FirstOfThisMonth();
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDOK;
    });
    // The RUB entry has units but no course. If it took Course=1 from the BYN entry, the 50
    // roubles of the second contract would count as 50 x 1 / 100 = 0.5 and no message would
    // appear.
    const long first = Answered113(month, "2020-01-05 10:00:00",
                                   {"Code=933",
                                    "ISO=BYN",
                                    "NameVal=Белорусский рубль",
                                    "Q=1",
                                    "Course=1",
                                    "Setup=" + month,
                                    "Code=643",
                                    "ISO=RUB",
                                    "NameVal=Российский рубль",
                                    "Q=100",
                                    "Setup=" + month,
                                    "IDDogovor=7",
                                    "NumDogovor=З-1",
                                    "DateDogovor=15.03.2023",
                                    "CostDogovor=100.00",
                                    "CurrDogovor=BYN",
                                    "IDDogovor=8",
                                    "NumDogovor=З-RUB",
                                    "DateDogovor=15.03.2023",
                                    "CostDogovor=50.00",
                                    "CurrDogovor=RUB"});
    std::vector<CParam> params = requests::TypeParams(111);
    bool shown = false;
    ui.onDialog(kStatement, [&](test::Dialog& d) {
        shown = true;
        d.retype(1037, "500");
        // Leaves only what OK shows, without the note from opening the statement.
        boxes.clear();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("нет курса валюты договора № З-RUB")) << Joined(boxes);
        d.click(IDCANCEL);
    });
    AddEdit()(0, &params, nullptr, 0, 0, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(0, Count111());

    // A later answer of the month whose second contract has no amount.
    Exec("DELETE FROM OrnQuery WHERE ID = " + std::to_string(first));
    // The second contract lacks its amount; taken over from the one before, it would be 100.00 and
    // the list would look complete.
    Answered113(month, "2020-01-06 10:00:00",
                {"Code=933", "ISO=BYN", "NameVal=Белорусский рубль", "Q=1", "Course=1", "Setup=" + month,
                 "IDDogovor=7", "NumDogovor=З-1", "DateDogovor=15.03.2023", "CostDogovor=100.00",
                 "CurrDogovor=BYN", "IDDogovor=9", "NumDogovor=З-2", "DateDogovor=16.03.2023",
                 "CurrDogovor=BYN"});
    // The handler registered above is still in force and would set the flag again if the statement
    // opened.
    shown = false;
    boxes.clear();
    AddEdit()(0, &params, nullptr, 0, 0, nullptr);
    EXPECT_FALSE(shown);
    ASSERT_FALSE(boxes.empty());
    // The refusal is the first box, since the bank's general note is shown only after an answer
    // has been read successfully.
    EXPECT_NE(std::string::npos, boxes[0].find("у договора № З-2 не задана сумма (CostDogovor)"))
        << Joined(boxes);
    EXPECT_EQ(0, Count111());
}

// The other creditors' rows go by the Delete key after the question, the
// rows after a deleted one moving up; the bank's table takes no Insert or Delete.
TEST_F(PledgedGoods, TheOtherCreditorsRowsAreDeletedAfterTheQuestion) {
    const std::string month = FirstOfThisMonth();
    // A list of the report month has to exist, or the plug-in would ask for query 113 instead of
    // opening the statement.
    Answered113(month, "2020-01-05 10:00:00",
                {"Code=933", "ISO=BYN", "NameVal=Белорусский рубль", "Q=1", "Course=1", "Setup=" + month,
                 "IDDogovor=7", "NumDogovor=З-1", "DateDogovor=15.03.2023", "CostDogovor=100.00",
                 "CurrDogovor=BYN"});
    // Five complete rows that differ only in their numbers, Д-1 to Д-5, so the rows left after the
    // deletion can be told apart.
    std::string others;
    for (int n = 1; n <= 5; ++n)
        others += "NumDog2=Д-" + std::to_string(n) +
                  "~DateDog2=01.01.2023~NameZalogoderzh2=Банк~Price2=1.00~Price012=1.00~CurrISO2=BYN~"
                  "PriceSpell2=один~LastSymb2=;~";
    std::vector<CParam> params = requests::TypeParams(111);
    // The parameters are filled as a stored statement would have them. "_Table1" gets no text, so
    // the bank's grid opens without contracts.
    for (CParam& p : params) {
        if (p.Name == "Date") p.Value = month.c_str();
        if (p.Name == "DateDoc") p.Value = month.c_str();
        if (p.Name == "Price") p.Value = "500.00";
        if (p.Name == "PriceSpell") p.Value = "пятьсот";
        if (p.Name == "AnotherCredit") p.Value = "1";
        if (p.Name == "_Table2") p.Value = others.c_str();
    }
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        // Questions are answered Yes, plain notes with OK; the deletion needs the Yes to go ahead.
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    ui.onDialog(kStatement, [&](test::Dialog& d) {
        CGXGridCore* bank = GridOf(d, 1040);
        CGXGridCore* grid = GridOf(d, 1041);
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, grid);
        // The second header row and the five contracts of the text.
        ASSERT_EQ(6u, grid->GetRowCount()) << Joined(boxes);
        EXPECT_EQ(1u, boxes.size()) << "only the bank's note: the tables read whole\n" << Joined(boxes);
        bank->SetCurrentCell(2, 1);
        // The keys are meant for the grid itself, so it gets the focus first.
        CWnd::FromHandle(d.item(1040))->SetFocus();
        d.press(VK_INSERT);
        d.press(VK_DELETE);
        // The one row is the second header row. An Insert that worked would make it 2.
        EXPECT_EQ(1u, bank->GetRowCount()) << "the bank's table keeps its rows";

        grid->SetCurrentCell(2, 1);
        // Rows 2 and 4 hold Д-1 and Д-3. They are not adjacent on purpose: once row 2 is gone, Д-3
        // has moved to row 3, and deleting row 4 next would take Д-4 instead.
        grid->SelectRange(CGXRange().SetRows(2, 2));
        grid->SelectRange(CGXRange().SetRows(4, 4));
        CWnd::FromHandle(d.item(1041))->SetFocus();
        boxes.clear();
        d.press(VK_DELETE);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(0u, boxes[0].find("Вы действительно хотите удалить 2 строк(и) из списка?"))
            << Joined(boxes);
        ASSERT_EQ(4u, grid->GetRowCount());
        EXPECT_EQ(CString("Д-2"), grid->GetValueRowCol(2, 1));
        EXPECT_EQ(CString("Д-4"), grid->GetValueRowCol(3, 1));
        EXPECT_EQ(CString("Д-5"), grid->GetValueRowCol(4, 1));

        // A contract of the report date itself is refused; the day before is taken.
        Date before(Date().ToLong());
        before.SetDay(1);
        // One day back from the first of the month gives the last day of the month before, the
        // latest date that is still accepted.
        before = Date(before.ToLong() - 1);
        // The grid keeps a date as bare digits, 01.01.2023 as "01012023", so the dots are removed
        // before comparing.
        auto digits = [](std::string day) {
            day.erase(std::remove(day.begin(), day.end(), '.'), day.end());
            return CString(day.c_str());
        };
        // The refused date comes first, while the cell still holds 01.01.2023 from the table text;
        // the accepted one then replaces it.
        const struct {
            std::string typed;
            bool refused;
        } dates[] = {{month, true}, {DayText(before), false}};
        for (const auto& c : dates) {
            SCOPED_TRACE(c.typed);
            boxes.clear();
            TypeCell(grid, 2, 2, c.typed.c_str());
            // A refused value can leave the cell in editing. This ends it without storing, so the
            // next case does not start on the rejected text.
            if (grid->IsActiveCurrentCell()) grid->TransferCurrentCell(FALSE);
            const bool refused =
                !boxes.empty() &&
                boxes[0].find("Необходимо ввести информацию по договорам, заключенным с иными кредиторами") !=
                    std::string::npos;
            EXPECT_EQ(c.refused, refused) << Joined(boxes);
            EXPECT_EQ(c.refused ? 1u : 0u, boxes.size()) << Joined(boxes);
            EXPECT_EQ(c.refused ? CString("01012023") : digits(c.typed), grid->GetValueRowCol(2, 2));
        }

        // A pledgee that is no bank of the list is typed in: Backspace and
        // Space edit the name, Enter takes it.
        grid->SetCurrentCell(2, 3);
        d.keys("ООО Кредиторр");
        // Takes off the second "р" of "Кредиторр"; the text typed next begins with a space, which
        // has to reach the name as a character.
        d.press(VK_BACK);
        d.keys(" и К");
        d.press(VK_RETURN);
        EXPECT_EQ(CString("ООО Кредитор и К"), grid->GetValueRowCol(2, 3));

        // The hint buttons show the plug-in's question mark.
        for (int id : {1047, 1048, 1049}) {
            SCOPED_TRACE(id);
            ::InvalidateRect(d.item(id), nullptr, TRUE);
            ::UpdateWindow(d.item(id));
            // The button is repainted just before, so the recording holds its current drawing.
            const orn::gdi::Recording shown = orn::gdi::Picture(d.item(id));
            const auto pictures = shown.OfKind(orn::gdi::OpKind::Bitmap);
            ASSERT_EQ(1u, pictures.size()) << shown.Describe();
            EXPECT_EQ(137u, pictures[0]->bitmap.resourceId);
            EXPECT_TRUE(shown.Shows(RGB(0, 0, 255))) << shown.Describe();
        }
        d.click(IDCANCEL);
    });
    // A first argument of 1 opens an existing statement, whose ID and state are passed as well; 2
    // is the answer to Cancel.
    EXPECT_EQ(2, AddEdit()(1, &params, nullptr, 1, 16, nullptr));
}

// Editing a statement of an earlier month that has no list of its month
// asks for the list of that month, not of this one.
TEST_F(PledgedGoods, AStatementOfAnEarlierMonthAsksForThatMonthsList) {
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    // The form is accepted untouched, so the date stored below can come only from what the plug-in
    // put into it.
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    // No query 113 is prepared here, so there is nothing to choose from and the question has to
    // appear.
    std::vector<CParam> params = requests::TypeParams(111);
    for (CParam& p : params)
        if (p.Name == "Date") p.Value = "01.02.2024";
    // The statement itself does not open: the call ends once the new query has been offered.
    EXPECT_EQ(0, AddEdit()(1, &params, nullptr, 5, 16, nullptr));
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    const long asked = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 113");
    ASSERT_GT(asked, 0);
    // A form left with its template's default would have stored the first day of the current
    // month.
    EXPECT_EQ("01.02.2024", test::StoredQuery(asked).param("Date01"));
}

// Adds a mail exchange with a loopback bank, so that query 113 can be sent and answered through
// the mail engine and its answer is not written into the table by the test.
class PledgedGoodsRoad : public PledgedGoods {
protected:
    test::LoopbackBank bank{session.installation().dir().native()};
    // Handed to the bank in SetUp and read by the test after a mail session, so they are members
    // and not locals of SetUp.
    std::string sent, subject;

    void SetUp() override {
        PledgedGoods::SetUp();
        test::Installation& inst = session.installation();
        // The file is written only for the sake of its directory, which the next setting names as
        // tmp_dir.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        // Opened in binary mode so that the module reaches the installation byte for byte.
        std::ifstream signer(GORVANTLE_SIGNER_MODULE, std::ios::binary);
        inst.writeFile("Jorrinth.so", std::string(std::istreambuf_iterator<char>(signer), {}));
        test::UseTestCrypto(inst, sql, bank);
        // The stand-in signer stores no signature: no rule asks the query for
        // one, so that the exchange signs it as it sends it. The rules and
        // the type's mail codes are the administrator's.
        ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnSignRules"));
        // The first code begins the subject of the outgoing mail, which the test checks; the
        // second has to equal the code under which the bank answers below.
        ASSERT_EQ(1, test::AdminSql("UPDATE OrnQueryTypes SET MailCode = 'ZAYVSEND113', ShortText3 = "
                                    "'ZAYVANS113', Option1 = 1, Option2 = 1 WHERE QueryType = 113"));
        // The list is made for the first day of this month, the report date a new statement asks
        // for; with another date it would not be picked.
        test::AnswerSealed(bank, "ZAYVANS113", "^Result=Принято^" + test::PledgeListItems(FirstOfThisMonth()),
                           sent, &subject);
    }
};

// The plug-in is entered three times: without a list it only makes query 113, after the exchange
// it opens, corrects and stores the statement, and at last it edits the stored one.
TEST_F(PledgedGoodsRoad, WithoutTheBanksListTheUserAsksForItAndStoresTheStatementOnceItFits) {
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    // No list of this month: the question, and query 113 made through the parameter form.
    ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) { d.click(IDOK); });
    std::vector<CParam> params = requests::TypeParams(111);
    // The parameter form is the only dialog with a handler so far, and the statement does not
    // open.
    EXPECT_EQ(0, AddEdit()(0, &params, nullptr, 0, 0, nullptr));
    ASSERT_EQ(1u, boxes.size());
    // The search starts at the second letter, so it does not depend on how the first one is
    // written.
    EXPECT_NE(std::string::npos, boxes[0].find("ормировать запрос № 113?"));
    const long asked = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 113");
    ASSERT_GT(asked, 0);
    test::StoredQuery stored(asked);
    EXPECT_EQ(FirstOfThisMonth(), stored.param("Date01"));

    // Allowed for sending from its journal, sent by the mail engine and answered.
    Open(113);
    ASSERT_EQ(1u, view()->GetRowCount());
    // The command below acts on the current row, so the one query is selected first.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    test::RunMailSession();
    // Position 0 means the subject begins with the code. The blank after the ID keeps a longer
    // number with the same first digits from matching.
    EXPECT_EQ(0u, subject.find("ZAYVSEND113 " + std::to_string(asked) + " ")) << subject;
    EXPECT_NE(std::string::npos, sent.find("Date01=" + FirstOfThisMonth())) << Cp1251ToUtf8(sent);
    test::RunMailSession();
    // After the second session the query has reached state 12, in which ListAnswered finds it.
    EXPECT_EQ(12, test::StoredQuery(asked).status());

    // The statement opens with the bank's two contracts: 10000 roubles and
    // 1000 dollars at 3.2, 13200 in all, above a total of 5000.
    boxes.clear();
    // Set by the correction dialog, which opens while OK of the statement is still being handled;
    // the statement's handler checks it right after that click.
    bool corrected = false;
    ui.onDialog(kCorrection, [&](test::Dialog& d) {
        corrected = true;
        CGXGridCore* grid = GridOf(d, 1058);
        ASSERT_NE(nullptr, grid);
        // The second header row, two contracts and the three rows of totals make six.
        EXPECT_EQ(6u, grid->GetRowCount()) << "two contracts, total, minimum and one currency row";
        // The other creditor's 1000 leave 5000 - 1000 = 4000 for the bank's contracts, and they
        // still stand at 13200.
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_EQ(CString("Итого:"), grid->GetValueRowCol(4, 1));
        EXPECT_EQ(CString("13,200.00"), grid->GetValueRowCol(4, 4));
        // 1000 roubles and 1000 dollars x 3.2 make 4200, so lowering the first contract alone does
        // not suffice.
        TypeCell(grid, 2, 4, "1000");
        EXPECT_FALSE(d.isEnabled(IDOK)) << "4200 is still above 4000";
        TypeCell(grid, 3, 4, "900");
        // 1000 + 900 x 3.2 = 3880, which fits into the 4000, so the button is enabled.
        EXPECT_EQ(CString("3,880.00"), grid->GetValueRowCol(4, 4));
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ui.onDialog(kStatement, [&](test::Dialog& d) {
        CGXGridCore* bank = GridOf(d, 1040);
        ASSERT_NE(nullptr, bank);
        ASSERT_EQ(3u, bank->GetRowCount());
        EXPECT_EQ(CString("З-101/2023"), bank->GetValueRowCol(2, 1));
        d.click(1048);
        ASSERT_EQ(1u, ui.helpCalls().size());
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.helpCalls()[0].command);
        // Others' goods pledged: one contract of 1000 roubles.
        d.click(1044);
        // The box clicked above declares goods pledged to others. It is stored as AnotherCredit
        // and goes with this second grid.
        CGXGridCore* others = GridOf(d, 1041);
        ASSERT_NE(nullptr, others);
        CWnd::FromHandle(d.item(1041))->SetFocus();
        d.press(VK_INSERT);
        // The second header row and the new empty row, which is therefore row 2.
        ASSERT_EQ(2u, others->GetRowCount());
        TypeCell(others, 2, 1, "Д-5");
        TypeCell(others, 2, 2, "10.01.2023");
        // The pledgee chosen from the banks' list.
        CGXStyle pledgeeCell;
        others->GetStyleRowCol(2, 3, pledgeeCell);
        const CString banks = pledgeeCell.GetChoiceListRef();
        ASSERT_GT(banks.Find('\r'), 0);
        // The entries of a choice list are separated by "\r". The first one is taken as it comes,
        // so the test does not depend on a particular bank being in the list; the assertion above
        // makes sure that it is not empty.
        const CString pledgee = banks.Left(banks.Find('\r'));
        TypeCell(others, 2, 3, pledgee);
        TypeCell(others, 2, 4, "1000");
        // Typed in the form CurrencyText builds, with the letters between the parentheses where
        // IsoOf looks for them.
        TypeCell(others, 2, 6, "933 (BYN) Белорусский рубль");
        d.retype(1037, "5000");
        d.click(IDOK);
        ASSERT_TRUE(corrected) << Joined(boxes);
        EXPECT_FALSE(d.ended()) << "confirmed again after the correction";
        EXPECT_NE(std::string::npos, boxes.back().find("Общая балансовая стоимость ТМЦ меньше"));
        // Now 3880 and the other creditor's 1000 make 4880, below the 5000 typed in, so the second
        // OK goes through.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Joined(boxes);
    });
    EXPECT_EQ(1, AddEdit()(0, &params, nullptr, 0, 0, nullptr));
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 111");
    ASSERT_GT(id, 0);
    test::StoredQuery statement(id);
    // A newly stored statement is in state 16.
    EXPECT_EQ(16, statement.status());
    EXPECT_EQ(FirstOfThisMonth(), statement.param("Date"));
    EXPECT_EQ("1", statement.param("AnotherCredit"));
    const std::string table1 = statement.param("_Table1");
    EXPECT_NE(std::string::npos, table1.find("NumDog1=З-101/2023~")) << Cp1251ToUtf8(table1);
    // The thousands separator comes from Money's own text, which WriteTable stores as it is.
    EXPECT_NE(std::string::npos, table1.find("Price011=1,000.00~")) << Cp1251ToUtf8(table1);
    // Value and currency are neighbours in the text of a row, so one search shows that the 900
    // belong to the dollar contract.
    EXPECT_NE(std::string::npos, table1.find("Price011=900.00~CurrISO1=USD~")) << Cp1251ToUtf8(table1);
    EXPECT_NE(std::string::npos, statement.param("_Table2").find("NumDog2=Д-5~DateDog2=10.01.2023~"));
    // Edited with the state the bank left (20): read back from its tables, stored with that state.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 20 WHERE ID = " + std::to_string(id)));
    // All parameters take their stored texts, including both tables, so the grids are filled
    // through ReadTable this time.
    std::vector<CParam> edited = requests::TypeParams(111);
    for (CParam& p : edited)
        p.Value = statement.param(p.Name).c_str();
    // Replaces the handler of the first opening; nothing is typed here, so what is checked comes
    // from the stored texts alone.
    ui.onDialog(kStatement, [&](test::Dialog& d) {
        CGXGridCore* bank = GridOf(d, 1040);
        CGXGridCore* others = GridOf(d, 1041);
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, others);
        ASSERT_EQ(3u, bank->GetRowCount());
        EXPECT_EQ(CString("З-102/2023"), bank->GetValueRowCol(3, 1));
        // Compared as a number, so the layout of the cell's text does not matter. In the
        // statement's grid column 5 holds the value on the report date; in the correction grid it
        // was column 4.
        EXPECT_EQ(900.0, std::atof(bank->GetValueRowCol(3, 5)));
        ASSERT_EQ(2u, others->GetRowCount());
        EXPECT_EQ(CString("Д-5"), others->GetValueRowCol(2, 1));
        EXPECT_EQ(1, d.checked(1044));
        EXPECT_EQ(CString("5,000.00"), d.text(1037));
        // The lowered values already fit, so a single OK closes the statement.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Joined(boxes);
    });
    EXPECT_EQ(1, AddEdit()(1, &edited, nullptr, id, 20, nullptr));
    EXPECT_EQ(20, test::StoredQuery(id).status());
    // Still one record: the edited statement was stored in place and not as a second one.
    EXPECT_EQ(1, Count111());

    // What the dialog stored must also pass the plug-in's check of a message. The values are
    // copied one by one into a fresh message, and Version is left out.
    sQuery check = Make(111, {});
    for (const char* name : {"Date", "DateDoc", "Price", "PriceSpell", "_Table1", "AnotherCredit", "_Table2"})
        SetValue(check, name, statement.param(name).c_str());
    EXPECT_EQ(1, Check("Gorvantle", check)) << Messages();
}

} // namespace

} // namespace jt
