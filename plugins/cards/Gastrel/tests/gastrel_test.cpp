// The authorisation cancellation request: the documents' table text, the
// check with its amounts in words and print cells, and the form: the
// reimbursement follows the card's amount, a document holding "~" is
// refused, and a stored list that does not read is reported and stored cut
// only when the user confirms it.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../cancelcheck.h"
#include "../documents.h"
#include "certgrid.h"
#include "entrypoints.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// The digits 933 inside the RBS number matter: a refusal case below swaps just them for 392 and
// expects the number's format to be refused.
constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
constexpr const char* kRbs = "12KVOM1234567890ABC000093312345";

// Covers both directions of the documents' text. Writing numbers the documents from 1 and closes
// each cell with "~"; a document that itself holds "~" makes the whole conversion fail.
TEST(GastrelDocuments, TextsReadAsWrittenAndFaultsKeepTheRowsBefore) {
    CString text;
    ASSERT_TRUE(gastrel::DocumentsToText({"A", "B"}, text));
    EXPECT_EQ(CString("tNDoc=1~tTextDoc=A~tNDoc=2~tTextDoc=B~"), text);
    // The target starts as "x" so that a failed conversion which had already written part of its
    // result would show.
    CString kept = "x";
    EXPECT_FALSE(gastrel::DocumentsToText({"A~B"}, kept)) << "a \"~\" would cut the document";
    EXPECT_EQ(CString("x"), kept);
    // Result 1 needs text whose last cell is closed by "~", or empty text. Stored numbers are not
    // kept and leading spaces are dropped. "tTextDoc=A~junk" fails yet still gives row A, the same
    // text with a closing "~" passes, and an unknown cell before the first document fails with no
    // rows.
    const struct {
        const char* text;
        int result;
        std::vector<std::string> rows;
    } cases[] = {
        {"", 1, {}},
        {"tTextDoc=  X~", 1, {"X"}},
        {"tNDoc=7~tTextDoc=Y~", 1, {"Y"}},
        {"tTextDoc=A", 0, {}},
        {"tTextDoc=A~junk", 0, {"A"}},
        {"tTextDoc=A~junk~", 1, {"A"}},
        {"x~tTextDoc=A~", 0, {}},
    };
    for (const auto& c : cases) {
        gastrel::Documents rows;
        CString error;
        EXPECT_EQ(c.result, gastrel::TextToDocuments(c.text, rows, error, "Документы")) << c.text;
        // This has to be an ASSERT: the loop below indexes the expected rows by the actual count
        // and would run past their end on a mismatch.
        ASSERT_EQ(c.rows.size(), rows.size()) << c.text;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(CString(c.rows[i].c_str()), rows[i]);
        // The caption passed as the last argument must come back inside the message, which is how
        // the user learns which list is damaged.
        if (!c.result) {
            EXPECT_EQ(CString("Параметр \"Документы\" (_Table) - содержит неверную форматную строку."), error);
        }
    }
}

class Gastrel : public JournalTest {
protected:
    void SetUp() override { cardtest::IbanSession(); }
    // A query that passes the check. Each refusal case starts from it and changes one parameter,
    // so the fault reported is the one the case planted. A rule added to the check needs its valid
    // value here as well.
    static sQuery Valid() {
        return cardtest::TypeQuery(
            gastrel::kQueryType,
            {{"CardAcc", kCardAcc},       {"ContractNum1", "900"},   {"ContractNum2", "-C-"},
             {"ContractNum3", "1234567"}, {"003", "01.03.2024"},     {"FIOOwner", "Иванов"},
             {"RBSNum", kRbs},            {"Amount", "10.50"},       {"ISO", "BYN"},
             {"OperDate", "28.02.2024"},  {"OperPlace", "Минск"},    {"DescSituation", "Двойное списание"},
             {"BackAmount", "10.50"},     {"BackISO", "BYN"},        {"_Table", "tNDoc=1~tTextDoc=Чек~"}});
    }
};

// Each case gives the changed parameter, the control expected to be named, or -1 for none, and the
// start of the message. Amount 0.004 counts as not given: at two decimals it is 0.00.
TEST_F(Gastrel, TheCheckRefusesEachFaultAndWritesWordsAndCells) {
    cardtest::ExpectRefusals(
        ui, gastrel::CheckQueryInternal, Valid,
        {{{{"ContractNum1", "0"}}, 1003, "Параметр \"Номер контракта (начало)\" (ContractNum1) не задан"},
         {{{"Amount", "0.004"}}, 1092, "Параметр \"Сумма авторизации\" (Amount) не задан"},
         {{{"DescSituation", ""}}, 1008, "Параметр \"Описание ситуации\" (DescSituation) не задан"},
         {{{"ISO", "USD"}}, -1, "Параметр \"CardAcc\" (Карт-счет) не соответствует маске \"BYxxxxxx"},
         {{{"RBSNum", "12KVOM1234567890ABC000039212345"}}, -1, "Неверный формат номера RBS."},
         {{{"ContractNum2", "-~-"}},
          1004,
          "Параметр \"Номер контракта (середина)\" (ContractNum2) содержит недопустимый символ '~'."},
         {{{"_Table", "tNDoc=1~tTextDoc=Чек~tNDoc=2~tTextDoc=Акт"}},
          -1,
          "Параметр \"Документы, обосновывающие отмену авторизации\" (_Table) - содержит неверную форматную "
          "строку."}},
        [](const sQuery& q) {
            // Version is written before the rules and so is present on a refused query too, while
            // the joined contract number must still be empty.
            EXPECT_EQ("2", cardtest::Param(q, "Version"));
            EXPECT_EQ("", cardtest::Param(q, "ContractNumFull")) << "derived values only after every rule";
        });
    sQuery q = Valid();
    int control = 0, spare = 0;
    ASSERT_EQ(1, gastrel::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr));
    EXPECT_EQ("900-C-1234567", cardtest::Param(q, "ContractNumFull"));
    // Position 0, not merely found: the words for 10.50 have to open with the capitalised ten.
    EXPECT_EQ(0u, cardtest::Param(q, "ABW").find("ДЕСЯТЬ")) << Cp1251ToUtf8(cardtest::Param(q, "ABW"));
    const std::string cells = cardtest::Param(q, "_Table1");
    // One character goes to each cell. "900-C-1234567" has 13 characters, so its last 7 lands in
    // P13; P14 and P15 are blank filling up to the field's 15 cells, and the RBS number starts at
    // P16. A change in the contract field's width shifts every later cell.
    EXPECT_EQ(0u, cells.find("P1=9~P2=0~P3=0~P4=-~P5=C~P6=-~P7=1~")) << cells;
    EXPECT_NE(std::string::npos, cells.find("P13=7~P14=~P15=~P16=1~P17=2~P18=K~")) << cells;
}

