// Who made a stored signature: the signing and its withdrawal, and the
// signing rules that ask a user's own signature, tie a key to its officer the
// same way.
#pragma once

// A signature made with a key of the officers `o` (compared by `same`): his
// key, or the key of a client's certificate an administrator trusted (State
// 0) under his personal number, as the server ties a key to its signer
// (orn_signing_right): a certificate a user registered himself, or one
// revoked, ties the key to nobody. `s` names OrnQuerySign.
#define SIGNED_WITH_KEY_OF(s, o, same)                                                                       \
    "(EXISTS (SELECT 1 FROM Officers so WHERE so.OfficerID " same " " o " AND ((so.KeyName <> '' AND "       \
    "so.KeyName = " s ".KeyID) OR (so.SerialNumber <> '' AND EXISTS (SELECT 1 FROM SUOK_CERTS sc WHERE "     \
    "sc.OpenKeyID = " s ".KeyID AND sc.IsBank = 0 AND sc.State = 0 "                                         \
    "AND sc.SerialNumber = so.SerialNumber)))))"
