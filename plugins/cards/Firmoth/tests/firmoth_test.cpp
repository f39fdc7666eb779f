// The card transfer request: its register's table text written and read,
// the check against the card register, and the form as the user works it:
// the contract picked, two transfers added through their dialog, copied and
// pasted, one deleted after the question, stored and opened again; a holder
// name holding "~" is refused, a stored register that does not read is
// reported and stored cut only when the user confirms it, and a row without
// an amount holds the form.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../transfercheck.h"
#include "../transfers.h"
#include "certgrid.h"
#include "entrypoints.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;
using firmoth::sTransferRow;
using firmoth::TransferRows;

// The check must find this account as a national one, because the valid query pairs it with a
// "900-C-" contract.
constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
constexpr const char* kContract = "900-C-12345";
// Characters 24 to 26 of an RBS number hold the currency: here "12KVOM1234567890ABC0000" is
// followed by "933", which the dialog must show in 1029.
constexpr const char* kRbsA = "12KVOM1234567890ABC000093312345";
constexpr const char* kRbsB = "12KVOM1234567890ABD000093312346";
constexpr const char* kRbsC = "12KVOM1234567890ABE000093312347";

// Spells out the register text of one transfer independently of the writer, so the tests pin cell
// names, cell order and the closing "~" of each cell. The currency is fixed at 933 to match the
// RBS constants.
std::string Row(int n, const char* fio1, const char* rbs1, const char* fio2, const char* rbs2, const char* sum,
                const char* words = "") {
    return "tPP=" + std::to_string(n) + "~tFIO1=" + fio1 + "~tRBS1=" + rbs1 + "~tFIO2=" + fio2 + "~tRBS2=" + rbs2 +
           "~tSUM=" + sum + "~tSUMSP=" + words + "~tISO=933~";
}

class Firmoth : public JournalTest {
protected:
    void SetUp() override { cardtest::IbanSession(); }
    // The record name is what ChooseCard looks up later; the contract decides whether the check
    // accepts the card. It defaults to kContract, so a test passes another only to make the card
    // foreign.
    void AddCard(const char* name, const char* fio, const char* rbs, const char* contract = kContract) {
        cardtest::AddCardRecord(sql, name, {{"FIO", fio}, {"RBSNum", rbs}, {"ContractNum", contract}});
    }
    // Builds a query that passes the check when the register does; tests then spoil one value at a
    // time. ContractNumFull and Version start empty because the check has to fill them in.
    sQuery Valid(const std::string& table) {
        sQuery q;
        q.QueryType = firmoth::kQueryType;
        // The map sorts its keys, which fixes the parameter positions: "003", CardAcc,
        // ContractNum1 to ContractNum3, ContractNumFull at 5, Version at 6, _Table at 7. The check
        // test reads 5 and 6 by index, so a new key that sorts earlier would shift them.
        const std::map<std::string, std::string> values = {
            {"CardAcc", kCardAcc}, {"ContractNum1", "900"}, {"ContractNum2", "-C-"}, {"ContractNum3", "12345"},
            {"003", "01.03.2024"}, {"ContractNumFull", ""}, {"Version", ""},      {"_Table", table}};
        for (const auto& [name, value] : values)
            q.InputParams.emplace_back(0, 0, name.c_str(), CString(value.c_str()));
        return q;
    }
    // Joins the boxes shown so far for failure output, turned into UTF-8 because the program's
    // texts are in code page 1251.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    void ChooseCard(const char* name) { cardtest::ChooseRecord(ui, name, 3); }
};

