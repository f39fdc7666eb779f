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

// Adds (create) or changes the client and its purpose in one transaction on
// MainConnection: 1, or the first failing result with nothing written.
long StoreRegularClient(sRegularClient& client, bool create);
