// The signatures an older program stored carry no right (it kept none with
// them): the signing rules count none of them, and its ready orders would be
// held at every session for the first signature they have. Brought up, an
// older signature takes the right its key carried for its officer, as a
// signature made now would; an order ready to send whose signature nothing
// gives a right goes back to be signed again (28, short of a signature).
#include "database.h"
#include "keyright.h"
#include "procedures/common.h"
#include "schema.h"
#include "signlines.h"

namespace orn::db {

namespace {

// An older signature: one that names no right the rules count.
#define ORN_OLDER_SIGNATURE(s) s ".SignRight IN ('', '0')"

// The officer of the signature row OrnQuerySign: its session's, or else its
// key's where one officer alone has it (his key name, or his certificate by
// his personal number).
#define ORN_OLDER_SIGNER                                                                                     \
    "(CASE WHEN OrnQuerySign.Officer <> 0 THEN OrnQuerySign.Officer ELSE (SELECT CASE WHEN count(*) = 1 "   \
    "THEN min(so.OfficerID) END FROM Officers so WHERE (so.KeyName <> '' AND so.KeyName = "                 \
    "OrnQuerySign.KeyID) OR (so.SerialNumber <> '' AND EXISTS (SELECT 1 FROM SUOK_CERTS sc WHERE "          \
    "sc.OpenKeyID = OrnQuerySign.KeyID AND sc.IsBank = 0 AND sc.State = 0 AND sc.SerialNumber = "           \
    "so.SerialNumber))) END)"

// The right the row's key carried for its officer ('' where nothing tells it).
#define ORN_OLDER_RIGHT "coalesce((" ORN_KEY_RIGHT(ORN_OLDER_SIGNER, "OrnQuerySign.KeyID") "), '')"

} // namespace

void GiveOlderSignaturesTheirRights(Database& db) {
    // Every piece of a signature takes the same right; none takes the place
    // of a piece of that right stored already.
    db.Exec("UPDATE OrnQuerySign SET SignRight = " ORN_OLDER_RIGHT " WHERE " ORN_OLDER_SIGNATURE(
        "OrnQuerySign") " AND " ORN_OLDER_RIGHT " <> '' AND NOT EXISTS (SELECT 1 FROM OrnQuerySign d WHERE "
                        "d.QueryID = OrnQuerySign.QueryID AND d.Kind = OrnQuerySign.Kind AND d.FileName = "
                        "OrnQuerySign.FileName AND d.Num = OrnQuerySign.Num AND d.SignRight = " ORN_OLDER_RIGHT
                        ")");
    // A ready order (not one a session claimed: it may have gone) whose older
    // signature got no right and that lacks one the rules ask: to be signed again.
    db.Exec("UPDATE OrnQuery SET Status = 28 WHERE Status = 17 AND NOT " ORN_UNSIGNED_REQUEST(
        "OrnQuery") " AND EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = OrnQuery.ID AND s.Kind = 0 "
                    "AND " ORN_OLDER_SIGNATURE("s") ") AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE "
                    "k.QueryID = OrnQuery.ID) AND EXISTS (" ORN_SIGNATURES_LACKING("OrnQuery.ID",
                                                                                   "OrnQuery.QueryType") ")");
}

} // namespace orn::db