// Runs the form twice through the plugin's entry point: first with a stored list cut inside its
// second document, then with a whole list to which a document is added. Message boxes are
// collected in boxes, which is cleared between steps so that each count covers one action.
TEST_F(Gastrel, TheFormStoresACutListOnlyConfirmedAndRefusesADocumentHoldingTheCellEnd) {
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDOK;
    });
    sQuery stored = Valid();
    std::vector<CParam> list = cardtest::TypeParams(gastrel::kQueryType);
    for (CParam& p : list)
        p.Value = cardtest::Param(stored, p.ShortName()).c_str();
    // The stored list is cut after its first document.
    for (CParam& p : list)
        if (p.ShortName() == "_Table") p.Value = "tNDoc=1~tTextDoc=Чек~tNDoc=2~tTextDoc=Акт";
    // Refused at the question, nothing is stored; confirmed once, the
    // document shown is.
    int answer = IDNO;
    // The answer is captured by reference, so this one handler says No at first and Yes once the
    // dialog callback changes the variable.
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? answer : IDOK;
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        // The single box so far is the report made while the form was loading. The grid then holds
        // one row, the document that stood before the cut.
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("содержит неверную форматную строку")) << Cp1251ToUtf8(boxes[0]);
        EXPECT_EQ(1u, dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1054)))->GetRowCount());
        boxes.clear();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("Список документов прочитан не полностью"))
            << Cp1251ToUtf8(boxes[0]);
        // With No as the answer the dialog stays open and no query has been stored.
        EXPECT_FALSE(test::lastQuery().exists());
        answer = IDYES;
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // Closes the dialog if the expectation above failed; otherwise add would not return and
        // the test would hang instead of failing.
        if (!d.ended()) d.click(IDCANCEL);
    });
    CPluginModule module(session.installation().path("Res/Gastrel.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    EXPECT_EQ(IDOK, add(2, &list, &account, 0, 0, nullptr));
    ASSERT_TRUE(test::lastQuery().exists());
    // The list is rebuilt from the one row shown, so it is closed properly and the cut second
    // document is gone.
    EXPECT_EQ("tNDoc=1~tTextDoc=Чек~", test::lastQuery().param("_Table"));
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return IDOK;
    });

    // A whole list: a typed document holding "~" is refused; the amount is reimbursed as typed.
    for (CParam& p : list)
        if (p.ShortName() == "_Table") p.Value = "tNDoc=1~tTextDoc=Чек~";
    boxes.clear();
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_TRUE(boxes.empty());
        // Registered before the click on 1093 below, because that click opens dialog 131 and its
        // callback has to be in place by then.
        ui.onDialog(131, [&](test::Dialog& r) {
            r.type(1000, "Акт ~1");
            r.click(IDOK);
            EXPECT_FALSE(r.ended());
            ASSERT_EQ(1u, boxes.size());
            EXPECT_NE(std::string::npos, boxes[0].find("'~'")) << Cp1251ToUtf8(boxes[0]);
            // Replaces the refused text in the same open dialog, which shows that a refusal leaves
            // the user free to correct the entry.
            r.retype(1000, "Акт 1");
            r.click(IDOK);
            EXPECT_TRUE(r.ended());
        });
        d.click(1093);
        d.retype(1092, "20");
        // Moving the focus away from the amount is what copies it to the reimbursement: typed "20"
        // appears in 1009 as "20.00".
        d.focus(1007);
        EXPECT_EQ(CString("20.00"), d.text(1009));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(IDOK, add(2, &list, &account, 0, 0, nullptr));
    const test::StoredQuery copy = test::lastQuery();
    ASSERT_TRUE(copy.exists());
    // The added document takes the next number, 2, after the one that was loaded.
    EXPECT_EQ("tNDoc=1~tTextDoc=Чек~tNDoc=2~tTextDoc=Акт 1~", copy.param("_Table"));
    EXPECT_EQ("20.00", copy.param("BackAmount"));
}

} // namespace
} // namespace jt
