/*
 * Turns the text of the query's parameters into the numbers, dates and amounts the check works
 * with, and writes values back. Reading and writing alike go through Find, so a parameter the
 * query lacks gives a default when read and is skipped when written. Nothing is cached: the query
 * belongs to the caller, must outlive the reader, and shows a written value at the next read.
 */
#include "checkvalues.h"

#include <cstdlib>
#include <cstring>

#include "check.h"
#include "plugins/questionnaires/common/typelist.h"

namespace cordavi {

void ExchangeTypeCode(CDataExchange* pDX, int id, int& code) {
    ::DDX_TypeCode(pDX, id, code);
}

// The loop has no break, which is what lets the later record win; the pointer leads into the
// query's own list.
sInputParam* CheckValues::Find(const char* name) {
    sInputParam* found = nullptr;
    for (sInputParam& p : m_query.InputParams)
        if (std::strcmp(p.Name, name) == 0) found = &p;
    return found;
}

CString CheckValues::Text(const char* name) {
    const sInputParam* p = Find(name);
    return p ? p->Value : CString();
}

long CheckValues::Choice(const char* name) {
    const sInputParam* p = Find(name);
    return p && !p->Value.IsEmpty() ? std::atol(p->Value) : -1;
}

long CheckValues::Counter(const char* name) {
    const sInputParam* p = Find(name);
    return p && !p->Value.IsEmpty() ? std::atol(p->Value) : 0;
}

long CheckValues::Whole(const char* name) {
    const sInputParam* p = Find(name);
    if (!p) return 0;
    // Empty gives -1 and a typed 0 gives 0, so the check can tell a missing answer from zero.
    return p->Value.IsEmpty() ? -1 : std::atol(p->Value);
}

double CheckValues::Number(const char* name) {
    const sInputParam* p = Find(name);
    return p ? std::atof(p->Value) : 0;
}

Money CheckValues::Amount(const char* name) {
    const sInputParam* p = Find(name);
    return p ? Money(p->Value.GetString()) : Money(0.0);
}

Date CheckValues::DateOf(const char* name) {
    const sInputParam* p = Find(name);
    if (!p || p->Value.IsEmpty()) return Date(0L);
    return Date(p->Value.GetString(), DATE_DDMMYYYY);
}

// Absent and empty parameters count as zero through Counter.
bool CheckValues::AllZero(std::initializer_list<CString> names) {
    for (const CString& n : names)
        if (Counter(n) != 0) return false;
    return true;
}

void CheckValues::Set(const char* name, const CString& value) {
    if (sInputParam* p = Find(name)) p->Value = value;
}

void CheckValues::SetLong(const char* name, long value) {
    CString text;
    text.Format("%ld", value);
    Set(name, text);
}

void CheckValues::PrepareFundCurrencies() {
    for (const char* name : {"FundCur1", "FundCur2"})
        if (sInputParam* p = Find(name); p && p->Value.IsEmpty()) p->Value = "974";
}

sAddress AddressFromValues(CheckValues& v, const AddressParams& n) {
    return quest::AddressFromParams(
        n, [&v](const char* name) { return v.Text(name); },
        [&v](const char* name) { return v.Counter(name); });
}

} // namespace cordavi
