// The row filters of the registers: which loaded queries a register shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/mirandel/pspnum.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "reestr.h"

using CLIENT_SQUERY::sQuery;

namespace {

CString FParam(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

bool FEmpty(const Date& d) {
    return d.ToLong() == 0;
}

// A date of the default layout; throws on a text that is no date (an empty
// text is the empty date).
Date FDate(const CString& text) {
    // An empty text ends as the zero date and is compared like any other, while the throw for an
    // unreadable one ends in the catch blocks of the Match methods.
    Date d(0L);
    d.Reset(text.GetString(), Date::GetFormat());
    if (d.ToLong() == 0 && !CString(text).Trim().IsEmpty()) throw DateError();
    return d;
}

// Amounts compared at two decimals as their "%030.2f" texts, reversed when
// both are negative.
int FCompareAmounts(double a, double b) {
    // Zero padding to 30 places gives both texts the same length, so strcmp orders them as
    // numbers: 5 against 12.5 compares "...05.00" with "...12.50" and gives -1. A minus sorts
    // before the digits, which puts a negative amount below a positive one. For -5 and -12 the
    // texts compare as -1, and the reversal makes it 1.
    char x[64], y[64];
    std::snprintf(x, sizeof x, "%030.2f", a);
    std::snprintf(y, sizeof y, "%030.2f", b);
    int rc = std::strcmp(x, y);
    rc = rc < 0 ? -1 : rc > 0 ? 1 : 0;
    return x[0] == '-' && y[0] == '-' ? -rc : rc;
}

bool FIsZero(const Money& m) {
    return FCompareAmounts(m.ToDouble(), 0.0) == 0;
}

bool FContains(const CString& text, const CString& part) {
    // The buffers are zeroed and at most 511 characters are copied, so the terminator stays in
    // place; text beyond that is not searched. Both sides go through MakeUpperCyr, so that letter
    // case does not matter. An empty part would be found in any text, and the callers skip the
    // test for it.
    char a[512] = {}, b[512] = {};
    std::strncpy(a, text.GetString(), 511);
    std::strncpy(b, part.GetString(), 511);
    MakeUpperCyr(a);
    MakeUpperCyr(b);
    return std::strstr(a, b) != nullptr;
}

CString FTrimmed(CString s) {
    s.Trim();
    return s;
}

} // namespace

void sReestrFilter::Clear() {
    *this = sReestrFilter();
}

int sReestrFilter::MatchPayment(const sQuery& q) const {
    // Only type 9 supplies a purpose text here, joined from its two parameters so that a phrase
    // running across them is found. Queries of other types have an empty text, so a purpose filter
    // hides them.
    if (!Purpose.IsEmpty()) {
        const CString purpose = q.QueryType == 9 ? FParam(q, "NaznText") + FParam(q, "NaznText1") : CString();
        if (!FContains(purpose, Purpose)) return 0;
    }
    // The purpose and state tests stand before the try, so an unreadable date or amount does not
    // bring back a query that they hide.
    if (State != 0 && State != q.Err.Status) return 0;
    try {
        // The date, number, amount, bank, account and client limits apply to type 9 alone; other
        // types go straight on to the currency test.
        if (q.QueryType == 9) {
            const Date date = FDate(FParam(q, "DatePlt"));
            if (!FEmpty(DateFrom) && date < DateFrom) return 0;
            if (!FEmpty(DateTo) && date > DateTo) return 0;
            if (DocNum != 0 && std::atol(FParam(q, "N_plt").GetString()) != DocNum) return 0;
            const Money amount(FParam(q, "004").GetString());
            if (!FIsZero(AmountFrom) && FCompareAmounts(amount.ToDouble(), AmountFrom.ToDouble()) < 0)
                return 0;
            if (!FIsZero(AmountTo) && FCompareAmounts(amount.ToDouble(), AmountTo.ToDouble()) > 0) return 0;
            if (BankCode != 0) {
                const CString mfo = FParam(q, "MFO2");
                // A BIC unknown to the dictionary is read as a number instead. Only the last three
                // digits count: 123456795 and a bank code of 795 both leave 795 and match.
                long code = CBankDict::GetCodebyBIC(mfo.GetString());
                if (code < 1) code = std::atol(mfo.GetString());
                if (code % 1000 != BankCode % 1000) return 0;
            }
            ::IBAN account;
            account.Set(FParam(q, "KorAcc").GetString());
            if (!Iban.IsEmpty() && !(account == Iban)) return 0;
            if (!ClientName.IsEmpty() && !FContains(FParam(q, "KorName"), ClientName)) return 0;
        }
    } catch (...) {
        return 1; // a date or amount that cannot be read shows the query
    }
    // Zero and negative codes switch this test off. The type decides which parameter holds the
    // currency, and a type without one passes.
    if (DocCurr > 0) {
        const char* name = q.QueryType == 17 ? "Val"
                           : q.QueryType == 18 || q.QueryType == 48 || q.QueryType == 49 || q.QueryType == 62
                               ? "026"
                               : nullptr;
        if (name && std::atol(FParam(q, name).GetString()) != DocCurr) return 0;
    }
    return 1;
}

int sReestrFilter::MatchReceipt(const sQuery& q) const {
    try {
        Date date(0L);
        // Unlike MatchPayment, a receipt date that does not read is tested as the empty date
        // instead of showing the row outright. The amount below is treated the same way and
        // becomes 0, so a positive lower limit hides the row.
        try {
            date = FDate(FTrimmed(FParam(q, "DateZach")));
        } catch (const DateError&) {
            date.ResetZero();
        }
        if (!FEmpty(DateFrom) && date < DateFrom) return 0;
        if (!FEmpty(DateTo) && date > DateTo) return 0;
        // Both 0 and -1 mean that no country is chosen; the currency test below follows the same
        // rule.
        if (Country != 0 && Country != -1 &&
            std::atol(FTrimmed(FParam(q, "CodeCountry")).GetString()) != Country)
            return 0;
        if (ReceiptCurr != 0 && ReceiptCurr != -1 &&
            std::atol(FTrimmed(FParam(q, "ValZach")).GetString()) != ReceiptCurr)
            return 0;
        double amount = 0;
        try {
            amount = Money(FTrimmed(FParam(q, "SumZach")).GetString()).ToDouble();
        } catch (...) {
            amount = 0;
        }
        if (!FIsZero(AmountFrom) && FCompareAmounts(amount, AmountFrom.ToDouble()) < 0) return 0;
        if (!FIsZero(AmountTo) && FCompareAmounts(amount, AmountTo.ToDouble()) > 0) return 0;
    } catch (...) {
        return 1;
    }
    return 1;
}

void sReestrPSFilter::Clear() {
    *this = sReestrPSFilter();
}

int sReestrPSFilter::MatchPS(const sQuery& q) const {
    try {
        // The code tests use atol, which gives 0 for a text without a number and does not throw,
        // so such a row is hidden by a filter that is set. Dates and amounts that fail to read
        // throw and show the row.
        if (Status != 0 && std::atol(FParam(q, "PSPCode").GetString()) != Status) return 0;
        if (Curr != 0 && std::atol(FParam(q, "VneshVal").GetString()) != Curr) return 0;
        const Date time = FDate(FParam(q, "Time"));
        if (time < TimeFrom) return 0;
        if (!FEmpty(TimeTo) && time > TimeTo) return 0;
        if (!ContrName.IsEmpty() && !FContains(FParam(q, "ContrName"), ContrName)) return 0;
        // The numbers are compared as PSPNum values and not as texts; an empty filter is left out
        // before any number is built.
        if (!PSNum.IsEmpty() && !(PSPNum(FParam(q, "PSPNum").GetString()) == PSPNum(PSNum.GetString())))
            return 0;
        const double amount = Money(FParam(q, "VneshAmount").GetString()).ToDouble();
        // The lower limit is applied even when it is zero, so an amount of -1.00 is hidden; a zero
        // upper limit means no limit.
        if (FCompareAmounts(amount, AmountFrom.ToDouble()) < 0) return 0;
        if (!FIsZero(AmountTo) && FCompareAmounts(amount, AmountTo.ToDouble()) > 0) return 0;
        // A contract number of "0" counts as not set, like an empty one. Otherwise the whole
        // number must match, apart from letter case and outer blanks.
        if (!ContrNum.IsEmpty() && ContrNum != "0") {
            CString theirs = FTrimmed(FParam(q, "VneshNum")), ours = FTrimmed(ContrNum);
            theirs.MakeUpper();
            ours.MakeUpper();
            if (theirs != ours) return 0;
        }
        const Date contract = FDate(ShortDateToText(FParam(q, "VneshDate")));
        if (contract < ContrFrom) return 0;
        if (!FEmpty(ContrTo) && contract > ContrTo) return 0;
    } catch (...) {
        return 1;
    }
    return 1;
}

int sReestrPSFilter::MatchPSVO(const sQuery& q) const {
    try {
        const Date time = FDate(FParam(q, "Time"));
        if (time < TimeFrom) return 0;
        if (!FEmpty(TimeTo) && time > TimeTo) return 0;
        if (!AddNum.IsEmpty() && FTrimmed(FParam(q, "PSPNumAdd")) != AddNum) return 0;
        if (!PSOrContract.IsEmpty()) {
            // The parameter holds one number, or two split by a comma, and either may match. In
            // "12/34, 77" the comma is at 5, so the filter is compared with "12/34" and then with
            // "77", whose leading blank is trimmed.
            const CString pr = FTrimmed(FParam(q, "PSPNumPr"));
            const int comma = pr.Find(',');
            if (comma >= 0) {
                if (pr.Left(comma) != PSOrContract && FTrimmed(pr.Mid(comma + 1)) != PSOrContract) return 0;
            } else if (pr != PSOrContract) {
                return 0;
            }
        }
        // Presented must match the exact date, unlike the other dates here, which are tested as
        // ranges.
        if (!FEmpty(Presented) && !(FDate(ShortDateToText(FParam(q, "PSPDateAdd"))) == Presented)) return 0;
        const Date paid = FDate(ShortDateToText(FParam(q, "PltTrDate")));
        if (paid < PaidFrom) return 0;
        if (!FEmpty(PaidTo) && paid > PaidTo) return 0;
        const double amount = Money(FParam(q, "PltTrAmount").GetString()).ToDouble();
        if (FCompareAmounts(amount, PaidAmountFrom.ToDouble()) < 0) return 0;
        if (!FIsZero(PaidAmountTo) && FCompareAmounts(amount, PaidAmountTo.ToDouble()) > 0) return 0;
        if (Curr != 0 && std::atol(FParam(q, "VneshVal").GetString()) != Curr) return 0;
        const Date contract = FDate(ShortDateToText(FParam(q, "VneshDate")));
        if (contract < ContrFrom) return 0;
        if (!FEmpty(ContrTo) && contract > ContrTo) return 0;
    } catch (...) {
        return 1;
    }
    return 1;
}

bool ReestrDatesWrong(const Date& from, const Date& to) {
    // An empty upper date is an open end, so no lower date can be wrong against it. Times decide
    // only when both dates fall on the same day, and equal moments are accepted.
    if (to.ToLong() == 0 && to.TimeToLong() == 0) return false;
    return from.ToLong() > to.ToLong() || (from.ToLong() == to.ToLong() && from.TimeToLong() > to.TimeToLong());
}

bool ReestrAmountsWrong(const Money& from, const Money& to) {
    // A zero upper amount means no upper limit, so from 100 to 0 is accepted, while from 100 to 50
    // is wrong.
    if (Money::Compare(to.ToDouble(), 0) == 0) return false;
    return Money::Compare(from.ToDouble(), to.ToDouble()) > 0;
}
