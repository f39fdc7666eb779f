// The currency dictionary: the open analytic codes of type 4 in the order the
// database gives them. A currency's numeric code is its AnalyticCode, its ISO
// letters its Measure. Loaded on the main thread, then only read.
#pragma once
#include <vector>

#include "choiceanalytic.h"

class MarvoSql;

class CCurrencyDictionary {
public:
    // 1, -1 for a null connection, or the failing procedure's code; on any
    // failure the currencies already loaded are kept. The caller shows the code.
    static long InitDictionary(MarvoSql* connection);

    // The ISO letters of the first currency with the code, or "" (never null).
    static const char* GetISO(long code);
    // Writes the ISO letters into buffer (size bytes); empty when the letters
    // are empty or do not fit with their terminator.
    static void GetISO(long code, char* buffer, unsigned size);
    // The code of the first currency whose letters equal the text exactly; 0 when none.
    static long GetCodeByISO(const char* iso);
    static const sChoiceAnalytic* GetCurrencyAnalytic(long code);
    static const sChoiceAnalytic* GetCurrencyAnalytic(const char* iso);

    // Pointers handed out stay valid until the next InitDictionary.
    static std::vector<sChoiceAnalytic> m_CurrencyDictionary;

private:
    CCurrencyDictionary() {}
    ~CCurrencyDictionary() {}
};
