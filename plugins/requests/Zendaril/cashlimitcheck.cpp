/*
 * Checks a cash limit request given as named parameters and fills in the parameters derived from
 * them, such as sums in words. CheckQueryInternal is the way in: it runs Check, which reaches the
 * query through Values and reports through Refusal. Values keeps pointers into the query, so what
 * Check sets lands in the caller's object and stays there even if a later rule refuses. The rules
 * run in a fixed order and stop at the first refusal. The public helpers look up currencies, turn
 * names into codes, and split or build display texts; the dictionaries are loaded anew on each
 * call.
 */
#include "cashlimitcheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "textfuncs.h"

namespace zendaril {

// Stands for a currency that was not named: SetCurrency shows it for "EMPTY", Check writes it for
// a block without a sum, and SplitCurrencyText can return it for empty text.
const char* const kOtherCurrency = "другая иностранная валюта";

// Control, number and parameter names of the five sum blocks. The last row's names end in OtherIS
// and OtherNa; parameters are found by exact name, so this spelling must be kept here and in
// kOtherBlocks alike.
const SumBlock kSumBlocks[5] = {
    {1000, "1", "GainFactUSD", "GainFactEUR", "GainFactRUB", "GainFactOther", "GainFactOtherISO", "GainFactOtherName"},
    {1001, "2", "GainPerDayUSD", "GainPerDayEUR", "GainPerDayRUB", "GainPerDayOther", "GainPerDayOtherISO",
     "GainPerDayOtherName"},
    {1002, "3", "GainPerHourUSD", "GainPerHourEUR", "GainPerHourRUB", "GainPerHourOther", "GainPerHourOtherISO",
     "GainPerHourOtherName"},
    {1003, "4", "PayGainFactUSD", "PayGainFactEUR", "PayGainFactRUB", "PayGainFactOther", "PayGainFactOtherISO",
     "PayGainFactOtherName"},
    {1004, "5", "PayGainPerDayUSD", "PayGainPerDayEUR", "PayGainPerDayRUB", "PayGainPerDayOther",
     "PayGainPerDayOtherIS", "PayGainPerDayOtherNa"},
};

// The names here are stems. Check builds the same parameters by adding a row number from 1 to 3,
// so LimitSum becomes LimitSum2 for the second row.
const LimitBlock kLimitBlocks[2] = {{1029, "6", "LimitSum", "LimitSumISO", "LimitSumValName"},
                                    {1033, "7", "ValExchangeSum", "ValExchangeISO", "ValExchangeName"}};

// A Code of -1 marks a row without a currency.
void sSummRow::Clear() {
    Sum = Money(0.0);
    Code = -1;
    ISO.Empty();
    Name.Empty();
    Text.Empty();
}

// Fills the row from the currency dictionary by exact ISO letters. Null or unknown letters clear
// the whole row, and the sum passed in is dropped with it.
void sSummRow::SetCurrency(const char* iso, const Money& sum) {
    // "EMPTY" changes just the text shown. The sum passed in is not stored, and the row's other
    // members keep what they held.
    if (iso && !std::strcmp(iso, "EMPTY")) {
        Text = kOtherCurrency;
        return;
    }
    std::vector<sChoiceAnalytic> currencies;
    LoadChoiceAnalytics(currencies, 4, MainConnection, 1);
    for (const sChoiceAnalytic& c : currencies)
        if (iso && !std::strcmp(c.Measure, iso)) {
            Sum = sum;
            Code = c.AnalyticCode;
            ISO = c.Measure;
            Name = c.AnalyticName;
            // Code 5 with letters ABC and name Test gives "5 (ABC) Test", the form that
            // SplitCurrencyText takes apart.
            Text.Format("%ld (%s) %s", Code, ISO.GetString(), Name.GetString());
            return;
        }
    Clear();
}

namespace {

// Removes leading blanks and leaves trailing ones. A value made of blanks becomes empty, so the
// rules treat it as not given.
CString TrimmedLeft(CString s) {
    s.TrimLeft(" ");
    return s;
}

// An empty amount passes, because whether a sum is required is decided by the callers. Zero
// passes, while a negative amount or text that Money rejects does not.
bool IsValidAmount(const CString& text) {
    if (text.IsEmpty()) return true;
    try {
        return Money(text.GetString()).ToDouble() >= 0;
    } catch (const MoneyError&) {
        return false;
    }
}

// Joins the halves, so 9 and 30 are parsed as "9:30", and leaves the range checks to Date. parsed
// is written only on success.
bool IsValidTime(const CString& hours, const CString& minutes, Date* parsed = nullptr) {
    try {
        Date d((hours + ":" + minutes).GetString(), DATE_HHMM);
        if (parsed) *parsed = d;
        return true;
    } catch (const DateError&) {
        return false;
    }
}

// The query's values by exact name; of a name given twice the later one.
class Values {
public:
    // Stores the address of each parameter, so the query's list must not be added to or reordered
    // while this object is in use.
    explicit Values(CLIENT_SQUERY::sQuery& q) {
        for (sInputParam& p : q.InputParams)
            m_at[p.Name] = &p;
    }
    // Tells a missing parameter from an empty one; Raw returns an empty string for both.
    bool Has(const char* name) const { return m_at.count(name) != 0; }
    CString Raw(const char* name) const {
        auto it = m_at.find(name);
        return it == m_at.end() ? CString() : it->second->Value;
    }
    CString Trim(const char* name) const { return TrimmedLeft(Raw(name)); }
    // Changes a parameter that the query already has and does nothing for other names. Check can
    // therefore set its derived values without testing which of them this query carries.
    void Set(const char* name, const CString& value) {
        auto it = m_at.find(name);
        if (it != m_at.end()) it->second->Value = value;
    }
    // The leading blanks removed in the parameter itself.
    CString TrimInPlace(const char* name) {
        const CString v = Trim(name);
        Set(name, v);
        return v;
    }

private:
    std::map<std::string, sInputParam*> m_at;
};

// Shows a refusal and passes the failing control back to the caller. It keeps a reference to the
// query type for captions, so that object must outlive it.
class Refusal {
public:
    Refusal(const sQueryType& type, CWnd* owner, int* control) : m_type(type), m_owner(owner), m_control(control) {}
    // Returns kRefused so that a rule can report and leave Check in one statement. The control id
    // is stored before the message box, which blocks until it is closed.
    int Refuse(const CString& text, int control) {
        if (m_control) *m_control = control;
        ::MessageBox(m_owner ? m_owner->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONWARNING);
        return kRefused;
    }
    // The parameter name follows the caption, so the message still tells which value is meant when
    // no caption is found.
    CString NotGivenText(const char* name) const {
        CString s;
        s.Format("Не указан параметр \"%s\" (%s)", GetParamCaption(name, m_type).GetString(), name);
        return s;
    }
    int NotGiven(const char* name, int control) { return Refuse(NotGivenText(name), control); }
    int BadSum(const char* name, const CString& value, int control) {
        return Refuse(CString("Неверный формат суммы (") + name + "): " + value, control);
    }

private:
    const sQueryType& m_type;
    CWnd* m_owner;
    int* m_control;
};

// The type lives in a static object, which keeps the returned reference valid after the call. It
// is reset before loading so that parameters of an earlier load do not linger. If Load fails the
// check still runs, with empty captions.
const sQueryType& CashLimitType() {
    static sQueryType type;
    type = sQueryType();
    type.QueryType = kQueryType;
    if (type.Load(MainConnection) == 1) type.LoadParams(0, MainConnection, 1);
    return type;
}

// The sum must have passed IsValidAmount first, since Money throws on text it cannot read. The
// buffer starts zeroed, so it is a valid empty string until words are written.
CString Words(const CString& sum, const CString& iso) {
    char buffer[kSumInWordsSize] = {};
    SumInWords(Money(sum.GetString()), buffer, 0, iso.GetString(), 0, MainConnection, 1, 1, "");
    return buffer;
}

// One block's currency of free choice. The messages are kept whole because their wording differs
// from block to block.
struct OtherBlock {
    const char *sum, *iso, *name;
    int control;
    const char *sumMissing, *isoMissing;
};

const OtherBlock kOtherBlocks[] = {
    {"GainFactOther", "GainFactOtherISO", "GainFactOtherName", 1000,
     "В блоке сумм наличной фактической выручки\nне указанна сумма валюты (GainFactOther), но указан тип валюты "
     "(GainFactOtherISO).",
     "В блоке сумм наличной фактической выручки\nуказанна сумма валюты (GainFactOther), но не указан тип валюты "
     "(GainFactOtherISO)."},
    {"GainPerDayOther", "GainPerDayOtherISO", "GainPerDayOtherName", 1001,
     "В блоке сумм наличной среднедневной выручки\nне указанна сумма валюты (GainPerDayOther), но указан тип "
     "валюты (GainPerDayOtherISO).",
     "В блоке сумм наличной среднедневной выручки\nуказанна сумма другой иностранной валюты (GainPerDayOther), но "
     "не указан тип валюты (GainPerDayOtherISO)."},
    {"GainPerHourOther", "GainPerHourOtherISO", "GainPerHourOtherName", 1002,
     "В блоке сумм наличной среднечасовой выручки\nне указанна сумма валюты (GainPerHourOther), но указан тип "
     "валюты (GainPerHourOtherISO).",
     "В блоке сумм наличной среднечасовой выручки\nуказанна сумма другой иностранной валюты (GainPerHourOther), "
     "но не указан тип валюты (GainPerHourOtherISO)."},
    {"PayGainFactOther", "PayGainFactOtherISO", "PayGainFactOtherName", 1003,
     "В блоке сумм фактически выданной наличной иностранной валюты\nне указанна сумма валюты (PayGainFactOther), "
     "но указан тип валюты (PayGainFactOtherISO).",
     "В блоке сумм фактически выданной наличной иностранной валюты\nуказанна сумма валюты (PayGainFactOther), но "
     "не указан тип валюты (PayGainFactOtherISO)."},
    {"PayGainPerDayOther", "PayGainPerDayOtherIS", "PayGainPerDayOtherNa", 1004,
     "В блоке сумм среднедневной выданной наличной иностранной вылюты\nне указанна сумма валюты "
     "(PayGainPerDayOther), но указан тип валюты (PayGainPerDayOtherIS).",
     "В блоке сумм среднедневной выданной наличной иностранной вылюты\nуказанна сумма другой иностранной валюты "
     "(PayGainPerDayOther), но не указан тип валюты (PayGainPerDayOtherIS)."},
};

// LimitSumPrint with 2 gives LimitSumPrint2. Check also passes i * 11, which gives the suffixes
// 11, 22 and 33.
CString Numbered(const char* prefix, int i) {
    CString s;
    s.Format("%s%d", prefix, i);
    return s;
}

// The two rules a row of the limit or change-money block shares: a sum
// without a code or a code without a sum.
int RowPairRule(Refusal& r, const char* block, const CString& sumName, const CString& isoName, const CString& sum,
                const CString& iso, int control) {
    if (sum.IsEmpty() && !iso.IsEmpty())
        return r.Refuse(CString(block) + "\nне указанна сумма валюты (" + sumName + "), но указан тип валюты (" +
                            isoName + ").",
                        control);
    if (!sum.IsEmpty() && iso.IsEmpty())
        return r.Refuse(CString(block) + "\nуказанна сумма валюты (" + sumName + "), но не указан тип валюты (" +
                            isoName + ").",
                        control);
    // Both values given or both empty is a consistent row; 1 means passed, as in Check.
    return 1;
}

// Applies the rules and returns 1 or kRefused. Most rules concern the stated values alone, but
// some steps rewrite parameters that later steps read, so the order matters.
int Check(CLIENT_SQUERY::sQuery& query, CWnd* owner, int* control) {
    const sQueryType& type = CashLimitType();
    Values v(query);
    Refusal r(type, owner, control);
    v.Set("Version", "2");
    // Emptied at the start so that a text left from an earlier run cannot survive; it is built
    // again further down when a permit number or date is given.
    v.Set("PermitPrint", "");
    const bool toBankDesk = v.Raw("PassGain5") == "1";
    const bool toCollectors = v.Raw("PassGain4") == "1";

    const CString period = v.Trim("PeriodRequest");
    // Digits are checked before atol, which would otherwise accept "12ab" as 12. A leading blank
    // is forgiven, but a trailing one counts as a wrong character.
    if (period.IsEmpty()) return r.NotGiven("PeriodRequest", 1005);
    for (int i = 0; i < period.GetLength(); ++i)
        if (period[i] < '0' || period[i] > '9')
            return r.Refuse("Неверный формат периода заявки (PeriodRequest).", 1005);
    if (std::atol(period.GetString()) < Date().GetYear())
        return r.Refuse("Неверное значение периода заявки (PeriodRequest).\nЗначение периода заявки меньше "
                        "текущего года.",
                        1005);
    if (v.Trim("OrganizationName").IsEmpty()) return r.NotGiven("OrganizationName", 1006);

    // Either the wording in OrderGain or PassGain4 set to 1 means that collectors take the cash.
    // That makes BalAcc and InkasBankCode compulsory. OrderGain is cleared at the end, so it has
    // to be read before that.
    const bool handover = v.Raw("OrderGain").Find("работникам службы инкассации") >= 0 || toCollectors;
    if (handover && v.Trim("BalAcc").IsEmpty())
        return r.Refuse(r.NotGivenText("BalAcc") +
                            ".\nПри ручном вводе выберите балансовые счета в соответствующем окне.\nПри импорте "
                            "перечислите через запятую в файле импорта.",
                        1014);

    const CString bankCode = v.TrimInPlace("InkasBankCode");
    if (!bankCode.IsEmpty()) {
        const sBankAnalytic* bank = CBankDict::GetAnalytic(bankCode.GetString());
        // A code not found as text is tried by its last three digits: 123456789 % 1000 is 789. The
        // parameter is then replaced by the bank's real code, whichever form was entered.
        if (!bank) bank = CBankDict::GetAnalytic(std::atol(bankCode.GetString()) % 1000);
        if (!bank) return r.Refuse("Код банка осуществляющего инкассацию не найден в справочнике.", 1050);
        v.Set("InkasBankCode", CBankDict::GetRealBICByDate(bank->AnalyticCode).c_str());
    } else if (handover) {
        return r.NotGiven("InkasBankCode", 1050);
    }

    // Hours and minutes are tested for presence one by one, yet both halves of a time point to the
    // same control.
    const struct {
        const char* name;
        int control;
    } times[] = {{"WorkTimeBeginH", 1016}, {"WorkTimeBeginM", 1016}, {"WorkTimeEndH", 1017}, {"WorkTimeEndM", 1017}};
    for (const auto& t : times)
        if (v.Trim(t.name).IsEmpty()) return r.NotGiven(t.name, t.control);
    if (!IsValidTime(v.Raw("WorkTimeBeginH"), v.Raw("WorkTimeBeginM")))
        return r.Refuse("Неверный формат времени начала рабочего дня (WorkTimeBeginH, WorkTimeBeginM): " +
                            v.Raw("WorkTimeBeginH") + ":" + v.Raw("WorkTimeBeginM"),
                        1016);
    if (!IsValidTime(v.Raw("WorkTimeEndH"), v.Raw("WorkTimeEndM")))
        return r.Refuse("Неверный формат времени окончания рабочего дня (WorkTimeEndH, WorkTimeEndM): " +
                            v.Raw("WorkTimeEndH") + ":" + v.Raw("WorkTimeEndM"),
                        1017);
    if (v.Trim("ColWorkDays").IsEmpty()) return r.NotGiven("ColWorkDays", 1013);

    const CString phone = v.Trim("PhoneNumber");
    const CString prefix = "+ 375 ";
    if (phone.IsEmpty()) return r.NotGiven("PhoneNumber", 1015);
    // The prefix has to match with its blanks, so "+375 123" is refused. From "+ 375 123" the
    // digits left are "123"; further blanks or hyphens fail.
    if (phone.Left(prefix.GetLength()) != prefix)
        return r.Refuse("Неверный формат контактного телефона (PhoneNumber). Номер должен начинаться с \"+ 375 \".",
                        1015);
    const CString digits = phone.Mid(prefix.GetLength());
    if (digits.IsEmpty()) return r.NotGiven("PhoneNumber", 1015);
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return r.Refuse("Неверный формат контактного телефона (PhoneNumber).", 1015);

    // Of the four delivery terms only one may be filled, or the days with
    // their days of the week, or "daily" with other terms.
    const bool daily = !v.Trim("SrokGain").IsEmpty(), days = !v.Trim("SrokGainDays").IsEmpty(),
               dayNames = !v.Trim("SrokGainDayNames").IsEmpty(), others = !v.Trim("SrokGainOthers").IsEmpty();
    const int filled = daily + days + dayNames + others;
    // Days with day names makes 2 with both flags true, and daily with others makes 2 with both
    // false, so the two pairs pass. Daily with days makes 2 with the flags unequal and is refused.
    // With nothing filled the rule passes.
    if (filled >= 3 || (filled == 2 && (days != dayNames)))
        return r.Refuse("В блоке Сроки сдачи выручки может быть заполнено только одно поле.", 1021);

    // Trimmed in the query itself, so the blanks are gone from the stored values as well as from
    // the copies tested here.
    const CString h5 = v.TrimInPlace("TimeGainH5"), m5 = v.TrimInPlace("TimeGainM5");
    const CString h4 = v.TrimInPlace("TimeGainH4"), m4 = v.TrimInPlace("TimeGainM4");
    const auto timeMissing = [&](const char* hours, const char* minutes) {
        CString tail;
        tail.Format(",\n\"%s\" (%s)", GetParamCaption(minutes, type).GetString(), minutes);
        return r.Refuse(r.NotGivenText(hours) + tail, 1018);
    };
    // The time is required only for the chosen way of delivery. It counts as missing when both
    // halves read as 0, so 0 and 30 pass while 00 and 00 do not; empty text also reads as 0.
    if (toBankDesk && std::atol(h5.GetString()) == 0 && std::atol(m5.GetString()) == 0)
        return timeMissing("TimeGainH5", "TimeGainM5");
    if (toCollectors && std::atol(h4.GetString()) == 0 && std::atol(m4.GetString()) == 0)
        return timeMissing("TimeGainH4", "TimeGainM4");
    const struct {
        const char *hours, *minutes;
        CString h, m;
    } deliveries[] = {{"TimeGainH5", "TimeGainM5", h5, m5}, {"TimeGainH4", "TimeGainM4", h4, m4}};
    for (const auto& d : deliveries) {
        // The format is judged only when both halves are present, whether or not that way of
        // delivery was chosen.
        if (d.h.IsEmpty() || d.m.IsEmpty()) continue;
        Date parsed(0L);
        if (!IsValidTime(d.h, d.m, &parsed))
            return r.Refuse(CString("Неверный формат параметров ") + d.hours + ", " + d.minutes + ": " + d.h + ":" +
                                d.m,
                            1018);
        // A chosen delivery at 00:00 was refused above, so a zero time here belongs to a way that
        // was not chosen. It is blanked and does not remain as midnight.
        if (parsed.GetHour() == 0 && parsed.GetMinute() == 0) {
            v.Set(d.hours, "");
            v.Set(d.minutes, "");
        }
    }

    // This block applies only to queries that carry PermitPrint. The text is built if either part
    // is given, so number 12 without a date prints as "N 12, ". With neither, the document's own
    // date must be valid.
    if (v.Has("PermitPrint")) {
        const CString number = v.Trim("PermitNumber"), date = v.Trim("PermitDate");
        if (!number.IsEmpty() || !date.IsEmpty()) {
            CString print;
            print.Format("N %s, %s", number.GetString(), date.GetString());
            v.Set("PermitPrint", print);
        } else {
            const CString docDate = v.Raw("DocDate");
            Date d(0L);
            try {
                d = Date(docDate.GetString(), Date::Format);
            } catch (const DateError&) {
                return r.Refuse("Неверный формат даты документа (DocDate): " + docDate, 1030);
            }
            // A date that parses but is not later than the zero date counts as not given.
            if (!(Date(0L) < d)) return r.NotGiven("DocDate", 1030);
        }
    }

    // The sum and the currency must come together. With both empty the block is valid and its name
    // gets the general wording, so the field does not stay blank.
    for (const OtherBlock& b : kOtherBlocks) {
        const CString sum = v.Trim(b.sum), iso = v.Trim(b.iso);
        if (sum.IsEmpty() && !iso.IsEmpty()) return r.Refuse(b.sumMissing, b.control);
        if (!sum.IsEmpty() && iso.IsEmpty()) return r.Refuse(b.isoMissing, b.control);
        if (sum.IsEmpty()) {
            v.Set(b.name, kOtherCurrency);
            continue;
        }
        if (!IsValidAmount(sum)) return r.BadSum(b.sum, sum, b.control);
        // An empty name means that the dictionary does not know these letters. The lookup comes
        // before IsOtherCurrency, which compares letters and does not ask whether the currency
        // exists.
        const CString name = GetCurrencyName(iso);
        v.Set(b.name, name);
        if (name.IsEmpty())
            return r.Refuse("В справочнике валют не найдена валюта с сокращенным названием \"" + iso + "\"",
                            b.control);
        // Dollars, euros and Russian roubles have parameters of their own in each block, so they
        // may not be entered as the other currency.
        if (!IsOtherCurrency(iso))
            return r.Refuse(CString("Валюта выбранная в блоке сумм не должна быть Долларом США (USD), Евро (EUR) "
                                    "или Российским рублем (RUB).\nПараметр ") +
                                b.iso + ".",
                            b.control);
    }

    // The requested limit: no sum at all means no limit is set.
    const char* const limitBlock = "В блоке испрашиваеммых сумм лимита остатка кассы";
    bool anyLimit = false;
    for (int i = 1; i <= 3; ++i)
        anyLimit = anyLimit || !v.Trim(Numbered("LimitSum", i)).IsEmpty();
    if (!anyLimit) {
        v.Set("LimitSumEmpty", "Сумма лимита не устанавливается");
        // The derived texts are emptied too, or a limit from an earlier run would remain beside
        // the statement that none is set.
        for (int i = 1; i <= 3; ++i) {
            v.Set(Numbered("LimitSumPrint", i), "");
            v.Set(Numbered("LimitSumPrint", i * 11), "");
        }
    } else {
        v.Set("LimitSumEmpty", "");
        // The amounts of all three rows are tested before a row is processed, because Words needs
        // readable sums. A malformed third sum is thus reported ahead of a missing currency in the
        // first row.
        for (int i = 1; i <= 3; ++i) {
            const CString name = Numbered("LimitSum", i), sum = v.Trim(name);
            if (!IsValidAmount(sum)) return r.BadSum(name, sum, 1029);
        }
        for (int i = 1; i <= 3; ++i) {
            const CString sumName = Numbered("LimitSum", i), isoName = Numbered("LimitSumISO", i);
            const CString sum = v.Trim(sumName), iso = v.Raw(isoName);
            if (RowPairRule(r, limitBlock, sumName, isoName, sum, iso, 1029) != 1) return kRefused;
            CString words, print, sumPrint;
            // After RowPairRule the row is either complete or empty; an empty one leaves the three
            // texts blank and so clears old values. For 100 and USD, print holds the currency name
            // with "(USD)" and sumPrint holds "100" with the words in brackets.
            if (!sum.IsEmpty() && !iso.IsEmpty()) {
                words = Words(sum, iso);
                print.Format("%s (%s)", v.Raw(Numbered("LimitSumValName", i)).GetString(), iso.GetString());
                sumPrint.Format("%s (%s)", sum.GetString(), words.GetString());
            }
            // LimitSumName receives the sum in words, while the currency's name goes to
            // LimitSumPrint with the same number. The number times 11 selects the combined sum
            // text: row 2 writes LimitSumPrint22.
            v.Set(Numbered("LimitSumName", i), words);
            v.Set(Numbered("LimitSumPrint", i), print);
            v.Set(Numbered("LimitSumPrint", i * 11), sumPrint);
        }
    }

    const char* const exchangeBlock = "В блоке разменной иностранной валюты";
    // Works in the same two passes as the limit block, but has no text for an empty block and no
    // combined sum text.
    for (int i = 1; i <= 3; ++i) {
        const CString name = Numbered("ValExchangeSum", i), sum = v.Trim(name);
        if (!IsValidAmount(sum)) return r.BadSum(name, sum, 1033);
    }
    for (int i = 1; i <= 3; ++i) {
        const CString sumName = Numbered("ValExchangeSum", i), isoName = Numbered("ValExchangeISO", i);
        const CString sum = v.Trim(sumName), iso = v.Raw(isoName);
        if (RowPairRule(r, exchangeBlock, sumName, isoName, sum, iso, 1033) != 1) return kRefused;
        CString words, print;
        if (!sum.IsEmpty() && !iso.IsEmpty()) {
            words = Words(sum, iso);
            print.Format("%s (%s)", v.Raw(Numbered("ValExchangeName", i)).GetString(), iso.GetString());
        }
        v.Set(Numbered("ValExchangeSumName", i), words);
        v.Set(Numbered("ValExchangePrint", i), print);
    }

    CString codes;
    // Only the verdict is used here: the codes are discarded and BalAcc keeps its names. An empty
    // BalAcc passes, as the cases that require it were handled earlier.
    if (!NamesToCodes(467, v.Raw("BalAcc"), codes))
        return r.Refuse("В списке балансовых счетов найдены счета не входящие в справочник.", 1014);

    // Cleared last, after the rules have passed, so a refused query keeps these values.
    for (const char* name : {"OrderGain", "OrderGainAn", "TimeGainH", "TimeGainM"})
        v.Set(name, "");
    return 1;
}

} // namespace

// The control id is reset first, so the caller does not see one from an earlier check. A null
// query is refused without a message.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
    if (control) *control = 0;
    if (!query) return kRefused;
    return orn::checkmsg::Guard("CheckQueryInternal", kRefused, [&] { return Check(*query, owner, control); });
}

