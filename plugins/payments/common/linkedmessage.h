// The text message linked to a payment document (the payment order's type
// 190, the SWIFT transfers' 191): made, opened and deleted through the
// journal's query manager, and told after each save which document it goes
// with ("PPID", "PPDate", "PPNum", "PP_Info").
#pragma once
#include <utility>
#include <vector>

#include "platform/win/cstring.h"

class Account;
class CWnd;

namespace linkedmsg {

// Opens the message's editor: the stored one when messageId is not 0, else
// a new one of the type filled with the initial values. Answers the
// message's ID afterwards (0 when none was made); failures are shown, and
// with reportGone a stored message that is no longer there too.
long EditTextMessage(CWnd* owner, long messageType, long messageId, const Account* account,
                     const std::vector<std::pair<const char*, CString>>& initial, bool reportGone = false);

// What telling the message came to.
struct LinkResult {
    enum Kind { Written, MessageGone, Failed, Exception } kind = Written;
    long rc = 1; // the database's result when Failed
};
// Writes the document's ID, date, number and "№ <number> от <date>" into the
// stored message (nothing for messageId 0).
LinkResult WriteLink(long messageType, long messageId, long documentId, const CString& number, const CString& date);
// Speaks to the user about a result other than Written; place names the
// caller in the text of an unexpected failure.
void ReportLink(const LinkResult& result, long messageId, CWnd* parent, const char* place);

// Deletes the message made for a document that is abandoned: 1 deleted or
// nothing to do; otherwise the reason is shown.
int DeleteLinkedMessage(long messageId, CWnd* parent);

} // namespace linkedmsg
