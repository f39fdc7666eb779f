// The tax payment certificate (query type 173) an order settles, chosen among
// the journal's stored certificates through its query manager. The form's
// button and the check of salary payments both choose this way.
#pragma once
#include "platform/win/cstring.h"

class CWnd;

namespace abernyx {

// Lets the user choose until a certificate of the payer account and the
// document date (layout 3) is taken, or the choice is given up. refPayTaxID
// becomes the certificate's ID, is emptied by every mismatch and failure, and
// stays as it was when the user cancels without an error.
void SelectTaxCertificate(CWnd* owner, const char* payerAccount, const char* documentDate,
                          CString& refPayTaxID);

} // namespace abernyx