TEST(FirmothRegister, TextsReadAsWrittenAndFaultsKeepTheRowsBefore) {
    TransferRows rows(2);
    // The amounts 100.5 and 7.0 must come out as "100.50" and "7.00", with two decimals and a
    // point.
    rows[0].FIO1 = "А", rows[0].RBS1 = kRbsA, rows[0].FIO2 = "Б", rows[0].RBS2 = kRbsB, rows[0].Sum = Money(100.5);
    rows[0].ISO = "933";
    rows[1] = rows[0];
    rows[1].Sum = Money(7.0);
    CString text;
    ASSERT_TRUE(firmoth::TransfersToText(rows, text));
    const std::string two = Row(1, "А", kRbsA, "Б", kRbsB, "100.50") + Row(2, "А", kRbsA, "Б", kRbsB, "7.00");
    EXPECT_EQ(two, std::string(text));
    // A "~" in a value is never written: the cell would end there.
    rows[1].FIO2 = "Б~В";
    // The marker "x" proves that a refused write leaves the caller's text as it was, even though
    // the first row could have been written.
    CString kept = "x";
    EXPECT_FALSE(firmoth::TransfersToText(rows, kept));
    EXPECT_EQ(CString("x"), kept);

    const std::string a = Row(1, "А", kRbsA, "Б", kRbsB, "1.00");
    // Each case gives the text, the result of the reader (1 for read, 0 for a format fault) and
    // how many complete rows remain. A fault in the second row still leaves the first one, which
    // is what lets the form show the readable part of a damaged register.
    const struct {
        std::string text;
        int result;
        size_t rows;
    } cases[] = {
        {"", 1, 0},
        {two, 1, 2},
        {a + "junk~", 1, 1},
        {a + a.substr(0, a.size() - 1), 0, 1},      // the last cell without its "~"
        {a + "junk", 0, 1},                         // text after the last cell
        {"tPP=1~tRBS1=" + std::string(kRbsA) + "~", 0, 0}, // out of order
        {"tPP=1~tFIO1=А~tX=1~tRBS1=R~", 0, 0},      // an unknown cell moves the step on
        {"tPP=1~tFIO1=А~tRBS1=R~tFIO2=Б~tRBS2=S~tSUM=abc~", 0, 0},
        {a + "tPP=2~tFIO1=А~", 1, 1},               // a row still open is dropped
    };
    for (const auto& c : cases) {
        TransferRows read;
        CString error;
        EXPECT_EQ(c.result, firmoth::TextToTransfers(c.text.c_str(), read, error, "Реестр")) << c.text;
        EXPECT_EQ(c.rows, read.size()) << c.text;
        if (!c.result) {
            // The caption handed to the reader becomes part of its message, next to the parameter
            // name _Table.
            EXPECT_EQ(CString("Параметр \"Реестр\" (_Table) - содержит неверную форматную строку."), error);
        }
    }
}

TEST_F(Firmoth, TheCheckHoldsTheContractAndEachTransferAgainstTheRegister) {
    AddCard("Карта А", "Иванов", kRbsA);
    AddCard("Карта Б", "Петров", kRbsB);
    // This card exists, but under another contract, so a transfer to it has to fail on the
    // contract and not on a missing record.
    AddCard("Карта В", "Сидоров", kRbsC, "900-C-99999");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Values override the valid query before the check runs. With ContractNum1 set to "516" the
    // joined number becomes "516-C-12345", which the national account refuses. An empty register
    // passes: the check does not ask for at least one transfer.
    const struct {
        std::string table;
        std::map<std::string, std::string> values;
        int result;
        const char* message;
    } cases[] = {
        {"", {}, 1, ""},
        {Row(1, "Иванов", kRbsA, "Петров", kRbsB, "5.00"), {}, 1, ""},
        {"", {{"ContractNum1", "0"}}, -11, "Параметр \"Номер контракта (начало)\" (ContractNum1) не задан"},
        {"", {{"ContractNum1", "516"}}, -11, "Номер контракта не соответствует выбранному типу счета."},
        {Row(1, "Иванов", kRbsA, "Сидоров", kRbsC, "5.00"), {}, -11,
         "Номер контракта, к которому привязан RBS-номер, не соответствует номеру контракта клиента."},
        {Row(1, "Иванов", kRbsA, "Иванов", kRbsA, "5.00"), {}, -11,
         "RBS-номер карты, с которой переводят средства не должен совпадать"},
        {"tPP=1~tRBS1=x~", {}, -11, "Параметр \"Реестр перечислений\" (_Table) - содержит неверную форматную строку."},
    };
    for (const auto& c : cases) {
        sQuery q = Valid(c.table);
        for (const auto& [name, value] : c.values)
            for (sInputParam& p : q.InputParams)
                if (name == p.Name) p.Value = value.c_str();
        ui.clearMessages();
        int control = 0, spare = 0;
        EXPECT_EQ(c.result, firmoth::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr)) << c.message;
        if (c.result == 1) {
            EXPECT_TRUE(ui.messages().empty()) << Messages();
            // On success the check has written its results back into the query: the joined
            // contract at 5 and the version at 6.
            EXPECT_EQ(CString(kContract), q.InputParams[5].Value);
            EXPECT_EQ(CString("2"), q.InputParams[6].Value);
        } else {
            ASSERT_EQ(1u, ui.messages().size()) << c.message;
            // Position 0 means that the message begins with the expected text; what follows, such
            // as the record's names and numbers, is left open.
            EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        }
    }
}

