// The check of a SWIFT transfer after its header rules: banks and parties,
// the purpose, the entrepreneur's data, the deal passport texts and the
// currency control of bank 7, for both editions, as the form's OK and
// CheckQuery run it on a record; and the routines the form shares with it.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "plugins/payments/common/swiftcheck.h"
#include "plugins/payments/common/swiftcheckparts.h"
#include "querytype.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using swift::Edition;
using Values = std::initializer_list<std::pair<const char*, const char*>>;

// Bank codes (MFO) of the editions' banks the rules name.
constexpr long kBank1 = 288, kBank5 = 795, kBank7 = 175, kBank9 = 964, kBank10 = 270, kBank13 = 117,
               kBank17 = 803, kBank18 = 816;
constexpr const char* kValidUnp = "190000020";

// Dates are given relative to today, so the tests don't depend on the day they run: DayText(2) is
// the day after tomorrow, DayText(-400) lies 400 days back.
std::string DayText(int offset) {
    Date day;
    day.ResetZeroTime();
    day = day + offset;
    char text[Date::StrSize];
    day.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Fixture that keeps one transfer record, changes a few of its values and runs the shared check on
// it. A test then looks at four things: the returned code, the field to go to, the boxes shown and
// what the check wrote back into the record. The bank is chosen through the passport, which
// outlives the test object, so its code and name are put back at the end.
class TransferRules : public testing::Test {
protected:
    TransferRules() {
        CBankDict::InitDictionary(MainConnection);
        // The name is an array and is copied whole here; the two bank codes are saved earlier, by
        // their member initialisers. All three copies are taken before a test can change the
        // originals.
        std::memcpy(savedBankName, GetPassport()->BankName, sizeof savedBankName);
        Reset(Edition::Cindravel);
    }
    ~TransferRules() override {
        GetPassport()->MFO = savedMfo;
        GetGlobalData()->MFO = savedGlobalMfo;
        std::memcpy(GetPassport()->BankName, savedBankName, sizeof savedBankName);
    }
    // A record each edition accepts, of a bank without rules of its own.
    void Reset(Edition edition) {
        // Builds a new record and also puts the bank back to 795. A test that wants another bank
        // must therefore call Bank after Reset, and parameters added by an earlier Set are gone.
        ed = edition;
        Bank(kBank5);
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = swift::QueryTypeOf(edition);
        q.Account = account;
        const std::string today = DayText(0);
        Set({{"Number", "7"},
             {"Date", today.c_str()},
             {"005", "100.00"},
             {"026", "933"},
             {"DateVal", today.c_str()},
             {"Conv", "0"},
             {"AmConv", "0.00"},
             {"CurrConv", "0"},
             {"Course", "0.0"},
             {"BEN", "[ ]"},
             {"OUR", "[X]"},
             {"SHA", "[ ]"},
             {"Acc", abernyx_test::kPayerAcc},
             {"MFO1", ""},
             {"Receiver", "ACME LTD"},
             {"OrderOfPayment", "PAYMENT FOR GOODS"},
             {"IsFiz", "0"}});
        // Cindravel's record pays 100.00 in currency 933 and names the bank by text. Dunstaval's
        // second Set overrides values of the first: the transfer becomes a conversion into 643,
        // with the amount moved from "005" to "AmConv".
        if (edition == Edition::Cindravel)
            Set({{"Option57", "D"}, {"BIC57", ""}, {"Name57", "COMMERZBANK AG"}, {"Option59", "Z"}});
        else
            Set({{"Conv", "1"},
                 {"CurrConv", "643"},
                 {"005", "0.00"},
                 {"AmConv", "100.00"},
                 {"Course", "0.03"},
                 {"BicRus57", "044525225"},
                 {"Name57", "ПАО СБЕРБАНК"},
                 {"KPP", "0"}});
    }
    // Overwrites the parameter of that name, or appends it when the record has none. The
    // difference matters to the check, which in places treats a missing parameter differently from
    // an empty one.
    void Set(Values values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, CString(value));
        }
    }
    // Changes the passport's code only. The nine-digit code in the global data is separate, and a
    // test that depends on it sets it itself.
    void Bank(long mfo) { GetPassport()->MFO = mfo; }
    // Runs the check once on the current record. Old messages are dropped first, so Shown and
    // Messages speak of this run alone. The focus starts at -5, which no expectation uses as a
    // field: a 0 or -1 found afterwards was written by the check. The argument is 1 for the check
    // of a stored record and 0 for the form's OK, and several rules differ between the two.
    long Check(int withoutForm = 1) {
        ui.clearMessages();
        focus = -5;
        return swift::CheckQueryInternal(ed, &q, nullptr, &focus, withoutForm);
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    bool Has(const char* name) const {
        for (const sInputParam& p : q.InputParams)
            if (!std::strcmp(p.Name, name)) return true;
        return false;
    }
    // Looks for a part of the text, so the tables below can hold just the piece that tells one
    // refusal from another.
    bool Shown(const char* text) const {
        for (const auto& m : ui.messages())
            if (m.text.Find(text) >= 0) return true;
        return false;
    }
    // The boxes hold text in code page 1251; it is turned into UTF-8 here so that a failed test
    // prints readable Russian.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8((m.caption + ": " + m.text).GetString()) + "\n";
        return all;
    }
    // Every box answered with its default, the OK button.
    void AnswerOk() {
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }

    const Account account{3012, 12345678, 9};
    // Member initialisers run before the constructor's body, so both codes are read before Reset
    // puts the passport on bank 795.
    const long savedMfo = GetPassport()->MFO, savedGlobalMfo = GetGlobalData()->MFO;
    char savedBankName[sizeof GetPassport()->BankName] = {};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
    Edition ed = Edition::Cindravel;
    int focus = 0;
};

// The other tests rest on this one: when a record with one changed value is refused, the change
// must be the reason, which holds only if the unchanged record passes without a box.
TEST_F(TransferRules, TheBaseRecordsAreAccepted) {
    for (Edition e : {Edition::Cindravel, Edition::Dunstaval}) {
        Reset(e);
        EXPECT_EQ(1, Check()) << Messages();
        EXPECT_TRUE(ui.messages().empty()) << Messages();
    }
}

