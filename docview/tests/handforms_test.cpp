// The forms laid out by hand, as the program installs them, filled with the
// longest values their documents take: every amount of a statement on its
// line to the kopeck, every account, phone and name whole within its field,
// and a framed field's further lines keeping the frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/ostrevan/currencydict.h"
#include "docview/showdocument.h"
#include "docview/tablelayout.h"
#include "docview/textprint.h"
#include "feldrin_fixture.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/codepage.h"

namespace handforms_test {

class HandFormsTest : public FeldrinTest {
protected:
    void SetUp() override {
        FeldrinTest::SetUp();
        inst.installForms();
    }
};

struct Item {
    const char* code;
    std::string value;
};

std::vector<std::string> Printed(const std::vector<Item>& items) {
    auto* list = new CDocShowArray;
    list->Add("-02", ""); // what a field of no value prints, as the journal's list has it
    for (const Item& i : items)
        list->Add(i.code, i.value.c_str());
    CShowDocument doc(nullptr, nullptr, list, 1, 0);
    std::vector<std::string> lines;
    for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i)
        lines.push_back(S(doc.arrLines[i]));
    return lines;
}

// The same document with the fine report on, as the journal's print list
// writes it to a file: its RTF form filled.
std::string PrintedRtf(test::Installation& inst, const std::vector<Item>& items) {
    GetGlobalData()->FineReport = 1;
    auto* list = new CDocShowArray;
    list->Add("-02", "");
    for (const Item& i : items)
        list->Add(i.code, i.value.c_str());
    std::string path = S(inst.path("out/list.rtf"));
    std::remove(path.c_str());
    PrePrintList(list, nullptr, 1, path.data(), 0);
    GetGlobalData()->FineReport = 0;
    return inst.dir().read("out/list.rtf");
}

// The lines an RTF text reads as.
std::vector<std::string> RtfLines(const std::string& rtf) {
    std::vector<std::string> lines;
    std::istringstream in(orn::rtf::PlainText(rtf));
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.empty() || l.back() != '\r' ? l : l.substr(0, l.size() - 1));
    return lines;
}

