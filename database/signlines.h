// The text of the users' and groups' signing lines a query asks (the rules of
// OrnQueryTypeSign within the amount ranges of OrnSumSignRules), written once
// as SQL for every engine (the server's translation reads it) with the
// query's ID and type as SQL expressions given as literals: the signing rules
// (signrules.h) and the signatures list read the same text.
#pragma once

#include "procedures/signedby.h"

// The types whose required signatures the amount rules limit, and those of
// them whose amount is "005" (orderamount.h: which field is the amount).
#define ORN_AMOUNT_TYPES "(9, 18, 29, 48, 49, 62)"
#define ORN_CURRENCY_TYPES "(18, 48, 49)"

// A parameter's text (`name` an SQL text literal) as the program loads it:
// its first row, then the rows that follow it in order whose names continue
// it ("name#1", ...), joined; an amount is never longer than three pieces,
// and a fourth makes the text one nobody reads (".." has no digits). The
// store refuses pieces stored otherwise (PieceRefused), so that their names
// and their order read the same.
#define ORN_PARAM_PIECE(id, k)                                                                               \
    "coalesce((SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NumParam > k.B AND "   \
    "p.NumParam < k.E ORDER BY p.NumParam LIMIT 1 OFFSET " k "), '')"
#define ORN_PARAM_TEXT(id, name)                                                                             \
    "(SELECT CASE WHEN k.B IS NULL THEN '' WHEN EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = " \
    id " AND p.NumParam > k.B AND p.NumParam < k.E ORDER BY p.NumParam LIMIT 1 OFFSET 3) THEN '..' ELSE "      \
    "coalesce((SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NumParam = k.B), '') "  \
    "|| " ORN_PARAM_PIECE(id, "0") " || " ORN_PARAM_PIECE(id, "1") " || " ORN_PARAM_PIECE(                     \
        id, "2") " END FROM (SELECT b.N AS B, coalesce((SELECT min(x.NumParam) FROM OrnQueryInputParam x WHERE " \
    "x.QueryID = " id " AND x.NumParam > b.N AND substr(x.NameParam, 1, length(" name ") + 1) <> (" name        \
    " || '#')), 9223372036854775807) AS E FROM (SELECT min(p.NumParam) AS N FROM OrnQueryInputParam p WHERE " \
    "p.QueryID = " id " AND p.NameParam = " name ") b) k)"
// Whether an amount's text reads as zero or none (orderamount.h's ZeroText).
#define ORN_ZERO_TEXT(t) "(replace(replace(replace(replace(" t ", '0', ''), '.', ''), ',', ''), ' ', '') = '')"
// The first non-empty row of the names given (an SQL list).
#define ORN_FIRST_PARAM(id, names)                                                                           \
    "(SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = " id " AND p.NameParam IN (" names           \
    ") AND trim(p.Value) <> '' ORDER BY p.NumParam LIMIT 1)"