// Each rule of the banks and parties refuses with its text and its field.
TEST_F(TransferRules, BanksAndPartiesAreRefusedByTheirRules) {
    // Each row gives the few values that break one rule, a piece of the expected text and the
    // field the user is sent to. Where bank 7's country rule is tested, a valid payer number is
    // set as well, so that the number can't be what refuses. The withoutForm column matters: that
    // country row runs as the form, the others as a stored record.
    const struct {
        Edition edition;
        long mfo;
        int withoutForm;
        Values values;
        const char* message;
        int focus;
    } cases[] = {
        // Only bank 10 looks the code up in the SWIFT directory.
        {Edition::Cindravel,
         kBank10,
         1,
         {{"Option57", "A"}, {"BIC57", "NOSUCHXX"}, {"KredCountryReg", "276"}},
         "не найдено в справочнике кодов SWIFT",
         5704},
        {Edition::Cindravel, kBank10, 1, {{"KredCountryReg", ""}}, "(KredCountryReg)", 1031},
        {Edition::Cindravel, kBank18, 1, {{"PCC", "0"}}, "Код страны регистрации бенефициара", 1012},
        {Edition::Cindravel, kBank7, 0, {{"UNNSend", kValidUnp}}, "\"Страна регистрации получателя\"", 1031},
        {Edition::Cindravel, kBank7, 1, {{"UNNSend", "0"}}, "(UNNSend) не задан.", 20200},
        {Edition::Cindravel, kBank7, 1, {{"UNNSend", "123"}}, "(UNNSend) задан неверно!.", 20200},
        {Edition::Dunstaval, kBank7, 1, {{"UNNSend", ""}}, "(UNNSend) не задан.", 20200},
        // Bank 18 of the transfer to Russia: a non-resident's bank needs its country.
        {Edition::Dunstaval,
         kBank18,
         1,
         {{"PCC", "0"}, {"IsBankBenNR", "1"}},
         "Код страны регистрации бенефициара",
         1012},
    };
    // The order is fixed: Reset replaces the record and the bank, so the row's bank and values
    // come after it. EXPECT is used throughout, so one failing row doesn't hide the rows behind
    // it.
    for (const auto& c : cases) {
        Reset(c.edition);
        Bank(c.mfo);
        Set(c.values);
        AnswerOk();
        EXPECT_EQ(swift::kRefused, Check(c.withoutForm)) << c.message;
        EXPECT_TRUE(Shown(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.focus, focus) << c.message;
    }
    // Other banks send to a code the directory lacks; bank 7 lets an empty
    // payer UNP through when setting 12 says so, and empties it.
    Reset(Edition::Cindravel);
    Bank(kBank5);
    // The same unknown code that the first row of the table has refused for bank 10.
    Set({{"Option57", "A"}, {"BIC57", "NOSUCHXX"}});
    EXPECT_EQ(1, Check()) << Messages();
    Reset(Edition::Cindravel);
    Bank(kBank7);
    SetBankSetting(12, "2", MainConnection);
    // Nine zeros count as no number at all, and the stored value ends up empty. Under the table's
    // rows for bank 7 a missing number was refused; setting 12 makes the difference.
    Set({{"UNNSend", "000000000"}});
    EXPECT_EQ(1, Check()) << Messages();
    EXPECT_EQ("", Param("UNNSend"));
    // A resident bank of Russia gets the country 643.
    Reset(Edition::Dunstaval);
    Bank(kBank18);
    // The twin of the table's last row: there IsBankBenNR is 1 and the missing country refuses,
    // here it is 0 and the check fills the country in.
    Set({{"PCC", "0"}, {"IsBankBenNR", "0"}});
    EXPECT_EQ(1, Check()) << Messages();
    EXPECT_EQ("643", Param("PCC"));
}

// Bank 13 cuts field 59 into four lines itself: what is left over is lost
// unless the user stops.
TEST_F(TransferRules, Bank13WarnsOfTheBeneficiaryTextThatWillNotFit) {
    Bank(kBank13);
    // Five lines of 35 letters are 175, one line more than the 140 that four lines hold. Cancel
    // refuses and leads to the field; OK on the next run accepts the same record, so the warning
    // leaves the decision to the user.
    Set({{"Receiver", std::string(5 * 35, 'A').c_str()}, {"UNNRec", "1"}});
    ui.answer(IDCANCEL);
    EXPECT_EQ(swift::kRefused, Check());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONWARNING), ui.messages()[0].type);
    EXPECT_EQ(5904, focus);
    ui.answer(IDOK);
    EXPECT_EQ(1, Check()) << Messages();
}

// Bank 17: a Belarusian bank's payee needs a UNP unless a natural person's
// account receives it.
TEST_F(TransferRules, Bank17AsksThePayeeUnpOfABelarusianBank) {
    // Ties the dictionary entry of bank 795 to the code 153001795, which the records below give as
    // "BIC57". The assertion on ExecProc stops the test if that preparation fails, since the
    // results below would mean nothing.
    MainConnection->SetLangCmd("UPDATE AnalyticCodes SET \"RelationAnCode#2\" = 153001795 WHERE AnalyticType "
                               "= 3 AND AnalyticCode = 795");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // Gives 153001803, the nine-digit form of bank 17's code 803. Bank() doesn't touch this value;
    // the fixture's destructor restores it.
    GetGlobalData()->MFO = 153001000 + kBank17;
    // Neither record gives the payee's number. The account starting 3014 is accepted without it,
    // the one starting 3012 is refused. The loop's account hides the fixture's member of the same
    // name.
    for (const auto& [account, accepted] :
         {std::pair<const char*, bool>{"3014000000000", true}, {"3012000000000", false}}) {
        Reset(Edition::Cindravel);
        Bank(kBank17);
        Set({{"Option57", "A"}, {"BIC57", "153001795"}, {"BankCode", ""}, {"AccRec", account}});
        AnswerOk();
        EXPECT_EQ(accepted ? 1 : swift::kRefused, Check()) << account << Messages();
        // Expected of the refused record too: the bank's code is filled in before the payee's
        // number is asked for, so a refusal doesn't mean that the record is unchanged.
        EXPECT_EQ("153001795", Param("BankCode"));
        if (!accepted) {
            EXPECT_EQ(1009, focus);
        }
    }
}

