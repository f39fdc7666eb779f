// sKartDoc: one document of a card index as the statement module fills it
// for a recall application, and its ordering by a list of sort keys.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"

struct sKartDoc {
    virtual ~sKartDoc() = default;
    long Value1 = 0, Value2 = 0;
    Date DocDate{0L}, Date2{0L}, Date3{0L};
    char Number[20] = {};
    char ReceiverBank[64] = {};
    IBAN ReceiverAccount;
    double Amount1 = 0, Amount = 0;
    long Value3 = 0;
    char ReceiverName[256] = {};
    // -1 when this record goes first, 0 when the keys do not separate the records.
    virtual int Compare(const sKartDoc& other, const std::vector<long>& keys) const;
};
