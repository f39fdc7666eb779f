#include "instruction.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <map>
#include <memory>
#include <utility>

#include "core/carbonel/date.h"
#include "binding.h"
#include "kestlewintemplate.h"
#include "squery.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace jorrinth {

namespace {

CString IniPath() {
    return orn::path::ProgramFolder() + "\\Kestlewin.ini";
}

class Templates;

// What was taken from "Kestlewin.ini": the templates, the "Run" setting and
// the block identifiers. Kept while the file stays as the profile functions
// read it (the same snapshot of it): reading and parsing it again for every
// order cost half as much as the order's encryption. Callers hold the
// library's lock.
struct IniCache {
    CString path;
    std::shared_ptr<const void> snapshot;
    long run = 1;
    bool runRead = false;
    std::map<long, CString> blocks;
    std::map<std::pair<long, long>, std::unique_ptr<Templates>> templates;

    // True when what is kept still holds; otherwise it is dropped, and kept
    // again from now on only while the file is there.
    bool Current() {
        const CString now = IniPath();
        std::shared_ptr<const void> seen = GetPrivateProfileSnapshot(now);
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

CString BlockIdentifier(long queryType) {
    IniCache& ini = Ini();
    if (!ini.Current()) return ReadBlockIdentifier(queryType);
    auto it = ini.blocks.find(queryType);
    if (it == ini.blocks.end()) it = ini.blocks.emplace(queryType, ReadBlockIdentifier(queryType)).first;
    return it->second;
}

// The template of the type for one version, loaded once per text.
class Templates {
public:
    Templates(long queryType, long version) : m_template(queryType) {
        if (version != 1) m_template.Load(1, version, nullptr);
    }
    const CKestlewinTemplate& Get() const { return m_template; }
    const sKestlewinParam* Entry(const char* name) const { return m_template.Find(name); }
    bool IsMultiLine(const char* name) const {
        for (const auto& e : m_template.Rules)
            if (e.Kind == PAYCHECK_EXTSTRING && e.Name == name) return true;
        return false;
    }
    // The value cut into the entry's line widths, lines ended by CR LF while
    // more of the value follows; what lies beyond the widths is dropped.
    CString SplitLines(const sInputParam& p) const {
        const sKestlewinParam* e = Entry(p.Name);
        if (!e) return p.Value;
        CString out;
        int start = 0;
        const int length = p.Value.GetLength();
        for (long i = 0; i < e->NumberCount && e->Numbers[i] != 0 && start < length; ++i) {
            const int width = static_cast<int>(e->Numbers[i]);
            out += p.Value.Mid(start, width);
            start += width;
            if (start < length && i + 1 < e->NumberCount && e->Numbers[i + 1] != 0) out += "\r\n";
        }
        return out;
    }

private:
    CKestlewinTemplate m_template;
};

// The templates of the type for one version, from the cache while the file
// stands; otherwise loaded into `own` for this text alone.
const Templates& TemplatesOf(long queryType, long version, std::unique_ptr<Templates>& own) {
    IniCache& ini = Ini();
    if (!ini.Current()) {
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
    CString text;
    text.Format("%02ld%02ld%02ld", date.GetYear() % 100, static_cast<long>(date.GetMonth()),
                static_cast<long>(date.GetDay()));
    return text;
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

void AdjustNonResidentBank(long queryType, std::vector<sInputParam>& params) {
    if (queryType != 9) return;
    const sInputParam* mfo2 = Last(params, "MFO2");
    const sInputParam* korAcc = Last(params, "KorAcc");
    const sInputParam* ver = Last(params, "Version");
    const long version = ver ? std::atol(ver->Value.GetString()) : 0;
    const CString mfo = mfo2 ? mfo2->Value : CString();
    const CString acc = korAcc ? korAcc->Value : CString();
    bool adjust = false;
    if (version >= 1 && version <= 3)
        adjust = std::atol(mfo.GetString()) % 1000 == 111 || acc.Left(4) == "1702" || acc.Left(4) == "1722";
    else if (version >= 4)
        adjust = mfo == "INEARUMM" || acc.Mid(8, 4) == "1702" || acc.Mid(8, 4) == "1722";
    if (!adjust) return;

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
        return;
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
}

bool BuildInstruction(long queryType, std::vector<sInputParam>& params, long skipEmpty, std::string& out,
                      CString& error) {
    out.clear();
    for (const auto& p : params)
        if (std::strchr(p.Name, '^') || p.Value.Find('^') >= 0) {
            error.Format("Параметр '%s' содержит недопустимый символ '^'. Платежная инструкция не может быть "
                         "сформирована.",
                         p.Name);
            return false;
        }

    long version = 0;
    for (const auto& p : params)
        if (!std::strcmp(p.Name, "Version")) {
            version = std::atol(p.Value.GetString());
            break;
        }
    if (version == 0 && Versioned(queryType)) version = 1;

    AdjustNonResidentBank(queryType, params);

    if (version == 1 || !Versioned(queryType)) {
        std::unique_ptr<Templates> own;
        const Templates& t = TemplatesOf(queryType, 1, own);
        const bool formatted = queryType == 9 || queryType == 29;
        out = "^";
        for (auto& p : params) {
            if (skipEmpty && p.Value.IsEmpty()) continue;
            CString value = p.Value;
            if (formatted) {
                if (!std::strcmp(p.Name, "DatePlt"))
                    value = FormatPIDate(p.Value);
                else if (!std::strcmp(p.Name, "004"))
                    value = FormatPIAmount(p, 1);
                else if (t.IsMultiLine(p.Name))
                    value = t.SplitLines(p);
            }
            out += p.Name;
            out += "=";
            out += value.GetString();
            out += "^";
        }
        return true;
    }
    if (version < 2) return true; // a negative version: the empty text

    std::unique_ptr<Templates> own;
    const Templates& t = TemplatesOf(queryType, version, own);
    const CString identifier = BlockIdentifier(queryType);
    if (!identifier.IsEmpty()) {
        out += identifier.GetString();
        out += "\r\n";
    }
    // The parameters by name, the first of a name first: each of the
    // template's rules finds its own without walking the list.
    std::vector<std::pair<std::string_view, sInputParam*>> byName;
    byName.reserve(params.size());
    for (auto& candidate : params)
        byName.emplace_back(candidate.Name, &candidate);
    std::stable_sort(byName.begin(), byName.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CString group, groupText;
    bool mark = false;
    for (const auto& e : t.Get().Rules) {
        if (e.Group != group) {
            if (mark) {
                groupText += "^\r\n";
                out += groupText.GetString();
                mark = false;
            }
            groupText = e.Group.IsEmpty() ? CString() : "[" + e.Group + "]\r\n";
            group = e.Group;
        }
        sInputParam* p = nullptr;
        const std::string_view name(e.Name.GetString(), static_cast<size_t>(e.Name.GetLength()));
        const auto found = std::lower_bound(byName.begin(), byName.end(), name,
                                            [](const auto& a, std::string_view b) { return a.first < b; });
        if (found != byName.end() && found->first == name) p = found->second;
        if (!p) {
            if (e.Mandatory) mark = true;
            continue;
        }
        if (!std::strcmp(p->Name, "CodeR")) continue;
        if (skipEmpty && p->Value.IsEmpty() && (version >= 3 || std::strcmp(p->Name, "Plat1") != 0)) continue;
        CString value;
        if (DatedType(queryType)) {
            if (IsDateName(p->Name))
                value = FormatPIDate(p->Value);
            else if (IsAmountName(p->Name))
                value = FormatPIAmount(*p, version);
            else if (t.IsMultiLine(p->Name))
                value = t.SplitLines(*p);
            else
                value = p->Value;
        } else {
            value = IsAmountName(p->Name) ? FormatPIAmount(*p, version) : p->Value;
        }
        groupText += "^" + CString(p->Name) + "=" + value;
        p->NumParam = -1;
        mark = true;
    }
    if (mark) {
        groupText += "^\r\n";
        out += groupText.GetString();
    }
    std::string tail;
    for (const auto& p : params) {
        if (p.NumParam == -1 || !std::strcmp(p.Name, "CodeR")) continue;
        if (skipEmpty && p.Value.IsEmpty()) continue;
        tail += "^";
        tail += p.Name;
        tail += "=";
        tail += p.Value.GetString();
    }
    tail += "^";
    if (mark) tail += "\r\n";
    out += tail;
    return true;
}

} // namespace jorrinth