TEST_F(TransferRules, ThePurposeRulesOfEachBank) {
    // Rows on the purpose and the codes that go with it. A purpose of blanks counts as empty, and
    // LangOrderOfPayment picks which of the two texts bank 13 shows. In "1234.5678" the point is
    // the fifth character, and the message counts from 1. The last two rows reach the warning
    // about roubles by both ways: as the transfer's own currency, and as the currency converted
    // into. A focus of 0 or -1 means that the rule names no input field, yet still overwrites the
    // -5.
    const struct {
        long mfo;
        int withoutForm;
        Values values;
        const char* message;
        int focus;
        long result;
    } cases[] = {
        {kBank13,
         1,
         {{"OrderOfPayment", "   "},
          {"Option57", "A"},
          {"BIC57", "COBADEFF"},
          {"LangOrderOfPayment", "1"},
          {"UNNRec", "1"}},
         "Назначение платежа на английском должно быть",
         7000,
         swift::kRefused},
        {kBank13,
         1,
         {{"OrderOfPayment", "   "},
          {"Option57", "A"},
          {"BIC57", "COBADEFF"},
          {"LangOrderOfPayment", "0"},
          {"UNNRec", "1"}},
         "Назначение платежа должно быть",
         7000,
         swift::kRefused},
        {kBank1,
         0,
         {{"Option57", "A"}, {"BIC57", "COBADEFF"}, {"NaznTextLat", ""}},
         "Назначение платежа (на английском)",
         1034,
         swift::kRefused},
        {kBank5,
         1,
         {{"KodTNVED", "1234.5678"}},
         "содержит недопустимый символ '.' (позиция 5)",
         -1,
         swift::kRefused},
        {kBank5, 1, {{"NCode", "99999"}}, "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!", 1010, swift::kRefused},
        {kBank7,
         1,
         {{"UNNSend", kValidUnp}, {"026", "643"}, {"AccRec", "40702810900000012345"}},
         "Вы совершаете перевод в российских рублях (643)",
         0,
         swift::kRefused},
        {kBank7,
         1,
         {{"UNNSend", kValidUnp},
          {"Conv", "1"},
          {"CurrConv", "643"},
          {"005", "0.00"},
          {"AmConv", "5.00"},
          {"AccRec", "40702810900000012345"}},
         "Вы совершаете перевод в российских рублях (643)",
         0,
         swift::kRefused},
    };
    for (const auto& c : cases) {
        Reset(Edition::Cindravel);
        Bank(c.mfo);
        Set(c.values);
        AnswerOk();
        EXPECT_EQ(c.result, Check(c.withoutForm)) << c.message;
        EXPECT_TRUE(Shown(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.focus, focus) << c.message;
    }
    // The commodity code takes digits and commas; the English purpose is
    // only asked of bank 1's form.
    Reset(Edition::Cindravel);
    // Same digits as the refused row, with a comma in place of the point.
    Set({{"KodTNVED", "1234,5678"}});
    EXPECT_EQ(1, Check()) << Messages();
    Reset(Edition::Cindravel);
    Bank(kBank1);
    Set({{"Option57", "A"}, {"BIC57", "COBADEFF"}, {"NaznTextLat", ""}});
    // The record of bank 1's row in the table, now checked as a stored one: the empty English
    // purpose is let through.
    EXPECT_EQ(1, Check(1)) << Messages();
}

// Bank 1 sends field 70, field 72 and the English purpose as one text that
// must fit in the lengths of fields 70 and 72.
TEST_F(TransferRules, Bank1RefusesAJoinedPurposeLongerThanItsFields) {
    // FindParam leads into the description of the transfer type, which isn't part of the record
    // and is shared with other checks. The test shortens field 72 there, so it keeps a copy of the
    // old format and must write it back, or later tests would work with the short field.
    sQueryTypeParam* p72 = swift::TransferType(Edition::Cindravel).FindParam("SenderInfo72", 0);
    ASSERT_NE(nullptr, p72);
    const CString saved = p72->Type;
    auto format72 = [&](const char* format) { std::snprintf(p72->Type, sizeof p72->Type, "%s", format); };
    // As seeded, field 72 holds its 210 characters: the whole holds 350.
    CString message = "x";
    // The limit is the 140 characters of field 70 plus the length of field 72: 140 + 210 = 350.
    // The three parts here make 140 + 100 + 110 = 350 and just fit; one more letter gives 351.
    // Message starts as "x" to show that success empties it.
    EXPECT_EQ(1, swift::CheckPurposeJoinLength(Edition::Cindravel, CString('A', 140), CString('B', 100),
                                               CString('C', 110), &message));
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(0, swift::CheckPurposeJoinLength(Edition::Cindravel, CString('A', 140), CString('B', 100),
                                               CString('C', 111), &message));
    EXPECT_NE(-1, message.Find("не должна превышать 350 символов. Текущая длина 351 символов."))
        << Cp1251ToUtf8(message.GetString());
    // With field 72 cut to 10 characters the limit follows to 140 + 10 = 150. The parts 140 and 10
    // fill it exactly, and the single "B" between them makes 151.
    format72("C(10)");
    EXPECT_EQ(1, swift::CheckPurposeJoinLength(Edition::Cindravel, CString('A', 140), "", CString('C', 10),
                                               &message));
    EXPECT_EQ(0, swift::CheckPurposeJoinLength(Edition::Cindravel, CString('A', 140), "B", CString('C', 10),
                                               &message));
    EXPECT_NE(-1, message.Find("не должна превышать 150 символов. Текущая длина 151 символов."))
        << Cp1251ToUtf8(message.GetString());
    // Now through the whole check, with the format still at 10. The purpose has 17 characters, the
    // English one 20 and field 72 has 14, together 51. That is under 150, so the record passes
    // although field 72 alone is longer than 10: the sum is what counts.
    Bank(kBank1);
    Set({{"Option57", "A"},
         {"BIC57", "COBADEFF"},
         {"NaznTextLat", std::string(20, 'E').c_str()},
         {"SenderInfo72", "FOR CONTRACT 1"}});
    AnswerOk();
    const long rc = Check();
    // The format is put back before the result is looked at, so nothing between the check and the
    // restoring can leave the short field behind.
    format72(saved);
    EXPECT_EQ(1, rc) << Messages();
    // 140 letters and the 20 of the English purpose already pass 150, so the check refuses.
    Set({{"OrderOfPayment", std::string(140, 'P').c_str()}});
    format72("C(10)");
    const long refused = Check();
    format72(saved);
    EXPECT_EQ(-1, refused);
    EXPECT_TRUE(Shown("формируется путем соединения")) << Messages();
    EXPECT_EQ(0, focus);
}

// A purpose that goes on in field 72 keeps the blank that ends its first part; one that ends
// there loses its trailing blanks.
TEST_F(TransferRules, APurposeGoingOnInField72KeepsTheBlankBetweenItsParts) {
    // 139 letters and a blank fill the 140 characters of field 70 exactly. If the blank were
    // trimmed here, the last P and the word CONTRACT of field 72 would run together when the two
    // fields are read as one.
    const std::string first = std::string(139, 'P') + " ";
    Set({{"Option57", "A"},
         {"BIC57", "COBADEFF"},
         {"OrderOfPayment", first.c_str()},
         {"SenderInfo72", "CONTRACT 12"}});
    AnswerOk();
    EXPECT_EQ(1, Check()) << Messages();
    EXPECT_EQ(first, Param("OrderOfPayment"));
    // Only field 72 is emptied; the purpose is the same text as before. The blank now separates
    // nothing and goes, leaving 139 letters.
    Set({{"OrderOfPayment", first.c_str()}, {"SenderInfo72", ""}});
    EXPECT_EQ(1, Check()) << Messages();
    EXPECT_EQ(std::string(139, 'P'), Param("OrderOfPayment"));
}

// The entrepreneur's personal number leads the purpose of bank 13 (both
// editions); the beneficiary of a bank outside Russia leads Dunstaval's.
// Neither is added twice when the transfer is checked again.
TEST_F(TransferRules, PurposePrefixesAreAddedOnce) {
    // Settings of the organisation's passport: 9 marks it as an entrepreneur, 16 is the type of
    // the document and 19 the personal number. The number is stored in small letters here and must
    // appear in capitals in the purpose.
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "3", MainConnection);
    SetBankSetting(19, "3010101a001pb1", MainConnection);
    for (Edition e : {Edition::Cindravel, Edition::Dunstaval}) {
        Reset(e);
        Bank(kBank13);
        Set({{"UNNRec", "1"}, {"IsFiz", "0"}});
        // The second run gets the record the first one wrote. It has to recognise the prefix that
        // is already there, or the purpose would grow with each check.
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(1, Check()) << Messages();
            EXPECT_EQ("3010101A001PB1 PAYMENT FOR GOODS", Param("OrderOfPayment"));
        }
        // Too long to take the number: the user may cut the purpose or stop.
        const std::string longPurpose(135, 'P');
        // The number with its blank takes 15 characters, so 135 letters would make 150, ten over
        // the field. No refuses and leaves the purpose whole; Yes cuts it to 125 letters, and 15 +
        // 125 = 140.
        Set({{"OrderOfPayment", longPurpose.c_str()}});
        ui.answer(IDNO);
        EXPECT_EQ(swift::kRefused, Check());
        EXPECT_EQ(7000, focus);
        EXPECT_EQ(longPurpose, Param("OrderOfPayment"));
        ui.answer(IDYES);
        EXPECT_EQ(1, Check()) << Messages();
        EXPECT_EQ("3010101A001PB1 " + std::string(125, 'P'), Param("OrderOfPayment"));
    }
    // Both at once: the number, then the beneficiary before it.
    Reset(Edition::Dunstaval);
    Bank(kBank13);
    // The second run again has to leave the text alone, this time with two prefixes in front of
    // it. The beneficiary's part begins with a blank of its own.
    Set({{"IsBankBenNR", "1"}, {"ReceiverNR", "ABC"}});
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(1, Check()) << Messages();
        EXPECT_EQ(" ДЛЯ ABC 3010101A001PB1 PAYMENT FOR GOODS", Param("OrderOfPayment"));
    }
    Reset(Edition::Dunstaval);
    // Back at bank 795, which adds no personal number, so only the beneficiary is put in front.
    // SenderInfo72 is present though empty, which matters for the overflow below.
    Set({{"IsBankBenNR", "1"}, {"ReceiverNR", "ABC"}, {"AccRecNR", ""}, {"SenderInfo72", ""}});
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(1, Check()) << Messages();
        EXPECT_EQ(" ДЛЯ ABC PAYMENT FOR GOODS", Param("OrderOfPayment"));
        EXPECT_TRUE(ui.messages().empty()) << Messages();
    }
    // Field 72 takes what field 70 cannot hold; without it the rest is lost
    // and the user is told.
    Set({{"OrderOfPayment", std::string(140, 'P').c_str()}, {"AccRecNR", "DE89370400440532013000"}});
    ASSERT_EQ(1, Check()) << Messages();
    const std::string prefix = " ДЛЯ ABC  СЧЕТ DE89370400440532013000 ";
    EXPECT_EQ(prefix + std::string(140 - prefix.size(), 'P'), Param("OrderOfPayment"));
    EXPECT_EQ(std::string(prefix.size(), 'P'), Param("SenderInfo72"));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    Reset(Edition::Dunstaval);
    // After Reset the record has no SenderInfo72 parameter at all, not just an empty one. The text
    // pushed out has nowhere to go, so field 70 is cut at 140 and the warning appears, yet the
    // check still returns 1.
    Set({{"OrderOfPayment", std::string(140, 'P').c_str()}, {"IsBankBenNR", "1"}, {"ReceiverNR", "ABC"}});
    AnswerOk();
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ(140u, Param("OrderOfPayment").size());
    EXPECT_TRUE(Shown("Внимание! Платеж на нерезидента РФ.")) << Messages();
}

