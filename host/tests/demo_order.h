// What a session set up after logon must give a user of the demo installation:
// the organisation's own account passes the IBAN check, and a payment order
// from it passes the payment order module's check (CheckQuery, loaded by name
// as the journal loads it). Shared by the host's and the agent's start-up tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "pluginlib/squery.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace demo_order {

// The demo organisation's account in the seed data, and a payee at the same bank.
constexpr const char* kPayerAcc = "BY71DEMO30120012345678900933";
constexpr const char* kPayeeAcc = "BY10DEMO30129876543210000933";

// Forgets the IBAN formats, so that a test sees what its start-up installs.
inline void ForgetIbanFormats() {
    SETUP_IBANS none({}, sIBANOptions(), sIBANFormat(), nullptr, nullptr);
}

// A complete payment order from the demo account to a payee at the same
// bank, dated as given (DD.MM.YYYY): its parameters by name.
inline std::vector<std::pair<const char*, std::string>> OrderParams(const std::string& date) {
    return {{"Version", ""},
            {"N_plt", "12"},
            {"DatePlt", date},
            {"Acc", kPayerAcc},
            {"MFO1", "DEMOBY2X"},
            {"UNN", "190000020"},
            {"Name", "ООО ДЕМО"},
            {"CPI", ""},
            {"NPI", ""},
            {"ISO", ""},
            {"ISON", ""},
            {"MFO2", "DEMOBY2X"},
            {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
            {"KorAcc", kPayeeAcc},
            {"UNNRec", "190000033"},
            {"004", "100.00"},
            {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 1"},
            {"NaznText1", ""},
            {"OchPlat", "22"},
            {"IsQuick", "0"},
            {"Plat1", ""}};
}

// The payment order module's verdict on a complete order from the demo
// account: 1 accepted; the module's text of a refusal in error.
inline long CheckOrder(std::string& error) {
    HMODULE module = LoadLibrary("Res\\Abernyx.dll");
    if (!module) {
        error = "Abernyx.dll is not there";
        return -1;
    }
    auto check =
        reinterpret_cast<long (*)(CLIENT_SQUERY::sQuery*, CWnd*)>(GetProcAddress(module, "CheckQuery"));
    if (!check) {
        FreeLibrary(module);
        error = "no CheckQuery";
        return -1;
    }
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    const auto params = OrderParams(today);
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 9;
    for (const auto& [name, value] : params)
        q.InputParams.emplace_back(0, 0, name, CString(value.c_str()));
    const long verdict = check(&q, nullptr);
    error = Cp1251ToUtf8(q.Err.ErrorText.GetString());
    FreeLibrary(module);
    return verdict;
}

} // namespace demo_order
