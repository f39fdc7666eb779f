// The signatures the administrator asks of users and groups of users per
// query type (OrnQueryTypeSign, with the amount ranges of OrnSumSignRules):
// one text of the rule, read by the signing's list of what a query lacks, by
// the signatures list and by the office server's rule on sending.
#pragma once
#include <string>

namespace orn::db {

// The users' and groups' lines a query asks for, `id` and `type` the query's
// ID and type as SQL expressions: officer (0 for a group), group (0 for a
// user), position, name, whether the rule holds for the query's amount
// (Applies 1; outside an amount range 0) and whether it is signed (Present 1:
// the user, or any member of the group, signed the query's text with his
// key).
std::string UserSignLinesSql(const std::string& id, const std::string& type);

// On an office's server: orn_signatures_missing(id, type), whether a query
// lacks a signature of the rights its type asks or of a user or group the
// administrator made required for it.
std::string SignaturesMissingFunction();

} // namespace orn::db