// The texts the bank receives of the deal passport and the payment details.
TEST_F(TransferRules, DealPassportAndPaymentDetailsTexts) {
    // The table text is a chain of name=value pairs, each closed by "~". A line break between
    // pairs does no harm, as the second row shows; its last pair has no closing "~" and is missing
    // from the result. The sum is checked but not printed: -5 is refused, 100.00 leaves no trace.
    // A day such as 31.02 is refused too. The column built is the expected return value and also
    // decides which output is compared, the text on 1 and the message on 0.
    const struct {
        const char* table;
        int built;
        const char* text;
    } lists[] = {
        {"DatePP=01.02.2024~NumPP1=12345678~NumPP2=1234~NumPP3=0001~SumPP=100.00~", 1,
         "01.02.2024 N 12345678/1234; 0001"},
        {"DatePP=01.02.2024~\r\nNumPP1=1~NumPP2=2~NumPP3=3", 1, "01.02.2024 N 1/2"},
        {"DatePP=01.02.2024~SumPP=-5~", 0,
         "Неверный формат суммы в списке дат и номеров паспорта сделки (_Table): -5"},
        {"DatePP=31.02.2024~", 0, "Неверный формат даты в списке дат и номеров паспорта сделки (_Table)\n"},
        {"", 1, ""},
    };
    for (const auto& l : lists) {
        CString text, message;
        EXPECT_EQ(l.built, swift::BuildDealPassportList(l.table, text, message)) << l.table;
        EXPECT_EQ(CString(l.text), l.built ? text : message) << l.table;
    }
    // The date is printed in the format set at run time, so its text can't be written into the
    // table. The row whose text is null uses this string instead.
    char march15[Date::StrSize];
    Date(15, 3, 2024).ToStr(march15, Date::GetFormat());
    // What the rows show: a six-digit date is day, month and two-digit year, and an impossible one
    // such as 310224 is left out and flagged while the numbers are still printed. A second number
    // without the first is ignored. The mark for no registration replaces everything else, and a
    // date with the list "X", without any number, gives an empty text.
    const struct {
        const char *pn1, *pn2, *reg, *date, *list, *noReg, *text;
        bool bad;
    } texts[] = {
        {"12345678", "1234", "", "150324", "", "", nullptr, false},
        {"12345678", "1234", "", "310224", "", "", "N 12345678/1234", true},
        {"", "1234", "REG1", "", "01.02.2024 N 1/2", "", "REG1; 01.02.2024 N 1/2", false},
        {"12345678", "1234", "", "", "", "1", "Регистрация сделки не требуется", false},
        {"", "", "", "150324", "X", "", "", false},
    };
    for (const auto& t : texts) {
        // Starts as the opposite of what is expected, so the function has to write the flag in
        // both cases, not only when the date is bad.
        bool bad = !t.bad;
        const CString text = swift::BuildDealPassportText(t.pn1, t.pn2, t.reg, t.date, t.list, t.noReg, &bad);
        EXPECT_EQ(t.text ? CString(t.text) : CString(march15) + " N 12345678/1234", text) << t.date;
        EXPECT_EQ(t.bad, bad);
    }
    // With nothing given the text is empty; as soon as one of the first five parts is there, the
    // empty ones among them are shown as "x". Country-like codes are filled up to three digits, 76
    // becoming 076 and 4 becoming 004, and the free text follows after a semicolon.
    EXPECT_EQ(CString(""), swift::BuildPaymentDetails("", "", "", "", "", ""));
    EXPECT_EQ(CString("10100-x-x-x-x"), swift::BuildPaymentDetails("10100", "", "", "", "", ""));
    EXPECT_EQ(CString("x-840-112-076-004; MORE"),
              swift::BuildPaymentDetails("", "840", "112", "76", "4", "MORE"));

    // Through the check: the texts are written where the record has them.
    Set({{"_Table", "DatePP=01.02.2024~NumPP1=1~NumPP2=2~"},
         {"PSPField2", "old"},
         {"PSPField", ""},
         {"PN1", "1"},
         {"PN2", "2"},
         {"PltDetail", ""},
         {"CO", "10100"},
         {"SrokPlt", DayText(2).c_str()}});
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ("01.02.2024 N 1/2", Param("PSPField2"));
    EXPECT_EQ("N 1/2; 01.02.2024 N 1/2", Param("PSPField"));
    EXPECT_EQ("Дата исполнения " + DayText(2) + " 10100-x-x-x-x", Param("PltDetail"));
    // A list it cannot read refuses without a field to go to.
    Set({{"_Table", "SumPP=abc~"}});
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check());
    // The 0 was written by the refusal: an untouched focus would still be -5.
    EXPECT_EQ(0, focus);
}

