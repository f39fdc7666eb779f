// What a test of the payment order needs wherever it runs: the demo bank's
// accounts, the bank names of the editions, the account formats the host
// sets up at logon, and a valid order typed into the form as a user does.
#pragma once
#include <cstdio>

#include "core/carbonel/iban.h"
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

// The account formats the host sets up at logon, for as long as this lives.
struct HostAccountFormats : SETUP_IBANS {
    HostAccountFormats()
        : SETUP_IBANS(
              {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                           "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
              sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
              nullptr, nullptr) {}
};

// Types a valid order into the open form as the user does, with the amount given.
inline void TypeOrder(test::Dialog& d, const char* amount) {
    d.retype(1006, kPayerAcc);
    d.retype(1009, amount);
    d.type(1013, "ООО ПОЛУЧАТЕЛЬ");
    d.type(1018, "190000033");
    d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
    d.type(1016, kPayeeAcc);
    d.type(1023, "ОПЛАТА ПО ДОГОВОРУ 7");
}

} // namespace abernyx_test
