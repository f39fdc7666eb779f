/*
 * Carries payment requests between the controls of a form, a parameter list and the database, and
 * keeps the register that lists a request in step with it. PutRequestHead, PutPayer and
 * PutRequestTail take the controls into parameters, while ReadRequestTail goes the other way; both
 * directions share the small control helpers, where an empty text or a zero date stands for an
 * unfilled field. StoreRequest then writes the request and, within the same named transaction,
 * takes it out of its former register and enters it in the new one. Both register steps work on
 * the register's "ListReq" and "CountReq" parameters and report through sReestrResult, from which
 * StoreRequest picks the message to show.
 */
#include "payrequest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/ostrevan/bankdict.h"
#include "core/tevrand/ibanfunc.h"
#include "analyticselect.h"
#include "classloader.h"
#include "cparam.h"
#include "customselect.h"
#include "dictionaries/pardoval/clientdict.h"
#include "formdlg.h"
#include "kestlewintemplate.h"
#include "namedtrans.h"
#include "paycommon.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/docnumber.h"
#include "querytype.h"
#include "reqlist.h"
#include "squery.h"
#include "platform/win/clock.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "querymng.h"
#include "textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace payreq {

CString GetNextRequestNumber(long queryType) { return NextDocNumber(MainConnection, queryType).c_str(); }

// Expects a code of at most five digits, because the positions are counted from the left after
// padding. The first digit is ignored: 12345 gives chapter 23 and article 45, and 101 is padded to
// "00101" and gives chapter 1 and article 1. The result -10 is returned without a message, so
// telling the user about it is left to the caller. Without a connection the answer is 0.
long CheckBudgetPayCode(long code) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%05ld", code);
    long chapter = (digits[1] - '0') * 10 + (digits[2] - '0');
    long article = (digits[3] - '0') * 10 + (digits[4] - '0');
    sql->SetProcCmd("CheckBudgetPayCodes");
    sql->SetParam("@Chapter", &chapter, CS_INPUTVALUE);
    sql->SetParam("@Article", &article, CS_INPUTVALUE);
    const long rc = sql->ExecProc();
    if (rc != 1 && rc != -10) ShowError(rc);
    return rc;
}

// An empty or null text answers 1, the opposite of what the header promises for IsNonZeroText. A
// blank counts as a non-zero character too, so only a text made of nothing but "0" answers 0.
int HasNonZeroChar(const char* text) {
    if (!text || !*text) return 1;
    for (const char* c = text; *c; ++c)
        if (*c != '0') return 1;
    return 0;
}

// An empty text is not blank here. CheckTextLayout relies on that: a line beyond the end of the
// text comes out empty and must not be reported.
int IsBlank(const char* text) {
    if (!text || !*text) return 0;
    for (const char* c = text; *c; ++c)
        if (*c != ' ') return 0;
    return 1;
}

// The date is in UTC, unlike the local one of SetCurrentDate. At 01:30 local time in a zone three
// hours ahead of UTC this still gives the previous day.
void GetSystemDate(Date& date) {
    SYSTEMTIME st{};
    ::GetSystemTime(&st);
    date = Date(static_cast<unsigned char>(st.wDay), static_cast<unsigned char>(st.wMonth), st.wYear);
    date.ResetZeroTime();
}

namespace {

// One piece of an instruction text in its normal form.
CString NormalPiece(CString piece) {
    // The order matters. The number sign has to become "N" before ValidateSymbols runs, which
    // would turn it into a blank. A leading dash or colon is replaced by a blank, and as only the
    // right end is trimmed, that blank stays: "-abc" becomes " ABC".
    MakeUpperText(piece);
    if (!piece.IsEmpty() && (piece[0] == '-' || piece[0] == ':')) piece.SetAt(0, ' ');
    piece.Replace("\xB9", "N"); // "№" in code page 1251
    piece.Replace('\t', ' ');
    piece.Replace('\r', ' ');
    piece.Replace('\n', ' ');
    ValidateSymbols(piece, nullptr);
    piece.TrimRight(' ');
    return piece;
}

} // namespace

// Cuts the text into windows of up to 80 characters; a line break inside a window ends the piece
// early and is skipped. A line of 100 characters without a break gives pieces of 80 and 20. Pieces
// left empty by NormalPiece are dropped and do not count towards the 274 lines.
int NormalizeInstructionText(const char* text, CString& result) {
    const CString all(text ? text : "");
    CString out;
    int lines = 0, pos = 0;
    const int n = all.GetLength();
    while (pos < n && lines < 274) {
        CString window = all.Mid(pos, 80);
        int len = window.GetLength(), next = pos + len;
        // The pair is looked for first, so a single "\r" standing before it in the same window is
        // no break: "AB\rCD\r\n" becomes the one line "AB CD". A lone "\n" never breaks a line;
        // NormalPiece makes it a blank.
        const int crlf = window.Find("\r\n");
        const int cr = window.Find('\r');
        if (crlf >= 0) {
            len = crlf;
            next = pos + crlf + 2;
        } else if (cr >= 0) {
            len = cr;
            next = pos + cr + 1;
        }
        const CString piece = NormalPiece(window.Left(len));
        if (!piece.IsEmpty()) {
            if (lines) out += "\r\n";
            out += piece;
            ++lines;
        }
        pos = next;
    }
    result = out.Left(33023);
    return 1;
}

bool IsNamed(const sInputParam& p, const char* name) {
    return std::strcmp(p.Name, name) == 0;
}

