// MarvoSql: the database access class every module stores and reads through.
//
// A call, as callers make it:
//   SetProcCmd("OrnQuerySelect");                 // or SetLangCmd("commit transaction QUERY_TRNS")
//   SetParam("@ID", &id, CS_INPUTVALUE);          // once per parameter, in the procedure's order
//   if (Send()) while (Exec()) {                  // one result after another
//       if (ResType == CS_ROW_RESULT) { Flush(); Bind(&a); Bind(text, 30); while (Fetch()) ...; }
//   }
//   long rc = GetReturnValue();                   // 1 = success, else a result code for ShowError
//
// Results of a procedure come in this order: its row results (CS_ROW_RESULT),
// one output-parameter result when output parameters were set
// (CS_PARAM_RESULT, one row with the output values in parameter order), the
// status result (CS_STATUS_RESULT, one row with the return value); then Exec
// answers 0. Callers pass over kinds they do not read.
//
// Values: input values are read from their addresses when the command is sent;
// output values are written back to their addresses when their result row is
// fetched (and by ExecProc). Texts are CP1251 in memory and UTF-8 in the
// database. A Date is read and written as its two 32-bit fields, the day
// number since 01.01.1900 and the time of day in ticks (1/300 second, or
// milliseconds when the core library's g_CountMilliSec says so).
//
// Size contracts (texts):
// - Bind(text, size): at most size characters are written, then a zero, so
//   the buffer holds at least size + 1 bytes.
// - SetParam(name, text, direction, length): for an output, length is the
//   buffer's size in bytes, the zero included; an output text without a length
//   is only delivered through Bind on the output-parameter result.
//
// Threads: a connection is used by one thread at a time. A thread other than
// the one that uses MainConnection opens its own connection with
// CreateConnect() and shuts it when done.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "database/walfile.h"
#include "platform/win/types.h"

class Date; // the date type of the core library; see the layout note above

// Parameter directions.
#define CS_INPUTVALUE 256
#define CS_RETURN 1024
// Result kinds.
#define CS_ROW_RESULT 4040
#define CS_PARAM_RESULT 4042
#define CS_STATUS_RESULT 4043

// The window message that error texts are sent with when ParentSqlWnd is set.
#define WM_SQL_ERROR_TEXT 1147

namespace orn::marvo {
struct Connection;
struct Command;
} // namespace orn::marvo

class MarvoSql {
public:
    MarvoSql();
    virtual ~MarvoSql();
    MarvoSql(const MarvoSql&) = delete;
    MarvoSql& operator=(const MarvoSql&) = delete;

