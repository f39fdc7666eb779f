// The column descriptions of the register grids: the cell text of a query for
// one column, its alignment and the order of two queries by it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/tevrand/stdlog.h"
#include "pluginlib/analyticchoice.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Turns a query into the text of one grid cell and orders two queries by that same text. A column
// is made through its runtime class, then gets its description and connection from Init, and only
// then can answer GetText and Compare. Names starting with "@@" go to the shared PseudoText, which
// reads fields of the query or looks up names by code; other names are read as parameters of the
// query. The string and date classes differ in a few of these texts and in how they compare.
constexpr int kWork = 1023; // the working buffer of a pseudo-parameter

// Date and time are both tested, so a value with only a time is still printed; only a wholly empty
// one gives a blank cell.
CString DateText(const Date& d) {
    if (d.ToLong() == 0 && d.TimeToLong() == 0) return "";
    char buffer[Date::StrSize] = {};
    return d.ToStr(buffer, DATE_DDMMYYYY_HHMMSS);
}

CString Param(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// The "::" is needed: the plain name would find this function again, convert the pointers back to
// CString and recurse without end.
int CompareBytes(const CString& a, const CString& b) {
    return ::CompareBytes(a.GetString(), b.GetString());
}

} // namespace

// Reads six characters as year, month, day: "240315" is 15 March 2024. Text of another length, or
// with a dot or slash, counts as already formatted and comes back unchanged; null gives an empty
// string.
CString ShortDateToText(const char* text) {
    const CString s(text ? text : "");
    if (s.GetLength() != 6 || s.Find('.') >= 0 || s.Find('/') >= 0) return s;
    const long yy = std::atol(s.Mid(0, 2).GetString());
    const Date today;
    // The window slides with today's year. In 2024 the limit is 2074, so "74" becomes 2074 and
    // "75" becomes 1975.
    const long year = yy + 2000 <= today.GetYear() + 50 ? 2000 + yy : 1900 + yy;
    // Day, then month on the empty date; a bad day or month throws. The year
    // comes first, so that 29 February of a leap year is not taken for a day
    // past 1900's February and rolled over into March.
    Date d(static_cast<unsigned char>(1), static_cast<unsigned char>(1), 1900L);
    d.SetYear(year);
    d.SetDay(static_cast<unsigned char>(std::atoi(s.Mid(4, 2).GetString())));
    d.SetMonth(static_cast<unsigned char>(std::atoi(s.Mid(2, 2).GetString())));
    char buffer[Date::StrSize] = {};
    return d.ToStr(buffer, DATE_DDMMYYYY);
}

namespace {
// A cell shows a six-digit text that is no date as it was typed: the grid asks
// for its texts at every repaint, where an error would come back each time.
CString CellDateText(const CString& text) {
    // With "241399" the month 13 is refused and the cell shows "241399". Errors of other types
    // still pass through.
    try {
        return ShortDateToText(text);
    } catch (const DateError&) {
        return text;
    }
}
} // namespace

// Only the two concrete classes can be created from their runtime class, which is what ClassInfo
// hands out; the bases carry type information alone.
IMPLEMENT_DYNAMIC(CIReestrCollumn, CObject)
IMPLEMENT_DYNAMIC(CReestrColumnBase, CIReestrCollumn)
IMPLEMENT_DYNCREATE(CCollumnStringType, CReestrColumnBase)
IMPLEMENT_DYNCREATE(CCollumnDateType, CReestrColumnBase)

void CReestrColumnBase::Init(sReestrColDesc desc, MarvoSql* connection) {
    // The pointer is kept for later name lookups, so the connection must outlive the column.
    m_desc = desc;
    m_sql = connection;
}

void CReestrColumnBase::ApplyStyle(CGXStyle& style) {
    style.SetHorizontalAlignment(m_desc.Align == 1 ? DT_CENTER : m_desc.Align == 2 ? DT_RIGHT : DT_LEFT);
}

// Leaves the buffer as it was when the code has no name, so callers put their fallback there
// first. The terminator goes to buffer[length], so the buffer needs length + 1 bytes: 1023 is
// passed for an array of 1024.
char* CReestrColumnBase::LookupAnalyticName(long type, long code, char* buffer, int length) {
    auto it = m_cache.find(type);
    if (it == m_cache.end()) {
        std::vector<sAnalytic> list;
        LoadAnalyticNames(list, type, m_sql, 1); // a failed read is cached empty, never read again
        it = m_cache.emplace(type, std::move(list)).first;
    }
    for (const sAnalytic& a : it->second)
        if (a.AnalyticCode == code) {
            std::strncpy(buffer, a.Name, static_cast<size_t>(length));
            buffer[length] = 0;
            break;
        }
    return buffer;
}

