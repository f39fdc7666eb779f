// The check of the card transfer request (type 245): the header, the card
// account and its contract, and each transfer's cards against the card
// register of the firm dictionaries.
#pragma once
#include "squery.h"

class CWnd;

namespace firmoth {

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long queryType,
                        int* row);

} // namespace firmoth
