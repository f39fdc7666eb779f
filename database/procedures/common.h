// Small helpers shared by the procedures.
#pragma once
#include <string>
#include <string_view>

#include "../database.h"
#include "../procedure.h"

// The current local time in the stored date layout.
#define NOW_SQL "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"

// When an order whose server reply was lost (8) went: the time its claim was
// kept as one that went. Null for any other query.
#define WENT_AT_SQL                                                                                          \
    "(SELECT strftime('%Y-%m-%d %H:%M:%f', k.Taken, 'localtime') FROM OrnSendClaims k WHERE k.QueryID = ID " \
    "AND k.Owner LIKE '%/sent' AND Status = 8)"
// When the session whose claim holds an order took it to send it: at the
// latest when the order went. Null where no claim holds it.
#define CLAIMED_AT_SQL                                                                                       \
    "(SELECT strftime('%Y-%m-%d %H:%M:%f', k.Taken, 'localtime') FROM OrnSendClaims k WHERE k.QueryID = ID)"
// Whether the state expression is one the mail sends from (8, 9, 14, 17),
// as comparisons: SQLite builds a temporary table for a list of three or
// more values at every run of its statement.
#define HELD_FOR_SENDING(s) "(" s " = 8 OR " s " = 9 OR " s " = 14 OR " s " = 17)"
// A query's new state (`s` its placeholder) with the dates that go with it:
// sent when it first becomes sent (13, 18), answered when it first becomes
// answered (1, 7). An order marked sent by the bank's late answer to it keeps
// the time it went, not the answer's.
#define STATE_AND_DATES(s)                                                                                   \
    "Status = " s ", DateTimeSent = CASE " SENT_WHEN_HANDED(s) " ELSE DateTimeSent END" ANSWERED_WHEN(s)
#define SENT_WHEN_HANDED(s)                                                                                  \
    "WHEN " s " IN (13, 18) AND Status NOT IN (13, 18) THEN coalesce(" WENT_AT_SQL ", " NOW_SQL ")"
#define ANSWERED_WHEN(s)                                                                                     \
    ", DateTimeAnswer = CASE WHEN " s " IN (1, 7) AND Status NOT IN (1, 7) THEN " NOW_SQL                    \
    " ELSE DateTimeAnswer END"
// The same, where the write (`mark` true) is the sent mark of an order whose
// claim held it unmarked (8, 9, 14, 17) and the bank's answer proved gone: it
// keeps its state, and takes the time its claim was taken as its sending
// time, so the answer stored after it steps from there, no step of sending
// pretending it went at the answer's time.
// The state such a mark leaves: the one the order stands in when the mark
// is written (its sending session may have held it in 8 since it was read).
#define MARKED_STATUS(s, mark)                                                                               \
    "CASE WHEN " mark " AND " HELD_FOR_SENDING(s) " AND " HELD_FOR_SENDING("Status") " THEN Status ELSE " s     \
    " END"
#define STATE_AND_DATES_MARKED(s, mark)                                                                      \
    "Status = " MARKED_STATUS(s, mark) ", DateTimeSent = CASE " SENT_WHEN_HANDED(s)                                               \
        SENT_WHEN_MARKED(s, mark) " ELSE DateTimeSent END" ANSWERED_WHEN(s)
#define SENT_WHEN_MARKED(s, mark)                                                                            \
    " WHEN " mark " AND " HELD_FOR_SENDING(s) " AND " HELD_FOR_SENDING(                                    \
        "Status") " AND DateTimeSent IS NULL THEN coalesce(" CLAIMED_AT_SQL ", " NOW_SQL ")"