// Every group of an RTF text closed, none closed before it opens.
bool GroupsBalanced(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The first line that begins with the text, "" when none does.
std::string LineOf(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return l;
    return {};
}

const std::string kLargest = "9999999999999.99", kLargestPrinted = "9,999,999,999,999.99";
const std::string kTrillion = "1000000000000.00", kTrillionPrinted = "1,000,000,000,000.00";
const std::string kName = "Общество с ограниченной ответственностью \"Белорусские строительные машины\"";

// Every statement form: the balances, each document's amount and the
// turnovers at the largest amounts, each on its own line to the kopeck and
// under its side's head; the counterparty's name gives way, nothing is lost.
TEST_F(HandFormsTest, EveryStatementPrintsEachAmountToTheKopeckOnItsLine) {
    for (const char* key : {"3", "4", "5", "6", "80", "81", "82", "83", "800"}) {
        SCOPED_TRACE(std::string("statement ") + key);
        const bool currency = std::string(key) == "5" || std::string(key) == "6" ||
                              std::string(key) == "82" || std::string(key) == "83";
        std::vector<Item> items = {
            {"-01", key},      {"Name", kName},        {"UNN", "190123455"},    {"_Bank", "ОАО Банк"},
            {"MFO", "153001"}, {"Date", "31.12.2026"}, {"Date1", "01.12.2026"}, {"Date2", "31.12.2026"}};
        const char* in[] = {currency ? "InDebQ" : "DebIn", currency ? "InCreQ" : "CrIn"};
        const char* side[] = {currency ? "DebQ" : "Db", currency ? "CreQ" : "Credit"};
        const char* turn[] = {currency ? "DebVQ" : "DB", currency ? "CreVQ" : "CR"};
        const char* out[] = {currency ? "OutDebQ" : "DebOut", currency ? "OutCreQ" : "CrOut"};
        if (currency) items.push_back({"I1", "840"});
        items.push_back({in[0], kLargest});
        items.push_back({in[1], kTrillion});
        for (int d = 0; d < 2; ++d) {
            items.push_back({"DocDate", "31.12.2026"});
            items.push_back({"Num", "123456789"});
            items.push_back({side[0], d == 0 ? kLargest : "0.00"});
            items.push_back({side[1], d == 0 ? "0.00" : kTrillion});
            if (currency) items.push_back({"I2", "USD"});
            items.push_back({"KorName", kName});
        }
        items.push_back({turn[0], kLargest});
        items.push_back({turn[1], kLargest});
        items.push_back({out[0], kTrillion});
        items.push_back({out[1], kLargest});
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        for (const std::string& l : lines)
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        std::string head;
        for (const std::string& l : lines)
            if (l.find("Дебет") != std::string::npos && head.empty()) head = l;
        const size_t debit = head.find("Дебет"), credit = head.find("Кредит");
        ASSERT_NE(std::string::npos, credit) << Cp1251ToUtf8(all);
        // An amount ends under its side's head.
        auto under = [&](const std::string& line, const std::string& amount, size_t headAt, size_t headSize) {
            const size_t at = line.find(amount);
            EXPECT_NE(std::string::npos, at) << Cp1251ToUtf8(amount) << "\n" << Cp1251ToUtf8(all);
            if (at != std::string::npos) {
                // A value of the place's whole length takes its last character too.
                EXPECT_LE(headAt + headSize, at + amount.size()) << Cp1251ToUtf8(line);
                EXPECT_GE(headAt + headSize + 1, at + amount.size()) << Cp1251ToUtf8(line);
            }
        };
        const size_t debitEnd = std::string("Дебет").size(), creditEnd = std::string("Кредит").size();
        under(LineOf(lines, "Входящий остаток"), kLargestPrinted, debit, debitEnd);
        under(LineOf(lines, "Входящий остаток"), kTrillionPrinted, credit, creditEnd);
        under(LineOf(lines, "Обороты"), kLargestPrinted, debit, debitEnd);
        EXPECT_NE(LineOf(lines, "Обороты").find(kLargestPrinted),
                  LineOf(lines, "Обороты").rfind(kLargestPrinted));
        under(LineOf(lines, "Исходящий остаток"), kTrillionPrinted, debit, debitEnd);
        under(LineOf(lines, "Исходящий остаток"), kLargestPrinted, credit, creditEnd);
        // Each document's line holds its number, date and amount; its name goes on below.
        size_t documents = 0;
        for (const std::string& l : lines)
            if (l.rfind("N 123456789 31.12.2026", 0) == 0) {
                under(l, documents == 0 ? kLargestPrinted : kTrillionPrinted, documents == 0 ? debit : credit,
                      documents == 0 ? debitEnd : creditEnd);
                ++documents;
            }
        EXPECT_EQ(2u, documents) << Cp1251ToUtf8(all);
        for (const char* word :
             {"ограниченной", "ответственностью", "\"Белорусские", "строительные", "машины\""})
            EXPECT_NE(std::string::npos, all.find(word)) << word << "\n" << Cp1251ToUtf8(all);
        // The name's further lines are its own: the document line's words are not printed again.
        EXPECT_EQ(std::string::npos, all.find("\nN  ")) << Cp1251ToUtf8(all);
    }
}

// The payment order through a correspondent bank, the payment order and the
// request with a long bank name, and the conversion request: every value
// whole within its frame.
TEST_F(HandFormsTest, TheHandFormsHoldTheirLongestValuesWholeWithinTheirFrames) {
    const std::string bank = "Открытое акционерное общество \"Белорусский народный банк\" филиал N 7 "
                             "в городе Минске, региональная дирекция по Минской области";
    const struct Case {
        const char* key;
        std::vector<Item> items;
        std::vector<std::string> whole; // each on one line
        const char* framed;             // each line of the value's block keeps "|" here, or none
    } cases[] = {
        {"9_full",
         {{"AccComm", "BY20OLMP30120001086900000840"},
          {"Corr2Acc", "BY20OLMP30120001086900000840123456"},
          {"Acc", "BY13PJCB30120012345678900933"},
          {"Corr2BankName", bank}},
         {"BY20OLMP30120001086900000840", "BY20OLMP30120001086900000840123456",
          "BY13PJCB30120012345678900933"},
         "<Corr2BankName>"},
        // The key card's validity from and to, spelled with their years.
        {"OpenKey.txt",
         {{"Date1", "28 сентября 2026 г."}, {"Date2", "27 сентября 2027 г."}},
         {"с 28 сентября 2026 г.", "по 27 сентября 2027 г."},
         nullptr},
        {"9", {{"Bank1", bank}, {"Bank2", bank}}, {"\"Белорусский", "региональная"}, "<Bank1>"},
        {"29", {{"Bank1", bank}, {"Bank2", bank}}, {"\"Белорусский", "региональная"}, "<Bank2>"},
        {"331",
         {{"Tel", "+375 17 222-33-44"},
          {"AppFace1", "Заместитель генерального директора по финансам"},
          {"Face1", "Константинопольский Александр Сергеевич"},
          {"Face2", "Иванова-Петровская Екатерина Валерьевна"},
          {"FaceSeller", "Константинопольский Александр Сергеевич"}},
         {"+375 17 222-33-44", "Заместитель генерального директора по финансам", "Александр", "Екатерина",
          "Сергеевич", "Валерьевна"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<Item> items = {{"-01", c.key}};
        items.insert(items.end(), c.items.begin(), c.items.end());
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        for (const std::string& l : lines)
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        for (const std::string& v : c.whole)
            EXPECT_NE(std::string::npos, all.find(v)) << Cp1251ToUtf8(v) << "\n" << Cp1251ToUtf8(all);
        if (!c.framed) continue;
        // The bank's name wraps at its words, each of its lines closed by the frame.
        size_t lineWithName = 0;
        for (const std::string& l : lines)
            if (l.find("\"Белорусский") != std::string::npos || l.find("региональная") != std::string::npos) {
                ++lineWithName;
                EXPECT_EQ('|', l.size() > 49 ? l[49] : ' ') << Cp1251ToUtf8(l);
            }
        EXPECT_GE(lineWithName, 2u) << Cp1251ToUtf8(all);
    }
}

// A register of payment requests prints one line a request: its row, number,
// date, payer and amount, as the journal derives them from the register's
// list, and the total.
TEST_F(HandFormsTest, ARegisterOfPaymentRequestsPrintsEachRequestOnItsLine) {
    for (const char* key : {"30", "230"}) {
        SCOPED_TRACE(key);
        std::vector<Item> items = {{"-01", key},
                                   {"N_plt", "1234567890"},
                                   {"DatePlt", "31.12.2026"},
                                   {"Name", kName},
                                   {"CountReq", "3"}};
        const char* amounts[] = {"999999999999.99", "0.01", "1500.50 USD"};
        for (int r = 0; r < 3; ++r) {
            char n[8], num[16], amount[32];
            std::snprintf(n, sizeof n, "%4d", r + 1);
            std::snprintf(num, sizeof num, "%7s", std::to_string(1234567890 + r).c_str());
            std::snprintf(amount, sizeof amount, "%20s", amounts[r]);
            for (const Item& i : std::vector<Item>{{"N", n},
                                                   {"vNum", num},
                                                   {"vDate", "0" + std::to_string(r + 1) + ".12.2026"},
                                                   {"vAmount", amount},
                                                   {"vN_ex", ""},
                                                   {"vDate_ex", ""},
                                                   {"vPayer", r == 1 ? "ИП Ёлкин" : kName}})
                items.push_back(i);
        }
        items.push_back({"TotalReq", "1000000001500.50 BYN"});
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        for (int r = 0; r < 3; ++r) {
            const std::string line = LineOf(lines, "   " + std::to_string(r + 1) + " ");
            for (const std::string& v : {std::to_string(1234567890 + r),
                                         "0" + std::to_string(r + 1) + ".12.2026", std::string(amounts[r])})
                EXPECT_NE(std::string::npos, line.find(v)) << Cp1251ToUtf8(v) << "\n" << Cp1251ToUtf8(all);
        }
        // The payer's name goes on under its column, its words whole, the
        // next request's row after it.
        const std::string payerLines = all.substr(all.find("   1 "), all.find("   2 ") - all.find("   1 "));
        for (const char* word : {"Общество", "ответственностью", "\"Белорусские", "строительные", "машины\""})
            EXPECT_NE(std::string::npos, payerLines.find(word)) << word << "\n" << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, LineOf(lines, "   2 ").find("ИП Ёлкин")) << Cp1251ToUtf8(all);
        for (const std::string& l : lines)
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        EXPECT_EQ("Итого: 1000000001500.50 BYN", LineOf(lines, "Итого:")) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, all.find("Количество платежных требований: 3")) << Cp1251ToUtf8(all);
    }
}

// The questionnaires' balance and income lines print under the heads their
// windows give them, never under the lines' keys.
TEST_F(HandFormsTest, TheQuestionnairesBalanceAndIncomeLinesPrintUnderTheirWindowsHeads) {
    const struct {
        const char* type;
        const char* table;
        const char* appendix;
    } cases[] = {{"505", "_TableInfoAssets", "№1"},
                 {"505", "_TableInfoIncome", "№2"},
                 {"506", "_TableInfoAssets", "№1"},
                 {"506", "_TableInfoIncome", "№2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.table);
        CDocShowArray list;
        list.Add("-01", c.type);
        list.Add(c.table, "NumRow=17~Bal=300~Sum1=1000.000~Sum2=1200.000~NumRow=33~Bal=~Sum1=5~Sum2=~");
        const std::string all = Joined(orn::docview::TableLinesOf(list, c.table, 0, 1000));
        for (const char* head :
             {"№ строки", "Строка", "балансовой", "Постановлению", c.appendix, "Сумма 1", "Сумма 2"})
            EXPECT_NE(std::string::npos, all.find(head)) << head << "\n" << Cp1251ToUtf8(all);
        for (const char* value : {"17", "300", "1000.000", "1200.000", "33"})
            EXPECT_NE(std::string::npos, all.find(value)) << value << "\n" << Cp1251ToUtf8(all);
        for (const char* key : {"NumRow", "Bal ", "Sum1", "Погашение"})
            EXPECT_EQ(std::string::npos, all.find(key)) << key << "\n" << Cp1251ToUtf8(all);
    }
}

} // namespace handforms_test

namespace handforms_test {

// The day's statement of the demo bank's own answer: the last document is its
// incoming credit from a payer of a two-word name in mixed case. Under each
// document its correspondent's account and purpose, a long purpose wrapped at
// its words within the line, before the next document.
TEST_F(HandFormsTest, TheDaysStatementPrintsEachDocumentsNameAccountAndPurposeWhole) {
    const std::string purpose = "Оплата по счету N 17 от 30.12.2026 за поставку строительных материалов по "
                                "договору поставки N 5/2026 от 01.02.2026, в том числе НДС 20% - 3.50 BYN. "
                                "Без акциза, без пени и неустойки, срок оплаты соблюден полностью";
    for (const char* key : {"3", "4", "5", "6"}) {
        SCOPED_TRACE(key);
        const bool currency = key == std::string("5") || key == std::string("6");
        std::vector<Item> items = {
            {"-01", key},      {"Name", "ООО \"Демо\""}, {"UNN", "190000020"},    {"_Bank", "ОАО Банк"},
            {"MFO", "795"},    {"Date", "31.12.2026"},   {"Date1", "01.12.2026"}, {"Date2", "31.12.2026"},
            {"DebIn", "0.00"}, {"CrIn", "1000.00"}};
        const struct {
            const char *num, *name, *acc, *debit, *credit;
            std::string nazn;
        } documents[] = {{"318", "ЧУП \"Ёлочка\"", "BY13PJCB30120012345678900933", "21.00", "0.00", purpose},
                         {"3818", "ООО \"Покупатель\"", "BY71DEMO30120098765432100933", "0.00", "840.18",
                          "Возврат займа"}};
        for (const auto& d : documents)
            for (const Item& i : std::vector<Item>{{"DocDate", "31.12.2026"},
                                                   {"OpDate", "31.12.2026"},
                                                   {"Num", d.num},
                                                   {"Acc", d.acc},
                                                   {currency ? "DebQ" : "Db", d.debit},
                                                   {currency ? "CreQ" : "Credit", d.credit},
                                                   {"I2", "USD"},
                                                   {"KorName", d.name},
                                                   {"Nazn", d.nazn},
                                                   {"DocSubType", "4"},
                                                   {"IsRTF", "0"}})
                items.push_back(i);
        for (const Item& i :
             std::vector<Item>{{"DB", "21.00"}, {"CR", "840.18"}, {"DebOut", "0.00"}, {"CrOut", "1819.18"}})
            items.push_back(i);
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        const size_t first = all.find("N 318 "), second = all.find("N 3818 ");
        ASSERT_NE(std::string::npos, first) << Cp1251ToUtf8(all);
        ASSERT_NE(std::string::npos, second) << Cp1251ToUtf8(all);
        const std::string one = all.substr(first, second - first), two = all.substr(second);
        EXPECT_NE(std::string::npos, one.find("\"Ёлочка\"")) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, two.find("\"Покупатель\"")) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, one.find(documents[0].acc)) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, two.find(documents[1].acc)) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, two.find("Возврат займа")) << Cp1251ToUtf8(all);
        // The purpose's words whole, in its order, under the first document.
        std::istringstream words(purpose);
        size_t at = 0;
        for (std::string word; words >> word;) {
            at = one.find(word, at);
            ASSERT_NE(std::string::npos, at) << word << "\n" << Cp1251ToUtf8(all);
        }
        for (const std::string& l : lines)
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
    }
}

