#include "paycheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "core/tevrand/stdlog.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/profilelook.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {

const char kMainFile[] = "Kestlewin.ini";

CString InProgram(const char* fileName) {
    return orn::path::ProgramFolder() + "/" + fileName;
}

// The text without the blanks and tabs at its ends.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

long KindOf(std::string_view word) {
    static const char* const kWords[] = {"COMMON", "STRING", "DIGIT",  "EXTSTRING", "DATETIME",
                                         "NDIGIT", "DIGIT2", "STRLAT", "STRLATD",   "NDIGIT5"};
    const std::string_view w = Trimmed(word);
    for (long i = 0; i < static_cast<long>(std::size(kWords)); ++i)
        if (w == kWords[i]) return i;
    return PAYCHECK_COMMON;
}

// A flag token sets the flag when it contains "true" in any letter case.
long FlagOf(std::string_view token) {
    static constexpr char kTrue[] = "true";
    for (size_t i = 0; i + 4 <= token.size(); ++i) {
        size_t k = 0;
        while (k < 4 && Cp1251ToLower(token[i + k]) == kTrue[k])
            ++k;
        if (k == 4) return 1;
    }
    return 0;
}

// The template file as the profile reader sees it: its length, or -1 when it
// cannot be opened for reading as a file.
long long ReadableLength(const CString& path) {
    const std::string native = orn::path::NativeString(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec)) return -1;
    FILE* f = std::fopen(native.c_str(), "r");
    if (!f) return -1;
    std::fclose(f);
    auto size = std::filesystem::file_size(native, ec);
    return ec ? -1 : static_cast<long long>(size);
}

} // namespace

// ------------------------------------------------------------------ template

CPayCheckTemplate::CPayCheckTemplate(long queryType) : QueryType(queryType) {
    Load(1, 1, nullptr);
}

CPayCheckTemplate::CPayCheckTemplate(long queryType, bool singleFile, bool loadNow)
    : QueryType(queryType), m_singleFile(singleFile) {
    if (loadNow) Load(1, 1, nullptr);
}

namespace {

// The first word of a type's section names, or null for a type without a template.
const char* SectionWord(long queryType) {
    switch (queryType) {
    case 9:
        return "Plt";
    case 18:
        return "Plt18";
    case 29:
        return "Req";
    case 62:
        return "Plt62";
    case 229:
        return "ReqV";
    default:
        return nullptr;
    }
}

} // namespace

CString CPayCheckTemplate::SectionName(long queryType, long version) {
    const char* word = SectionWord(queryType);
    if (!word) return CString();
    CString name(word);
    if (version > 1) {
        CString suffix;
        suffix.Format(":Ver.%ld", version);
        name += suffix;
    }
    return name;
}

bool CPayCheckTemplate::ParseLine(const char* line, sPayCheckRule& rule) {
    rule = sPayCheckRule();
    // The first nine tokens, pieces of the line: consecutive separators count
    // as one, as strtok splits.
    constexpr size_t kTokens = 9;
    std::string_view tokens[kTokens];
    size_t count = 0;
    const std::string_view text(line ? line : "");
    auto separator = [](char c) { return c == '=' || c == ','; };
    for (size_t pos = 0; count < kTokens;) {
        while (pos < text.size() && separator(text[pos]))
            ++pos;
        if (pos == text.size()) break;
        const size_t start = pos;
        while (pos < text.size() && !separator(text[pos]))
            ++pos;
        tokens[count++] = text.substr(start, pos - start);
    }
    auto has = [&](size_t i) { return i < count; };

    if (has(0)) {
        const std::string_view ident = tokens[0];
        const size_t dot = ident.find('.');
        if (dot != std::string_view::npos) {
            rule.Group = CString(ident.substr(0, dot));
            rule.Name = CString(ident.substr(dot + 1));
        } else {
            rule.Name = CString(ident);
        }
    }
    if (has(1)) rule.Kind = KindOf(tokens[1]);
    if (has(2)) rule.Length = std::atol(std::string(tokens[2]).c_str());
    if (has(3)) rule.Mandatory = FlagOf(tokens[3]);
    if (has(4)) rule.FixedLength = FlagOf(tokens[4]);
    if (has(5)) rule.MayBeEmpty = FlagOf(tokens[5]);
    if (has(6)) rule.Caption = CString(Trimmed(tokens[6]));
    if (has(7)) {
        const std::string_view list = Trimmed(tokens[7]);
        if (list != "0") {
            size_t p = 0;
            while (p <= list.size() && rule.NumberCount < sPayCheckRule::kMaxNumbers) {
                const size_t dash = list.find('-', p);
                const std::string item(
                    list.substr(p, dash == std::string_view::npos ? std::string_view::npos : dash - p));
                rule.Numbers[rule.NumberCount++] = std::atol(item.c_str());
                if (dash == std::string_view::npos) break;
                p = dash + 1;
            }
        }
    }
    if (has(8)) rule.Extra = CString(Trimmed(tokens[8]));
    return !rule.Name.IsEmpty() && rule.Length > 0;
}