// The signature state of a query, as the journal shows it: 1 when every
// signature right its type needs is signed (or, where no right is asked for,
// when it is signed at all), minus the number of rights still missing, 0 for
// an unsigned query that needs none. Worked out from the stored signatures,
// so signing or withdrawing a signature shows at once. The requests whose
// forms store them ready to send without a signature (the statements', the
// card index's, the account's state: ORN_UNSIGNED_REQUEST), which the bank
// takes without one, need none once let go (past 16 prepared and 28 short of
// a signature); every other query shows what it lacks in any state.
//
// The rules of every type (0) and those of the query's own type are looked up
// apart, each through the rules' key: a list "IN (0, type)" with a column in
// it would build a temporary index for every row it is worked out for. The
// rights missing are counted first: only where none is missing is it asked
// whether any is needed at all.
#define SIGN_MISSING(q, type)                                                                                \
    "(SELECT count(*) FROM OrnSignRules r WHERE r.QueryType = " type " AND NOT EXISTS (SELECT 1 FROM "       \
    "OrnQuerySign s WHERE s.QueryID = " q ".ID AND s.Kind = 0 AND s.Num = 0 AND instr(s.SignRight, "         \
    "CAST(r.SignRight AS TEXT)) > 0))"
// The unsigned requests are named one comparison each: SQLite builds a list
// "IN (...)" of more than two constants as a temporary table every time the
// statement runs, which a header read of one query (every load) would pay.
// Their range is asked first: the orders and most other types lie below it.
// The types are GoesUnsigned's (signrules.h), which a check keeps the same.
#define ORN_UNSIGNED_REQUEST(q)                                                                              \
    "(" q ".QueryType BETWEEN 21 AND 900 AND (" q ".QueryType = 21 OR " q ".QueryType = 24 OR " q            \
    ".QueryType = 28 OR " q ".QueryType = 128 OR " q ".QueryType = 193 OR " q ".QueryType = 196 OR " q       \
    ".QueryType = 200 OR " q ".QueryType = 400 OR " q ".QueryType = 401 OR " q ".QueryType = 600 OR " q      \
    ".QueryType = 601 OR " q ".QueryType = 900))"
// A query the bank made and sent (never sent from here, in a state the
// bank's mail gives: its answers 1-7, 12, 15, or 30 and 71 for the user to
// process) is the bank's own document: no signature of the client's is due.
#define ORN_BANKS_OWN(q)                                                                                     \
    "(" q ".DateTimeSent IS NULL AND (" q ".Status BETWEEN 1 AND 7 OR " q ".Status = 12 OR " q               \
    ".Status = 15 OR " q ".Status = 30 OR " q ".Status = 71))"
#define ORN_NO_SIGNATURE_DUE(q)                                                                              \
    "(" ORN_UNSIGNED_REQUEST(q) " AND " q ".Status NOT IN (16, 28) OR " ORN_BANKS_OWN(q) ")"
// clang-format off
#define SIGN_STATE(q)                                                                                        \
    "CASE WHEN " ORN_NO_SIGNATURE_DUE(q) " AND NOT EXISTS (SELECT 1 FROM "                                   \
    "OrnQuerySign s WHERE s.QueryID = " q ".ID AND s.Kind = 0) THEN 0 ELSE "                                 \
    "coalesce(nullif(-(" SIGN_MISSING(q, "0") " + CASE WHEN " q ".QueryType = 0 THEN 0 ELSE " SIGN_MISSING(  \
        q, q ".QueryType") " END), 0), "                                                                     \
                           "CASE WHEN NOT EXISTS (SELECT 1 FROM OrnSignRules r WHERE r.QueryType = 0) "      \
                           "AND NOT EXISTS (SELECT 1 FROM OrnSignRules r WHERE r.QueryType = " q             \
                           ".QueryType) THEN CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s WHERE "          \
                           "s.QueryID = " q ".ID AND s.Kind = 0) THEN 1 ELSE 0 END ELSE 1 END) END"
// clang-format on

// A column of the OrnAccounts row that a query's account names: its 13-digit
// account (found through the table's key), else, in IBAN mode, the IBAN form
// the forms store (balance 0, the account's identifier and its currency in
// place of the client and key parts). Two look-ups taken in turn: one
// condition joining both forms with OR reads the whole table for every row.
// The second is run only for a query of the IBAN form.
#define ACCOUNT_COLUMN_OF(col, a, q)                                                                         \
    "coalesce((SELECT " a "." col " FROM OrnAccounts " a " WHERE " a ".AccBalance = " q ".AccBalance AND " a \
    ".AccClient = " q ".AccClient AND " a ".AccKey = " q ".AccKey ORDER BY " a                               \
    ".Curr LIMIT 1), CASE WHEN " q ".AccBalance = 0 AND " q ".AccClient <> 0 THEN (SELECT " a "." col        \
    " FROM OrnAccounts " a " WHERE " a ".ClientID = " q ".AccClient AND " a ".Curr = " q                     \
    ".AccKey ORDER BY " a ".Curr LIMIT 1) END)"