TEST_F(Firmoth, TransfersAreAddedCopiedPastedDeletedStoredAndReadAgain) {
    AddCard("Карта А", "Иванов", kRbsA);
    AddCard("Карта Б", "Петров", kRbsB);
    AddCard("Карта В", "Сидоров~Младший", kRbsC);
    std::vector<std::string> boxes;
    // Yes to each question and OK to each notice, while the texts are collected for the
    // assertions. Steps that count boxes clear the list first.
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    std::vector<CParam> list = cardtest::TypeParams(firmoth::kQueryType);
    // The handler for the row dialog has to be in place before 1093 is clicked, because the click
    // opens the dialog modally and returns only when it has closed.
    const auto addRow = [&](test::Dialog& form, const char* from, const char* to, const char* sum) {
        ui.onDialog(132, [&](test::Dialog& r) {
            ChooseCard(from);
            r.click(1019);
            ChooseCard(to);
            r.click(1023);
            EXPECT_EQ(CString("933"), r.text(1029));
            EXPECT_FALSE(r.text(1020).IsEmpty());
            r.retype(1092, sum);
            r.click(IDOK);
            EXPECT_TRUE(r.ended()) << Messages();
            // A dialog that refused OK would otherwise stay open; cancelling lets the test go on
            // and report the failure.
            if (!r.ended()) r.click(IDCANCEL);
        });
        form.click(1093);
    };
    const auto grid = [](test::Dialog& d) -> CGXGridCore& {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1054)));
    };
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на перевод между корпоративными карточками - добавление"), d.caption());
        // The session offers a single card account, and a new form selects it without being asked.
        EXPECT_EQ(0, d.selection(1002));
        ChooseCard("Карта А");
        // The record's contract "900-C-12345" is split over the header fields, so 1003 shows "900"
        // and 1005 shows "12345". This comes before adding rows, since the row dialog accepts only
        // cards of the contract in the form.
        d.click(1028);
        EXPECT_EQ(CString("900"), d.text(1003));
        EXPECT_EQ(CString("12345"), d.text(1005));
        addRow(d, "Карта А", "Карта Б", "100");
        // The amount is typed with a comma; after storing, the same row must read back as 50.25.
        addRow(d, "Карта Б", "Карта А", "50,25");
        ASSERT_EQ(2u, grid(d).GetRowCount());
        // A holder whose name holds "~" is refused and the row stays as it was.
        ui.onDialog(132, [&](test::Dialog& r) {
            boxes.clear();
            ChooseCard("Карта В");
            r.click(1019);
            ASSERT_EQ(1u, boxes.size());
            EXPECT_NE(std::string::npos, boxes[0].find("'~'")) << Cp1251ToUtf8(boxes[0]);
            // The paying name is still empty, so the refusal came before anything was taken over
            // from the record.
            EXPECT_EQ(CString(""), r.text(1017));
            r.click(IDCANCEL);
        });
        d.click(1093);
        // Both rows copied and pasted: four.
        const HWND table = d.item(1054);
        // Grid rows count from 1, with the heading at row 0, so this selects both transfers.
        grid(d).SelectRange(CGXRange().SetRows(1, 2));
        ::SendMessage(table, WM_COMMAND, orn::accountcert::kCmdCopy, 0);
        ::SendMessage(table, WM_COMMAND, orn::accountcert::kCmdPaste, 0);
        ASSERT_EQ(4u, grid(d).GetRowCount());
        // The last deleted after the question.
        boxes.clear();
        grid(d).ClearSelection();
        // After the paste the rows are A to B, B to A, A to B, B to A. Row 4 therefore pays from
        // card Б, and the question has to name Петров.
        grid(d).SetCurrentCell(4, 1);
        ::SendMessage(table, WM_COMMAND, orn::accountcert::kCmdDelete, 0);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(0u, boxes[0].find("Вы действительно хотите удалить строку из списка с ФИО Петров и номером RBS"))
            << Cp1251ToUtf8(boxes[0]);
        ASSERT_EQ(3u, grid(d).GetRowCount());
        boxes.clear();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        if (!d.ended()) d.click(IDCANCEL);
    });
    // The form is entered through the module's exported entry point, as a host would do it, so
    // storing is covered along with the dialog.
    CPluginModule module(session.installation().path("Res/Firmoth.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    // Mode 0 opens an empty form. The dialog handlers set above run inside this call, so nothing
    // is stored until it returns.
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(kContract, stored.param("ContractNumFull"));
    const std::string table = stored.param("_Table");
    TransferRows rows;
    CString error;
    ASSERT_EQ(1, firmoth::TextToTransfers(table.c_str(), rows, error, ""));
    // The three rows left are 100 from А, 50.25 from Б, and the pasted copy of the first; rows[1]
    // and rows[2] confirm that order and values survived the paste and the deletion.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(CString("Петров"), rows[1].FIO1);
    EXPECT_DOUBLE_EQ(50.25, rows[1].Sum.ToDouble());
    EXPECT_EQ(CString("Иванов"), rows[2].FIO1);

    // Opened again: the same three rows.
    std::vector<CParam> again = list;
    // Fills the parameter list from the stored request, so that mode 1 opens what was really saved
    // and not what the form held in memory.
    for (CParam& p : again)
        p.Value = stored.param(p.ShortName()).c_str();
    size_t shown = 0;
    ui.onDialog(129, [&](test::Dialog& d) {
        shown = grid(d).GetRowCount();
        d.click(IDCANCEL);
    });
    ASSERT_EQ(IDCANCEL, add(1, &again, &account, stored.id(), 16, nullptr));
    EXPECT_EQ(3u, shown);

    // A stored register that does not read is reported and never stored cut
    // unseen: refused at the question, it stays as it was; confirmed once, the
    // rows shown are stored and a second OK asks no more.
    for (CParam& p : again)
        if (p.ShortName() == "_Table") p.Value = (table.substr(0, table.size() - 1)).c_str();
    boxes.clear();
    // The first question gets No and the second Yes; once the list is used up, further questions
    // get No, so an unexpected one cannot slip through as consent.
    std::vector<int> answers = {IDNO, IDYES};
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        if (m.buttons() != MB_YESNO) return IDOK;
        const int a = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return a;
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(2u, grid(d).GetRowCount());
        // The one box so far is the warning shown while the form was opening; no question has been
        // asked yet.
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("содержит неверную форматную строку")) << Cp1251ToUtf8(boxes[0]);
        boxes.clear();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("Сохранить только показанные строки?"))
            << Cp1251ToUtf8(boxes[0]);
        // Read from storage again by id: the refused save must not have touched the register.
        EXPECT_EQ(table, test::StoredQuery(stored.id()).param("_Table"));
        boxes.clear();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        // The box counted here is the question answered with Yes, which lets the form close.
        EXPECT_EQ(1u, boxes.size());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(IDOK, add(1, &again, &account, stored.id(), 16, nullptr));
    // Only now is the shorter register stored, with the two rows that the user saw.
    TransferRows kept;
    ASSERT_EQ(
        1, firmoth::TextToTransfers(test::StoredQuery(stored.id()).param("_Table").c_str(), kept, error, ""));
    EXPECT_EQ(2u, kept.size());
}

