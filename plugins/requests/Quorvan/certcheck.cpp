/*
 * Checks a stored certificate and rewrites its values in place. Check reads the parameters in one
 * pass, putting the amounts in display form and emptying those for the words, and then tests
 * amounts, dates, period and tables in that order, stopping at the first refusal. The tables and
 * the amounts in words are written back after the last of these tests. CheckQueryInternal wraps
 * this for callers: it presets the outputs and runs Check under a guard.
 */
#include "certcheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "checkmsg.h"
#include "platform/win/afx.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "tabletext.h"
#include "textfuncs.h"
#include "useaccounts.h"
#include "waitcursor.h"

namespace quorvan {

namespace {

const char* const kNotSet = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.";
const char* const kOnlyCurrent = "Требуется указывать только ТЕКУЩИЕ счета в иных банках (301х; 302х).";
const char* const kToItem4 = "Поступления на счета 301х; 302х указываются в предыдущем пункте 4.";

struct Refused {
    CString text;
    int control;
};

CString NotSet(const char* name) {
    CString s;
    s.Format(kNotSet, ParamCaption(name).GetString(), name);
    return s;
}

// Text that is no date becomes Date(0L), the value Check also starts its dates with, so a missing
// parameter and an unreadable one end in the same refusal.
Date ReadDate(const CString& text) {
    try {
        return Date(text.GetString(), Date::Format);
    } catch (const DateError&) {
        return Date(0L);
    }
}

// compare clips the range to the key's length, so a key shorter than the prefix is simply unequal
// and nothing is read past its end.
bool KeyStarts(const std::string& key, const char* prefix) {
    return key.compare(0, std::strlen(prefix), prefix) == 0;
}

// The scan of a table text: the currencies and accounts of its rows. Empty
// when the table passes, else the refusal's text.
CString ScanTable(const CString& text, bool first, bool ibanMode) {
    // Counts the currency and account entries met. A text that is not empty but holds neither ends
    // with a count of 0 and is refused for want of a currency.
    int counted = 0;
    CString fault;
    const char* noCurrency =
        first ? "Не задана валюта счета (счетов) в п.1." : "Не задана валюта счета (счетов) в п.5.";
    orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            // For the second table the shorter prefix accepts a currency key whatever follows
            // tCurrCode; the first takes just the keys that go on with 1.
            const bool currency = first ? KeyStarts(key, "tCurrCode1") : KeyStarts(key, "tCurrCode");
            const bool account = KeyStarts(key, first ? "tAccount1" : "tAccount2");
            if (!currency && !account) return true;
            ++counted;
            if (currency) {
                if (value == "0") fault = noCurrency;
                return fault.IsEmpty();
            }
            IBAN iban(value.c_str());
            // Dropping the last digit leaves the group of the balance account: 3012 / 10 = 301 is
            // a current account, 3120 / 10 = 312 is not.
            const long balance = iban.GetBalance() / 10;
            const bool current = balance == 301 || balance == 302;
            // The order of the cases matters: in IBAN mode an account of the first table in native
            // form is refused for its form before its group is looked at. After that the two
            // tables keep opposite rules, the first taking current accounts alone and the second
            // none of them.
            if (first && ibanMode && iban.IsNative()) {
                char printable[IBAN::PrintSize] = {};
                iban.Get(printable, sizeof printable, 1);
                fault.Format("Счет %s должен быть указан в формате IBAN", printable);
            } else if (first && !current) {
                fault = kOnlyCurrent;
            } else if (!first && current) {
                fault = kToItem4;
            }
            return fault.IsEmpty();
        },
        true);
    if (fault.IsEmpty() && counted == 0) fault = noCurrency;
    return fault;
}

// Compares the amounts as printed with two decimals, so 0.004 counts as zero and 0.01 does not.
// Text that is no amount counts as not zero, which makes Check ask for the accounts.
bool IsZero(const CString& amount) {
    try {
        char text[64];
        std::snprintf(text, sizeof text, "%030.2f", Money(amount.GetString()).ToDouble());
        char zero[64];
        std::snprintf(zero, sizeof zero, "%030.2f", 0.0);
        return std::strcmp(text, zero) == 0;
    } catch (const MoneyStrError&) {
        return false;
    }
}

