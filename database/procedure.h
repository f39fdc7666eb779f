// The stored procedures of the embedded database: C++ functions registered by
// name in one catalogue. A procedure reads its named inputs, runs its SQL with
// bound values, appends row results and output values, and answers its return
// value (1 = success, other values are result codes with a text in Errors).
//
// Procedure and parameter names are matched without case, with or without a
// leading "@" and without surrounding blanks, because callers spell them
// differently.
#pragma once
#include <functional>
#include <unordered_map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database.h"

namespace orn::db {

// "@QueryType", "querytype " and "QUERYTYPE" are one name.
std::string NormalName(std::string_view name);

struct ResultSet {
    std::vector<std::vector<Value>> rows;
};

// Takes a call's rows as they are read, none of them kept: a long list that
// its reader makes into records of its own. Each result of the call begins
// (numbered from 0, in the order the procedure makes them) before its rows
// come, so that its reader knows which it reads.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void Begin(size_t result) = 0;
    // A row of the result begun last: its values are valid during the call.
    virtual void Row(size_t result, std::vector<Value>& row) = 0;
    // The call is run again from its start (it lost a race on a database
    // server): nothing handed of it before counts.
    virtual void Again() = 0;
};

// What a procedure makes of each row before it goes.
using RowFill = std::function<void(std::vector<Value>& row)>;

// A required input that the caller did not give.
class MissingParam : public std::runtime_error {
public:
    explicit MissingParam(const std::string& name) : std::runtime_error("missing parameter @" + name) {}
};

// Everything one procedure call sees and produces. Texts are UTF-8.
class Call {
public:
    Call(Database& db, bool ado = false, long adoProvider = 0)
        : m_db(db), m_ado(ado), m_provider(adoProvider) {}

    Database& Db() { return m_db; }
    // The connection kind as "Setup.ini" names it: some procedures give the
    // other kind's result layout, as its callers expect.
    bool IsADO() const { return m_ado; }
    long AdoProvider() const { return m_provider; }
    // The login the connection was opened for (UTF-8): procedures that answer
    // about the logged-on user read it.
    void SetUser(std::string user) { m_user = std::move(user); }
    const std::string& User() const { return m_user; }

    // Inputs, by name.
    void SetInput(std::string_view name, Value v);
    // The input of that name to be given its value in place (an earlier
    // command's value of the slot, kept for its room, until it is).
    Value& Input(std::string_view name);
    bool Has(std::string_view name) const;
    // Whether the procedure asked for the input of that name (Has, Find, or a
    // read of its value) since the input was set.
    bool Asked(std::string_view name) const;
    const Value* Find(std::string_view name) const;
    // Required inputs throw MissingParam when absent.
    int64_t Long(std::string_view name) const;
    double Double(std::string_view name) const;
    std::string Text(std::string_view name) const;
    const Value& Get(std::string_view name) const;
    // Optional inputs give the default when absent or null.
    int64_t Long(std::string_view name, int64_t def) const;
    double Double(std::string_view name, double def) const;
    std::string Text(std::string_view name, std::string_view def) const;
    // A text input where it stands, without a copy (a number is written out
    // into keep): valid while the inputs and keep stay as they are.
    std::string_view TextView(std::string_view name, std::string& keep) const;
    std::string_view TextView(std::string_view name, std::string_view def, std::string& keep) const;

    // Outputs, by name.
    void SetOutput(std::string_view name, Value v);
    const Value* Output(std::string_view name) const;

    // Row results, in the order they were made.
    ResultSet& NewResult();
    // Appends a result with every row the statement gives (all its columns).
    ResultSet& AddRows(Statement& st);
    // A result the procedure does not touch once its rows are made (each
    // made by fill, where given, as it is read): kept as AddRows keeps it,
    // or handed to the call's sink row by row.
    void ListRows(Statement& st, const RowFill& fill = {});
    // Where the call's rows go as they are read: its listed results at once,
    // those it keeps when the next result begins or the call ends (HandKept).
    // A failed call has handed what it listed: its caller drops that.
    void HandRowsTo(RowSink* sink) { m_sink = sink; }
    // Hands to the sink the results kept and not handed yet.
    void HandKept();
    std::vector<ResultSet>& Results() { return m_results; }
    // Rows a reader is done with, given back so that the next results are
    // made in their room (a few hundred short rows are kept; the rest go).
    void GiveBack(std::vector<std::vector<Value>>& rows);

