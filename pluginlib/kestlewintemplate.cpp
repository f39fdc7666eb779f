/*
 * Checks a payment document's parameters against the loaded rules of one query type and writes the
 * first fault found into the caller's message buffer. CheckStructure picks a path by Version, and
 * each path keeps one order: Match copies the document's values into the rules, adjustments change
 * the rules by what those values say, and TestEntries walks the result. Match adds to FoundCount
 * without clearing it, so the rules must come with their counts at zero. Captions for messages
 * come from a cache under a mutex, shared by the templates and emptied when one is destroyed.
 */
#include "kestlewintemplate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/marvosql/marvosql.h"
#include "querytype.h"
#include "platform/win/codepage.h"

namespace {

// The caption cache: query-type records by type, filled on use, emptied
// whenever a template goes. Made when the module loads, so that it outlives
// the templates a module keeps until it is unloaded.
std::mutex g_cacheLock;
std::map<long, std::unique_ptr<sQueryType>> g_cache;
std::map<long, std::unique_ptr<sQueryType>>& Cache() {
    return g_cache;
}

long ToLong(const CString& text) {
    return std::atol(text.GetString());
}

bool StartsWith4(const CString& text, const char* a, const char* b) {
    CString head = text.Left(4);
    return head == a || head == b;
}

// As text == literal: up to the text's first zero.
bool Is(const CString& text, const char* literal) {
    return SameText(text.GetString(), literal);
}

// What the structure check notes of a rule's value, by the rule's name.
enum KestlewinTemplateRole : unsigned char {
    kRoleNone,
    kRoleKorAcc,
    kRoleMFO2,
    kRoleAccBankNR,
    kRoleBankKorNR,
    kRoleBankNR,
    kRoleIsMFO2,
    kRoleIsCorrBank,
    kRoleConv,
    kRoleIsFiz,
};

// The rules' names that carry a role.
constexpr struct {
    std::string_view name;
    KestlewinTemplateRole role;
} kRoles[] = {
    {"KorAcc", kRoleKorAcc},         {"MFO2", kRoleMFO2},     {"AccBankNR", kRoleAccBankNR},
    {"BankKorNR", kRoleBankKorNR},   {"BankNR", kRoleBankNR}, {"IsMFO2", kRoleIsMFO2},
    {"IsCorrBank", kRoleIsCorrBank}, {"Conv", kRoleConv},     {"IsFiz", kRoleIsFiz},
};

// The parameters' index of Match hashes a name by its length and its first
// and last characters: enough to tell the names of one document apart.
uint32_t KestlewinTemplateHash(const char* name, size_t length) {
    if (length == 0) return 0;
    const auto c = [name](size_t i) { return static_cast<unsigned char>(name[i]); };
    // The second character is mixed in too, the first standing in for it in a one-letter name. For
    // "MFO2" this is 524 + 2387 + 490 + 50 = 3451, which Match puts in slot 3451 % 128 = 123.
    return static_cast<uint32_t>(length * 131 + c(0) * 31 + c(length > 1 ? 1 : 0) * 7 + c(length - 1));
}

// Characters 9 to 12 (from 1) read as a number.
long Chars9To12(const CString& text) {
    if (text.GetLength() <= 8) return 0;
    char chars[5] = {};
    // Copies at most four characters, fewer when the text ends sooner, and the fifth byte stays
    // zero to end the number: "XXXXXXXX1702" gives 1702, "XXXXXXXX17" gives 17.
    std::memcpy(chars, text.GetString() + 8, std::min(4, text.GetLength() - 8));
    return std::atol(chars);
}

} // namespace

CKestlewinTemplate::CKestlewinTemplate(long queryType, Files files, Loading loading)
    : CPayCheckTemplate(queryType, files == SingleFile, loading == LoadNow) {}

CKestlewinTemplate::~CKestlewinTemplate() {
    std::lock_guard<std::mutex> lock(g_cacheLock);
    // This invalidates the record pointers that GetQueryTypeCached gave out, including those
    // obtained while another template was in use.
    Cache().clear();
}

const sKestlewinParam* CKestlewinTemplate::Find(const char* name) const {
    for (const auto& e : Rules)
        if (Is(e.Name, name)) return &e;
    return nullptr;
}

sKestlewinParam* CKestlewinTemplate::Find(const char* name) {
    return const_cast<sKestlewinParam*>(static_cast<const CKestlewinTemplate*>(this)->Find(name));
}