CString Trimmed(const CString& s) {
    return CString(s).Trim();
}

// A null name is looked up as an empty one, and a name the type does not have gives an empty
// caption.
CString GetParamCaption(const char* name, const sQueryType& type) {
    for (const sQueryTypeParam& p : type.Params)
        if (std::strcmp(p.IdParam, name ? name : "") == 0) return p.NameParam;
    return CString();
}

// Works as a cache in the caller's object: the database is read only when the number differs or no
// parameters are held. A type that has no parameters is therefore loaded again on each call.
sQueryType& LoadedRequestType(sQueryType& type, long queryType) {
    if (type.QueryType != queryType || type.Params.empty()) {
        type.QueryType = queryType;
        type.Load();
        // Set again so that LoadParams, and the comparison at the next call, use the requested
        // number whatever Load left in the field.
        type.QueryType = queryType;
        type.LoadParams(0);
    }
    return type;
}

int FormVersionOf(const char* module) {
    return static_cast<int>(
        GetPrivateProfileInt("OPTIONS", "Version", 1, GetProgramFolder() + "/INI/" + module + ".ini"));
}

// Cuts in place, so the buffer must be writable. The separator goes as well: "C:\\dir\\a.ini"
// becomes "C:\\dir". A text without a separator stays whole.
char* CutLastPathPart(char* path) {
    if (!path) return path;
    char* cut = nullptr;
    for (char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':') cut = c;
    if (cut) *cut = '\0';
    return path;
}

// Tries three sources in turn: the client's IBAN, then by the account key when the balance account
// is 0, else the list found by the 13-character account. The currency is written only when an IBAN
// is returned, so after an empty answer it still holds the caller's value.
CString AccountIban(const Account& account, long& currency, bool foreign) {
    char text[IBAN::PrintSize] = {};
    long found = 0;
    if (IBAN::SelectIBAN(account.GetClient(), text, 36, found, MainConnection, 0) && *text) {
        currency = found;
        return text;
    }
    if (account.GetBalance() == 0) {
        if (CIBANFunc::SelectIBANByID(account.GetClient(), text, sizeof text, found, MainConnection,
                                      account.GetKey()) != 1)
            return CString();
        currency = found;
        return text;
    }
    std::vector<CIBANFunc::sIBANAcc> list;
    if (CIBANFunc::GetIbanAccBy13Acc(account, list, MainConnection) != 1 || list.empty()) return CString();
    // The first entry is the fallback: with foreign set, the first one in another currency than
    // the national one replaces it, and if there is none the first entry stays.
    const CIBANFunc::sIBANAcc* chosen = &list.front();
    if (foreign)
        for (const CIBANFunc::sIBANAcc& a : list)
            if (a.Value != GetGlobalData()->NatCurrency) {
                chosen = &a;
                break;
            }
    currency = chosen->Value;
    return chosen->IBAN;
}

// The whole trimmed text must be a number equal to 1: "1" and "1.0" switch it on, "1x" does not,
// because the parse has to end at the terminator. A setting that can't be read counts as off.
int IsBankSetting12On(MarvoSql* sql) {
    char text[252] = {};
    if (GetBankSetting(12, text, sql) != 1) return 0;
    CString t(text);
    t.Trim();
    if (t.IsEmpty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(t.GetString(), &end);
    return end && *end == '\0' && value == 1 ? 1 : 0;
}

int FirstSlashPos(const char* text) {
    const char* slash = text ? std::strchr(text, '/') : nullptr;
    return slash ? static_cast<int>(slash - text) : -1;
}

// Has three answers, and -1 for a position outside the text would pass as true in a plain
// condition. Compare with 1, as CheckTextLayout does.
int IsDashOrColonAt(const char* text, int pos) {
    if (!text || pos < 0 || pos >= static_cast<int>(std::strlen(text))) return -1;
    return text[pos] == '-' || text[pos] == ':' ? 1 : 0;
}

// The template gives the width of each printed line, and the running sums give where the lines
// start: widths 30, 60, 60 start at 0, 30 and 90. On the first breach the range to select goes to
// from and to and the answer is 0; otherwise both are left untouched. A name the template lacks
// passes unchecked.
int CheckTextLayout(const CString& text, const char* name, const CKestlewinTemplate& tmpl, int& from, int& to) {
    const sKestlewinParam* entry = tmpl.Find(name);
    if (!entry) return 1;
    std::vector<long> widths(entry->Numbers, entry->Numbers + entry->NumberCount);
    long n = 0;
    // The purpose is split over two template entries but checked as one text, so the widths of the
    // second are appended. n keeps how many lines belong to the first entry and shifts the slash
    // check below; for other names it stays 0.
    if (std::strcmp(name, "NaznText") == 0) {
        const sKestlewinParam* next = tmpl.Find("NaznText1");
        if (!next) return 1;
        n = static_cast<long>(widths.size());
        widths.insert(widths.end(), next->Numbers, next->Numbers + next->NumberCount);
    }
    auto fail = [&](long a, long b) {
        from = static_cast<int>(a), to = static_cast<int>(b);
        return 0;
    };
    std::vector<long> starts;
    long start = 0;
    for (long w : widths) {
        starts.push_back(start);
        start += w;
    }
    const char* t = text.GetString();
    // This runs over all line starts before blank lines are looked at, so a dash on a late line is
    // reported ahead of a blank line above it.
    for (long s : starts)
        if (IsDashOrColonAt(t, static_cast<int>(s)) == 1) return fail(s, s + 1);
    for (size_t i = 0; i < starts.size(); ++i) {
        const CString line = text.Mid(starts[i], widths[i]);
        if (IsBlank(line.GetString())) return fail(starts[i], starts[i] + line.GetLength());
    }
    // Only the line with index n + 2 is searched for a slash: the third line for an ordinary name,
    // the fourth for a purpose whose first entry has one width. A slash 5 characters into a line
    // starting at 150 gives the range 155 to 156.
    if (static_cast<long>(starts.size()) > n + 2) {
        long sum = 0;
        for (long i = 0; i < n + 2; ++i)
            sum += widths[i];
        if (sum > 0) {
            const CString line = text.Mid(starts[n + 2], widths[n + 2]);
            const int slash = FirstSlashPos(line.GetString());
            if (slash >= 0) return fail(starts[n + 2] + slash, starts[n + 2] + slash + 1);
        }
    }
    return 1;
}

// Where a name occurs more than once, last decides between the first and the final entry. A
// missing parameter and an empty one look the same to the caller.
CString ParamValue(const sQuery& q, const char* name, bool last) {
    CString value;
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) {
            value = p.Value;
            if (!last) break;
        }
    return value;
}