// Finds the caption by exact parameter name; a null or unknown name gives an empty string.
CString GetParamCaption(const char* name, const sQueryType& type) {
    for (const sQueryTypeParam& p : type.Params)
        if (name && !std::strcmp(p.IdParam, name)) return p.NameParam;
    return CString();
}

// Returns the dictionary name in lower case. Letters are compared exactly, and an empty result
// means unknown, which Check turns into a refusal.
CString GetCurrencyName(const char* iso) {
    std::vector<sChoiceAnalytic> currencies;
    LoadChoiceAnalytics(currencies, 4, MainConnection, 1);
    for (const sChoiceAnalytic& c : currencies)
        if (iso && !std::strcmp(c.Measure, iso)) {
            CString name(c.AnalyticName);
            ChangeCaseRus(name, 0);
            return name;
        }
    return CString();
}

bool IsOtherCurrency(const char* iso) {
    if (!iso || !*iso) return false;
    // strcmp gives a nonzero value for different strings, so this is true when the letters match
    // none of the three.
    return std::strcmp(iso, "USD") && std::strcmp(iso, "EUR") && std::strcmp(iso, "RUB");
}

// Converts to lower case with flag 0 and to upper case otherwise. Letters are swapped by position,
// so C at index 2 becomes c at index 2, and the two tables must stay aligned. Text is handled byte
// by byte, which needs an encoding with one byte per letter. Characters outside the tables stay
// unchanged.
void ChangeCaseRus(CString& text, int flag) {
    static const char upper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    static const char lower[] = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    const char* from = flag ? lower : upper;
    const char* to = flag ? upper : lower;
    std::string s = text.GetString();
    for (char& c : s)
        if (const char* at = c ? std::strchr(from, c) : nullptr) c = to[at - from];
    text = s.c_str();
}