CString CKestlewinTemplate::GetValue(const char* name) const {
    const sKestlewinParam* e = Find(name);
    return e ? e->FoundValue : CString();
}

const sQueryType* CKestlewinTemplate::GetQueryTypeCached(long queryType) {
    // Held through the load as well, so a second caller for the same type waits and then finds the
    // record instead of reading it again.
    std::lock_guard<std::mutex> lock(g_cacheLock);
    auto& cache = Cache();
    auto it = cache.find(queryType);
    if (it != cache.end()) return it->second.get();
    auto record = std::make_unique<sQueryType>();
    record->QueryType = queryType;
    LookupConnection sql;
    // Without a connection the record is cached with nothing but its type set here, and later
    // calls get that same record until the cache is emptied.
    if (sql.get()) {
        // A failed load keeps what was read: the captions are for messages only.
        record->Load(sql.get());
        record->QueryType = queryType;
        record->LoadParams(0, sql.get(), 1);
    }
    return cache.emplace(queryType, std::move(record)).first->second.get();
}

CString CKestlewinTemplate::GetParamCaption(const sQueryType* type, const char* name) {
    const sQueryTypeParam* p = type ? type->FindParamByName(name) : nullptr;
    return p ? CString(p->NameParam) : CString();
}

const char* CKestlewinTemplate::KindCaption(long queryType) {
    switch (queryType) {
    case 9:
    case 62:
        return "Платежное поручение";
    case 29:
    case 229:
        return "Платежное требование";
    default:
        return "";
    }
}

bool CKestlewinTemplate::IsAllowedText(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c >= 0xC0 && c <= 0xDF) return true;              // А..Я
    if (c == 0xA8 || c == 0xA1 || c == 0xB2) return true; // Ё, Ў, І
    // strchr also finds the closing zero of its list, so a zero character has to be ruled out
    // first. Lower-case letters of either alphabet are in none of these sets.
    return c != 0 && std::strchr(" -+*().,:;=?%/'\"", c) != nullptr;
}

bool CKestlewinTemplate::IsRussianLower(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (c >= 0xE0) || c == 0xB8; // а..я, ё
}

bool CKestlewinTemplate::IsSmallLetter(char ch) {
    return Cp1251IsLower(ch) || IsRussianLower(ch);
}

void CKestlewinTemplate::PutMessage(char* message, const CString& text) {
    if (!message) return;
    const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), kMessageSize - 1);
    std::memcpy(message, text.GetString(), n);
    message[n] = 0;
}

// ------------------------------------------------------------------ structure

CKestlewinTemplate::NameNote CKestlewinTemplate::NoteOf(const sKestlewinParam& e) {
    const char* rule = e.Name.GetString();
    NameNote note{KestlewinTemplateHash(rule, std::strlen(rule)), kRoleNone};
    const std::string_view name(rule, static_cast<size_t>(e.Name.GetLength()));
    for (const auto& r : kRoles)
        if (name == r.name) {
            note.role = r.role;
            break;
        }
    return note;
}

