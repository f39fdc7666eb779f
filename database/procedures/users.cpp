// Procedures of the users administration: officers and their logins, roles,
// tasks, groups, the signature order per query type, the amount ranges that
// need a signature, and the officers' rights on query types and accounts.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "../errors.h"
#include "../logins.h"
#include "../openconnections.h"
#include "../serverrights.h"
#include "../shared.h"
#include "common.h"
#include "exchange.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

// Finds which officer stands behind the connection's login and what the rules allow him, and keeps
// the tables those answers come from. The functions outside the unnamed namespaces go from the
// login name through OrnLogins to an officer, and give 0, false or NoUser when there is none.
// RightsOfficer and RuleRefusesUser share one answer remembered by the Database; each takes a mark
// before its read and hands it back with the result. The procedures take named parameters, answer
// with a result code and put rows or outputs into the call. UserProcRegistrar enters them in the
// Catalogue with their rights, so a handler such as OfficersDelete holds no check of its own.
int64_t ConnectionOfficer(Call& c) {
    if (c.User().empty()) return 0;
    Statement st(c.Db(), "SELECT Officer FROM OrnLogins WHERE LoginName = ?");
    st.Bind(1, c.User());
    // An unknown login gives 0, the same answer as a known login that belongs to no officer;
    // LoginOfficer is the procedure that tells the two apart.
    return st.Step() ? st.Long(0) : 0;
}

namespace {
// Whether the officer `officer` (an SQL expression) is an administrator.
std::string AdministratorOf(const std::string& officer) {
    // The argument goes into the SQL as it stands, so it must be a column or a placeholder and not
    // a value from a call. With "l.Officer" the condition reads r.OfficerID = l.Officer AND
    // r.RoleID = 0, role 0 being the administrators' role.
    return "EXISTS (SELECT 1 FROM OfficerRoles r WHERE r.OfficerID = " + officer + " AND r.RoleID = 0)";
}
} // namespace

bool IsAdministrator(Call& c) {
    if (c.User().empty()) return false;
    // The text and the statement kept from it are static, made at the first call and used again by
    // later ones. The text must stand before the statement, which is built from it.
    static const std::string sql = "SELECT " + AdministratorOf("l.Officer") +
                                   " FROM OrnLogins l WHERE l.LoginName = ?1 AND l.Officer <> 0";
    static const FixedSql kept = FixedSql::Kept(sql);
    Statement st(c.Db(), kept);
    st.Bind(1, c.User());
    // No row means an unknown login or one of officer 0; a row holding 0 means an officer without
    // the role. Both are a plain "no" here.
    return st.Step() && st.Long(0) != 0;
}

// NoUser covers an empty user, an unknown login and a login of officer 0, so a caller can treat
// connections without an officer differently from an officer who lacks the task. An administrator
// gets Held whatever the task condition says.
TaskHold HoldsTask(Call& c, double task) {
    if (c.User().empty()) return TaskHold::NoUser;
    // The login's officer, whether he is an administrator and whether he
    // holds the task, in one statement: the exchange's procedures ask it at
    // nearly every call.
    static const std::string sql = [] {
        // The shared condition calls the officer ?1, but in this statement ?1 is the login name.
        // Each ?1 is therefore turned into the column l.Officer, while ?2 stays the task number
        // bound below.
        std::string held = shared::kTaskHeld;
        // The search starts from the beginning each time and ends because "l.Officer" holds no
        // "?1". It would also match the start of "?10", so the shared text must keep to
        // single-digit placeholders.
        for (size_t at; (at = held.find("?1")) != std::string::npos;)
            held.replace(at, 2, "l.Officer");
        return "SELECT l.Officer, " + AdministratorOf("l.Officer") + ", (" + held +
               ") FROM OrnLogins l WHERE l.LoginName = ?1";
    }();
    static const FixedSql kept = FixedSql::Kept(sql);
    Statement st(c.Db(), kept);
    st.Bind(1, c.User()).Bind(2, task);
    if (!st.Step() || st.Long(0) == 0) return TaskHold::NoUser;
    // The conditional operator binds more loosely than ||, so this reads as (administrator or task
    // held) ? Held : NotHeld. The task column counts when it is exactly 1.
    return st.Long(1) != 0 || st.Long(2) == 1 ? TaskHold::Held : TaskHold::NotHeld;
}

namespace {
// The officer of the login bound as `login`, as `o`: no row for the
// administrators and a login of no officer, whom the rules refuse nothing.
std::string LoginsRightsOfficer(const char* login) {
    // The login is passed as placeholder text because its number differs between users of this
    // query: RightsOfficer gives "?1", while RuleRefusingSql gives "?2", its ?1 being the query's
    // ID.
    return std::string("SELECT l.Officer AS o FROM OrnLogins l WHERE l.LoginName = ") + login +
           " AND l.Officer <> 0 AND NOT EXISTS (SELECT 1 FROM OfficerRoles r WHERE r.OfficerID = l.Officer "
           "AND r.RoleID = 0)";
}
} // namespace

int64_t RightsOfficer(Call& c) {
    // Every call of a procedure that keeps the rights asks it, and the
    // connection knows it again while the database stays as it was.
    if (c.User().empty()) return 0;
    Database& db = c.Db();
    // The optional keeps "not known yet" apart from a remembered 0, which is a full answer: the
    // rules refuse this login nothing.
    if (const std::optional<int64_t> known = db.KnownRightsOfficer(c.User())) return *known;
    static const std::string sql = "SELECT me.o FROM (" + LoginsRightsOfficer("?1") + ") me";
    static const FixedSql kept = FixedSql::Kept(sql);
    // The mark must be taken before the statement reads. It goes back with the answer, which is
    // thereby tied to the state before the look-up and not to a later one.
    const Database::RightsLookUp mark = db.MarkRightsLookUp();
    Statement st(db, kept);
    st.Bind(1, c.User());
    // A missing row becomes 0 and is remembered like any other officer, so administrators are
    // spared the repeated look-up too.
    const int64_t officer = st.Step() ? st.Long(0) : 0;
    db.KnowRightsOfficer(mark, c.User(), officer);
    return officer;
}

