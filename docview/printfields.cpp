// The derived print fields of payment documents: amounts in their printed
// forms and in words, bank names and cities, the date, the firm and the bank.
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/amberose/amberose.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/kopecks.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/dbsettings.h"
#include "docview/docfiles.h"
#include "docview/showdocument.h"
#include "docview/tablelayout.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "pluginlib/textfuncs.h"

namespace {

// The fields of a list by their codes, as FindCode(code, 0) finds them (the
// first outside blocks), for a list that only grows while it is used and
// whose fields keep their codes: each field is looked at once, as it comes.
class FieldIndex {
public:
    explicit FieldIndex(CDocShowArray& list) : m_list(list) {}

    sItemDocShow* Find(std::string_view code) {
        if (m_indexed != m_list.GetSize()) CatchUp();
        const uint32_t hash = Hash(code);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.index < 0) return nullptr;
            if (slot.hash == hash) {
                sItemDocShow& item = m_list.ElementAt(slot.index);
                if (Same(item.strCode.str(), code)) return &item;
            }
        }
    }

private:
    struct Slot {
        uint32_t hash = 0;
        INT_PTR index = -1;
    };

    // Codes are a few characters: compared in place.
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    static uint32_t Hash(std::string_view code) {
        uint32_t h = 2166136261u;
        for (const char c : code)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    void CatchUp() {
        const INT_PTR size = m_list.GetSize();
        // A list that shrank, or one too full for its table, is indexed anew.
        if (size < m_indexed || static_cast<size_t>(size) * 2 > m_slots.size()) {
            size_t capacity = 64;
            while (capacity < static_cast<size_t>(size) * 2 + 32)
                capacity *= 2;
            m_slots.assign(capacity, Slot());
            m_mask = capacity - 1;
            m_indexed = 0;
            m_inBlock = false;
        }
        for (; m_indexed < size; ++m_indexed) {
            const std::string& own = m_list.ElementAt(m_indexed).strCode.str();
            if (!m_inBlock) Insert(own, m_indexed);
            if (!own.empty()) {
                if (own[0] == '<')
                    m_inBlock = true;
                else if (own[0] == '/')
                    m_inBlock = false;
            }
        }
    }

    // The first field of a code stays the one found.
    void Insert(const std::string& code, INT_PTR index) {
        const uint32_t hash = Hash(code);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.index < 0) {
                slot.hash = hash;
                slot.index = index;
                return;
            }
            if (slot.hash == hash && Same(m_list.ElementAt(slot.index).strCode.str(), code)) return;
        }
    }

    CDocShowArray& m_list;
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    INT_PTR m_indexed = 0;
    bool m_inBlock = false;
};

// The field's value where it stands, or an empty text.
const CString& Value(FieldIndex& fields, const char* code, bool* found = nullptr) {
    static const CString none;
    sItemDocShow* f = fields.Find(code);
    if (found) *found = f != nullptr;
    return f ? f->strValue : none;
}

sItemDocShow* Field(FieldIndex& fields, const char* code) {
    return fields.Find(code);
}

Money AmountOf(const CString& text) {
    // The amount before a "=", read where it stands when there is none.
    const int eq = text.Find('=');
    try {
        return eq >= 0 ? Money(text.Left(eq).GetString()) : Money(text.GetString());
    } catch (...) {
        return Money(0.0);
    }
}

// The amounts of a document's fields, each text read once while it stays the
// same: several steps read the same field.
class Amounts {
public:
    explicit Amounts(FieldIndex& fields) : m_fields(fields) {}

    Money Of(const CString& text) {
        if (!m_known || text.str() != m_text) {
            m_value = AmountOf(text);
            m_text = text.str();
            m_known = true;
        }
        Money copy;
        copy = m_value; // as it was read, not rounded again
        return copy;
    }
    Money Of(const char* code) {
        sItemDocShow* f = m_fields.Find(code);
        return f ? Of(f->strValue) : Money(0.0);
    }

private:
    FieldIndex& m_fields;
    std::string m_text;
    Money m_value;
    bool m_known = false;
};

// As "%.2f" writes it (the same exact rounding), without the format's parsing.
CString Fixed2(const Money& m) {
    char text[kFixedTwoSize];
    return CString(text, static_cast<int>(FixedTwo(m.ToDouble(), text)));
}

CString SumForm(const Money& m) {
    char buf[Money::StrSize];
    return m.ToStrFinSum(buf);
}

