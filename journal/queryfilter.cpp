// Which loaded queries the journal shows, in which order, and the text of a
// parameter cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "cellread.h"
#include "core/carbonel/money.h"
#include "core/tevrand/stdlog.h"
#include "edition.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/ftable.h"
#include "querydoc.h"
#include "textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The size ParamCell assumes for the buffer it is given. It cannot check this, so a caller of
// GetStrParam must bring at least this many bytes.
constexpr int kCellSize = 2048;

// Both ends count as inside, and a zero bound leaves its side open. The time of day is dropped
// first, so a query made at 17:40 on the last day still falls within it.
bool InRange(const Date& value, const Date& from, const Date& to) {
    Date day = value;
    day.ResetZeroTime();
    if (from.ToLong() != 0 && day < from) return false;
    if (to.ToLong() != 0 && day > to) return false;
    return true;
}

CString Upper(const CString& text) {
    CString s = text;
    if (s.IsEmpty()) return s;
    ConvertCaseCyr(s.GetBuffer(), 1, s.GetLength());
    s.ReleaseBuffer();
    return s;
}

// -1, 0, 1 by the amount order: "%030.2f" texts byte by byte, negated for two negatives.
int CompareAmounts(double a, double b) {
    // Zero padding to 30 places makes byte order agree with number order: without it "9.50" would
    // sort after "10.00". Amounts that print the same two decimals, such as 1.001 and 1.004, count
    // as equal.
    char ta[64], tb[64];
    std::snprintf(ta, sizeof ta, "%030.2f", a);
    std::snprintf(tb, sizeof tb, "%030.2f", b);
    int c = std::strcmp(ta, tb);
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    // '-' sorts before the digits, so a negative amount comes before a positive one unaided.
    // Between two negatives the text order is backwards: -5 against -7 gives -1 from the texts and
    // 1 after the turn.
    return ta[0] == '-' && tb[0] == '-' ? -c : c;
}

// Takes the sign of a comparison. "=" is not among the cases and would come out true, so the
// caller has to settle it beforehand.
bool Compared(int c, const CString& op) {
    if (op == ">") return c > 0;
    if (op == "<") return c < 0;
    if (op == "<=") return c <= 0;
    if (op == ">=") return c >= 0;
    if (op == "<>") return c != 0;
    return true;
}

bool IsKnownCompare(const CString& op) {
    return op == "=" || op == ">" || op == "<" || op == "<=" || op == ">=" || op == "<>";
}

// A date text of a cell or a condition; false when it does not read.
bool ReadDate(const CString& text, Date& out) {
    try {
        out.Reset(text, static_cast<sDateFormat>(3));
        return true;
    } catch (...) {
        return false;
    }
}

// The output is assigned after the conversion has succeeded, so a failed read leaves it as it was.
bool ReadMoney(const CString& text, double& out) {
    try {
        out = Money(text.GetString()).ToDouble();
        return true;
    } catch (...) {
        return false;
    }
}

