#include "textexchange.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/marvosql/marvosql.h"
#include "stdlog.h"

namespace {

// Decimal text to integer as atol reads it (blanks, a sign, digits; anything
// else ends it), saturating instead of overflowing.
long long ReadInteger(const std::string& s) {
    size_t i = 0;
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    const long long limit = std::numeric_limits<long long>::max() / 10;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (v > limit) {
            v = std::numeric_limits<long long>::max();
            break;
        }
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

} // namespace

CTextExchange::CTextExchange() = default;

CTextExchange::CTextExchange(const char* text) : m_strText(text) {}

CTextExchange::CTextExchange(const CTextExchange& other)
    : CObject(other), m_strText(other.m_strText), m_nReadPos(other.m_nReadPos), m_strKey(other.m_strKey) {}

CTextExchange& CTextExchange::operator=(const CTextExchange& other) {
    if (this != &other) {
        m_strText = other.m_strText;
        m_nReadPos = other.m_nReadPos;
        m_strKey = other.m_strKey;
    }
    return *this;
}

CTextExchange::~CTextExchange() = default;

CString CTextExchange::GetSeparators() {
    return CString("\r\n");
}

void CTextExchange::SetDataBuffer(const char* text) {
    Clear();
    m_strText = text;
}

void CTextExchange::Clear() {
    m_strText.Empty();
    m_strText.FreeExtra();
}

CString CTextExchange::Compose(const char* name, const char* value) {
    const CString sep = GetSeparators();
    const std::string v = value ? value : "";
    std::string field = name ? name : "";
    field += sep.str();
    field += std::to_string(v.size());
    field += sep.str();
    field += v;
    field += sep.str();
    return CString(std::move(field));
}

void CTextExchange::AddField(const char* name, const char* value) {
    m_strText += Compose(name, value);
}

void CTextExchange::AddField(const char* name, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    AddField(name, buf);
}

void CTextExchange::AddField(const char* name, long& value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", value);
    AddField(name, buf);
}

void CTextExchange::AddField(const char* name, double& value) {
    // The text of "%f", as long as the number needs.
    AddField(name, std::to_string(value).c_str());
}

void CTextExchange::AddOptField(const char* name, const char* value) {
    const CString bracketed = CString("[") + (name ? name : "") + "]";
    AddField(bracketed, value);
}

long CTextExchange::GetLenBlock(size_t pos, size_t& length, size_t& digits) {
    const std::string& s = m_strText.str();
    length = 0;
    digits = 0;
    bool saturated = false;
    while (pos + digits < s.size() && s[pos + digits] >= '0' && s[pos + digits] <= '9') {
        if (!saturated) {
            const size_t d = static_cast<size_t>(s[pos + digits] - '0');
            if (length > (std::numeric_limits<size_t>::max() - d) / 10)
                saturated = true;
            else
                length = length * 10 + d;
        }
        ++digits;
    }
    if (saturated) length = std::numeric_limits<size_t>::max();
    return digits > 0 ? 1 : 0;
}

std::optional<CTextExchange::Field> CTextExchange::ReadField(size_t pos, bool& whole) {
    const std::string& s = m_strText.str();
    const std::string sep = GetSeparators().str();
    whole = false;
    const size_t nameEnd = s.find(sep, pos);
    if (nameEnd == std::string::npos) return std::nullopt;
    Field f;
    f.start = pos;
    f.nameEnd = nameEnd;
    size_t length = 0, digits = 0;
    if (!GetLenBlock(nameEnd + sep.size(), length, digits)) {
        f.hasDigits = false;
        f.end = nameEnd + sep.size();
        return f;
    }
    const size_t digitsEnd = nameEnd + sep.size() + digits;
    // The value starts one separator after the digits, whatever those bytes are.
    f.valueStart = std::min(s.size(), digitsEnd + sep.size());
    f.valueLength = std::min(length, s.size() - f.valueStart);
    f.end = std::min(s.size(), f.valueStart + f.valueLength + sep.size());
    // Whole: both separators where they belong and the value complete.
    whole = s.compare(digitsEnd, sep.size(), sep) == 0 && f.valueLength == length &&
            s.compare(f.valueStart + f.valueLength, sep.size(), sep) == 0;
    return f;
}

CTextExchange::ResumePoints CTextExchange::FindResumePoints() {
    const std::string& s = m_strText.str();
    const std::string sep = GetSeparators().str();
    constexpr size_t none = std::string::npos;
    ResumePoints p;
    std::vector<size_t> ends; // where the whole field at each place ends; none when it is not whole
    // Finding a field's name separator reads up to the next place: one pass in all.
    for (size_t hit = s.find(sep); hit != none; hit = s.find(sep, hit + 1)) {
        const size_t pos = hit + sep.size();
        if (pos >= s.size()) break;
        bool whole = false;
        const auto f = ReadField(pos, whole);
        p.pos.push_back(pos);
        ends.push_back(f && whole ? f->end : none);
    }
    const size_t n = p.pos.size();
    p.nextWalking.assign(n + 1, none);
    p.nextWhole.assign(n + 1, none);
    std::vector<char> walks(n, 0);
    // From the end back: a whole field that ends at the end, or where another walking place stands.
    for (size_t i = n; i-- > 0;) {
        if (ends[i] != none) {
            if (ends[i] >= s.size()) {
                walks[i] = 1;
            } else {
                const auto at =
                    std::lower_bound(p.pos.begin() + static_cast<std::ptrdiff_t>(i), p.pos.end(), ends[i]);
                walks[i] =
                    at != p.pos.end() && *at == ends[i] && walks[static_cast<size_t>(at - p.pos.begin())];
            }
        }
        p.nextWalking[i] = walks[i] ? i : p.nextWalking[i + 1];
        p.nextWhole[i] = ends[i] != none ? i : p.nextWhole[i + 1];
    }
    return p;
}

size_t CTextExchange::Resume(const ResumePoints& points, size_t from, size_t separator) {
    // A field can only stand right after a separator that starts at or after from.
    const auto first = std::lower_bound(points.pos.begin(), points.pos.end(), from + separator);
    const size_t i = static_cast<size_t>(first - points.pos.begin());
    const size_t at =
        points.nextWalking[i] != std::string::npos ? points.nextWalking[i] : points.nextWhole[i];
    return at == std::string::npos ? std::string::npos : points.pos[at];
}

void CTextExchange::ReportSkipped(size_t from, size_t to, size_t textKey) {
    // One line per broken text and place, however often it is read: the places of the text last
    // logged are kept, the text known by its hash and size (comparing it whole at every broken
    // field would make a text of many broken fields cost the square of its length).
    static thread_local size_t lastKey = 0, lastSize = std::string::npos;
    static thread_local std::unordered_set<size_t> logged;
    const std::string& s = m_strText.str();
    if (textKey != lastKey || s.size() != lastSize) {
        logged.clear();
        lastKey = textKey;
        lastSize = s.size();
    }
    if (!logged.insert(from).second) return;
    const size_t shown = std::min<size_t>(to == std::string::npos ? s.size() - from : to - from, 40);
    std::string text = "Нарушена структура текста: пропущено ";
    text += to == std::string::npos ? std::to_string(s.size() - from) : std::to_string(to - from);
    text += " байт с позиции " + std::to_string(from) + " (\"";
    for (char c : s.substr(from, shown))
        text += (c == '\r' || c == '\n' || c == 0) ? ' ' : c;
    text += to == std::string::npos ? "\"), далее полей нет" : "\")";
    const char* user = MarvoSql::GetMainUserName();
    CStdLog::WriteToLog(1, user ? user : "", "CTextExchange", text.c_str());
}

std::optional<CTextExchange::Field> CTextExchange::FindField(const CString& key, size_t from) {
    const std::string& s = m_strText.str();
    const std::string sep = GetSeparators().str();
    if (sep.empty()) return std::nullopt;
    size_t pos = 0;
    std::optional<ResumePoints> points;
    std::optional<size_t> textKey;
    while (pos < s.size()) {
        bool whole = false;
        const auto f = ReadField(pos, whole);
        if (!f) return std::nullopt;
        const bool match = pos >= from && s.compare(pos, f->nameEnd - pos, key.str()) == 0;
        if (match) return f;
        if (whole) {
            pos = f->end;
            continue;
        }
        // A broken field (no length, a length that does not fit, bytes before
        // the first field): its value cannot be skipped by its length, so the
        // walk goes on at the next place where a whole field stands.
        if (!points) points = FindResumePoints();
        const size_t next = Resume(*points, f->nameEnd, sep.size());
        if (!textKey) textKey = std::hash<std::string_view>()(s);
        ReportSkipped(pos, next, *textKey);
        if (next == std::string::npos) return std::nullopt;
        pos = next;
    }
    return std::nullopt;
}

long CTextExchange::GetFieldValue(const CString& key, CString& value) {
    const auto f = FindField(key, 0);
    if (!f) return -2;
    if (!f->hasDigits) return -1;
    value = CString(m_strText.str().substr(f->valueStart, f->valueLength));
    return 0;
}

long CTextExchange::GetNeedField(const char* name, CString& value) {
    value.Empty();
    return GetFieldValue(CString(name), value);
}

long CTextExchange::GetOptField(const char* name, CString& value) {
    value.Empty();
    return GetFieldValue(CString("[") + (name ? name : "") + "]", value);
}

namespace {
// A needed field read as a whole number of the caller's type; the value is
// left alone when the field cannot be read.
template <class T> long NeedInteger(CTextExchange& exchange, const char* name, T& value) {
    CString text;
    const long r = exchange.GetNeedField(name, text);
    if (r == 0) value = static_cast<T>(ReadInteger(text.str()));
    return r;
}
} // namespace

long CTextExchange::GetNeedField(const char* name, unsigned& value) {
    return NeedInteger(*this, name, value);
}

long CTextExchange::GetNeedField(const char* name, long& value) {
    return NeedInteger(*this, name, value);
}

long CTextExchange::GetNeedField(const char* name, int& value) {
    return NeedInteger(*this, name, value);
}

long CTextExchange::GetNeedField(const char* name, double& value) {
    CString text;
    const long r = GetFieldValue(CString(name), text);
    if (r == 0) value = std::strtod(text, nullptr);
    return r;
}

int CTextExchange::FindFirstBlock(const char* name, CTextExchange& block) {
    m_nReadPos = 0;
    m_strKey = CString(name) + GetSeparators();
    return FindNextBlock(block);
}

int CTextExchange::FindNextBlock(CTextExchange& block) {
    if (m_nReadPos < 0 || m_strKey.IsEmpty()) return 0;
    const CString sep = GetSeparators();
    const CString name = m_strKey.Left(m_strKey.GetLength() - sep.GetLength());
    const auto f = FindField(name, static_cast<size_t>(m_nReadPos));
    if (!f || !f->hasDigits) return 0;
    block.SetDataBuffer(CString(m_strText.str().substr(f->valueStart, f->valueLength)));
    m_nReadPos = static_cast<long>(f->end);
    return 1;
}

void CTextExchange::Replace(const char* name, const CString& fieldText) {
    CTextExchange found;
    if (FindFirstBlock(name, found)) {
        const auto f = FindField(CString(name), 0);
        std::string s = m_strText.str();
        s.replace(f->start, f->end - f->start, fieldText.str());
        m_strText = CString(std::move(s));
        m_nReadPos = static_cast<long>(f->start + fieldText.GetLength());
    } else {
        m_strText += fieldText;
    }
}

void CTextExchange::ReplaceField(const char* name, const char* value) {
    Replace(name, Compose(name, value));
}

void CTextExchange::ReplaceField(const char* name, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    ReplaceField(name, buf);
}