// A table prints what its list holds: a salary list of no sums no sum column
// and no total, the tax certificate's orders each with its amount and their
// total; a creditor that is no bank no bank code of "-1".
TEST_F(HandFormsTest, ATablePrintsNoValueItsListDoesNotHold) {
    const struct {
        const char *type, *table, *rows;
        std::vector<const char*> printed, absent;
    } cases[] = {
        {"208",
         "_Table",
         "Npp1=1~Name1=ПЕТРОВ П П~Nch1=3012000000001~Sum1=0.00~TypeAccount=~"
         "Npp1=2~Name1=ИВАНОВ И И~Nch1=3012000000002~Sum1=~TypeAccount=~",
         {"ПЕТРОВ П П", "3012000000002", "Номер счета"},
         {"0.00", "Итого", "Сумма"}},
        {"173",
         "_Table",
         "Npp1=1~NPP1=0~Name1=Платежное поручение~NDoc1=101~DateDoc1=01.03.2017~Sum1=150.00~"
         "Npp1=2~NPP1=0~Name1=Платежное поручение~NDoc1=102~DateDoc1=02.03.2017~Sum1=20.25~",
         {"Сумма", "101", "150.00", "102", "20.25", "Итого", "170.25"},
         {}},
        {"505",
         "_TableDebt",
         "CodeBankDebt=-1~SumDebt=1500.00~BankDebt=ООО Кредитор~CurrCodeDebt=933~Date1Debt=01.12.2026~"
         "CodeBankDebt=795~SumDebt=10.00~BankDebt=Демобанк~CurrCodeDebt=933~Date1Debt=02.12.2026~",
         {"ООО Кредитор", "795", "1500.00"},
         {"-1"}},
        {"506",
         "_TableDebt",
         "CodeBankDebt=-1~SumDebt=1500.00~BankDebt=ООО Кредитор~CurrCodeDebt=933~Date1Debt=01.12.2026~",
         {"ООО Кредитор", "1500.00"},
         {"-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.table);
        CDocShowArray list;
        list.Add("-01", c.type);
        list.Add(c.table, c.rows);
        const std::string all = Joined(orn::docview::TableLinesOf(list, c.table, 0, 1000));
        for (const char* v : c.printed)
            EXPECT_NE(std::string::npos, all.find(v)) << v << "\n" << Cp1251ToUtf8(all);
        for (const char* v : c.absent)
            EXPECT_EQ(std::string::npos, all.find(v)) << v << "\n" << Cp1251ToUtf8(all);
    }
}

// The payment documents' foot: the frame before "Отметки банка" is one rule
// in one column; and an order of no register says so on the caption's line,
// one of a register prints its rows under it.
TEST_F(HandFormsTest, TheOrdersFootIsOneRuleAndAnAbsentRegisterReadsOnItsCaption) {
    for (const char* key : {"9", "9_full", "29", "18", "62"}) {
        SCOPED_TRACE(key);
        const std::vector<std::string> lines = Printed({{"-01", key}, {"Name", "ООО \"Демо\""}});
        size_t at = 0;
        while (at < lines.size() && lines[at].find("Отметки банка") == std::string::npos)
            ++at;
        ASSERT_LT(at, lines.size()) << Cp1251ToUtf8(Joined(lines));
        const size_t rule = lines[at].find('|');
        for (size_t i = at; i < lines.size(); ++i) {
            if (lines[i].find('|') != std::string::npos) {
                EXPECT_EQ(rule, lines[i].find('|')) << Cp1251ToUtf8(Joined(lines));
            }
        }
    }
    const std::string none = Joined(Printed({{"-01", "9"}}));
    EXPECT_NE(std::string::npos, none.find("Список/реестр платежей: нет\n")) << Cp1251ToUtf8(none);
    const std::string held = Joined(
        Printed({{"-01", "9"}, {"_Table1", "P=1~PClient=ООО Получатель~PAcc=BY13PJCB3012~PSumm=10.00~"}}));
    EXPECT_NE(std::string::npos, held.find("Список/реестр платежей:\n")) << Cp1251ToUtf8(held);
    EXPECT_NE(std::string::npos, held.find("ООО Получатель")) << Cp1251ToUtf8(held);
}

// A day's statement of 500 documents and a register of 80 requests go on over
// pages: each page within the page's rows, each page after the first under the
// form's column heads again, every document printed once.
TEST_F(HandFormsTest, LongStatementsAndRegistersBreakPagesUnderTheirHeads) {
    const int rowsPerPage = TextRowsPerPage(nullptr);
    ASSERT_GT(rowsPerPage, 20);
    const struct {
        const char* key;
        int count;
        const char* head; // the column heads' line begins so
        const char* row;  // each document's line begins so, before its number
    } cases[] = {{"3", 500, "                                                     Дебет", "N "},
                 {"30", 80, "   N   Номер", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<Item> items = {{"-01", c.key},  {"Name", "ООО \"Демо\""},  {"Date", "31.12.2026"},
                                   {"N_plt", "17"}, {"DatePlt", "31.12.2026"}, {"DebIn", "0.00"},
                                   {"CrIn", "0.00"}};
        for (int d = 1; d <= c.count; ++d) {
            const std::string n = std::to_string(100000 + d);
            if (std::string(c.key) == "3") {
                for (const Item& i : std::vector<Item>{{"DocDate", "31.12.2026"},
                                                       {"Num", n},
                                                       {"KorName", "ЧУП \"Ёлочка\""},
                                                       {"Acc", "BY13PJCB30120012345678900933"},
                                                       {"Nazn", "Оплата по счету N " + n},
                                                       {"Db", "1.00"},
                                                       {"Credit", "0.00"}})
                    items.push_back(i);
            } else {
                char row[16];
                std::snprintf(row, sizeof row, "%4d", d);
                for (const Item& i : std::vector<Item>{{"N", row},
                                                       {"vNum", n},
                                                       {"vDate", "31.12.2026"},
                                                       {"vPayer", "ЧУП \"Ёлочка\""},
                                                       {"vAmount", "1.00"}})
                    items.push_back(i);
            }
        }
        items.push_back({"DB", "500.00"});
        items.push_back({"TotalReq", "80.00"});
        const std::vector<std::string> lines = Printed(items);
        std::vector<std::vector<std::string>> pages(1);
        for (const std::string& l : lines)
            if (l == "\f")
                pages.emplace_back();
            else
                pages.back().push_back(l);
        ASSERT_GE(pages.size(), static_cast<size_t>(c.count / rowsPerPage)) << Cp1251ToUtf8(Joined(lines));
        int documents = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_LE(pages[p].size(), static_cast<size_t>(rowsPerPage)) << p;
            const int before = documents;
            // Each document once, in its order (a statement's purpose names it again, below it).
            for (const std::string& l : pages[p])
                if (l.find(std::to_string(100000 + documents + 1)) != std::string::npos) ++documents;
            // A page of documents after the first begins with the column heads.
            if (p > 0 && documents > before) {
                ASSERT_GE(pages[p].size(), 2u);
                EXPECT_EQ(0u, pages[p][0].find("-----")) << Cp1251ToUtf8(pages[p][0]);
                EXPECT_EQ(0u, pages[p][1].find(c.head)) << Cp1251ToUtf8(pages[p][1]);
            }
        }
        EXPECT_EQ(c.count, documents);
    }
}

// The currency dictionary as a test found it, given back however the test ends.
struct KeptCurrencies {
    std::vector<sChoiceAnalytic> dictionary = CCurrencyDictionary::m_CurrencyDictionary;
    ~KeptCurrencies() { CCurrencyDictionary::m_CurrencyDictionary = dictionary; }
};

// A multi-currency statement of two currencies: each balance and turnover
// line names its part's currency by its letters.
TEST_F(HandFormsTest, AMultiCurrencyStatementNamesTheCurrencyOfEachBalanceAndTurnover) {
    const KeptCurrencies kept;
    CCurrencyDictionary::m_CurrencyDictionary.clear();
    for (const auto& [code, letters] : {std::pair{840L, "USD"}, std::pair{978L, "EUR"}}) {
        sChoiceAnalytic c;
        c.AnalyticType = 4, c.AnalyticCode = code;
        std::strcpy(c.Measure, letters);
        CCurrencyDictionary::m_CurrencyDictionary.push_back(c);
    }
    for (const char* key : {"5", "6", "82", "83"}) {
        SCOPED_TRACE(std::string("statement ") + key);
        std::vector<Item> items = {{"-01", key},
                                   {"Name", "ООО \"Демо\""},
                                   {"Date", "31.12.2026"},
                                   {"Date1", "01.12.2026"},
                                   {"Date2", "31.12.2026"}};
        for (const char* code : {"840", "978"})
            for (const Item& i : std::vector<Item>{{"I1", code},
                                                   {"InDebQ", "0.00"},
                                                   {"InCreQ", "100.00"},
                                                   {"DebVQ", "10.00"},
                                                   {"CreVQ", "0.00"},
                                                   {"OutDebQ", "0.00"},
                                                   {"OutCreQ", "90.00"}})
                items.push_back(i);
        for (const char* iso : {"USD", "EUR"})
            for (const Item& i : std::vector<Item>{{"DocDate", "31.12.2026"},
                                                   {"Num", "17"},
                                                   {"DebQ", "10.00"},
                                                   {"CreQ", "0.00"},
                                                   {"I2", iso},
                                                   {"KorName", "ООО \"Покупатель\""}})
                items.push_back(i);
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        for (const char* head : {"Входящий остаток", "Обороты", "Исходящий остаток"}) {
            std::vector<std::string> found;
            for (const std::string& l : lines)
                if (l.rfind(head, 0) == 0) found.push_back(l);
            ASSERT_EQ(2u, found.size()) << head << "\n" << Cp1251ToUtf8(all);
            EXPECT_NE(std::string::npos, found[0].find(" USD ")) << Cp1251ToUtf8(all);
            EXPECT_NE(std::string::npos, found[1].find(" EUR ")) << Cp1251ToUtf8(all);
            EXPECT_EQ(std::string::npos, found[0].find("840")) << Cp1251ToUtf8(all);
        }
    }
}

} // namespace handforms_test

namespace handforms_test {

// What a line captioned so holds after its caption, "" when no line is.
std::string ValueUnder(const std::vector<std::string>& lines, const std::string& caption) {
    const std::string head = caption + ":";
    for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0) {
            const size_t at = l.find_first_not_of(' ', head.size());
            return at == std::string::npos ? std::string() : l.substr(at);
        }
    return {};
}

// A document prints its choices as its form names them, not by the figures
// stored: a request's check box yes or no, its sort order by the name the
// client's dictionary gives it (a code it lacks as it is), a currency by its
// letters (one kept by its letters as it is).
TEST_F(HandFormsTest, ADocumentsChoicesPrintAsItsFormNamesThem) {
    const KeptCurrencies kept;
    ASSERT_EQ(1, CCurrencyDictionary::InitDictionary(MainConnection));
    sChoiceAnalytic sort;
    sort.AnalyticType = 0, sort.AnalyticCode = 40;
    std::strcpy(sort.AnalyticName, "по номеру документа");
    ASSERT_EQ(1, sort.Add(0, MainConnection));
    const struct {
        const char* key;
        std::vector<Item> items;
        std::vector<std::pair<const char*, const char*>> printed; // caption, value
    } cases[] = {
        {"400",
         {{"IsUNPKorr", "1"}, {"IsNazn", "0"}, {"IsRTF", "1"}, {"SortBy", "40"}, {"IsSWIFT", "0"}},
         {{"С УНП и наименованием корр.", "да"},
          {"С назначением платежа", "нет"},
          {"Графические формы приложений", "да"},
          {"Сортировка", "по номеру документа"},
          {"Входящие платежи SWIFT", "нет"}}},
        {"600",
         {{"Flag", "1"}, {"SortBy", "41"}, {"CurrCode", "840"}},
         {{"Флаг включения переоценки", "да"}, {"Сортировка", "41"}, {"Валюта", "USD"}}},
        {"600", {{"CurrCode", "0"}}, {{"Валюта", "все валюты"}}},
        {"601", {{"Curr", "978"}, {"AllAccs", "1"}}, {{"Валюта", "EUR"}, {"Все счета", "да"}}},
        {"164",
         {{"CurrCode", "840"}, {"CurrCode2", "978"}, {"CurrEqual", "933"}, {"CurrISO", "USD"}},
         {{"Валюта гарантии", "USD"},
          {"Валюта обязательства", "EUR"},
          {"Валюта эквивалента", "BYN"},
          {"Код валюты гарантии", "USD"}}},
        {"360", {{"ValCode", "840"}}, {{"Валюта", "USD"}}},
        {"25", {{"Val", "933"}, {"Curval", "BYN"}}, {{"Валюта", "BYN"}, {"Валюта (код ISO)", "BYN"}}},
        {"314", {{"IsStockRate", "0"}}, {{"Курс биржи", "нет"}}},
        {"354", {{"IsStockRate", "1"}}, {{"Курс биржи", "да"}}},
        {"192", {{"PPCheck", "1"}}, {{"К платежному поручению", "да"}}},
        // Whose commissions a box is.
        {"164",
         {{"CommisPrncpl6", "X"}, {"CommisBenef6", ""}},
         {{"Комиссии за счет Принципала: все", "X"}, {"Комиссии за счет Бенефициара: все", ""}}},
        {"900",
         {{"Sort", "2"}, {"SortDate", "1"}, {"OnlyNew", "1"}},
         {{"Сортировка", "по валюте"},
          {"Сортировка по дате", "по дате документа"},
          {"Только новые документы", "да"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<Item> items = {{"-01", c.key}};
        items.insert(items.end(), c.items.begin(), c.items.end());
        const std::vector<std::string> lines = Printed(items);
        for (const auto& [caption, value] : c.printed)
            EXPECT_EQ(value, ValueUnder(lines, caption)) << caption << "\n" << Cp1251ToUtf8(Joined(lines));
    }
}

} // namespace handforms_test

namespace handforms_test {

// Every statement prints each document's counterparty and purpose whole under
// the document, before the next one: a purpose holding a line break as the
// payer typed it goes on past the break, a name's longest word is not cut.
TEST_F(HandFormsTest, AStatementPrintsEachDocumentsNameAndPurposeWholeUnderIt) {
    const std::string purpose = "Оплата по счету № 318 от 01.12.2026 за ёлочные игрушки и\r\n"
                                "гирлянды светодиодные для офиса, в том числе НДС 20% - 3.50, "
                                "договор поставки № 7 от 05.11.2026";
    const std::string flat = "Оплата по счету № 318 от 01.12.2026 за ёлочные игрушки и "
                             "гирлянды светодиодные для офиса, в том числе НДС 20% - 3.50, "
                             "договор поставки № 7 от 05.11.2026";
    const std::string name = "Общество с ограниченной ответственностью \"Ёлочка\"";
    for (const char* key : {"3", "4", "5", "6", "80", "81", "800"}) {
        SCOPED_TRACE(std::string("statement ") + key);
        const bool currency = std::string(key) == "5" || std::string(key) == "6";
        std::vector<Item> items = {{"-01", key}, {"Date", "31.12.2026"}};
        for (int d = 0; d < 2; ++d) {
            items.push_back({"DocDate", "31.12.2026"});
            items.push_back({"Num", d == 0 ? "111" : "222"});
            items.push_back({currency ? "DebQ" : "Db", "10.00"});
            items.push_back({currency ? "CreQ" : "Credit", "0.00"});
            if (currency) items.push_back({"I2", "USD"});
            items.push_back({"KorName", d == 0 ? name : "ИП Ёлкин"});
            items.push_back({"Acc", "BY13PJCB30120012345678900933"});
            items.push_back({"Nazn", d == 0 ? purpose : "Возврат"});
        }
        const std::vector<std::string> lines = Printed(items);
        const std::string all = Joined(lines);
        const size_t first = all.find("N 111"), second = all.find("N 222");
        ASSERT_LT(first, second) << Cp1251ToUtf8(all);
        // The first document's lines, on one line, its runs of blanks one blank.
        std::string own;
        for (const char c : all.substr(first, second - first))
            if ((c != ' ' && c != '\n') || (!own.empty() && own.back() != ' ')) own += c == '\n' ? ' ' : c;
        EXPECT_NE(std::string::npos, own.find(flat)) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, own.find(name)) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, all.find("Возврат", second)) << Cp1251ToUtf8(all);
        for (const std::string& l : lines)
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
    }
}

// A letter's attached files print by their names under a caption a person
// reads, without the workstation's folders or the program's own marks.
TEST_F(HandFormsTest, ALettersAttachedFilesPrintByTheirNames) {
    const std::string files =
        "FTFileName=scan.pdf~FTFilePath=/home/buh/docs/scan.pdf~FTUser=buh~FTEndAttach=1~"
        "FTFileName=акт сверки.xls~FTFilePath=/home/buh/docs/акт сверки.xls~FTUser=buh~"
        "FTEndAttach=1~";
    for (const std::string& table : {files, std::string()}) {
        SCOPED_TRACE(table.empty() ? "no files" : "two files");
        const std::vector<std::string> lines = Printed(
            {{"-01", "201"}, {"Subject", "Акт сверки"}, {"Text", "Направляем акт"}, {"_FTable", table}});
        const std::string all = Joined(lines);
        for (const char* internal : {"FTFileName", "FTFilePath", "FTUser", "FTEndAttach", "/home/buh"})
            EXPECT_EQ(std::string::npos, all.find(internal)) << internal << "\n" << Cp1251ToUtf8(all);
        if (table.empty()) {
            EXPECT_NE(std::string::npos, all.find("файлов нет")) << Cp1251ToUtf8(all);
            continue;
        }
        EXPECT_NE(std::string::npos, all.find("| Файл")) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, all.find("scan.pdf")) << Cp1251ToUtf8(all);
        EXPECT_NE(std::string::npos, all.find("акт сверки.xls")) << Cp1251ToUtf8(all);
    }
}

// A currency application's amount in words, written without its currency as
// the bank reads it, prints with the application's currency beside it.
TEST_F(HandFormsTest, ACurrencyApplicationsWordsNameItsCurrency) {
    for (const char* type : {"314", "312", "335", "313", "333", "354"}) {
        SCOPED_TRACE(type);
        const std::vector<std::string> lines = Printed(
            {{"-01", type}, {"ValISO", "USD"}, {"AmountSpell", "15000.00 (Пятнадцать тысяч  /00/ )"}});
        bool named = false;
        for (const std::string& l : lines) {
            named = named ||
                    (l.find("Пятнадцать тысяч") != std::string::npos && l.find("USD") != std::string::npos);
            EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        }
        EXPECT_TRUE(named) << Cp1251ToUtf8(Joined(lines));
    }
}

} // namespace handforms_test