// The amount's text and its currency's, chosen as orderamount.h's
// AmountField chooses (`m` the order's amount, `x` the converted one where a
// conversion is asked, `o` a payment order's "A04", `c` the amount's
// currency, `cc` the conversion's): ".." where both amounts of a conversion
// are given.
#define ORN_AMOUNT_CHOICE(type)                                                                              \
    "CASE WHEN x.K = 1 AND NOT " ORN_ZERO_TEXT("x.M") " AND NOT " ORN_ZERO_TEXT("x.X") " THEN '..' WHEN NOT " \
    ORN_ZERO_TEXT("x.M") " OR (x.M <> '' AND x.X = '') THEN x.M WHEN x.K = 1 AND x.X <> '' THEN x.X WHEN "    \
    "x.M <> '' THEN x.M WHEN " type " NOT IN " ORN_CURRENCY_TYPES " THEN x.O ELSE '' END"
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
    "FROM (SELECT replace(trim(" ORN_AMOUNT_CHOICE(type) "), ' ', '') AS V, upper(trim(coalesce(CASE WHEN "    \
    "x.K = 1 AND x.X <> '' AND " ORN_ZERO_TEXT("x.M") " AND NOT (x.M <> '' AND x.X = '') THEN x.CC ELSE x.C " \
    "END, ''))) AS C FROM (SELECT CASE WHEN " type " IN " ORN_CURRENCY_TYPES " THEN " ORN_PARAM_TEXT(          \
        id, "'005'") " ELSE " ORN_PARAM_TEXT(id, "'004'") " END AS M, CASE WHEN z.K = 1 THEN " ORN_PARAM_TEXT(  \
        id, "'AmConv'") " ELSE '' END AS X, CASE WHEN " type " IN " ORN_CURRENCY_TYPES " THEN '' ELSE "        \
    ORN_PARAM_TEXT(id, "'A04'") " END AS O, z.K AS K, CASE WHEN " type " IN " ORN_CURRENCY_TYPES " THEN "      \
    "coalesce(" ORN_FIRST_PARAM(id, "'026'") ", " ORN_FIRST_PARAM(id, "'I32', 'ISO'") ") ELSE "               \
    ORN_FIRST_PARAM(id, "'ISO', 'I32'") " END AS C, " ORN_FIRST_PARAM(id, "'CurrConv'") " AS CC FROM (SELECT " \
    "CASE WHEN " ORN_PARAM_TEXT(id, "'Conv'") " NOT IN ('', '0') THEN 1 ELSE 0 END AS K) z LIMIT 1) x LIMIT "  \
    "1) w) v LIMIT 1)"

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
// user signed the query's text with a key still trusted for him, or a
// member of the group did who has no line of his own in the type's rule:
// one officer's signature fills one line).
#define ORN_USER_SIGN_LINES_OF(id, type, amount)                                                             \
    "SELECT t.Officer AS Officer, t.GroupID AS GroupID, t.Obligatory AS Ord, CASE WHEN t.GroupID = 0 THEN "  \
    "(SELECT o.Name FROM Officers o WHERE o.OfficerID = t.Officer) ELSE (SELECT g.Name FROM UserGroups g "    \
    "WHERE g.GroupID = t.GroupID) END AS Caption, CASE WHEN " type " NOT IN " ORN_AMOUNT_TYPES " OR a.Cents " \
    "IS NULL OR NOT EXISTS (SELECT 1 " ORN_LINE_RULES ") OR EXISTS (SELECT 1 " ORN_LINE_RULES " AND a.Cents " \
    ">= CAST(r.MinSum * 100 + 0.5 AS INTEGER) AND (CAST(r.MaxSum * 100 + 0.5 AS INTEGER) = 0 OR a.Cents <= " \
    "CAST(r.MaxSum * 100 + 0.5 AS INTEGER))) THEN 1 ELSE 0 END AS Applies, CASE WHEN t.GroupID = 0 THEN "     \
    "CASE WHEN EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = " id " AND s.Kind = 0 AND s.Num = 0 "   \
    "AND s.Earlier = 0 AND " SIGNED_WITH_TRUSTED_KEY_OF("s", "t.Officer") ") THEN 1 ELSE 0 END ELSE CASE WHEN EXISTS (SELECT "  \
    "1 FROM UserGroupMembers m JOIN OrnQuerySign s ON s.QueryID = " id " AND s.Kind = 0 AND s.Num = 0 AND "    \
    "s.Earlier = 0 WHERE "                                                                                    \
    "m.GroupID = t.GroupID AND NOT EXISTS (SELECT 1 FROM OrnQueryTypeSign t2 WHERE t2.QueryType = "           \
    "t.QueryType AND t2.GroupID = 0 AND t2.Obligatory > 0 AND t2.Officer = m.OfficerID) AND "                 \
    SIGNED_WITH_TRUSTED_KEY_OF("s", "m.OfficerID") ") THEN 1 ELSE 0 END END AS "                              \
    "Present FROM OrnQueryTypeSign t CROSS JOIN " amount " a WHERE t.QueryType = " type " AND t.Obligatory > " \
    "0 AND ((t.GroupID = 0 AND EXISTS (SELECT 1 FROM Officers o WHERE o.OfficerID = t.Officer)) OR "          \
    "(t.GroupID <> 0 AND EXISTS (SELECT 1 FROM UserGroups g WHERE g.GroupID = t.GroupID)))"
// The lines with the amount read in place (the embedded engine: the lines
// come first, so that a type of none reads no amount).
#define ORN_USER_SIGN_LINES(id, type) ORN_USER_SIGN_LINES_OF(id, type, ORN_AMOUNT(id, type))
// On a server the amount is read by its owner's function, one row whatever
// the caller may read (orn_query_amount: none read, every signature an
// amount limits asked), planned once for the session: the rule's functions,
// planned at every call, plan it no more, and the row policy of the text is
// asked once, not at every row.
#define ORN_SERVER_AMOUNT(id, type)                                                                          \
    "(SELECT sa.Cents AS Cents, sa.Curr AS Curr FROM orn_query_amount(" id ", " type ") sa)"

// The users and groups required for a query (within their amount ranges)
// that have not signed it, by name (Caption).
#define ORN_USERS_LACKING_OF(id, type, amount)                                                               \
    "SELECT coalesce(u.Caption, '') AS Caption FROM (" ORN_USER_SIGN_LINES_OF(                                \
        id, type, amount) ") u WHERE u.Applies = 1 AND u.Present = 0"
#define ORN_USERS_LACKING(id, type) ORN_USERS_LACKING_OF(id, type, ORN_AMOUNT(id, type))

// What a query lacks, one row of the signature's name each (Caption): a
// right its type's rules (and those of every type) ask that no signature of
// its text carries (one of an earlier text, Earlier 1, carries none), by the rule's caption, and a user or group required for
// it (within its amount range) that has not signed it, by his or its name.
#define ORN_SIGNATURES_LACKING_OF(id, type, amount)                                                                 \
    "SELECT coalesce(nullif(r.Caption, ''), CAST(r.SignRight AS TEXT)) AS Caption FROM OrnSignRules r WHERE " \
    "r.QueryType IN (0, " type ") AND NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = " id         \
    " AND s.Kind = 0 AND s.Num = 0 AND s.Earlier = 0 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0) " \
    "UNION ALL "                                                                                              \
    ORN_USERS_LACKING_OF(id, type, amount)
#define ORN_SIGNATURES_LACKING(id, type) ORN_SIGNATURES_LACKING_OF(id, type, ORN_AMOUNT(id, type))

// Whether an administrator signed the query's text: the signing session's
// officer stored with the signature (or, for a signature stored without one,
// its key's officer) holds the administrators' role.
#define ORN_SIGNED_BY_ADMINISTRATOR(id)                                                                      \
    "EXISTS (SELECT 1 FROM OrnQuerySign s JOIN OfficerRoles ar ON ar.RoleID = 0 WHERE s.QueryID = " id        \
    " AND s.Kind = 0 AND s.Num = 0 AND " SIGNED_WITH_KEY_OF("s", "ar.OfficerID", "=") ")"
