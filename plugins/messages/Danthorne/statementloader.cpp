/*
 * Turns the bank's answer to a statement request into rows of the statement tables. SplitAnswer or
 * StoredAnswer yields a list of name and value pieces, and LoadStatementAnswer passes over that
 * list several times: for the header, the turnovers, the bank code and the records. The header is
 * stored first, because the ID and the @OldOper value that come back with it are parameters of
 * later inserts. A refused field or an unexpected return code leaves as LoadError. The functions
 * here begin and end no transaction themselves, so undoing what was already stored rests with the
 * caller's.
 */
#include "statementloader.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/strtokex.h"
#include "platform/marvosql/marvosql.h"

using CLIENT_SQUERY::sQuery;

namespace danthorne {

namespace {

// Names the field and quotes its raw value, so that the log shows which piece was refused. Being
// [[noreturn]], it lets callers use a checked optional right after the call without another
// branch.
[[noreturn]] void FormatError(const sAnswerParam& p) {
    throw LoadError("Неправильный формат поля " + p.name + " : '" + p.value + "'");
}

// The cast matches %d, since long can be wider than int in a variadic call.
[[noreturn]] void SqlError(long rc) {
    CString text;
    text.Format("SQL-ошибка: %d", static_cast<int>(rc));
    throw LoadError(text);
}

// Only the space and the tab count as blanks; a line break inside a number makes WholeNumber
// refuse it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text as one number, or none.
std::optional<double> WholeNumber(const char* s) {
    while (IsBlank(*s))
        ++s;
    // The number is rebuilt here without its blanks and with a point for a comma, in the form
    // strtod reads: "1 234,56" becomes "1234.56".
    std::string digits;
    if (*s == '-' || *s == '+') {
        // A plus is dropped and a minus kept; blanks after the sign are skipped, so "- 5" becomes
        // "-5".
        if (*s == '-') digits += '-';
        ++s;
        while (IsBlank(*s))
            ++s;
    }
    // any tells that a digit was seen, point that the decimal sign was; a second decimal sign
    // falls through to the refusal.
    bool any = false, point = false;
    while (*s) {
        if (std::isdigit(static_cast<unsigned char>(*s))) {
            digits += *s++;
            any = true;
        } else if ((*s == '.' || *s == ',') && !point) {
            digits += '.';
            point = true;
            ++s;
        } else if (IsBlank(*s)) {
            // A blank between groups of digits; blanks at the end close the number.
            const char* next = s;
            while (IsBlank(*next))
                ++next;
            if (!*next) break;
            // Blanks may stand only between digits of the whole part: "1 234" goes on, while "1.5
            // 6" and "12 USD" are refused. The size of the groups is not checked, so "1 2" reads
            // as 12.
            if (point || !any || !std::isdigit(static_cast<unsigned char>(*next))) return std::nullopt;
            s = next;
        } else {
            return std::nullopt;
        }
    }
    // Empty text, a lone sign or a lone point has no digit and is no number, rather than zero.
    if (!any) return std::nullopt;
    return std::strtod(digits.c_str(), nullptr);
}

void SetText(char* field, size_t size, const sAnswerParam& p) {
    // A value longer than its field is refused: neither cut nor written past it.
    if (static_cast<size_t>(p.value.GetLength()) >= size) FormatError(p);
    // The extra byte is the ending zero, which is why a length equal to the size is refused above:
    // a field of 5 takes four characters.
    std::memcpy(field, p.value.GetString(), static_cast<size_t>(p.value.GetLength()) + 1);
}

// Text of nothing but spaces and date separators counts as a blank date. blankIsError decides
// whether that is refused or read as the zero date.
Date ReadDate(const sAnswerParam& p, sDateFormat layout, bool blankIsError) {
    CString bare = p.value;
    bare.Remove(' ');
    bare.Remove(Date::GetSeparator());
    if (bare.IsEmpty()) {
        if (blankIsError) FormatError(p);
        return Date(0L);
    }
    // Whatever the Date constructor throws is turned into a LoadError that names the field, so
    // callers have one kind of failure to handle.
    Date read{0L};
    try {
        read = Date(p.value.GetString(), layout);
    } catch (...) {
        FormatError(p);
    }
    // The stored date and every layout hold a year of four digits.
    if (read.ToLong() != 0 && read.GetYear() > 9999) FormatError(p);
    return read;
}

// The largest whole number a double holds exactly.
constexpr double kLargestExact = 9007199254740992.0;

// The base of the amount and whole-number readers, which add narrower limits of their own. A very
// long run of digits becomes infinity in strtod, hence the isfinite test; the bound keeps whole
// numbers such as DocID exact in a double.
double ReadNumber(const sAnswerParam& p) {
    const auto n = ParseAnswerNumber(p.value);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > kLargestExact) FormatError(p);
    return *n;
}

// An amount beyond what Money holds is refused, never cut to the limit.
double ReadAmount(const sAnswerParam& p) {
    // The limit is tested on the plain double, before Money is built; what is returned is the
    // value as Money holds it.
    const double n = ReadNumber(p);
    if (std::fabs(n) > Money::Limit) FormatError(p);
    return Money(n).ToDouble();
}

// A whole number of the tables' 32-bit columns: refused beyond them, never wrapped.
long ReadWhole(const sAnswerParam& p) {
    const double n = ReadNumber(p);
    // Tested while the value is still a double, because casting a double that the target type
    // cannot hold is undefined behaviour.
    if (n < INT32_MIN || n > INT32_MAX) FormatError(p);
    return static_cast<long>(n);
}

// The header of one statement. Fields start zero or empty, and a header piece the answer lacks is
// stored that way. The account, the query ID and isTotal come from the query, not from the answer.
struct Statement {
    double id = 0, queryId = 0;
    Account account;
    long officer = 0, docCount = 0, isTotal = 0;
    Date dateIn{0L}, dateOut{0L}, dateRequest{0L}, bankTime{0L};
    char h3[80] = {}, h4[80] = {}, h5[80] = {};
};

// The turnover of one currency. In a rouble statement the Eq amounts and the rates keep their
// empty start values, as their names are not among those accepted for it.
struct Turn {
    double id = 0;
    char currency[5] = {};
    char inRate[25] = {}, outRate[25] = {};
    double deb = 0, cr = 0, debEq = 0, crEq = 0, debIn = 0, debOut = 0, debInEq = 0, debOutEq = 0, crIn = 0,
           crOut = 0, crInEq = 0, crOutEq = 0;
};

// One document of the statement. Not all of it is read from the answer: just before the insert a
// rouble record gets its iso and Eq amounts, and a currency record its corrMfo.
struct Record {
    double docId = 0;
    char docNum[52] = {};
    Date docDate{0L};
    long opr = 0;
    char iso[5] = {};
    double deb = 0, debEq = 0, cr = 0, crEq = 0;
    char reason[255] = {}, corrName[255] = {}, corrUnn[30] = {};
    long corrMfo = 0;
    Account account;
};

// Called for every piece of the answer, so names that belong to turnovers or records simply match
// nothing. A repeated header name overwrites the earlier value. DateIn and DateOut may be blank,
// Header1 and Time may not.
void ApplyStatement(Statement& s, const sAnswerParam& p) {
    const CString& n = p.name;
    if (n == "DateIn")
        s.dateIn = ReadDate(p, Date::Format, false);
    else if (n == "DateOut")
        s.dateOut = ReadDate(p, Date::Format, false);
    else if (n == "Header1")
        s.dateRequest = ReadDate(p, Date::Format, true);
    else if (n == "Header2")
        s.officer = ReadWhole(p);
    else if (n == "Header3")
        SetText(s.h3, sizeof s.h3, p);
    else if (n == "Header4")
        SetText(s.h4, sizeof s.h4, p);
    else if (n == "Header5")
        SetText(s.h5, sizeof s.h5, p);
    else if (n == "Time")
        s.bankTime = ReadDate(p, DATE_DDMMYYYY_HHMMSS, true);
    else if (n == "DocCount")
        s.docCount = ReadWhole(p);
}

void ApplyTurn(Turn& t, const sAnswerParam& p) {
    const CString& n = p.name;
    // Maps a piece's name to its member. An amount added here must also enter the name lists in
    // LoadStatementAnswer, or its pieces are passed over before they get this far.
    struct {
        const char* name;
        double Turn::*field;
    } const amounts[] = {{"DB", &Turn::deb},          {"CR", &Turn::cr},
                         {"CrOut", &Turn::crOut},     {"DebOut", &Turn::debOut},
                         {"CrIn", &Turn::crIn},       {"DebIn", &Turn::debIn},
                         {"DBEq", &Turn::debEq},      {"CREq", &Turn::crEq},
                         {"CrOutEq", &Turn::crOutEq}, {"DebOutEq", &Turn::debOutEq},
                         {"CrInEq", &Turn::crInEq},   {"DebInEq", &Turn::debInEq}};
    for (const auto& a : amounts)
        if (n == a.name) {
            t.*a.field = ReadAmount(p);
            return;
        }
    if (n == "InRate")
        SetText(t.inRate, sizeof t.inRate, p);
    else if (n == "OutRate")
        SetText(t.outRate, sizeof t.outRate, p);
}

// Gets only names from the list in force for the statement's kind. "Num" in a rouble answer and
// "DocNum" in a currency one fill the same field.
void ApplyRecord(Record& r, const sAnswerParam& p) {
    const CString& n = p.name;
    if (n == "DocDate")
        r.docDate = ReadDate(p, Date::Format, false);
    else if (n == "Num" || n == "DocNum")
        SetText(r.docNum, sizeof r.docNum, p);
    else if (n == "Opr")
        r.opr = ReadWhole(p);
    else if (n == "Code")
        r.corrMfo = ReadWhole(p);
    else if (n == "Acc") {
        const auto account = ParseAnswerAccount(p.value);
        // An empty or all-zero account fails the whole answer; a record without any "Acc" piece
        // keeps its default account instead.
        if (!account) FormatError(p);
        r.account = *account;
    } else if (n == "Db")
        r.deb = ReadAmount(p);
    else if (n == "Credit")
        r.cr = ReadAmount(p);
    else if (n == "DbEq")
        r.debEq = ReadAmount(p);
    else if (n == "CreditEq")
        r.crEq = ReadAmount(p);
    else if (n == "KorName")
        SetText(r.corrName, sizeof r.corrName, p);
    else if (n == "Nazn")
        SetText(r.reason, sizeof r.reason, p);
    else if (n == "DocID")
        r.docId = ReadNumber(p);
    else if (n == "CorrUnn")
        SetText(r.corrUnn, sizeof r.corrUnn, p);
    else if (n == "I2")
        SetText(r.iso, sizeof r.iso, p);
}

// Runs the prepared command and reads its output parameters back, in their
// order: the statement's or the row's ID, and the statement's @OldOper.
void Run(MarvoSql& sql, double* id = nullptr, long* oldOper = nullptr) {
    // Stays 0 when the command cannot be sent, which the last test then reports as a failure: only
    // 1 counts as success.
    long rc = 0;
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_PARAM_RESULT || !id) continue;
            sql.Flush();
            // Bound in the order in which the callers declare their output parameters, @ID before
            // @OldOper; the two orders must be changed together.
            sql.Bind(id);
            if (oldOper) sql.Bind(oldOper);
            // Fetch itself fills the bound variables, so the loop has nothing left to do.
            while (sql.Fetch()) {
            }
        }
        // Asked for only after Exec has run through all the results.
        rc = sql.GetReturnValue();
    }
    if (rc != 1) SqlError(rc);
}

