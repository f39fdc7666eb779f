// A row of the card index's current state (documents waiting for payment),
// filled from named fields, sorted by a list of column keys.
#pragma once
#include <cstdint>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"

class sCardStateRow {
public:
    sCardStateRow() = default;
    sCardStateRow(const sCardStateRow&) = default;
    sCardStateRow& operator=(const sCardStateRow&) = default;
    virtual ~sCardStateRow() = default;

    // Takes one received field by its name ("DateDoc" or "DocDate", "DatePom"
    // or "Date", "SrokPlt", "NDoc", "MFO", "AccKorr", "Amount", "StartAmount",
    // "CurrCode"; edition 7 reads the amounts from "AmountQ" and
    // "StartAmountQ"). Dates are read in the process's date layout.
    void SetField(const char* name, const char* value, int bankNo);

    // 1 when this row sorts after the other, -1 before, 0 equal on every key.
    // Keys: 1 document date, 2 placement date, 3 payment term, 4 number,
    // 5 bank code, 6 correspondent account (then currency; always decides),
    // 7 amount, 8 start amount, 9 currency code.
    virtual int Compare(const sCardStateRow& other, const std::vector<int>& keys) const;

    long Value1 = 0;
    intptr_t Value2 = 0;
    Date DateDoc{0L};
    Date DatePom{0L};
    Date SrokPlt{0L};
    long NDoc = 0;
    CString MFO;
    IBAN AccKorr;
    double Amount = 0;
    double StartAmount = 0;
    CString CurrCode;
};
