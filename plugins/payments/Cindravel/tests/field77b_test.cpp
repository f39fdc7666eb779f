// Dunstaval's budget details: field 77B built from its parts, read back, and
// the check's rules on it, a date that is no date included.
#include <gtest/gtest.h>

#include "core/carbonel/date.h"
#include "plugins/payments/common/swift77b.h"

namespace {

using swift::BuildField77B;
using swift::CheckField77B;
using swift::ParseField77B;
using swift::sField77B;

TEST(Field77B, IsBuiltFromItsPartsInThreeLines) {
    sField77B p;
    EXPECT_EQ(CString(""), BuildField77B("000", p));
    EXPECT_EQ(CString("/N10/0/N4/0\r\n/N5/0/N6/0/N7/0\r\n/N8/0/N9/0"), BuildField77B("S01", p));
    p.TaxPayType = "NS";
    p.KBK = "1821010101101100011099999"; // cut to 20
    p.OKATO = "45286560000";
    p.TaxBasis = "TP";
    p.PeriodKind = "MS";
    p.PeriodNumber = 3;
    p.PeriodYear = 2005;
    p.TaxDocNumber = "12345678901234567890";
    p.TaxDocDate = Date(15, 3, 2005);
    EXPECT_EQ(CString("/N10/NS/N4/18210101011011000110\r\n/N5/45286560000/N6/TP/N7/MS.03.2005\r\n/N8/123456789012345/"
                      "N9/15.03.2005"),
              BuildField77B("S01", p));
    const struct {
        const char* basis;
        const char* kind;
        const char* customs;
        const char* n7;
    } cases[] = {
        {"TP", "GD", "", "GD.00.2005"}, {"TP", "0", "", "0"},        {"TR", "MS", "", "0"},
        {"DE", "", "10702020", "10702020"}, {"BF", "MS", "123", "0"}, {"AP", "", "", "0"},
    };
    for (const auto& c : cases) {
        sField77B q;
        q.TaxBasis = c.basis;
        q.PeriodKind = c.kind;
        q.PeriodNumber = 5;
        q.PeriodYear = 2005;
        q.CustomsCode = c.customs;
        EXPECT_NE(-1, BuildField77B("S02", q).Find(CString("/N7/") + c.n7 + "\r\n")) << c.basis << " " << c.kind;
    }
}

TEST(Field77B, IsReadBackWithoutThrowing) {
    sField77B p = ParseField77B("/N10/NS/N4/182\r\n/N5/452/N6/TP/N7/KV.01.2005\r\n/N8/0/N9/0");
    EXPECT_EQ(CString("NS"), p.TaxPayType);
    EXPECT_EQ(CString("182"), p.KBK);
    EXPECT_EQ(CString("452"), p.OKATO);
    EXPECT_EQ(CString("TP"), p.TaxBasis);
    EXPECT_EQ(CString("KV"), p.PeriodKind);
    EXPECT_EQ(1, p.PeriodNumber);
    EXPECT_EQ(2005, p.PeriodYear);
    EXPECT_EQ(0, p.TaxDocDate.ToLong());
    // An N9 written with slashes is gathered again.
    p = ParseField77B("/N8/7/N9/15/03/2005");
    EXPECT_EQ(Date(15, 3, 2005).ToLong(), p.TaxDocDate.ToLong());
    // Dates that are no dates come back empty, never thrown.
    p = ParseField77B("/N6/TR/N7/31.02.2010\r\n/N8/0/N9/45.13.2005");
    EXPECT_EQ(0, p.PeriodDate.ToLong());
    EXPECT_EQ(0, p.TaxDocDate.ToLong());
    p = ParseField77B("/N7/1234567890");
    EXPECT_EQ(CString("1234567890"), p.CustomsCode);
}

TEST(Field77B, TheCheckRefusesWhatTheBasisNeeds) {
    const struct {
        const char* status;
        const char* text;
        long result;
        int focus;
    } cases[] = {
        {"S01", "", -11, 7701},
        {"000", "", 1, 0},
        {"S01", "/N6/TP/N7/MS.01.2024", 1, 0},
        {"S01", "/N6/TP/N7/GD.00.2024", 1, 0},
        {"S01", "/N6/TP/N7/MS.00.2024", -1, 7710},
        {"S01", "/N6/TP/N7/MS.01.0000", -1, 7711},
        {"S01", "/N6/XX", -1, 7709},
        {"S01", "/N5/1", -1, 7709},
        {"S01", "/N6/0/N7/xx", 1, 0},
        {"S01", "/N6/TR/N7/0", -1, 7712},
        {"S01", "/N6/TR/N7/15.03.2005", 1, 0},
        // A date of the date's shape that is no calendar date: refused, not thrown.
        {"S01", "/N6/TR/N7/31.02.2010", -1, 7712},
        {"S01", "/N6/DE/N7/0", -1, 7712},
        {"S01", "/N6/DE/N7/10702020", 1, 0},
    };
    for (const auto& c : cases) {
        const swift::Field77BRefusal r = CheckField77B(c.status, c.text);
        EXPECT_EQ(c.result, r.result) << c.text;
        EXPECT_EQ(c.focus, r.focus) << c.text;
        EXPECT_EQ(c.result == 1, r.message.IsEmpty()) << c.text;
    }
}

} // namespace
