// The right a user's key carries for him, as an administrator trusted it: the
// one of his own certificate (by his personal number), or of his officer's key
// name that no other officer's number holds; a revoked or a bank's key
// carries none. Written once for every engine: the embedded engine's SQL,
// which the server's translation reads.
#pragma once

// A select of the right ('1', '2', '12', or '' for a right the signatures do
// not count) of the key `key` (any key of his where it is '') for the officer
// `officer`; no row where nothing is trusted for them.
#define ORN_KEY_RIGHT(officer, key)                                                                          \
    "SELECT CASE WHEN k.SignRight IN (1, 2, 12) THEN CAST(k.SignRight AS TEXT) ELSE '' END FROM "            \
    "SUOK_CERTS k JOIN Officers o ON o.OfficerID = " officer " WHERE (" key " = '' OR k.OpenKeyID = " key    \
    ") AND k.OpenKeyID <> '' AND k.IsBank = 0 AND k.State = 0 AND ((o.SerialNumber <> '' AND "              \
    "o.SerialNumber = k.SerialNumber) OR (o.KeyName <> '' AND o.KeyName = k.OpenKeyID AND NOT EXISTS "      \
    "(SELECT 1 FROM Officers x WHERE x.OfficerID <> o.OfficerID AND x.SerialNumber <> '' AND "               \
    "x.SerialNumber = k.SerialNumber))) ORDER BY (o.SerialNumber <> '' AND o.SerialNumber = k.SerialNumber) " \
    "DESC, k.ID DESC LIMIT 1"