// Every entry of the name is set, not just the first, so ParamValue finds the same value whichever
// end it reads from.
void SetOrAddParam(sQuery& q, const char* name, const CString& value) {
    bool found = false;
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) p.Value = value, found = true;
    if (!found) q.InputParams.emplace_back(q.ID, 0, name, value);
}

// Whatever reg held before is discarded. The answer is 0 for an ID that isn't positive, for a
// failed load and for a query of another type, so callers need no type check of their own.
int LoadReestr(long reestrId, long reestrType, sQuery& reg) {
    reg = sQuery();
    reg.ID = reestrId;
    if (reestrId <= 0) return 0;
    const long rc = reg.Load(nullptr, 1, 1, 1, nullptr);
    if (rc != 1) reg.QueryType = 0;
    return rc == 1 && reg.QueryType == reestrType ? 1 : 0;
}

namespace {

// The currency letters of a currency number (the measure of its code in the
// currencies dictionary, type 4), when the code is there and open.
void CurrencyLetters(long currency, char (&letters)[4]) {
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = currency;
    // When nothing is found the letters stay as the caller filled them, which is why
    // UpdateReestrList zeroes them beforehand. At most three letters are written, leaving the
    // fourth byte for the terminator.
    if (currency > 0 && a.Select(0, MainConnection) == 1 && a.IsOpen)
        std::snprintf(letters, sizeof letters, "%.3s", a.Measure);
}

bool SameAmount(const Money& a, const Money& b) {
    // Compared as printed with two decimals, so 10.001 and 10.00 are the same amount and do not
    // cause the register to be stored again.
    return CompareAmounts(a.ToDouble(), b.ToDouble()) == 0;
}

// The register's list and count written back; then, when changed, the
// register stored and its link rows rewritten.
sReestrResult StoreList(sQuery& reg, const std::vector<sReqListItem>& items, bool changed) {
    sReestrResult result;
    CString text;
    FormatReqList(items, text);
    SetOrAddParam(reg, "ListReq", text);
    CString count;
    count.Format("%ld", static_cast<long>(items.size()));
    SetOrAddParam(reg, "CountReq", count);
    // The parameters above are then refreshed in memory only; the database is not touched.
    if (!changed) return result;
    result.rc = reg.Update(1, nullptr, 1);
    if (result.rc != 1) return result;
    result.rc = SaveReestrLinks(*MainConnection, reg.QueryType, reg.ID, items);
    result.changed = result.rc == 1;
    // A failure of the link rows is marked as already shown, so StoreRequest adds no message. A
    // failed Update returns before this and is reported there.
    result.shown = result.rc != 1;
    return result;
}

} // namespace

// Adds the request to the register or refreshes its entry, matched by request ID, so the request
// must have its ID by now. A register ID of 0 means the request is in none, and nothing is done.
sReestrResult UpdateReestrList(const sQuery& request, long reestrType, long reestrId) {
    sReestrResult result;
    if (reestrId == 0) return result;
    sQuery reg;
    if (!LoadReestr(reestrId, reestrType, reg)) {
        result.missing = true;
        result.rc = 0;
        return result;
    }
    const CString number = ParamValue(request, "N_plt");
    Date date(0L);
    const CString dateText = CString(ParamValue(request, "DatePlt")).Trim();
    if (!dateText.IsEmpty()) date = dateText.GetString();
    // A currency request is listed with its converted amount and currency
    // when it has a conversion, else with its amount and currency.
    const bool currencyRequest = request.QueryType == 229;
    const bool converted = currencyRequest && std::atol(ParamValue(request, "Conv").GetString()) != 0;
    // For type 229 with "Conv" equal to "1" the pair is "AmConv" and "CurrConv", with "Conv" equal
    // to "0" it is "A04" and "ISO". Any other type uses "004" and "ISO".
    const char* amountName = !currencyRequest ? "004" : converted ? "AmConv" : "A04";
    const CString amountText = CString(ParamValue(request, amountName)).Trim();
    const Money amount = amountText.IsEmpty() ? Money(0.0) : Money(amountText.GetString());
    const CString isoText = CString(ParamValue(request, converted ? "CurrConv" : "ISO")).Trim();
    const long iso = isoText.IsEmpty() ? -1 : std::atol(isoText.GetString());

    char letters[4] = {};
    CurrencyLetters(iso, letters);

    std::vector<sReqListItem> items;
    GetReqListFromStr(ParamValue(reg, "ListReq").GetString(), items);
    auto it = std::find_if(items.begin(), items.end(), [&](const sReqListItem& i) { return i.ID == request.ID; });
    // Starts as true for the case of a new entry. For an existing one the comparison has to come
    // before the assignments below, which overwrite the old values; the currency letters count
    // only for a currency request.
    bool changed = true;
    if (it != items.end()) {
        changed = it->Number != number || !(it->DateReq == date) || !SameAmount(it->Amount, amount) ||
                  (currencyRequest && std::strncmp(it->Curr, letters, sizeof letters) != 0);
    } else {
        items.emplace_back();
        // Adding an element can move the vector's storage, so the iterator is taken anew.
        it = items.end() - 1;
        it->ID = request.ID;
    }
    it->Number = number;
    it->DateReq = date;
    it->Amount = amount;
    it->Reserved = iso;
    std::memcpy(it->Curr, letters, sizeof letters);
    return StoreList(reg, items, changed);
}