// Gives each rule the parameters of exactly its name and returns what the rules with a role found.
// The returned pointers lead into Rules or to the static empty text, so they can be read without a
// null check as long as Rules is not resized or reloaded.
CKestlewinTemplate::Noted CKestlewinTemplate::Match(std::vector<sInputParam>& params) {
    static const CString none;
    Noted noted{&none, &none, &none, &none, &none};
    bool hasIsMFO2 = false, hasIsCorrBank = false;
    // The notes of rules as held are worked out once; others each time.
    const bool held = RulesAsHeld();
    // SectionCount tells a newly read section from the noted one; the size is compared as well
    // because notes and rules are paired by index.
    if (held && (m_notesOf != SectionCount() || m_notes.size() != Rules.size())) {
        m_notes.clear();
        m_roled.clear();
        for (const auto& e : Rules) {
            m_notes.push_back(NoteOf(e));
            if (m_notes.back().role != kRoleNone)
                m_roled.push_back(static_cast<unsigned>(m_notes.size() - 1));
        }
        m_notesOf = SectionCount();
        // The remembered pairs hold indexes of the former rules, so the next document must be
        // matched anew.
        m_layoutOf = 0;
    }
    // A parameter of the rule's name: counted unless its value is unknown.
    auto found = [&](sKestlewinParam& e, size_t i) {
        const sInputParam& p = params[i];
        // An unknown value leaves the count untouched, so a mandatory rule then fails as missing,
        // with -1.
        if (IsUnknownValue(p.Value)) return;
        ++e.FoundCount;
        // Of several parameters with one name the last value stays, but a FoundCount above 1 makes
        // TestEntries reject the document.
        e.FoundValue = p.Value;
        // Version 1 keeps the position in the document, which TestOrder compares; other versions
        // keep the parameter's own number.
        e.FoundIndex = Version == 1 ? static_cast<long>(i) : p.NumParam;
    };
    // The same names as the last document's: the same rules take them.
    bool same = held && m_layoutOf == m_notesOf;
    if (same) {
        size_t at = 0;
        for (const auto& p : params) {
            const size_t length = std::strlen(p.Name) + 1;
            // The closing zero is compared too, so "AB", "C" cannot pass for "A", "BC". A
            // parameter beyond the remembered ones meets an empty remainder and differs.
            if (m_layout.compare(at, length, p.Name, length) != 0) {
                same = false;
                break;
            }
            at += length;
        }
        // Refuses a document that is just the beginning of the last one: against "Acc", "MFO1", 9
        // characters with their zeros, a lone "Acc" stops at 4.
        same = same && at == m_layout.size();
    }
    if (same) {
        for (const auto& [r, i] : m_pairs)
            found(Rules[r], i);
    } else {
        if (held) {
            m_layout.clear();
            for (const auto& p : params)
                m_layout.append(p.Name, std::strlen(p.Name) + 1);
            m_pairs.clear();
        }
        auto take = [&](size_t r, size_t i) {
            if (std::strcmp(params[i].Name, Rules[r].Name.GetString()) != 0) return;
            if (held) m_pairs.emplace_back(static_cast<unsigned>(r), static_cast<unsigned>(i));
            found(Rules[r], i);
        };
        // The parameters by name: each rule is given the ones of its name in their order.
        constexpr size_t kSlots = 128, kIndexed = 96;
        // The index keeps positions plus one in bytes, 0 ending a chain, and 96 parameters fit
        // that range. A longer document is scanned in full for each rule, with the same pairs as
        // the result.
        const bool indexed = params.size() <= kIndexed;
        unsigned char head[kSlots], next[kIndexed];
        if (indexed) {
            std::memset(head, 0, sizeof head);
            // Runs backwards because each parameter is put at the head of its chain: with 2 and 5
            // in one slot, 5 goes in first and 2 before it, so the walk meets 2, then 5.
            for (size_t i = params.size(); i-- > 0;) {
                const char* name = params[i].Name;
                const size_t slot = KestlewinTemplateHash(name, std::strlen(name)) % kSlots;
                next[i] = head[slot];
                head[slot] = static_cast<unsigned char>(i + 1);
            }
        }
        for (size_t r = 0; r < Rules.size(); ++r) {
            if (indexed) {
                const uint32_t hash = held ? m_notes[r].hash : NoteOf(Rules[r]).hash;
                for (size_t at = head[hash % kSlots]; at != 0; at = next[at - 1])
                    take(r, at - 1);
            } else {
                const char first = Rules[r].Name.GetString()[0];
                for (size_t i = 0; i < params.size(); ++i)
                    if (params[i].Name[0] == first) take(r, i);
            }
        }
        if (held) m_layoutOf = m_notesOf;
    }
    // What the rules of a role found.
    auto note = [&](const sKestlewinParam& e, unsigned char role) {
        switch (role) {
        case kRoleKorAcc:
            noted.KorAcc = &e.FoundValue;
            break;
        case kRoleMFO2:
            noted.MFO2 = &e.FoundValue;
            break;
        case kRoleAccBankNR:
            noted.AccBankNR = &e.FoundValue;
            break;
        case kRoleBankKorNR:
            noted.BankKorNR = &e.FoundValue;
            break;
        case kRoleBankNR:
            noted.BankNR = &e.FoundValue;
            break;
        case kRoleIsMFO2:
            hasIsMFO2 = true, noted.IsMFO2 = ToLong(e.FoundValue);
            break;
        case kRoleIsCorrBank:
            hasIsCorrBank = true, noted.IsCorrBank = ToLong(e.FoundValue);
            break;
        case kRoleConv:
            noted.Conv = ToLong(e.FoundValue);
            break;
        case kRoleIsFiz:
            noted.IsFiz = ToLong(e.FoundValue);
            break;
        }
    };
    if (held)
        for (unsigned r : m_roled)
            note(Rules[r], m_notes[r].role);
    else
        for (const auto& e : Rules)
            note(e, NoteOf(e).role);
    // -1 means that the template has no such rule, and SetCorrBankRules then changes nothing for
    // it; a rule that found no value gives 0 and does loosen the bank fields.
    if (!hasIsMFO2) noted.IsMFO2 = -1;
    if (!hasIsCorrBank) noted.IsCorrBank = -1;
    return noted;
}

