#include "instruction.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <map>
#include <unordered_map>
#include <memory>
#include <utility>

#include "core/carbonel/date.h"
#include "pluginlib/profilelook.h"
#include "binding.h"
#include "kestlewintemplate.h"
#include "squery.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace jorrinth {

namespace {

// An order's signing and send data ask for it several times. Callers hold
// the library's lock, as for the cache below.
const CString& IniPath() {
    static orn::path::ProgramFile file("Kestlewin.ini");
    return file.Path();
}

class Templates;

// What was taken from "Kestlewin.ini": the templates, the "Run" setting and
// the block identifiers. Kept while the file stays as the profile functions
// read it (the same snapshot of it): reading and parsing it again for every
// order cost half as much as the order's encryption. Callers hold the
// library's lock.
struct IniCache {
    // A text built, with what it left in the parameters it was built from.
    struct Built {
        std::string text;
        std::vector<std::pair<CString, long>> params; // each one's value and number
    };
    static constexpr size_t kMaxTexts = 256;

    CString path;
    std::shared_ptr<const void> snapshot;
    long run = 1;
    bool runRead = false;
    std::map<long, CString> blocks;
    std::map<std::pair<long, long>, std::unique_ptr<Templates>> templates;
    // By what they were built from (ParamsKey): the text of an order is built
    // when it is signed and again when it is sent.
    std::unordered_map<std::string, Built> texts;

    // True when what is kept still holds; otherwise it is dropped, and kept
    // again from now on only while the file is there.
    bool Current() {
        const CString& now = IniPath();
        std::shared_ptr<const void> seen = orn::plug::ProfileSnapshot(now);
        if (seen && seen == snapshot && now == path) return true;
        Drop();
        path = now;
        snapshot = std::move(seen);
        return snapshot != nullptr;
    }
    void Drop() {
        snapshot.reset();
        runRead = false;
        blocks.clear();
        templates.clear();
        texts.clear();
    }
};

IniCache& Ini() {
    static IniCache cache;
    return cache;
}

bool Versioned(long queryType) {
    return queryType == 9 || queryType == 18 || queryType == 29 || queryType == 62 || queryType == 229;
}

bool DatedType(long queryType) {
    return queryType == 9 || queryType == 29 || queryType == 62 || queryType == 229;
}

bool IsDateName(const char* name) {
    return !std::strcmp(name, "DatePlt") || !std::strcmp(name, "PassDate") ||
           !std::strcmp(name, "NaznDateDoc");
}

bool IsAmountName(const char* name) {
    return !std::strcmp(name, "004") || !std::strcmp(name, "A04") || !std::strcmp(name, "005") ||
           !std::strcmp(name, "AmConv") || !std::strcmp(name, "Course");
}

CString ReadBlockIdentifier(long queryType) {
    const char* key = nullptr;
    switch (queryType) {
    case 9:
        key = "IdBlock09";
        break;
    case 18:
        key = "IdBlock18";
        break;
    case 29:
        key = "IdBlock29";
        break;
    case 62:
        key = "IdBlock62";
        break;
    case 229:
        key = "IdBlock229";
        break;
    default:
        return CString();
    }
    char value[256] = {};
    GetPrivateProfileString("Options", key, "", value, sizeof value, IniPath());
    return CString(value);
}

// kept: the cache holds for the file as it is now (IniCache::Current).
CString BlockIdentifier(long queryType, bool kept) {
    IniCache& ini = Ini();
    if (!kept) return ReadBlockIdentifier(queryType);
    auto it = ini.blocks.find(queryType);
    if (it == ini.blocks.end()) it = ini.blocks.emplace(queryType, ReadBlockIdentifier(queryType)).first;
    return it->second;
}

// A value as the text takes it: up to its first zero, where a C string of
// it ends. True when it was cut there.
bool AppendValue(std::string& out, const CString& value) {
    const char* data = value.GetString();
    const size_t length = static_cast<size_t>(value.GetLength());
    const void* zero = std::memchr(data, 0, length);
    out.append(data, zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : length);
    return zero != nullptr;
}

// A parameter's name and "=".
void AppendName(std::string& out, const char* name) {
    out.append(name, std::strlen(name));
    out += '=';
}

// The template of the type for one version, loaded once per text, and what
// the builder asks of each of its rules worked out once with it.
class Templates {
public:
    struct Rule {
        const sKestlewinParam* entry;
        std::string_view name;
        std::string header;           // "[group]\r\n" of a rule that opens a group, else empty
        bool opensGroup;              // its group is not the one of the rule before
        const sKestlewinParam* first; // the first entry of the name: its line widths
        bool multiLine;               // an entry of the name holds lines
        bool date, amount, codeR, plat1;
    };

