/*
 * Checks one stored limits query. The record's ValISO is emptied, a card account is demanded, and
 * CheckLimits applies the remaining rules; once it returns 1, the ISO code is looked up from Val
 * and written.
 */
#include "limitscheck.h"

#include "cardform.h"
#include "checkmsg.h"
#include "core/ostrevan/currencydict.h"
#include "limitsblock.h"
#include "resource.h"

namespace kestrum {

namespace {

const char* const kString3 =
    "Параметр \"%s\" (%s) не соответвует маске \"30xx xxxxxxxx x\" либо отсуствует счет в указанной валюте.";
const char* const kString9 = "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                             "отсутствует счет в указанной валюте.";

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    const CString notSet = orn::checkmsg::LoadText(
        20006, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.");
    orn::cards::CardCheck check(kQueryType, parent, control, notSet);
    return check.Run(ResourceModule(), [&]() -> long {
        orn::cards::RecordParams params(*query);
        // Emptied before the first rule, so a refused record leaves with no ISO code from an
        // earlier pass.
        params.Set("ValISO", "");
        if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);
        const long rc =
            orn::cards::CheckLimits(params, check, orn::cards::CurrencyFilter::CardCurrencies, kString3, kString9);
        if (rc != 1) return rc;
        // With Val 978 this writes EUR; a code for which GetISO gives null leaves the field empty.
        const char* iso = CCurrencyDictionary::GetISO(params.Number("Val"));
        params.Set("ValISO", iso ? iso : "");
        return 1;
    });
}

} // namespace kestrum
