// Kestlewin: the payment check library. Its exports check a payment
// document's parameters against the templates of "Kestlewin.ini" and the
// layout of an instruction text. Calls come from the user-interface thread
// and from the mail worker; the templates and the caption cache are shared,
// so one call runs at a time.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/carbonel/date.h"
#include "core/tevrand/moduleresource.h"
#include "kestlewintemplate.h"
#include "pluginlib/profilelook.h"
#include "squery.h"
#include "platform/win/clock.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/resources/resources.h"

#define KESTLEWIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The library's string table: the texts of its messages.
const orn::res::Table& Strings() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        for (unsigned id = 1; id <= 10; ++id)
            t.strings[id] = CKestlewinTemplate::KestlewinString(id);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_strings(Strings(), orn::res::Kind::Regular);

// The module's handle, the same for its life: found once. Callers hold g_lock.
HINSTANCE Self() {
    static HINSTANCE self = nullptr;
    if (!self) self = orn::res::ModuleOfTable(&Strings());
    return self;
}

std::recursive_mutex g_lock;

// The documents that passed the check, kept while nothing their answer
// depends on has changed since: the templates file (the rules and the "Run"
// switch), the kind's template as it was last read, and the current year (a
// payment date may not lie in a later one). The same document checked again
// (at signing and again before it is sent) is then answered at once, as the
// check would answer it. Only passes are kept: a refusal's message reads
// captions that may change meanwhile. Callers hold g_lock.
class Accepted {
public:
    // The document as the check reads it: the names, values and numbers of
    // its parameters in their order, with the kind and the mode; hashed once
    // for the look-up and the keeping.
    struct Document {
        std::string text;
        size_t hash;
        bool operator==(const Document& o) const { return hash == o.hash && text == o.text; }
    };
    static Document Key(long queryType, long mode, const std::vector<sInputParam>& params) {
        Document d{ParamsKey(queryType, mode, params), 0};
        d.hash = std::hash<std::string>()(d.text);
        return d;
    }

    // How the key passed the check of the kind as things stand now, kNone
    // when it is not known to; drops every kept pass when the file or the
    // year is another.
    enum { kNone, kPassed, kMatched };
    int Holds(long queryType, const Document& key) {
        Current();
        if (!m_ini) return kNone;
        const auto kind = m_kinds.find(queryType);
        if (kind == m_kinds.end()) return kNone;
        const auto it = kind->second.find(key);
        return it == kind->second.end() ? kNone : it->second ? kMatched : kPassed;
    }
    // matched: the pass matched the parameters to the rules.
    void Keep(long queryType, Document key, bool matched) {
        if (!m_ini) return;
        auto& kind = m_kinds[queryType];
        if (kind.size() >= kMaxKept) kind.clear();
        kind.emplace(std::move(key), matched);
    }
    // The kind's template reads its file again: what passed by the earlier
    // reading no longer tells.
    void Forget(long queryType) { m_kinds.erase(queryType); }

    // The current year as Date() gives it, asked again when the clock's second is another.
    long Year() {
        const bool test = orn::clock::IsTestClock();
        // The second of the clock Date() reads: the test clock's, or the system's.
        const long long second =
            test ? orn::clock::WallSeconds()
                 : static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
        if (second != m_second || test != m_testClock || m_yearOfSecond == 0) {
            m_yearOfSecond = Date().GetYear();
            m_second = second;
            m_testClock = test;
        }
        return m_yearOfSecond;
    }

private:
    static constexpr size_t kMaxKept = 256; // documents kept of a kind

    void Current() {
        // Another program folder's file keeps nothing of this one's.
        if (const CString& path = m_file.Path(); path != m_path) {
            m_kinds.clear();
            m_path = path;
        }
        std::shared_ptr<const void> ini = orn::plug::ProfileSnapshot(m_path);
        const long year = Year();
        if (ini && ini == m_ini && year == m_year) return;
        m_kinds.clear();
        m_ini = std::move(ini); // kept only while the file is there
        m_year = year;
    }

    std::shared_ptr<const void> m_ini;
    orn::path::ProgramFile m_file{"Kestlewin.ini"};
    CString m_path;
    long m_year = 0;
    long long m_second = 0;
    bool m_testClock = false;
    long m_yearOfSecond = 0;
    struct DocumentHash {
        size_t operator()(const Document& d) const { return d.hash; }
    };
    std::map<long, std::unordered_map<Document, bool, DocumentHash>> m_kinds;
};

Accepted& Passed() {
    static Accepted passed;
    return passed;
}

// The long-lived templates of the kinds, made on first use and gone with the library.
CKestlewinTemplate& Template(long queryType) {
    static std::unique_ptr<CKestlewinTemplate> plt, req, reqv;
    auto& slot = queryType == 9 ? plt : queryType == 29 ? req : reqv;
    if (!slot) {
        Passed().Forget(queryType);
        // Loaded before each check, and seen by this module's checks alone.
        slot = std::make_unique<CKestlewinTemplate>(queryType, CKestlewinTemplate::SingleFile,
                                                    CKestlewinTemplate::LoadLater);
        slot->ChecksAloneWriteRules();
    }
    return *slot;
}