    // Opens a connection. All arguments empty: the default logon to the
    // installation's database named in "Setup.ini". A database argument names
    // another database file (relative to the program folder); a user argument
    // names the user of the connection. The embedded database has no logons of
    // its own: the password is not used and never kept. On a database server
    // where each user logs on as himself (UsersLogOnToServer) the user and
    // password are his logon to the server, which checks them; a further
    // connection without them logs on as the main connection's user (the
    // password stays in memory for that alone). On a server, the program's
    // further connections without arguments share one: a journal's and a
    // register's reads, the dictionaries' lists, a mail session's marks. A
    // transaction begun there is its object's until it ends: the others'
    // commands of other threads wait for its end there, and are told the
    // connection is taken past the server's lock time-out. A command whose
    // wait cannot end (of the owner's own thread, another window's; of a
    // thread whose transaction on the main connection the owner waits for
    // on the server) logs on apart for that command alone, or for the
    // transaction it begins, and lets that connection go at its end; so
    // does one in the place of a connection whose transaction died with its
    // session, which the others then share. Answers 1 or 0.
    BOOL CreateConnect(LPCSTR server = nullptr, LPCSTR database = nullptr, LPCSTR user = nullptr,
                       LPCSTR password = nullptr);
    // A program whose work runs a piece at a time (the agent: a mail session,
    // then its export) keeps to its main connection on a database server: a
    // further connection without arguments shares the main one then, as a
    // look-up's does, and the program holds one of the server's connections.
    // Asked before its first further connection opens.
    static void KeepToMainConnection(bool keep);
    // Whether this object and the other work on one connection.
    bool SharesConnectionWith(const MarvoSql& other) const;
    // Whether the installation's users log on to its database server as
    // themselves ("Setup.ini" names a server and no login): the logon then
    // connects with the name and password typed.
    static bool UsersLogOnToServer();
    // Why "Setup.ini" cannot be used (a login or a password written there, a
    // folder that cannot be made), for the message of a failed CreateConnect;
    // empty when it can.
    static std::string SettingsRefusal();
    // Why this thread's last CreateConnect failed (the database's or the
    // server's reason, CP1251); empty after one that succeeded.
    static std::string ConnectRefusal();
    // How many times, in the program so far, a command waiting for another
    // thread's transaction on a shared connection has waited a whole turn
    // (two seconds) and looked whether its wait can still end.
    static long WholeTurnWaits();
    // Works on the connection another opened, with commands of its own: no
    // further connection to the database. The connection stays open while
    // either uses it; one command runs on it at a time, whichever thread
    // sends it. Answers 1, or 0 when the other has none (its refusal is kept
    // for the commands sent here).
    BOOL ShareConnection(const MarvoSql& with);
    // Whether the connection is to the database "Setup.ini" names now, the
    // one CreateConnect() opens.
    BOOL OnInstallationDatabase() const;
    // The connection the code running on this thread works on: the one a
    // ThreadConnectionScope named, else MainConnection on the thread that
    // opened it; null elsewhere.
    static MarvoSql* ThreadConnection();
    // A look-up's connection: the thread's connection shared (commands of its
    // own), else one opened as CreateConnect() opens it. A session's lists
    // and look-ups need no connection each.
    BOOL ConnectForLookUp();
    // Names the connection of this thread for its life.
    class ThreadConnectionScope {
    public:
        explicit ThreadConnectionScope(MarvoSql* sql);
        ~ThreadConnectionScope();
        ThreadConnectionScope(const ThreadConnectionScope&) = delete;
        ThreadConnectionScope& operator=(const ThreadConnectionScope&) = delete;

    private:
        MarvoSql* m_before;
    };
    // Whether this connection is the server's logon of its user (the server
    // checked his password).
    BOOL LoggedOnToServer() const;
    // Whether this connection is to a database server (not the embedded file).
    BOOL OnDatabaseServer() const;
    // Whether a transaction begun on this connection is open now.
    BOOL InOpenTransaction() const;
    // Ends the connection; a transaction still open is rolled back.
    void ShutConnection();
    BOOL IsConnected() const;

    // Starts a stored-procedure command.
    BOOL SetProcCmd(LPCSTR procedureName);
    // Starts a language command: "begin transaction NAME", "commit transaction
    // NAME", "rollback transaction NAME", or SQL text whose "?", ":name" and
    // "@name" placeholders take the values set with SetParam.
    BOOL SetLangCmd(LPCSTR text);

    // Parameters, by name with or without "@". direction: CS_INPUTVALUE or
    // CS_RETURN. The addressed value must live until the command has run.
    BOOL SetParam(LPCSTR name, long* value, int direction = CS_INPUTVALUE);
    BOOL SetParam(LPCSTR name, int* value, int direction = CS_INPUTVALUE);
    BOOL SetParam(LPCSTR name, double* value, int direction = CS_INPUTVALUE);
    BOOL SetParam(LPCSTR name, BYTE* value, int direction = CS_INPUTVALUE);
    BOOL SetParam(LPCSTR name, char* text, int direction = CS_INPUTVALUE, int length = 0);
    BOOL SetParam(LPCSTR name, const char* text, int direction = CS_INPUTVALUE, int length = 0);
    BOOL SetParam(LPCSTR name, Date* value, int direction = CS_INPUTVALUE);
    // An input of length bytes taken as they are (a signature, a block):
    // no code page conversion, zero bytes kept.
    BOOL SetParamBytes(LPCSTR name, const BYTE* data, int length);