// The charge marks and the commission account's currency.
TEST_F(TransferRules, ChargeMarksAndTheCommissionCurrency) {
    // The "x" values stand in fields the check has to overwrite. The marks have a blank on one
    // side, in front of the first and behind the second. The commission account is the payer's own
    // account here, so its currency and the printed form of it are cleared.
    Set({{"OPORO", "1"},
         {"OUROUR", "1"},
         {"OPOROSz", "x"},
         {"OUROURSz", "x"},
         {"AccComm", abernyx_test::kPayerAcc},
         {"AccCommCurr", "840"},
         {"AccCommCurrSz", "x"}});
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ(" ОПОРО", Param("OPOROSz"));
    EXPECT_EQ("OUROUR ", Param("OUROURSz"));
    EXPECT_EQ("", Param("AccCommCurr"));
    EXPECT_EQ("", Param("AccCommCurrSz"));
    // Bank 17 keeps the currency even when the account is the payer's own, unlike the record
    // above. The form refuses currency 0, a stored record passes with it. With an empty account
    // the form clears the currency and its text, while a stored record keeps 840 and gets the text
    // "(840)".
    const struct {
        int withoutForm;
        const char* account;
        const char* currency;
        long result;
        const char* currencyAfter;
        const char* text;
    } cases[] = {
        {0, abernyx_test::kPayerAcc, "0", swift::kRefused, "0", ""},
        {1, abernyx_test::kPayerAcc, "0", 1, "0", ""},
        {0, abernyx_test::kPayerAcc, "840", 1, "840", "(840)"},
        {0, "", "840", 1, "", ""},
        {1, "", "840", 1, "840", "(840)"},
    };
    for (const auto& c : cases) {
        Reset(Edition::Cindravel);
        Bank(kBank17);
        Set({{"AccComm", c.account}, {"AccCommCurr", c.currency}, {"AccCommCurrSz", "x"}});
        AnswerOk();
        EXPECT_EQ(c.result, Check(c.withoutForm)) << c.withoutForm << " " << c.account << Messages();
        EXPECT_EQ(c.currencyAfter, Param("AccCommCurr"));
        EXPECT_EQ(c.text, Param("AccCommCurrSz"));
        if (c.result != 1) {
            EXPECT_TRUE(Shown("Пожалуйста введите код валюты счета для списания комиссии!"));
            EXPECT_EQ(1012, focus);
        }
    }
}

// Bank 7's form asks the currency-control details its operation code needs.
TEST_F(TransferRules, Bank7AsksTheCurrencyControlDetailsOfItsOperation) {
    const std::string start = DayText(-400), end = DayText(400);
    // The operation code decides what is asked: a loan date for 6812, the supplier's country for
    // 481, the contract's currency for 0110. Each row takes the shared record below, sets the code
    // where needed and leaves out one detail.
    const struct {
        Values values;
        const char* message;
    } cases[] = {
        {{{"AccComm", ""}}, "не задан счет списания комиссии"},
        {{{"CO", ""}}, "не выбран код операции"},
        {{{"CO", "0110"}, {"PCurr", ""}}, "не выбран код валюты оценки договора"},
        {{{"CO", "0110"}}, "не задан регистрационный номер сделки"},
        {{{"CO", "481"}, {"PTC", "0"}}, "не выбран код страны регистрации поставщика"},
        {{{"CO", "100"}, {"TypeOper", "2"}, {"KredCountryReg", "0"}, {"BankBY57", ""}},
         "\"Страна регистрации получателя\""},
        {{{"CO", "5000"}}, "не выбран статус проведения валютной операции"},
        {{{"CO", "6812"}, {"ZaimBeg", ""}}, "не задана дата получения суммы займа, кредита"},
        {{{"CO", "6000"}, {"StatusOper", "1"}, {"ZaimEnd", ""}},
         "не задана дата окончания договора займа, кредита"},
    };
    // Fills in the details the rows then take away one at a time. StatusOper stays empty here,
    // which the row for code 5000 relies on; a record that is to pass with code 6000 must set it.
    // PCC is present but empty, so that the check can be seen to fill it.
    auto base = [&] {
        Reset(Edition::Cindravel);
        Bank(kBank7);
        Set({{"UNNSend", kValidUnp},
             {"KredCountryReg", "276"},
             {"AccComm", abernyx_test::kPayerAcc},
             {"CO", "6000"},
             {"PCurr", "840"},
             {"PDC", "112"},
             {"PTC", "276"},
             {"PCC", ""},
             {"StatusOper", ""},
             {"ZaimBeg", start.c_str()},
             {"ZaimEnd", end.c_str()},
             {"TypeOper", ""},
             {"PSPNoReg", ""},
             {"PSPNum3", ""}});
    };
    for (const auto& c : cases) {
        base();
        Set(c.values);
        AnswerOk();
        // Argument 0, because these questions belong to the form alone.
        EXPECT_EQ(swift::kRefused, Check(0)) << c.message;
        EXPECT_TRUE(Shown(c.message)) << c.message << "\n" << Messages();
        // Only shows that a field was chosen. Which one it is isn't tied down here.
        EXPECT_NE(-5, focus);
    }
    // Complete: the beneficiary's country goes to the deal passport, the
    // loan gets its term, an interest without its mark is dropped, and goods
    // the purpose does not name are dropped too.
    base();
    // Loan dates 400 days back and 400 ahead give a term of 800 days, for which code 3 is
    // expected. Perc falls because PercCh is 0. The purpose is still "PAYMENT FOR GOODS", which
    // names neither cars nor trucks, so Vid_tovara is emptied.
    Set({{"StatusOper", "1"},
         {"Perc", "5"},
         {"PercCh", "0"},
         {"OperTimeCode", ""},
         {"Vid_tovara", "cars"},
         {"Desc_tovar", "TRUCKS"}});
    ASSERT_EQ(1, Check(0)) << Messages();
    EXPECT_EQ("276", Param("PCC"));
    EXPECT_EQ("3", Param("OperTimeCode"));
    EXPECT_EQ("", Param("Perc"));
    EXPECT_EQ("", Param("Vid_tovara"));
    // The goods are set again because the previous check emptied them. "cars" is found in "CARS
    // AND TRUCKS", so the comparison ignores case, and the stored value keeps its small letters.
    Set({{"OrderOfPayment", "CARS AND TRUCKS"}, {"Vid_tovara", "cars"}, {"Desc_tovar", "TRUCKS"}});
    ASSERT_EQ(1, Check(0)) << Messages();
    EXPECT_EQ("cars", Param("Vid_tovara"));
    // The transfer to Russia: its beneficiary's country is Russia.
    Reset(Edition::Dunstaval);
    Bank(kBank7);
    Set({{"UNNSend", kValidUnp},
         {"INNRec", "7707083893"},
         {"VO", "10100"},
         {"AccComm", abernyx_test::kPayerAcc},
         {"CO", "481"},
         {"PCurr", "840"},
         {"PDC", "112"},
         {"PTC", "643"},
         {"PCC", ""}});
    ASSERT_EQ(1, Check(0)) << Messages();
    EXPECT_EQ("643", Param("PCC"));
    // Only the payer's country is taken out of the record just accepted, so it alone can be the
    // cause of the refusal.
    Set({{"PDC", ""}});
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check(0));
    EXPECT_TRUE(Shown("не выбран код страны регистрации плательщика")) << Messages();
    // CheckQuery does not ask them, nor does a payment to a bank in Belarus.
    base();
    Set({{"CO", ""}});
    EXPECT_EQ(1, Check(1)) << Messages();
    // The operation code is still empty from the step before. The form would refuse that for a
    // foreign bank, but BankBY57 switches the questions off.
    Set({{"BankBY57", "795"}, {"UNNRec", kValidUnp}});
    EXPECT_EQ(1, Check(0)) << Messages();
}