const sInputParam* FindFirst(const std::vector<sInputParam>& params, const char* name) {
    for (const auto& p : params)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

const sInputParam* FindLast(const std::vector<sInputParam>& params, const char* name) {
    const sInputParam* found = nullptr;
    for (const auto& p : params)
        if (std::strcmp(p.Name, name) == 0) found = &p;
    return found;
}

// Leading decimal digits; none gives 0.
long LeadingNumber(const char* text) {
    long n = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + (*p - '0');
    return n;
}

void Put(char* message, const CString& text) {
    CKestlewinTemplate::PutMessage(message, text);
}

long Fail(char* message, long code, const char* format, const CString& suffix) {
    CString text;
    text.Format(format, suffix.GetString());
    Put(message, text);
    return code;
}

struct Kind {
    long minEntries;
    const char* settings;
    bool versions1to4; // 9, 29: versions 1 to 4, others refused; 62, 229: only 4 is checked
    bool datePlt;
    bool paymentCodes;
    bool mode2Rules;
};

Kind KindOf(long queryType) {
    switch (queryType) {
    case 9:
        return {4, "Ошибка чтения настроек из Kestlewin.ini.", true, true, false, true};
    case 29:
        return {4, "Ошибка чтения настроек из Kestlewin.ini!", true, true, true, false};
    case 229:
        return {1, "Ошибка чтения настроек из Kestlewin.ini!", false, true, true, false};
    default: // 62
        return {1, "Ошибка чтения настроек из Kestlewin.ini.", false, false, false, true};
    }
}

long Mode2Rules(CKestlewinTemplate& t, const CString& suffix, char* message) {
    auto fail = [&](const CString& text) {
        Put(message, text + suffix);
        return -5L;
    };
    CString text;
    if (const auto* e = t.Find("CPI"))
        if (e->FoundValue != "0401600036" && e->FoundValue != "0401600031") {
            text.Format(CKestlewinTemplate::KestlewinString(10), e->Name.GetString(), e->Caption.GetString(),
                        "0401600031", "0401600036");
            return fail(text);
        }
    if (const auto* e = t.Find("NPI"))
        if (e->FoundValue != "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ") {
            text.Format(CKestlewinTemplate::KestlewinString(8), e->Name.GetString(), e->Caption.GetString(),
                        "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ");
            return fail(text);
        }
    if (const auto* e = t.Find("IsQuick"))
        if (!e->FoundValue.IsEmpty() && e->FoundValue != "0" && e->FoundValue != "1") {
            text.Format(CKestlewinTemplate::KestlewinString(9), e->Name.GetString(), e->Caption.GetString());
            return fail(text);
        }
    if (const auto* e = t.Find("E"))
        if (!e->FoundValue.IsEmpty() && e->FoundValue != "OUR" && e->FoundValue != "BEN" &&
            e->FoundValue != "SHA") {
            text.Format(CKestlewinTemplate::KestlewinString(7), e->Name.GetString(), e->Caption.GetString());
            return fail(text);
        }
    return 1;
}

// The template's checks of a document of a valid version, in their fixed order.
// `structure` tells whether the parameters were matched to the rules (which
// empties the values "???").
long CheckByTemplate(CKestlewinTemplate* t, const Kind& kind, std::vector<sInputParam>& params, long mode,
                     const CString& suffix, char* message, bool& structure) {
    structure = false;
    if (t->Run == 0) return 1;
    if (static_cast<long>(t->Rules.size()) < kind.minEntries) {
        Put(message, kind.settings);
        return -1;
    }
    structure = true;
    long rc = t->CheckStructure(params, message);
    if (rc != 1) return rc;

    if (kind.datePlt) {
        const sKestlewinParam* entry = t->Find("DatePlt");
        static const CString none;
        Date date(0L);
        const bool readable = CKestlewinTemplate::ReadPaymentDate(entry ? entry->FoundValue : none, date);
        if (!readable || (date.ToLong() == 0 && date.TimeToLong() == 0))
            return Fail(
                message, -3,
                "Неверный формат или значение даты в параметре 'DatePlt' (Дата платежной инструкции)!%s",
                suffix);
        if (date.GetYear() > Passed().Year() && date.GetYear() < 9999)
            return Fail(message, -3,
                        "Год в параметре 'DatePlt' (Дата платежной инструкции) больше текущего!%s", suffix);
    }

    if ((rc = t->CheckStrings(message)) != 1) return rc;
    if ((rc = t->CheckTextLines(message)) != 1) return rc;
    if ((rc = t->CheckNumbers(message)) != 1) return rc;
    if (kind.paymentCodes && (rc = t->CheckPaymentCodes(message)) != 1) return rc;
    if ((rc = t->CheckDates(message)) != 1) return rc;

    if (kind.mode2Rules && mode == 2 && (rc = Mode2Rules(*t, suffix, message)) != 1) return rc;
    return 1;
}

// The checks of one document kind, in their fixed order.
long CheckKind(long queryType, std::vector<sInputParam>& params, long mode, char* message) {
    const Kind kind = KindOf(queryType);

    // The messages' end: the document's kind and number. Made when a message or the template needs it.
    auto PutSuffix = [&](CString& suffix) {
        suffix.Empty();
        if (const sInputParam* n = FindFirst(params, "N_plt"); n && !n->Value.IsEmpty()) {
            suffix += "\r\n\r\n";
            suffix += CKestlewinTemplate::KindCaption(queryType);
            suffix += " № ";
            suffix += n->Value.GetString(); // to its zero, as a message prints it
        }
    };
    auto Suffix = [&] {
        CString suffix;
        PutSuffix(suffix);
        return suffix;
    };

    const sInputParam* v = queryType == 62 ? FindLast(params, "Version") : FindFirst(params, "Version");
    if (!v) return Fail(message, -1, "Не найден обязательный параметр 'Version' (Версия)!%s", Suffix());
    if (v->Value.GetLength() >= 6) {
        CString text;
        text.Format("Параметр '%s' (%s) превышает максимально допустимую длину!%s", "Version", "Версия",
                    Suffix().GetString());
        Put(message, text);
        return -4;
    }
    const long version = LeadingNumber(v->Value.GetString());
    if (kind.versions1to4) {
        if (version < 1 || version > 4)
            return Fail(message, -1,
                        "Платежные документы с данным значением параметра 'Version' (Версия) не "
                        "поддерживаются!%s",
                        Suffix());
    } else if (version != 4) {
        return 1;
    }

    // The conversion order's template lives for this call only, read anew
    // each time; the others are read again when the version changes.
    Accepted& passed = Passed();
    if (queryType != 62 && Template(queryType).Version != version) passed.Forget(queryType);
    Accepted::Document key = Accepted::Key(queryType, mode, params);
    if (const int held = passed.Holds(queryType, key); held != Accepted::kNone) {
        // As the check's match of the parameters leaves them.
        if (held == Accepted::kMatched)
            for (auto& p : params)
                if (IsUnknownValue(p.Value)) p.Value.Empty();
        return 1;
    }
    // The checks run with the library's resources; a document answered at once needs none.
    CModuleResourceManage resources(Self());
    std::unique_ptr<CKestlewinTemplate> own;
    CKestlewinTemplate* t;
    if (queryType == 62) {
        own = std::make_unique<CKestlewinTemplate>(62, CKestlewinTemplate::SingleFile,
                                                   CKestlewinTemplate::LoadLater);
        t = own.get();
    } else {
        t = &Template(queryType);
    }
    // The template's caller text is the suffix, made in its place.
    PutSuffix(t->CallerText);
    t->Load(mode, version, nullptr);
    const CString& suffix = t->CallerText;
    bool structure = false;
    const long rc = CheckByTemplate(t, kind, params, mode, suffix, message, structure);
    if (rc == 1) passed.Keep(queryType, std::move(key), structure);
    return rc;
}

void Unexpected(char* message, const char* place, const char* what) {
    CString text;
    text.Format("Исключительная ситуация в %s%s%s.\r\nОбратитесь к разработчикам.", place, what ? ": " : "",
                what ? what : "");
    Put(message, text);
}

} // namespace

