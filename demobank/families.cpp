/*
 * Maps a query type to its document family and to the mail codes it travels under, and reads a
 * send code back. FamilyOfType holds the mapping: SendCode and AnswerCode build from it and
 * FamilyOfCode checks against it, so moving a type to another list changes both directions
 * together. Nothing here keeps changing state.
 */
#include "families.h"

#include <cstring>

namespace demobank {

namespace {

// The None row must stay first: InfoOf falls back to it, and its empty word makes FamilyOfCode
// skip it.
const FamilyInfo kFamilies[] = {
    {Family::None, "", ""},
    {Family::Payment, "PLAT", "платежные поручения"},
    {Family::Claim, "TREB", "платежные требования"},
    {Family::Currency, "VALP", "переводы в валюте"},
    {Family::Exchange, "VALO", "валютные операции"},
    {Family::Statement, "VPSK", "выписки"},
    {Family::CardIndex, "KART", "картотека и акцепт"},
    {Family::Cards, "CARD", "корпоративные карточки"},
    {Family::Accounts, "ACCT", "счета"},
    {Family::Message, "MESS", "письма"},
    {Family::Guarantee, "GUAR", "гарантии"},
    {Family::Survey, "ANKT", "анкеты"},
    {Family::Request, "ZAYV", "заявления"},
};

bool In(long type, std::initializer_list<long> list) {
    for (long t : list)
        if (t == type) return true;
    return false;
}

} // namespace

Family FamilyOfType(long type) {
    // A new key and a certificate request travel as the crypto service's own mail.
    if (type <= 0 || In(type, {28, 128})) return Family::None;
    if (In(type, {9, 62, 130})) return Family::Payment;
    if (In(type, {29, 30, 229, 230})) return Family::Claim;
    if (In(type, {18, 48, 49, 63, 131, 148, 149})) return Family::Currency;
    if (In(type, {51, 56, 154, 155, 217, 252, 312, 313, 314, 315, 331, 333, 335, 354, 360}))
        return Family::Exchange;
    if (In(type, {3, 4, 5, 6, 80, 81, 82, 83, 400, 600, 601, 800, 900})) return Family::Statement;
    if (In(type, {10, 42, 91, 94, 118, 119, 142, 189, 401})) return Family::CardIndex;
    if (In(type, {200, 241, 243, 244, 245, 246, 248, 253, 254, 255})) return Family::Cards;
    if (In(type, {174, 192, 193, 196, 197, 207})) return Family::Accounts;
    if (In(type, {190, 191, 201})) return Family::Message;
    if (type >= 164 && type <= 170) return Family::Guarantee;
    if (In(type, {502, 505, 506}) || (type >= 701 && type <= 708)) return Family::Survey;
    // A positive type in no list above lands here, so 7 is sent as "ZAYVSEND7".
    return Family::Request;
}

const FamilyInfo& InfoOf(Family family) {
    for (const FamilyInfo& f : kFamilies)
        if (f.family == family) return f;
    return kFamilies[0];
}

std::string SendCode(long type) {
    // Type 9 alone goes without its number; 62, of the same family, becomes "PLATSEND62".
    if (type == 9) return "PLATSEND";
    const Family f = FamilyOfType(type);
    return f == Family::None ? std::string() : InfoOf(f).word + std::string("SEND") + std::to_string(type);
}

std::string AnswerCode(long type) {
    if (type == 9) return "PLATANS";
    const Family f = FamilyOfType(type);
    return f == Family::None ? std::string() : InfoOf(f).word + std::string("ANS") + std::to_string(type);
}

Family FamilyOfCode(const std::string& code) {
    if (code == "PLATSEND") return Family::Payment;
    for (const FamilyInfo& f : kFamilies) {
        const size_t n = std::strlen(f.word);
        // A code that passes the first comparison is at least n long, which keeps the second in
        // range; compare throws when its start lies past the end.
        if (n == 0 || code.compare(0, n, f.word) != 0 || code.compare(n, 4, "SEND") != 0) continue;
        const std::string number = code.substr(n + 4);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        // Word and number must agree: "TREBSEND29" gives Claim, while "PLATSEND29" gives None
        // because 29 belongs to Claim.
        return FamilyOfType(std::stol(number)) == f.family ? f.family : Family::None;
    }
    return Family::None;
}

} // namespace demobank
