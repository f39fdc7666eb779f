// What the standing order's tests share: an installation with the client's
// dollar account beside its rouble one, and a valid order of each edition.
#pragma once
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace standing_test {

// Builds a complete standing order in memory, in the record q, for tests to vary. MakeOrder starts
// the record afresh and fills it through Set; a test can then call Set again for the value it is
// about and read results back with Param. The constructor prepares the dictionaries, the answer to
// messages and the dollar account. The date helpers stand outside the fixture, so tests built on
// another fixture can use them too.
constexpr const char* kDollarAcc = "BY60DEMO30120012345678900840";
constexpr const char* kForeignAcc = "DE89370400440532013000";

inline std::string DateText(const Date& d) {
    char text[Date::StrSize] = {};
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// What a user types into a date edit: its digits; the edit puts the points.
inline std::string DateKeys(const std::string& date) {
    // "05.03.2024" becomes "05032024"; text without points comes back as it was.
    std::string keys;
    for (char c : date)
        if (c != '.') keys += c;
    return keys;
}

// Dropping the time of day makes two calls on one day give equal dates, and Today() + 30 a whole
// day.
inline Date Today() {
    Date d;
    d.ResetZeroTime();
    return d;
}

// The setup is in the constructor, so a derived fixture may write its own SetUp without calling
// this one. The members, session and ui among them, are already built when the constructor's body
// runs.
class StandingWorld : public testing::Test {
protected:
    StandingWorld() {
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        MainConnection->SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
            "DivisionCode, DivisionAddress) VALUES (3012, 12345678, 8, 840, 'BY60DEMO30120012345678900840', "
            "1, 1, "
            "'ООО \"Демо\"', '795', '')");
        // EXPECT, because GoogleTest's ASSERT macros can't be used in a constructor.
        EXPECT_EQ(1, MainConnection->ExecProc());
    }

    // A valid order of the edition, as the form writes it.
    void MakeOrder(bool rouble) {
        // A new record drops whatever an earlier MakeOrder or Set left behind.
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = rouble ? 130 : 131;
        const std::string today = DateText(Today()), term = DateText(Today() + 30);
        char national[16];
        // The rouble edition takes its currency code from the global data, while the 131 edition
        // has 840 written out.
        std::snprintf(national, sizeof national, "%ld", static_cast<long>(GetGlobalData()->NatCurrency));
        // Both editions get the same names; a value an edition lacks is written empty, as UNNRec
        // is for 131. The list holds plain pointers, so today, term and national must live until
        // Set returns.
        Set({{"Version", "1"},
             {"Name", "ООО ДЕМО"},
             {"UNN", "190000020"},
             {"N_plt", "5"},
             {"DatePlt", today.c_str()},
             {"IsQuick", "0"},
             {"Acc", rouble ? abernyx_test::kPayerAcc : kDollarAcc},
             {"KorName", "ACME LTD"},
             {"KorAcc", rouble ? abernyx_test::kPayeeAcc : kForeignAcc},
             {"004", rouble ? "100.00" : "150.25"},
             {"M04", ""},
             {"ABW", ""},
             {"026", rouble ? national : "840"},
             {"ISO", ""},
             {"ISON", ""},
             {"AmountMode", "0"},
             {"MFO1", abernyx_test::kBic},
             {"MFO2", rouble ? abernyx_test::kBic : "DEUTDEFF"},
             {"Bank1", ""},
             {"Bank2", rouble ? "" : "DEUTSCHE BANK"},
             {"NaznText", "ОПЛАТА АРЕНДЫ"},
             {"NaznText1", ""},
             {"NaznText2", ""},
             {"TermPlat", term.c_str()},
             {"UNNRec", rouble ? "190000033" : ""},
             {"Plat1", ""},
             {"UNN2", ""},
             {"E", "SHA"},
             {"X", ""},
             {"Y", ""},
             {"Z", ""},
             {"C1", ""},
             {"C2", ""},
             {"CBU2", ""},
             {"OPlt", ""},
             {"AccComm", ""}});
    }
    // Overwrites the value where the name exists, in each parameter of that name, and appends it
    // otherwise. On the empty record of MakeOrder the list's order therefore becomes the record's
    // order; a later Set({{"004", "0.00"}}) changes the amount in place and leaves the length
    // alone. Names are compared exactly, case included.
    void Set(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, CString(value));
        }
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }

    // Same balance account and client as the dollar account inserted above, with key 9 instead of
    // 8.
    const Account account{3012, 12345678, 9};
    // Declared before session, so it is built first and destroyed last of the two.
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

} // namespace standing_test