namespace {
// Takes null so that callers can pass the result of Find directly. Mandatory and MayBeEmpty stay
// as they were.
void SetEntry(sKestlewinParam* e, long kind, long length, long fixed) {
    if (!e) return;
    e->Kind = kind;
    e->Length = length;
    e->FixedLength = fixed;
}
} // namespace

// Makes the bank fields mandatory, so that TestEntries answers -1 when one is missing and -7 when
// it is empty. Names absent from the template are passed over, and types other than 9, 29 and 229
// are left alone.
void CKestlewinTemplate::RequireBankFields() {
    auto require = [this](const char* name) {
        if (auto* e = Find(name)) e->Mandatory = 1;
    };
    if (QueryType == 9) {
        if (Version == 1 || Version == 2) {
            require("BankNR");
            require("AccNR");
        } else {
            require("NameBankNR");
        }
    } else if (QueryType == 29 || QueryType == 229) {
        if (Version <= 3) {
            SetEntry(Find("Acc"), PAYCHECK_STRING, 32, 0);
            SetEntry(Find("MFO1"), PAYCHECK_STRLATD, 11, 0);
        } else {
            SetEntry(Find("Acc"), PAYCHECK_STRING, 34, 0);
            if (auto* e = Find("MFO1")) e->FixedLength = 0;
        }
        require("BankNR");
        require("AccBankNR");
    }
}

// Demands exactly 9 characters of a filled value; an empty one passes the length test, and whether
// the field is mandatory does not change. Types other than 9 and 29 are left alone.
void CKestlewinTemplate::FixUnnLength() {
    const char* name = QueryType == 9 ? "UNNRec" : QueryType == 29 ? "UNN" : nullptr;
    if (!name) return;
    if (auto* e = Find(name)) {
        e->Length = 9;
        e->FixedLength = 1;
    }
}

void CKestlewinTemplate::SetCorrBankRules(long isMFO2, long isCorrBank) {
    if (isMFO2 == 0) {
        SetEntry(Find("MFO2"), PAYCHECK_STRLATD, 11, 0);
        SetEntry(Find("KorAcc"), PAYCHECK_STRING, 32, 0);
        if (auto* e = Find("KorAcc")) e->Mandatory = 0;
    }
    if (isCorrBank == 0) {
        SetEntry(Find("CorrBankCode"), PAYCHECK_STRLATD, 11, 0);
        SetEntry(Find("CorrAcc"), PAYCHECK_STRING, 32, 0);
        if (auto* e = Find("CorrAcc")) e->Mandatory = 0;
    }
}

void CKestlewinTemplate::SetConversionRules(long conv) {
    if (conv == 0) {
        if (auto* e = Find("AmConv")) e->MayBeEmpty = 1;
        return;
    }
    for (const char* name : {"ABW", "ISON", "ISO", "A04"})
        if (auto* e = Find(name)) e->Mandatory = 0;
    // Not being mandatory is not enough for A04: present but empty, it would still fail with -7 in
    // modes 0 and 2 without this flag.
    if (auto* e = Find("A04")) e->MayBeEmpty = 1;
    for (const char* name : {"Conv", "026", "026N", "AmConv", "AmConvS", "CurrConv", "CurrConvN"})
        if (auto* e = Find(name)) e->Mandatory = 1;
}

void CKestlewinTemplate::NaturalPersonRules(long accLength) {
    for (auto& e : Rules)
        if (e.Name == "DOC" || e.Name == "PassT" || e.Name == "PassN" || e.Name == "PassDate" ||
            e.Name == "PassDep" || e.Name == "NameAdr")
            e.Mandatory = 1;
    // 0 leaves the account rule untouched, as the version 4 path asks for type 9; 32 or 28 sets a
    // new length without fixing it.
    if (accLength > 0)
        if (auto* e = Find("Acc")) {
            e->Mandatory = 0;
            SetEntry(e, PAYCHECK_STRING, accLength, 0);
        }
}

void CKestlewinTemplate::KorAccRule() {
    SetEntry(Find("KorAcc"), PAYCHECK_STRING, 32, 0);
}

