/*
 * Turns receipt rows into table texts and back, computes the amounts to sell and checks a register
 * on its query record. For storing, AppendTotalsRow comes before TableToText, which labels that
 * last undated row; TextToTable stops at the label, so the totals do not come back as a receipt.
 * Both directions rely on the date cell coming first in each row. CheckRegister reads the finished
 * total from the record and does not recompute it from the tables.
 */
#include "receipts.h"

#include <cstdlib>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/carbonel/money.h"
#include "passport.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "tabletext.h"

namespace glendavor {

using namespace currency;

namespace {

// Written by TableToText and compared by TextToTable. With another text here, the totals row of
// tables already stored would be taken for a receipt date.
constexpr const char* kTotalsDate = "Итого";

// For example 1234.5 with USD gives three blanks and then "1234.50 USD", as the number is padded
// to ten characters.
CString AmountText(double value, const CString& currency, int bankNo) {
    if (IsZeroAmount(value)) return bankNo == 4 ? "0.00" : "";
    CString t;
    t.Format("%10.2lf %s", value, currency.GetString());
    return t;
}

// Searching backwards from position 0 can match only at the start. Keys are compared by prefix
// because they end in the table's suffix, as in "Sum11" for Sum1 of table I.
bool StartsWith(const std::string& key, const char* prefix) {
    return key.rfind(prefix, 0) == 0;
}

} // namespace

sQueryType& RegisterQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

// With "33", 1000.55 and 200.20 the difference is 800.35, the product 26411.55 and the result
// 264.12. atoi keeps the leading whole number, so "12.5" counts as 12, and null or plain words
// give 0. A second sum above the first gives a negative amount.
double DialogAmountToSell(const char* percent, double sum1, double sum2) {
    const int p = std::atoi(percent ? percent : "");
    if (p == 0) return 0;
    const double difference = Money::Round(sum1 - sum2);
    return Money::Round(Money::Round(difference * p) / 100);
}

double RowsAmountToSell(const char* percent, double sum1, double sum2) {
    const int p = std::atoi(percent ? percent : "");
    if (p == 0) return 0;
    return Money::Round(p * (sum1 - sum2) * 0.01);
}

// Adds up each row it is given, so the tables must come without their totals rows: 100 and 200
// followed by a totals row of 300 would make 600.
double TotalToSell(const ReceiptRows& first, const ReceiptRows& second) {
    Money total;
    for (const ReceiptRows* rows : {&first, &second})
        for (const sReceiptRow& r : *rows)
            total += Money(r.total);
    return total.ToDouble();
}

void AppendTotalsRow(ReceiptRows& rows) {
    Money in, s1, s2, total;
    for (const sReceiptRow& r : rows) {
        in += Money(r.moneyIn);
        s1 += Money(r.sum1);
        s2 += Money(r.sum2);
        total += Money(r.total);
    }
    // The date stays at 0, the mark by which TableToText knows this row. Call this once per list:
    // a second call would add the first totals into the new ones.
    sReceiptRow t;
    t.moneyIn = in.ToDouble();
    t.sum1 = s1.ToDouble();
    t.sum2 = s2.ToDouble();
    t.total = total.ToDouble();
    rows.push_back(t);
}

bool TableToText(const ReceiptRows& rows, const char* suffix, const CString& currency, int bankNo,
                 CString& text) {
    text.Empty();
    auto key = [&](const char* name) { return CString(name) + suffix; };
    for (size_t i = 0; i < rows.size(); ++i) {
        const sReceiptRow& r = rows[i];
        CString date;
        // Only position and empty date tell the totals row, so AppendTotalsRow has to run first;
        // otherwise a last receipt without a date would get the label.
        if (i + 1 == rows.size() && r.date.ToLong() == 0) {
            date = kTotalsDate;
        } else {
            char buffer[32] = {};
            r.date.ToStr(buffer, sizeof buffer, DATE_DDMMYYYY);
            date = buffer;
        }
        // The date must stay first, since TextToTable opens a new row at it. The chain stops at
        // the first cell refused, leaving the earlier cells in the text.
        const bool ok =
            orn::tabletext::AppendCell(text, key("Date"), date) &&
            orn::tabletext::AppendCell(text, key("Get"), r.grounds) &&
            orn::tabletext::AppendCell(text, key("Total"), AmountText(r.total, currency, bankNo)) &&
            orn::tabletext::AppendCell(text, key("Sum1"), AmountText(r.sum1, currency, bankNo)) &&
            orn::tabletext::AppendCell(text, key("Sum2"), AmountText(r.sum2, currency, bankNo)) &&
            orn::tabletext::AppendCell(text, key("MoneyIn"), AmountText(r.moneyIn, currency, bankNo));
        if (!ok) return false;
    }
    return true;
}

bool TextToTable(ReceiptRows& rows, const char* text) {
    rows.clear();
    bool ended = false, misplaced = false;
    const auto rc = orn::tabletext::Walk(text, [&](const std::string& key, const std::string& value) {
        if (StartsWith(key, "Date")) {
            if (value == kTotalsDate) {
                ended = true;
                return false;
            }
            sReceiptRow r;
            try {
                if (!value.empty()) r.date = Date(value.c_str(), DATE_DDMMYYYY);
            } catch (...) {
                // A date that is no date: the table does not read.
                misplaced = true;
                return false;
            }
            rows.push_back(r);
            return true;
        }
        // An amount or grounds before the first date has no row to belong to.
        if (rows.empty()) {
            misplaced = true;
            return false;
        }
        sReceiptRow& r = rows.back();
        // atof skips the blanks before the number and stops at the currency;
        // the grounds keep their own blanks.
        const double amount = std::atof(value.c_str());
        // None of these names begins another, so the order of the tests does not matter, and an
        // unknown key is passed over. An empty amount reads as 0, just as "0.00" does.
        if (StartsWith(key, "Get"))
            r.grounds = value.c_str();
        else if (StartsWith(key, "Total"))
            r.total = amount;
        else if (StartsWith(key, "Sum1"))
            r.sum1 = amount;
        else if (StartsWith(key, "Sum2"))
            r.sum2 = amount;
        else if (StartsWith(key, "MoneyIn"))
            r.moneyIn = amount;
        return true;
    });
    // Tested before rc, because stopping at the totals row ends the walk early and still counts as
    // a whole read.
    if (ended) return true;
    return rc == orn::tabletext::WalkResult::Done && !misplaced;
}

int CheckRegister(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    RegisterQueryType();
    const int bankNo = GetBankNoByName(GetPassport()->NameFirma);
    DealValues v(query);
    // Cleared first, so a register refused before the bank is looked up carries no bank text from
    // an earlier check.
    v.Set("BankDoc", "");
    DealRefusal r(RegisterQueryType(), v.Text("Num"), parent, control, kRefused);

    Date date;
    if (v.Has("003"))
        date = v.Text("003").IsEmpty() ? Date(0L) : Date(v.Text("003").GetString(), DATE_DDMMYYYY);
    // A missing field and an empty one both end up as date 0 here. The number passed with each
    // refusal is the id of the field's control in the register template.
    if (date.ToLong() == 0) return r.NotSet("003", 1023);
    const struct {
        const char* name;
        int id;
    } texts[] = {{"Num", 1017}, {"AppFace1", 1076}, {"Face1", 1077}};
    for (const auto& t : texts)
        if (v.Text(t.name).IsEmpty()) return r.NotSet(t.name, t.id);
    const long val = v.Has("Val") ? v.Long("Val") : -1;
    if (val == 0 || val == -1) return r.NotSet("Val", 1009);
    const CString percent = v.Text("PercentSell");
    // An empty percent passes and is filled in at the end. Text without a leading number reads as
    // 0 and is refused.
    if (!percent.IsEmpty()) {
        const int p = std::atoi(percent);
        // A share below zero is no share, as none is: 1 to 99.
        if (p <= 0 || p > 99) return r.NotSet("PercentSell", 1036);
    }
    const double total = v.Has("TotalSum") ? v.Number("TotalSum") : 0;
    // A negative amount to sell is no register.
    if (total < 0 && !IsZeroAmount(total)) return r.NotSet("TotalSum", 1008);
    const long bank = v.Long("MFOD");
    if (!CBankDict::GetAnalytic(bank)) return r.NotInDictionary("MFOD", 3, 1020);
    v.Set("BankDoc", BankText(bank));
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return r.NotInDictionary("Val", 4, 1009);

    CString currencyText;
    if (v.Has("ShortVal")) {
        const char* iso = CCurrencyDictionary::GetISO(val);
        currencyText = iso ? iso : "";
        v.Set("ShortVal", currencyText);
    }
    if (!v.Text("AccIno").IsEmpty()) v.Set("AccDoc", v.Text("AccIno"));
    // Uses the currency text set above, so ShortVal has to be settled first: 1234.5 with USD gives
    // "1234.50 USD". The caller chooses the text for zero.
    auto withCurrency = [&](double amount, const char* zero) {
        if (IsZeroAmount(amount)) return CString(zero);
        CString t;
        t.Format("%.2lf %s", amount, currencyText.GetString());
        return t;
    };
    v.Set("ToTotal", withCurrency(total, bankNo == 4 ? "0.00" : ""));
    v.Set("TotalToAcc", withCurrency(v.Has("AmountToAcc") ? v.Number("AmountToAcc") : 0, ""));
    v.Set("TotalTrans", withCurrency(v.Has("AmountTrans") ? v.Number("AmountTrans") : 0, ""));
    // The same value as kDefaultPercent, written as text; keep the two equal. A record without the
    // field does not get one.
    if (v.Has("PercentSell") && percent.IsEmpty()) v.Set("PercentSell", "30");
    return 1;
}

} // namespace glendavor
