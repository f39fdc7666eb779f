// A currency payment order that passes the check, in an installation of its
// own: the parameters of type 18 as the form writes them, the bank edition
// chosen by the test, and a currency account of the organisation.
#pragma once
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "querytype.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/installation_db.h"

namespace mordavine_test {

// The organisation's account in dollars, beside the demo account in roubles.
constexpr const char* kUsdAcc = "BY60DEMO30120012345678900840";
// A foreign beneficiary at a bank of the SWIFT directory.
constexpr const char* kForeignAcc = "DE89370400440532013000";

inline std::string Today() {
    char text[Date::StrSize];
    Date now;
    now.ToStr(text, DATE_DDMMYYYY);
    return text;
}

inline std::string DaysFromToday(long days) {
    char text[Date::StrSize];
    Date d;
    d.ResetZeroTime();
    d += days;
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Runs SQL on the test's database; 1 when it went through.
inline long Sql(const char* text) {
    MainConnection->SetLangCmd(text);
    return MainConnection->ExecProc();
}

inline std::string U8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

class OrderFixture : public testing::Test {
protected:
    OrderFixture() {
        CBankDict::InitDictionary(MainConnection);
        // The accounts are the administrator's to set up.
        test::AdminSql(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
            "DivisionCode, DivisionAddress) VALUES (3012, 12345678, 8, 840, 'BY60DEMO30120012345678900840', "
            "1, 1, "
            "'ООО \"Демо\"', '795', '')");
        SetEdition(0);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        q.QueryType = 18;
        q.Account = account;
        // Every parameter of the type, in its order, empty; then an order.
        sQueryType type;
        type.QueryType = 18;
        type.LoadParams(0, MainConnection, 1);
        for (const auto& p : type.Params)
            q.InputParams.emplace_back(0, 0, p.IdParam, CString());
        Set({{"Number", "12"},
             {"Date", Today().c_str()},
             {"005", "100.00"},
             {"026", "840"},
             {"Sender", "ООО \"ДЕМО\""},
             {"Acc", kUsdAcc},
             {"BankCode", "DEUTDEFFXXX"},
             {"BankName", "DEUTSCHE BANK AG, FRANKFURT AM MAIN"},
             {"AccRec", kForeignAcc},
             {"Receiver", "MUSTER GMBH"},
             {"OrderOfPayment", "PAYMENT FOR CONTRACT 7"},
             {"OPORO", "0"},
             {"OUROUR", "1"},
             {"X", "X"},
             {"E", "OUR"},
             {"IsQuick", "0"},
             {"UNNSend", "190000020"},
             {"Conv", "0"},
             {"CurrConv", "0"},
             {"ConvRev", "0"},
             {"Version", ""},
             {"TypeBank", "3"},
             {"IsFiz", "0"}});
    }

    // Edition 0 is a bank outside the list with a bank code outside it too.
    void SetEdition(int edition) {
        Passport* p = GetPassport();
        std::snprintf(p->BankName, sizeof p->BankName, "ОАО %s", abernyx_test::EditionName(edition));
        p->MFO = edition ? 795 : 999;
    }
    // The values are copied as the list is made: g++ 12 ends a temporary
    // string given by its c_str() (Today().c_str()) before the call runs.
    void Set(std::initializer_list<std::pair<const char*, CString>> values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, value);
        }
    }
    void SetAll(const std::vector<std::pair<const char*, const char*>>& values) {
        for (const auto& v : values)
            Set({v});
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    std::string LastMessage() const { return ui.messages().empty() ? "" : U8(ui.messages().back().text); }

    const Account account{3012, 12345678, 8};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

} // namespace mordavine_test