long Check(CLIENT_SQUERY::sQuery& query, CWnd* parent, int* control, long strict) {
    orn::plug::WaitCursor wait;
    const bool denominated = IsDenomination(MainConnection) == 1;
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    QuorvanType();

    Date date003(0L), date1(0L), date2(0L);
    CString table1, table2;
    // These point into query.InputParams itself and are written through at the end, so the list
    // must not grow or shrink while Check runs.
    sInputParam *table1Param = nullptr, *table2Param = nullptr;
    sInputParam* printParams[5] = {};
    CString sums[5];
    CString badSum;
    for (sInputParam& p : query.InputParams) {
        const std::string name = p.Name;
        if (name == "003")
            date003 = ReadDate(p.Value);
        else if (name == "Date1")
            date1 = ReadDate(p.Value);
        else if (name == "Date2")
            date2 = ReadDate(p.Value);
        else if (name == "_Table")
            table1 = p.Value, table1Param = &p;
        else if (name == "_Table2")
            table2 = p.Value, table2Param = &p;
        else if (name.size() == 5 && KeyStarts(name, "Summ") && name[4] >= '1' && name[4] <= '5') {
            // An amount that is no amount is refused as such, not rewritten.
            Money amount;
            try {
                amount = Money(p.Value.GetString());
            } catch (const MoneyStrError&) {
                // Leaving the loop here skips the parameters that follow, dates included. That
                // does no harm because badSum is tested before the dates.
                badSum = name.c_str();
                break;
            }
            if (amount < 0.0) { // the amounts of a certificate are never below zero
                badSum = name.c_str();
                break;
            }
            char text[64] = {};
            if (denominated)
                amount.ToStr(text);
            else
                amount.ToStrN(text);
            p.Value = text;
            // The digit in the name gives the index: Summ3 goes to sums[2]. The length test above
            // keeps Summ3Pr out of this branch.
            sums[name[4] - '1'] = p.Value;
        } else if (name.size() == 7 && KeyStarts(name, "Summ") && name.substr(5) == "Pr" && name[4] >= '1' &&
                   name[4] <= '5') {
            // Old words are dropped at once; new ones are made from the amount when the tests have
            // passed.
            p.Value.Empty();
            printParams[name[4] - '1'] = &p;
        }
    }

    const auto refuse = [&](const CString& text, int id) {
        if (control) *control = id;
        orn::checkmsg::Show(parent, text);
        return static_cast<long>(kRefused);
    };
    // The edits of the five amounts have consecutive ids, so a bad Summ3 gives 1032 + 2 = 1034.
    if (!badSum.IsEmpty()) return refuse(NotSet(badSum), 1032 + (badSum[4] - '1'));
    const Date empty(0L);
    if (date1 <= empty) return refuse(NotSet("Date1"), 1038);
    if (date2 <= empty) return refuse(NotSet("Date2"), 1040);
    if (date003 <= empty) return refuse(NotSet("003"), 1049);
    if (date2 < date1)
        return refuse("Отчетный период задан некорректно: дата окончания периода меньше даты начала периода.",
                      1040);
    // Counted in days: 1 July to 31 December is a difference of 183 and passes, while going on to
    // 31 January makes 214 and is refused. With strict 0 a period of any length passes.
    if (strict != 0 && date2 - date1 > 186)
        return refuse("Отчетный период не должен превышать 6 месяцев.", 1040);
    // An empty table is accepted when its total is zero: the first goes with Summ1, the second
    // with Summ5. The other three amounts have no table to agree with.
    if (!table1.IsEmpty()) {
        const CString fault = ScanTable(table1, true, ibanMode);
        if (!fault.IsEmpty()) return refuse(fault, 1054);
    } else if (!IsZero(sums[0])) {
        return refuse("В п.1 не указано ни одного счета.", 1054);
    }
    if (!table2.IsEmpty()) {
        const CString fault = ScanTable(table2, false, ibanMode);
        if (!fault.IsEmpty()) return refuse(fault, 1055);
    } else if (!IsZero(sums[4])) {
        return refuse("В п.5 не указано ни одного счета.", 1055);
    }

    // The tables are written again from their rows; a table that does not
    // read whole is refused rather than stored without its unread part.
    const struct {
        sInputParam* param;
        int table, control;
    } tables[] = {{table1Param, 1, 1054}, {table2Param, 2, 1055}};
    // Both tables are converted here before either is stored, so a refusal of the second leaves
    // the first parameter as it was.
    CString texts[2];
    for (int t = 0; t < 2; ++t) {
        if (!tables[t].param) continue;
        UseAccountRows rows;
        CString error;
        if (!TextToUseAccounts(tables[t].param->Value, tables[t].table, rows, error, denominated))
            return refuse(error, tables[t].control);
        UseAccountsToText(rows, tables[t].table, texts[t]);
    }

    // The currency named in the words has to follow the same denomination flag as the display form
    // of the amounts.
    const long currency = denominated ? 933 : 974;
    for (int i = 0; i < 5; ++i) {
        if (!printParams[i]) continue;
        char words[kSumInWordsSize] = {};
        SumInWords(Money(sums[i].GetString()), words, currency, nullptr, 0, MainConnection, 1, 1, "");
        printParams[i]->Value = CString(words) + ";";
    }
    for (int t = 0; t < 2; ++t)
        if (tables[t].param) tables[t].param->Value = texts[t];
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long strict) {
    // Preset before the null test, so the caller finds -1 and no leftover value when the query is
    // null or the check passes.
    if (control) *control = -1;
    if (spare) *spare = -1;
    if (!query) return kRefused;
    const long rc = orn::checkmsg::Guard("CStdFormDlg::CheckQueryInternal", kRefused, [&] {
        return static_cast<int>(Check(*query, parent, control, strict));
    });
    EndWait();
    return rc;
}

} // namespace quorvan
