// What the payment request plug-ins share (the rouble request and the
// currency one): the next request number, the budget code and settings
// look-ups, the small text tests of their forms and checks, the normal form
// of instruction texts, and the request's side of its register: the
// register's list and link rows kept in step with a stored or deleted
// request. The window-free part first, which the checks and the tests use;
// then what the two request forms share: their control helpers, choosers,
// help, and the save of a request with its register.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class Account;
class CIClientBYRDict;
class CKestlewinTemplate;
class CObject;
class CParam;
class CScrollView;
class CSize;
class CStdFormDlg;
class CWnd;
class Date;
class MarvoSql;
class sQueryType;
struct sInputParam;
struct sChoiceAnalytic;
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
// Whether the input parameter is the one of that name.
bool IsNamed(const sInputParam& p, const char* name);
// The text without its leading and trailing blanks.
CString Trimmed(const CString& s);
// The caption of the type's first parameter definition of that name, or empty.
CString GetParamCaption(const char* name, const sQueryType& type);
// The request type's definition and parameters, loaded into type when it
// holds another type or no parameters yet; answers type.
sQueryType& LoadedRequestType(sQueryType& type, long queryType);
// The form layout version of a plug-in: "Version" of section "OPTIONS" in
// "INI/<module>.ini" of the program folder, 1 when not set.
int FormVersionOf(const char* module);
// Cuts a path in place at its last backslash, slash or colon; answers it.
char* CutLastPathPart(char* path);

// The IBAN of a request's own account: the host's look-up first, else the
// one the database keeps. An account of the IBAN mode (no balance: its ID and
// currency, as the journal hands a copy over) is found by its ID; a 13-digit
// one by its number, in its first currency or, with foreign, in a foreign
// currency when it has one. currency receives the IBAN's currency when one is
// found; empty when none is.
CString AccountIban(const Account& account, long& currency, bool foreign);

// A code left-padded with zeros to its width; empty stays empty.
CString Padded(const CString& value, int width);
// A payee's or payer's UNP as stored: trimmed, "0" as empty.
CString UnpText(const CString& unp);
// A bank's name and city, upper-cased, backslashes as slashes ("" for no bank).
CString BankWithCity(long code);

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

// The banks of OrnBanksSelect, each handed to each with its code and its
// name (nameLength characters at the most, up to 511): the procedure's
// result, unshown; 1 without a connection, when nothing is read.
long ReadBanks(const std::function<void(long code, const char* name)>& each, int nameLength = 511);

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

// ---------------------------------------------------------------- the forms

// The controls both request forms have under the same numbers.
namespace form {
constexpr int IDC_NUMBER = 1308;
constexpr int IDC_DATE = 1311;
constexpr int IDC_FORM_KIND = 1002;
constexpr int IDC_PAYER_NAME = 1313;
constexpr int IDC_CHOOSE_PAYER = 1307;
constexpr int IDC_SAVE_PAYER = 1314;
constexpr int IDC_PAYER_UNN = 1303;
constexpr int IDC_PAYER_BANK = 1312;
constexpr int IDC_DEBIT = 1306;
constexpr int IDC_AMOUNT = 1309;
constexpr int IDC_AMOUNT_WORDS = 1324;
constexpr int IDC_PAYEE_NAME = 1302;
constexpr int IDC_PAYEE_UNN = 1318;
constexpr int IDC_PAYEE_BANK = 1315;
constexpr int IDC_PAYEE_BANK_LABEL = 1008;
constexpr int IDC_PAYEE_BANK_TEXT = 1011;
constexpr int IDC_PAYEE_BANK_NAME = 1012;
constexpr int IDC_CREDIT = 1316;
constexpr int IDC_CORR_ACC_LABEL = 1009;
constexpr int IDC_CORR_ACC = 1007;
constexpr int IDC_CORR_BANK_LABEL = 1010;
constexpr int IDC_CORR_BANK = 1021;
constexpr int IDC_PRIORITY = 1030;
constexpr int IDC_CHOOSE_PRIORITY = 1018;
constexpr int IDC_BUDGET_LABEL = 1027;
constexpr int IDC_PAY_CODE = 1003;
constexpr int IDC_CHOOSE_PAY_CODE = 1063;
constexpr int IDC_THIRD_UNN_LABEL = 1022;
constexpr int IDC_THIRD_UNN = 1023;
constexpr int IDC_PURPOSE = 1323;
constexpr int IDC_EXTRA_INFO = 1019;
constexpr int IDC_MEMO = 1034;
constexpr int IDC_REESTR_ID = 1013;
constexpr int IDC_CHOOSE_REESTR = 1014;
constexpr int IDC_REESTR_NUMBER = 1015;
constexpr int IDC_REESTR_DATE = 1016;
} // namespace form

// The strings of the calling plug-in's table (its LoadString): both request
// plug-ins number alike the strings used here (2 a request that cannot be
// loaded, "%d" its ID; 3 a value that cannot be converted; 5 a register not
// prepared).
using StringLoader = CString (*)(unsigned id);

// Whether Ctrl or Alt is held (Enter then stores from any field).
bool IsCtrlOrAltHeld();
// The firm dictionary of Pardoval, when the object made is one.
CIClientBYRDict* AsClientDict(CObject* object);