// The bank's answer text of a query (q its alias in OrnQuery, or in
// OrnQueryArc with the archive's view), read through the view that gives it:
// on an office's server a user reads no Answer column himself, and the view,
// answered with its owner's rights, gives it of the queries he may read
// (QueryReadBy), as the program's lists give it.
#define BANK_ANSWER_OF(view, q) "(SELECT v.Answer FROM " view " v WHERE v.ID = " q ".ID)"
#define BANK_ANSWER(q) BANK_ANSWER_OF("OrnBankAnswers", q)
#define ARC_BANK_ANSWER(q) BANK_ANSWER_OF("OrnArcBankAnswers", q)

// Header columns in the order the loaders bind them; an archived query keeps
// the signature state it was archived with.
#define HEADER_COLUMNS(q) HEADER_QUERY_COLUMNS(q, SIGN_STATE(q)) ", " HEADER_ACCOUNT_COLUMNS(q)
// The same columns of a row of the owner's function orn_query_heads (an
// office's server): its answer and signature state are those the user's
// own read gives; the account's columns are read as he reads them.
#define OFFICE_HEADER_COLUMNS(h)                                                                             \
    HEADER_COLUMNS_BEFORE_ANSWER(h) "coalesce(" h ".Answer, ''), " h ".SignState, " HEADER_ACCOUNT_COLUMNS(h)
#define ARC_HEADER_COLUMNS(q)                                                                                \
    HEADER_COLUMNS_ANSWERED(q, q ".SignState", ARC_BANK_ANSWER(q)) ", " HEADER_ACCOUNT_COLUMNS(q)
// The query's own columns of the header, then the two of its account (its
// IBAN and currency, which come last).
#define HEADER_QUERY_COLUMNS(q, sign) HEADER_COLUMNS_ANSWERED(q, sign, BANK_ANSWER(q))
#define HEADER_COLUMNS_ANSWERED(q, sign, answer)                                                             \
    HEADER_COLUMNS_BEFORE_ANSWER(q) "coalesce(" answer ", ''), " sign
// The header's columns before its answer text (the thirteenth).
#define HEADER_COLUMNS_BEFORE_ANSWER(q)                                                                      \
    q ".ID, " q ".QueryType, " q ".AccBalance, " q ".AccClient, " q ".AccKey, " q ".ErrorType, " q           \
      ".ErrorCode, " q ".Status, " q ".DateTimeSent, " q ".DateTimeIn, " q ".DateTimeAnswer, " q             \
      ".Officer, "
#define HEADER_ACCOUNT_COLUMNS(q)                                                                            \
    "coalesce(" ACCOUNT_COLUMN_OF("IBAN", "a", q) ", ''), coalesce(" ACCOUNT_COLUMN_OF("Curr", "a", q) ", "  \
                                                                                                       "0)"

namespace orn::db {

// Characters of a UTF-8 text (the CP1251 length the callers count in).
inline size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// The first max characters of a UTF-8 text, where the text lies.
inline std::string_view Utf8LeftView(std::string_view s, size_t max) {
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == max) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

// The first max characters of a UTF-8 text.
inline std::string Utf8Left(const std::string& s, size_t max) {
    return std::string(Utf8LeftView(s, max));
}

// The columns of a signature's pieces that AddSignPieces reads, of the
// pieces' table as `s`.
#define SIGN_PIECE_COLUMNS "s.KeyID, s.Num, length(s.Sign), s.Sign, s.FileName, s.SignRight"

// A result of the stored pieces a statement of SIGN_PIECE_COLUMNS gives, in
// its order: per piece the key, the piece number, the whole length of its
// signature (the pieces of its file and right) and the piece's bytes.
ResultSet& AddSignPieces(Call& c, Statement& st);

inline Value L(int64_t v) {
    return Value(v);
}

} // namespace orn::db
