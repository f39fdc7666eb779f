// Typed readers and writers of form parameters, found by their short name
// (the part of the name after the first point). Each answers 0 on success and
// 1 on failure and appends one line per problem to the caller's error text;
// nothing is shown.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "cparam.h"
#include "platform/win/cstring.h"

class sQueryType;
class CKestlewinTemplate;

// The limit of a "C(n)" or "N(n...)" format, or -1 when the format has none.
int GetParamFormatLimit(const char* format);
// The first parameter whose short name equals the name (case counts), or null.
CParam* FindParamByShortName(std::vector<CParam>& params, const char* name);

int GetParamValue(std::vector<CParam>& params, const char* name, CString& value, CString& error);
// buffer holds at least the format's limit plus one bytes (size says how many;
// the text is cut to fit).
int GetParamString(std::vector<CParam>& params, const char* name, char* buffer, size_t size, CString& error);
template <size_t N>
int GetParamString(std::vector<CParam>& params, const char* name, char (&buffer)[N], CString& error) {
    return GetParamString(params, name, buffer, N, error);
}
int GetParamInt(std::vector<CParam>& params, const char* name, int& value, CString& error);
int GetParamLong(std::vector<CParam>& params, const char* name, long& value, CString& error);
// Throws MoneyStrError when the text is no amount.
int GetParamMoney(std::vector<CParam>& params, const char* name, Money& value, CString& error);
int GetParamDouble(std::vector<CParam>& params, const char* name, double& value, CString& error);
int GetParamDate(std::vector<CParam>& params, const char* name, Date& value, CString& error);
int GetParamIBAN(std::vector<CParam>& params, const char* name, IBAN& value, CString& error);
// A text that is no account gives the empty account.
int GetParamAccount(std::vector<CParam>& params, const char* name, Account& value, CString& error);

int SetParamValue(std::vector<CParam>& params, const char* name, const char* value, CString& error);
int SetParamString(std::vector<CParam>& params, const char* name, const char* value, CString& error);
int SetParamDate(std::vector<CParam>& params, const char* name, const Date& value, CString& error);
int SetParamInt(std::vector<CParam>& params, const char* name, int value, CString& error);
int SetParamLong(std::vector<CParam>& params, const char* name, long value, CString& error);
int SetParamMoney(std::vector<CParam>& params, const char* name, const Money& value, CString& error);
int SetParamIBAN(std::vector<CParam>& params, const char* name, const IBAN& value, CString& error);
int SetParamAccount(std::vector<CParam>& params, const char* name, const Account& value, CString& error);
int SetParamDouble(std::vector<CParam>& params, const char* name, double value, CString& error);

// The writers of the payment plug-ins also hold the value against the
// parameter's entry of the check template (when the template has one): at
// most its maximum length (exactly it for a fixed length) and only the
// characters its kind allows. 0, or 1 with one line appended to error.
int CheckParamByTemplate(const CKestlewinTemplate& tmpl, const char* name, const char* caption, const char* value,
                         CString& error);
// SetParamValue with the template check (none with a null template).
int SetParamValue(std::vector<CParam>& params, const char* name, const char* value, CString& error,
                  const CKestlewinTemplate* tmpl);
// An account written as its stored text through the same checks.
int CheckParamIBAN(std::vector<CParam>& params, const char* name, const IBAN& value, CString& error,
                   const CKestlewinTemplate* tmpl = nullptr);

// A parameter holding a table of known structure (kind 1: attached files,
// the texts being the files' paths).
int GetParamTable(std::vector<CParam>& params, const char* name, std::vector<CString>& texts, CString& error,
                  int kind);
int SetParamTable(std::vector<CParam>& params, const char* name, const std::vector<CString>& texts,
                  CString& error, int kind);

// The caption of the type's first definition whose IdParam equals id.
void GetParamCaption(CString& caption, const char* id, const sQueryType& type);
// The same as a result, for the modules that ask it so.
inline CString GetQueryParamCaption(const char* id, const sQueryType& type) {
    CString caption;
    GetParamCaption(caption, id, type);
    return caption;
}
// The name some modules give GetParamTable.
inline int GetStructParam(std::vector<CParam>& params, const char* name, std::vector<CString>& texts,
                          CString& error, int kind) {
    return GetParamTable(params, name, texts, error, kind);
}
