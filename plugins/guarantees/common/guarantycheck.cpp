/*
 * Builds the print texts of amounts and addresses, and gives the application checks their common
 * steps. A check makes a CheckRun over the query, reads parameters by name, corrects some of them
 * in the query itself, and states its conditions as a list of rules. The first failing rule ends
 * in RefuseText, which hands the control to focus back to the caller, shows the message and
 * returns -11; success is 1.
 */
#include "guarantycheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/choiceanalytic.h"
#include "guarantydlg.h"
#include "guaranteeedits.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/paramio.h"
#include "pluginlib/textfuncs.h"

namespace guarantees {

CString AmountInWords(const Money& amount, long currency) {
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, "");
    const double value = amount.ToDouble();
    char minor[32];
    // Rounding to a whole number removes binary drift: a fraction held as 0.28999 still gives 29.
    // fabs keeps the sign of a negative amount out of the search text.
    std::snprintf(minor, sizeof minor, "%.0f", std::fabs(value - std::trunc(value)) * 100);
    char two[32];
    std::snprintf(two, sizeof two, "%02d", std::atoi(minor));
    CString text(words);
    // For 1234.05 the text sought is "05". The character before it, a space, is dropped with the
    // digits, so "рублей 05 копеек" becomes "рублей, 05/100 копеек".
    const int at = text.Find(two);
    if (at < 0) return text;
    return text.Left(std::max(0, at - 1)) + ", " + two + "/100" + text.Mid(at + 2);
}

CString AmountFigures(const Money& amount, long currency) {
    MoneyDelimScope delimiters('.', ',');
    char buffer[Money::StrSize];
    if (currency == 974)
        amount.ToStrN(buffer);
    else
        amount.ToStr(buffer);
    return buffer;
}

CString LetterCode(long currency) {
    sCurrencyISO iso;
    iso.Select(currency);
    return iso.ISO;
}

CString AddressWithCountry(const CString& address, long country, bool english) {
    char upper[2048];
    // The copy serves the search alone and may be cut at 2047 characters; the address returned is
    // the full one.
    std::snprintf(upper, sizeof upper, "%s", address.GetString());
    MakeUpperCyr(upper);
    sChoiceAnalytic record;
    record.AnalyticType = 18;
    record.AnalyticCode = country;
    record.Select(0, nullptr);
    char part[sChoiceAnalytic::kContentsPartSize] = {};
    record.GetContentsPart(3, part);
    // An English form falls back to the record's main name when the third part of its contents is
    // empty.
    const CString name = english && part[0] ? CString(part) : CString(record.AnalyticName);
    // The empty name is tested first, as strstr finds an empty text in every string. Only the
    // address was put in capitals; the name is sought as the record holds it.
    if (name.IsEmpty() || std::strstr(upper, name.GetString())) return address;
    return address + ", " + name;
}

CheckRun::CheckRun(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, long queryType)
    : m_query(query), m_parent(parent), m_control(control), m_type(queryType) {
    sQueryType& type = TypeRecord(queryType);
    // Captions for the refusals come from this shared record, so its parameters are loaded once
    // and later checks find them there.
    if (type.Params.empty()) {
        type.Load(MainConnection);
        type.LoadParams(0, MainConnection);
    }
}

sInputParam* CheckRun::Find(const char* name) {
    sInputParam* found = nullptr;
    for (sInputParam& p : m_query->InputParams)
        if (std::strcmp(p.Name, name) == 0) found = &p;
    return found;
}

CString CheckRun::Text(const char* name) {
    const sInputParam* p = Find(name);
    return p ? p->Value : CString();
}

long CheckRun::Number(const char* name, long fallback) {
    const sInputParam* p = Find(name);
    return p ? std::strtol(p->Value.GetString(), nullptr, 10) : fallback;
}

int CheckRun::Choice(const char* name, int max) {
    sInputParam* p = Find(name);
    if (!p || p->Value.IsEmpty()) return -1;
    const long v = std::strtol(p->Value.GetString(), nullptr, 10);
    // With a max of 6, "7" is emptied and reads as -1. A stored "-1" gives the same result but
    // stays in the query.
    if (v < -1 || v > max) {
        p->Value.Empty();
        return -1;
    }
    return static_cast<int>(v);
}

Money CheckRun::Amount(const char* name) {
    const sInputParam* p = Find(name);
    if (!p || p->Value.IsEmpty()) return Money(0.0);
    // The conversion may throw; GuardedCheck turns that into the refusal code for a check run
    // inside it.
    return Money(p->Value.GetString());
}

