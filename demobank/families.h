// The document families the demo bank takes, and the mail codes each query
// type travels under. The set-up gives every type the client sends to the
// bank its pair: the payment order keeps "PLATSEND" / "PLATANS"; every other
// type goes as "<family>SEND<type>" and comes back as "<family>ANS<type>",
// so that the client knows each answer's own type by its subject and the
// bank knows the family, and with it the rules and the answer, by the
// subject's first word.
//
// Texts are CP1251.
#pragma once
#include <string>

namespace demobank {

enum class Family {
    None,      // the type does not go to the bank by this mail
    Payment,   // rouble payment orders: booked as debits when accepted
    Claim,     // payment requests and their registers
    Currency,  // currency transfers: booked on the currency account when accepted
    Exchange,  // currency purchase, sale, conversion and deal registration
    Statement, // statement requests: answered with the account's statement
    CardIndex, // card-index and acceptance applications, recalls
    Cards,     // corporate cards
    Accounts,  // account lists, requisites, access
    Message,   // letters and text messages
    Guarantee, // bank guarantees
    Survey,    // questionnaires and company information
    Request,   // every other application
};

struct FamilyInfo {
    Family family;
    const char* word; // the code's first part, e.g. "PLAT"
    const char* name; // as the bank's log and docs/demo.md call it
};

// The family of a query type; Family::None for the types that travel by
// mail of their own kind (keys, certificates) or never leave the client.
Family FamilyOfType(long type);
const FamilyInfo& InfoOf(Family family);
// The mail code and the answer code of a type; empty for Family::None.
std::string SendCode(long type);
std::string AnswerCode(long type);
// The family of a message by its subject's first word: Family::None when the
// word is no code of this bank.
Family FamilyOfCode(const std::string& code);

} // namespace demobank