// The condition test of one cell. A cell or value that does not read as the
// column's kind fails the condition (it must not end the loader).
bool PassesCondition(const CString& format, const CString& op, const CString& cell, const CString& value) {
    // An unknown operator or a column without a format does not restrict the list.
    if (!IsKnownCompare(op) || format.IsEmpty()) return true;
    const char kind = format[0];
    // Has to come before the switch: "N13" also begins with 'N' and would be read there as an
    // amount.
    if (format == "N13") {
        const CString v = Upper(value);
        // For accounts "=" means "contains": the value 810 finds an account with these digits
        // anywhere in it. The other operators compare whole accounts.
        if (op == "=") {
            char stored[80] = {};
            IBAN(cell).Get(stored, sizeof stored, 0);
            return std::strstr(stored, v) != nullptr;
        }
        const int c = IBAN(cell).CompareAlpha(IBAN(v));
        return Compared(c < 0 ? -1 : c > 0 ? 1 : 0, op);
    }
    switch (kind) {
    // For a loaded analytic the cell holds the name as shown, not the code, so the value is
    // compared with that name. Operators other than "=" and "<>" let the row pass.
    case 'A':
        return op == "=" ? cell == value : op == "<>" ? cell != value : true;
    case 'B':
        // The ribbon journal lets every query pass a yes/no condition.
        if (Edition().ribbon) return true;
        // The operator plays no part here; the value is looked for in the cell's text without
        // regard to case.
        return Upper(cell).Find(Upper(value)) >= 0;
    // "=" looks for the value inside the cell and ignores case, while the others compare whole
    // texts byte by byte. They are therefore not opposites: the cell "Invoice 12" passes both "="
    // and "<>" with the value "invoice".
    case 'C':
        if (op == "=") return Upper(cell).Find(Upper(value)) >= 0;
        return Compared(std::strcmp(cell, value), op);
    case 'D': {
        CString v = value;
        // Eight bare digits are taken as a date typed without dots: "05032024" becomes
        // "05.03.2024".
        if (v.GetLength() == 8 && v.SpanIncluding("0123456789").GetLength() == 8)
            v = v.Left(2) + "." + v.Mid(2, 2) + "." + v.Mid(4);
        Date a(0L), b(0L);
        if (!ReadDate(cell, a) || !ReadDate(v, b)) return false;
        if (op == "=") return a == b;
        return Compared(a < b ? -1 : b < a ? 1 : 0, op);
    }
    case 'N': {
        double a = 0, b = 0;
        if (!ReadMoney(cell, a) || !ReadMoney(value, b)) return false;
        // The ribbon journal's "=" is the equality of the two amounts.
        if (op == "=" && Edition().ribbon) return CompareAmounts(a, b) == 0;
        if (op == "=") {
            // "=" searches in the printed digits, and the value's own form picks the decimals. The
            // value "15" finds 1150.20, printed as "1150"; the value "15.00" does not find
            // "1150.20" but does find "115.00".
            const char* layout = value.Find('.') >= 0 ? "%.2lf" : "%.0lf";
            char ta[64], tb[64];
            std::snprintf(ta, sizeof ta, layout, a);
            std::snprintf(tb, sizeof tb, layout, b);
            return std::strstr(ta, tb) != nullptr;
        }
        return Compared(CompareAmounts(a, b), op);
    }
    default:
        return true;
    }
}

} // namespace

// Returns 1 for a row that passes every filter set, and 0 at the first one that fails or for a
// null row. The loader calls it for each row it adds and Remove for the rows already loaded, so
// both lists follow the same rules.
int CQueryDocument::IsValidFiltr(const sJournalRow* row) {
    if (!row) return 0;
    if (m_FilterAccount != Account() && row->Account != m_FilterAccount) return 0;
    if (!InRange(row->DateCreate, m_CreateFrom, m_CreateTo)) return 0;
    if (!InRange(row->DateSend, m_SendFrom, m_SendTo)) return 0;
    if (!InRange(row->DateAnswer, m_AnswerFrom, m_AnswerTo)) return 0;
    if (m_FilterID != 0 && row->ID != m_FilterID) return 0;
    if (m_FilterOfficer != 0 && row->Officer != m_FilterOfficer) return 0;
    // -5 means no choice of type or state, whereas for the ID and the officer above it is 0.
    if (m_FilterType != -5 && row->QueryType != m_FilterType) return 0;
    if (m_FilterState != -5 && row->Status != m_FilterState) return 0;
    char cell[kCellSize];
    for (size_t i = 0; i < m_Lists.Conds.size(); ++i) {
        const sParamCond& c = m_Lists.Conds[i];
        if (c.Compare == kNoCondition) continue;
        // Several types have no parameter columns: the cell is the text of all parameters.
        const CParam all;
        // Condition i belongs to column i. Once the columns run out the later conditions have none
        // either, so the loop ends.
        const CParam* column = i < m_Lists.Params.size() ? &m_Lists.Params[i] : m_AllTypes ? &all : nullptr;
        if (!column) break;
        GetStrParam(cell, row, column, static_cast<long>(i));
        if (!PassesCondition(c.Format, c.Compare, cell, c.Value)) return 0;
    }
    // Under these settings a row is hidden if its first "ReestrSign" parameter reads as 2; a row
    // without that parameter stays.
    if (m_BankNo == 9 && (row->QueryType == 9 || row->QueryType == 48) && m_Task5046 == 0) {
        for (size_t i = 0; i < row->ParamCount(); ++i)
            if (std::strcmp(row->ParamName(i), "ReestrSign") == 0) {
                if (std::atol(row->ParamValue(i).data()) == 2) return 0;
                break;
            }
    }
    return 1;
}

