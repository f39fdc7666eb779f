// A client of the bank as the journal's parameter dialog shows it.
#pragma once
#include "core/carbonel/date.h"

// A client of the bank by its ID.
struct sClientInfo {
    sClientInfo();
    virtual ~sClientInfo() = default;
    long ClientID = 0;
    long Reserved1 = 0, Reserved2 = 0;
    char UNN[20] = {};
    char Name[256] = {};
    char Address[256] = {};
    Date Date1;
    Date Date2{0L};
    // OrnClientSelect by @ClientID; the procedure's result.
    long Load();
};
