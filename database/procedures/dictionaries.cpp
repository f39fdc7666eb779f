// Dictionaries the forms and controls read: currencies, banks, officers,
// document types, the host's module functions, task rights and bank-system
// settings.
#include "../errors.h"
#include "common.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// Code, ISO letters, price, quantity, name, short name of every open currency,
// or of the currencies of one account the user's lists give him (none of an
// account he does not see).
long CurrensiSelect(Call& c) {
    if (c.Has("AccBalance") || c.Has("AccClient") || c.Has("AccKey")) {
        static const std::string sql =
            "SELECT a.AnalyticCode, a.Measure, a.Price, a.Quantity, a.AnalyticName, a.\"Contents#1\" "
            "FROM AnalyticCodes a JOIN OrnAccounts o ON o.Curr = a.AnalyticCode "
            "WHERE a.Task = 0 AND a.AnalyticType = 4 AND o.AccBalance = ?1 AND o.AccClient = ?2 "
            "AND o.AccKey = ?3 AND (?4 = 0 OR " +
            AccountSeenBy("o", "?4") + ") ORDER BY a.AnalyticCode";
        Statement st(c.Db(), sql);
        st.Bind(1, c.Long("AccBalance", 0))
            .Bind(2, c.Long("AccClient", 0))
            .Bind(3, c.Long("AccKey", 0))
            .Bind(4, RightsOfficer(c));
        c.AddRows(st);
        return kOk;
    }
    Statement st(
        c.Db(),
        "SELECT AnalyticCode, Measure, Price, Quantity, AnalyticName, \"Contents#1\" "
        "FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 4 AND IsOpen = 1 ORDER BY AnalyticCode");
    c.AddRows(st);
    return kOk;
}

// Numeric code and ISO letters of one currency, or of all with code 0.
long CurrISOCode(Call& c) {
    Statement st(c.Db(),
                 "SELECT AnalyticCode, Measure FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 4 "
                 "AND (?1 = 0 OR AnalyticCode = ?1) ORDER BY AnalyticCode");
    st.Bind(1, c.Long("CodeISO", 0));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// Name forms of a currency (by code, or by ISO letters when the code is 0) for
// a document kind, falling back to the forms for every kind.
long GetNameQuantity(Call& c) {
    int64_t code = c.Long("Code", 0);
    std::string iso = c.Text("ISO", "");
    if (code == 0 && !iso.empty()) {
        Statement find(c.Db(),
                       "SELECT AnalyticCode FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 4 AND "
                       "upper(Measure) = upper(?)");
        find.Bind(1, iso);
        if (find.Step()) code = find.Long(0);
    }
    Statement st(c.Db(),
                 "SELECT Main1, Minor1, Main2, Minor2, Main5, Minor5, MainGender, MinorGender FROM "
                 "CurrencyNames WHERE Code = ? AND DocType IN (0, ?) ORDER BY DocType LIMIT 1 OFFSET 0");
    st.Bind(1, code).Bind(2, c.Long("DocType", 0));
    // The kind's own row wins over the row for every kind: it comes last.
    ResultSet& rs = c.AddRows(st);
    if (rs.rows.empty()) return kNotFound;
    Statement own(c.Db(), "SELECT Main1, Minor1, Main2, Minor2, Main5, Minor5, MainGender, MinorGender FROM "
                          "CurrencyNames WHERE Code = ? AND DocType = ? AND DocType <> 0");
    own.Bind(1, code).Bind(2, c.Long("DocType", 0));
    if (own.Step()) {
        std::vector<Value> row;
        for (int i = 0; i < 8; ++i)
            row.push_back(own.Column(i));
        rs.rows.push_back(std::move(row));
    }
    return kOk;
}

// Part n (from 1) of a bank's contents: the three texts without trailing
// blanks, joined without a doubled "/", split at "/" (one leading "/"
// skipped); "~" stands for a "/" inside a value.
std::string ContentsPart(std::string a, std::string b, std::string c, int n) {
    auto trim = [](std::string& s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
    };
    trim(a), trim(b), trim(c);
    std::string s = a;
    for (const std::string* next : {&b, &c}) {
        if (!s.empty() && s.back() == '/' && !next->empty()) s.pop_back();
        s += *next;
    }
    if (!s.empty() && s[0] == '/') s.erase(0, 1);
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        size_t p = s.find('/', start);
        if (p == std::string::npos) return {};
        start = p + 1;
    }
    size_t end = s.find('/', start);
    std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (auto& ch : part)
        if (ch == '~') ch = '/';
    return part;
}