CString Spelled(const Money& m, const char* currency) {
    char buf[Money::SpellSize];
    return m.Spell(buf, currency && *currency ? currency : nullptr);
}

// The words of the amounts a document spells, each amount and currency once:
// several fields spell the same amount.
class SpelledAmounts {
public:
    const CString& Of(const Money& m, const char* currency) {
        const std::string_view cur = currency && *currency ? currency : "";
        for (size_t i = 0; i < m_count; ++i) {
            const Known& k = m_known[i];
            if (std::bit_cast<uint64_t>(k.value) == std::bit_cast<uint64_t>(m.ToDouble()) &&
                k.currency == cur)
                return k.words;
        }
        // A document spells a few amounts; past the room kept, the last place
        // is spelled over (each answer is used before the next question).
        Known& k = m_known[m_count < m_known.size() ? m_count++ : m_known.size() - 1];
        k.value = m.ToDouble();
        k.currency.assign(cur);
        k.words = Spelled(m, currency);
        return k.words;
    }

private:
    struct Known {
        double value = 0;
        std::string currency;
        CString words;
    };
    std::array<Known, 8> m_known;
    size_t m_count = 0;
};

// A text made for the list's new field is moved into it.
void AppendDerived(CDocShowArray& list, long code, CString&& value) {
    const INT_PTR at = list.GetSize();
    list.SetSize(at + 1);
    sItemDocShow& item = list.ElementAt(at);
    item.nCode = code;
    item.strCode = DocShowCodeText(code);
    item.strValue = std::move(value);
}

void AppendDerived(CDocShowArray& list, long code, const CString& value) {
    // Copied before the list grows: the value may be one of its fields.
    AppendDerived(list, code, CString(value));
}

// Whether the text is the name in capitals, as MakeUpper would make it.
bool IsUpperOf(const CString& text, std::string_view name) {
    const std::string& t = text.str();
    if (t.size() != name.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (Cp1251ToUpper(t[i]) != name[i]) return false;
    return true;
}

bool IsNoCityEdition(int edition) {
    return edition == 3 || edition == 6 || (edition >= 17 && edition <= 22);
}

// The documents' own connection, kept by each thread from one document to the
// next: opening the installation's database (its schema read and checked)
// costs many times what filling a form does. It is opened again when the
// program folder changed, its "Setup.ini" (as it was found then) changed, or
// the database file is not the one opened (a restored database); each check is
// one look at a file already found, so that a document costs no search of the
// folder. Null when the database cannot be opened.
struct PrintFieldsKeptConnection {
    std::unique_ptr<MarvoSql> sql;
    std::string folder;
    std::string setupPath;
    orn::docview::FileState setup;
    std::string databasePath;
    orn::docview::FileState database; // only its identity counts: other writers change the rest

    bool Fits(const std::string& programFolder) const {
        if (!sql || programFolder != folder || !(orn::docview::FileState::Of(setupPath) == setup))
            return false;
        return orn::docview::FileState::Of(databasePath).SameFile(database);
    }
};

MarvoSql* PrintFieldsConnection() {
    thread_local PrintFieldsKeptConnection kept;
    const std::string folder = orn::path::ProgramFolder().GetString();
    if (kept.Fits(folder)) return kept.sql.get();
    kept = PrintFieldsKeptConnection();
    auto sql = std::make_unique<MarvoSql>();
    if (!sql->CreateConnect()) return nullptr;
    kept.folder = folder;
    kept.setupPath = orn::path::NativeString((folder + "/Setup.ini").c_str());
    kept.setup = orn::docview::FileState::Of(kept.setupPath);
    try {
        kept.databasePath = orn::db::ReadInstallationSettings().nativePath;
    } catch (...) {
        kept.databasePath.clear(); // never fits: the next document opens the database again
    }
    kept.database = orn::docview::FileState::Of(kept.databasePath);
    kept.sql = std::move(sql);
    return kept.sql.get();
}

} // namespace

long CheckAbsSetup(long identifier) {
    HWND savedParent = MarvoSql::ParentSqlWnd;
    long number = 0;
    MarvoSql sql;
    if (sql.CreateConnect()) {
        long id = identifier;
        char text[261] = {};
        sql.SetProcCmd("ABSSetupCheck");
        sql.SetParam("@Identifier", &id);
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(text, 260);
                while (sql.Fetch())
                    number = std::strtol(text, nullptr, 10);
            }
        sql.ShutConnection();
    }
    MarvoSql::ParentSqlWnd = savedParent;
    return number;
}