long CKestlewinTemplate::CheckStructure(std::vector<sInputParam>& params, char* message) {
    long rc;
    if (Version == 1)
        rc = CheckStructureV1(params, message);
    else if (Version == 2 || Version == 3)
        rc = CheckStructureV2(params, message);
    else
        rc = CheckStructureV4(params, message);
    // Emptied only after the check: Match recognises an unknown value by its text, and emptied
    // earlier it would be counted as found, turning the answer for a mandatory rule from -1 into
    // -7.
    for (auto& p : params)
        if (IsUnknownValue(p.Value)) p.Value.Empty();
    return rc;
}

long CKestlewinTemplate::CheckStructureV1(std::vector<sInputParam>& params, char* message) {
    Noted n = Match(params);
    if (QueryType == 29 && (!n.AccBankNR->IsEmpty() || !n.BankKorNR->IsEmpty())) RequireBankFields();
    long rc = TestEntries(message);
    if (rc != 1) return rc;
    return Mode == 2 ? TestOrder(message) : 1;
}

long CKestlewinTemplate::CheckStructureV2(std::vector<sInputParam>& params, char* message) {
    Noted n = Match(params);
    const bool korAccSlash = n.KorAcc->GetLength() >= 14 && (*n.KorAcc)[13] == '/';
    switch (QueryType) {
    case 9: {
        // One of three signs is enough: the account's first four characters, an MFO2 number ending
        // in 111 (999111 % 1000 is 111), or a filled BankNR.
        const bool a =
            StartsWith4(*n.KorAcc, "1702", "1722") || ToLong(*n.MFO2) % 1000 == 111 || !n.BankNR->IsEmpty();
        a ? RequireBankFields() : FixUnnLength();
        if (Version == 3) {
            if (n.IsFiz == 1) NaturalPersonRules(32);
            if (korAccSlash) KorAccRule();
        }
        break;
    }
    case 29: {
        const bool b = StartsWith4(*n.AccBankNR, "1702", "1722") || ToLong(*n.BankNR) > 0;
        b ? RequireBankFields() : FixUnnLength();
        if (Version == 3 && korAccSlash) KorAccRule();
        break;
    }
    case 229:
        SetConversionRules(n.Conv);
        if (StartsWith4(*n.AccBankNR, "1702", "1722") || ToLong(*n.BankNR) > 0) RequireBankFields();
        break;
    case 62:
        SetCorrBankRules(n.IsMFO2, n.IsCorrBank);
        if (Version == 3 && n.IsFiz == 1) NaturalPersonRules(32);
        break;
    }
    return TestEntries(message);
}

long CKestlewinTemplate::CheckStructureV4(std::vector<sInputParam>& params, char* message) {
    Noted n = Match(params);
    // Here the four digits are read at characters 9 to 12, not at the start as in
    // CheckStructureV2; an account of 8 characters or fewer gives 0 and matches neither code.
    const long korAcc = Chars9To12(*n.KorAcc), accBank = Chars9To12(*n.AccBankNR);
    const bool c = korAcc == 1702 || korAcc == 1722 || Is(*n.MFO2, "INEARUMM");
    const bool d = accBank == 1702 || accBank == 1722 || Is(*n.BankNR, "INEARUMM");
    switch (QueryType) {
    case 9:
        c ? RequireBankFields() : FixUnnLength();
        if (n.IsFiz == 1) NaturalPersonRules(0);
        break;
    case 29:
        d ? RequireBankFields() : FixUnnLength();
        break;
    case 229:
        SetConversionRules(n.Conv);
        if (d) RequireBankFields();
        break;
    case 62:
        SetCorrBankRules(n.IsMFO2, n.IsCorrBank);
        // The version is tested again because CheckStructure also sends versions below 1 here.
        if (Version > 3 && n.IsFiz == 1) NaturalPersonRules(28);
        break;
    }
    return TestEntries(message);
}

CString CKestlewinTemplate::StructureSuffix() const {
    if (Version != 1) return CallerText;
    const char* kind = (QueryType == 9 || QueryType == 29) ? KindCaption(QueryType) : "";
    const CString number = GetValue("N_plt");
    CString s;
    // Needs both a caption and a number: type 9 with number 15 gives a new line and "Платежное
    // поручение № 15.", otherwise the suffix is empty.
    if (*kind && !number.IsEmpty()) s.Format("\n%s № %s.", kind, number.GetString());
    return s;
}

CString CKestlewinTemplate::TypeCaption(const sKestlewinParam& entry) const {
    return GetParamCaption(GetQueryTypeCached(QueryType), entry.Name);
}

