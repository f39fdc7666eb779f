// The check of a recall of a payment demand (94): the header, the sending
// bank against the payer's account, one document only, renamed to the
// payment demand's name; it fills the bank's BIC and name.
#pragma once
#include "pluginlib/squery.h"

class CWnd;

namespace tamborel {

HINSTANCE Resources();
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, long* control, long* page);

} // namespace tamborel