    // The server message a caller reads after a failure ("E#<code>#text").
    void SetMessage(std::string text) { m_message = std::move(text); }
    const std::string& Message() const { return m_message; }
    // Forgets what a run of the procedure produced, before it runs again.
    void Restart() {
        m_outputs.Clear();
        m_results.clear();
        m_handed = 0;
        m_message.clear();
    }
    // The same, before the procedure runs again after a lost race: its sink
    // hears that what it took does not count.
    void RunAgain() {
        Restart();
        if (m_sink) m_sink->Again();
    }
    // Ready for the next command of the connection: no inputs, outputs,
    // results or message; the room they took stays for the next.
    void Clear() {
        m_inputs.Clear();
        Restart();
        m_clearMessages = false;
    }
    // A try of a lock (MarvoSql::ExecTry): the call's busy failure names
    // no session holding what it waited for.
    void SetLockTry(bool lockTry) { m_lockTry = lockTry; }
    bool LockTry() const { return m_lockTry; }
    // Asks the connection to forget the messages it holds.
    void ClearMessages() { m_clearMessages = true; }
    bool MessagesCleared() const { return m_clearMessages; }

private:
    Database& m_db;
    bool m_ado;
    long m_provider;
    bool m_lockTry = false;
    // Few values a call: a list searched in order beats a tree here. Its
    // slots (normal names and values) stay for the next command.
    struct Slot {
        std::string name;  // normal
        std::string spelt; // as the caller last wrote it
        std::string asked; // as a procedure last asked for it
        Value value;
    };
    struct Named {
        std::vector<Slot> slots;
        size_t used = 0;
        // The first slots whose names differ from each other: a name
        // spelt as its slot's was is in no slot before it.
        size_t distinct = 0;
        void Clear() { used = 0; }
    };
    static Value* Lookup(Named& list, std::string_view name);
    static const Value* Lookup(const Named& list, std::string_view name);
    static Value& Place(Named& list, std::string_view name);
    static void Put(Named& list, std::string_view name, Value v);
    Named m_inputs;
    Named m_outputs;
    std::vector<ResultSet> m_results;
    std::vector<std::vector<Value>> m_spareRows; // given back, for AddRows
    RowSink* m_sink = nullptr;
    size_t m_handed = 0;            // of m_results, those handed to the sink
    std::vector<Value> m_listedRow; // the row a listed result is read into
    std::string m_message;
    std::string m_user;
    bool m_clearMessages = false;
};

using Procedure = long (*)(Call&);

// What a procedure does to the database, which decides how its call is made
// atomic: inside an open transaction a Write procedure runs in a savepoint of
// its own, a Read one too; a SingleWrite procedure writes with at most one
// statement (after any reads), which is atomic by itself, or makes its own
// savepoint for more, so it needs none there. Outside a transaction each runs
// in a transaction of its own, but a SingleRead procedure: on the embedded
// engine it reads with one statement, or keeps its first statement open until
// the others are done, and so sees one state of the database by itself. On a
// database server every call keeps its transaction or savepoint.
enum class Access { Read, Write, SingleWrite, SingleRead };

// Who may call a procedure: declared beside it at its registration, and kept
// by Catalogue::Run for the call's user before the procedure runs, on every
// engine. A right is one term, or terms of which either lets the call through
// (a procedure that serves the exchange and a user names both: a | b), or
// groups of them that are each needed (a call that names two rows, each with
// its rule: a & (b | c)).
//
// The administrators (role 0) and a connection of none of the installation's
// users (the workplace's own set-up) pass every term, as the procedures refuse
// them nothing, but one: the administration of the users, their logins and
// rights (AdministratorsAlone) is the administrators' alone.
class Right {
public:
    enum class Kind : unsigned char {
        Everyone,            // anyone logged on: what he reads is his lists' business
        Administrators,      // the administrators' role (an officer without it is refused)
        AdministratorsAlone, // the administrators' role, whoever else calls
        Exchange,            // the mail's task; with an input, on a query the exchange works on
        Task,                // the task of a window (a dictionary's, the accounts')
        Query,               // a rule on the query an input names by its ID
        RegisterQuery,       // a rule on the query of the bank's register an input names by its number
        TemplateQuery,       // a rule on the query of the template an input names by its number
        OwnLogin, // the login an input names (or the login of the officer it names) is the caller's
    };
    // The rules on a query (database/visibility.h): its header in his lists,
    // its text (live and archived alike, the live or the archived one alone),
    // his change of its state and answers, his change of its text (his own,
    // or another's his rights let him change while nobody signed it), his
    // removal of it (his own).
    enum class Rule : unsigned char {
        None,
        Listed,
        Read,
        ReadLive,
        ReadArchived,
        Changed,
        TextWritten,
        Removed
    };
    struct Term {
        Kind kind = Kind::Everyone;
        Rule rule = Rule::None;
        const char* input = nullptr;
        double task = 0;
        unsigned char group = 0; // the terms of one group: either lets it through
    };
    static constexpr size_t kMostTerms = 4;
    constexpr explicit Right(Term term) : m_terms{term, term, term, term} {}
    // Either right lets the call through (rights of one group each).
    constexpr Right operator|(Right other) const { return Joined(other, 0); }
    // Both rights are needed.
    constexpr Right operator&(Right other) const { return Joined(other, Groups()); }
    constexpr size_t Count() const { return m_count; }
    constexpr const Term& operator[](size_t i) const { return m_terms[i]; }
    // The groups of terms, each of which the call needs.
    constexpr size_t Groups() const { return m_terms[m_count - 1].group + size_t{1}; }
    // The right as docs/database-rights.md lists it.
    std::string Text() const;

private:
    constexpr Right Joined(Right other, size_t groups) const {
        if (m_count + other.m_count > kMostTerms) throw "a right has four terms at most";
        Right r = *this;
        for (size_t i = 0; i < other.m_count; ++i) {
            r.m_terms[r.m_count] = other.m_terms[i];
            r.m_terms[r.m_count++].group = static_cast<unsigned char>(other.m_terms[i].group + groups);
        }
        return r;
    }
    Term m_terms[kMostTerms];
    size_t m_count = 1;
};

