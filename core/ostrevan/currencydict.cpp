/*
 * Keeps the currencies in one static list that a load replaces as a whole and the lookups scan
 * from the front. Until a first load succeeds the list is empty, so the lookups give their
 * not-found values: null, 0 or an empty text.
 */
#include "currencydict.h"

#include <cstring>

std::vector<sChoiceAnalytic> CCurrencyDictionary::m_CurrencyDictionary;

long CCurrencyDictionary::InitDictionary(MarvoSql* connection) {
    if (!connection) return -1;
    // Read first: a failed reload answers its code and keeps the currencies
    // already loaded.
    std::vector<sChoiceAnalytic> read;
    read.reserve(70);
    const long rc = LoadChoiceAnalytics(read, 4, connection, 0);
    if (rc != 1) return rc;
    // The old records move into read and are freed on return, so a pointer taken before a reload
    // must not be used after it.
    m_CurrencyDictionary.swap(read);
    return 1;
}

const char* CCurrencyDictionary::GetISO(long code) {
    const sChoiceAnalytic* currency = GetCurrencyAnalytic(code);
    return currency ? currency->Measure : "";
}

void CCurrencyDictionary::GetISO(long code, char* buffer, unsigned size) {
    if (!buffer) return;
    if (size == 0) return;
    buffer[0] = 0;
    for (const sChoiceAnalytic& currency : m_CurrencyDictionary) {
        if (currency.AnalyticCode != code) continue;
        const size_t length = strnlen(currency.Measure, sizeof(currency.Measure));
        // The terminator needs a byte too: three letters fit a size of 4, while a size of 3 gives
        // an empty text.
        if (length == 0 || length >= size) {
            buffer[0] = 0;
            return;
        }
        memcpy(buffer, currency.Measure, length);
        buffer[length] = 0;
    }
}

long CCurrencyDictionary::GetCodeByISO(const char* iso) {
    const sChoiceAnalytic* currency = GetCurrencyAnalytic(iso);
    return currency ? currency->AnalyticCode : 0;
}

const sChoiceAnalytic* CCurrencyDictionary::GetCurrencyAnalytic(long code) {
    for (const sChoiceAnalytic& currency : m_CurrencyDictionary)
        if (currency.AnalyticCode == code) return &currency;
    return nullptr;
}

const sChoiceAnalytic* CCurrencyDictionary::GetCurrencyAnalytic(const char* iso) {
    if (!iso) return nullptr;
    // Case counts here, and an empty text matches a currency without letters.
    for (const sChoiceAnalytic& currency : m_CurrencyDictionary)
        if (strcmp(currency.Measure, iso) == 0) return &currency;
    return nullptr;
}