void CPayCheckTemplate::Number(sPayCheckRule& rule) {
    if (!rule.Group.IsEmpty() && rule.Group != m_group) {
        m_group = rule.Group;
        ++m_groupCount;
        m_position = 1;
    }
    if (!rule.Group.IsEmpty())
        rule.Order = m_groupCount * 1000 + m_position;
    else if (m_groupCount == 0)
        rule.Order = m_position;
    else
        rule.Order = m_groupCount * 1000 + 500 + m_position;
    ++m_position;
}

// Every field of a rule, so that a rule given back is the one parsed.
static_assert(sizeof(sPayCheckRule) == 5 * sizeof(CString) + (9 + sPayCheckRule::kMaxNumbers) * sizeof(long),
              "a field was added to the rule: give it back in GiveBack");
static_assert(sPayCheckRule::kMaxNumbers <= 255, "a rule's count of widths is kept in a byte");

void CPayCheckTemplate::Shorten() {
    m_short.clear();
    m_texts.clear();
    m_numbers.clear();
    m_short.reserve(m_parsed.size());
    for (const sPayCheckRule& r : m_parsed) {
        Parsed p{};
        p.Length = r.Length;
        p.Order = r.Order;
        p.TextAt = static_cast<unsigned>(m_texts.size());
        p.NumbersAt = static_cast<unsigned>(m_numbers.size());
        p.NameLength = static_cast<unsigned>(r.Name.GetLength());
        p.GroupLength = static_cast<unsigned>(r.Group.GetLength());
        p.ExtraLength = static_cast<unsigned>(r.Extra.GetLength());
        p.CaptionLength = static_cast<unsigned>(r.Caption.GetLength());
        // A parsed rule's kind is one of the words', its flags 0 or 1, its widths at most kMaxNumbers.
        p.Kind = static_cast<signed char>(r.Kind);
        p.FixedLength = static_cast<signed char>(r.FixedLength);
        p.Mandatory = static_cast<signed char>(r.Mandatory);
        p.MayBeEmpty = static_cast<signed char>(r.MayBeEmpty);
        p.NumberCount = static_cast<unsigned char>(r.NumberCount);
        for (const CString* text : {&r.Name, &r.Group, &r.Extra, &r.Caption})
            m_texts.append(text->GetString(), static_cast<size_t>(text->GetLength()));
        m_numbers.insert(m_numbers.end(), r.Numbers, r.Numbers + r.NumberCount);
        m_short.push_back(p);
    }
}

// What the checks of a template written by them alone change, as parsed.
void CPayCheckTemplate::GiveBackFlags(sPayCheckRule& r, size_t index) const {
    const Parsed& p = m_short[index];
    r.FoundValue.Empty();
    r.FoundCount = 0;
    r.FoundIndex = -1;
    r.Kind = p.Kind;
    r.Length = p.Length;
    r.FixedLength = p.FixedLength;
    r.Mandatory = p.Mandatory;
    r.MayBeEmpty = p.MayBeEmpty;
}