namespace rights {
constexpr Right Everyone() {
    return Right({Right::Kind::Everyone});
}
constexpr Right Administrators() {
    return Right({Right::Kind::Administrators});
}
constexpr Right AdministratorsAlone() {
    return Right({Right::Kind::AdministratorsAlone});
}
// The exchange's: a holder of the mail's task.
constexpr Right Exchange() {
    return Right({Right::Kind::Exchange});
}
// The exchange's on the query named by the input: one it sends, watches or
// stores the bank's answer to, whoever's it is.
constexpr Right ExchangeOn(const char* input) {
    return Right({Right::Kind::Exchange, Right::Rule::None, input});
}
constexpr Right Task(double code) {
    return Right({Right::Kind::Task, Right::Rule::None, nullptr, code});
}
constexpr Right Query(Right::Rule rule, const char* input) {
    return Right({Right::Kind::Query, rule, input});
}
// The rule on the query of the register whose number the input holds; a
// register of no query (or none of that number) is nobody's to hide.
constexpr Right RegisterQuery(Right::Rule rule, const char* input) {
    return Right({Right::Kind::RegisterQuery, rule, input});
}
constexpr Right TemplateQuery(Right::Rule rule, const char* input) {
    return Right({Right::Kind::TemplateQuery, rule, input});
}
// The caller's own login, named by the input (or, without it, by @Officer).
constexpr Right OwnLogin(const char* input) {
    return Right({Right::Kind::OwnLogin, Right::Rule::None, input});
}
} // namespace rights

// kOk when the call's user holds the right, else the code of its refusal (of
// its last term): kQueryNotFound for a query rule of reading, kNotAdministrator
// for the administrators' (or a login not his own), kTaskNotGranted for a
// task (the mail's too), kQueryNotAllowed for the rest.
long RightRefused(const Right& right, Call& call);

class Catalogue {
public:
    static Catalogue& Instance();
    // What a call the gate refuses answers besides its code, for a procedure
    // whose callers read an error text from its outputs or rows.
    using Refusal = void (*)(Call&, long code);
    // Every procedure states the right its call needs (there is no default).
    void Register(std::string_view name, Procedure fn, Access access, Right right, Refusal refused = nullptr);
    bool Exists(std::string_view name) const;
    // The names of every procedure registered, as registered without case.
    std::vector<std::string> Names() const;
    // Whether the procedure is registered as one that only reads.
    bool Reads(std::string_view name) const;
    // The right the procedure was registered with (nullptr: no such procedure).
    const Right* DeclaredRight(std::string_view name) const;
    // The procedure's name as its registration spells it ("" when none).
    std::string Spelling(std::string_view name) const;
    // Names that were registered more than once (the later registration
    // replaced the earlier one): each procedure has one definition.
    const std::vector<std::string>& Duplicates() const { return m_duplicates; }
    // Runs a procedure: unknown names, missing inputs and database failures
    // become result codes with a message; a procedure that throws leaves
    // nothing behind in the database.
    long Run(std::string_view name, Call& call) const;

private:
    Catalogue();
    struct Entry {
        Procedure fn;
        Access access;
        Right right;
        std::string spelt;
        Refusal refused;
    };
    const Entry* Lookup(std::string_view name) const;
    const Entry* Find(std::string_view name) const;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> m_entries;
    std::vector<std::string> m_duplicates;
};

// A language command: "begin/commit/rollback transaction NAME", or SQL text
// (one or more statements) run with the given values bound to its "?",
// ":name" and "@name" placeholders. Rows of each statement become a result.
long RunLanguageCommand(Call& call, std::string_view text,
                        const std::vector<std::pair<std::string, Value>>& params);
// The transaction commands alone: true when the text is one, with its result
// code in rc and, when it failed, its message. A transaction command is ASCII,
// so the text may be in either code page.
bool RunTransactionCommand(Database& db, std::string_view text, long& rc, std::string& message);

// Registration of each group of procedures (database/procedures/*.cpp).
void RegisterQueryProcedures(Catalogue& c);
void RegisterQueryTypeProcedures(Catalogue& c);
void RegisterErrorProcedures(Catalogue& c);
void RegisterAnalyticProcedures(Catalogue& c);
void RegisterAnalyticTypeProcedures(Catalogue& c);
void RegisterPassportProcedures(Catalogue& c);
void RegisterAccountProcedures(Catalogue& c);
void RegisterDictionaryProcedures(Catalogue& c);
void RegisterJournalProcedures(Catalogue& c);
void RegisterAdminProcedures(Catalogue& c);

} // namespace orn::db
