// A payment request that passes the check, in an installation of its own:
// the organisation's own account as the recipient, a payer at the same bank,
// the register guards in force (upgrade version 59), and helpers that store
// requests and registers and read the register's link rows.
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
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace estravon_test {

using abernyx_test::kBic;
using abernyx_test::kPayeeAcc;
using abernyx_test::kPayerAcc;
using abernyx_test::kTreasuryAcc;
// The payer of the requests (debited), at the demo bank.
constexpr const char* kDebtorAcc = kPayeeAcc;
// The organisation's own account: the request's recipient.
constexpr const char* kOwnAcc = kPayerAcc;

inline std::string Today() {
    char text[Date::StrSize];
    Date now;
    now.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Runs SQL on the test's database; 1 when it went through.
inline long Sql(const char* text) {
    MainConnection->SetLangCmd(text);
    return MainConnection->ExecProc();
}

class RequestFixture : public testing::Test {
protected:
    RequestFixture() {
        CBankDict::InitDictionary(MainConnection);
        SetBank("ОАО \"Демобанк\"");
        GetPassport()->UpgradeVersion = 59;
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        q.QueryType = 29;
        q.Account = account;
        Set({{"DatePlt", Today().c_str()},
             {"N_plt", "12"},
             {"CPI", ""},
             {"NPI", ""},
             {"AddStr", "1"},
             {"FORM_R", ""},
             {"Version", ""},
             {"ISO", ""},
             {"004", "100.00"},
             {"KorAcc", kDebtorAcc},
             {"KorUNN", ""},
             {"KorName", "ООО ПЛАТЕЛЬЩИК"},
             {"MFO2", kBic},
             {"Bank2", ""},
             {"CBU2", "7"},
             {"MFO1", kBic},
             {"CBU", "7"},
             {"BankKorNR", ""},
             {"AccBankNR", ""},
             {"Acc", kOwnAcc},
             {"UNN", "190000020"},
             {"Name", "ООО ДЕМО"},
             {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 1"},
             {"NaznText1", ""},
             {"OchPlat", "22"},
             {"Plat1", ""},
             {"IDReestr", "0"},
             {"NReestr", ""},
             {"DateReestr", ""},
             {"X", ""},
             {"Y", ""},
             {"Z", ""}});
    }

    void SetBank(const char* name) {
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", name);
    }
    // The bank edition by number, as the built-in list knows them.
    void SetEdition(int edition) {
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО %s",
                      abernyx_test::EditionName(edition));
    }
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
    static std::string ParamOf(const CLIENT_SQUERY::sQuery& r, const char* name) {
        CString v;
        r.GetParam(name, v);
        return v.GetString();
    }
    // The request as it stands, stored with a status; its ID.
    long StoreRequest(long status = 16) {
        CLIENT_SQUERY::sQuery stored = q;
        stored.Err.Status = status;
        EXPECT_EQ(1, stored.Insert(nullptr, 1));
        return stored.ID;
    }
    // A register (type 30) with a list text and status; its ID.
    long StoreReestr(const char* list, const char* count, long status = 16, const char* number = "5") {
        CLIENT_SQUERY::sQuery r;
        r.QueryType = 30;
        r.Account = account;
        r.Err.Status = status;
        r.InputParams.emplace_back(0, 0, "N_plt", CString(number));
        r.InputParams.emplace_back(0, 0, "DatePlt", CString(Today().c_str()));
        r.InputParams.emplace_back(0, 0, "ListReq", CString(list));
        r.InputParams.emplace_back(0, 0, "CountReq", CString(count));
        EXPECT_EQ(1, r.Insert(nullptr, 1));
        return r.ID;
    }
    // The request IDs a register's link rows name, in ID order.
    static std::vector<long> Links(long reestrId) {
        std::vector<long> ids;
        char text[128];
        std::snprintf(text, sizeof text, "SELECT QueryID FROM OrnReestrLinks WHERE ReestrID = %ld ORDER BY QueryID",
                      reestrId);
        MainConnection->SetLangCmd(text);
        if (MainConnection->Send())
            while (MainConnection->Exec())
                if (MainConnection->ResType == CS_ROW_RESULT) {
                    long id = 0;
                    MainConnection->Flush();
                    MainConnection->Bind(&id);
                    while (MainConnection->Fetch())
                        ids.push_back(id);
                }
        return ids;
    }
    static void Link(long reestrId, long requestId) {
        long type = 30, r = reestrId, id = requestId;
        MainConnection->SetProcCmd("OrnReestrInsert");
        MainConnection->SetParam("@QueryType", &type);
        MainConnection->SetParam("@ReestrID", &r);
        MainConnection->SetParam("@QueryID", &id);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    std::string LastMessage() const {
        return ui.messages().empty() ? "" : ui.messages().back().text.GetString();
    }

    const Account account{3012, 12345678, 9};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

} // namespace estravon_test