    // Runs the command. 0 only when there is no connection or no command; a
    // procedure that fails still answers 1 and its code is the return value.
    int Send();
    // Takes the rows of a command's results as they are read.
    class RowReader {
    public:
        virtual ~RowReader() = default;
        // A row result begins (numbered from 0): its columns are bound here,
        // as after Exec (Bind, without a Flush).
        virtual void Begin(int result) = 0;
        // Its next row, written into the bound addresses as Fetch writes it.
        virtual void Row(int result) = 0;
        // The command is run again from its start: what was read does not count.
        virtual void Again() = 0;
    };
    // Runs the command as Send does, with the rows of its results handed to
    // the reader as they are read and none kept: a long list its reader
    // makes into records of its own. The reader sends nothing on this
    // connection. Exec then gives the results without rows (the outputs and
    // the status). The rows count only when the return value is 1: a command
    // that fails has handed some of them.
    int SendReading(RowReader& reader);
    // Moves to the next result: nonzero while there is one; ResType is its kind.
    int Exec();
    long ResType = 0;
    // Drops the bindings of the current result.
    void Flush();
    // Binds the next column of the current result.
    BOOL Bind(long* value);
    BOOL Bind(int* value);
    BOOL Bind(double* value);
    BOOL Bind(BYTE* value);
    BOOL Bind(char* text, int size);
    BOOL Bind(Date* value);
    // Binds the next column as bytes taken as they are: at most capacity bytes
    // go into buffer (no zero added) and *length receives how many.
    BOOL BindBytes(BYTE* buffer, int capacity, long* length);
    // Writes the next row into the bound addresses: nonzero while a row was read.
    // A number bound to a text is written in decimal; a text bound to a number
    // is read as its leading number (0 when none).
    int Fetch();
    // The rows of the current result, read or not (0 before the first).
    long RowCount() const;
    // The return value of the last command (1 = success).
    long GetReturnValue() const;
    // Send, then every result passed over; answers the return value.
    long ExecProc();
    // The text of the last error message of the database or a procedure, as
    // "E#<code>#<text>"; empty when there was none since the last command.
    LPCSTR GetReturnMess() const;

    // The database kind as "Setup.ini" names it: 1 for the ADO kind, else 0.
    int IsADO() const;
    // The ADO provider kind from "Setup.ini".
    long GetADO() const;

    // Inside a transaction on a database server: its statements wait that
    // long at most for a row another transaction holds (then they are told
    // the database is busy, with who holds it), not the connection's usual
    // wait. Nothing elsewhere.
    void ShortLockWait(long milliseconds);
    // Runs the command as ExecProc does, but inside a transaction on a
    // database server it takes what it locks at once or fails busy at once,
    // naming nobody: a try whose caller goes on without it. The statements
    // after it wait `thenMilliseconds` at most, as ShortLockWait says.
    long ExecTry(long thenMilliseconds);

    // The next transaction begun on the connection commits without waiting
    // for the disk: a later commit that waits takes its rows there with its
    // own (see orn::db::Database::NextCommitUnsynced); false takes an untaken
    // request back.
    void NextCommitUnsynced(bool unsynced = true);
    // The next transaction begun on the connection by name commits once its
    // rows are on the disk, on a server whatever its own setting of commits
    // (see orn::db::Database::NextCommitDurable).
    void NextCommitDurable();

    // For a caller that keeps what it read from the embedded database: a mark
    // of what the database had committed, taken before the read, and whether
    // nothing has been committed since, by any connection of this computer
    // (the database's shared index tells, without a look at the disk). No
    // mark is taken, and none is unchanged, on a server database, before the
    // connection's first read, or while it has a transaction of its own open
    // (its rows are not the database's yet): the caller reads again.
    struct DataMark {
        std::string file; // the database's file; empty: no mark
        orn::db::LogState state;
        explicit operator bool() const { return !file.empty() && state.valid; }
        bool operator==(const DataMark& other) const { return file == other.file && state == other.state; }
    };
    DataMark MarkData() const;
    bool Unchanged(const DataMark& mark) const;
    // Moves the mark past the connection's own write transaction that ended
    // last, when it began where the mark stands and nothing was committed
    // since: for a caller that knows what that transaction wrote (nothing
    // that it keeps). False, the mark as it was, otherwise.
    bool PassOwnCommit(DataMark& mark) const;
    // For a write that holds nothing another module's kept reads hold (a
    // query's header and state): from, the mark taken before it, names the
    // connection's own write transaction that began there and ended last, so
    // that PassNotedCommit moves a kept mark past it while nothing else has
    // been committed since. Any other case notes nothing.
    void NoteOwnCommit(const DataMark& from);
    bool PassNotedCommit(DataMark& mark) const;

