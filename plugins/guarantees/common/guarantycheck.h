// What the three application checks share: the parameters of the query by
// name, the refusal shown in the box "Сообщение" with the control to focus,
// and the print values made from the amounts and the beneficiary's country.
#pragma once
#include <map>
#include <string>

#include <initializer_list>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "platform/win/cstring.h"
#include "pluginlib/squery.h"

class CWnd;

namespace guarantees {

// The amount in words as the forms print it: the minor units as ", NN/100"
// before their name ("... рублей, 05/100 копеек"); for a currency whose words
// carry no minor units, the words as they are.
CString AmountInWords(const Money& amount, long currency);
// The amount in figures for print: "." between thousands and "," before the
// decimals, no decimals for 974.
CString AmountFigures(const Money& amount, long currency);
// The currency's letter code, empty when it is not known.
CString LetterCode(long currency);
// The address with ", <country>" appended when its upper-case copy does not
// hold the country's name (the English name for an English guarantee).
CString AddressWithCountry(const CString& address, long country, bool english);

// One field rule of a check: the parameter it reports, whether it fails,
// the control to focus.
struct Rule {
    const char* name;
    bool fails;
    int control;
};

class CheckRun {
public:
    CheckRun(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, long queryType);
    // The query's parameter of that name (the last one), or null.
    sInputParam* Find(const char* name);
    CString Text(const char* name);
    // The leading decimal integer; 0 when there is none (missing: fallback).
    long Number(const char* name, long fallback = 0);
    // A choice in -1..max; a text out of range is emptied in the query.
    int Choice(const char* name, int max);
    // An amount: zero when empty; a text that is no amount throws.
    Money Amount(const char* name);
    // Sets a parameter the query holds; a missing one is left out.
    void Set(const char* name, const CString& value);
    // "Параметр "<caption>" (<name>) не задан либо выбрано некорректное значение."
    long Refuse(const char* name, int control);
    long RefuseText(const CString& text, int control);
    CString Caption(const char* name);
    // The read pass every check makes: a "BenefUNP" of "0" emptied, "Version" set.
    void Begin(const char* version);
    // The choices of the bank's terms read, those out of range emptied.
    void ReadTermsChoices();
    // The last fill of every check: "Comments" emptied unless a draft, "TypeOfDoc".
    void Finish(bool draft);
    // The first failing rule refused with the standard text; 1 when none fails.
    long Rules(std::initializer_list<Rule> rules);
    // The bank's terms of the carriers' and the customs applications, from
    // the kind of guarantee to the law (kindControl: the kind's first button).
    long TermsRules(int kindControl);
    // The date a parameter holds; the empty date for an empty text; a text
    // that is no date throws.
    Date DateOf(const char* name);

private:
    CLIENT_SQUERY::sQuery* m_query;
    CWnd* m_parent;
    int* m_control;
    long m_type;
};

// A check entry: the plug-in's resources for the call, an exception turned
// into the refusal at its place.
template <class F> long GuardedCheck(HINSTANCE resources, const char* place, F run) {
    CModuleResourceManage scope(resources);
    return orn::checkmsg::Guard(place, -11, [&] { return static_cast<int>(run()); });
}

} // namespace guarantees
