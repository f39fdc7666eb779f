// Our own last word on a payment order's parameters before it is accepted:
// every value the bank reads as a number, an amount, a date or an account must
// read as one. The names and their kinds follow the query type: the currency
// (18) and conversion (62) payment orders and the SWIFT transfers (48, 49)
// have sets of their own, every other
// type is read as the payment order. What it cannot read it refuses, with its own message over the
// parent window.
#pragma once

class CWnd;
class MarvoSql;
namespace CLIENT_SQUERY {
class sQuery;
}

// 1 accepted; 0 refused (the message has been shown).
long Vistorel(CLIENT_SQUERY::sQuery* query, CWnd* parent, MarvoSql* connection);