// Call it after SetProcCmd, since it adds to the current command. The three numbers are the
// caller's variables, so the addresses given to SetParam outlast this call.
void AccountParams(MarvoSql& sql, long& bal, long& client, long& key, const Account& a, const char* b,
                   const char* c, const char* k) {
    bal = a.GetBalance(), client = a.GetClient(), key = a.GetKey();
    sql.SetParam(b, &bal);
    sql.SetParam(c, &client);
    sql.SetParam(k, &key);
}

} // namespace

std::optional<double> ParseAnswerNumber(const CString& value) {
    // The plain number is tried first. Otherwise "USD 1 234,56" loses its word and gives 1234.56,
    // while "about USD 5" still has a word left and gives none.
    if (auto n = WholeNumber(value.GetString())) return n;
    // A word before the number: its letters, a blank, then the number alone.
    const char* s = value.GetString();
    while (IsBlank(*s))
        ++s;
    const char* word = s;
    while (*s && !IsBlank(*s))
        ++s;
    if (s == word || !*s) return std::nullopt;
    // A digit, sign or decimal mark in the word means a damaged number rather than a currency:
    // "12a 5" gives none, not 5.
    for (const char* c = word; c < s; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c)) || *c == '-' || *c == '+' || *c == '.' || *c == ',')
            return std::nullopt;
    return WholeNumber(s);
}