namespace handforms_test {

// A letter's amount is there only where it was typed: its form stores an
// amount left alone as 0.00, which prints no line; a typed one prints whole,
// in the fine report's RTF print on the same line as in the text print.
TEST_F(HandFormsTest, ALettersAmountPrintsOnlyWhereItWasTyped) {
    const struct {
        const char* stored;
        const char* printed; // "" no line
    } cases[] = {{"0.00", ""},
                 {"", ""},
                 {" 0 ", ""},
                 {"1500.50", "1,500.50"},
                 {"0.01", "0.01"},
                 {"7", "7.00"},
                 {"99999999999.99", "99,999,999,999.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.stored + "'");
        const std::vector<Item> letter = {
            {"-01", "201"}, {"Subject", "Акт сверки"}, {"Text", "Направляем акт"}, {"Summa", c.stored}};
        const std::vector<std::string> lines = Printed(letter);
        const std::string all = Joined(lines);
        EXPECT_EQ(c.printed, ValueUnder(lines, "Сумма")) << Cp1251ToUtf8(all);
        if (!*c.printed) {
            EXPECT_EQ("", LineOf(lines, "Сумма")) << Cp1251ToUtf8(all);
        }
        EXPECT_EQ("Акт сверки", ValueUnder(lines, "Тема")) << Cp1251ToUtf8(all);

        // The same letter through the journal's print list with the fine report on.
        const std::string rtf = PrintedRtf(inst, letter);
        const std::vector<std::string> fine = RtfLines(rtf);
        const std::string text = Joined(fine);
        EXPECT_TRUE(GroupsBalanced(rtf)) << rtf;
        EXPECT_EQ(c.printed, ValueUnder(fine, "Сумма")) << Cp1251ToUtf8(text);
        EXPECT_EQ(LineOf(lines, "Сумма"), LineOf(fine, "Сумма")) << Cp1251ToUtf8(text);
        EXPECT_EQ(!*c.printed, text.find("Сумма") == std::string::npos) << Cp1251ToUtf8(text);
        EXPECT_EQ("Акт сверки", ValueUnder(fine, "Тема")) << Cp1251ToUtf8(text);
        EXPECT_EQ("Направляем акт", ValueUnder(fine, "Текст письма")) << Cp1251ToUtf8(text);
        EXPECT_EQ(std::string::npos, text.find("<?>")) << Cp1251ToUtf8(text);
    }
    // A statement's turnover of none is a figure the bank states: it still prints 0.00.
    const std::vector<std::string> statement =
        Printed({{"-01", "3"}, {"Date", "31.12.2026"}, {"DB", "0.00"}, {"CR", "5.00"}});
    EXPECT_NE(std::string::npos, LineOf(statement, "Обороты").find("0.00")) << Cp1251ToUtf8(Joined(statement));
}

// A SWIFT transfer prints its choices by name and leaves out the fields the
// transfer holds nothing in (a field 56 not given, a conversion's amount of
// 0.00, a loan's term not chosen), its caption's lines with them.
TEST_F(HandFormsTest, ASwiftTransferPrintsItsChoicesByNameAndNoEmptyField) {
    for (const char* key : {"48", "63", "148", "49", "149"}) {
        SCOPED_TRACE(key);
        const bool rouble = std::string(key).back() == '9';
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(filled ? "filled" : "empty");
            const std::vector<std::string> lines = Printed({{"-01", key},
                                                            {"Number", "17"},
                                                            {"005", "1000.00"},
                                                            {"IsQuick", filled ? "1" : "0"},
                                                            {"Conv", filled ? "1" : "0"},
                                                            {"AmConv", filled ? "250.00" : "0.00"},
                                                            {"PSPNoReg", "0"},
                                                            {"LangOrderOfPayment", filled ? "1" : ""},
                                                            {"TypeOper", filled ? "3" : ""},
                                                            {"OperTimeCode", filled ? "12" : "-1"},
                                                            {"Name56", filled ? "COMMERZBANK AG" : ""},
                                                            {"CorrAcc56", ""},
                                                            {"PS_Sum", ""},
                                                            {"Sender", "ООО \"Демо\""}});
            const std::string all = Joined(lines);
            const auto under = [&](const char* caption) { return ValueUnder(lines, caption); };
            EXPECT_NE(std::string::npos, under("Сумма").find("1,000.00")) << Cp1251ToUtf8(all);
            EXPECT_EQ(filled ? "да" : "нет", under("Срочный")) << Cp1251ToUtf8(all);
            EXPECT_EQ(filled ? "да" : "нет", under("С конверсией")) << Cp1251ToUtf8(all);
            EXPECT_EQ("нет", under("Регистрация сделки не требуется")) << Cp1251ToUtf8(all);
            EXPECT_EQ(filled ? "250.00" : "", under("Сумма конверсии")) << Cp1251ToUtf8(all);
            EXPECT_EQ(filled ? "займы, кредиты" : "", under("Группа кода операции")) << Cp1251ToUtf8(all);
            EXPECT_EQ(filled ? "12" : "", under("Срок привлечения займа, кредита")) << Cp1251ToUtf8(all);
            for (const char* gone : {"56: Счет банка-посредника", "Сумма по паспорту сделки", "Дата исполнения",
                                     "Назначение платежа (на"})
                EXPECT_EQ("", LineOf(lines, gone)) << gone << "\n" << Cp1251ToUtf8(all);
            if (filled) {
                EXPECT_NE("", LineOf(lines, "Сумма конверсии")) << Cp1251ToUtf8(all);
            }
            if (!rouble) {
                EXPECT_EQ(filled ? "английский" : "", under("Язык назначения платежа")) << Cp1251ToUtf8(all);
                // A caption of two lines goes with its value, or stays with it.
                EXPECT_EQ(filled, LineOf(lines, "56: Наименование и адрес") != "") << Cp1251ToUtf8(all);
                EXPECT_EQ(filled ? "COMMERZBANK AG" : "", under("банка-посредника")) << Cp1251ToUtf8(all);
            }
            for (const std::string& l : lines)
                EXPECT_LE(l.size(), 80u) << Cp1251ToUtf8(l);
        }
    }
}

} // namespace handforms_test

