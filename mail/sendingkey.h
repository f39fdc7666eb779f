// The part of an order's Message-ID that nobody outside the office can
// guess: drawn from the order's key, the HMAC of the secret the office's
// database got when it was made over the order's client and ID, so that
// every computer, session and copy of the database (a restored backup too)
// sends a repeat under the same identity (the bank knows a repeat by it) and
// a changed text, named by its sending, under another. An order that went
// under a key of before (a random one kept among the mail's marks) keeps it.
#pragma once
#include <map>
#include <vector>

#include "platform/win/afx.h"

class MarvoSql;

namespace brennox {

// The Message-ID's part for the order's sending named by `sending` (what
// tells the order's sendings apart: empty for its first): a digest of the
// order's key with it. An order that went, or may have gone, before its
// database had the secret with no key (a program of before sent it) gets no
// part: its repeats keep the identity it went with. False, with the part
// empty, when the key cannot be had (nor by a user the exchange's keys are
// not given to): the order does not go then.
bool SendingPart(MarvoSql& sql, const char* client, long queryId, const CString& sending, CString& part);

// An order's key as a batch read it: `none` where the order went, or may
// have gone, before it had one.
struct SendingKey {
    bool none = false;
    CString key;
};
// The keys of the orders `ids` (a batch this session has just claimed),
// with two statements for the whole batch and no write: the orders'
// sendings then ask nothing of the database for their Message-IDs. Adds to
// `keys` those it could settle; an order left out takes its key by
// SendingPart.
void PrepareSendingKeys(MarvoSql& sql, const char* client, const std::vector<long>& ids,
                        std::map<long, SendingKey>& keys);
// SendingPart's part of a key PrepareSendingKeys settled.
CString SendingPartOf(const SendingKey& key, const CString& sending);

} // namespace brennox