bool FindBank(Call& c, std::string& name, std::string& city) {
    Statement st(c.Db(),
                 "SELECT AnalyticName, \"Contents#1\", \"Contents#2\", \"Contents#3\" FROM AnalyticCodes "
                 "WHERE Task = 0 AND AnalyticType = 3 AND AnalyticCode = ?");
    st.Bind(1, c.Long("BankCode"));
    if (!st.Step()) return false;
    name = st.Text(0);
    city = ContentsPart(st.Text(1), st.Text(2), st.Text(3), 1);
    return true;
}

long GetBankName(Call& c) {
    std::string name, city;
    if (!FindBank(c, name, city)) return kNotFound;
    if (c.Long("WithCity", 0) != 0 && !city.empty()) name += ", " + city;
    c.SetOutput("BankName", Value(name));
    return kOk;
}

long GetCityName(Call& c) {
    std::string name, city;
    if (!FindBank(c, name, city)) return kNotFound;
    c.SetOutput("CityName", Value(city));
    return kOk;
}

// The bank reference: code, name, open flag and the three contents texts.
long SelBankRefCombo(Call& c) {
    c.Long("code", 0);
    Statement st(c.Db(),
                 "SELECT AnalyticCode, AnalyticName, IsOpen, \"Contents#1\", \"Contents#2\", \"Contents#3\" "
                 "FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 3 AND (? = 0 OR IsOpen = 1) "
                 "ORDER BY AnalyticCode");
    st.Bind(1, c.Long("is_open", 1));
    c.AddRows(st);
    return kOk;
}

long OfficersList(Call& c) {
    Statement st(c.Db(), "SELECT OfficerID, Name FROM Officers WHERE Prizn = ? ORDER BY OfficerID");
    st.Bind(1, c.Long("Prizn", 3));
    c.AddRows(st);
    return kOk;
}

long DocTypesSelectForTrans(Call& c) {
    Statement st(c.Db(), "SELECT ID, Name, DocType, ShortCode FROM DocTypes ORDER BY ID");
    c.AddRows(st);
    return kOk;
}

long DLLFuncSelect32(Call& c) {
    Statement st(c.Db(),
                 "SELECT ModuleName, Caption, ModulePath, Value1, Value2, Value3, FuncCode FROM DLLFunc "
                 "ORDER BY FuncNo");
    c.AddRows(st);
    return kOk;
}

// Whether the connection's user may do a task: the tasks the administrator
// gave him (his roles' and his own, less the blocked ones; role 0 holds
// every task). A task the workplace denies is denied to everyone; a
// connection whose login is none of the installation's users has only the
// workplace's own task rights.
long IsCheckRightsTask(Call& c) {
    Statement denied(c.Db(), "SELECT 1 FROM TaskRightsDenied WHERE Task = ?");
    denied.Bind(1, c.Double("Task"));
    if (denied.Step()) return kTaskNotGranted;
    switch (HoldsTask(c, c.Double("Task"))) {
    case TaskHold::Held:
        return kOk;
    case TaskHold::NotHeld:
        return kTaskNotGranted;
    case TaskHold::NoUser:
        break;
    }
    Statement st(c.Db(), "SELECT IsCheck FROM TaskRights WHERE Task = ?");
    st.Bind(1, c.Double("Task"));
    return st.Step() && st.Long(0) != 0 ? kOk : kRightsNotChecked;
}

