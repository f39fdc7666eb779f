// The check of an application to sell currency on the exchange, credit
// variant, on its query record alone, and the values it completes for print
// and the bank's copy.
#pragma once
#include <vector>

#include "plugrows.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace gavrindel {

constexpr long kQueryType = 335;
constexpr int kRefused = -11;

sQueryType& SaleOutQueryType();

// The client's open accounts whose national-currency flag is the wanted one
// (1 national, 0 currency), sorted national first, then by IBAN, then by
// currency; the items belong to the list. Answers OrnAccountsList's result
// (1: loaded).
long LoadClientAccounts(std::vector<sAccountItem*>& list, long wanted);
void FreeClientAccounts(std::vector<sAccountItem*>& list);

// 1 when valid, -11 after showing the refusal; control is the form's control
// to focus (-1 when none). A valid application always carries the exchange
// rate: "IsStockRate" 1 and "Rate" 0.00.
int CheckSaleOut(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace gavrindel
