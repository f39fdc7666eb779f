// The states of a query and the steps between them: one table that every
// writer of a query's state is held to. The embedded database's procedures
// ask StepAllowed; the office's server runs the same table as SQL written from
// it (StepSql) in its trigger and in the exchange's functions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orn::db::states {

// Whose hands a query is in while it stands in a state: the client's (made,
// prepared, signed, held back, refused by the bank to be corrected), the
// sending's (the mail prepares it, hands it to the bank, or it is processed
// online), or the bank has answered it. A state the table does not name is
// one of the bank's answers: the bank's files may give any number.
enum class Kind { Client, Sending, Answered };

struct State {
    int code;
    Kind kind;
};
// The states the program and the bank's answers give, each with its kind.
const std::vector<State>& Known();
Kind KindOf(int64_t code);
// Whether the bank's answer may give the state: one of the bank's answered
// states the table names (never a client's, a sending's or a number unknown).
bool BankGives(int64_t code);

// Who takes a step: a user who reads the query (its own user, or a co-signer
// who lets another's query go), the exchange (a user who holds the mail's
// task, for every officer's query it sends or answers), an administrator
// (every step).
enum class Writer { User, Exchange, Administrator };

// What a step may ask of the query besides its two states.
struct Facts {
    bool sent = false;    // it has a send date: it was handed to the bank
    bool banks = false;   // the bank's own document (officer 0)
    bool own = false;     // the writer is the query's own user
    bool follows = false; // the answer being stored (1, 7) came to a query sent, not to an earlier answer
    // The answer being stored (1, 7) came to a query the bank had answered
    // (accepted it, or any other answer of its), and the write marks it
    // refused after that answer (kRefusedAfterAnswer).
    bool afterAnswer = false;
};

// The bank's errors of an order it refused after an earlier answer (it had
// accepted it, or answered it otherwise): the user checks the refusal with
// the bank before he corrects the order.
constexpr int64_t kRefusedAfterAnswer = 8;

// The code a query takes when it is stored (INSERT) is a step from here.
constexpr int64_t kStored = -1;

// Whether the writer may move a query from one state to another (or store it
// in `to` when `from` is kStored). The same state is no step: always taken.
bool StepAllowed(Writer w, int64_t from, int64_t to, const Facts& f);
// Whether StepAllowed can depend on Facts::follows (and afterAnswer) for
// that state (so that a caller reads the state history only where it matters).
bool AsksFollows(int64_t from);
// Whether a query in the state is a fixed record: the table gives its own
// user no step from there (`sent`: it was handed to the bank), so that what
// went to the bank and what the bank said of it stays as it was: nobody but
// an administrator writes or removes its text, signed blocks or signatures.
bool Fixed(int64_t state, bool sent);
// An order that may be at the bank: it waits for the bank's answer (8), or
// stands in a state of the sending (9, 14, 17) held by the claim kept for a
// sending that went ("/sent"). Its record is fixed on every engine and for
// every login, as a sent one's: its text, account and signatures stay, and
// its state moves only to the wait, the freeing's 14 ("allow sending"), the
// sending's marks (13, 18) and the bank's answers, by the steps above too.
bool MayHaveGoneStep(int64_t from, int64_t to);
// Whether the query may be at the bank, over SQL expressions of its state and
// of whether a went claim holds it.
std::string MayHaveGoneSql(const std::string& state, const std::string& wentClaim);
std::string MayHaveGoneStepSql(const std::string& from, const std::string& to);
// Whether the step is one of the client's own on which the bank's old errors
// go (ErrorType and ErrorCode set to 0, and only to 0): a corrected order.
bool ResetsErrors(int64_t from, int64_t to);

// The same rules as an SQL condition of the writer's steps over SQL
// expressions: the two states (bigint), and booleans for the facts.
struct SqlFacts {
    std::string from, to, sent, banks, own, follows, afterAnswer;
};
std::string StepSql(Writer w, const SqlFacts& f);
std::string ResetsErrorsSql(const std::string& from, const std::string& to);
// An SQL condition: the state expression is one of that kind.
std::string KindSql(Kind k, const std::string& state);

// Whether the answer now stored to a query follows its sending: the last
// state of its history before the states of an answer being stored (1, 7)
// is one of the sending's, or ready to send (17), which an order that went
// as its session's claim held it keeps (its sent mark dates it there). An
// SQL condition on the query's ID expression.
std::string FollowsSendingSql(const std::string& id);
// Whether the answer now stored to a query came after an earlier answer of
// the bank: the last state of its history before the states of an answer
// being stored is one of the bank's answered states (accepted, answered...).
std::string FollowsAnswerSql(const std::string& id);
// Fixed as an SQL condition on the state expression and a boolean of `sent`.
std::string FixedSql(const std::string& state, const std::string& sent);

// The columns of a query that the exchange writes (the bank's answer, its
// errors, the send and answer dates, the date it was stored): who writes
// each, on a stored query and a changed one.
enum class Column { Answer, Errors, DateTimeSent, DateTimeAnswer, DateTimeIn };
struct ColumnRule {
    Column column;
    const char* names[2]; // the header's columns it covers
    const char* says;     // whose it is, as a refusal names it
};
const std::vector<ColumnRule>& ExchangeColumns();

} // namespace orn::db::states
