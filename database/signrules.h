// The signatures the administrator asks of users and groups of users per
// query type (OrnQueryTypeSign, with the amount ranges of OrnSumSignRules):
// one text of the rule (signlines.h), read by the signing's list of what a
// query lacks, by the signatures list and by the office server's rule on
// sending; what the steps into the sending states, a user's change of a
// ready query and the exchange before a query goes ask of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orn::db {

class Database;

// The requests the program stores ready to send (17) unsigned, for the
// exchange to sign as its message: the version request and the upgrade's
// report (21, 24), the new key's and the certificate's requests (28, 128),
// the accounts' requests (193 IBAN, 196), the card and RBS numbers' (200),
// the statements' attachments and MT940 (400, 600, 601), the card index's
// acceptance journal and state (401, 900). ORN_UNSIGNED_REQUEST
// (procedures/common.h) names the same.
inline constexpr int64_t kUnsignedRequestTypes[] = {21, 24, 28, 128, 193, 196, 200, 400, 401, 600, 601, 900};

// Whether a query of the type goes ready to send unsigned (kUnsignedRequestTypes).
bool GoesUnsigned(int64_t type);

// On an office's server: orn_goes_unsigned(type), GoesUnsigned.
std::string GoesUnsignedFunction();

// The names of the signatures a query lacks, joined by ", " (empty: none).
std::string LackingSignatures(Database& db, int64_t id, int64_t type);

// A user's write of a query's text (`writer` the writing session's officer)
// leaves the other officers' signatures of it as of an earlier text
// (Earlier 1): they count for no signing rule till made anew, and a query
// that then lacks one waits for it (16 to 28; the sending states as
// TakeBackFromSending takes them back). On an office's server with the
// users' own logins the server's trigger does it (orn_text_written).
void TextWrittenBy(Database& db, int64_t id, int64_t writer);

// The trigger by which a client's certificate taken out of trust (its State
// no longer 0) takes the queries signed with its key that have not gone (16
// or 17, claimed by no sending) back to 28: on a server those that now lack
// a signature of their rule (orn_key_untrusted, the owner's), on the
// embedded engine every one.
void CreateUntrustedKeyTrigger(Database& db);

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

// On an office's server: orn_rule_lacking(id, type, users), what the query
// lacks of the whole rule (or, users, of the users and groups required for
// it) as the caller's own rights read it, one name a row: the statement the
// steps' check runs, planned for the query's type at every call.
std::string RuleLackingFunction();

// On an office's server: orn_sign_list(id, type), the rows of OrnGetListSign.
std::string SignListFunction();

// What a query lacks as the exchange asks it before the query goes (the
// procedure OrnSignaturesLacking, @QueryID: one row of a name each): what the
// steps ask (LackingSignatures), but of a text an administrator signed only
// the users and groups required for it, and nothing of the requests that go
// unsigned. `whole`, on an office's server with the users' own logins: read
// whatever the caller's rights hide, as the exchange and the administrators
// read it (orn_send_signatures_lacking).
std::vector<std::string> SendingLacking(Database& db, int64_t id, bool whole);

} // namespace orn::db

namespace orn::db {

// Of the queries of `ids` that the officer of the rights reads (QueryReadBy;
// officer 0, an administrator or a connection of none of the users, reads
// every one; on an office's server with the users' own logins the row
// policies hide the rest besides), whether the rules ask users' or groups'
// signatures of each (the one rule text, ORN_USER_SIGN_LINES): 0 none for
// its type, 1 every one signed or outside its amount, 2 one still missing.
// A query not there, or not read, gives no row. On the server one call of
// orn_users_signs_asked, whose plans the session keeps.
struct UsersSignsRow {
    int64_t id;
    int state;
};
std::vector<UsersSignsRow> UsersSignsAsked(Database& db, const std::vector<int64_t>& ids, int64_t officer);

// On an office's server: orn_users_signs_asked(ids, officer), what
// UsersSignsAsked answers, the IDs given as their numbers joined by ",".
std::string UsersSignsAskedFunction();

} // namespace orn::db
