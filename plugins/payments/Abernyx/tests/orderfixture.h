// A payment order that passes the check, in an installation of its own, with
// the bank edition chosen by the test.
#pragma once
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "orderworld.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace abernyx_test {

class OrderFixture : public testing::Test {
protected:
    OrderFixture() {
        CBankDict::InitDictionary(MainConnection);
        SetEdition(0);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        char today[Date::StrSize];
        Date now;
        now.ToStr(today, DATE_DDMMYYYY);
        Set({{"Version", ""},
             {"N_plt", "12"},
             {"DatePlt", today},
             {"Acc", kPayerAcc},
             {"MFO1", kBic},
             {"UNN", "190000020"},
             {"Name", "ООО ДЕМО"},
             {"CPI", ""},
             {"NPI", ""},
             {"ISO", ""},
             {"ISON", ""},
             {"MFO2", kBic},
             {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
             {"KorAcc", kPayeeAcc},
             {"UNNRec", "190000033"},
             {"004", "100.00"},
             {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 1"},
             {"NaznText1", ""},
             {"OchPlat", "22"},
             {"IsQuick", "0"},
             {"Plat1", ""}});
    }

    // Edition 0 is a bank outside the list with a bank code outside it too.
    void SetEdition(int edition) {
        Passport* p = GetPassport();
        std::snprintf(p->BankName, sizeof p->BankName, "ОАО %s", EditionName(edition));
        p->MFO = edition ? p->MFO : 999;
    }

    // Sets (or appends) parameters.
    void Set(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, CString(value));
        }
    }
    void Remove(const char* name) {
        std::erase_if(q.InputParams, [name](const sInputParam& p) { return !std::strcmp(p.Name, name); });
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    // The order as it stands, stored (status 16) for a test that opens it; its ID.
    long StoreOrder() {
        CLIENT_SQUERY::sQuery stored;
        stored.QueryType = 9;
        stored.Account = account;
        stored.Err.Status = 16;
        stored.InputParams = q.InputParams;
        EXPECT_EQ(1, stored.Insert(nullptr, 1));
        return stored.ID;
    }
    // The tests' parameter-check module in place of the installation's link
    // to the program's (replaced, never written through).
    void InstallTestCheckModule() {
        const std::filesystem::path target(session.installation().path("Kestlewin.so").GetString());
        std::filesystem::remove(target);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, target);
    }
    // The second bank, in the test's database only: taking part in BISS.
    static void AddSecondBank() {
        MainConnection->SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, \"Contents#1\", "
            "AnalyticName, \"RelationAnCode#1\") VALUES (0, 3, 288, '', 1, '/Брест/ул. Советская, "
            "5/////OTHRBY2X/', 'ОАО \"Другбанк\"', 1)");
        ASSERT_EQ(1, MainConnection->ExecProc());
        CBankDict::InitDictionary(MainConnection);
    }
    // The text of the last message box ("" when none).
    std::string LastMessage() const {
        return ui.messages().empty() ? "" : ui.messages().back().text.GetString();
    }

    // A control's or window's place on the screen.
    static CRect WindowRect(HWND h) {
        CRect r;
        ::GetWindowRect(h, &r);
        return r;
    }

    // The demo organisation's account the orders are made on.
    const Account account{3012, 12345678, 9};
    HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

} // namespace abernyx_test