// A row that never passed the row dialog (a stored or imported register)
// with an amount at or below zero holds the form's OK on the register.
TEST_F(Firmoth, TheFormRefusesARegisterRowWithoutAnAmount) {
    AddCard("Карта А", "Иванов", kRbsA);
    AddCard("Карта Б", "Петров", kRbsB);
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDOK;
    });
    std::vector<CParam> list = cardtest::TypeParams(firmoth::kQueryType);
    const sQuery valid = Valid("");
    // Copies the valid header into the form's parameter list, so that the register is the only
    // thing left to refuse.
    for (CParam& p : list)
        for (const sInputParam& v : valid.InputParams)
            if (p.ShortName() == v.Name) p.Value = v.Value;
    CPluginModule module(session.installation().path("Res/Firmoth.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    // One amount below zero and one exactly zero: both edges of the rule that an amount must be
    // positive. The first row is good, so the message has to name the second one, paid by Петров.
    for (const char* sum : {"-100.00", "0.00"}) {
        SCOPED_TRACE(sum);
        for (CParam& p : list)
            if (p.ShortName() == "_Table")
                p.Value = (Row(1, "Иванов", kRbsA, "Петров", kRbsB, "5.00") +
                           Row(2, "Петров", kRbsB, "Иванов", kRbsA, sum))
                              .c_str();
        boxes.clear();
        ui.onDialog(129, [&](test::Dialog& d) {
            // The amount does not trouble the reader, so the form opens silently; the refusal
            // belongs to OK.
            EXPECT_TRUE(boxes.empty()) << Messages();
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0u, boxes[0].find("Параметр \"Реестр перечислений\" (_Table) не задан либо выбрано "
                                        "некорректное значение.\r\nЗапись: ФИО и RBS-номер перечесляющего "
                                        "средства-(Петров, "))
                << Cp1251ToUtf8(boxes[0]);
            // The refusal also moves the focus to the register grid, where the row can be
            // corrected.
            EXPECT_EQ(d.item(1054), ::GetFocus());
            d.click(IDCANCEL);
        });
        // Mode 2 takes the contract and register from the list but sets today's date itself.
        EXPECT_EQ(IDCANCEL, add(2, &list, &account, 0, 0, nullptr));
    }
    EXPECT_FALSE(test::lastQuery().exists());
}

} // namespace
} // namespace jt