TEST_F(TransferRules, TheCountryFollowsTheBeneficiarysName) {
    // Adds two countries to the dictionary the check reads. The entries have the form
    // "DE/GERMANY", and the part behind the slash is what gets appended to the beneficiary.
    for (const auto& [code, name] : {std::pair<long, const char*>{276, "DE/GERMANY"}, {250, "FR/FRANCE"}}) {
        CString sql;
        sql.Format("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
                   "\"Contents#1\") "
                   "VALUES (0, 18, %ld, 1, '%s', '%s')",
                   code, name, name);
        MainConnection->SetLangCmd(sql);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // KredCountryRegT remembers the ending that was appended, here ", GERMANY". It is what lets
    // the next check find that ending and take it off again.
    Set({{"KredCountryReg", "276"}, {"KredCountryRegT", ""}});
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ("ACME LTD, GERMANY", Param("Receiver"));
    EXPECT_EQ(", GERMANY", Param("KredCountryRegT"));
    // Only the code changes; the remembered ", GERMANY" stays in the record from the last check.
    // It is removed before ", FRANCE" is added, so the name doesn't collect two countries.
    Set({{"KredCountryReg", "250"}});
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ("ACME LTD, FRANCE", Param("Receiver"));
    // What would not fit is not appended.
    CString last = ", FRANCE", receiver = "ACME LTD, FRANCE";
    // The old ending is taken off first, leaving 8 characters. With the 9 of ", GERMANY" that
    // would be 17, over the limit of 12, so nothing is appended. The call still returns 1 and
    // still records the new ending; only a code without an entry, as 999 below, gives 0.
    EXPECT_EQ(1, swift::AppendCountryName(276, &last, &receiver, 12));
    EXPECT_EQ(CString("ACME LTD"), receiver);
    EXPECT_EQ(CString(", GERMANY"), last);
    EXPECT_EQ(0, swift::AppendCountryName(999, &last, &receiver, 140));
}

// The entrepreneur's address and document: the form refuses each missing
// item at its field; a stored record lists them and may take them from the
// organisation's passport.
TEST_F(TransferRules, TheEntrepreneursDataTakeTheFormsOrTheStoredRecordsCourse) {
    // The braces initialise a named list, so its values live as long as the variable and can be
    // set a second time further down.
    const Values empty = {{"IsFiz", "1"},   {"NameAdr", ""}, {"PassT", ""},    {"PassN", ""},
                          {"PassDate", ""}, {"PassDep", ""}, {"PassIdent", ""}};
    Set(empty);
    AnswerOk();
    // The form stops at the first missing item: one box about the address, though the document's
    // data are missing as well.
    EXPECT_EQ(swift::kRefused, Check(0));
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_TRUE(Shown("(NameAdr)"));
    EXPECT_EQ(1132, focus);
    // The stored record: the user declines and nothing changes.
    const CLIENT_SQUERY::sQuery before = q;
    ui.answer(IDNO);
    EXPECT_EQ(swift::kRefused, Check(1));
    ASSERT_EQ(1u, ui.messages().size());
    for (const char* line : {" (NameAdr)\n", " (PassT)\n", " (PassN)\n", " (PassDate)\n", " (PassDep)\n"})
        EXPECT_TRUE(Shown(line)) << line;
    for (size_t i = 0; i < q.InputParams.size(); ++i)
        EXPECT_EQ(before.InputParams[i].Value, q.InputParams[i].Value) << q.InputParams[i].Name;
    // Accepted: the passport's data, cut to their fields and upper-cased.
    std::snprintf(GetPassport()->Adress, sizeof GetPassport()->Adress, "%s",
                  "г. Минск, ул. Очень Длинная Улица, дом 125, квартира 7");
    // Source of the fill for a stored record: 16 gives the document's type, 17 its number, 18 its
    // date, 11 the issuing body and 19 the personal number. Setting 11 is left empty on purpose.
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2005", MainConnection);
    SetBankSetting(19, "", MainConnection);
    SetBankSetting(11, "", MainConnection);
    // Without an issuing body the fill cannot complete the document.
    ui.answer(IDYES);
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check(1));
    EXPECT_TRUE(Shown("отсутствуют реквизиты документа")) << Messages();
    // The address was cut to 35 characters, which here ends with the blank after the comma. It is
    // in the record although the check refused, so a fill that fails halfway leaves its traces.
    EXPECT_EQ("Г. МИНСК, УЛ. ОЧЕНЬ ДЛИННАЯ УЛИЦА, ", Param("NameAdr"));
    SetBankSetting(11, "Московским РУВД города Минска по улице", MainConnection);
    // Clears what the incomplete fill has written, so that the second attempt starts from empty
    // fields again.
    Set(empty);
    ui.answer(IDYES);
    EXPECT_EQ(1, Check(1)) << Messages();
    EXPECT_EQ("1", Param("PassT"));
    // Cut to 28 characters, so the last letter of the city's name is lost.
    EXPECT_EQ("МОСКОВСКИМ РУВД ГОРОДА МИНСК", Param("PassDep"));
    // A complete record whose document type dictionary 480 lacks.
    Set({{"PassT", "9"}});
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check(1));
    EXPECT_TRUE(Shown("Указанное значение не найдено в справочнике 480.")) << Messages();
    EXPECT_EQ(1134, focus);

    // Bank 17's document numbers; Cindravel leaves bank 13 alone, Dunstaval does not.
    const struct {
        Edition edition;
        long mfo;
        Values values;
        const char* message; // null: accepted
        int focus;
    } cases[] = {
        {Edition::Cindravel,
         kBank17,
         {{"PassT", "3"}, {"PassN", "mp1234567"}, {"PassIdent", "X1"}},
         "CCNNNNNNN, где CC - латинские буквы",
         0},
        {Edition::Cindravel,
         kBank17,
         {{"PassT", "3"}, {"PassN", "MP12345678"}, {"PassIdent", "X1"}},
         "CCNNNNNNN, где CC - латинские буквы",
         0},
        {Edition::Cindravel,
         kBank17,
         {{"PassT", "2"}, {"PassN", "MP-1234"}},
         "должно состоять только из латинских букв",
         0},
        {Edition::Cindravel,
         kBank17,
         {{"PassT", "6"}, {"PassN", "MP1234567"}, {"PassIdent", ""}},
         "(PassIdent)",
         0},
        {Edition::Cindravel, kBank17, {{"PassT", "2"}, {"PassN", "MP12345678901"}}, nullptr, 0},
        {Edition::Cindravel, kBank13, {{"NameAdr", ""}, {"UNNRec", "1"}}, nullptr, 0},
        {Edition::Dunstaval, kBank13, {{"NameAdr", ""}}, "(NameAdr)", 1132},
    };
    for (const auto& c : cases) {
        Reset(c.edition);
        Bank(c.mfo);
        // A complete set of data first, then the row's values over it, so that a refusal comes
        // from the row and not from a gap in the base.
        Set({{"IsFiz", "1"},
             {"NameAdr", "MINSK"},
             {"PassT", "1"},
             {"PassN", "MP1234567"},
             {"PassDate", "01.02.2005"},
             {"PassDep", "РУВД"},
             {"PassIdent", ""}});
        Set(c.values);
        AnswerOk();
        EXPECT_EQ(c.message ? swift::kRefused : 1, Check(0)) << (c.message ? c.message : "") << Messages();
        // An accepted row has no text or field to compare.
        if (!c.message) continue;
        EXPECT_TRUE(Shown(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.focus, focus) << c.message;
    }
}