// Deletes no query: it builds the shown list again from the loaded rows, under the list lock. The
// rows come back in the order of m_AllRows, so a sort made on the shown list has to be made again.
void CQueryDocument::Remove() {
    if (m_AllRows.empty()) return;
    Lock();
    m_Rows.clear();
    for (sJournalRow* row : m_AllRows)
        if (IsValidFiltr(row)) m_Rows.push_back(row);
    Unlock();
}

namespace {

// The parameters of a query record and of a journal row, read alike.
struct RecordParams {
    // A reference, not a copy: the wrapper lives for one ParamCell call and must not outlast the
    // query.
    const sQuery& q;
    size_t size() const { return q.InputParams.size(); }
    const char* name(size_t i) const { return q.InputParams[i].Name; }
    const CString& value(size_t i) const { return q.InputParams[i].Value; }
};

// The value is built as a new CString at each call, unlike in RecordParams, so a pointer into it
// is good just to the end of the expression that asked for it.
struct RowParams {
    const sJournalRow& row;
    size_t size() const { return row.ParamCount(); }
    const char* name(size_t i) const { return row.ParamName(i); }
    CString value(size_t i) const { return CString(row.ParamValue(i)); }
};

} // namespace

// One body serves query records and journal rows, so both show the same text. The result is the
// caller's buffer, left empty if there is no column or the parameter is not found.
template <class Params>
char* CQueryDocument::ParamCell(char* buffer, const Params& params, const CParam* column, long index) {
    buffer[0] = 0;
    if (!column) return buffer;
    const size_t count = params.size();
    if (m_AllTypes) {
        // Each parameter stands between two marks: Sum=10 and Cur=810 give "^Sum=10^Cur=810^". A
        // condition can thus search for "^Sum=10^" without also finding Sum=100. Values go in raw,
        // with no column format applied.
        CString all = "^";
        for (size_t i = 0; i < count; ++i) {
            all += params.name(i);
            all += "=";
            all += params.value(i);
            all += "^";
            // Text beyond the cell would be cut off anyway, so gathering stops here.
            if (all.GetLength() > kCellSize - 1) break;
        }
        std::snprintf(buffer, kCellSize, "%s", all.Left(kCellSize - 1).GetString());
        return buffer;
    }
    const CString name = column->ShortName();
    long found = -1;
    // The column's own position is tried first, as a shortcut. The name is still checked, since a
    // row may hold its parameters in another order; a miss, or a negative index, falls to the
    // search below.
    if (index >= 0 && index < static_cast<long>(count) && name == params.name(static_cast<size_t>(index)))
        found = index;
    for (size_t i = 0; found < 0 && i < count; ++i)
        if (name == params.name(i)) found = static_cast<long>(i);
    if (found < 0) return buffer;
    // An attached-file table shows its files' names, never the folders they came from.
    if (name == "_FTable") {
        const CString names = FTableShownNames(params.value(static_cast<size_t>(found)), ", ");
        std::snprintf(buffer, kCellSize, "%s", names.Left(kCellSize - 1).GetString());
        return buffer;
    }
    // The raw value goes in first and the format then rewrites it in place, so a format with no
    // branch below shows it unchanged.
    std::snprintf(buffer, kCellSize, "%s",
                  params.value(static_cast<size_t>(found)).Left(kCellSize - 1).GetString());
    const CString& format = column->Format;
    if (format.IsEmpty()) return buffer;
    if (format[0] == 'A') {
        // The code is copied because the lookup writes the name over the same buffer; the copy
        // brings the code back if the name comes out empty.
        const CString value = buffer;
        FindLoadedAnalyticName(name, std::atol(value), buffer);
        // The ribbon journal shows the code -1 that has no name as its text too.
        if (buffer[0] == 0 && (value != "-1" || Edition().ribbon))
            std::snprintf(buffer, kCellSize, "%s", value.GetString());
    } else if (format[0] == 'B') {
        // Other texts than exactly "0" and "1" stay as they are.
        if (std::strcmp(buffer, "0") == 0)
            std::strcpy(buffer, "Нет");
        else if (std::strcmp(buffer, "1") == 0)
            std::strcpy(buffer, "Да");
    } else if (format == "N13") {
        char text[80] = {};
        // The account is formatted into a buffer of its own, as snprintf must not read from the
        // buffer it writes. If no text comes out, the raw value remains.
        if (IBAN(buffer).Get(text, sizeof text, 1) && text[0]) std::snprintf(buffer, kCellSize, "%s", text);
    } else if (format == "N(25,2)") {
        try {
            char text[64] = {};
            Money(buffer).ToStr(text);
            std::snprintf(buffer, kCellSize, "%s", text);
        } catch (...) {
            // An amount that does not read keeps its text.
        }
    }
    return buffer;
}

