// The part of an order's Message-ID that nobody outside the office can
// guess: a random key made at the order's first sending and kept with it in
// the database, so that every computer and session sends a repeat under the
// same identity (the bank knows a repeat by it) and a changed text under
// another.
#pragma once
#include "platform/win/afx.h"

class MarvoSql;

namespace brennox {

// The Message-ID's part for the order's sending named by `sending` (what
// tells the order's sendings apart: empty for its first): a digest of the
// order's key with it. Makes and keeps the key at the order's first
// sending. An order that went, or may have gone, before it had a key (a
// program of before sent it) gets no part: its repeats keep the identity it
// went with. False, with the part empty, when the key can be neither read
// nor kept: the order does not go then.
bool SendingPart(MarvoSql& sql, const char* client, long queryId, const CString& sending, CString& part);

} // namespace brennox