// Bank 1 completes an entrepreneur's transfer from the passport before it
// goes; an issue date in the settings that is no date refuses it in order.
TEST_F(TransferRules, Bank1CompletesAnEntrepreneursTransfer) {
    std::snprintf(GetPassport()->Adress, sizeof GetPassport()->Adress, "%s", "г. Минск, ул. Ленина, 1");
    // All the settings the fill draws on are valid here, with the number in small letters to show
    // that it is stored in capitals.
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "3", MainConnection);
    SetBankSetting(17, "mp1234567", MainConnection);
    SetBankSetting(18, "01.02.2005", MainConnection);
    SetBankSetting(11, "РУВД", MainConnection);
    SetBankSetting(19, "3010101a001pb1", MainConnection);
    Bank(kBank1);
    // The base record says IsFiz is 0 and has none of the document's fields. The single Yes below
    // is enough to mark it as an entrepreneur's and to add them all.
    Set({{"Option57", "A"}, {"BIC57", "COBADEFF"}});
    ui.answer(IDYES);
    ASSERT_EQ(1, Check()) << Messages();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_TRUE(Shown("(PassT)\r\n- Серия и номер документа (PassN)")) << Messages();
    EXPECT_EQ("1", Param("IsFiz"));
    EXPECT_EQ("3", Param("PassT"));
    EXPECT_EQ("MP1234567", Param("PassN"));
    EXPECT_EQ("3010101A001PB1", Param("PassIdent"));
    EXPECT_EQ("DOC", Param("DOC"));
    EXPECT_EQ("Г. МИНСК, УЛ. ЛЕНИНА, 1", Param("NameAdr"));
    // Checked again, nothing is asked.
    EXPECT_EQ(1, Check()) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // An organisation with an entrepreneur's account (3013) that the passport
    // does not mark as one sends nothing through bank 1.
    MainConnection->SetLangCmd("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey) VALUES (3013, 1, 1)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    SetBankSetting(9, "0", MainConnection);
    Reset(Edition::Cindravel);
    Bank(kBank1);
    Set({{"Option57", "A"}, {"BIC57", "COBADEFF"}});
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check(1));
    EXPECT_TRUE(Shown("не установлен признак \"Индивидуальный предприниматель\"")) << Messages();
    // Bank 1's form requires an English purpose, so it is given here; otherwise that rule would
    // refuse. With it the form accepts the transfer, which shows that the missing mark stops
    // stored records only.
    Set({{"NaznTextLat", "PAYMENT"}});
    EXPECT_EQ(1, Check(0)) << Messages();
    SetBankSetting(9, "1", MainConnection);

    // A new record is needed: the completed one above would have no gaps, and the fill would not
    // be offered.
    Reset(Edition::Cindravel);
    Bank(kBank1);
    Set({{"Option57", "A"}, {"BIC57", "COBADEFF"}});
    // There is no 32 January. The user agrees to the fill, but the date can't be taken, so it is
    // reported as missing and the focus goes to its field.
    SetBankSetting(18, "32.01.2020", MainConnection);
    ui.answer(IDYES);
    AnswerOk();
    EXPECT_EQ(swift::kRefused, Check());
    EXPECT_TRUE(Shown("- Дата выдачи документа (PassDate)")) << Messages();
    EXPECT_EQ(1178, focus);
}