// Gives 1 when orn_query_exists knows the query but OrnQuery shows this statement no row of it,
// and 0 otherwise. A number unknown to both is thus 0, not hidden. ?1 is the query's ID, as in the
// rule the text is joined to.
const char* const HiddenOnServerSql =
    "CASE WHEN orn_query_exists(?1) AND NOT EXISTS (SELECT 1 FROM OrnQuery WHERE ID = ?1) THEN 1 ELSE 0 END";

// The rule is the inside of an EXISTS: a whole SELECT that takes the query's ID as ?1 and may name
// the officer as me.o. Both texts give the officer in column 0 and the refusal in column 1; the
// office's text adds the hidden flag in column 2. The kept statements are made from the two text
// members, and members are initialised in the order the class declares them, so the texts must be
// declared first.
RuleRefusingSql::RuleRefusingSql(const std::string& refused)
    : m_text("SELECT me.o, EXISTS (" + refused + ") FROM (" + LoginsRightsOfficer("?2") + ") me"),
      m_officeText("SELECT me.o, EXISTS (" + refused + "), " + HiddenOnServerSql + " FROM (" +
                   LoginsRightsOfficer("?2") + ") me"),
      m_sql(FixedSql::Kept(m_text)), m_officeSql(FixedSql::Kept(m_officeText)) {}

// The choice is made at each call from the database in hand, so one rule object serves both kinds.
// Where the exchange does not run on the server, the statement does not mention orn_query_exists
// at all.
const FixedSql& RuleRefusingSql::For(Database& db) const {
    return ExchangeOnServer(db) ? m_officeSql : m_sql;
}

// Tells whether the rule refuses query `id` to the connection's user. `hidden` is written when the
// office's statement ran and found an officer under the rules; on every other path it keeps what
// the caller put there, so the caller must set it beforehand.
bool RuleRefusesUser(Call& c, int64_t id, const RuleRefusingSql& refusing, int* hidden) {
    if (c.User().empty()) return false;
    Database& db = c.Db();
    // The rules refuse nothing to the administrators and a login of no officer.
    if (const std::optional<int64_t> known = db.KnownRightsOfficer(c.User()); known && *known == 0)
        return false;
    // Taken before the read, as in RightsOfficer, because this statement also learns the officer
    // and passes him on for later calls.
    const Database::RightsLookUp mark = db.MarkRightsLookUp();
    Statement st(db, refusing.For(db));
    st.Bind(1, id).BindText(2, c.User());
    // A row comes back for a login whose officer is under the rules. No row means an
    // administrator, an unknown login or one of no officer, and then nothing is refused.
    const bool officer = st.Step();
    db.KnowRightsOfficer(mark, c.User(), officer ? st.Long(0) : 0);
    // The number of columns tells which of the two texts ran: the plain one has two, the office's
    // three.
    if (officer && hidden && st.ColumnCount() > 2) *hidden = st.Long(2) != 0 ? 1 : 0;
    return officer && st.Long(1) != 0;
}

// Picks the condition on query "q" for this officer: the fuller one when some account is taken
// from him (IsAccess = 0), otherwise the one without that part. The reference is to a static
// object and stays valid after the call.
const ListedCondition& ListedByCondition(Call& c, int64_t officer) {
    static const auto make = [](std::string sql) {
        // Each "?" in the text stands for the officer, and `uses` tells the caller how often to
        // bind him: a text with three of them gives 3. The count must come before the text is
        // moved into the result, and a "?" inside a quoted string would be counted as well.
        const size_t uses = static_cast<size_t>(std::count(sql.begin(), sql.end(), '?'));
        return ListedCondition{std::move(sql), uses};
    };
    static const ListedCondition seen = make(QuerySeenBy("q", "?")), listed = make(QueryListedBy("q", "?"));
    Statement taken(c.Db(), "SELECT 1 FROM OrnAccsRights WHERE Officer = ? AND IsAccess = 0");
    taken.Bind(1, officer);
    return taken.Step() ? listed : seen;
}

