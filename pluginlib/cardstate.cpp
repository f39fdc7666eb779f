/*
 * Fills a row one named field at a time and orders rows by the caller's list of keys. Compare
 * stops at the first key that differs, so earlier keys outweigh later ones.
 */
#include "cardstate.h"

#include <cstdlib>
#include <cstring>

namespace {
template <class T> int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
// strcmp promises only a sign, so its result is brought to -1, 0 or 1.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A text that Date rejects becomes 0, the members' default, instead of ending the filling with an
// exception.
void ReadDate(Date& date, const char* value) {
    try {
        date = value;
    } catch (const DateError&) {
        date = 0L;
    }
}
} // namespace

// Unknown names are ignored, which for bankNo 7 includes plain "Amount". A null value counts as
// empty text, so numbers become 0.
void sCardStateRow::SetField(const char* name, const char* value, int bankNo) {
    const char* v = value ? value : "";
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("DateDoc") || is("DocDate"))
        ReadDate(DateDoc, v);
    else if (is("DatePom") || is("Date"))
        ReadDate(DatePom, v);
    else if (is("SrokPlt"))
        ReadDate(SrokPlt, v);
    else if (is("NDoc"))
        NDoc = std::atol(v);
    else if (is("MFO"))
        MFO = v;
    else if (is("AccKorr"))
        AccKorr.Set(v);
    else if (is(bankNo == 7 ? "AmountQ" : "Amount"))
        Amount = std::atof(v);
    else if (is(bankNo == 7 ? "StartAmountQ" : "StartAmount"))
        StartAmount = std::atof(v);
    else if (is("CurrCode"))
        CurrCode = v;
}

int sCardStateRow::Compare(const sCardStateRow& o, const std::vector<int>& keys) const {
    for (int key : keys) {
        int r = 0;
        switch (key) {
        case 1:
            r = Cmp(DateDoc, o.DateDoc);
            break;
        case 2:
            r = Cmp(DatePom, o.DatePom);
            break;
        case 3:
            r = Cmp(SrokPlt, o.SrokPlt);
            break;
        case 4:
            r = Cmp(NDoc, o.NDoc);
            break;
        case 5:
            r = Sign(std::strcmp(MFO, o.MFO));
            break;
        case 6:
            r = Sign(AccKorr.CompareAlpha(o.AccKorr));
            // Codes compare as numbers: 840 against 933 gives -1. The result is never 0, so keys
            // after 6 are not reached.
            if (r == 0) r = std::atol(CurrCode) < std::atol(o.CurrCode) ? -1 : 1;
            break;
        case 7:
            r = Cmp(Amount, o.Amount);
            break;
        case 8:
            r = Cmp(StartAmount, o.StartAmount);
            break;
        case 9:
            r = Sign(std::strcmp(CurrCode, o.CurrCode));
            break;
        default:
            continue;
        }
        if (r != 0) return r;
    }
    return 0;
}