// The buffer is emptied before the row is tested, so a null row gives an empty cell and not the
// text of an earlier call.
char* CQueryDocument::GetStrParam(char* buffer, const sQuery* row, const CParam* column, long index) {
    buffer[0] = 0;
    return row ? ParamCell(buffer, RecordParams{*row}, column, index) : buffer;
}

char* CQueryDocument::GetStrParam(char* buffer, const sJournalRow* row, const CParam* column, long index) {
    buffer[0] = 0;
    return row ? ParamCell(buffer, RowParams{*row}, column, index) : buffer;
}

void CQueryDocument::FindLoadedAnalyticName(const CString& name, long code, char* buffer) {
    for (const auto& a : m_Lists.Analytics) {
        // A list matches by its full name or by the part after its first dot, so "Table.Code"
        // answers to "Code". Without a dot Find gives -1 and Mid(0) is the whole name again. If
        // nothing matches, the buffer is left untouched.
        if (a.Name != name && a.Name.Mid(a.Name.Find('.') + 1) != name) continue;
        GetAnalyticNameByCode(a.Codes, code, buffer);
        return;
    }
}

// The pointer leads into m_Lists.Params and holds just as long as that list is not changed; null
// means no such column.
CParam* CQueryDocument::FindParamFromID(const CString& name) {
    for (auto& p : m_Lists.Params)
        if (p.ShortName() == name) return &p;
    return nullptr;
}