// A control's text; a control's new text.
CString ItemText(const CWnd& form, int id);
void SetItemText(CWnd& form, int id, const CString& text);
// The item data of a combo box's selection, or none when nothing is selected.
long SelectedCode(const CWnd& form, int comboId, long none);
// Selects the combo box's item of that data; nothing when none has it.
void SelectCode(CWnd& form, int comboId, long code);
// A control's date (dd.mm.yyyy), 0 when empty or unreadable (readable says
// which, when asked).
Date TypedDate(const CWnd& form, int id, bool* readable = nullptr);
// A control's amount (comma or point, blanks ignored), 0 when empty or
// unreadable (readable says which, when asked).
double TypedAmount(const CWnd& form, int id, bool* readable = nullptr);
// The control's text with its forbidden characters dropped (the user told);
// with caret, the caret kept where it was.
void FilterText(CWnd& form, int id, bool caret);
// The banks (OrnBanksSelect) into the combo boxes as "BIC - name", each item
// keeping its bank code.
void FillBankLists(CWnd& form, std::initializer_list<int> combos);
// The request's "_AppFace1" (the first responsible face, analytic type 810)
// added to a new request's parameters when they have none.
void AddAppFace(std::vector<CParam>& params);
// What both forms write first: the request's date and number, its marks
// (CPI, NPI), the settlement form (AddStr and FORM_R, its text from the
// forms' list) and the layout version. Faults are added to errors.
void PutRequestHead(const CWnd& form, std::vector<CParam>& params, long formKind,
                    std::vector<sChoiceAnalytic>& forms, int version, CString& errors);
// The payer: its account, UNP, name and bank's BIC. Answers the payer's bank
// code (0 none).
long PutPayer(const CWnd& form, std::vector<CParam>& params, CString& errors);
// What both forms write last: the payee's bank (outside the members the bank
// typed and the correspondent), the payee, the purpose cut at the first
// part's limit, the document (its two controls given), priority, budget
// code, third party, memo, register and the settlement form's marks. 1, or
// -1 with the faults gathered in errors shown.
struct sRequestTail {
    bool nonMember = false;
    int limitPurpose1 = 0, limitPurpose2 = 0;
    int docNumberControl = 0, docDateControl = 0;
    CString memo;
    long reestrId = 0, reestrNumber = 0;
    const Date* reestrDate = nullptr;
    long formKind = 0;
};
int PutRequestTail(CWnd& form, std::vector<CParam>& params, const sRequestTail& tail, CString& errors);
// The same tail of a stored request read back into the form: the purpose in
// its two parts, the additional information, the document (its two controls
// given), the payer's UNN, priority, memo, budget code, the extra code when
// the form has its control, the third party and the correspondent's account
// and bank; a non-member payee's bank, account and, in a copy (mode 2), UNN.
// read answers a parameter's value, false when it cannot be read.
struct sReadTail {
    bool nonMember = false;
    int mode = 0;
    int docNumberControl = 0, docDateControl = 0;
    int extraCodeControl = 0; // 0: the form has no extra code
};
void ReadRequestTail(CWnd& form, const std::function<bool(const char*, CString&)>& read, const sReadTail& tail,
                     CString& memo);
// Opened from within another dialog (more than the frame and its owner
// above the form), a request cannot change its register: its chooser is
// disabled.
void LockReestrChoiceWhenNested(CWnd& form);
// OK in a request's frame: with the focus in a field, Enter moves it on to
// the form's next control unless Ctrl or Alt is held, when it stores from
// there. Answers whether the frame goes on to store.
bool OkMayStore(CWnd& frame, CWnd* form);
// The frame resized from client to cx by cy: the form follows, OK and Cancel
// move down with it and across by the width's change divided by
// buttonShift (1 keeps them at the right edge, 2 centred); client becomes
// the new size.
// The form is repainted at once and the frame later unless repaint is false.
void FollowFrameSize(CWnd& frame, CWnd& form, CSize& client, int cx, int cy, int buttonShift,
                     bool repaint = true);
// The width of a frame that shows the whole width of the form and its
// vertical scroll bar.
int FrameWidthFor(const CScrollView& form);
// F1 in a request form: "029MARVO.chm" beside the application's profile.
// Answers what WM_HELP answers.
LRESULT ShowRequestHelp(CWnd& form, LPARAM helpInfo);

// The chooser of _yrvolin for a code of an analytic type, written "%02ld"
// into the control.
void ChooseAnalyticCode(CWnd& form, long analyticType, int id);
// The chooser of budget payment codes (Vardimon) into the control.
void ChoosePayCode(CWnd& form, int id);

// A register's number and date read for the form; a register that cannot be
// loaded, or a date that cannot be read, is shown and leaves them 0.
void ReadReestrHeader(CWnd& form, long reestrType, long id, long& number, Date& date, StringLoader text);
// The register's ID, number and date into the form's three controls.
void ShowReestr(CWnd& form, int idControl, int numberControl, int dateControl, long id, long number,
                const Date& date);
// The journal's chooser of a register of the type (SelectQuery of
// Raventhal's CQueryMng) for the account: 1 with id, number and date of the
// prepared register chosen; 0 otherwise, the reason shown (formName names
// the form in the report of an exception).
int ChooseReestr(CWnd& form, long reestrType, const Account* account, StringLoader text, const char* formName,
                 long& id, long& number, Date& date);

// A request's save from its editor frame. The request (a new one or a copy
// inserted with status 16, an edited one updated with its ID and
// editedStatus), leaving the register it was stored in when it moved to
// another, and its register's list and link rows, in one transaction on
// MainConnection: all or nothing. 1 stored, the frame's ID (a new request's)
// and status set; else 0 with the reason shown in a box of owner: the
// register left is on its way to the bank, the register cannot be loaded
// (string 2), or the database's error.
struct sRequestSave {
    long reestrType = 0;
    long reestrId = 0;     // the register the request names now (0 none)
    long openReestrId = 0; // the register it was stored in when opened
    long editedStatus = 16;
};
int StoreRequest(CStdFormDlg& frame, CWnd& owner, CLIENT_SQUERY::sQuery& query, const sRequestSave& save,
                 StringLoader text);

} // namespace payreq