// Unlike UpdateReestrList, an ID of 0 is reported as missing here. An empty or unreadable list
// ends the work with nothing stored, while a readable one is written back even if the request was
// not in it.
sReestrResult RemoveFromReestr(long requestId, long reestrType, long reestrId) {
    sReestrResult result;
    sQuery reg;
    if (!LoadReestr(reestrId, reestrType, reg)) {
        result.missing = true;
        return result;
    }
    const CString list = ParamValue(reg, "ListReq", true);
    if (list.IsEmpty()) return result;
    std::vector<sReqListItem> items;
    if (!GetReqListFromStr(list.GetString(), items)) return result;
    auto it = std::find_if(items.begin(), items.end(), [&](const sReqListItem& i) { return i.ID == requestId; });
    if (it != items.end()) items.erase(it);
    return StoreList(reg, items, true);
}

} // namespace payreq

// ------------------------------------------------------------------ the forms

namespace payreq {

// An empty value stays empty, so an unfilled field does not turn into zeros. "7" at width 2
// becomes "07"; a value already longer than the width is kept whole.
CString Padded(const CString& value, int width) {
    CString t = CString(value).Trim();
    if (t.IsEmpty()) return t;
    while (t.GetLength() < width)
        t = "0" + t;
    return t;
}

// A lone "0" stands for no number and becomes empty; any other text, "00" included, is only
// trimmed.
CString UnpText(const CString& unp) {
    const CString t = CString(unp).Trim();
    return t == "0" ? CString() : t;
}

CString BankWithCity(long code) {
    if (code <= 0) return CString();
    char name[1024] = {}, city[1024] = {};
    // Both lookups use just the last three digits of the code, so 153795 is looked up as 795.
    GetBankName(code % 1000, name, MainConnection);
    GetCityName(code % 1000, city, MainConnection);
    CString text = name;
    if (!CString(city).Trim().IsEmpty()) text += CString(" ") + city;
    // The backslash is not among the characters payment texts allow, but "/" is.
    text.Replace("\\", "/");
    MakeUpperText(text);
    return text;
}

bool IsCtrlOrAltHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// Walks up the base classes, so a class derived from the wanted one is accepted too. The
// comparison is by class name and not by descriptor address, so it does not matter which module
// holds the descriptor.
CIClientBYRDict* AsClientDict(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

// A control the form does not have reads as an empty text, and SetItemText skips it, so the shared
// routines can serve forms with different fields.
CString ItemText(const CWnd& form, int id) {
    CString t;
    if (CWnd* c = form.GetDlgItem(id)) c->GetWindowText(t);
    return t;
}

void SetItemText(CWnd& form, int id, const CString& text) {
    if (CWnd* c = form.GetDlgItem(id)) c->SetWindowText(text);
}

long SelectedCode(const CWnd& form, int comboId, long none) {
    const LRESULT sel = form.SendDlgItemMessage(comboId, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(form.SendDlgItemMessage(comboId, CB_GETITEMDATA, sel)) : none;
}

void SelectCode(CWnd& form, int comboId, long code) {
    const LRESULT n = form.SendDlgItemMessage(comboId, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(form.SendDlgItemMessage(comboId, CB_GETITEMDATA, i)) == code) {
            form.SendDlgItemMessage(comboId, CB_SETCURSEL, i);
            return;
        }
    // A code that isn't in the list clears the selection instead of leaving the previous one
    // standing.
    form.SendDlgItemMessage(comboId, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// An empty field and an unreadable one both give the zero date; only readable tells them apart.
// Callers that need just a filled date test for a year above 1900.
Date TypedDate(const CWnd& form, int id, bool* readable) {
    const CString t = ItemText(form, id).Trim();
    if (readable) *readable = true;
    if (t.IsEmpty()) return Date(0L);
    try {
        return Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        if (readable) *readable = false;
        return Date(0L);
    }
}

// Accepts a decimal comma and blanks between digits: "1 234,50" is read as 1234.50. As with
// TypedDate, an empty and an unreadable field both give 0 and differ only in readable.
double TypedAmount(const CWnd& form, int id, bool* readable) {
    CString t = ItemText(form, id).Trim();
    t.Replace(",", ".");
    t.Remove(' ');
    if (readable) *readable = true;
    if (t.IsEmpty()) return 0;
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
        if (readable) *readable = false;
        return 0;
    }
}

void FilterText(CWnd& form, int id, bool caret) {
    CWnd* c = form.GetDlgItem(id);
    if (!c) return;
    CString text = ItemText(form, id);
    // An already allowed text is not written back, since setting the text would reset the caret.
    // When it is written back, the selection has to be read first and restored afterwards.
    if (ValidateSymbols(text, &form) == 1) return;
    DWORD start = 0, end = 0;
    if (caret) c->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    c->SetWindowText(text);
    if (caret) {
        c->SendMessage(EM_SETSEL, start, end);
        c->SendMessage(EM_SCROLLCARET);
    }
}

// Without a connection nothing is read and the answer is still 1, so the caller shows no error.
// The name handed to each lies in a buffer that the next row overwrites, so a callback that keeps
// it must copy it.
long ReadBanks(const std::function<void(long code, const char* name)>& each, int nameLength) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 1;
    sql->SetProcCmd("OrnBanksSelect");
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                long code = 0, extra = 0;
                char name[512] = {}, contents[256] = {};
                sql->Flush();
                // The bindings follow the order of the result's columns. contents and extra are
                // not passed on, but hold their places in that order.
                sql->Bind(&code);
                sql->Bind(name, std::clamp(nameLength, 0, 511));
                sql->Bind(contents, 255);
                sql->Bind(&extra);
                while (sql->Fetch())
                    each(code, name);
            }
    return sql->GetReturnValue();
}

// Adds to whatever the combos already hold, so a second call on the same form would list each bank
// twice.
void FillBankLists(CWnd& form, std::initializer_list<int> combos) {
    const long rc = ReadBanks([&](long code, const char* name) {
        const char* bic = CBankDict::GetBICbyCode(code);
        CString item;
        item.Format("%s - %s", bic ? bic : "", name);
        for (int combo : combos) {
            const LRESULT i =
                form.SendDlgItemMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            // The code is attached at the index CB_ADDSTRING returned, because a sorted combo may
            // put the item anywhere. SelectedCode and SelectCode work on this number, not on the
            // text.
            form.SendDlgItemMessage(combo, CB_SETITEMDATA, i, code);
        }
    });
    if (rc != 1) ShowError(rc);
}

// Can be called again on the same list: an existing "_AppFace1" is left as it is. If the
// dictionary has no such entry, the list stays unchanged without a message.
void AddAppFace(std::vector<CParam>& params) {
    for (const CParam& p : params)
        if (std::strcmp(p.Name, "_AppFace1") == 0) return;
    sChoiceAnalytic face;
    face.AnalyticType = 810;
    face.AnalyticCode = 1;
    if (face.Select(0, MainConnection) != 1) return;
    CParam p;
    p.Name = "_AppFace1";
    p.Caption = "_AppFace1";
    p.Format = "C(50)";
    p.Value = face.AnalyticName;
    params.push_back(p);
}

// PutRequestTail refuses when errors holds anything, so passing the same string through PutPayer
// and PutRequestTail lets a problem noted here stop the request there.
void PutRequestHead(const CWnd& form, std::vector<CParam>& params, long formKind,
                    std::vector<sChoiceAnalytic>& forms, int version, CString& errors) {
    using namespace payreq::form;
    SetParamDate(params, "DatePlt", TypedDate(form, IDC_DATE), errors);
    SetParamValue(params, "N_plt", ItemText(form, IDC_NUMBER).Trim().GetString(), errors);
    SetParamValue(params, "CPI", "0401890033", errors);
    SetParamValue(params, "NPI", "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", errors);
    SetParamInt(params, "AddStr", static_cast<int>(formKind), errors);
    CString formText;
    for (sChoiceAnalytic& a : forms)
        if (a.AnalyticCode == formKind) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            formText = part;
        }
    SetParamValue(params, "FORM_R", formText.GetString(), errors);
    SetParamInt(params, "Version", version, errors);
}

// Answers the code of the chosen payer bank, 0 when none is selected; the bank's BIC parameter is
// then written as empty.
long PutPayer(const CWnd& form, std::vector<CParam>& params, CString& errors) {
    using namespace payreq::form;
    auto put = [&](const char* name, const CString& value) { SetParamValue(params, name, value.GetString(), errors); };
    const IBAN debit(ItemText(form, IDC_DEBIT).Trim().GetString());
    char acc[255] = {};
    debit.Get(acc, sizeof acc, 0);
    put("KorAcc", acc);
    put("KorUNN", UnpText(ItemText(form, IDC_PAYER_UNN)));
    put("KorName", ItemText(form, IDC_PAYER_NAME));
    const long payerBank = SelectedCode(form, IDC_PAYER_BANK, 0);
    const char* payerBic = payerBank > 0 ? CBankDict::GetBICbyCode(payerBank) : nullptr;
    put("MFO2", payerBic ? payerBic : "");
    return payerBank;
}

// A control is written only if read supplies its value, with one exception: the purpose is set in
// any case and so becomes empty when neither part is there. It is joined from two parameters, the
// reverse of the split in PutRequestTail.
void ReadRequestTail(CWnd& form, const std::function<bool(const char*, CString&)>& read, const sReadTail& tail,
                     CString& memo) {
    using namespace form;
    CString v;
    CString purpose;
    if (read("NaznText", v)) purpose = v;
    if (read("NaznText1", v)) purpose += v;
    SetItemText(form, IDC_PURPOSE, purpose);
    if (read("NaznText2", v)) SetItemText(form, IDC_EXTRA_INFO, v);
    if (read("NaznNumDoc", v)) SetItemText(form, tail.docNumberControl, v);
    if (read("NaznDateDoc", v)) SetItemText(form, tail.docDateControl, v);
    if (read("KorUNN", v)) SetItemText(form, IDC_PAYER_UNN, UnpText(v));
    if (read("OchPlat", v)) SetItemText(form, IDC_PRIORITY, v);
    if (read("AddMemo", v)) memo = v;
    if (read("Plat1", v)) SetItemText(form, IDC_PAY_CODE, v);
    if (tail.extraCodeControl && read("CodeR", v)) SetItemText(form, tail.extraCodeControl, v);
    if (read("UNN2", v)) SetItemText(form, IDC_THIRD_UNN, UnpText(v));
    if (read("AccBankNR", v)) SetItemText(form, IDC_CORR_ACC, v);
    if (read("BankNR", v)) SelectCode(form, IDC_CORR_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
    if (read("Bank1", v) && tail.nonMember) SetItemText(form, IDC_PAYEE_BANK_NAME, v);
    // Only for a non-member bank are the payee's bank and account plain text filled in here, and
    // the payee's UNN only in mode 2.
    if (tail.nonMember) {
        if (read("MFO1", v)) SetItemText(form, IDC_PAYEE_BANK_TEXT, v);
        if (read("Acc", v)) SetItemText(form, IDC_CREDIT, v);
        if (tail.mode == 2 && read("UNN", v)) SetItemText(form, IDC_PAYEE_UNN, v);
    }
}

int PutRequestTail(CWnd& form, std::vector<CParam>& params, const sRequestTail& tail, CString& errors) {
    using namespace payreq::form;
    auto put = [&](const char* name, const CString& value) { SetParamValue(params, name, value.GetString(), errors); };
    auto text = [&](int id) { return ItemText(form, id); };
    put("CBU2", "");
    // Each branch writes the same set of bank parameters, with empty texts where one does not
    // apply, so values of the other kind of bank don't survive in the list.
    if (!tail.nonMember) {
        const long payeeBank = SelectedCode(form, IDC_PAYEE_BANK, 0);
        const char* bic = payeeBank > 0 ? CBankDict::GetBICbyCode(payeeBank) : nullptr;
        put("MFO1", bic ? bic : "");
        put("CBU", "");
        put("Bank1", BankWithCity(payeeBank));
        put("BankNR", "");
        put("AccBankNR", "");
        put("BankKorNR", "");
    } else {
        put("MFO1", text(IDC_PAYEE_BANK_TEXT).Trim());
        put("Bank1", text(IDC_PAYEE_BANK_NAME).Trim());
        const long corr = SelectedCode(form, IDC_CORR_BANK, 0);
        const char* bic = corr > 0 ? CBankDict::GetBICbyCode(corr) : nullptr;
        put("BankNR", bic ? bic : "");
        CheckParamIBAN(params, "AccBankNR", IBAN(text(IDC_CORR_ACC).Trim().GetString()), errors, nullptr);
        put("BankKorNR", BankWithCity(corr));
    }
    CheckParamIBAN(params, "Acc", IBAN(text(IDC_CREDIT).Trim().GetString()), errors, nullptr);
    put("UNN", UnpText(text(IDC_PAYEE_UNN)));
    put("Name", text(IDC_PAYEE_NAME));
    const CString purpose = text(IDC_PURPOSE);
    // With limits of 70 and 140, a purpose of 250 characters puts 70 in the first part and 140 in
    // the second, and the last 40 are not stored. A first limit of 0 puts the whole text in the
    // first part; a second limit of 0 lets the second part take all the rest.
    const int l1 = tail.limitPurpose1 > 0 ? tail.limitPurpose1 : purpose.GetLength();
    put("NaznText", purpose.Left(l1));
    put("NaznText1", tail.limitPurpose2 > 0 ? purpose.Mid(l1, tail.limitPurpose2) : purpose.Mid(l1));
    put("NaznText2", text(IDC_EXTRA_INFO));
    put("NaznNumDoc", text(tail.docNumberControl).Trim());
    const Date docDate = TypedDate(form, tail.docDateControl);
    // TypedDate gives the zero date for an empty or unreadable field, so both are stored as an
    // empty text.
    if (docDate.GetYear() > 1900)
        SetParamDate(params, "NaznDateDoc", docDate, errors);
    else
        put("NaznDateDoc", "");
    put("OchPlat", Padded(text(IDC_PRIORITY), 2));
    // The padding to five digits matches the split in CheckBudgetPayCode: "801" becomes "00801",
    // chapter 8 and article 1.
    put("Plat1", Padded(text(IDC_PAY_CODE), 5));
    put("UNN2", UnpText(text(IDC_THIRD_UNN)));
    put("AddMemo", tail.memo);
    SetParamLong(params, "IDReestr", tail.reestrId, errors);
    SetParamLong(params, "NReestr", tail.reestrNumber, errors);
    if (tail.reestrDate && tail.reestrDate->GetYear() > 1900)
        SetParamDate(params, "DateReestr", *tail.reestrDate, errors);
    else
        put("DateReestr", "");
    // The mark is the letter "X" in all three parameters; the name only tells which box it is in.
    // Form kind 2 leaves "X" and "Z" empty and sets "Y" to "X".
    put("X", tail.formKind == 1 ? "X" : "");
    put("Y", tail.formKind == 2 ? "X" : "");
    put("Z", tail.formKind == 3 ? "X" : "");
    if (!errors.IsEmpty()) {
        ::MessageBox(form.GetSafeHwnd(), errors, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return -1;
    }
    return 1;
}

// Counts the windows above the form: with two the button stays usable, with three or more it is
// disabled.
void LockReestrChoiceWhenNested(CWnd& form) {
    int above = 0;
    for (CWnd* w = form.GetParent(); w; w = w->GetParent())
        ++above;
    if (above > 2)
        if (CWnd* b = form.GetDlgItem(form::IDC_CHOOSE_REESTR)) b->EnableWindow(FALSE);
}

// Enter pressed in a field also arrives as OK while the focus is still in that field. It then only
// moves to the next control and answers false, and the caller must not store. Holding Ctrl or Alt
// saves from within a field.
bool OkMayStore(CWnd& frame, CWnd* form) {
    CWnd* focus = CWnd::GetFocus();
    CWnd* ok = frame.GetDlgItem(IDOK);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (!IsCtrlOrAltHeld()) {
            if (form) form->SendMessage(WM_NEXTDLGCTL, 0, 0);
            return false;
        }
    }
    // The field left for OK may refuse its value: the save stops on it.
    return LeaveForSave(focus ? ok : nullptr);
}

// Works on the difference from the size kept in client, so the same object must be passed each
// time, and buttonShift must not be 0. From 800 x 600 to 900 x 650 with a shift of 2 the buttons
// move 50 right and 50 down, and the form grows by 100 and 50.
void FollowFrameSize(CWnd& frame, CWnd& form, CSize& client, int cx, int cy, int buttonShift, bool repaint) {
    const int dx = cx - client.cx, dy = cy - client.cy;
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = frame.GetDlgItem(id)) {
            CRect r;
            b->GetWindowRect(&r);
            frame.ScreenToClient(&r);
            b->SetWindowPos(nullptr, r.left + dx / buttonShift, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    CRect f;
    form.GetWindowRect(&f);
    frame.ScreenToClient(&f);
    form.SetWindowPos(nullptr, 0, 0, f.Width() + dx, f.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    if (repaint) {
        form.UpdateWindow();
        frame.Invalidate();
    }
    client = CSize(cx, cy);
}

// The form's scroll sizes must be set before this, as its total size is the base of the sum.
int FrameWidthFor(const CScrollView& form) {
    return static_cast<int>(form.GetTotalSize().cx) + ::GetSystemMetrics(SM_CYVTHUMB) +
           2 * ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXVSCROLL);
}

LRESULT ShowRequestHelp(CWnd& form, LPARAM helpInfo) {
    const auto* info = reinterpret_cast<const HELPINFO*>(helpInfo);
    if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
    const CString profile = orn::profile::FilePath();
    // A writable copy including the terminator, because CutLastPathPart cuts in place. The help
    // file is looked for in the folder of the profile file.
    std::vector<char> path(profile.GetString(), profile.GetString() + profile.GetLength() + 1);
    CString file = CutLastPathPart(path.data());
    if (file.IsEmpty() || file[file.GetLength() - 1] != '\\') file += "\\";
    file += "029MARVO.chm";
    return HtmlHelp(form.GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0) ? TRUE : FALSE;
}

void ChooseAnalyticCode(CWnd& form, long analyticType, int id) {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(form.GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = loader.Get<CIAnalyticSelectVal>();
    if (!chooser) return;
    sAnalytic value{};
    if (chooser->SelectValue(analyticType, &value, &form, MainConnection, 0) == 1) {
        CString t;
        // Two digits as in a saved priority: code 5 is shown as "05". When nothing is chosen the
        // control keeps its text.
        t.Format("%02ld", static_cast<long>(value.AnalyticCode));
        SetItemText(form, id, t);
    }
}

void ChoosePayCode(CWnd& form, int id) {
    CClassLoader loader;
    if (loader.LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        ::MessageBox(form.GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = loader.Get<CICustomSelectVal>();
    if (!chooser) return;
    CString code, name;
    if (chooser->SelectVal(&code, &name, &form, nullptr, 0, nullptr) == 1 && !code.IsEmpty())
        SetItemText(form, id, code);
}

namespace {

void ShowLoadFailed(CWnd& owner, long id, StringLoader text) {
    CString t;
    // Message 2 of the caller's texts is a format with one integer place for the ID.
    t.Format(text(2).GetString(), static_cast<int>(id));
    ::MessageBox(owner.GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace

// An ID of 0 leaves number and date as they are. Otherwise both are reset first, so a failed load
// does not leave the header of another register. An unreadable date is reported and stays zero,
// while the number already read is kept.
void ReadReestrHeader(CWnd& form, long reestrType, long id, long& number, Date& date, StringLoader text) {
    if (id == 0) return;
    number = 0;
    date = 0L;
    sQuery reg;
    if (!LoadReestr(id, reestrType, reg)) {
        ShowLoadFailed(form, id, text);
        return;
    }
    number = std::atol(ParamValue(reg, "N_plt").GetString());
    try {
        const CString t = CString(ParamValue(reg, "DatePlt")).Trim();
        date = t.IsEmpty() ? Date(0L) : Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        CString t;
        t.Format(text(3).GetString(), "Date");
        ::MessageBox(form.GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
    }
}

void ShowReestr(CWnd& form, int idControl, int numberControl, int dateControl, long id, long number,
                const Date& date) {
    CString t;
    t.Format("%ld", id);
    SetItemText(form, idControl, t);
    t.Format("%ld", number);
    SetItemText(form, numberControl, t);
    char text[Date::StrSize] = {};
    // For an unset date the zeroed buffer is shown, so the control is emptied.
    if (date.GetYear() > 1900) date.ToStr(text, DATE_DDMMYYYY);
    SetItemText(form, dateControl, text);
}

// The caller's id, number and date are changed only after the choice, the load and the status
// check have succeeded, so a cancelled or refused choice keeps the register shown before. Only the
// first of the selected IDs is used.
int ChooseReestr(CWnd& form, long reestrType, const Account* account, StringLoader text, const char* formName,
                 long& id, long& number, Date& date) {
    const HWND owner = form.GetSafeHwnd();
    try {
        CClassLoader loader;
        if (loader.LoadClass("CQueryMng", "Raventhal.dll") != 1) {
            ::MessageBox(owner, loader.GetErrorText(), "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        auto* mng = loader.Get<CIQueryMng>();
        if (!mng) return 0;
        std::vector<long> ids;
        // The chooser's own error text decides whether anything is said: without one, an empty
        // choice ends silently.
        if (mng->SelectQuery(reestrType, account ? *account : Account(), &ids, nullptr) == 2 || ids.empty()) {
            const CString error = mng->GetErrorText();
            if (!error.IsEmpty()) ::MessageBox(owner, error, "Сообщение", MB_OK | MB_ICONWARNING);
            return 0;
        }
        sQuery reg;
        if (!LoadReestr(ids[0], reestrType, reg)) {
            ShowLoadFailed(form, ids[0], text);
            return 0;
        }
        // Only a register in status 16 may take requests, the status StoreRequest also gives to a
        // new request.
        if (reg.Err.Status != 16) {
            ::MessageBox(owner, text(5), "Сообщение", MB_OK | MB_ICONWARNING);
            return 0;
        }
        ReadReestrHeader(form, reestrType, ids[0], number, date, text);
        id = ids[0];
        return 1;
    } catch (...) {
        CString t;
        t.Format("Исключительная ситуация в %s::OnSelectIdreestrBut.\r\nОбратитесь к разработчикам.", formName);
        ::MessageBox(owner, t, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
}

// Modes 0 and 2 insert a new request, any other updates the one whose ID the frame points to. The
// request is written first, because UpdateReestrList finds and adds its entry by the ID. Each step
// runs only while rc is 1, and Commit is the last of them.
int StoreRequest(CStdFormDlg& frame, CWnd& owner, sQuery& query, const sRequestSave& save, StringLoader text) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    const int mode = frame.m_nMode;
    const bool inserted = mode == 0 || mode == 2;
    long rc = 1;
    sReestrResult reestr;
    bool movedFromSent = false;
    {
        // The enclosing block ends this object's life before the message boxes below wait for the
        // user.
        CNamedTransaction transaction(*sql, "REQUEST_SAVE");
        rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
        if (rc == 1) {
            if (inserted) {
                query.Err.Status = 16;
                rc = query.Insert(nullptr, 1);
            } else {
                query.ID = frame.m_pID ? *frame.m_pID : 0;
                query.Err.Status = save.editedStatus;
                rc = query.Update(1, nullptr, 1);
            }
        }
        // A request moved to another register leaves the one it was in.
        if (rc == 1 && mode == 1 && save.openReestrId != 0 && save.openReestrId != save.reestrId) {
            // Statuses 13, 17 and 18 forbid taking a request out of its old register. rc becomes
            // 0, so Commit is not reached, although the request's own update has already run.
            sQuery old;
            if (LoadReestr(save.openReestrId, save.reestrType, old) &&
                (old.Err.Status == 13 || old.Err.Status == 17 || old.Err.Status == 18)) {
                movedFromSent = true;
                rc = 0;
            } else {
                reestr = RemoveFromReestr(query.ID, save.reestrType, save.openReestrId);
                // An old register that can't be loaded does not stop the save. The flag is cleared
                // because further down it stands for the new register, whose ID would be named in
                // the message.
                rc = reestr.missing ? 1 : reestr.rc;
                reestr.missing = false;
            }
        }
        if (rc == 1) {
            reestr = UpdateReestrList(query, save.reestrType, save.reestrId);
            rc = reestr.missing ? 0 : reestr.rc;
        }
        if (rc == 1) rc = transaction.Commit();
    }
    if (rc != 1) {
        // The checks go from the most specific cause to the general one, and an error already
        // shown by a deeper step is not shown twice.
        if (movedFromSent) {
            CString t;
            t.Format("Платежное требование помещено в реестр платежных требований с ID = %d, который уже "
                     "подготовлен к отправке либо отправлен.\r\nПереведите данный реестр в состояние "
                     "\"Подготовлен\" и повторите попытку.",
                     static_cast<int>(save.openReestrId));
            ::MessageBox(owner.GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
        } else if (reestr.missing) {
            ShowLoadFailed(owner, save.reestrId, text);
        } else if (!reestr.shown) {
            ShowError(rc, sql, owner.GetSafeHwnd());
        }
        return 0;
    }
    // The frame gets the new ID and status only after the commit, so after a failed save it does
    // not point to a request that was not stored.
    if (inserted && frame.m_pID) *frame.m_pID = query.ID;
    if (frame.m_pStatus) *frame.m_pStatus = query.Err.Status;
    return 1;
}

} // namespace payreq