std::optional<Account> ParseAnswerAccount(const CString& value) {
    if (value.IsEmpty()) return std::nullopt;
    Account a;
    a = value.GetString();
    // The parts are tested together, so an account with just one or two zero parts is accepted.
    if (a.GetBalance() == 0 && a.GetClient() == 0 && a.GetKey() == 0) return std::nullopt;
    return a;
}

// The splitting writes into text, but the pieces hold copies and do not depend on the buffer
// afterwards. Empty text gives an empty list.
std::vector<sAnswerParam> SplitAnswer(char* text) {
    std::vector<sAnswerParam> pieces;
    CStrTokEx split("^");
    for (char* piece = split.GetFirstString(text); piece; piece = split.GetNextString()) {
        const char* eq = std::strchr(piece, '=');
        if (!eq)
            throw LoadError(CString("Неправильный формат вых. параметров в табл. OrnQueryAnswer: ") + piece);
        // Cut at the first "=", so that the value may hold more of them: "Nazn=a=b" gives the name
        // "Nazn" and the value "a=b".
        pieces.push_back({CString(piece, static_cast<int>(eq - piece)), CString(eq + 1)});
    }
    return pieces;
}

std::vector<sAnswerParam> StoredAnswer(MarvoSql& sql, long queryId) {
    std::vector<sAnswerParam> pieces;
    long id = queryId;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &id);
    // Rows are gathered first and taken apart only once the return value is known to be 1. A
    // failed procedure is thus reported by its code, not as a badly formed row.
    std::vector<CString> rows;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            char row[256] = {};
            sql.Flush();
            sql.Bind(row, 249);
            while (sql.Fetch())
                rows.emplace_back(row);
        }
    if (long rc = sql.GetReturnValue(); rc != 1) SqlError(rc);
    for (const CString& row : rows) {
        const int eq = row.Find('=');
        if (eq < 0) throw LoadError("Неправильный формат вых. параметров в табл. OrnQueryAnswer: " + row);
        pieces.push_back({row.Left(eq), row.Mid(eq + 1)});
    }
    return pieces;
}