void CShowDocument::PrepareFields(CWnd* notifyWnd, CWnd* frameWnd, CDocShowArray* list, int copies,
                                  int separator, int keepList) {
    // The documents' connection is looked at only when a bank's name or city
    // is read: a document without bank codes costs no check of its files.
    MarvoSql* conn = nullptr;
    auto connection = [&conn]() {
        if (!conn) {
            MarvoSql* own = PrintFieldsConnection();
            conn = own ? own : MainConnection;
        }
        return conn;
    };
    pList = list;
    bOwnsList = 0;
    bRtf = 0;
    pNotifyWnd = notifyWnd;
    pFrameWnd = frameWnd;
    bSeparator = separator;
    bPageBreak = GetGlobalData()->ViewerOption == 0 ? 1 : 0;
    if (!list) return;
    CDocShowArray& l = *list;
    FieldIndex fields(l);
    Amounts amounts(fields);
    SpelledAmounts spelled;
    const int edition = GetBankNo();
    const bool special = edition == 15 || edition == 5;
    const CString national = GetGlobalData()->NatCurrencyISO;

    bool hasForm = false;
    CString form = Value(fields, "-01", &hasForm);
    strFormSection = hasForm ? "\\PrintForms\\" + form : CString();
    const bool estravon = IsUpperOf(form, "ESTRAVON.TXT");

    // Step 4: the currency text.
    CString c = national;
    if (sItemDocShow* f = Field(fields, "026"))
        if (!f->strValue.IsEmpty() && f->strValue[0] != ' ') c = f->strValue;
    // Step 5: the document currency.
    CString d;
    if (sItemDocShow* iso = Field(fields, "ISO")) {
        if (special && estravon) {
            if (iso->strValue == "974" || iso->strValue.IsEmpty())
                iso->strValue = "BYR";
            else if (iso->strValue == "933")
                iso->strValue = "BYN";
            d = iso->strValue;
        } else if (special) {
            d = iso->strValue == "974" ? "BYR" : iso->strValue == "933" ? "BYN" : "";
        } else {
            if (iso->strValue == "974")
                iso->strValue = "BYR";
            else if (iso->strValue == "933")
                iso->strValue = "BYN";
            else if (iso->strValue.IsEmpty() && estravon)
                iso->strValue = "BYR";
            d = iso->strValue;
        }
    }
    // Step 6: the date.
    if (sItemDocShow* date = Field(fields, "003")) {
        // The field stays where it is as the list grows; only its place in memory moves.
        const INT_PTR at = date - l.GetData();
        AppendDerived(l, 444, date->strValue);
        date = &l.ElementAt(at);
        CString text = date->strValue;
        if (Value(fields, "333") == "5")
            if (sItemDocShow* f025 = Field(fields, "025")) text = f025->strValue;
        try {
            Date dt(text.GetString(), Date::GetFormat());
            char buf[64];
            date->strValue = dt.ToStr(buf, sizeof buf, static_cast<sDateFormat>(25));
        } catch (...) {
            date->strValue = text;
        }
    }
    // Step 7.
    const Money a = c == national ? amounts.Of("004") : amounts.Of("005");
    CString f089 = Fixed2(a);
    if (d == "BYR" && f089.Find(".00") >= 0) f089 = SumForm(a);
    AppendDerived(l, 89, std::move(f089));
    // Step 8.
    const long k = std::strtol(Value(fields, "007"), nullptr, 10);
    const long cc = std::strtol(Value(fields, "CurrCode"), nullptr, 10);
    // Step 9.
    if (sItemDocShow* f = Field(fields, "129"))
        if (!(c == "BYR" && c == national)) f->strValue.Empty();
    // Step 10.
    Money w = a;
    Money amount149(0.0);
    if (sItemDocShow* f = Field(fields, "149"))
        if (!f->strValue.IsEmpty() && CheckAbsSetup(107) != 0) {
            CString t = f->strValue;
            t.Replace('(', ' ');
            t.Replace(')', ' ');
            amount149 = amounts.Of(t);
            if (amount149 != 0.0) w = amount149;
        }
    // Step 11.
    char words[kAmberoseTextSize] = {};
    if (w > 0.0) {
        CString cur = c.Left(8);
        // Spelling reads no database.
        MoneyToStr32(w.ToDouble(), words, cc, cur, k, MainConnection);
    }
    AppendDerived(l, 90, w > 0.0 ? CString(words) : CString());
    // Step 12.
    const Money b = (c == "BYR" || c == national) ? amounts.Of("004") : amounts.Of("005");
    CString f094 = Fixed2(b);
    if (d == "BYR") {
        int dot = f094.Find('.');
        if (dot >= 0) f094 = f094.Left(dot);
    }
    AppendDerived(l, 94, std::move(f094));
    // Step 13.
    if (c != "BYR" && c != national) {
        CString f088 = Fixed2(a);
        int at = f088.Find(".00");
        if (at >= 0) f088 = f088.Left(at) + "=" + f088.Mid(at + 3);
        AppendDerived(l, 88, std::move(f088));
    }
    // Step 14.
    if (sItemDocShow* f = Field(fields, "004")) {
        Money m = amounts.Of(f->strValue);
        if (m == 0.0)
            f->strValue.Empty();
        else if (d == "BYR" || d == "974")
            f->strValue = SumForm(m);
    }
    // Step 15.
    Money v = amounts.Of("004");
    if (amount149 != 0.0) v = amount149;
    // A zero amount is spelled as nothing: a document of no amount (one that
    // states it as a text of its own) says no "Ноль".
    CString f099;
    if (v == 0.0) {
    } else if (d == "BYR" || d == "BYN") {
        char buf[kSumInWordsSize] = {};
        SumInWords(v, buf, 0, d, 0, MainConnection, 1, 1, ",");
        f099 = buf;
    } else {
        // A foreign amount is spelled in its own currency by its letters, or
        // with none where the document has its code alone; an amount of no
        // currency named in the national one.
        CString own = Value(fields, "ISO");
        own.Trim();
        if (own == "974" || own == "933" || own == "BYR" || own == "BYN" || own == national) own.Empty();
        const bool letters = !own.IsEmpty() && std::isalpha(static_cast<unsigned char>(own[0]));
        f099 = spelled.Of(v, own.IsEmpty() ? nullptr : letters ? own.GetString() : " ");
    }
    AppendDerived(l, 99, std::move(f099));
    // Step 16.
    if (sItemDocShow* f = Field(fields, "005")) {
        Money m = amounts.Of(f->strValue);
        if (m == 0.0)
            f->strValue.Empty();
        else
            f->strValue = (c == "BYR" || c == "974") ? SumForm(m) : Fixed2(m);
    }
    // The words name the currency by its letters, as the print names it
    // beside them: a document that keeps its currency by its numeric code
    // ("978") is spelled in the letters the code stands for ("EUR").
    CString letters = c;
    if (!c.IsEmpty() && c.str().find_first_not_of("0123456789") == std::string::npos)
        if (const char* iso = CCurrencyDictionary::GetISO(std::atol(c)); iso && *iso) letters = iso;
    const Money m005 = amounts.Of("005");
    AppendDerived(l, 98, m005 == 0.0 ? CString() : spelled.Of(m005, letters));
    // Step 17.
    CString c2 = Value(fields, "260");
    if (c2.IsEmpty()) c2 = national;
    if (sItemDocShow* f = Field(fields, "050")) {
        Money m = amounts.Of(f->strValue);
        if (m == 0.0)
            f->strValue.Empty();
        else
            f->strValue = (c2 == "BYR" || c2 == "974") ? SumForm(m) : Fixed2(m);
        if (m != 0.0) AppendDerived(l, 980, spelled.Of(m, c2));
    }
    // Steps 18 and 19: the banks.
    auto bank = [&](const char* codeField, const char* altField, const char* nameField, const char* cityField,
                    bool prefix) {
        sItemDocShow* f = Field(fields, codeField);
        if (!f) f = Field(fields, altField);
        if (!f) return;
        long number = CBankDict::GetCodebyBIC(f->strValue);
        if (number < 1) number = std::strtol(f->strValue, nullptr, 10);
        char text[kAmberoseTextSize] = {};
        if (!Field(fields, nameField)) {
            GetBankName32(number, text, connection());
            l.Add(nameField, text);
        }
        CString city;
        if (!IsNoCityEdition(edition)) {
            GetCityName32(number, text, connection());
            city = text;
        }
        if (prefix) {
            bool foreign = true;
            if (sItemDocShow* iso = Field(fields, "ISO")) {
                const CString& iv = iso->strValue;
                foreign = !(iv == "974" || iv == "BYR" || iv == "933" || iv == "BYN");
            }
            if (sItemDocShow* kor = Field(fields, "KorAccNR")) {
                long balance = IBAN(kor->strValue.GetString()).GetBalance();
                if (balance == 1702 || balance == 1722) foreign = true;
            }
            if (foreign)
                city = (IsNoCityEdition(edition) ? "РЕСПУБЛИКА БЕЛАРУСЬ " : "РЕСПУБЛИКА БЕЛАРУСЬ, ") + city;
        }
        l.Add(CString(cityField), city);
    };
    bank("012", "MFO1", "013", "031", true);
    bank("017", "MFO2", "018", "032", false);
    // Step 20.
    if (sItemDocShow* f = Field(fields, "024")) {
        CString joined;
        bool has040 = false, has041 = false;
        CString v040 = Value(fields, "040", &has040), v041 = Value(fields, "041", &has041);
        if (has040) joined += v040;
        if (has041) joined += v041;
        f = Field(fields, "024");
        f->strValue = joined;
    }
    // Step 21.
    if (!Field(fields, "091")) {
        Money m = amounts.Of("004");
        if (m != 0.0) {
            const CString& words = spelled.Of(m, nullptr);
            const int at = words.Find("белор");
            if (at >= 0) {
                // The words without the one that names the roubles' country.
                const int blank = words.Find(' ', at);
                const std::string& w = words.str();
                std::string s(w, 0, static_cast<size_t>(at));
                if (blank >= 0) s.append(w, static_cast<size_t>(blank) + 1);
                AppendDerived(l, 91, CString(std::move(s)));
            } else {
                AppendDerived(l, 91, words);
            }
        }
    }
    // Step 22.
    if (sItemDocShow* f = Field(fields, "051")) {
        long n = std::strtol(f->strValue, nullptr, 10);
        // An empty currency, not none: none would spell national roubles,
        // which have no "/" to cut the words at.
        char words[Money::SpellSize];
        CString s = Money(n).Spell(words, "");
        int slash = s.Find('/');
        CString part = slash >= 0 ? s.Left(slash) : CString();
        f = Field(fields, "051");
        f->strValue.Format("%ld (  %s)", n, part.GetString());
    }
    // Step 23.
    const struct {
        const char* from;
        long to;
    } kWordsFields[] = {{"090", 190}, {"091", 191}, {"099", 199}};
    for (const auto& wf : kWordsFields) {
        bool found = false;
        const CString& words = Value(fields, wf.from, &found);
        if (!found) continue;
        // Made apart from the list before it grows.
        const int at = words.Find("рубл");
        const std::string& w = words.str();
        std::string s;
        s.reserve(w.size() + 16);
        if (at >= 0)
            s.append(w, 0, static_cast<size_t>(at) + 3).append(".");
        else
            s.append(w);
        s.append(" 00 коп.");
        AppendDerived(l, wf.to, CString(std::move(s)));
    }
    // Step 24.
    l.Add("101", GetGlobalData()->BankName);
    // Steps 25 and 26.
    nCopies = copies;
    nParts = 3;
    const long ownBank = GetGlobalData()->MFO % 1000;
    CString f901;
    if (GetGlobalData()->IbanMode == 1) {
        const char* bic = CBankDict::GetBICbyCode(ownBank);
        f901 = bic ? bic : "";
    } else {
        char digits[24];
        f901 = CString(digits,
                       static_cast<int>(std::to_chars(digits, digits + sizeof digits, ownBank).ptr - digits));
    }
    AppendDerived(l, 901, std::move(f901));
    // A value chosen among options is printed by the option's name.
    orn::docview::NameOptions(l);
    // A multi-currency statement's turnovers and closing balances name each
    // part's currency as its opening balance does, each line by its own field.
    if (l.FindCode("DebVQ", 0) || l.FindCode("OutDebQ", 0)) {
        std::vector<CString> currencies;
        for (INT_PTR i = 0; i < l.GetSize(); ++i)
            if (l[i].strCode == "I1") currencies.push_back(l[i].strValue);
        for (const char* code : {"I1T", "I1O"})
            for (const CString& c : currencies)
                l.Add(sItemDocShow(0, code, c));
    }
    // Step 27: a list kept by the caller.
    if (keepList)
        bOwnsList = 1;
    else
        pList = nullptr, bOwnsList = 0;
}