// Stops at the first fault of the first faulty rule, so the order of the tests decides which code
// a document with several faults gets. Needs Match and the adjustments done beforehand.
long CKestlewinTemplate::TestEntries(char* message) {
    // The messages' end, made for a message only.
    LazyText suffix([this] { return StructureSuffix(); });
    auto fail = [&](long code, const CString& text) {
        PutMessage(message, text);
        return code;
    };
    CString text; // a message's, made once
    for (const auto& e : Rules) {
        const char* name = e.Name.GetString();
        const char* caption = e.Caption.GetString();
        // Captions of "missing" messages: the entry's in version 1, else the type's.
        auto missingCaption = [&]() { return Version == 1 ? e.Caption : TypeCaption(e); };
        if (Mode == 2 && Is(e.Name, " ")) {
            text.Format("Отсутствует идентификатор для значения '%s'!%s", e.FoundValue.GetString(), suffix());
            return fail(-6, text);
        }
        if (e.FoundCount < 1 && e.Mandatory) {
            text.Format("Не найден обязательный параметр '%s' (%s)!%s", name, missingCaption().GetString(),
                        suffix());
            return fail(-1, text);
        }
        if (e.FoundCount > 1) {
            text.Format("Параметр '%s' (%s) встречается более одного раза!%s", name, caption, suffix());
            return fail(-2, text);
        }
        if (e.FoundValue.IsEmpty() && e.Mandatory) {
            text.Format("Обязательный параметр '%s' (%s) не заполнен!%s", name, missingCaption().GetString(),
                        suffix());
            return fail(-7, text);
        }
        // An empty optional value is let through here; with a fixed length of 9, a value of 8
        // characters gives -8.
        if (!e.FoundValue.IsEmpty() && e.FixedLength && e.FoundValue.GetLength() != e.Length) {
            text.Format("Параметр фиксированной длины '%s' (%s) не соответствует ограничению по длине!%s",
                        name, caption, suffix());
            return fail(-8, text);
        }
        if (Version == 1 && (e.FoundValue.Find('\r') >= 0 || e.FoundValue.Find('\n') >= 0)) {
            text.Format("Параметр '%s' (%s) содержит спецсимволы CrLf!%s", name, caption, suffix());
            return fail(-5, text);
        }
        // FoundCount tells a parameter that is present but empty from one left out: an optional
        // one may be absent, yet once present it needs a value or MayBeEmpty.
        if ((Mode == 0 || Mode == 2) && e.FoundValue.IsEmpty() && !e.MayBeEmpty && e.FoundCount == 1) {
            text.Format("Значение параметра '%s' (%s) отсутствует!%s", name, missingCaption().GetString(),
                        suffix());
            return fail(-7, text);
        }
        if (Is(e.Name, "N_plt")) {
            int slash = e.FoundValue.Find('/');
            if (slash >= 0) {
                // Positions are reported from 1: in "12/5" Find gives 2 and the message says 3.
                text.Format("Параметр '%s' (%s) в позиции %d содержит символ '/' !%s", name, caption,
                            slash + 1, suffix());
                return fail(-5, text);
            }
            int point = Version >= 2 ? e.FoundValue.Find('.') : -1;
            if (point >= 0) {
                text.Format("Параметр '%s' (%s) в позиции %d содержит символ '.' !%s", name, caption,
                            point + 1, suffix());
                return fail(-5, text);
            }
        }
    }
    return 1;
}

long CKestlewinTemplate::TestOrder(char* message) {
    long previous = 0;
    for (auto& e : Rules) {
        // A rule that found nothing takes the position before it, so it cannot break the order: 0,
        // -1, 2, 1 becomes 0, 0, 2, 1.
        if (e.FoundIndex == -1) e.FoundIndex = previous;
        previous = e.FoundIndex;
    }
    for (size_t i = 1; i < Rules.size(); ++i) {
        const auto& earlier = Rules[i - 1];
        const auto& later = Rules[i];
        // In that example the last rule, 1 after 2, gives -9; equal positions pass.
        if (later.FoundIndex < earlier.FoundIndex) {
            CString text;
            text.Format(
                "Параметр '%s' (%s) идет раньше параметра '%s' (%s), что не соответствует требованиям!%s",
                later.Name.GetString(), later.Caption.GetString(), earlier.Name.GetString(),
                earlier.Caption.GetString(), StructureSuffix().GetString());
            PutMessage(message, text);
            return -9;
        }
    }
    return 1;
}
