// What every user of an office's database server must reach past the rows
// his rights show him: the next query number and the last document number
// of a type are drawn over every officer's queries; whether an officer holds
// a task is asked by the procedures and by the server's own functions. The statements are
// written once; on the server they are the bodies of functions that run with
// the owner's rights (schema_serverrights.cpp), and the procedures call those.
#pragma once

namespace orn::db::shared {

// The last query ID given out: the greatest of the counter and every
// query's, archived or not; the next query gets the one after it.
#define ORN_LAST_QUERY_ID                                                                                    \
    "max(coalesce((SELECT LastQueryID FROM Passport WHERE PassportNo = 1), 0), "                             \
    "coalesce((SELECT max(ID) FROM OrnQuery), 0), coalesce((SELECT max(ID) FROM OrnQueryArc), 0))"
inline constexpr const char* kLastQueryId = "SELECT " ORN_LAST_QUERY_ID;
inline constexpr const char* kNextQueryId = "SELECT " ORN_LAST_QUERY_ID " + 1";
inline constexpr const char* kNextQueryIdServer = "SELECT orn_next_query_id()";
// The ID a new query takes on a server: from a sequence, past every ID given
// out (schema.cpp), so that users storing at once never wait for each other.
inline constexpr const char* kTakeQueryIdServer = "SELECT orn_take_query_id()";

// The last document number of a query type (? the type): the greatest number
// among its queries' document numbers. Payment orders keep their number in
// "N_plt", the cash order (type 25) in "002", the currency payment order
// (type 18) in "Number", the other forms in "Num".
inline constexpr const char* kLastDocumentNumber =
    "SELECT coalesce(max(CAST(p.Value AS INTEGER)), 0) FROM OrnQueryInputParam p "
    "JOIN OrnQuery q ON q.ID = p.QueryID WHERE q.QueryType = ? "
    "AND (p.NameParam IN ('N_plt', 'Num') OR (q.QueryType = 25 AND p.NameParam = '002') "
    "OR (q.QueryType = 18 AND p.NameParam = 'Number')) "
    "AND trim(coalesce(p.Value, '')) GLOB '[0-9]*'";
inline constexpr const char* kLastDocumentNumberServer = "SELECT orn_last_document_number(?)";

// The same number read from the numbers stored (OrnDocumentNumbers, a row
// written with each stored document number in the transaction that stores
// it, read by its index): at once, however many queries the journal holds.
// A number once given stays given when its query is deleted or archived.
// A number of more digits than this is no document's (the forms' number
// fields hold ten, and the form's next number, a double, counts exactly past
// it): it is not noted, and one noted before is passed by, so that what
// anybody stores never breaks the type's numbering.
#define ORN_GREATEST_DOCUMENT_NUMBER "999999999999999"
inline constexpr const char* kDocumentNumberStored =
    "SELECT coalesce(max(Number), 0) FROM OrnDocumentNumbers WHERE QueryType = ? AND Number <= "
    ORN_GREATEST_DOCUMENT_NUMBER;
// Which parameter row (row) of a query (q) is named for a document number.
#define ORN_DOCUMENT_NUMBER_NAME(row)                                                                        \
    "(" row ".NameParam IN ('N_plt', 'Num') OR (q.QueryType = 25 AND " row ".NameParam = '002') OR "         \
    "(q.QueryType = 18 AND " row ".NameParam = 'Number'))"
// Which parameter row (row) of a query (q) holds a document number.
#define ORN_DOCUMENT_NUMBER_ROW(row)                                                                         \
    ORN_DOCUMENT_NUMBER_NAME(row) " AND trim(coalesce(" row ".Value, '')) GLOB '[0-9]*'"

// Whether an officer (?1) who is not an administrator holds a task (?2): a
// task of his own or of one of his roles, unless it is blocked for him. Task
// numbers carry two decimals: two are one task when they agree to the
// hundredth. Answers 1 or 0.
inline constexpr const char* kTaskHeld =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM OfficerTasks t WHERE t.OfficerID = ?1 AND "
    "round(t.Task * 100) = round(?2 * 100) AND t.IsBlocked <> 0) THEN 0 "
    "WHEN EXISTS (SELECT 1 FROM OfficerTasks t WHERE t.OfficerID = ?1 AND "
    "round(t.Task * 100) = round(?2 * 100)) THEN 1 "
    "WHEN EXISTS (SELECT 1 FROM RoleTasks t JOIN OfficerRoles r ON r.RoleID = t.RoleID WHERE "
    "r.OfficerID = ?1 AND round(t.Task * 100) = round(?2 * 100)) THEN 1 ELSE 0 END";

// Whether a stored document other than a query (@QueryID) names a working
// copy of the program's "TXT" folder (@Name, its bare name): its attached
// files' table or the file it sends holds the name. Contained rather than
// parsed: a name within another only keeps a copy, never loses one. On a
// server it is asked over every officer's documents, whatever the asking
// user sees, and answers that alone (orn_copy_named_elsewhere).
inline constexpr const char* kCopyNamedElsewhere =
    "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID <> @QueryID AND (NameParam IN "
    "('_FTable', 'NameFile') OR NameParam LIKE '_FTable#%') AND instr(Value, @Name) > 0";
inline constexpr const char* kCopyNamedElsewhereServer =
    "SELECT CASE WHEN orn_copy_named_elsewhere(@QueryID, @Name) THEN 1 ELSE 0 END";

} // namespace orn::db::shared