// The rule as parsed, writing only what a check changed. Its widths are the
// first NumberCount of Numbers: nothing reads past them.
void CPayCheckTemplate::GiveBack(sPayCheckRule& r, size_t index) const {
    const Parsed& p = m_short[index];
    const sPayCheckRule& parsed = m_parsed[index];
    const char* texts = m_texts.data() + p.TextAt;
    auto text = [&texts](CString& field, unsigned length, const CString& original) {
        const std::string_view held(texts, length);
        texts += length;
        if (std::string_view(field.GetString(), static_cast<size_t>(field.GetLength())) != held)
            field = original;
    };
    text(r.Name, p.NameLength, parsed.Name);
    text(r.Group, p.GroupLength, parsed.Group);
    text(r.Extra, p.ExtraLength, parsed.Extra);
    text(r.Caption, p.CaptionLength, parsed.Caption);
    GiveBackFlags(r, index);
    r.Order = p.Order;
    r.NumberCount = p.NumberCount;
    const long* numbers = m_numbers.data() + p.NumbersAt;
    const size_t widths = p.NumberCount * sizeof(long);
    if (widths && std::memcmp(r.Numbers, numbers, widths) != 0) std::memcpy(r.Numbers, numbers, widths);
}

void CPayCheckTemplate::Load(long mode, long version, const char* callerText) {
    Mode = mode;
    if (version != Version) {
        Rules.clear();
        FileName[0] = 0;
        m_parsed.clear();
        m_short.clear();
        m_sectionHeld = false;
        Version = version;
    }
    if (callerText) CallerText = callerText;

    Run = static_cast<long>(GetPayCheckRun());

    if (!SectionWord(QueryType)) {
        // No template for this type: nothing to check, nothing missing.
        m_error.Empty();
        Rules.clear();
        return;
    }

    if (!m_sectionHeld) {
        const CString sectionName = SectionName(QueryType, Version);
        char file[64];
        if (Version >= 4 && !m_singleFile)
            std::snprintf(file, sizeof file, "Kestlewin_%03ld_%ld.ini", QueryType, Version);
        else
            std::snprintf(file, sizeof file, "%s", kMainFile);
        std::snprintf(FileName, sizeof FileName, "%s", file);
        const CString path = InProgram(file);
        const long long length = ReadableLength(path);
        if (length < 0) {
            m_error.Format("Не найден или не читается файл шаблона проверки платежного документа %s.", file);
            return;
        }
        // The whole file bounds the section; the reader cuts nothing shorter.
        std::vector<char> section(static_cast<size_t>(length) + 10, 0);
        const long sectionLength = static_cast<long>(
            GetPrivateProfileSection(sectionName, section.data(), static_cast<DWORD>(length + 2), path));
        if (sectionLength == 0) {
            // A file without the section is no template either.
            m_error.Format("В файле %s нет шаблона проверки платежного документа [%s].", file,
                           sectionName.GetString());
            return;
        }
        // Parsed once: a check loads the same section for every payment.
        m_parsed.clear();
        m_group.Empty();
        m_groupCount = 0;
        m_position = 1;
        long pos = 0;
        while (pos < sectionLength) {
            const char* line = section.data() + pos;
            const size_t len = std::strlen(line);
            if (len == 0) break;
            sPayCheckRule rule;
            if (ParseLine(line, rule)) {
                Number(rule);
                m_parsed.push_back(std::move(rule));
            }
            pos += static_cast<long>(len) + 1;
        }
        Shorten();
        m_sectionHeld = true;
        ++m_sectionCount;
    }
    m_error.Empty();

    // The held rules as parsed, whatever the last check adjusted or noted in
    // them: each check loads them again, so only what it changed is written.
    if (Rules.size() != m_parsed.size())
        Rules = m_parsed;
    else if (m_checksAlone)
        for (size_t i = 0; i < Rules.size(); ++i)
            GiveBackFlags(Rules[i], i);
    else
        for (size_t i = 0; i < Rules.size(); ++i)
            GiveBack(Rules[i], i);
}

int CPayCheckTemplate::CheckReady(CWnd* owner) const {
    if (!IsMissing()) return 1;
    CString text = m_error + "\r\nДокумент не может быть проверен и сохранен.";
    HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
    ::MessageBox(hwnd, text, "Ошибка", MB_OK | MB_ICONSTOP);
    return 0;
}

