// The check skeleton every application plug-in shares: the module's
// query-type record, the refusal through the library's "not set" layout or a
// text of the plug-in's own, the comparison of an amount with zero at two
// decimals and the guard that turns an exception into its logged refusal.
#pragma once
#include <functional>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace orn::appframe {

constexpr long kPassed = 1;
constexpr long kRefused = -11;

// What a plug-in tells the frame about itself.
struct PluginInfo {
    long queryType;
    const char* dialogClass; // names the log place: "<class>::CheckQueryInternal"
    HINSTANCE (*resources)();
};

// The module's query-type record (one per module).
sQueryType& TypeRecord();
// Reads the type and its definitions afresh (every dialog does).
void ReloadType(long queryType);
// Reads them only when the record holds no definitions of that type yet.
void EnsureType(long queryType);
// The caption of the parameter's definition, or the empty text.
CString ParamCaption(const char* name);

// The amount against zero at two decimals, as the layout "%030.2f" writes
// both: -1 below, 0 equal, 1 above.
int CompareWithZero(double amount);
// A date text in the current layout; the zero date when it does not read.
Date ReadDate(const CString& text);
// Whether a date is the zero date (day number and time 0).
inline bool IsZeroDate(const Date& d) {
    return d.ToLong() == 0 && d.TimeToLong() == 0;
}

// One parameter a check reads from the record: its name and what becomes
// of it (the value read into a local, the parameter kept for a later
// write, the value emptied or set). An action that returns other than 0
// stops the reading with that refusal.
struct ParamRead {
    using Action = std::function<long(sInputParam&)>;
    ParamRead(const char* name, Action action) : name(name), action(std::move(action)) {}
    const char* name;
    Action action;
};

// The date in the current layout (or the reader given); the zero date when it does not read.
ParamRead AsDate(const char* name, Date& to, Date (*read)(const CString&) = ReadDate);
ParamRead AsText(const char* name, CString& to);
// The whole number at the value's start (0 when there is none); an empty
// value is first set to whenEmpty where one is given.
ParamRead AsWhole(const char* name, long& to, const char* whenEmpty = nullptr);
// The number at the value's start, 0 when there is none.
ParamRead AsNumber(const char* name, double& to);
// The value as an amount (a text that is no amount throws, as Money does).
ParamRead AsAmount(const char* name, double& to);
ParamRead AsMoney(const char* name, Money& to);
ParamRead AsIban(const char* name, IBAN& to);
// The parameter itself, for a write after the checks.
ParamRead Kept(const char* name, sInputParam*& to);
// The value emptied; the parameter kept where to is given.
ParamRead Emptied(const char* name, sInputParam** to = nullptr);
// The value replaced by the text.
ParamRead SetTo(const char* name, const char* value);

// One run of a check: the record, where a refusal is shown and which
// control it names.
class CheckRun {
public:
    CheckRun(CLIENT_SQUERY::sQuery& query, CWnd* parent, int* control)
        : m_query(query), m_parent(parent), m_control(control) {}
    CLIENT_SQUERY::sQuery& Query() { return m_query; }
    // The parameter of that exact name, or null.
    sInputParam* Find(const char* name);
    // Reads the record's parameters in its order: each one is handed to every
    // read of its name, so a name the record holds twice is read twice and
    // its last value stays. 0, or the first refusal an action returns.
    long Read(const std::vector<ParamRead>& reads);
    // As an amount, refused (RefuseFraction) where it has a fraction before the denomination.
    ParamRead AsWholeAmount(const char* name, double& to, bool denominated, int control);
    // Sets the parameter's value when the record holds it.
    void Put(const char* name, const CString& value);
    // The refusal through layout 20006: caption, name and the document's
    // number ("отсутствует" where the form names none).
    long Refuse(const char* name, int control, const char* number = "отсутствует");
    // The refusal with a text of the plug-in's own.
    long RefuseText(const CString& text, int control);
    // Before the denomination an amount is whole roubles: the refusal
    // through the library's layout 20009 when it has a fraction, else 0.
    long RefuseFraction(const char* name, double amount, bool denominated, int control);
    // "... \"%s\" (%s) ... \"%s\" (%s)" filled with two parameters' captions and names.
    static CString TwoParams(const char* layout, const char* first, const char* second);

private:
    CLIENT_SQUERY::sQuery& m_query;
    CWnd* m_parent;
    int* m_control;
};

// The amount in figures and, in brackets, in words of the national
// currency: whole roubles before the denomination, two decimals after it.
CString AmountInFiguresAndWords(double amount, bool denominated);

// The frame's skeleton around a plug-in's checks: its resource module, the
// wait cursor, both outputs at -1, the type record ensured, an exception
// logged with the place "<class>::CheckQueryInternal" and refused.
long RunCheck(const PluginInfo& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
              const std::function<long(CheckRun&)>& body);

} // namespace orn::appframe
