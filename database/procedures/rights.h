// The rights of the connection's user, as the procedures answer them: who he
// is, whether he is an administrator, and whether he holds a task.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../procedure.h"

namespace orn::db {

// The officer of the connection's login; 0 when the login is none of the
// installation's users.
int64_t ConnectionOfficer(Call& c);

// Whether the connection's user holds the administrators' role (role 0).
bool IsAdministrator(Call& c);

// Whether the connection's user holds a task: an administrator holds every
// task; another user the tasks of his roles and his own tasks, less those
// blocked for him. A connection whose login is none of the installation's
// users answers NoUser: the workplace's own task rights decide for it.
enum class TaskHold { Held, NotHeld, NoUser };
TaskHold HoldsTask(Call& c, double task);

// The officer whose rights on queries and accounts the procedures keep: the
// connection's officer, or 0 for an administrator and for a connection of
// none of the installation's users, whom they refuse nothing.
int64_t RightsOfficer(Call& c);

// A statement of RuleRefusesUser: the officer of the login bound as ?2 as
// `me.o`, with no row for the administrators or a login of no officer, whom
// the rules refuse nothing; and whether `refused` (a look-up of the query
// bound as ?1 where the rule refuses `me.o`) finds it. On an office's server
// (ExchangeOnServer) a third column says whether the server's row policies
// hide the live query from the login (HiddenOnServerSql), asked with the
// rule in one round trip. Made once, kept for the program's life.
class RuleRefusingSql {
public:
    explicit RuleRefusingSql(const std::string& refused);
    RuleRefusingSql(const RuleRefusingSql&) = delete;
    RuleRefusingSql& operator=(const RuleRefusingSql&) = delete;
    const FixedSql& For(Database& db) const;

private:
    const std::string m_text, m_officeText; // before the statements, which lie in them
    const FixedSql m_sql, m_officeSql;
};

// 1 where the live query bound as ?1 is there but the row policies of an
// office's server hide it from the connection's login, else 0.
extern const char* const HiddenOnServerSql;

// Whether a query rule refuses the call's user the query (?1). One look-up,
// the officer found with the rule; none while the connection knows the login
// to be one whom the rules refuse nothing (Database::KnownRightsOfficer).
// `hidden`, when given, is set to whether the server's policies hide the
// query (0 or 1) where the look-up told it, else left as it was.
bool RuleRefusesUser(Call& c, int64_t id, const RuleRefusingSql& refusing, int* hidden = nullptr);

// The condition of the queries an officer's lists give him (the alias of
// OrnQuery is q), with "?" for his number `uses` times: QueryListedBy, or
// QuerySeenBy alone when no account is taken from him, so that the lists of
// years of queries look up no account for him.
struct ListedCondition {
    std::string sql;
    size_t uses;
};
const ListedCondition& ListedByCondition(Call& c, int64_t officer);

// Whether the connection's user may read the query (live or archived) by its
// ID: the lists show it to him and his rights let him view its text, or he is
// an administrator, or he holds the mail's task and the exchange works on the
// live query. A query that is not there passes, for the read to say so.
bool QueryOpenedBy(Call& c, int64_t id, bool archive);

// Whether the connection's user may change the text of the live query: it is
// his own, or his rights let him change it and nobody has signed it yet. A
// query that is not there passes, for the write to say so.
bool QueryTextWrittenBy(Call& c, int64_t id);
// The same for the officer of the rights found already (RightsOfficer).
bool QueryTextWrittenBy(Call& c, int64_t id, int64_t officer);

// The refusal of a read by a query's ID that the user may not open (live
// and archived alike, QueryOpenedBy): kQueryNotFound, else kOk.
long QueryReadRefused(Call& c, int64_t id);

// Whether the connection's user may read the live query's text himself,
// without the exchange's reach (QueryReadBy): what he signs. A query that is
// not there passes, for the signing to say so. `hidden` as RuleRefusesUser's.
bool QuerySignedBy(Call& c, int64_t id, int* hidden = nullptr);

// Whether the user's lists give him the query (live or archived): its header
// and states, without its text. A query that is not there passes.
bool QueryListedTo(Call& c, int64_t id, int* hidden = nullptr);

// The refusal of a removal of the live query (OrnQueryDelete's rule): a user
// removes his own queries (an administrator any); another officer's is
// kQueryNotAllowed, one his lists do not give him kQueryNotFound; kOk else,
// also for a query not there.
long QueryDeleteRefused(Call& c, int64_t id);

// The officers whose rights a list keeps when the call names @Officer:
// `named` narrows the list to what that officer sees and never widens it
// past the caller's own rights; -1 (every officer's, the report mode) is an
// administrator's, anyone else's -1 is his own list. Empty: no condition.
// `viewer` is the officer whose view right decides what text goes with a
// listed query (0: every text).
struct ListOfficers {
    std::vector<int64_t> officers;
    int64_t viewer = 0;
};
ListOfficers ListOfficersOf(Call& c, int64_t named);

// The object type of the mail carrier's extended parameters, which the bank
// pushes to the exchange: the exchange's and the administrators'.
constexpr long kMailCarrierParams = 22;

// The one line a user's own window writes among the bank's answer lines of
// a query: the factoring register's consent ("AgreeP=" and its decision).
constexpr std::string_view kConsentLine = "AgreeP=";
bool IsConsentLine(std::string_view line);

// Whether the call writes the bank's answer lines of the query: the
// administrators and a connection of none of the users, and the exchange of
// a holder of the mail's task on a query it sends, watches or answers.
bool ExchangeWritesAnswers(Call& c, int64_t id);

// The right a write of the analytic codes of a type needs beside its
// procedure's: the types of the office's own words and settings
// (kOfficeSettingsTypes) are the administrators', as the office's server
// keeps them; kOk for any other type. The type is an input, so the gate
// cannot tell it.
long OfficeSettingsRefused(Call& c);
// The same for the user dictionary record the mail takes its carrier by
// (MailCarrierRecord): the administrators' and the mail task holders'.
long CarrierRecordRefused(Call& c);

} // namespace orn::db