void CheckRun::Set(const char* name, const CString& value) {
    if (sInputParam* p = Find(name)) p->Value = value;
}

CString CheckRun::Caption(const char* name) {
    return GetQueryParamCaption(name, TypeRecord(m_type));
}

long CheckRun::Refuse(const char* name, int control) {
    CString text;
    text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                Caption(name).GetString(), name);
    return RefuseText(text, control);
}

void CheckRun::Begin(const char* version) {
    if (sInputParam* unp = Find("BenefUNP"); unp && unp->Value == "0") unp->Value.Empty();
    if (Find("Version")) Set("Version", version);
}

void CheckRun::ReadTermsChoices() {
    // Called for its effect on the query, so the results are dropped. The upper bounds must agree
    // with those in TermsRules.
    for (const auto& [name, max] : {std::pair{"TypeByObl", 6},
                                    {"TypeBySide", 1},
                                    {"IsTransfer", 1},
                                    {"Lang", 1},
                                    {"Text", 1},
                                    {"ModeTransfer", 5},
                                    {"Law", 2}})
        Choice(name, max);
}

void CheckRun::Finish(bool draft) {
    if (!draft) Set("Comments", "");
    Set("TypeOfDoc", draft ? "ПРОЕКТ" : "Копия");
}

// The conditions are worked out before the call, while the list is built, so the order of the list
// decides only which refusal the user sees first.
long CheckRun::Rules(std::initializer_list<Rule> rules) {
    for (const Rule& r : rules)
        if (r.fails) return Refuse(r.name, r.control);
    return 1;
}

Date CheckRun::DateOf(const char* name) {
    const CString text = Text(name);
    CString trimmed = text;
    trimmed.Remove(' ');
    trimmed.Remove('.');
    // An unfilled date mask such as "  .  .    " has nothing left once blanks and dots are gone
    // and counts as no date. Otherwise the untouched text is parsed.
    if (trimmed.IsEmpty()) return Date(0L);
    return Date(text.GetString(), Date::GetFormat());
}

// A choice is refused when it is -1, and a companion text is required only under the option that
// uses it: delivery mode 4 needs both ModeTransferHandFio and ModeTransferHandDoc, mode 5 needs
// ModeTransferOther. The marks count as set only when they are exactly "X", so the blanks written
// by ParamSave::GroupMarks do not.
long CheckRun::TermsRules(int kindControl) {
    const int kind = Choice("TypeByObl", 6), side = Choice("TypeBySide", 1),
              transfer = Choice("IsTransfer", 1);
    const int lang = Choice("Lang", 1), text = Choice("Text", 1), mode = Choice("ModeTransfer", 5);
    const int law = Choice("Law", 2);
    auto empty = [&](const char* name) { return Text(name).IsEmpty(); };
    return Rules({
        {"TypeByObl", kind == -1, kindControl},
        {"TypeByOblOther", kind == 6 && empty("TypeByOblOther"), 1039},
        {"TypeBySide", side == -1, 1040},
        {"TypeBySideKontr", side == 1 && empty("TypeBySideKontr"), 1042},
        {"IsTransfer", transfer == -1, 1043},
        {"IsTransferObj", transfer == 1 && empty("IsTransferObj"), 1045},
        {"Lang", lang == -1, 1046},
        {"Text", text == -1, 1048},
        {"ModeTransfer", mode == -1, 1050},
        {"ModeTransferSwift", mode == 1 && empty("ModeTransferSwift"), 1056},
        {"ModeTransferHandFio", mode == 4 && empty("ModeTransferHandFio"), 1057},
        {"ModeTransferHandDoc", mode == 4 && empty("ModeTransferHandDoc"), 1058},
        {"ModeTransferOther", mode == 5 && empty("ModeTransferOther"), 1059},
        {"CommisPrncplOther", Text("CommisPrncpl7") == "X" && empty("CommisPrncplOther"), 1069},
        {"CommisBenefOther", Text("CommisBenef7") == "X" && empty("CommisBenefOther"), 1077},
        {"Law", law == -1, 1080},
        {"LawOther", law == 2 && empty("LawOther"), 1083},
    });
}

long CheckRun::RefuseText(const CString& text, int control) {
    // Set before the box opens and also when the text is empty, in which case the refusal is
    // silent but still returns -11.
    if (m_control) *m_control = control;
    if (!text.IsEmpty())
        ::MessageBox(m_parent ? m_parent->GetSafeHwnd() : nullptr, text, "Сообщение",
                     MB_OK | MB_ICONEXCLAMATION);
    return -11;
}

} // namespace guarantees
