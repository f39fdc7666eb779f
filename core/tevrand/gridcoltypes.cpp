#include "gridcoltypes.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "choiceanalytic.h"
#include "date.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "money.h"
#include "stdlog.h"

namespace {

void SetControl(CGXStyle& style, WORD control) {
    style.SetControl(control);
}

void SetHorizontalAlignment(CGXStyle& style, DWORD align) {
    style.SetHorizontalAlignment(align);
}

// Alignment 1 centres the cells, 2 aligns them right; any other value keeps
// what the style has. Either way the style carries its alignment.
void ApplyAlignment(CGXStyle& style, int align) {
    DWORD value = align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : style.GetHorizontalAlignment();
    SetHorizontalAlignment(style, value);
}

void Warn(const char* place, const char* message) {
    const char* user = MarvoSql::GetMainUserName();
    CStdLog::WriteToLog(1, user ? user : "", place, message);
}

const char* const kNotADate = "Ошибка при преобразовании параметра в тип Date";
const char* const kNotMoney = "Ошибка при преобразовании параметра в тип Money";

int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- analytic names
//
// All analytic columns share one cache from an analytic type to its codes; it
// lives while at least one analytic column exists.
struct AnalyticCache {
    std::mutex mx;
    int columns = 0;
    std::map<long, std::vector<std::pair<long, CString>>> types;
};

AnalyticCache& Cache() {
    static AnalyticCache cache;
    return cache;
}

// A display format from the descriptor is used as a printf layout with the
// name and then the code: it may hold at most one text conversion followed by
// at most one whole-number conversion, so that no layout can read what was
// never passed.
bool IsSafeCustomFormat(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        if (*p == '.') {
            ++p;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                ++p;
        }
        char kind = *p;
        if (kind == 's' && conversions == 0)
            conversions = 1;
        else if ((kind == 'd' || kind == 'i') && conversions == 1)
            conversions = 2;
        else
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- dates

bool IsDigits(const CString& text, int length) {
    if (text.GetLength() != length) return false;
    for (int i = 0; i < length; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Six digits of year, month and day; the year is 2000 and more up to 50, else 1900 and more.
bool ReadYmmdd(const CString& text, Date& date) {
    if (!IsDigits(text, 6)) return false;
    long yy = std::atol(text.Left(2));
    int mm = std::atoi(text.Mid(2, 2));
    int dd = std::atoi(text.Mid(4, 2));
    long year = yy <= 50 ? 2000 + yy : 1900 + yy;
    try {
        date = Date(static_cast<unsigned char>(dd), static_cast<unsigned char>(mm), year);
        return true;
    } catch (const DateError&) {
        return false;
    }
}

// ---------------------------------------------------------------- amounts

bool ReadMoney(const CString& text, Money& amount) {
    try {
        amount = Money(static_cast<const char*>(text));
        return true;
    } catch (const MoneyError&) {
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- descriptor and base

sGridColDesc::sGridColDesc(int type, int col, const char* field, const char* caption, int align, int value1,
                           int value2, const char* format, int analyticType)
    : m_nType(type), m_nCol(col), m_strField(field), m_strCaption(caption), m_nAlign(align),
      m_nValue1(value1), m_nValue2(value2), m_strFormat(format), m_nAnalyticType(analyticType) {}

sGridColDesc::~sGridColDesc() = default;

IMPLEMENT_DYNAMIC(CIStdGridCollumn, CObject)
IMPLEMENT_DYNAMIC(CStdColBase, CIStdGridCollumn)

void CStdColBase::Init(const sGridColDesc& desc, long value) {
    m_Desc = desc;
    m_lValue = value;
}

CString CStdColBase::GetName() {
    return m_Desc.m_strField;
}

sGridColDesc CStdColBase::GetColDesc() {
    return m_Desc;
}

void CStdColBase::SetStyle(CGXStyle& style) {
    ApplyAlignment(style, m_Desc.m_nAlign);
}

CString CStdColBase::Raw(CIStdGridRow* row) {
    return row ? row->GetDataValue(this) : CString();
}

// ---------------------------------------------------------------- string

IMPLEMENT_DYNCREATE(CStdColStringType, CStdColBase)

CString CStdColStringType::GetValue(CIStdGridRow* row) {
    return Raw(row);
}

int CStdColStringType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    return Sign(std::strcmp(Raw(first), Raw(second)));
}

// ---------------------------------------------------------------- analytic

IMPLEMENT_DYNCREATE(CStdColAnalyticType, CStdColBase)

CStdColAnalyticType::CStdColAnalyticType() {
    AnalyticCache& cache = Cache();
    std::lock_guard lock(cache.mx);
    ++cache.columns;
}

CStdColAnalyticType::~CStdColAnalyticType() {
    AnalyticCache& cache = Cache();
    std::lock_guard lock(cache.mx);
    if (--cache.columns == 0) cache.types.clear();
}

bool CStdColAnalyticType::IsCacheEmpty() {
    AnalyticCache& cache = Cache();
    std::lock_guard lock(cache.mx);
    return cache.types.empty();
}

void CStdColAnalyticType::Init(const sGridColDesc& desc, long value) {
    CStdColBase::Init(desc, value);
    lstrcpyn(m_szCustomFormat, desc.m_strFormat, sizeof m_szCustomFormat);
}

CString CStdColAnalyticType::GetAnalyticName(long code) {
    MarvoSql* connection = reinterpret_cast<MarvoSql*>(static_cast<intptr_t>(m_lValue));
    long type = m_Desc.m_nAnalyticType;
    AnalyticCache& cache = Cache();
    std::lock_guard lock(cache.mx);
    auto found = cache.types.find(type);
    if (found == cache.types.end()) {
        std::vector<sChoiceAnalytic> list;
        LoadChoiceAnalytics(list, type, connection, 1);
        auto& codes = cache.types[type];
        for (const sChoiceAnalytic& a : list)
            codes.emplace_back(a.AnalyticCode, CString(a.AnalyticName));
        found = cache.types.find(type);
    }
    auto& codes = found->second;
    for (const auto& [c, name] : codes)
        if (c == code) return name;

    // A code that the list lacks is read alone and kept when it is open.
    sChoiceAnalytic one;
    one.AnalyticType = static_cast<LONG>(type);
    one.AnalyticCode = static_cast<LONG>(code);
    one.IsOpen = 2; // no row read leaves this mark
    one.Select(0, connection);
    if (one.IsOpen != 1) return CString();
    CString name(one.AnalyticName);
    codes.emplace_back(code, name);
    return name;
}

CString CStdColAnalyticType::GetValue(CIStdGridRow* row) {
    CString raw = Raw(row);
    if (raw.IsEmpty()) return CString();
    long code = std::atol(raw);
    CString name = GetAnalyticName(code);
    CString format = m_szCustomFormat;
    CString text;
    if (format.IsEmpty() || format == "0")
        text.Format("%ld - %s", code, static_cast<const char*>(name));
    else if (format == "1")
        text.Format("%s (%ld)", static_cast<const char*>(name), code);
    else if (format == "2")
        text.Format("%ld", code);
    else if (format == "3")
        text = name;
    else if (IsSafeCustomFormat(format)) {
        char buffer[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        std::snprintf(buffer, sizeof buffer, format, static_cast<const char*>(name), static_cast<int>(code));
#pragma GCC diagnostic pop
        text = buffer;
    } else {
        text.Format("%ld - %s", code, static_cast<const char*>(name));
    }
    return text;
}

int CStdColAnalyticType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    long a = std::atol(Raw(first)), b = std::atol(Raw(second));
    return a < b ? -1 : a > b ? 1 : 0;
}

// ---------------------------------------------------------------- date

IMPLEMENT_DYNCREATE(CStdColDateType, CStdColBase)

CString CStdColDateType::GetValue(CIStdGridRow* row) {
    CString raw = Raw(row);
    if (m_Desc.m_strFormat.CompareNoCase("ymmdd") != 0) return raw;
    if (raw.IsEmpty() || raw == "0") return CString();
    Date date;
    if (!ReadYmmdd(raw, date)) return raw;
    char buffer[Date::StrSize];
    return CString(date.ToStr(buffer, sizeof buffer, DATE_DDMMYYYY));
}

int CStdColDateType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    CString a = Raw(first), b = Raw(second);
    Date da, db;
    if (m_Desc.m_strFormat == "ymmdd") {
        if (!ReadYmmdd(a, da)) da.ResetZero();
        if (!ReadYmmdd(b, db)) db.ResetZero();
    } else {
        // Each text is read on its own, with and without a time by its own
        // length: a text that is no date sorts as the empty date, as the
        // journal sorts it, so that the order stays one order for a sort.
        auto read = [](const CString& text, Date& date) {
            const sDateFormat layout = text.GetLength() > 8 ? DATE_DDMMYYYY_HHMMSS : Date::GetFormat();
            try {
                date = Date(static_cast<const char*>(text), layout);
                return true;
            } catch (const DateError&) {
                date.ResetZero();
                return false;
            }
        };
        const bool readA = read(a, da), readB = read(b, db);
        // An empty text is the empty date, not a fault.
        if ((!readA && !a.IsEmpty()) || (!readB && !b.IsEmpty())) Warn("CStdColDateType::Compare", kNotADate);
    }
    return da > db ? 1 : da < db ? -1 : 0;
}

// ---------------------------------------------------------------- money

IMPLEMENT_DYNCREATE(CStdColMoneyType, CStdColBase)

CString CStdColMoneyType::GetValue(CIStdGridRow* row) {
    CString raw = Raw(row);
    Money amount;
    if (!ReadMoney(raw, amount)) {
        Warn("CStdColMoneyType::GetValue", kNotMoney);
        return raw;
    }
    char buffer[Money::StrSize];
    return CString(amount.ToStr(buffer));
}

int CStdColMoneyType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    Money a, b;
    if (!ReadMoney(Raw(first), a) || !ReadMoney(Raw(second), b)) {
        Warn("CStdColMoneyType::Compare", kNotMoney);
        a = Money(0);
        b = Money(0);
    }
    // Compared at two decimals, as texts of equal width.
    char ta[64], tb[64];
    // (+ 0.0 turns a negative zero into zero, which equals every other zero.)
    std::snprintf(ta, sizeof ta, "%030.2f", a.ToDouble() + 0.0);
    std::snprintf(tb, sizeof tb, "%030.2f", b.ToDouble() + 0.0);
    int result = Sign(std::strcmp(ta, tb));
    if (a.ToDouble() < 0 && b.ToDouble() < 0) result = -result;
    return result;
}

// ---------------------------------------------------------------- bitmap and check

IMPLEMENT_DYNCREATE(CStdColBitmapType, CStdColBase)

CString CStdColBitmapType::GetValue(CIStdGridRow* row) {
    return Raw(row);
}

// The bitmap cell keeps the grid's font.
void CStdColBitmapType::SetStyle(CGXStyle& style) {
    SetControl(style, GX_IDS_CTRL_BITMAP);
    ApplyAlignment(style, m_Desc.m_nAlign);
}

int CStdColBitmapType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    return Sign(std::strcmp(Raw(first), Raw(second)));
}

IMPLEMENT_DYNCREATE(CStdColCheckType, CStdColBase)

CString CStdColCheckType::GetValue(CIStdGridRow* row) {
    return Raw(row);
}

void CStdColCheckType::SetStyle(CGXStyle& style) {
    SetControl(style, GX_IDS_CTRL_CHECKBOX);
    SetHorizontalAlignment(style, DT_CENTER);
}

int CStdColCheckType::Compare(CIStdGridRow* first, CIStdGridRow* second) {
    return Sign(std::strcmp(Raw(first), Raw(second)));
}