namespace {

int Sign(long v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int CompareDates(const Date& a, const Date& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

// Text that does not read becomes the zero date, so such cells sort together and no exception
// breaks into a running sort.
Date CellDate(const char* text) {
    Date d(0L);
    try {
        d = text;
    } catch (...) {
        d = Date(0L);
    }
    return d;
}

// As with dates, an unreadable account turns into the default one instead of throwing out of the
// comparison.
Account CellAccount(const char* text) {
    try {
        return Account(text);
    } catch (...) {
        return Account();
    }
}

// The keys apply in order of priority, and the first that tells the rows apart decides. Negative,
// zero and positive mean before, equal and after. Neither row may be null; without a document the
// parameter keys are ignored.
long CQueryDocument::CompareQuery(const sJournalRow* a, const sJournalRow* b, const std::vector<long>& keys,
                                  CQueryDocument* doc) {
    for (long key : keys) {
        long r = 0;
        switch (key) {
        case 1:
            r = a->ID - b->ID;
            break;
        case 2:
            r = a->SignState - b->SignState;
            break;
        case 8:
            r = a->Officer - b->Officer;
            break;
        case 9:
            r = a->Status - b->Status;
            break;
        case 3:
            r = Sign(std::strcmp(a->TypeName, b->TypeName));
            break;
        case 10:
            r = Sign(std::strcmp(a->AnswerText(), b->AnswerText()));
            break;
        case 4:
            r = CompareDates(a->DateCreate, b->DateCreate);
            break;
        case 5:
            r = CompareDates(a->DateSend, b->DateSend);
            break;
        case 6:
            r = CompareDates(a->DateAnswer, b->DateAnswer);
            break;
        case 7:
            r = IBAN(a->IBANText()).CompareAlpha(IBAN(b->IBANText()));
            break;
        default: {
            // Keys from 11 up are parameter columns: 11 is Params[0] and 14 is Params[3]. A
            // journal of several types has no such columns, and a key past the list counts as a
            // tie.
            if (!doc || doc->m_AllTypes || key < 11) break;
            const size_t i = static_cast<size_t>(key - 11);
            if (i >= doc->m_Lists.Params.size()) break;
            const CParam& column = doc->m_Lists.Params[i];
            // Kept off the stack, and one pair per thread because a loader thread sorts too. Each
            // comparison overwrites them.
            static thread_local char ca[kCellSize], cb[kCellSize];
            doc->GetStrParam(ca, a, &column, static_cast<long>(i));
            doc->GetStrParam(cb, b, &column, static_cast<long>(i));
            const CString& f = column.Format;
            if (f == "D") {
                r = CompareDates(CellDate(ca), CellDate(cb));
            } else if (f == "N13") {
                // Accounts go by balance, then client, then key, and not by the order of their
                // printed characters.
                const Account x = CellAccount(ca), y = CellAccount(cb);
                r = x.GetBalance() != y.GetBalance() ? Sign(x.GetBalance() - y.GetBalance())
                    : x.GetClient() != y.GetClient() ? Sign(x.GetClient() - y.GetClient())
                                                     : Sign(x.GetKey() - y.GetKey());
            } else if (f.IsEmpty() || f[0] != 'N') {
                // The cells are compared as shown, so an analytic column sorts by its names and
                // not by its codes.
                r = Sign(std::strcmp(ca, cb));
            } else if (f.Find(',') < 0) {
                r = std::atoi(ca) - std::atoi(cb);
            } else if (f == "N(25,2)") {
                double x = 0, y = 0;
                if (!ReadMoney(ca, x) || !ReadMoney(cb, y)) {
                    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CQueryDocument::CompareQuery",
                                        "Ошибка при преобразовании параметра в тип Money");
                    // One of the two may have been read already; clearing both makes this key a
                    // tie and leaves the decision to the next.
                    x = y = 0;
                }
                r = CompareAmounts(x, y);
            } else {
                r = static_cast<long>(std::atof(ca) - std::atof(cb));
            }
        }
        }
        if (r != 0) return r;
    }
    // The ID settles what the keys leave equal, and with no keys at all it is the whole order.
    return a->ID - b->ID;
}

void CQueryDocument::SortRows(std::vector<sJournalRow*>& rows) {
    // A copy, so that the whole sort works by one set of keys even if the document's order is
    // changed meanwhile.
    const std::vector<long> keys = m_Order.Keys;
    // Merge sort: a comparison that is not a strict order (amounts cut to whole
    // numbers) must not let the sort run past the list.
    std::stable_sort(rows.begin(), rows.end(), [&](const sJournalRow* a, const sJournalRow* b) {
        return CompareQuery(a, b, keys, this) < 0;
    });
}

// Words the creation period for the window's title, where a zero date is an open end. The case of
// one single day has to be tested before the case of two dates, which would also accept it.
void CQueryDocument::MakeTitleWnd(const Date& from, const Date& to, CString* out) {
    char a[40] = {}, b[40] = {};
    from.ToStr(a, sizeof a, static_cast<sDateFormat>(3));
    to.ToStr(b, sizeof b, static_cast<sDateFormat>(3));
    const bool hasFrom = from.ToLong() != 0, hasTo = to.ToLong() != 0;
    if (hasFrom && hasTo && from.ToLong() == to.ToLong())
        out->Format("(созданные за дату %s)", a);
    else if (hasFrom && hasTo)
        out->Format("(созданные за период с %s по %s)", a, b);
    else if (hasFrom)
        out->Format("(созданные за период с %s)", a);
    else if (hasTo)
        out->Format("(созданные за период по %s)", b);
    else
        *out = "(все)";
}