// Calls the two routines the form shares with the check directly, with single parameters instead
// of a whole record. This allows the exact list of missing items to be compared.
TEST_F(TransferRules, TheEntrepreneursDocumentAndAddressChecks) {
    auto item = [](const char* name, const char* value) { return sInputParam(0, 0, name, CString(value)); };
    // The column missing is the full text expected, in the fixed order type, number, date, issuing
    // body, personal number. Blanks count as empty and 31.02 as no date. Whether the personal
    // number is required depends on bank and type: bank 795 does without it for type 3, banks 17
    // and 1 don't.
    const struct {
        Edition edition;
        long mfo;
        const char* bankName;
        const char *type, *number, *date, *department, *ident;
        const char* missing; // null: complete
    } cases[] = {
        {Edition::Cindravel, kBank5, "", "1", "MP1", "01.02.2005", "РУВД", "", nullptr},
        {Edition::Cindravel, kBank5, "", "09", "MP1", "01.02.2005", "РУВД", "",
         "- Тип документа, удостоверяющего личность (PassT)\r\n"},
        {Edition::Cindravel, kBank5, "", "1", "  ", "31.02.2005", " ", "",
         "- Серия и номер документа (PassN)\r\n- Дата выдачи документа (PassDate)\r\n- Орган, выдавший "
         "документ (PassDep)\r\n"},
        {Edition::Cindravel, kBank5, "", "3", "MP1", "01.02.2005", "РУВД", "", nullptr},
        {Edition::Cindravel, kBank17, "", "3", "MP1", "01.02.2005", "РУВД", " ",
         "- Идентификационный (личный) номер (PassIdent)\r\n"},
        {Edition::Cindravel, kBank1, "", "6", "MP1", "01.02.2005", "РУВД", "",
         "- Идентификационный (личный) номер (PassIdent)\r\n"},
        // The transfer to Russia takes its bank by name; bank 1 needs the number for type 3 only.
        {Edition::Dunstaval, kBank5, "АЛЬФАРОС", "6", "MP1", "01.02.2005", "РУВД", "", nullptr},
        {Edition::Dunstaval, kBank5, "АЛЬФАРОС", "3", "MP1", "01.02.2005", "РУВД", "",
         "- Идентификационный (личный) номер (PassIdent)\r\n"},
    };
    for (const auto& c : cases) {
        Bank(c.mfo);
        // Written for each row, also when empty: Dunstaval's rule goes by this name, and a name
        // left from an earlier row would change the result.
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", c.bankName);
        sInputParam t = item("PassT", c.type), n = item("PassN", c.number), d = item("PassDate", c.date),
                    dep = item("PassDep", c.department), id = item("PassIdent", c.ident);
        CString error = "untouched";
        // Declined: -1 and the missing lines; complete: 1 without a box.
        ui.clearMessages();
        // A complete document raises no question, so an answer is prepared only for the rows that
        // miss something.
        if (c.missing) ui.answer(IDNO);
        // The last argument 1 lets the routine offer the fill. A complete document leaves the
        // error text as it was, which "untouched" makes visible.
        const int rc = swift::CheckIPPassport(c.edition, nullptr, &error, &t, &n, &d, &dep, &id, 1);
        EXPECT_EQ(c.missing ? -1 : 1, rc) << c.type << " " << c.mfo;
        EXPECT_EQ(CString(c.missing ? c.missing : "untouched"), error) << c.type << " " << c.mfo;
    }
    // Without asking: the box and -2.
    sInputParam none = item("PassN", "");
    ui.clearMessages();
    AnswerOk();
    // Null parameters are skipped, so only the empty number counts. With 0 as last argument there
    // is no offer to fill: a box appears and the result is -2, where a declined offer gave -1.
    EXPECT_EQ(-2, swift::CheckIPPassport(Edition::Cindravel, nullptr, nullptr, nullptr, &none, nullptr,
                                         nullptr, nullptr, 0));
    EXPECT_EQ(1u, ui.messages().size());

    // The limit is 35 characters, tested on both sides with 35 and 36. The passport's own address
    // has 36, so even a Yes in the last row can't produce a usable one.
    std::snprintf(GetPassport()->Adress, sizeof GetPassport()->Adress, "%s", std::string(36, 'A').c_str());
    const std::string fits(35, 'B'), tooLong(36, 'B');
    const struct {
        const char* address;
        int ask;
        int answer;
        int result;
        const char* after;
    } addresses[] = {
        {"ABC", 0, 0, 1, "ABC"},
        {"   ", 0, 0, -1, ""},
        {fits.c_str(), 0, 0, 1, nullptr},
        {tooLong.c_str(), 0, 0, -1, nullptr},
        {"", 1, IDNO, -1, ""},
        // The passport's address is too long as well.
        {"", 1, IDYES, -1, nullptr},
    };
    for (const auto& a : addresses) {
        const std::string given = a.address;
        sInputParam address = item("NameAdr", given.c_str());
        // An answer of 0 in the table means that no question is expected.
        if (a.answer) ui.answer(a.answer);
        EXPECT_EQ(a.result, swift::CheckPayerAddress(nullptr, &address, a.ask)) << given;
        if (a.after) {
            EXPECT_EQ(CString(a.after), address.Value) << given;
        }
    }
    // Without an address parameter there is nothing to check, and the result is 1.
    EXPECT_EQ(1, swift::CheckPayerAddress(nullptr, nullptr, 0));
}

// Bank 13's field 72 carries "/OUROUR/" exactly while the transfer is an
// urgent one in dollars at the sender's charges.
TEST_F(TransferRules, Bank13MarksField72OfAnUrgentDollarTransfer) {
    // With conv at 0 the transfer's own currency counts; with conv at 1 the one converted into
    // does, so 933 to 840 gets the mark and 840 to 933 doesn't. A text that has the mark isn't
    // marked twice. When a condition fails, the mark is taken out with the blank behind it, even
    // from the middle: "AB/OUROUR/ CD" becomes "ABCD".
    const struct {
        long currency, convCurrency;
        int conv, urgent;
        bool our;
        const char *before, *after;
    } cases[] = {
        {840, 0, 0, 1, true, "INFO", "/OUROUR/ INFO"},
        {840, 0, 0, 1, true, "", "/OUROUR/ "},
        {840, 0, 0, 1, true, "/OUROUR/ INFO", "/OUROUR/ INFO"},
        {933, 840, 1, 1, true, "INFO", "/OUROUR/ INFO"},
        {840, 933, 1, 1, true, "INFO", "INFO"},
        {840, 0, 0, 0, true, "/OUROUR/ INFO", "INFO"},
        {840, 0, 0, 1, false, "AB/OUROUR/ CD", "ABCD"},
        {840, 0, 0, 0, true, "/OUROUR/", ""},
    };
    for (const auto& c : cases) {
        CString text = c.before;
        EXPECT_EQ(1, swift::ApplyOurOurCode(c.currency, c.convCurrency, c.conv, c.urgent, c.our, text))
            << c.before;
        EXPECT_EQ(CString(c.after), text) << c.before;
    }
    EXPECT_TRUE(ui.messages().empty());
    // Longer than field 72 may be: cut with the user's consent only.
    sQueryTypeParam* p72 = swift::TransferType(Edition::Cindravel).FindParam("SenderInfo72", 0);
    ASSERT_NE(nullptr, p72);
    const CString saved = p72->Type;
    // The mark and its blank take 9 characters and "INFO LONG" another 9, together 18 against 12.
    // The cut text keeps the mark and just three letters, "INF".
    std::snprintf(p72->Type, sizeof p72->Type, "%s", "C(12)");
    CString text = "INFO LONG";
    ui.answer(IDNO);
    const int declined = swift::ApplyOurOurCode(840, 0, 0, 1, true, text);
    // Copied now, because the second call changes the same text. Declining must return 0 and leave
    // it unmarked.
    const CString kept = text;
    ui.answer(IDYES);
    const int cut = swift::ApplyOurOurCode(840, 0, 0, 1, true, text);
    // As in the test of bank 1, the shared format is restored before the results are judged.
    std::snprintf(p72->Type, sizeof p72->Type, "%s", saved.GetString());
    EXPECT_EQ(0, declined);
    EXPECT_EQ(CString("INFO LONG"), kept);
    EXPECT_EQ(1, cut);
    EXPECT_EQ(CString("/OUROUR/ INF"), text);
    // The check marks the stored field.
    Bank(kBank13);
    // The base record has the sender's charges marked and no conversion, so dollars and the urgent
    // flag are all that is missing for the mark.
    Set({{"UNNRec", "1"}, {"026", "840"}, {"IsQuick", "1"}, {"SenderInfo72", "INFO"}});
    ASSERT_EQ(1, Check()) << Messages();
    EXPECT_EQ("/OUROUR/ INFO", Param("SenderInfo72"));
}

// A missing date on either side, or an end before the start, gives -1. A term of ten days gives 1
// and one of four years 4; the 800 days of bank 7's loan above lie between them with 3.
TEST(SwiftTerm, TheLoanTermNeedsBothDatesInOrder) {
    const Date none(0L), start(10, 1, 2024);
    EXPECT_EQ(-1, swift::GetOperTimeCode(none, start));
    EXPECT_EQ(-1, swift::GetOperTimeCode(start, none));
    EXPECT_EQ(-1, swift::GetOperTimeCode(Date(11, 1, 2024), start));
    EXPECT_EQ(1, swift::GetOperTimeCode(start, Date(20, 1, 2024)));
    EXPECT_EQ(4, swift::GetOperTimeCode(start, Date(10, 1, 2028)));
}

} // namespace
