// The signatures the administrator asks of users and groups of users per
// query type (OrnQueryTypeSign, with the amount ranges of OrnSumSignRules):
// one text of the rule, read by the signing's list of what a query lacks, by
// the signatures list and by the office server's rule on sending.
#pragma once
#include <cstdint>
#include <string>

namespace orn::db {

class Database;

// The users' and groups' lines a query asks for, `id` and `type` the query's
// ID and type as SQL expressions: officer (0 for a group), group (0 for a
// user), position, name, whether the rule holds for the query's amount
// (Applies 1; outside an amount range 0) and whether it is signed (Present 1:
// the user, or any member of the group, signed the query's text with his
// key).
std::string UserSignLinesSql(const std::string& id, const std::string& type);

// What a query lacks, one row of the signature's name each (Caption): a
// right its type's rules (and those of every type) ask that no signature of
// its text carries, by the rule's caption, and a user or group required for
// it (within its amount range) that has not signed it, by his or its name.
std::string SignaturesLackingSql(const std::string& id, const std::string& type);

// Whether a query of the type goes ready to send unsigned: the two requests
// whose forms store them so, for the exchange to sign as its message (the
// statement request, 601, and the card index's request, 401).
bool GoesUnsigned(int64_t type);

// The names of the signatures a query lacks, joined by ", " (empty: none).
std::string LackingSignatures(Database& db, int64_t id, int64_t type);

// A user's change of a ready query's text or signatures: a query in a state
// the exchange sends from (8, 9, 14, 17) goes back to prepared (16), or to 28
// where it lacks a signature still, and goes ready again only through the
// rule (the requests that go unsigned keep their state). Answers whether it
// went back.
bool TakeBackFromSending(Database& db, int64_t id);

// On an office's server: orn_signatures_missing(id, type), whether a query
// lacks a signature of the rights its type asks or of a user or group the
// administrator made required for it; orn_signatures_lacking(id, type) their
// names, as LackingSignatures joins them.
std::string SignaturesMissingFunction();

} // namespace orn::db