    Templates(long queryType, long version) : m_template(queryType) {
        if (version != 1) m_template.Load(1, version, nullptr);
        const auto& rules = m_template.Rules;
        m_rules.reserve(rules.size());
        const CString* group = nullptr;
        for (const auto& e : rules) {
            Rule r{};
            r.entry = &e;
            r.name = std::string_view(e.Name.GetString(), static_cast<size_t>(e.Name.GetLength()));
            r.opensGroup = group ? e.Group != *group : !e.Group.IsEmpty();
            if (r.opensGroup && !e.Group.IsEmpty())
                r.header = "[" + std::string(e.Group.GetString()) + "]\r\n";
            group = &e.Group;
            r.first = m_template.Find(e.Name);
            r.multiLine = IsMultiLine(e.Name);
            r.date = IsDateName(e.Name);
            r.amount = IsAmountName(e.Name);
            r.codeR = e.Name == "CodeR";
            r.plat1 = e.Name == "Plat1";
            m_rules.push_back(std::move(r));
        }
        // The rules' names in order, each with its first rule.
        for (size_t i = 0; i < m_rules.size(); ++i)
            m_names.emplace_back(m_rules[i].name, i);
        std::stable_sort(m_names.begin(), m_names.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_names.erase(std::unique(m_names.begin(), m_names.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      m_names.end());
        // Each name's place, found by a hash of the name.
        size_t slots = 16;
        while (slots < 2 * m_names.size())
            slots *= 2;
        m_slots.assign(slots, 0);
        for (size_t n = 0; n < m_names.size(); ++n) {
            size_t slot = NameHash(m_names[n].first) & (slots - 1);
            while (m_slots[slot] != 0)
                slot = (slot + 1) & (slots - 1);
            m_slots[slot] = static_cast<unsigned>(n + 1);
        }
        for (size_t i = 0; i < m_rules.size(); ++i)
            m_nameOf.push_back(NameIndex(m_rules[i].name));
    }
    const std::vector<Rule>& Rules() const { return m_rules; }
    size_t NameCount() const { return m_names.size(); }
    // The place of a name among the rules' names, or NameCount() for another.
    size_t NameIndex(std::string_view name) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = NameHash(name) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
            if (m_names[m_slots[slot] - 1].first == name) return m_slots[slot] - 1;
        return m_names.size();
    }
    size_t NameIndexOf(size_t rule) const { return m_nameOf[rule]; }
    // The first rule of a name at that place.
    const Rule& RuleOfName(size_t index) const { return m_rules[m_names[index].second]; }

    // The value cut into the entry's line widths, lines ended by CR LF while
    // more of the value follows; what lies beyond the widths is dropped. True
    // when the value was cut at a zero.
    static bool AppendLines(std::string& out, const sKestlewinParam* e, const CString& value) {
        if (!e) return AppendValue(out, value);
        const char* data = value.GetString();
        const int length = value.GetLength();
        const size_t before = out.size();
        int start = 0;
        for (long i = 0; i < e->NumberCount && e->Numbers[i] != 0 && start < length; ++i) {
            const int width = static_cast<int>(e->Numbers[i]);
            // As the text's Mid takes a piece: bounded at both ends.
            const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
            const size_t rest = static_cast<size_t>(length) - std::min(from, static_cast<size_t>(length));
            const size_t count = width < 0 ? 0 : std::min(static_cast<size_t>(width), rest);
            out.append(data + std::min(from, static_cast<size_t>(length)), count);
            start += width;
            if (start < length && i + 1 < e->NumberCount && e->Numbers[i + 1] != 0) out += "\r\n";
        }
        const size_t zero = out.find('\0', before);
        if (zero == std::string::npos) return false;
        out.resize(zero);
        return true;
    }

private:
    bool IsMultiLine(const CString& name) const {
        for (const auto& e : m_template.Rules)
            if (e.Kind == PAYCHECK_EXTSTRING && e.Name == name) return true;
        return false;
    }

    CKestlewinTemplate m_template;
    std::vector<Rule> m_rules;
    std::vector<std::pair<std::string_view, size_t>> m_names;
    std::vector<size_t> m_nameOf;
    std::vector<unsigned> m_slots; // a name's place + 1 by its hash, 0 free
};

// The templates of the type for one version, from the cache while the file
// stands (kept); otherwise loaded into `own` for this text alone.
const Templates& TemplatesOf(long queryType, long version, bool kept, std::unique_ptr<Templates>& own) {
    IniCache& ini = Ini();
    if (!kept) {
        own = std::make_unique<Templates>(queryType, version);
        return *own;
    }
    auto& slot = ini.templates[{queryType, version}];
    if (!slot) slot = std::make_unique<Templates>(queryType, version);
    return *slot;
}

sInputParam* Last(std::vector<sInputParam>& params, const char* a, const char* b = nullptr) {
    sInputParam* found = nullptr;
    for (auto& p : params)
        if (!std::strcmp(p.Name, a) || (b && !std::strcmp(p.Name, b))) found = &p;
    return found;
}

bool BuildText(long queryType, long version, std::vector<sInputParam>& params, long skipEmpty, bool kept,
               std::string& out);

} // namespace

long ReadSkipEmpty() {
    IniCache& ini = Ini();
    if (!ini.Current()) return static_cast<long>(GetPrivateProfileInt("Options", "Run", 1, IniPath()));
    if (!ini.runRead) {
        ini.run = static_cast<long>(GetPrivateProfileInt("Options", "Run", 1, IniPath()));
        ini.runRead = true;
    }
    return ini.run;
}

CString FormatPIDate(const CString& value) {
    Date date(0L);
    try {
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        date = Date(value.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        date = Date(0L);
    }
    if (date.GetYear() == 1900) return value;
    const long parts[3] = {date.GetYear() % 100, static_cast<long>(date.GetMonth()),
                           static_cast<long>(date.GetDay())};
    char digits[6];
    for (int i = 0; i < 3; ++i) {
        if (parts[i] < 0 || parts[i] > 99) {
            CString text;
            text.Format("%02ld%02ld%02ld", parts[0], parts[1], parts[2]);
            return text;
        }
        digits[2 * i] = static_cast<char>('0' + parts[i] / 10);
        digits[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
    }
    return CString(digits, 6);
}

CString FormatPIAmount(sInputParam& param, long version) {
    if (version <= 1) {
        CString v = param.Value.Left(255);
        v.Remove(',');
        v.Remove('.');
        return v;
    }
    if (version <= 3) param.Value.Replace('.', ',');
    return param.Value;
}

bool AdjustNonResidentBank(long queryType, std::vector<sInputParam>& params) {
    if (queryType != 9) return false;
    // The last of each name, in one look.
    const sInputParam *mfo2 = nullptr, *korAcc = nullptr, *ver = nullptr;
    for (const auto& p : params) {
        if (p.Name[0] == 'M' && !std::strcmp(p.Name, "MFO2"))
            mfo2 = &p;
        else if (p.Name[0] == 'K' && !std::strcmp(p.Name, "KorAcc"))
            korAcc = &p;
        else if (p.Name[0] == 'V' && !std::strcmp(p.Name, "Version"))
            ver = &p;
    }
    const long version = ver ? std::atol(ver->Value.GetString()) : 0;
    const CString none;
    const CString& mfo = mfo2 ? mfo2->Value : none;
    const CString& acc = korAcc ? korAcc->Value : none;
    // Whether acc's Mid(first, 4) reads as the text, to its zero as a comparison reads it.
    auto accPiece = [&acc](int first, const char* text) {
        const size_t length = static_cast<size_t>(acc.GetLength());
        const size_t from = std::min(static_cast<size_t>(first), length);
        std::string_view piece(acc.GetString() + from, std::min<size_t>(4, length - from));
        piece = piece.substr(0, std::min(piece.size(), piece.find('\0')));
        return piece == text;
    };
    bool adjust = false;
    if (version >= 1 && version <= 3)
        adjust = std::atol(mfo.GetString()) % 1000 == 111 || accPiece(0, "1702") || accPiece(0, "1722");
    else if (version >= 4)
        adjust = !std::strcmp(mfo.GetString(), "INEARUMM") || accPiece(8, "1702") || accPiece(8, "1722");
    if (!adjust) return false;

    if (version == 1) {
        long afterName = -1;
        size_t end = params.size(); // the moved ones at the end are not met again
        for (size_t i = 0; i < end;) {
            if (!std::strcmp(params[i].Name, "Name")) afterName = static_cast<long>(i) + 1;
            if (!std::strcmp(params[i].Name, "MFO2")) {
                sInputParam moved = params[i];
                params.erase(params.begin() + static_cast<long>(i));
                params.push_back(moved);
                --end;
                continue;
            }
            if (!std::strcmp(params[i].Name, "KorAcc")) {
                if (afterName >= 0 && afterName != static_cast<long>(i)) {
                    sInputParam moved = params[i];
                    params.erase(params.begin() + static_cast<long>(i));
                    const long at = afterName > static_cast<long>(i) ? afterName - 1 : afterName;
                    params.insert(params.begin() + at, moved);
                }
                break;
            }
            ++i;
        }
        return true;
    }
    struct Pair {
        const char *a1, *a2, *b1, *b2, *nameForA, *nameForB;
    } pairs[] = {{"KorAcc", "KowrAcc", "AccNR", "AccqNR", "AccNR", "KorAcc"},
                 {"MFO2", "MFOS2", "BankNR", "BanksNR", "BankNR", "MFO2"},
                 {"Bank2", "Banwk2", "NameBankNR", "NamewBankNR", "NameBankNR", "Bank2"}};
    for (const Pair& pr : pairs) {
        sInputParam* a = Last(params, pr.a1, pr.a2);
        sInputParam* b = Last(params, pr.b1, pr.b2);
        if (a && b)
            std::swap(a->Value, b->Value);
        else if (a)
            a->SetName(pr.nameForA);
        else if (b)
            b->SetName(pr.nameForB);
    }
    return true;
}

bool BuildInstruction(long queryType, std::vector<sInputParam>& params, long skipEmpty, std::string& out,
                      CString& error) {
    out.clear();
    size_t room = 64; // about what the text takes: each name and value with its marks
    for (const auto& p : params) {
        const size_t nameLength = std::strlen(p.Name);
        room += nameLength + static_cast<size_t>(p.Value.GetLength()) + 8;
        if (std::memchr(p.Name, '^', nameLength) ||
            std::memchr(p.Value.GetString(), '^', static_cast<size_t>(p.Value.GetLength()))) {
            error.Format("Параметр '%s' содержит недопустимый символ '^'. Платежная инструкция не может быть "
                         "сформирована.",
                         p.Name);
            return false;
        }
    }

    long version = 0;
    for (const auto& p : params)
        if (p.Name[0] == 'V' && !std::strcmp(p.Name, "Version")) {
            version = std::atol(p.Value.GetString());
            break;
        }
    if (version == 0 && Versioned(queryType)) version = 1;

    // One look at the file for the whole text: what is kept of it holds or is read anew throughout.
    IniCache& ini = Ini();
    const bool kept = ini.Current();
    std::string key;
    if (kept) {
        key = ParamsKey(queryType, skipEmpty, params); // what the text is built from
        if (const auto it = ini.texts.find(key); it != ini.texts.end()) {
            out = it->second.text;
            for (size_t i = 0; i < params.size(); ++i) {
                params[i].Value = it->second.params[i].first;
                params[i].NumParam = it->second.params[i].second;
            }
            return true;
        }
    }
    out.reserve(room);
    // A text that moved or renamed parameters is not kept: only values and numbers are put back.
    if (!BuildText(queryType, version, params, skipEmpty, kept, out) || !kept) return true;
    if (ini.texts.size() >= IniCache::kMaxTexts) ini.texts.clear();
    IniCache::Built& built = ini.texts[std::move(key)];
    built.text = out;
    built.params.reserve(params.size());
    for (const auto& p : params)
        built.params.emplace_back(p.Value, p.NumParam);
    return true;
}

namespace {

// The text of a version; false when the non-resident bank's parameters were moved or renamed.
bool BuildText(long queryType, long version, std::vector<sInputParam>& params, long skipEmpty, bool kept,
               std::string& out) {
    const bool adjusted = AdjustNonResidentBank(queryType, params);

    if (version == 1 || !Versioned(queryType)) {
        std::unique_ptr<Templates> own;
        const Templates& t = TemplatesOf(queryType, 1, kept, own);
        const bool formatted = queryType == 9 || queryType == 29;
        out = "^";
        for (auto& p : params) {
            if (skipEmpty && p.Value.IsEmpty()) continue;
            AppendName(out, p.Name);
            if (!formatted)
                AppendValue(out, p.Value);
            else if (!std::strcmp(p.Name, "DatePlt"))
                AppendValue(out, FormatPIDate(p.Value));
            else if (!std::strcmp(p.Name, "004"))
                AppendValue(out, FormatPIAmount(p, 1));
            else if (const size_t n = t.NameIndex(p.Name); n < t.NameCount() && t.RuleOfName(n).multiLine)
                Templates::AppendLines(out, t.RuleOfName(n).first, p.Value);
            else
                AppendValue(out, p.Value);
            out += '^';
        }
        return !adjusted;
    }
    if (version < 2) return !adjusted; // a negative version: the empty text

    std::unique_ptr<Templates> own;
    const Templates& t = TemplatesOf(queryType, version, kept, own);
    const CString identifier = BlockIdentifier(queryType, kept);
    if (!identifier.IsEmpty()) {
        out += identifier.GetString();
        out += "\r\n";
    }
    // Each of the rules' names with the first parameter of that name.
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> first(t.NameCount(), kNone);
    for (size_t i = 0; i < params.size(); ++i) {
        const size_t n = t.NameIndex(params[i].Name);
        if (n < first.size() && first[n] == kNone) first[n] = i;
    }
    // A group's text goes into the text once one of its rules marks it; a
    // value with a zero ends what is written of its group there.
    size_t groupStart = out.size();
    bool mark = false, cut = false;
    auto closeGroup = [&] {
        if (!mark) {
            out.resize(groupStart);
            return;
        }
        if (!cut) out += "^\r\n";
        mark = false;
    };
    const bool dated = DatedType(queryType);
    const auto& rules = t.Rules();
    for (size_t r = 0; r < rules.size(); ++r) {
        const Templates::Rule& rule = rules[r];
        if (rule.opensGroup) {
            closeGroup();
            groupStart = out.size();
            cut = false;
            out += rule.header;
        }
        const size_t at = first[t.NameIndexOf(r)];
        if (at == kNone) {
            if (rule.entry->Mandatory) mark = true;
            continue;
        }
        sInputParam* p = &params[at];
        if (rule.codeR) continue;
        if (skipEmpty && p->Value.IsEmpty() && (version >= 3 || !rule.plat1)) continue;
        mark = true;
        p->NumParam = -1;
        if (cut) {
            // Nothing more of the group is written, but amounts are still put as the text puts them.
            if (rule.amount && !(dated && rule.date)) FormatPIAmount(*p, version);
            continue;
        }
        out += '^';
        AppendName(out, p->Name);
        if (dated && rule.date)
            cut = AppendValue(out, FormatPIDate(p->Value));
        else if (rule.amount)
            cut = AppendValue(out, FormatPIAmount(*p, version));
        else if (dated && rule.multiLine)
            cut = Templates::AppendLines(out, rule.first, p->Value);
        else
            cut = AppendValue(out, p->Value);
    }
    const bool marked = mark; // the last group's mark also ends the text's line
    closeGroup();
    for (const auto& p : params) {
        if (p.NumParam == -1 || !std::strcmp(p.Name, "CodeR")) continue;
        if (skipEmpty && p.Value.IsEmpty()) continue;
        out += '^';
        AppendName(out, p.Name);
        AppendValue(out, p.Value);
    }
    out += '^';
    if (marked) out.append("\r\n", 2);
    return !adjusted;
}

} // namespace

} // namespace jorrinth