// The payment check: 1 accepted, else a negative code with the message in
// message (1024 characters, the text cut to fit).
KESTLEWIN_EXPORT LONG Kestlewin(DWORD queryType, std::vector<sInputParam>* params, LONG mode, char* message) {
    if (queryType != 9 && queryType != 29 && queryType != 62 && queryType != 229) return 1;
    if (!params || !message) return -1;
    try {
        std::lock_guard<std::recursive_mutex> lock(g_lock);
        orn::plug::ProfileLook look; // the templates file looked at once a check
        return CheckKind(static_cast<long>(queryType), *params, mode, message);
    } catch (const std::exception& e) {
        Unexpected(message, "Kestlewin", e.what());
    } catch (...) {
        Unexpected(message, "Kestlewin", nullptr);
    }
    return -1;
}

// The layout of an instruction text against the template of version 2 of
// its type: 1, or -11 with the message (at most 1024 characters with the zero).
KESTLEWIN_EXPORT LONG KestlewinStruct(LONG queryType, const char* text, char* message) {
    if (!text || !message) return -11;
    try {
        std::lock_guard<std::recursive_mutex> lock(g_lock);
        CModuleResourceManage resources(Self());
        CKestlewinTemplate t(queryType, CKestlewinTemplate::SingleFile, CKestlewinTemplate::LoadLater);
        long version = 0;
        if (const char* p = std::strstr(text, "Version=")) {
            // The version text runs to the next "^"; a longer one than its field is no version.
            const char* end = std::strchr(p + 8, '^');
            const size_t length = end ? static_cast<size_t>(end - p - 8) : std::strlen(p + 8);
            version = length < 256 ? LeadingNumber(p + 8) : 0;
        }
        t.Load(2, version, nullptr);
        return t.CheckInstructionText(text, message);
    } catch (const std::exception& e) {
        Unexpected(message, "KestlewinStruct", e.what());
    } catch (...) {
        Unexpected(message, "KestlewinStruct", nullptr);
    }
    return -11;
}
