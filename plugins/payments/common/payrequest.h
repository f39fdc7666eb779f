// What the payment request plug-ins share (the rouble request and the
// currency one): the next request number, the budget code and settings
// look-ups, the small text tests of their forms and checks, the normal form
// of instruction texts, and the request's side of its register: the
// register's list and link rows kept in step with a stored or deleted
// request. Window-free, so that the checks and the tests use it.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class Account;
class CKestlewinTemplate;
class Date;
class MarvoSql;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace payreq {

// The last stored number of the type (GetNPlt) plus one; 1 when there is
// none or the procedure fails (its result is then shown).
CString GetNextRequestNumber(long queryType);

// CheckBudgetPayCodes for a budget payment code: written "%05d", its 2nd-3rd
// characters the chapter and 4th-5th the article. Results other than 1 and
// -10 (an unknown code) are shown here; every result is answered.
long CheckBudgetPayCode(long code);

// 0 when the text is not empty and made of "0" only, else 1.
int HasNonZeroChar(const char* text);
// 1 for a text of blanks only, 0 for no text, an empty one or any other.
int IsBlank(const char* text);
// Today's date of the system clock in universal time, time of day 0.
void GetSystemDate(Date& date);
// The text cut into lines (80 characters, or up to a line break), each
// upper-cased, a leading "-" or ":" blanked, "№" as "N", tabs and breaks as
// blanks, forbidden characters as blanks, trailing blanks cut; the non-empty
// lines (274 at most) joined with CR LF. Answers 1.
int NormalizeInstructionText(const char* text, CString& result);
// The caption of the type's first parameter definition of that name, or empty.
CString GetParamCaption(const char* name, const sQueryType& type);
// Cuts a path in place at its last backslash, slash or colon; answers it.
char* CutLastPathPart(char* path);

// The IBAN of a request's own account: the host's look-up first, else the
// one the database keeps. An account of the IBAN mode (no balance: its ID and
// currency, as the journal hands a copy over) is found by its ID; a 13-digit
// one by its number, in its first currency or, with foreign, in a foreign
// currency when it has one. currency receives the IBAN's currency when one is
// found; empty when none is.
CString AccountIban(const Account& account, long& currency, bool foreign);

// 1 when the bank-wide setting 12 exists, is open and its text reads as 1.
int IsBankSetting12On(MarvoSql* sql);

// The form's layout check: the position of the first "/" (-1 when none) and
// whether the character at a position is "-" or ":" (-1: the position lies
// at or beyond the end, no answer).
int FirstSlashPos(const char* text);
int IsDashOrColonAt(const char* text, int pos);
// The layout check of a text cut into the lines of its template entry ("NaznText"
// goes on in the widths of "NaznText1"): no line starts with "-" or ":", none
// is only blanks, and the line after the first N + 2 holds no "/". 1 passes;
// 0 fails with [from, to) the offending part. Without such entries it passes.
int CheckTextLayout(const CString& text, const char* name, const CKestlewinTemplate& tmpl, int& from, int& to);

// The value of the first, or the last, parameter of that name ("" none).
CString ParamValue(const CLIENT_SQUERY::sQuery& q, const char* name, bool last = false);
// Sets every parameter of that name; appends one when there is none.
void SetOrAddParam(CLIENT_SQUERY::sQuery& q, const char* name, const CString& value);

// Loads a register (active queries, with its parameters): 1 when it was
// found and is of the register type; otherwise 0 and reg's type tells what
// was found (0 nothing).
int LoadReestr(long reestrId, long reestrType, CLIENT_SQUERY::sQuery& reg);

// The outcome of a change to a register, for the caller to report.
struct sReestrResult {
    long rc = 1;        // 1 done (or nothing to do), else the failing step's result
    bool missing = false; // the register could not be loaded or is not a register
    bool changed = false; // the register was written
    bool shown = false;   // the failure was shown already (a link procedure's)
};

// A stored request into its register's list ("ListReq", "CountReq") and link
// rows: its item is updated or appended, and the register written and its
// links rewritten when the item changed. A currency request (229) is listed
// with its converted amount and currency when it has a conversion, and its
// item changes with its currency too. Runs on MainConnection, inside the
// caller's transaction: nothing is rolled back here, and only a failing link
// procedure is shown (SaveReestrLinks does).
sReestrResult UpdateReestrList(const CLIENT_SQUERY::sQuery& request, long reestrType, long reestrId);
// A deleted request out of its register: its item removed, the count
// renewed, the register written and its links rewritten. A list that cannot
// be read is left alone. Same transaction rules as above.
sReestrResult RemoveFromReestr(long requestId, long reestrType, long reestrId);

} // namespace payreq
