// Who writes what the bank said on an office's server: a query's answer
// lines and the statements loaded from the bank's answers are written by the
// transaction that stores that answer, and are changed or taken away by
// nobody but an administrator. The rest of the server's rights are in
// serverrights.h.
#pragma once
#include <string>
#include <vector>

namespace orn::db {

// The owner's functions of these rules (SQL run as the owner, after
// orn_written_now and before the exchange's functions that call them). The
// transaction stores the bank's answer to a query when it wrote the query's
// row in the answer's states (being stored, 7 or 1, or a query the bank made
// being taken in, 13 unsent). orn_statement_answers(query, total, account):
// a statement is stored with the answer of its own request, of its account,
// final or running as the request's type says;
// orn_statement_request_now(account): the transaction is storing the answer
// of a statement request of the account (the day's running statements give
// way to the next one then, and only then); orn_answer_line_writes(query,
// line, change): a user writes an answer line of the query (apart from the
// exchange's right and the query's rights, which the row policies ask
// themselves).
std::string BankAnswerWriterFunctions();

// The mail's marks (OrnMailProcessed): each kind the mail reads, spelled one
// way only. A mark of no kind here, or spelled otherwise ("answer:+2:..."),
// is written by nobody and counts for nothing where it stands from before.
// The server's owner's function asks the same patterns.
bool MailMarkFormed(const std::string& mark);
// The query a mark of the kind (its name before the first ':', "answer",
// "text", "freed") names, spelled as MailMarkFormed takes it; -1 for any
// other mark, however its number is spelled.
long long MailMarkQuery(const std::string& mark, const std::string& kind);
// The office's secret, made once with its database (schema step) and read
// by nobody but the owner's function on a server: an order's Message-ID key
// is the HMAC of it over the order's client and ID, so every copy of the
// database sends a repeat under its first identity.
inline constexpr const char kOfficeSecretTable[] = "OrnOfficeSecret";
// The HMAC-SHA256 of the order's name ("<client>:<ID>", UTF-8) under the
// secret (hex), as lowercase hex; empty when the secret is no hex.
std::string SendingKeyOf(const std::string& secretHex, const std::string& client, long long queryId);
// Whether the order `id` went, or may have gone, before its database had the
// secret (its state of sending in a row of the history up to `num`, the
// secret's HistoryNum): it went with no key, or with one of the marks, and
// keeps that identity. SQL values, each named once.
std::string WentBeforeTheSecretSql(const std::string& id, const std::string& num);

// The row policies' conditions over those functions, for the answer lines
// (an added line, and a changed or removed one) and for a running
// statement's removal (its account's columns, or a turnover's or a record's
// statement ID).
std::string AnswerLineAdded(const std::string& table);
std::string AnswerLineChanged(const std::string& table);
std::string RunningStatementGoes(const std::string& table);
std::string RunningStatementPartGoes(const std::string& table);

// The parameter of a query the bank makes that names the message it was
// made of (its receipt digest and its content's), written by the
// transaction that makes the query: the mail knows the message as stored by
// it. On the server nobody else's write of it is taken
// (orn_keep_bank_message), and orn_bank_message_made(digest) answers the
// condition below whatever queries the caller's rights show him.
// Its first row is "<receipt digest> <content digest>", each further row one
// digest of a signature the message's signed attachments carry.
inline constexpr const char kBankMessageParam[] = "BankMessage";
// Whether a query the exchange took in from the bank (its first state 13,
// which nobody else stores) keeps the digest (an SQL value, named twice) in
// that parameter: looked up exactly, by the indexes below (`server`) or, on
// the embedded database, by the digests' own table.
std::string BankMessageMadeSql(const std::string& digest, bool server = false);
// The indexes of those rows by each digest they hold (a schema step).
class Database;
void CreateBankMessageIndexes(Database& db);
// On the embedded database the digests of those rows stand in a table of
// their own (OrnBankMessageDigests), not in indexes of expressions of the
// parameter rows: an index that calls a function, beside the parameter
// rows' trigger, has the engine copy each page every parameter row's insert
// changes into a statement journal first. A schema step moves them there.
void MoveBankMessageDigestsApart(Database& db);
// The statement that notes in that table the digests of the rows of the
// parameter whose condition `where` (of OrnQueryInputParam p) names, run by
// each write of such rows on the embedded database after it. A row noted
// and since gone or changed is told apart by the look-up, which reads the
// row again.
std::string BankMessageDigestsNoted(const std::string& where);

// The message the mail hands over to be stored, for as long as this lives on
// this thread: the query store adds the rows to a query the bank makes (its
// first state 13) that it inserts meanwhile, in the transaction that inserts
// it, whichever module stores it.
class BankMessageHanded {
public:
    explicit BankMessageHanded(std::vector<std::string> rows);
    ~BankMessageHanded();
    BankMessageHanded(const BankMessageHanded&) = delete;
    BankMessageHanded& operator=(const BankMessageHanded&) = delete;
    // The rows of the message being handed over on this thread, or null.
    static const std::vector<std::string>* Current();

private:
    std::vector<std::string> m_rows;
    const BankMessageHanded* m_outer;
};

} // namespace orn::db
