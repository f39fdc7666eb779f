// Who made a stored signature: the signing and its withdrawal, and the
// signing rules that ask a user's own signature, tie a key to its officer the
// same way.
#pragma once

// A signature made by the officers `o` (compared by `same`): the officer of
// the signing session stored with it (Officer), whatever key names officers
// share. A signature stored without one (0: before the officer was kept, or
// by the owner's own sessions) is tied by its key: his key, or the key of a
// client's certificate an administrator trusted (State 0) under his personal
// number, as the server ties a key to its signer (orn_signing_right); a
// certificate a user registered himself, or one revoked, ties the key to
// nobody. `s` names OrnQuerySign.
#define SIGNED_WITH_KEY_OF(s, o, same)                                                                       \
    "(CASE WHEN " s ".Officer <> 0 THEN " s ".Officer " same " " o " ELSE EXISTS (SELECT 1 FROM Officers so " \
    "WHERE so.OfficerID " same " " o " AND ((so.KeyName <> '' AND so.KeyName = " s ".KeyID) OR "              \
    "(so.SerialNumber <> '' AND EXISTS (SELECT 1 FROM SUOK_CERTS sc WHERE sc.OpenKeyID = " s ".KeyID AND "    \
    "sc.IsBank = 0 AND sc.State = 0 AND sc.SerialNumber = so.SerialNumber)))) END)"