// An unknown "@@" name gives an empty text.
CString CReestrColumnBase::PseudoText(const sQuery& q, bool stringColumn) {
    const CString& name = m_desc.Param;
    CString text;
    char work[kWork + 1] = {};
    if (name == "@@ID") {
        text.Format("%ld", q.ID);
    } else if (name == "@@TypeQuery") {
        text.Format("%ld", q.QueryType);
    } else if (name == "@@NameQuery") {
        text = q.TypeName;
    } else if (name == "@@Acc") {
        const Account& acc = q.Account;
        if (stringColumn && acc.GetBalance() == 0 && acc.GetClient() == 0 && acc.GetKey() == 0) {
            text = Param(q, "Acc").Left(kWork);
        } else {
            q.IBAN.Get(work, sizeof work, IBAN_PRINTABLE);
            text = work;
        }
    } else if (name == "@@DateIn") {
        text = DateText(q.DateCreate);
    } else if (name == "@@DateSent") {
        text = DateText(q.DateSend);
    } else if (name == "@@DateAnswer") {
        text = DateText(q.DateAnswer);
    } else if (name == "@@Officer") {
        text.Format("%ld", q.Officer);
    } else if (name == "@@Step") {
        // The number is written first and survives when the status has no name.
        std::snprintf(work, sizeof work, "%ld", q.Err.Status);
        LookupAnalyticName(550, q.Err.Status, work, kWork);
        text = work;
    } else if (name == "@@ContrCtry" || name == "@@VneshVal") {
        const bool country = name == "@@ContrCtry";
        const CString value = Param(q, country ? "ContrCtry" : "VneshVal");
        const long code = std::atol(value.GetString());
        if (!stringColumn && !country) {
            LookupAnalyticName(4, code, work, kWork);
            text.Format("%s - %s", value.GetString(), work);
        } else if (value.IsEmpty() || code < 1) {
            // A code that is empty, below 1 or not a number is shown bare: "0" stays "0", while
            // "840" becomes "840 - " and its name.
            text = value;
        } else {
            LookupAnalyticName(country ? 18 : 4, code, work, kWork);
            text.Format("%s - %s", value.GetString(), work);
        }
    } else if (name == "@@PSPCode") {
        const CString value = Param(q, "PSPCode");
        LookupAnalyticName(314, std::atol(value.GetString()), work, kWork);
        text.Format("%s - %s", value.GetString(), work);
    } else if (name == "@@DateRegPS") {
        const CString value = Param(q, "PSPNum");
        const int slash = value.Find('/');
        // The part before the slash is taken as a date: "240315/7" shows 15 March 2024.
        text = slash >= 0 ? CellDateText(value.Left(slash)) : value;
    }
    return text;
}

CString CCollumnStringType::GetText(const sQuery* query) {
    const sQuery& q = *query;
    const CString& name = m_desc.Param;
    if (name.Left(2) == "@@") return PseudoText(q, true);
    CString value = Param(q, name);
    // Runs before the fallbacks of type 62, so BankCode wins over MFO2 when both are filled.
    if (name == "KredBankBIC" && value.IsEmpty()) value = Param(q, "BankCode");
    // The text is stored in three pieces, joined without a separator.
    if (q.QueryType == 9 && name == "NaznText") {
        value += Param(q, "NaznText1");
        value += Param(q, "NaznText2");
    } else if (q.QueryType == 62 && value.IsEmpty()) {
        // The currency order of type 62 may be stored under the rouble names.
        static const char* const kFallback[][2] = {
            {"KredBankBIC", "MFO2"}, {"Receiver", "KorName"}, {"AccRec", "KorAcc"}, {"005", "004"}};
        for (const auto& f : kFallback)
            if (name == f[0]) value = Param(q, f[1]);
    }
    return value;
}

int CCollumnStringType::Compare(const sQuery* a, const sQuery* b) {
    // Numbers are compared as text too, so IDs 9 and 10 do not follow their numeric order.
    return CompareBytes(GetText(a), GetText(b));
}

CString CCollumnDateType::GetText(const sQuery* query) {
    if (m_desc.Param.Left(2) == "@@") return PseudoText(*query, false);
    return CellDateText(Param(*query, m_desc.Param));
}

int CCollumnDateType::Compare(const sQuery* a, const sQuery* b) {
    auto read = [this](const CString& text) {
        Date d(0L);
        try {
            // Parses the text the cell shows, so GetText must yield something this format can
            // read.
            d.Reset(text.GetString(), Date::GetFormat());
        } catch (const DateError&) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CCollumnDateType::Compare",
                                "Ошибка при преобразовании параметра в тип Date");
            // Resets whatever a failed parse left, so that unreadable dates all compare equal.
            d.ResetZero();
        }
        return d;
    };
    const Date x = read(GetText(a)), y = read(GetText(b));
    return x < y ? -1 : y < x ? 1 : 0;
}
