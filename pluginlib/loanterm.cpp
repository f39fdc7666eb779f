// The term code of a loan from its receipt to its end.
#include "loanterm.h"

#include "core/carbonel/date.h"

int GetLoanTermCode(const Date& end, const Date& begin) {
    if (end < begin) return -1;
    const long ey = end.GetYear(), by = begin.GetYear(), em = end.GetMonth(), bm = begin.GetMonth();
    const long ed = end.GetDay(), bd = begin.GetDay();
    const long years = ey - by;
    if (years == 0) {
        const long months = em - bm;
        if (months == 0) return 1;
        if (months > 1) return 2;
        // Neighbouring months make a full month only from the same day on: 20 January to 10
        // February gives 1, to 20 February gives 2.
        return ed < bd ? 1 : 2;
    }
    if (years > 3) return 4;
    if (years == 2) return 3;
    if (years == 1) {
        if (em == bm) return ed >= bd ? 3 : 2;
        if (em > bm) return 3;
        // December to January is a neighbouring pair as well: 20 December to 10 January gives 1,
        // to 20 January 2.
        return (em == 1 && bm == 12 && ed < bd) ? 1 : 2;
    }
    // Three years.
    if (em == bm) return ed < bd ? 3 : 4;
    return em > bm ? 4 : 3;
}