namespace {

// True when the statement gives at least one row. The second value is bound when the SQL has a
// second placeholder; with a single one, b is ignored.
bool Exists(Call& c, const char* sql, int64_t a, int64_t b = 0) {
    Statement st(c.Db(), sql);
    st.Bind(1, a);
    if (st.ParameterCount() > 1) st.Bind(2, b);
    return st.Step();
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a new
// Store value; until it has its own case, such a value ends as kDatabaseError below.
long StoreResult(logins::Store r) {
    switch (r) {
    case logins::Store::Ok:
        return kOk;
    case logins::Store::Exists:
        return kAlreadyExists;
    case logins::Store::Unknown:
        return kNoSuchLogin;
    case logins::Store::TooShort:
        return kPasswordTooShort;
    case logins::Store::TooLong:
        return kPasswordTooLong;
    case logins::Store::Error:
        break;
    }
    return kDatabaseError;
}

// ---- officers ----

long OfficersInsert(Call& c) {
    const int64_t officer = c.Long("Officer");
    const std::string login = c.Text("LoginName");
    // The number comes from the caller. It must be above 0, because 0 in OrnLogins.Officer means a
    // login of no officer.
    if (officer <= 0 || login.empty()) return kBadValue;
    if (Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer)) return kAlreadyExists;
    // The user's database login must exist first (the login dialog makes it).
    Statement l(c.Db(), "SELECT Officer FROM OrnLogins WHERE LoginName = ?");
    l.Bind(1, login);
    if (!l.Step()) return kNoSuchLogin;
    // The login must be free or carry this very number already. A login of officer 7 is refused to
    // a new officer 9, but accepted when officer 7 himself is being stored.
    if (l.Long(0) != 0 && l.Long(0) != officer) return kAlreadyExists;
    Statement st(c.Db(),
                 "INSERT INTO Officers(OfficerID, Name, Prizn, LoginName, KeyName, FirstName, SecondName, "
                 "Patronymic, Post, IsExtCertificate, IsGosSUOK, SerialNumber) "
                 "VALUES (?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Over-long names, key names and serial numbers are cut to their lengths and stored, not
    // refused. The other name parts and the post go in at full length.
    st.Bind(1, officer)
        .Bind(2, Utf8Left(c.Text("Name", ""), 250))
        .Bind(3, login)
        .Bind(4, Utf8Left(c.Text("KeyName", ""), 250))
        .Bind(5, c.Text("FirstName", ""))
        .Bind(6, c.Text("SecondName", ""))
        .Bind(7, c.Text("Patronymic", ""))
        .Bind(8, c.Text("Post", ""))
        .Bind(9, c.Long("IsExtCertificate", 0))
        .Bind(10, c.Long("ISGOSSUOK", -1))
        .Bind(11, Utf8Left(c.Text("SERIALNUMBER", ""), 14))
        .Run();
    // The link is kept on both sides: Officers holds the login name and OrnLogins the officer. The
    // rights functions read the second, so until this update has run the new user counts as a
    // login of no officer.
    Statement link(c.Db(), "UPDATE OrnLogins SET Officer = ? WHERE LoginName = ?");
    link.Bind(1, officer).Bind(2, login).Run();
    return kOk;
}

// Writes every listed field, so the caller must send the whole record: a parameter left out is
// stored as its default, for example Post as "" and IsGosSUOK as -1. The login name is not changed
// here.
long OfficersUpdate(Call& c) {
    const int64_t officer = c.Long("Officer");
    if (!Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer)) return kNotFound;
    Statement st(c.Db(), "UPDATE Officers SET Name = ?, KeyName = ?, FirstName = ?, SecondName = ?, "
                         "Patronymic = ?, Post = ?, IsExtCertificate = ?, IsGosSUOK = ?, SerialNumber = ? "
                         "WHERE OfficerID = ?");
    st.Bind(1, Utf8Left(c.Text("Name", ""), 250))
        .Bind(2, Utf8Left(c.Text("KeyName", ""), 250))
        .Bind(3, c.Text("FirstName", ""))
        .Bind(4, c.Text("SecondName", ""))
        .Bind(5, c.Text("Patronymic", ""))
        .Bind(6, c.Text("Post", ""))
        .Bind(7, c.Long("IsExtCertificate", 0))
        .Bind(8, c.Long("ISGOSSUOK", -1))
        .Bind(9, Utf8Left(c.Text("SERIALNUMBER", ""), 14))
        .Bind(10, officer)
        .Run();
    return kOk;
}

// An officer with his roles, tasks, memberships, signature positions and
// login: he can no longer log on.
long OfficersDelete(Call& c) {
    const int64_t officer = c.Long("Officer");
    if (!Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer)) return kNotFound;
    // The rows that refer to the officer go first and his own row last. OrnSumSignRules keeps
    // officers and groups in one OfficerID column, so IsGroup = 0 is needed: without it, deleting
    // officer 5 would also delete the rules of group 5.
    for (const char* sql :
         {"DELETE FROM OfficerRoles WHERE OfficerID = ?", "DELETE FROM OfficerTasks WHERE OfficerID = ?",
          "DELETE FROM UserGroupMembers WHERE OfficerID = ?",
          "DELETE FROM OrnQueryTypeSign WHERE Officer = ?",
          "DELETE FROM OrnSumSignRules WHERE OfficerID = ? AND IsGroup = 0",
          "DELETE FROM OrnQueryRights WHERE Officer = ?", "DELETE FROM OrnAccsRights WHERE Officer = ?",
          "DELETE FROM OrnLogins WHERE Officer = ?", "DELETE FROM Officers WHERE OfficerID = ?"}) {
        Statement st(c.Db(), sql);
        st.Bind(1, officer).Run();
    }
    return kOk;
}

long GetUserName(Call& c) {
    // An unknown officer is no error: the result is then empty and the code still kOk.
    Statement st(c.Db(), "SELECT LoginName FROM Officers WHERE OfficerID = ?");
    st.Bind(1, c.Long("Officer"));
    c.AddRows(st);
    return kOk;
}

// 1 when the logged-on user holds the administrators' role.
long IsDBA(Call& c) {
    return IsAdministrator(c) ? kOk : kNotAdministrator;
}

// ---- logins ----

// A new login with its password; only an administrator adds logins. The
// group name of a server login has no meaning here.
long AddUser(Call& c) {
    const std::string login = c.Text("login_name");
    if (login.empty()) return kBadValue;
    // The 0 makes it a login of no officer. OfficersInsert ties it to one afterwards, and until
    // then DropLogin can still remove it.
    return StoreResult(logins::Insert(c.Db(), login, 0, c.Text("passwd", "")));
}

// A login the users window made for a user it could not store: it goes
// again, so that no login of the installation is left that is no officer's.
// An officer's login goes with its officer alone (OfficersDelete).
long DropLogin(Call& c) {
    // An officer's login matches no row here, so the caller gets kNoSuchLogin for it just as for a
    // name that does not exist.
    Statement st(c.Db(), "DELETE FROM OrnLogins WHERE LoginName = ? AND Officer = 0");
    st.Bind(1, c.Text("login_name"));
    return st.Run() > 0 ? kOk : kNoSuchLogin;
}