// Types 80 and 81 take the rouble path and anything else the currency path, so the caller must
// pass only statement types. 81 and 83 are the final statements.
void LoadStatementAnswer(MarvoSql& sql, const sQuery& query, const std::vector<sAnswerParam>& pieces) {
    const long type = query.QueryType;
    const bool national = type == 80 || type == 81;
    Statement st;
    st.account = query.Account;
    st.isTotal = type == 81 || type == 83 ? 1 : 0;
    st.queryId = query.ID;
    // The whole header is read before the first procedure runs, so a bad header field fails with
    // nothing written yet.
    for (const sAnswerParam& p : pieces)
        ApplyStatement(st, p);

    long bal = 0, client = 0, key = 0;
    if (!st.isTotal) {
        sql.SetProcCmd("Zu_StatementIsItogExists");
        AccountParams(sql, bal, client, key, st.account, "@Bal", "@Client", "@Key");
        sql.SetParam("@DateRequest", &st.dateRequest);
        // Unlike in Run, 0 is the ordinary answer here and means go on; 1 ends the load early
        // without an error.
        const long rc = sql.ExecProc();
        if (rc == 1) return; // the day's final statement is in already
        if (rc != 0) SqlError(rc);
    }
    // Filled by Zu_StatementIns and handed on to each Zu_TurnIns as @bMode, so the statement must
    // be inserted before its turnovers.
    long oldOper = 0;
    sql.SetProcCmd("Zu_StatementIns");
    AccountParams(sql, bal, client, key, st.account, "@Bal", "@Client", "@Key");
    sql.SetParam("@FullQueryID", &st.queryId);
    sql.SetParam("@DateIn", &st.dateIn);
    sql.SetParam("@DateOut", &st.dateOut);
    sql.SetParam("@DateRequest", &st.dateRequest);
    sql.SetParam("@IsTotal", &st.isTotal);
    sql.SetParam("@Officer", &st.officer);
    sql.SetParam("@H3", st.h3);
    sql.SetParam("@H4", st.h4);
    sql.SetParam("@H5", st.h5);
    sql.SetParam("@BankTime", &st.bankTime);
    sql.SetParam("@DocCount", &st.docCount);
    sql.SetParam("@ID", &st.id, CS_RETURN);
    sql.SetParam("@OldOper", &oldOper, CS_RETURN);
    Run(sql, &st.id, &oldOper);
    if (st.isTotal) {
        sql.SetProcCmd("Zu_StatementDelOperByItog");
        AccountParams(sql, bal, client, key, st.account, "@Bal", "@Client", "@Key");
        sql.SetParam("@DateRequest", &st.dateRequest);
        Run(sql);
    }

    // Turnovers: one in roubles, or one for each currency the answer names.
    std::vector<Turn> turns;
    // An index and not a pointer, because emplace_back may move the turns in memory. -1 means that
    // no currency has been named yet.
    int current = -1;
    if (national) {
        // The rouble turn exists from the start, so one turnover row is stored even if the answer
        // has no turnover pieces. A currency answer that names no currency stores none.
        turns.emplace_back();
        std::strcpy(turns[0].currency, "974");
        current = 0;
    }
    static const char* const kNationalTurn[] = {"DB", "CR", "CrOut", "DebOut", "CrIn", "DebIn"};
    static const char* const kCurrencyTurn[] = {"DB",   "CR",   "CrOut",   "DebOut",   "CrIn",   "DebIn",
                                                "DBEq", "CREq", "CrOutEq", "DebOutEq", "CrInEq", "DebInEq",
                                                "I1",   "I3",   "I4",      "InRate",   "OutRate"};
    // The comparison must heed case: "DB" is a turnover's amount and "Db" a record's.
    auto inList = [](const CString& name, const char* const* list, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (name == list[i]) return true;
        return false;
    };
    for (const sAnswerParam& p : pieces) {
        const bool turnPiece = national ? inList(p.name, kNationalTurn, std::size(kNationalTurn))
                                        : inList(p.name, kCurrencyTurn, std::size(kCurrencyTurn));
        if (!turnPiece) continue;
        // These pieces choose the turn that the following amounts go to. With I1=USD, DB=5,
        // I1=EUR, DB=7, I3=USD, CrIn=9 there are two turns, and the 9 joins the 5 in the USD one.
        if (!national && (p.name == "I1" || p.name == "I3" || p.name == "I4")) {
            current = -1;
            for (size_t i = 0; i < turns.size() && current < 0; ++i)
                if (p.value == turns[i].currency) current = static_cast<int>(i);
            if (current < 0) {
                turns.emplace_back();
                SetText(turns.back().currency, sizeof turns.back().currency, p);
                current = static_cast<int>(turns.size() - 1);
            }
            continue;
        }
        // An amount ahead of any currency has no turn to go to. Rouble answers never get here, as
        // current is 0 from the start.
        if (current < 0) throw LoadError("Неправильный порядок следования выходных параметров");
        ApplyTurn(turns[static_cast<size_t>(current)], p);
    }
    // Inserted only after all pieces are read, so a bad amount is found before the first turnover
    // row is written.
    for (Turn& t : turns) {
        sql.SetProcCmd("Zu_TurnIns");
        sql.SetParam("@bMode", &oldOper);
        sql.SetParam("@StatID", &st.id);
        sql.SetParam("@TurnDeb", &t.deb);
        sql.SetParam("@TurnDebEq", &t.debEq);
        sql.SetParam("@TurnCr", &t.cr);
        sql.SetParam("@TurnCrEq", &t.crEq);
        sql.SetParam("@CrIn", &t.crIn);
        sql.SetParam("@CrOut", &t.crOut);
        sql.SetParam("@CrInEq", &t.crInEq);
        sql.SetParam("@CrOutEq", &t.crOutEq);
        sql.SetParam("@DebIn", &t.debIn);
        sql.SetParam("@DebOut", &t.debOut);
        sql.SetParam("@DebInEq", &t.debInEq);
        sql.SetParam("@DebOutEq", &t.debOutEq);
        sql.SetParam("@CurrCode", t.currency);
        sql.SetParam("@InRate", t.inRate);
        sql.SetParam("@OutRate", t.outRate);
        sql.SetParam("@ID", &t.id, CS_RETURN);
        Run(sql, &t.id);
    }

    // The branch's bank code, which the records of a currency statement carry.
    long bankCode = 0;
    if (!national) {
        const sAnswerParam* mfo = nullptr;
        for (const sAnswerParam& p : pieces)
            if (p.name == "MyBankMFO") {
                mfo = &p;
                // The first MyBankMFO piece counts; later ones are not looked at.
                break;
            }
        if (!mfo) throw LoadError("Не найдено поле MyBankMFO");
        const auto n = ParseAnswerNumber(mfo->value);
        // The range is tested before the cast to long below; infinity fails it too.
        if (!n || !(*n >= INT32_MIN && *n <= INT32_MAX))
            throw LoadError("Неверный формат поля MyBankMFO: " + mfo->value);
        bankCode = static_cast<long>(*n);
        // A code of -1 is treated like a missing field.
        if (bankCode == -1) throw LoadError("Не найдено поле MyBankMFO");
    }

    // Records: a name met a second time starts the next record, which starts
    // empty: what it does not carry is zero or empty, never the record before.
    static const char* const kNationalRec[] = {"DocDate", "Num",     "Opr",  "Code",  "Acc",    "Db",
                                               "Credit",  "KorName", "Nazn", "DocID", "CorrUnn"};
    static const char* const kCurrencyRec[] = {"DocDate", "DocNum", "Opr",     "Acc",  "Db",       "Credit",
                                               "Nazn",    "DocID",  "CorrUnn", "DbEq", "CreditEq", "I2"};
    const char* const* names = national ? kNationalRec : kCurrencyRec;
    const size_t count = national ? std::size(kNationalRec) : std::size(kCurrencyRec);
    Record r;
    // Marks which names the current record already has; a marked name met again is the only sign
    // of a new record. This relies on each record opening with a name that the one before it also
    // carried.
    std::vector<bool> marked(count, false);
    bool any = false;
    double queryId = query.ID;
    // Works on r as it stands at the moment of the call, so it must run before r is reset.
    auto write = [&] {
        if (national) {
            r.debEq = r.deb, r.crEq = r.cr;
            std::strcpy(r.iso, "974");
        } else {
            r.corrMfo = bankCode;
        }
        double recId = 0;
        long accBal = 0, accClient = 0, accKey = 0;
        sql.SetProcCmd("Zu_StateRecIns");
        sql.SetParam("@StatID", &st.id);
        sql.SetParam("@DocID", &r.docId);
        sql.SetParam("@QueryID", &queryId);
        sql.SetParam("@DocNum", r.docNum);
        sql.SetParam("@DocDate", &r.docDate);
        sql.SetParam("@Deb", &r.deb);
        sql.SetParam("@DebEq", &r.debEq);
        sql.SetParam("@Cr", &r.cr);
        sql.SetParam("@CrEq", &r.crEq);
        sql.SetParam("@CorrName", r.corrName);
        sql.SetParam("@CorUnn", r.corrUnn);
        sql.SetParam("@Reason", r.reason);
        AccountParams(sql, accBal, accClient, accKey, r.account, "@AccBalance", "@AccClient", "@AccKey");
        sql.SetParam("@Opr", &r.opr);
        sql.SetParam("@CorrMFOCode", &r.corrMfo);
        sql.SetParam("@ISO", r.iso);
        sql.SetParam("@ID", &recId, CS_RETURN);
        Run(sql, &recId);
    };
    for (const sAnswerParam& p : pieces) {
        size_t at = count;
        for (size_t i = 0; i < count; ++i)
            if (p.name == names[i]) at = i;
        if (at == count) continue;
        // With Num=1, Db=5, Num=2, Credit=7 the second Num stores record 1 with deb 5; record 2
        // then starts empty and gets only the 7.
        if (marked[at]) {
            write();
            r = Record{};
            std::fill(marked.begin(), marked.end(), false);
        }
        marked[at] = true;
        any = true;
        ApplyRecord(r, p);
    }
    // No repeated name follows the last record, so it is written here; any keeps an answer without
    // records from storing an empty one.
    if (any) write();
}

} // namespace danthorne
