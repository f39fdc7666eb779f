// The text of the users' and groups' signing lines a query asks (the rules of
// OrnQueryTypeSign within the amount ranges of OrnSumSignRules), written once
// as SQL for every engine (the server's translation reads it) with the
// query's ID and type as SQL expressions given as literals: the signing rules
// (signrules.h) and the signatures list read the same text.
#pragma once

#include "procedures/signedby.h"

// The types whose required signatures the amount rules limit. A payment
// order and the like (9, 29, 62) carry the amount in "004" ("A04" where that
// is empty, as the bank reads it) and the currency in "ISO" or "I32" (none:
// the national currency); a currency payment order or transfer (18, 48, 49)
// its amount in "005" and the currency's number in "026", with a conversion
// too (the order's "M05" and "I32" stay empty then).
#define ORN_AMOUNT_TYPES "(9, 18, 29, 48, 49, 62)"
#define ORN_CURRENCY_TYPES "(18, 48, 49)"

// A parameter's text (`name` an SQL text literal) as the program loads it:
// its row and the pieces that continue it ("name#1", "name#2", ...) joined in
// order; an amount is never longer than three of them, and a fourth makes
// the text one nobody reads (the rule's ".." has no digits).
#define ORN_PARAM_ROW(id, n)                                                                                 \
    "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NameParam = " n                 \
    " ORDER BY p.NumParam LIMIT 1)"
#define ORN_PARAM_TEXT(id, name)                                                                             \
    "CASE WHEN EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NameParam LIKE " name \
    " || '#%' AND p.NameParam NOT IN (" name " || '#1', " name " || '#2', " name " || '#3')) THEN '..' ELSE "   \
    "coalesce(" ORN_PARAM_ROW(id, name) ", '') || coalesce(" ORN_PARAM_ROW(id, name " || '#1'") ", '') || "     \
    "coalesce(" ORN_PARAM_ROW(id, name " || '#2'") ", '') || coalesce(" ORN_PARAM_ROW(                         \
        id, name " || '#3'") ", '') END"
// The amount's text, spaces taken out: `main`, else `other` where it is empty.
#define ORN_AMOUNT_TEXT(id, main, other)                                                                     \
    "replace(trim(coalesce(nullif(trim(" ORN_PARAM_TEXT(id, main) "), ''), " ORN_PARAM_TEXT(                   \
        id, other) ")), ' ', '')"
// The first non-empty row of the names given (an SQL list).
#define ORN_FIRST_PARAM(id, names)                                                                           \
    "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NameParam IN (" names           \
    ") AND trim(p.Value) <> '' ORDER BY p.NumParam LIMIT 1)"
// The amount in kopecks (Cents), read whole from its text: digits, at most
// one point or comma and two decimals after it ("1 000,50" as 1000.50); any
// other text (empty, "1.000.000,00", "5 000 руб.") gives none, and every
// signature limited by an amount is asked then. And its currency (Curr): the
// number, or the letter code looked up among the currencies; -1 unknown.
// Each of one row, read once: the LIMIT keeps a server's planner from
// writing the amount's text out again at every use of it (hundreds of
// subplans, a tenth of a second to plan at every call).
#define ORN_AMOUNT(id, type)                                                                                 \
    "(SELECT CASE WHEN v.V <> '' AND length(v.V) <= 18 AND v.V GLOB '[0-9]*' AND NOT v.V GLOB "              \
    "'*[^0-9.,]*' AND length(v.V) - length(replace(replace(v.V, '.', ''), ',', '')) <= 1 AND length(v.V) - " \
    "instr(v.P || '.', '.') <= 2 AND instr(v.P || '.', '.') <= 16 THEN CAST(v.P AS INTEGER) * 100 + CASE "    \
    "WHEN instr(v.P, '.') > 0 THEN CAST(substr(substr(v.P, instr(v.P, '.') + 1) || '00', 1, 2) AS INTEGER) " \
    "ELSE 0 END END AS Cents, CASE WHEN v.C = '' THEN 933 ELSE coalesce(nullif(CAST(v.C AS INTEGER), 0), "    \
    "(SELECT min(ac.AnalyticCode) FROM AnalyticCodes ac WHERE ac.Task = 0 AND ac.AnalyticType = 4 AND "       \
    "upper(ac.Measure) = v.C), -1) END AS Curr FROM (SELECT w.V AS V, replace(w.V, ',', '.') AS P, w.C AS C " \
    "FROM (SELECT CASE WHEN " type " IN " ORN_CURRENCY_TYPES " THEN " ORN_AMOUNT_TEXT(id, "'005'", "'M05'")    \
    " ELSE " ORN_AMOUNT_TEXT(id, "'004'", "'A04'") " END AS V, upper(trim(coalesce(CASE WHEN " type           \
    " IN " ORN_CURRENCY_TYPES " THEN coalesce(" ORN_FIRST_PARAM(id, "'026'") ", " ORN_FIRST_PARAM(            \
        id, "'I32', 'ISO'") ") ELSE " ORN_FIRST_PARAM(id, "'ISO', 'I32'") " END, ''))) AS C LIMIT 1) w) v "      \
    "LIMIT 1)"