// The connection's login at log-on: one row, its officer (0: none) and 1
// when it is a login of the installation's users, 0 for the set-up's own
// connections, which are none of theirs.
long LoginOfficer(Call& c) {
    Statement st(c.Db(), "SELECT Officer FROM OrnLogins WHERE LoginName = ?");
    st.Bind(1, c.User());
    // The user is tested first, so a connection without one does not run the look-up; `known` must
    // be true before a column is read.
    const bool known = !c.User().empty() && st.Step();
    // A row is added in every case. Officer 12's login gives (12, 1), a login of no officer (0, 1)
    // and a connection unknown to OrnLogins (0, 0).
    c.NewResult().rows.push_back({Value(known ? st.Long(0) : int64_t{0}), Value(int64_t{known ? 1 : 0})});
    return kOk;
}

// A login's new password: the user's own, or anyone's for an administrator.
long ChangePassword(Call& c) {
    const std::string login = c.Text("login_name");
    // Whose login may be named is settled by the right given at registration, which lets in a user
    // for his own login and administrators for others. The result codes include the two for a
    // password too short or too long.
    return StoreResult(logins::SetPassword(c.Db(), login, c.Text("new_pswd", "")));
}

// The date of a login's last password change and the days it stays valid;
// the login is named, or found by its officer.
long PasswordDaysUpdate(Call& c) {
    std::string login = c.Text("LoginName", "");
    // The officer is looked at when no login name is given; if both are sent, the name decides.
    if (login.empty() && c.Has("Officer")) {
        Statement st(c.Db(), "SELECT LoginName FROM OrnLogins WHERE Officer = ?");
        st.Bind(1, c.Long("Officer"));
        if (st.Step()) login = st.Text(0);
    }
    if (login.empty()) return kNoSuchLogin;
    // A user keeps the date of his own change (the gate lets him name his
    // own login alone); the days are the administrators'. On an office's
    // server the change of the password wrote its date.
    if (IsPlainServerUser(c.Db())) return kOk;
    std::string date = c.Text("DateChange", "");
    // The days a user's own call leaves as they are.
    const bool days = IsAdministrator(c);
    // Every placeholder is used by its statement (the server cannot type one left out).
    static constexpr const char* kWrite[2][2] = {
        {"INSERT OR REPLACE INTO PasswordDays(LoginName, DateChange, Days) VALUES (?1, date('now', "
         "'localtime'), coalesce((SELECT p.Days FROM PasswordDays p WHERE p.LoginName = ?1), 0 * ?2))",
         "INSERT OR REPLACE INTO PasswordDays(LoginName, Days, DateChange) VALUES (?1, coalesce((SELECT "
         "p.Days FROM PasswordDays p WHERE p.LoginName = ?1), 0 * ?2), ?3)"},
        {"INSERT OR REPLACE INTO PasswordDays(LoginName, DateChange, Days) "
         "VALUES (?1, date('now', 'localtime'), ?2)",
         "INSERT OR REPLACE INTO PasswordDays(LoginName, Days, DateChange) VALUES (?1, ?2, ?3)"}};
    // The two bools serve as indexes: first whether the caller sets the days, then whether he gave
    // a date. An administrator without a date takes [1][0], today's date with his days; a user
    // with a date takes [0][1], which keeps the stored days, or writes 0 when there is no row yet.
    Statement st(c.Db(), kWrite[days][!date.empty()]);
    st.Bind(1, login).Bind(2, c.Long("Days", 0));
    // ?3 stands in the two texts that take a date and nowhere else, so it is bound under the same
    // condition that chose them.
    if (!date.empty()) st.Bind(3, date);
    st.Run();
    return kOk;
}

// ---- roles and tasks ----

const char* const kTaskName = "coalesce((SELECT f.Caption FROM DLLFunc f WHERE f.FuncCode = t.Task "
                              "ORDER BY f.FuncNo LIMIT 1), '')";

long OfficerRolesSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT o.OfficerID, r.RoleID, r.Name FROM OfficerRoles o JOIN Roles r ON r.RoleID = "
                 "o.RoleID WHERE o.OfficerID = ? ORDER BY r.RoleID");
    st.Bind(1, c.Long("Officer"));
    c.AddRows(st);
    return kOk;
}

long OfficerRolesInsert(Call& c) {
    const int64_t officer = c.Long("Officer"), role = c.Long("Role");
    // Officer and role are both checked first, so an unknown number is told apart from a role the
    // officer already has.
    if (!Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer) ||
        !Exists(c, "SELECT 1 FROM Roles WHERE RoleID = ?", role))
        return kNotFound;
    if (Exists(c, "SELECT 1 FROM OfficerRoles WHERE OfficerID = ? AND RoleID = ?", officer, role))
        return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (?, ?)");
    st.Bind(1, officer).Bind(2, role).Run();
    return kOk;
}

long OfficerRolesDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM OfficerRoles WHERE OfficerID = ? AND RoleID = ?");
    st.Bind(1, c.Long("Officer")).Bind(2, c.Long("Role"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long OfficerTasksSelect(Call& c) {
    // kTaskName refers to the task table by the alias t, so the table must keep that alias here
    // and in RoleTasksSelect. A task without a caption is still listed, with an empty name.
    Statement st(c.Db(), std::string("SELECT t.OfficerID, t.Task, ") + kTaskName +
                             ", t.IsBlocked FROM OfficerTasks t WHERE t.OfficerID = ? ORDER BY t.Task");
    st.Bind(1, c.Long("Officer"));
    c.AddRows(st);
    return kOk;
}

// A task of an officer, blocked or not; called again it changes the block.
// The task number comes as "@Role" from the callers.
long OfficerTasksInsert(Call& c) {
    const int64_t officer = c.Long("Officer");
    // "Task" wins when both names are sent. The number is read as a double here and in the other
    // task procedures, so that a task compares equal to the one stored.
    const double task = c.Has("Task") ? c.Double("Task") : c.Double("Role");
    if (!Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer)) return kNotFound;
    Statement st(c.Db(), "INSERT OR REPLACE INTO OfficerTasks(OfficerID, Task, IsBlocked) VALUES (?, ?, ?)");
    // Any value other than 0 blocks the task and is stored as 1.
    st.Bind(1, officer).Bind(2, task).Bind(3, c.Long("IsBlocked", 0) ? int64_t{1} : int64_t{0}).Run();
    return kOk;
}

long OfficerTasksDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM OfficerTasks WHERE OfficerID = ? AND Task = ?");
    st.Bind(1, c.Long("Officer")).Bind(2, c.Double("Task"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long RolesSelect(Call& c) {
    Statement st(c.Db(), "SELECT RoleID, Name FROM Roles ORDER BY RoleID");
    c.AddRows(st);
    return kOk;
}

long RolesInsert(Call& c) {
    const std::string name = Utf8Left(c.Text("Name"), 80);
    if (name.empty()) return kBadValue;
    // The new number is the highest plus one, and 1 for an empty table, so the administrators'
    // role 0 is not handed out here. After the highest role is deleted its number is given again.
    Statement st(c.Db(), "INSERT INTO Roles(RoleID, Name) VALUES ((SELECT coalesce(max(RoleID), 0) + 1 FROM "
                         "Roles), ?)");
    st.Bind(1, name).Run();
    return kOk;
}

long RolesUpdate(Call& c) {
    const std::string name = Utf8Left(c.Text("Name"), 80);
    if (name.empty()) return kBadValue;
    Statement st(c.Db(), "UPDATE Roles SET Name = ? WHERE RoleID = ?");
    st.Bind(1, name).Bind(2, c.Long("Role"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long RolesDelete(Call& c) {
    const int64_t role = c.Long("Role");
    if (!Exists(c, "SELECT 1 FROM Roles WHERE RoleID = ?", role)) return kNotFound;
    // The role's tasks and holders go with it. Since RolesInsert may give the number again, rows
    // left behind would pass to the next role that gets it.
    for (const char* sql :
         {"DELETE FROM RoleTasks WHERE RoleID = ?", "DELETE FROM OfficerRoles WHERE RoleID = ?",
          "DELETE FROM Roles WHERE RoleID = ?"}) {
        Statement st(c.Db(), sql);
        st.Bind(1, role).Run();
    }
    return kOk;
}

long RoleTasksSelect(Call& c) {
    Statement st(c.Db(), std::string("SELECT t.RoleID, t.Task, ") + kTaskName +
                             " FROM RoleTasks t WHERE t.RoleID = ? ORDER BY t.Task");
    st.Bind(1, c.Long("Role"));
    c.AddRows(st);
    return kOk;
}

long RoleTasksInsert(Call& c) {
    const int64_t role = c.Long("Role");
    if (!Exists(c, "SELECT 1 FROM Roles WHERE RoleID = ?", role)) return kNotFound;
    // Adding a task the role already has is ignored and still answers kOk, unlike
    // OfficerRolesInsert, which reports a duplicate.
    Statement st(c.Db(), "INSERT OR IGNORE INTO RoleTasks(RoleID, Task) VALUES (?, ?)");
    st.Bind(1, role).Bind(2, c.Double("Task")).Run();
    return kOk;
}

long RoleTasksDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM RoleTasks WHERE RoleID = ? AND Task = ?");
    st.Bind(1, c.Long("Role")).Bind(2, c.Double("Task"));
    return st.Run() > 0 ? kOk : kNotFound;
}

// ---- groups ----

long GroupsSelect(Call& c) {
    Statement st(c.Db(), "SELECT GroupID, Name FROM UserGroups ORDER BY GroupID");
    c.AddRows(st);
    return kOk;
}

long GroupsInsert(Call& c) {
    const int64_t group = c.Long("Group");
    const std::string name = Utf8Left(c.Text("Name"), 250);
    // Group 0 is refused because in OrnQueryTypeSign a GroupID of 0 marks a row that belongs to an
    // officer.
    if (group <= 0 || name.empty()) return kBadValue;
    if (Exists(c, "SELECT 1 FROM UserGroups WHERE GroupID = ?", group)) return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO UserGroups(GroupID, Name) VALUES (?, ?)");
    st.Bind(1, group).Bind(2, name).Run();
    return kOk;
}

long GroupsUpdate(Call& c) {
    const std::string name = Utf8Left(c.Text("Name"), 250);
    if (name.empty()) return kBadValue;
    Statement st(c.Db(), "UPDATE UserGroups SET Name = ? WHERE GroupID = ?");
    st.Bind(1, name).Bind(2, c.Long("Group"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long GroupsDelete(Call& c) {
    const int64_t group = c.Long("Group");
    if (!Exists(c, "SELECT 1 FROM UserGroups WHERE GroupID = ?", group)) return kNotFound;
    // OrnSumSignRules holds the group's number in its OfficerID column, marked by IsGroup = 1;
    // without that test the rules of the officer with the same number would go too.
    for (const char* sql :
         {"DELETE FROM UserGroupMembers WHERE GroupID = ?", "DELETE FROM OrnQueryTypeSign WHERE GroupID = ?",
          "DELETE FROM OrnSumSignRules WHERE OfficerID = ? AND IsGroup = 1",
          "DELETE FROM UserGroups WHERE GroupID = ?"}) {
        Statement st(c.Db(), sql);
        st.Bind(1, group).Run();
    }
    return kOk;
}

long GroupsMemberSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT o.OfficerID, o.Name FROM UserGroupMembers m JOIN Officers o ON o.OfficerID = "
                 "m.OfficerID WHERE m.GroupID = ? ORDER BY o.OfficerID");
    st.Bind(1, c.Long("Group"));
    c.AddRows(st);
    return kOk;
}

long GroupsMemberInsert(Call& c) {
    // Either parameter name is taken, GroupID before Group; GroupsMemberDelete follows the same
    // order.
    const int64_t group = c.Has("GroupID") ? c.Long("GroupID") : c.Long("Group");
    const int64_t officer = c.Long("Officer");
    if (!Exists(c, "SELECT 1 FROM UserGroups WHERE GroupID = ?", group) ||
        !Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer))
        return kNotFound;
    if (Exists(c, "SELECT 1 FROM UserGroupMembers WHERE GroupID = ? AND OfficerID = ?", group, officer))
        return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (?, ?)");
    st.Bind(1, group).Bind(2, officer).Run();
    return kOk;
}

long GroupsMemberDelete(Call& c) {
    const int64_t group = c.Has("GroupID") ? c.Long("GroupID") : c.Long("Group");
    Statement st(c.Db(), "DELETE FROM UserGroupMembers WHERE GroupID = ? AND OfficerID = ?");
    st.Bind(1, group).Bind(2, c.Long("Officer"));
    return st.Run() > 0 ? kOk : kNotFound;
}

// ---- signature order and amount rules ----

// Every query type with the position of the user's (@Type 1) or the group's
// (@Type 2) signature: officer, type, name, position, group.
long QueryTypeSignSelect(Call& c) {
    const int64_t item = c.Long("ItemID");
    const bool group = c.Long("Type", 1) == 2;
    Statement st(c.Db(), "SELECT ?1, t.QueryType, t.Name, coalesce(s.Obligatory, 0), ?2 FROM OrnQueryTypes t "
                         "LEFT JOIN OrnQueryTypeSign s ON s.QueryType = t.QueryType AND s.Officer = ?1 AND "
                         "s.GroupID = ?2 ORDER BY t.QueryType");
    // A signature row has either an officer or a group, with 0 in the other column. @Type 2 with
    // @ItemID 4 binds officer 0 and group 4. The left join keeps types without such a row, and
    // their position then reads as 0.
    st.Bind(1, group ? int64_t{0} : item).Bind(2, group ? item : int64_t{0});
    c.AddRows(st);
    return kOk;
}

long QueryTypeSignUpdate(Call& c) {
    const int64_t officer = c.Long("Officer", 0), group = c.Long("GroupID", 0), type = c.Long("QueryType");
    const int64_t order = c.Long("Obligatory");
    // Exactly one of officer and group must be given: (7, 0) and (0, 3) pass, while (0, 0) and (7,
    // 3) make both comparisons equal and are refused.
    if (order < 0 || (officer == 0) == (group == 0)) return kBadValue;
    if (!Exists(c, "SELECT 1 FROM OrnQueryTypes WHERE QueryType = ?", type)) return kNotFound;
    Statement st(c.Db(), "INSERT OR REPLACE INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) "
                         "VALUES (?, ?, ?, ?)");
    // Position 0 is stored as a row of its own and does not delete the old one;
    // QueryTypeSignSelect shows it the same as no row.
    st.Bind(1, officer).Bind(2, group).Bind(3, type).Bind(4, order).Run();
    return kOk;
}

// Answers by its code alone, without a result set. The currency is not asked for, so one rule in
// any currency is enough.
long SumRuleExists(Call& c) {
    Statement st(c.Db(),
                 "SELECT 1 FROM OrnSumSignRules WHERE QueryType = ? AND OfficerID = ? AND IsGroup = ?");
    st.Bind(1, c.Long("QueryType"))
        .Bind(2, c.Long("ID"))
        .Bind(3, c.Long("IsGroup", 0) ? int64_t{1} : int64_t{0});
    return st.Step() ? kOk : kNotFound;
}

// Officer, type, number, text, currency code, currency letters, minimum, maximum.
long QueryTypeSumSignSelect(Call& c) {
    Statement st(c.Db(), "SELECT r.OfficerID, r.QueryType, r.Num, '', r.CurrCode, coalesce((SELECT a.Measure "
                         "FROM AnalyticCodes a WHERE a.Task = 0 AND a.AnalyticType = 4 AND a.AnalyticCode = "
                         "r.CurrCode), ''), r.MinSum, r.MaxSum FROM OrnSumSignRules r WHERE r.OfficerID = ? "
                         "AND r.IsGroup = ? AND r.QueryType = ? ORDER BY r.CurrCode");
    // @ItemID is an officer's or a group's number; @IsGroupID says which, and any value other than
    // 0 means a group.
    st.Bind(1, c.Long("ItemID"))
        .Bind(2, c.Long("IsGroupID", 0) ? int64_t{1} : int64_t{0})
        .Bind(3, c.Long("QueryType"));
    c.AddRows(st);
    return kOk;
}

// Adds a rule (no @Num, or 0: the new number comes back in @Num) or changes
// the range of one. One rule per currency; a maximum of 0 has no upper bound.
long QueryTypeSumSignUpdate(Call& c) {
    const int64_t num = c.Long("Num", 0);
    const double minSum = c.Double("MinSum", 0), maxSum = c.Double("MaxSum", 0);
    // The bounds are compared in whole hundredths, rounded half away from zero, so the small
    // errors of doubles do not decide: 12.34 becomes 1234 even if the product falls a little short
    // of it.
    const auto cents = [](double v) { return static_cast<int64_t>(v * 100 + (v < 0 ? -0.5 : 0.5)); };
    // A minimum of 100 with a maximum of 100 is refused, since the range must be wider than
    // nothing, while 100 with 0 passes as unbounded. A maximum that rounds to 0, such as 0.004,
    // counts as 0 here.
    if (cents(maxSum) != 0 && cents(maxSum) <= cents(minSum)) return kBadValue;
    if (num > 0) {
        // With a number the rule is found by it alone; type, owner and currency are not read, so a
        // change cannot move a rule to another currency.
        Statement st(c.Db(), "UPDATE OrnSumSignRules SET MinSum = ?, MaxSum = ? WHERE Num = ?");
        st.Bind(1, minSum).Bind(2, maxSum).Bind(3, num);
        return st.Run() > 0 ? kOk : kNotFound;
    }
    const int64_t type = c.Long("QueryType"), curr = c.Long("CurrCode");
    const int64_t group = c.Long("IsGroupID", 0) ? 1 : 0;
    if (curr <= 0) return kBadValue;
    Statement dup(c.Db(),
                  "SELECT 1 FROM OrnSumSignRules WHERE QueryType = ? AND OfficerID = ? AND IsGroup = ? "
                  "AND CurrCode = ?");
    dup.Bind(1, type).Bind(2, c.Long("OfficerID")).Bind(3, group).Bind(4, curr);
    // A second rule for the same type, owner and currency is refused and not merged; to change its
    // range the caller must send its number.
    if (dup.Step()) return kAlreadyExists;
    Statement st(c.Db(),
                 "INSERT INTO OrnSumSignRules(QueryType, OfficerID, IsGroup, CurrCode, MinSum, MaxSum) "
                 "VALUES (?, ?, ?, ?, ?, ?)");
    st.Bind(1, type)
        .Bind(2, c.Long("OfficerID"))
        .Bind(3, group)
        .Bind(4, curr)
        .Bind(5, minSum)
        .Bind(6, maxSum)
        .Run();
    // Must directly follow the insert: another insert on this connection would change the last ID,
    // and the caller would get a wrong number for later changes.
    c.SetOutput("Num", Value(c.Db().LastInsertId()));
    return kOk;
}

long QueryTypeSumSignDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM OrnSumSignRules WHERE QueryType = ? AND Num = ?");
    // The query type arrives under the parameter name QueryID here. Both it and the rule's number
    // must match, otherwise nothing is deleted and the answer is kNotFound.
    st.Bind(1, c.Long("QueryID")).Bind(2, c.Long("Num"));
    return st.Run() > 0 ? kOk : kNotFound;
}

// ---- rights ----

// The three flags of a user on the other users' queries of a type.
long AddQueryRight(Call& c) {
    const int64_t user = c.Long("UserID"), type = c.Long("QueryType");
    const int64_t watch = c.Long("isWatch"), view = c.Long("isView"), edit = c.Long("isEdit");
    // The flags must be exactly 0 or 1; another value is refused and not turned into 1, as
    // OfficerTasksInsert does with its block.
    for (int64_t f : {watch, view, edit})
        if (f != 0 && f != 1) return kBadValue;
    if (!Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", user) ||
        !Exists(c, "SELECT 1 FROM OrnQueryTypes WHERE QueryType = ?", type))
        return kNotFound;
    // The three flags are written together, so the caller sends all of them even to change one.
    Statement st(c.Db(),
                 "INSERT OR REPLACE INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) "
                 "VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, user).Bind(2, type).Bind(3, watch).Bind(4, view).Bind(5, edit).Run();
    return kOk;
}

// Every account of the organisation with the officer's access: balance,
// client, key, rouble flag, name, access, IBAN, currency, branch. The
// administrators' window of the accounts' rights lists them; a user is given
// only the accounts his own lists give him, with his own access.
long AccsList(Call& c) {
    const int64_t me = RightsOfficer(c);
    Statement st(c.Db(), "SELECT a.AccBalance, a.AccClient, a.AccKey, " + AccountIsNational("a") +
                             " AS IsBYB, a.Name, " + AccountAccess("a", "?1") +
                             ", a.IBAN, a.Curr, a.DivisionCode FROM OrnAccounts a WHERE ?2 = 0 OR " +
                             AccountSeenBy("a", "?2") + " ORDER BY a.AccBalance, a.AccClient, a.AccKey, a.Curr");
    // ?1 is the officer whose access is shown and ?2 the one whose lists limit the rows, 0 meaning
    // no limit. An administrator asking for officer 5 binds 5 and 0; officer 7 asking for officer
    // 5 binds 7 and 7, so his @Officer has no effect.
    st.Bind(1, me == 0 ? c.Long("Officer") : me).Bind(2, me);
    c.AddRows(st);
    return kOk;
}

long AccsRightsUpd(Call& c) {
    const int64_t bal = c.Long("AccBalance"), client = c.Long("AccClient"), key = c.Long("AccKey");
    const int64_t byb = c.Long("IsBYB") ? 1 : 0, officer = c.Long("Officer"), access = c.Long("isAccess");
    if (access != 0 && access != 1) return kBadValue;
    Statement acc(c.Db(), "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND AccClient = ? AND AccKey = ?");
    acc.Bind(1, bal).Bind(2, client).Bind(3, key);
    // The account is tested first, then the officer; either one missing gives kNotFound, and no
    // right is stored for it.
    if (!acc.Step() || !Exists(c, "SELECT 1 FROM Officers WHERE OfficerID = ?", officer)) return kNotFound;
    // An access of 0 is stored as a row, not as a missing one. Such a row makes ListedByCondition
    // choose the fuller condition for this officer.
    Statement st(c.Db(),
                 "INSERT OR REPLACE INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, "
                 "IsAccess) VALUES (?, ?, ?, ?, ?, ?)");
    st.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, byb).Bind(5, officer).Bind(6, access).Run();
    return kOk;
}

// The password validity of an officer's login, in days (no row: none set).
long PasswordDaysSelect(Call& c) {
    // The days are kept under the login name, so the officer's number is led to them through
    // Officers.LoginName.
    Statement st(c.Db(), "SELECT p.Days FROM PasswordDays p JOIN Officers o ON o.LoginName = p.LoginName "
                         "WHERE o.OfficerID = ?");
    st.Bind(1, c.Long("Officer"));
    c.AddRows(st);
    return kOk;
}

// Who is connected: the server's own session list, or on the embedded
// database the record of open connections its access class keeps. Fourteen
// columns a row: number, database, user, -, program, state, -, -,
// the connection's kind ("local" or "tcp"), its address, four reserved.
long WardemonFromBase(Call& c) {
    if (c.Db().IsServer()) {
        // pg_stat_activity covers the whole PostgreSQL server, so the rows are limited to this
        // database and to client sessions, leaving out background processes. A client_addr of NULL
        // means a connection over a local socket and is shown as "local" with an empty address.
        Statement st(
            c.Db(),
            "SELECT pid, datname, usename, 0, coalesce(application_name, ''), coalesce(state, ''), 0, '', "
            "CASE WHEN client_addr IS NULL THEN 'local' ELSE 'tcp' END, "
            "coalesce(host(client_addr), ''), 0, 0, 0, 0 FROM pg_stat_activity "
            "WHERE datname = current_database() AND backend_type = 'client backend'");
        c.AddRows(st);
        return kOk;
    }
    ResultSet& rs = c.NewResult();
    // The embedded database has no session list to ask, so the connections come from the record
    // kept for this database's path. The values must stay in the column order of the server's
    // query above; what the record does not hold is filled with constants.
    for (const OpenConnection& o : ListOpenConnections(c.Db().Path()))
        rs.rows.push_back({Value(static_cast<int64_t>(o.processId)), Value(std::string("main")),
                           Value(o.user), Value(int64_t{0}), Value(o.program), Value(std::string("active")),
                           Value(int64_t{0}), Value(std::string()), Value(std::string("local")),
                           Value(std::string("127.0.0.1")), Value(int64_t{0}), Value(int64_t{0}),
                           Value(int64_t{0}), Value(int64_t{0})});
    return kOk;
}

// The static object below runs this constructor at program start, before main uses the Catalogue.
// The string is the name callers use and may differ from the function's: LoginOfficer is called as
// "OrnLoginOfficer". A new procedure cannot be called by name until it is entered here.
struct UserProcRegistrar {
    UserProcRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("OfficersInsert", OfficersInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("OfficersUpdate", OfficersUpdate, Access::Write, rights::AdministratorsAlone());
        c.Register("OfficersDelete", OfficersDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("GetUserName", GetUserName, Access::Read, rights::Everyone());
        c.Register("IsDBA", IsDBA, Access::Read, rights::Everyone());
        c.Register("AddUser", AddUser, Access::Write, rights::AdministratorsAlone());
        c.Register("DropLogin", DropLogin, Access::Write, rights::AdministratorsAlone());
        c.Register("OrnLoginOfficer", LoginOfficer, Access::Read, rights::Everyone());
        // The two rights are joined with |, so either one lets the call in. OwnLogin is given the
        // parameter that carries the login and must match what the handler reads: "login_name"
        // here, "LoginName" for PasswordDaysUpdate.
        c.Register("ChangePassword", ChangePassword, Access::Write,
                   rights::OwnLogin("login_name") | rights::AdministratorsAlone());
        c.Register("PasswordDaysUpdate", PasswordDaysUpdate, Access::Write,
                   rights::OwnLogin("LoginName") | rights::AdministratorsAlone());
        c.Register("PasswordDaysSelect", PasswordDaysSelect, Access::Read, rights::Everyone());
        c.Register("OfficerRolesSelect", OfficerRolesSelect, Access::Read, rights::Everyone());
        c.Register("OfficerRolesInsert", OfficerRolesInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("OfficerRolesDelete", OfficerRolesDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("OfficerTasksSelect", OfficerTasksSelect, Access::Read, rights::Everyone());
        c.Register("OfficerTasksInsert", OfficerTasksInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("OfficerTasksDelete", OfficerTasksDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("RolesSelect", RolesSelect, Access::Read, rights::Everyone());
        c.Register("RolesInsert", RolesInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("RolesUpdate", RolesUpdate, Access::Write, rights::AdministratorsAlone());
        c.Register("RolesDelete", RolesDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("RoleTasksSelect", RoleTasksSelect, Access::Read, rights::Everyone());
        c.Register("RoleTasksInsert", RoleTasksInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("RoleTasksDelete", RoleTasksDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("GroupsSelect", GroupsSelect, Access::Read, rights::Everyone());
        c.Register("GroupsInsert", GroupsInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("GroupsUpdate", GroupsUpdate, Access::Write, rights::AdministratorsAlone());
        c.Register("GroupsDelete", GroupsDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("GroupsMemberSelect", GroupsMemberSelect, Access::Read, rights::Everyone());
        c.Register("GroupsMemberInsert", GroupsMemberInsert, Access::Write, rights::AdministratorsAlone());
        c.Register("GroupsMemberDelete", GroupsMemberDelete, Access::Write, rights::AdministratorsAlone());
        c.Register("OrnQueryTypeSignSelect", QueryTypeSignSelect, Access::Read, rights::Everyone());
        c.Register("OrnQueryTypeSignUpdate", QueryTypeSignUpdate, Access::Write,
                   rights::AdministratorsAlone());
        c.Register("OrnSumRuleExists", SumRuleExists, Access::Read, rights::Everyone());
        c.Register("OrnQueryTypeSumSignSelect", QueryTypeSumSignSelect, Access::Read, rights::Everyone());
        c.Register("OrnQueryTypeSumSignUpdate", QueryTypeSumSignUpdate, Access::Write,
                   rights::AdministratorsAlone());
        c.Register("OrnQueryTypeSumSignDelete", QueryTypeSumSignDelete, Access::Write,
                   rights::AdministratorsAlone());
        c.Register("OrnAddQueryRight", AddQueryRight, Access::Write, rights::AdministratorsAlone());
        // Open to everyone because AccsList itself narrows the rows to the caller's own lists
        // through RightsOfficer; that limit must stay in the handler as long as this right does.
        c.Register("OrnAccsList", AccsList, Access::Read, rights::Everyone());
        c.Register("OrnAccsRightsUpd", AccsRightsUpd, Access::Write, rights::AdministratorsAlone());
        c.Register("OrnWardemonFromBase", WardemonFromBase, Access::Read, rights::Everyone());
    }
} g_userProcRegistrar;

} // namespace

} // namespace orn::db
