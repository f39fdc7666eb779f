// The stored procedures of the embedded database: C++ functions registered by
// name in one catalogue. A procedure reads its named inputs, runs its SQL with
// bound values, appends row results and output values, and answers its return
// value (1 = success, other values are result codes with a text in Errors).
//
// Procedure and parameter names are matched without case, with or without a
// leading "@" and without surrounding blanks, because callers spell them
// differently.
#pragma once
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
    std::vector<ResultSet>& Results() { return m_results; }

    // The server message a caller reads after a failure ("E#<code>#text").
    void SetMessage(std::string text) { m_message = std::move(text); }
    const std::string& Message() const { return m_message; }
    // Forgets what a run of the procedure produced, before it runs again.
    void Restart() {
        m_outputs.Clear();
        m_results.clear();
        m_message.clear();
    }
    // Ready for the next command of the connection: no inputs, outputs,
    // results or message; the room they took stays for the next.
    void Clear() {
        m_inputs.Clear();
        Restart();
        m_clearMessages = false;
    }
    // Asks the connection to forget the messages it holds.
    void ClearMessages() { m_clearMessages = true; }
    bool MessagesCleared() const { return m_clearMessages; }

private:
    Database& m_db;
    bool m_ado;
    long m_provider;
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

class Catalogue {
public:
    static Catalogue& Instance();
    void Register(std::string_view name, Procedure fn, Access access);
    bool Exists(std::string_view name) const;
    // The names of every procedure registered, as registered without case.
    std::vector<std::string> Names() const;
    // Whether the procedure is registered as one that only reads.
    bool Reads(std::string_view name) const;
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