long GetPayCheckRun() {
    // Asked for every payment checked: the file is read again only when the
    // profile functions see it changed (another snapshot).
    static orn::plug::KeptProfileInt run("Options", "Run", 1);
    static std::mutex lock;
    static orn::path::ProgramFile file(kMainFile);
    std::lock_guard<std::mutex> held(lock);
    return static_cast<long>(run.Get(file.Path()));
}

// ------------------------------------------------------------ server checks

namespace {

// The template each payment form loads when it opens and checks its fields
// by: the rouble order's own (mode 0, version 0: "Plt" of Kestlewin.ini), the
// payment request's (version 1) and the currency request's (version 2), the
// last two from Kestlewin.ini alone. Other types are judged by the parameter
// check module and the database only.
struct PayFormTemplate {
    long queryType;
    long mode;
    long version;
    bool singleFile;
};
constexpr PayFormTemplate kPayFormTemplates[] = {
    {9, 0, 0, false},
    {29, 1, 1, true},
    {229, 1, 2, true},
};

class CPayFormPattern : public CPayCheckTemplate {
public:
    explicit CPayFormPattern(const PayFormTemplate& form)
        : CPayCheckTemplate(form.queryType, form.singleFile) {
        Load(form.mode, form.version, nullptr);
    }
};

// A payment whose form's template cannot be read is neither checked nor
// stored: 1 when it reads, else the refusal's code, the reason logged.
long PayFormTemplateRefusal(long queryType, const char* place, CString* reason) {
    CString why;
    if (PayFormTemplateReady(queryType, &why) == 1) return 1;
    const char* user = MarvoSql::GetMainUserName();
    CStdLog::WriteToLog(0, user ? user : "", place, why);
    if (reason) *reason = why;
    return orn::db::kCheckTemplateMissing;
}

} // namespace

long PayFormTemplateReady(long queryType, CString* reason) {
    for (const PayFormTemplate& form : kPayFormTemplates) {
        if (form.queryType != queryType) continue;
        CPayFormPattern pattern(form);
        if (!pattern.IsMissing()) return 1;
        if (reason) *reason = pattern.GetLoadError();
        return 0;
    }
    return 1;
}

namespace CLIENT_SQUERY {

long CheckPlt(const sQuery& query) {
    if (const long ready = PayFormTemplateRefusal(query.QueryType, "CheckPlt", nullptr); ready != 1)
        return ready;
    MarvoSql* sql = MainConnection;
    if (!sql) return orn::db::kNotConnected;
    long id = query.ID;
    sql->SetProcCmd("CheckPlt");
    sql->SetParam("@ID", &id);
    return sql->ExecProc();
}

long CheckInputParam(sQuery& query) {
    if (const long ready = PayFormTemplateRefusal(query.QueryType, "CheckInputParam", &query.Err.ErrorText);
        ready != 1)
        return ready;
    MarvoSql* sql = MainConnection;
    if (!sql) return orn::db::kNotConnected;
    sql->SetProcCmd("OrnQueryInputParamForCheckDelete");
    long rc = sql->ExecProc();
    if (rc != 1) return rc;
    // The copy the check is made of is the checking session's alone and goes
    // as the check ends: it is written inside a transaction of the check's
    // own, which is rolled back (never committed, no other session reads it,
    // and a document hidden from others stays hidden).
    CNamedTransaction check(*sql, "INPUT_CHECK_TRNS");
    if (!check.IsOpen()) return check.BeginResult();
    long counter = 0;
    for (auto& param : query.InputParams) {
        rc = query.InsertParam(query.ID, counter, param, "OrnQueryInputParamForCheckInsert", sql);
        if (rc != 1) return rc;
    }
    long balance = query.Account.GetBalance();
    long client = query.Account.GetClient();
    long key = query.Account.GetKey();
    long type = query.QueryType;
    sql->SetProcCmd("CheckInputParam");
    sql->SetParam("@DebetAccBalance", &balance);
    sql->SetParam("@DebetAccClient", &client);
    sql->SetParam("@DebetAccKey", &key);
    sql->SetParam("@QueryType", &type);
    return sql->ExecProc();
}

long sQuery::CheckOnServer() {
    return CheckInputParam(*this);
}

} // namespace CLIENT_SQUERY
