// Tamborel2's check without the form, as another module calls CheckQuery:
// the header's refusals, the payer's account against the sending bank, one
// document kept and renamed, the bank's BIC and name filled in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "platform/win/codepage.h"
#include "pluginlib/sessionstart.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// Also the expected result of the first test, so it is written just as the check writes a list:
// Npp first, the sum with two decimals, a "~" after every cell.
constexpr const char* kRow =
    "Npp=1~NameDoc=Платежное требование~NumDoc=7~DateDoc=01.03.2024~SumDoc=99.00~SumDocStr=x~";

class DemandRecallCheck : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        // The check depends on the account formats and the bank dictionary, so both are set up
        // before a query is checked.
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // A change replaces a default by name: "-" leaves the parameter out altogether, "" keeps it
    // with an empty value, and a name not in the list changes nothing. BIC, BankName and Res start
    // with stale texts, so a test can see whether the check replaced them.
    static CLIENT_SQUERY::sQuery Recall(std::vector<std::pair<const char*, std::string>> changes) {
        std::vector<std::pair<const char*, std::string>> params = {
            {"003", "02.03.2024"},
            {"Acc", "BY71DEMO30120012345678900933"},
            {"ClientName", "ООО \"Демо\""},
            {"MFO", "795"},
            {"AccPlat", "BY50DEMO30120012345679100840"},
            {"NamePlat", "ООО \"Плательщик\""},
            {"_Table", kRow},
            {"BIC", "OLD"},
            {"BankName", "OLD"},
            {"Res", "x"},
            {"Version", ""},
        };
        for (auto& [name, value] : changes)
            for (auto& p : params)
                if (std::string(p.first) == name) p.second = value;
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 94;
        for (auto& [name, value] : params)
            if (value != "-") q.AddParam(sInputParam(0, 0, name, value.c_str()));
        return q;
    }
    static std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
        CString value;
        q.GetParam(name, value);
        return value.GetString();
    }
    // Goes through the module's exported entry with a null window, so the question about several
    // documents is not asked. Without the entry it returns 0, which is neither the 1 of a pass nor
    // the -11 of a refusal.
    long Check(CLIENT_SQUERY::sQuery& q) {
        CPluginModule module(session.installation().path("Res/Tamborel2.so").GetString());
        auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        EXPECT_NE(nullptr, check);
        return check ? check(&q, nullptr) : 0;
    }
    std::string Shown() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8((m.caption + ": " + m.text).GetString()) + "\n";
        return all;
    }
};

TEST_F(DemandRecallCheck, ARecallIsCompletedWithOneDocumentRenamedAndTheBanksNames) {
    // Rows 2 and 3 must go, "требование" becomes the full name and the sum 99 is written as 99.00,
    // which gives exactly kRow.
    const std::string three =
        std::string("Npp=1~NameDoc=требование~NumDoc=7~DateDoc=01.03.2024~SumDoc=99~SumDocStr=x~") +
        "Npp=2~NameDoc=Б~NumDoc=8~DateDoc=01.03.2024~SumDoc=1~SumDocStr=y~" +
        "Npp=3~NameDoc=В~NumDoc=9~DateDoc=01.03.2024~SumDoc=2~SumDocStr=z~";
    CLIENT_SQUERY::sQuery q = Recall({{"_Table", three}});
    EXPECT_EQ(1, Check(q)) << Shown();
    EXPECT_TRUE(ui.messages().empty()) << "without a window nothing is asked or told: " << Shown();
    EXPECT_EQ(Cp1251ToUtf8(kRow), Cp1251ToUtf8(Param(q, "_Table")))
        << "the first document stays, named as a payment demand";
    EXPECT_EQ("DEMOBY2X", Param(q, "BIC"));
    // The name itself belongs to the dictionary, so the test asks just that the stale text is gone
    // and something took its place.
    EXPECT_NE("OLD", Param(q, "BankName"));
    EXPECT_FALSE(Param(q, "BankName").empty());
    EXPECT_EQ("", Param(q, "Res"));
    EXPECT_EQ("2", Param(q, "Version"));
}

TEST_F(DemandRecallCheck, EachFaultIsRefusedWithItsReason) {
    struct Case {
        std::vector<std::pair<const char*, std::string>> changes;
        const char* reason; // the start of the one message shown
    };
    // One fault per case. The cut-off account fails the format and counts as not set, while the
    // OTHR account passes the format and fails against the BIC of bank 795. The _Table row with an
    // empty name holds text, yet yields the same refusal as an empty list.
    const Case cases[] = {
        {{{"003", ""}}, "Параметр \"Дата заявления\" (003) не задан"},
        {{{"Acc", "-"}}, "Параметр \"Текущий (расчетный) счет\" (Acc) не задан"},
        {{{"MFO", "-"}}, "Параметр \"Банк-отправитель\" (MFO) не задан"},
        {{{"AccPlat", "BY50DEMO301200123"}}, "Параметр \"Счет плательщика\" (AccPlat) не задан"},
        {{{"AccPlat", "BY28OTHR30120012345679100840"}},
         "Счет плательщика не соответствует банку-отправителю"},
        {{{"NamePlat", ""}}, "Параметр \"Наименование плательщика\" (NamePlat) не задан"},
        {{{"_Table", ""}}, "Параметр \"Список расчетных документов\" (_Table) не задан"},
        {{{"_Table", "NameDoc=~NumDoc=1~SumDocStr=x~"}},
         "Параметр \"Список расчетных документов\" (_Table) не задан"},
        // A text that is no date: the check's guard refuses, never a crash.
        {{{"003", "32.13.2024"}}, "Ошибка: Неизвестное исключение в CTamborelDlg::CheckQueryInternal"},
    };
    for (const Case& c : cases) {
        ui.clearMessages();
        CLIENT_SQUERY::sQuery q = Recall(c.changes);
        EXPECT_EQ(-11, Check(q)) << Cp1251ToUtf8(c.reason);
        // One message per case shows that the check ends at its first refusal.
        ASSERT_EQ(1u, ui.messages().size()) << Shown();
        const std::string shown = Shown();
        EXPECT_NE(std::string::npos, shown.find(Cp1251ToUtf8(c.reason))) << shown;
    }
    // Outside IBAN mode a 13-digit account passes, and a code that is no bank
    // of the dictionary fails after the list was written again.
    ui.clearMessages();
    // The mode is shared global data, so it is put back right after the call, before the texts are
    // examined.
    const long ibanMode = GetGlobalData()->IbanMode;
    GetGlobalData()->IbanMode = 0;
    CLIENT_SQUERY::sQuery q = Recall({{"MFO", "999"},
                                      {"AccPlat", "3012123456789"},
                                      {"_Table", "NameDoc=Иное~NumDoc=1~SumDoc=5~SumDocStr=x~"}});
    EXPECT_EQ(-11, Check(q));
    GetGlobalData()->IbanMode = ibanMode;
    EXPECT_NE(std::string::npos, Shown().find(Cp1251ToUtf8("(MFO) задан код, которого нет в аналитике 3")))
        << Shown();
    // The input had no Npp and the name "Иное"; both come out rewritten although bank 999 was
    // refused.
    EXPECT_EQ(0u, Param(q, "_Table").find("Npp=1~NameDoc=Платежное требование~NumDoc=1~"));
}

} // namespace
