/*
 * Selects the record, then copies contents part 7 into BIC whatever result Select gave.
 */
#include "bankanalytic.h"

#include <cstdio>

long SelectBankAnalytic(sBankAnalytic& bank, double task, MarvoSql* sql) {
    long rc = bank.Select(task, sql);
    char part[sChoiceAnalytic::kContentsPartSize] = {};
    bank.GetContentsPart(7, part, sizeof part);
    std::snprintf(bank.BIC, sizeof bank.BIC, "%s", part);
    return rc;
}