    // The user the connection speaks for from now on: the logon names the
    // login it checked.
    BOOL SetUser(LPCSTR user);
    // The user of MainConnection (empty when it is not open).
    static LPCSTR GetMainUserName();
    // When set, error texts go to this window as message WM_SQL_ERROR_TEXT.
    static HWND ParentSqlWnd;

    // While one lives, the procedures that only read, called on the
    // connection outside a transaction, share one read transaction of the
    // embedded database in place of one each (one look at the database's
    // locks for them all). It ends before anything else runs on the
    // connection (a procedure that writes, a language command, a transaction
    // begun), before a box, dialog or chooser of its thread waits for the
    // user, and with the scope; a read after that begins the next one. A
    // server database's reads keep a transaction each.
    class SharedReads {
    public:
        explicit SharedReads(MarvoSql* sql);
        ~SharedReads();
        SharedReads(const SharedReads&) = delete;
        SharedReads& operator=(const SharedReads&) = delete;

    private:
        struct Hold;
        std::unique_ptr<Hold> m_hold;
    };

private:
    int SendTo(RowReader* reader);
    // Opens a connection of this object's own, as CreateConnect describes.
    BOOL OpenConnection(LPCSTR server, LPCSTR database, LPCSTR user, LPCSTR password);
    // On the program's shared further connection: whether another object's
    // transaction leaves this object's command free to run; the wait for it
    // to end, on the same connection (false when it may not run: a command
    // of the owner's thread that does not join it, a wait that cannot end,
    // refusal saying why no connection could take the place of one whose
    // transaction died with its session); whether the owner's transaction
    // waits on the server for a lock of the main connection's, open on this
    // thread; what the command left open, noted as this object's.
    bool MayRun() const;
    bool WaitForTurn(std::string& refusal, bool& apart);
    // A command whose wait for another object's transaction on the shared
    // connection cannot end (one of the owner's own thread, another
    // window's; one of a thread whose transaction the owner waits for) runs
    // on a connection apart, opened for it alone and shut at its end, or at
    // the end of the transaction it began there: the shared one waits in
    // m_home meanwhile.
    bool GoApart(std::string& refusal);
    void ComeHome();
    bool MoveOffDeadTransaction(std::string& refusal);
    bool OwnerWaitsForMain() const;
    void NoteTurn(const std::string& text);
    std::shared_ptr<orn::marvo::Connection> m_conn;
    std::shared_ptr<orn::marvo::Connection> m_home; // the shared one, while on a connection apart
    std::unique_ptr<orn::marvo::Command> m_cmd;
    bool m_try = false; // the command runs as ExecTry's
    // Why the last CreateConnect failed (CP1251): the message of the commands
    // sent without a connection.
    std::string m_refusal;
};

// The connection a look-up of a module runs on: the one its caller handed
// it; else the one this thread works on, with commands of its own (a caller
// may be reading its own results); else one opened for the look-up alone.
class LookupConnection {
public:
    explicit LookupConnection(MarvoSql* given = nullptr);
    ~LookupConnection();
    LookupConnection(const LookupConnection&) = delete;
    LookupConnection& operator=(const LookupConnection&) = delete;
    MarvoSql* get() const { return m_sql; }

private:
    std::unique_ptr<MarvoSql> m_own;
    MarvoSql* m_sql = nullptr;
};

// The process's main connection: opened by the host shell or the agent after
// logon, used by every module on the main thread. Null until then.
extern MarvoSql* MainConnection;

// The connection a caller named, or MainConnection when it named none.
inline MarvoSql* OrMainConnection(MarvoSql* sql) {
    return sql ? sql : MainConnection;
}
