// Reading one bank record (analytic type 3) with its BIC, the seventh part of
// the contents texts. The record and the list loader live in Ostrevan.
#pragma once
#include "core/ostrevan/bankdict.h"

class MarvoSql;

// Reads the code given by the record's AnalyticType and AnalyticCode (task 0:
// the client's dictionary; a null connection is MainConnection) and sets its
// BIC. Answers the procedure's result.
long SelectBankAnalytic(sBankAnalytic& bank, double task, MarvoSql* sql);
