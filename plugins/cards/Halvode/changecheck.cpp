/*
 * Checks a limits change query and writes the values its printed form needs. CheckQueryInternal
 * prepares the outputs and lets CardCheck run Rules, which works on the query in place. Rules
 * first demands the fields of the chosen variant and blanks those of the other, then has the
 * limits block checked, then tests formats and lengths. Joined contracts, date parts and print
 * cells come last and rely on the earlier blanking. The result is 1 when every rule holds;
 * otherwise the first refusal ends the run.
 */
#include "changecheck.h"

#include "cardform.h"
#include "checkmsg.h"
#include "core/ostrevan/currencydict.h"
#include "limitsblock.h"
#include "resource.h"

namespace halvode {

namespace {

using orn::cards::CardCheck;
using orn::cards::RecordParams;

const char* const kString3 = "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо "
                             "отсутствует счет в указанной валюте.";
const char* const kString9 =
    "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
    "отсутствует счет в указанной валюте.";

// An empty date and one the Date constructor throws on both become the zero date. Rules tests for
// that zero, so an unreadable date is refused as not set instead of letting an exception out.
Date LayoutDate(RecordParams& params, const char* name) {
    const CString text = params.Text(name);
    if (text.IsEmpty()) return Date(0L);
    try {
        return Date(text.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        return Date(0L);
    }
}

CString DateText(const Date& date) {
    char text[32] = {};
    date.ToStr(text, sizeof text, DATE_DDMMYYYY);
    return text;
}

long Rules(CLIENT_SQUERY::sQuery& query, CardCheck& check) {
    RecordParams params(query);
    // Written before the first rule, so a refused query carries the new Version and an empty
    // ValISO as well.
    params.Set("Version", "3");
    params.Set("ValISO", "");
    if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);

    // ---- the variant, the card or the second contract, the period
    const CString contract[3] = {params.Text("ContractNum1"), params.Text("ContractNum2"),
                                 params.Text("ContractNum3")};
    if (contract[0].IsEmpty()) return check.NotSet("ContractNum1", 1003);
    if (contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
    if (contract[2].IsEmpty()) return check.NotSet("ContractNum3", 1005);
    if (check.ContractWithoutTilde(contract) != 1) return -11;
    // The fallback -1 is neither 0 nor 1, so a variant that cannot be read is refused instead of
    // passing for the card variant.
    const long variant = params.Number("TypeSetLimit", -1);
    if (variant != 0 && variant != 1) return check.NotSet("TypeSetLimit", 1006);
    long period = params.Text("TypePeriod").IsEmpty() ? -1 : params.Number("TypePeriod");
    if (variant == 0) {
        if (params.Text("RBSNum").IsEmpty()) return check.NotSet("RBSNum", 1008);
        if (params.Text("FIOOwner").IsEmpty()) return check.NotSet("FIOOwner", 1009);
        // The second contract does not belong to the card variant. Blanking it here also leaves
        // its joined number and its print cells empty further down.
        for (const char* name : {"ContractNum11", "ContractNum12", "ContractNum13"})
            params.Set(name, "");
        // The period follows the variant, whatever the query brought: a card has dated limits (0),
        // a contract permanent ones (1).
        period = 0;
        params.Set("TypePeriod", "0");
    } else {
        if (params.Text("ContractNum11").IsEmpty()) return check.NotSet("ContractNum11", 1010);
        if (params.Text("ContractNum12").IsEmpty()) return check.NotSet("ContractNum12", 1011);
        if (params.Text("ContractNum13").IsEmpty()) return check.NotSet("ContractNum13", 1012);
        const CString second[3] = {params.Text("ContractNum11"), params.Text("ContractNum12"),
                                   params.Text("ContractNum13")};
        if (check.ContractWithoutTilde(second, "ContractNum1", 1010) != 1) return -11;
        params.Set("RBSNum", "");
        params.Set("FIOOwner", "");
        period = 1;
        params.Set("TypePeriod", "1");
    }
    const Date from = LayoutDate(params, "PeriodFrom"), to = LayoutDate(params, "PeriodTo");
    if (period == 0 && from.ToLong() == 0) return check.NotSet("PeriodFrom", 1015);
    if (period == 0 && to.ToLong() == 0) return check.NotSet("PeriodTo", 1016);

    // ---- the limits block
    const long rc =
        orn::cards::CheckLimits(params, check, orn::cards::CurrencyFilter::Any, kString3, kString9);
    // Any result but 1 goes back to the caller unchanged. Nothing below may run on limits or a
    // currency that did not pass.
    if (rc != 1) return rc;

    // ---- contracts, the RBS number, the period
    CString text;
    // Besides answering, this fills text with the message, which the callers hand to Fail straight
    // after a true result. A negative maximum means there is no limit to test.
    const auto tooLong = [&](const char* name) {
        const int max = check.MaxLength(name);
        if (max < 0 || params.Text(name).GetLength() <= max) return false;
        text.Format("Длина параметра %s (%s) превышает допустимую", check.Caption(name).GetString(), name);
        return true;
    };
    const long val = params.Number("Val");
    if (check.Defined("ContractNum1")) {
        if (tooLong("ContractNum1")) return check.Fail(text);
        // The contract's first part must fit the currency: 516 for 643, 840 and 978, and 900 for
        // 933 and 974. With Val 840 and a contract starting 900 the query is refused at control
        // 1003. Other codes pass this step untested.
        if ((val == 643 || val == 840 || val == 978) && contract[0] != "516")
            return check.Fail("Номер контракта в валюте EUR, USD, RUB  должен начинаться на 516", 1003);
        if ((val == 933 || val == 974) && contract[0] != "900")
            return check.Fail("Номер контракта в белорусских рублях должен начинаться на 900", 1003);
    }
    if (tooLong("ContractNum3")) return check.Fail(text);
    if (variant == 0) {
        if (!orn::cards::IsValidRbs(params.Text("RBSNum"), {})) return check.Fail(orn::cards::kRbsFormatMessage);
    } else {
        if (tooLong("ContractNum11") || tooLong("ContractNum13")) return check.Fail(text);
    }
    // The parts are joined without separators because the middle one brings its own dashes: "900",
    // "-C-" and "1234567" give "900-C-1234567".
    const CString joined = contract[0] + contract[1] + contract[2];
    const CString second = params.Text("ContractNum11") + params.Text("ContractNum12") + params.Text("ContractNum13");
    params.Set("ContractNumFull", joined);
    params.Set("ContractNumFull1", second);
    if (period == 0) {
        // Equal dates pass, so a period of one day is allowed.
        if (to < from) {
            text.Format("Дата начала периода (%s) не может быть больше даты окончания периода (%s)",
                        DateText(from).GetString(), DateText(to).GetString());
            return check.Fail(text, 1015);
        }
        // Splits a date into three print values named by the prefix. For 05.03.2024 and
        // "PeriodFrom", PeriodFromDay becomes "5" with the quotes included and no leading zero,
        // and PeriodFromYear becomes 2024 г.
        const auto parts = [&](const char* prefix, const Date& date) {
            CString value;
            value.Format("\"%d\"", date.GetDay());
            params.Set(CString(prefix) + "Day", value);
            params.Set(CString(prefix) + "Month", orn::cards::MonthWord(date));
            value.Format("%d г.", static_cast<int>(date.GetYear()));
            params.Set(CString(prefix) + "Year", value);
        };
        parts("PeriodFrom", from);
        parts("PeriodTo", to);
    } else {
        // A permanent limit prints no dates, so values left from an earlier edit are wiped, the
        // split parts included.
        for (const char* name : {"PeriodFrom", "PeriodFromDay", "PeriodFromMonth", "PeriodFromYear", "PeriodTo",
                                 "PeriodToDay", "PeriodToMonth", "PeriodToYear"})
            params.Set(name, "");
    }
    // The order of these calls is the print layout. Each FillTo pads its text to the parameter's
    // maximum length, so the marks after it keep their cells: with a maximum of 15, a contract of
    // 13 characters is followed by 2 blanks. Inserting or moving a call renumbers everything after
    // it.
    if (params.Find("_Table")) {
        orn::cards::PrintCells cells;
        cells.Chars(joined);
        cells.FillTo(check.MaxLength("ContractNumFull"), joined.GetLength());
        cells.Mark(variant == 0);
        const CString rbs = params.Text("RBSNum");
        cells.Chars(rbs);
        cells.FillTo(check.MaxLength("RBSNum"), rbs.GetLength());
        cells.Mark(variant == 1);
        cells.Chars(second);
        cells.FillTo(check.MaxLength("ContractNumFull1"), second.GetLength());
        cells.Mark(period == 0);
        cells.Mark(period == 1);
        params.Set("_Table", cells.Text());
    }
    const char* iso = CCurrencyDictionary::GetISO(val);
    // A code the dictionary does not know gives a null pointer, stored as empty text.
    params.Set("ValISO", iso ? iso : "");
    return 1;
}

} // namespace

// The optional outputs are set before the null test, so they are defined on every path. A null
// query gives -11 without a message. The query type passed in is ignored in favour of kQueryType.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    const CString notSet = orn::checkmsg::LoadText(
        20006, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.");
    CardCheck check(kQueryType, parent, control, notSet);
    return check.Run(ResourceModule(), [&] { return Rules(*query, check); });
}

} // namespace halvode
