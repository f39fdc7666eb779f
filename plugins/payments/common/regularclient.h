// A regular client of the rouble payments: its record (analytic type 800) and
// its purpose record (type 803, the same code), written together or not at all.
#pragma once
#include "platform/win/cstring.h"

struct sRegularClient {
    long Code = 0; // 0 for a new client: the store gives it its code
    CString Name;
    long BankCode = 0;
    CString Account;
    CString UNN;
    CString CBU;
    CString Purpose; // up to 590 characters, kept in three pieces
};

// Adds (create) or changes the client and, with withPurpose, its purpose in
// one transaction on MainConnection: 1, or the first failing result with
// nothing written. A change writes only these fields into the stored record:
// its other relations, further contents and open mark stay as they are. A new
// client whose code cannot be had is not added.
long StoreRegularClient(sRegularClient& client, bool create, bool withPurpose = true);
