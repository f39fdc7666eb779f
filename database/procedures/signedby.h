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

// A signature of the officer `o` that counts for his line of a signing rule:
// his (SIGNED_WITH_KEY_OF), and of a key no administrator took back: a key
// with a client's certificate out of trust (State not 0: revoked, or only
// registered by its user) counts only while another certificate of it in
// state 0 ties it to him as his signing asked it (SigningRight: under his
// personal number, or his officer's key that no other officer's number
// holds). A key revoked since its signature counts for nobody.
#define SIGNED_WITH_TRUSTED_KEY_OF(s, o)                                                                     \
    "(" SIGNED_WITH_KEY_OF(s, o, "=") " AND (NOT EXISTS (SELECT 1 FROM SUOK_CERTS kr WHERE kr.OpenKeyID = " s \
    ".KeyID AND kr.IsBank = 0 AND kr.State <> 0) OR EXISTS (SELECT 1 FROM Officers ko JOIN SUOK_CERTS kc ON " \
    "kc.OpenKeyID = " s ".KeyID AND kc.IsBank = 0 AND kc.State = 0 WHERE ko.OfficerID = " o " AND ((ko."       \
    "SerialNumber <> '' AND ko.SerialNumber = kc.SerialNumber) OR (ko.KeyName <> '' AND ko.KeyName = "        \
    "kc.OpenKeyID AND NOT EXISTS (SELECT 1 FROM Officers kx WHERE kx.OfficerID <> ko.OfficerID AND "          \
    "kx.SerialNumber <> '' AND kx.SerialNumber = kc.SerialNumber))))))"