// The bank-system code set up for an identifier; no row when none is set up.
long ABSSetupCheck(Call& c) {
    Statement st(c.Db(), "SELECT Code FROM ABSSetup WHERE Identifier = ?");
    st.Bind(1, c.Long("Identifier"));
    c.AddRows(st);
    return kOk;
}

// A UTF-8 text in small letters, Latin and Cyrillic alike (the letters of
// code page 1251, "Ё", "Ў", "І" and "Ґ" among them); every other character
// as it is. Both engines' own lower() leave Cyrillic as it is.
std::string FoldedLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 'A' && ch <= 'Z') {
            out += static_cast<char>(ch - 'A' + 'a');
            continue;
        }
        if ((ch & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            unsigned cp = (static_cast<unsigned>(ch & 0x1F) << 6) | (next & 0x3F);
            if (cp >= 0x0410 && cp <= 0x042F)
                cp += 0x20;
            else if (cp >= 0x0400 && cp <= 0x040F)
                cp += 0x50;
            else if (cp == 0x0490)
                cp = 0x0491;
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
            continue;
        }
        out += static_cast<char>(ch);
    }
    return out;
}

// The territories of a type (0: every type; a range when @AreaTypeFrom and
// @AreaTypeTo are given) whose name starts with @Name, in small or capital
// letters alike, under a parent, of a status and of a country (-1: any), by
// name. The tenth column is the region and the eleventh the district, as an
// address takes them.
long TerritoryList1(Call& c) {
    const std::string start = FoldedLetters(c.Text("Name", ""));
    Statement st(c.Db(),
                 "SELECT ID, ParentID, Code, AreaType, Name, Note, Status, Country, Level, Area, Region "
                 "FROM Territory WHERE (?1 < 0 OR ParentID = ?1) AND (?2 = 0 OR AreaType = ?2) "
                 "AND (?3 = 0 OR AreaType >= ?3) AND (?4 = 0 OR AreaType <= ?4) "
                 "AND (?5 < 0 OR Status = ?5) AND (?6 < 0 OR Country = ?6) "
                 "ORDER BY Name, ID");
    st.Bind(1, c.Long("ParentID", -1))
        .Bind(2, c.Long("AreaType", 0))
        .Bind(3, c.Long("AreaTypeFrom", 0))
        .Bind(4, c.Long("AreaTypeTo", 0))
        .Bind(5, c.Long("Status", -1))
        .Bind(6, c.Long("Country", -1));
    // The name is compared here, not in SQL: neither engine folds Cyrillic
    // letters without an extension, and no character of it is a pattern.
    ResultSet& rs = c.NewResult();
    while (st.Step())
        if (FoldedLetters(st.Text(4)).compare(0, start.size(), start) == 0)
            st.AppendRow(rs.rows.emplace_back());
    return kOk;
}

} // namespace

void RegisterDictionaryProcedures(Catalogue& c) {
    c.Register("CurrensiSelect", CurrensiSelect, Access::Read, rights::Everyone());
    c.Register("CurrISOCode", CurrISOCode, Access::Read, rights::Everyone());
    c.Register("GetNameQuantity", GetNameQuantity, Access::Read, rights::Everyone());
    c.Register("GetBankName", GetBankName, Access::Read, rights::Everyone());
    c.Register("GetCityName", GetCityName, Access::Read, rights::Everyone());
    c.Register("OrnSelBankRefCombo", SelBankRefCombo, Access::Read, rights::Everyone());
    c.Register("OfficersList", OfficersList, Access::Read, rights::Everyone());
    c.Register("DocTypesSelectForTrans", DocTypesSelectForTrans, Access::Read, rights::Everyone());
    c.Register("DLLFuncSelect32", DLLFuncSelect32, Access::Read, rights::Everyone());
    c.Register("IsCheckRightsTask", IsCheckRightsTask, Access::Read, rights::Everyone());
    c.Register("ABSSetupCheck", ABSSetupCheck, Access::Read, rights::Everyone());
    c.Register("TerritoryList1", TerritoryList1, Access::Read, rights::Everyone());
}

} // namespace orn::db
