// The reserve mail servers: up to five pairs, each at a level from 1 to 5,
// kept in the mail section (or its local-network branch when no dial-up
// connection is used).
#pragma once
#include <functional>
#include <vector>

#include "platform/win/cstring.h"

struct sReserveServer {
    long Level = 0;     // 1 to 5; 0 for none
    CString LevelText;  // "Уровень %d"
    CString KeyPair;    // "ReservePOP3_%d/ReserveSMTP_%d"
    CString POP3, SMTP; // the servers

    // Writes the pair under its level's two values; a pair without a level is not written.
    void Save(const CString& bankSuffix, long useRas) const;
};

// Exactly five pairs, for the levels 1 to 5 in order; a pair missing either
// server comes back empty and without a level.
void LoadReserveServers(std::vector<sReserveServer>& list, const CString& bankSuffix, long useRas);

// The bank's list of reserve servers, read by value("ReservePOP3_n") and
// value("ReserveSMTP_n"): when any of the ten is given, every level 1 to 5 is
// saved (an empty pair clears its level). Whether the list was saved.
bool SaveBankReserveServers(const std::function<CString(const char*)>& value, const CString& bankSuffix,
                            long useRas);