// The amount rules of a line `t` for the currency of `a`.
#define ORN_LINE_RULES                                                                                       \
    "FROM OrnSumSignRules r WHERE r.QueryType = t.QueryType AND r.OfficerID = CASE WHEN t.GroupID = 0 THEN " \
    "t.Officer ELSE t.GroupID END AND r.IsGroup = CASE WHEN t.GroupID = 0 THEN 0 ELSE 1 END AND r.CurrCode " \
    "= a.Curr"

// The users' and groups' lines a query asks for: officer (0 for a group),
// group (0 for a user), position (Ord), name (Caption), whether the rule
// holds for the query's amount (Applies 1; outside an amount range 0: a
// currency without a range of its own keeps the signature required, a range
// limits only the currency it is set for, and an amount not read whole keeps
// every signature a range limits) and whether it is signed (Present 1: the
// user, or any member of the group, signed the query's text).
#define ORN_USER_SIGN_LINES(id, type)                                                                        \
    "SELECT t.Officer AS Officer, t.GroupID AS GroupID, t.Obligatory AS Ord, CASE WHEN t.GroupID = 0 THEN "  \
    "(SELECT o.Name FROM Officers o WHERE o.OfficerID = t.Officer) ELSE (SELECT g.Name FROM UserGroups g "    \
    "WHERE g.GroupID = t.GroupID) END AS Caption, CASE WHEN " type " NOT IN " ORN_AMOUNT_TYPES " OR a.Cents " \
    "IS NULL OR NOT EXISTS (SELECT 1 " ORN_LINE_RULES ") OR EXISTS (SELECT 1 " ORN_LINE_RULES " AND a.Cents " \
    ">= CAST(r.MinSum * 100 + 0.5 AS INTEGER) AND (CAST(r.MaxSum * 100 + 0.5 AS INTEGER) = 0 OR a.Cents <= " \
    "CAST(r.MaxSum * 100 + 0.5 AS INTEGER))) THEN 1 ELSE 0 END AS Applies, CASE WHEN t.GroupID = 0 THEN "     \
    "CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = " id " AND s.Kind = 0 AND s.Num = 0 "   \
    "AND " SIGNED_WITH_KEY_OF("s", "t.Officer", "=") ") THEN 1 ELSE 0 END ELSE CASE WHEN EXISTS (SELECT 1 "  \
    "FROM UserGroupMembers m JOIN OrnQuerySign s ON s.QueryID = " id " AND s.Kind = 0 AND s.Num = 0 WHERE "   \
    "m.GroupID = t.GroupID AND " SIGNED_WITH_KEY_OF("s", "m.OfficerID", "=") ") THEN 1 ELSE 0 END END AS "    \
    "Present FROM " ORN_AMOUNT(id, type) " a CROSS JOIN OrnQueryTypeSign t WHERE t.QueryType = " type         \
    " AND t.Obligatory > 0 AND ((t.GroupID = 0 AND EXISTS (SELECT 1 FROM Officers o WHERE o.OfficerID = "     \
    "t.Officer)) OR (t.GroupID <> 0 AND EXISTS (SELECT 1 FROM UserGroups g WHERE g.GroupID = t.GroupID)))"

// The users and groups required for a query (within their amount ranges)
// that have not signed it, by name (Caption).
#define ORN_USERS_LACKING(id, type)                                                                          \
    "SELECT coalesce(u.Caption, '') AS Caption FROM (" ORN_USER_SIGN_LINES(                                   \
        id, type) ") u WHERE u.Applies = 1 AND u.Present = 0"

// What a query lacks, one row of the signature's name each (Caption): a
// right its type's rules (and those of every type) ask that no signature of
// its text carries, by the rule's caption, and a user or group required for
// it (within its amount range) that has not signed it, by his or its name.
#define ORN_SIGNATURES_LACKING(id, type)                                                                     \
    "SELECT coalesce(nullif(r.Caption, ''), CAST(r.SignRight AS TEXT)) AS Caption FROM OrnSignRules r WHERE " \
    "r.QueryType IN (0, " type ") AND NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = " id         \
    " AND s.Kind = 0 AND s.Num = 0 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) UNION ALL "         \
    ORN_USERS_LACKING(id, type)

// Whether an administrator signed the query's text: the signing session's
// officer stored with the signature (or, for a signature stored without one,
// its key's officer) holds the administrators' role.
#define ORN_SIGNED_BY_ADMINISTRATOR(id)                                                                      \
    "EXISTS (SELECT 1 FROM OrnQuerySign s JOIN OfficerRoles ar ON ar.RoleID = 0 WHERE s.QueryID = " id        \
    " AND s.Kind = 0 AND s.Num = 0 AND " SIGNED_WITH_KEY_OF("s", "ar.OfficerID", "=") ")"