// Turns a comma separated list of names into a list of codes, ignoring case. Matched names are
// removed from the working list, and what is left decides the result. codes is filled with the
// matches even when the result is false.
bool NamesToCodes(long analyticType, const CString& text, CString& codes) {
    codes.Empty();
    if (text.IsEmpty()) return true;
    std::vector<sAnalytic> values;
    LoadAnalyticNames(values, analyticType, MainConnection, 1);
    CString lowered = text;
    ChangeCaseRus(lowered, 0);
    std::vector<std::string> items;
    {
        const std::string all = lowered.GetString();
        size_t start = 0;
        // Splits at commas and strips leading blanks. An empty piece is kept as an item, so "a,,b"
        // gives three.
        for (;;) {
            const size_t comma = all.find(',', start);
            std::string item = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            item.erase(0, item.find_first_not_of(' ') == std::string::npos ? item.size()
                                                                          : item.find_first_not_of(' '));
            items.push_back(item);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    std::string found;
    for (const sAnalytic& value : values) {
        CString nameText(value.Name);
        ChangeCaseRus(nameText, 0);
        const std::string name = nameText.GetString();
        // A dictionary name may contain commas itself, so it spans one item more than it has
        // commas: "x, y" covers two.
        size_t k = 1;
        for (char c : name)
            k += c == ',';
        // Tries each run of k neighbouring items, joined by a comma and one blank. With items a,
        // x, y and the name "x, y", the run at index 1 matches and leaves a. The bound keeps i + j
        // inside the list.
        for (size_t i = 0; i + k <= items.size(); ++i) {
            std::string joined = items[i];
            for (size_t j = 1; j < k; ++j)
                joined += ", " + items[i + j];
            if (joined == name) {
                items.erase(items.begin() + i, items.begin() + i + k);
                found += std::to_string(value.AnalyticCode) + ",";
                // One dictionary value uses up one occurrence, so a name listed twice leaves its
                // second copy unmatched. The codes come out in dictionary order, not in the order
                // of the text.
                break;
            }
        }
    }
    // Removes the closing comma: "12,34," ends as "12,34".
    if (!found.empty()) found.back() = ' ';
    while (!found.empty() && found.back() == ' ')
        found.pop_back();
    codes = found.c_str();
    // Succeeds when nothing is left over, or when the single leftover is the wording for "no day
    // of the week", which is accepted without a code.
    return items.empty() || (items.size() == 1 && items[0] == "без дня недели");
}

// From "5 (ABC) Test" it takes ABC as the letters and Test as the name; the leading code is
// dropped. Text without an opening bracket is returned whole as the name.
void SplitCurrencyText(const CString& text, CString& iso, CString& name, bool wantDefault) {
    iso.Empty();
    name.Empty();
    if (text.IsEmpty()) {
        if (wantDefault) name = kOtherCurrency;
        return;
    }
    const int open = text.Find('(');
    if (open < 0) {
        name = text;
        return;
    }
    const int close = text.Find(')');
    // The brackets must be in order for the letters to be cut out. With nothing after the closing
    // one the name stays empty.
    if (close > open) {
        iso = text.Mid(open + 1, close - open - 1);
        iso.Trim();
        if (close + 1 < text.GetLength()) {
            name = text.Mid(close + 1);
            name.Trim();
        }
    } else {
        name = text;
        name.Trim();
    }
}

// The options are tested in the order daily, every so many days, weekdays, others, and the first
// one set decides the text, even if its own details are empty.
CString TermText(const TermOptions& o, const CString& days, const CString& dayNames, const CString& others) {
    CString s;
    if (o.daily) return "ежедневно";
    if (o.everyDays) {
        // Without the number of days the result is empty, and day names given alone are not shown.
        // With 3 days and no names it reads "один раз в 3 дней".
        if (days.IsEmpty()) return s;
        if (!dayNames.IsEmpty())
            s.Format("один раз в %s дней (%s)", days.GetString(), dayNames.GetString());
        else
            s.Format("один раз в %s дней", days.GetString());
        return s;
    }
    if (o.weekDays) {
        if (!dayNames.IsEmpty()) s.Format("дни недели: %s", dayNames.GetString());
        return s;
    }
    if (o.others) return others;
    return s;
}

} // namespace zendaril