namespace handforms_test {

// The lines from the first that begins with the text up to the next empty
// one, each without its trailing blanks; none where no line begins so.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (out.empty() && l.rfind(start, 0) != 0) continue;
        const std::string trimmed = l.substr(0, l.find_last_not_of(' ') + 1);
        if (trimmed.empty()) break;
        out.push_back(trimmed);
    }
    return out;
}

// The fine report's RTF print reads as the text print of the same document:
// an amount in figures with its thousands apart, right-aligned on its line;
// a table of no row says its form's word on its caption's line ("файлов нет"
// of a letter, "нет" of a transfer's deal passports), and a table of rows
// stands under its caption line for line as in the text.
TEST_F(HandFormsTest, TheFineReportPrintsAmountsAndTablesAsTheTextPrintDoes) {
    const std::string files = "FTFileName=scan.pdf~FTFilePath=/home/buh/scan.pdf~FTUser=buh~FTEndAttach=1~"
                              "FTFileName=акт.xls~FTFilePath=/home/buh/акт.xls~FTUser=buh~FTEndAttach=1~";
    const std::string passports = "DatePP=01.12.2026~NumPP1=12345/0001~SumPP=1500~"
                                  "DatePP=02.12.2026~NumPP1=12345/0002~SumPP=250000.5~";
    const struct {
        std::vector<Item> items;
        const char* caption; // of the table
        const char* captionLine;
        const char* amount; // the "Сумма" line's figure
    } cases[] = {
        {{{"-01", "201"}, {"Subject", "Акт"}, {"Summa", "7"}, {"_FTable", ""}},
         "Список вложенных файлов",
         "Список вложенных файлов: файлов нет",
         "7.00"},
        {{{"-01", "201"}, {"Subject", "Акт"}, {"Summa", "1500.5"}, {"_FTable", files}},
         "Список вложенных файлов",
         "Список вложенных файлов:",
         "1,500.50"},
        {{{"-01", "48"}, {"Number", "17"}, {"005", "250000"}, {"_Table", ""}},
         "Список паспортов сделки",
         "Список паспортов сделки: нет",
         "250,000.00"},
        {{{"-01", "48"}, {"Number", "17"}, {"005", "99999999999.99"}, {"_Table", passports}},
         "Список паспортов сделки",
         "Список паспортов сделки:",
         "99,999,999,999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captionLine);
        const std::vector<std::string> text = Printed(c.items);
        const std::vector<std::string> fine = RtfLines(PrintedRtf(inst, c.items));
        const std::string both = Cp1251ToUtf8(Joined(text) + "----\n" + Joined(fine));
        EXPECT_EQ(c.amount, ValueUnder(text, "Сумма")) << both;
        EXPECT_EQ(c.amount, ValueUnder(fine, "Сумма")) << both;
        EXPECT_EQ(LineOf(text, "Сумма:"), LineOf(fine, "Сумма:")) << both;
        const std::vector<std::string> table = LinesFrom(text, c.caption);
        ASSERT_FALSE(table.empty()) << both;
        EXPECT_EQ(c.captionLine, table.front()) << both;
        EXPECT_EQ(table, LinesFrom(fine, c.caption)) << both;
    }
}

} // namespace handforms_test
