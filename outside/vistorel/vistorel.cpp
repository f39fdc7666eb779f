/*
 * Checks the input parameters of a query against a constant table of names and kinds, and refuses
 * the query at the first value that does not read as its kind. The query type picks the table,
 * each parameter is looked up in it by exact name, and a match goes to the reader of its kind. The
 * walk goes over the parameters and not the rules, so a parameter the table lacks passes unread
 * and a missing one is not reported. The query is only read. Account values are judged by the IBAN
 * class's formats, which the host sets after logon, so the check belongs after that.
 */
#include "vistorel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "squery.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"

namespace {

// Digits and Integer differ by the sign alone: "-1" reads as an Integer but not as Digits. Both
// look at the characters and convert nothing, so leading zeros ("01234") and any length pass.
enum class Kind { Amount, Date, ShortDate, Account, Digits, Integer, Number };

// The name must equal the parameter's name exactly, case included, and the caption serves the
// refusal message alone. A name may be ruled in one table and free in another: "KorAcc" is an
// Account in the payment order's set but has no rule in the conversion order's, where a foreign
// account must pass as text.
struct Rule {
    const char* name;
    Kind kind;
    const char* caption;
};

// Values the bank reads by kind, by query type; an empty value is left to the
// other rules. The payment order's set serves every type without one.
const Rule kPaymentOrderRules[] = {
    {"004", Kind::Amount, "Сумма"},
    {"DatePlt", Kind::Date, "Дата платежного поручения"},
    {"SrokPlt", Kind::Date, "Дата исполнения"},
    {"Acc", Kind::Account, "Счет по дебету"},
    {"KorAcc", Kind::Account, "Счет по кредиту"},
    {"OchPlat", Kind::Digits, "Очередность платежа"},
    {"Plat1", Kind::Digits, "Код платежа в бюджет"},
};

// The currency payment order (18).
const Rule kCurrencyOrderRules[] = {
    {"005", Kind::Amount, "Сумма"},
    {"Date", Kind::Date, "Дата"},
    {"SrokPlt", Kind::Date, "Дата исполнения"},
    {"PassDate", Kind::Date, "Дата выдачи документа"},
    {"PSPDate", Kind::ShortDate, "Дата паспорта сделки"},
    {"Acc", Kind::Account, "Счет плательщика"},
    {"AccComm", Kind::Account, "Счет для списания комиссии"},
    {"AmConv", Kind::Amount, "Сумма конверсии"},
    {"PS_Sum", Kind::Amount, "Сумма по паспорту сделки"},
    {"AmountSpis", Kind::Amount, "Сумма к перечислению / списанию"},
    {"Course", Kind::Number, "Курс"},
    {"026", Kind::Integer, "Валюта"},
    {"CurrConv", Kind::Integer, "Валюта конверсии"},
    {"Conv", Kind::Integer, "С конверсией"},
    {"ConvRev", Kind::Integer, "Обратный курс"},
    {"IsQuick", Kind::Integer, "Срочность"},
    {"OPORO", Kind::Integer, "Доплата после окончания расчетного окна"},
    {"OUROUR", Kind::Integer, "Доплата за гарантированное получение"},
    {"PSPNoReg", Kind::Integer, "Регистрация сделки не требуется"},
    {"PSPCurr", Kind::Integer, "Валюта паспорта сделки"},
    {"PCurr", Kind::Integer, "Валюта оценки договора"},
    {"PDC", Kind::Integer, "Страна плательщика"},
    {"PTC", Kind::Integer, "Страна поставщика"},
    {"PCC", Kind::Integer, "Страна получателя"},
    {"AccCommCurr", Kind::Integer, "Валюта счета комиссии"},
    {"ValSpis", Kind::Integer, "Валюта к перечислению / списанию"},
    {"TypeBankCorr", Kind::Integer, "Тип банка-корреспондента"},
    {"TypeBank", Kind::Integer, "Тип банка"},
    {"GarantPlt", Kind::Integer, "Гарантированный платеж"},
    {"PassT", Kind::Integer, "Тип документа"},
    {"Version", Kind::Integer, "Версия"},
    {"OchPlat", Kind::Digits, "Очередность платежа"},
    {"NCode", Kind::Digits, "Код платежа в бюджет"},
};

// The conversion payment order (62).
const Rule kConversionOrderRules[] = {
    {"004", Kind::Amount, "Сумма"},
    {"DatePlt", Kind::Date, "Дата"},
    {"KursDate", Kind::Date, "Дата курса"},
    {"SrokPlt", Kind::Date, "Дата исполнения"},
    {"PassDate", Kind::Date, "Дата выдачи документа"},
    {"PSPDate", Kind::ShortDate, "Дата паспорта сделки"},
    {"Acc", Kind::Account, "Счет плательщика"},
    {"AccComm", Kind::Account, "Счет для списания комиссии"},
    {"AmConv", Kind::Amount, "Сумма конверсии"},
    {"PS_Sum", Kind::Amount, "Сумма по паспорту сделки"},
    {"Course", Kind::Number, "Курс"},
    {"026", Kind::Integer, "Валюта"},
    {"CurrConv", Kind::Integer, "Валюта конверсии"},
    {"IsQuick", Kind::Integer, "Срочно"},
    {"IsNBRate", Kind::Integer, "По курсу НБ"},
    {"IsStockRate", Kind::Integer, "По курсу биржи"},
    {"IsMFO2", Kind::Integer, "Признак кода банка"},
    {"IsCorrBank", Kind::Integer, "Признак банка-корреспондента"},
    {"IsOwnAcc", Kind::Integer, "На свой счет"},
    {"NaznCode", Kind::Integer, "Код назначения платежа"},
    {"OPORO", Kind::Integer, "Доплата после окончания расчетного окна"},
    {"OUROUR", Kind::Integer, "Доплата за гарантированное получение"},
    {"CodeR", Kind::Integer, "CodeR"},
    {"FSZN", Kind::Integer, "FSZN"},
    {"PSPNoReg", Kind::Integer, "Регистрация сделки не требуется"},
    {"PCurr", Kind::Integer, "Валюта оценки договора"},
    {"PDC", Kind::Integer, "Страна плательщика"},
    {"PTC", Kind::Integer, "Страна поставщика"},
    {"PCC", Kind::Integer, "Страна получателя"},
    {"AccCommCurr", Kind::Integer, "Валюта счета комиссии"},
    {"IsFiz", Kind::Integer, "Плательщик ИП"},
    {"PassT", Kind::Integer, "Тип документа"},
    {"Version", Kind::Integer, "Версия"},
    {"K_O", Kind::Integer, "Вид операции"},
    {"OPlt", Kind::Digits, "Очередность платежа"},
    {"OchPlat", Kind::Digits, "Очередность платежа"},
    {"Plat1", Kind::Digits, "Код платежа в бюджет"},
    {"VO", Kind::Digits, "Код ВО"},
};

// The SWIFT customer transfers: in the payer's currency (48) and to Russia (49).
const Rule kTransferRules[] = {
    {"005", Kind::Amount, "Сумма"},
    {"Date", Kind::Date, "Дата документа"},
    {"DateVal", Kind::Date, "Дата валютирования"},
    {"SrokPlt", Kind::Date, "Дата исполнения"},
    {"PassDate", Kind::Date, "Дата выдачи документа"},
    {"ZaimBeg", Kind::Date, "Дата получения займа, кредита"},
    {"ZaimEnd", Kind::Date, "Дата окончания договора займа, кредита"},
    {"PSPDate", Kind::ShortDate, "Дата паспорта сделки"},
    {"Acc", Kind::Account, "Счет по дебету"},
    {"AccComm", Kind::Account, "Счет для списания комиссии"},
    {"AmConv", Kind::Amount, "Сумма конверсии"},
    {"PS_Sum", Kind::Amount, "Сумма по паспорту сделки"},
    {"Course", Kind::Number, "Курс конверсии"},
    {"026", Kind::Integer, "Валюта"},
    {"CurrConv", Kind::Integer, "Валюта конверсии"},
    {"Conv", Kind::Integer, "С конверсией"},
    {"IsQuick", Kind::Integer, "Срочный"},
    {"OPORO", Kind::Integer, "Доплата после окончания расчетного окна"},
    {"OUROUR", Kind::Integer, "Доплата за гарантированное получение"},
    {"PSPNoReg", Kind::Integer, "Регистрация сделки не требуется"},
    {"PCurr", Kind::Integer, "Валюта оценки договора"},
    {"PDC", Kind::Integer, "Страна плательщика"},
    {"PTC", Kind::Integer, "Страна поставщика"},
    {"PCC", Kind::Integer, "Страна получателя"},
    {"AccCommCurr", Kind::Integer, "Валюта счета комиссии"},
    {"BankBY57", Kind::Integer, "Код банка для получателей в РБ"},
    {"KredCountryReg", Kind::Integer, "Страна регистрации бенефициара"},
    {"IsBankBenNR", Kind::Integer, "Банк бенефициара - нерезидент"},
    {"IsFiz", Kind::Integer, "Плательщик ИП"},
    {"PassT", Kind::Integer, "Тип документа"},
    {"Version", Kind::Integer, "Версия"},
    {"RefJolvaneID", Kind::Integer, "Дополнительная информация (сообщение)"},
    {"NCode", Kind::Digits, "Код платежа"},
    {"KPP", Kind::Digits, "КПП плательщика"},
    {"VO", Kind::Digits, "Код VO"},
};

// A half-open range over one of the tables above: end points past the last rule. It lets tables of
// different lengths be walked by one loop and owns nothing, which is fine while the tables are
// static.
struct RuleSet {
    const Rule* begin;
    const Rule* end;
};

// The length comes from the array's type, so a row can be added to a table without a count to
// update.
template <size_t N>
RuleSet Set(const Rule (&rules)[N]) {
    return {rules, rules + N};
}

// A type without a case falls to the payment order's set: type 9 has no rule for "005" there, so
// even "сто" passes under that name, while type 18 refuses it as an Amount.
RuleSet RulesOf(long queryType) {
    switch (queryType) {
    case 18:
        return Set(kCurrencyOrderRules);
    case 62:
        return Set(kConversionOrderRules);
    case 48:
    case 49:
        return Set(kTransferRules);
    default:
        return Set(kPaymentOrderRules);
    }
}

// An empty text is not a number here, and the Integer reader relies on that to refuse a lone "-".
// Comparing with '0' and '9' directly also turns away bytes above 127, whether char is signed or
// not.
bool AllDigits(const char* p) {
    if (!*p) return false;
    for (; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// A reader refuses either by answering false or by throwing, and both come out as false, so the
// caller needs no handler of its own.
bool Readable(Kind kind, const char* value) {
    try {
        switch (kind) {
        case Kind::Amount: {
            // Constructing the Money is the whole test: it throws on a text such as "сто", and the
            // amount itself is not needed.
            Money m(value);
            (void)m;
            return true;
        }
        case Kind::Date: {
            Date d(value, DATE_DDMMYYYY);
            // A date must give a positive number as well as not throw; "31.02.2017" is refused.
            return d.ToLong() > 0;
        }
        case Kind::ShortDate: {
            // DDMMYY, the year 2000 + YY.
            if (std::strlen(value) != 6 || !AllDigits(value)) return false;
            char text[16];
            // The precision cuts two characters from each place, as the pieces have no terminator
            // of their own: "310217" becomes "31.02.2017", which the Date then refuses. The length
            // check above keeps the offsets inside the value, and the ten characters fit the
            // buffer.
            std::snprintf(text, sizeof text, "%.2s.%.2s.20%.2s", value, value + 2, value + 4);
            Date d(text, DATE_DDMMYYYY);
            return d.ToLong() > 0;
        }
        case Kind::Account: {
            IBAN a(value);
            return a.IsValid(1) != 0;
        }
        case Kind::Digits:
            return AllDigits(value);
        case Kind::Integer:
            // One leading minus is skipped: "-1" leaves "1" and passes, "--1" leaves "-1" and
            // fails, and so does "+1".
            return AllDigits(*value == '-' ? value + 1 : value);
        case Kind::Number: {
            char* end = nullptr;
            std::strtod(value, &end);
            // strtod must use up the whole text, so "2,5" fails at the comma where the decimal
            // mark is a point. It would also take "inf", "1e3" and "0x10", so a digit is required
            // and the letters of such forms are barred.
            return end != value && *end == 0 && std::strpbrk(value, "0123456789") != nullptr &&
                   !std::strpbrk(value, "eEnNxX ");
        }
        }
    } catch (...) {
    }
    // Each case returns by itself, so this is where a throw ends up.
    return false;
}

} // namespace

long Vistorel(CLIENT_SQUERY::sQuery* query, CWnd* parent, MarvoSql*) {
    if (!query) return 0;
    const RuleSet rules = RulesOf(query->QueryType);
    // Parameters are the outer loop, so the refusal names the first bad value in the query's own
    // order, and a name given twice has both its values read.
    for (const sInputParam& p : query->InputParams) {
        for (const Rule* rule = rules.begin; rule != rules.end; ++rule) {
            const Rule& r = *rule;
            // The first letters first: most names differ there.
            if (p.Name[0] != r.name[0] || std::strcmp(p.Name, r.name) != 0 || p.Value.IsEmpty()) continue;
            // Goes on to the next rule rather than the next parameter, so a name listed twice in a
            // table would have to satisfy both rules.
            if (Readable(r.kind, p.Value.GetString())) continue;
            CString text;
            // Type 18 with Course "2,5" gives the caption "Курс", then the name (Course), then the
            // value as it was entered.
            text.Format("Значение параметра \"%s\" (%s) не может быть прочитано: \"%s\".", r.caption, r.name,
                        p.Value.GetString());
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            // Leaves both loops, so one call shows at most one message and later parameters stay
            // unread.
            return 0;
        }
    }
    // Also the answer for a query without parameters.
    return 1;
}
