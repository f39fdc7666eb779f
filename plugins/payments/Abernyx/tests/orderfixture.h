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
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "marvosql/marvosql.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace abernyx_test {

// Accounts at the demo bank: an ordinary payee, a treasury (kind 1) and a
// local budget (kind 2) payee, a non-resident's account.
constexpr const char* kPayerAcc = "BY71DEMO30120012345678900933";
constexpr const char* kPayeeAcc = "BY10DEMO30129876543210000933";
constexpr const char* kTreasuryAcc = "BY92DEMO36029000000000000933";
constexpr const char* kLocalBudgetAcc = "BY15DEMO36021000000000000933";
constexpr const char* kNonResidentAcc = "BY36DEMO17020000000000000933";
constexpr const char* kBic = "DEMOBY2X";
// A second bank (AddSecondBank), so that a payment between the two is not
// internal, and a non-resident's account there.
constexpr const char* kOtherBic = "OTHRBY2X";
constexpr const char* kOtherBankItem = "OTHRBY2X - ОАО \"Другбанк\"";
constexpr const char* kOtherNonResidentAcc = "BY14OTHR17020000000000000933";

// The bank names by edition, as the built-in list knows them.
inline const char* EditionName(int edition) {
    static const char* const names[] = {"",           "АЛЬФАРОС",  "БЕЛТРЕЙД",   "ВЕСТАБАНК", "ГРАНИТБАНК",
                                        "ДЕМОБАНК",   "ЕВРОТРАСТ", "ЖЕМЧУГБАНК", "ЗЕНИТБАНК", "ИНВЕСТОР",
                                        "КАПИТАЛ-С",  "ЛАДОГА",    "МЕРИДИАН",   "НЕМАНБАНК", "ОРБИТА",
                                        "ПРИОРТРАСТ", "РУБИКОН",   "СЛАВИЯ"};
    return names[edition];
}

class OrderFixture : public testing::Test {
protected:
    OrderFixture()
        : ibans({sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                             "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
                sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
                nullptr, nullptr) {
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
             {"UNN", "190000001"},
             {"Name", "ООО ДЕМО"},
             {"CPI", ""},
             {"NPI", ""},
             {"ISO", ""},
             {"ISON", ""},
             {"MFO2", kBic},
             {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
             {"KorAcc", kPayeeAcc},
             {"UNNRec", "190000002"},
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
        stored.Account = Account(3012, 12345678, 9);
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

    // The account formats the host sets up at logon.
    SETUP_IBANS ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

} // namespace abernyx_test
