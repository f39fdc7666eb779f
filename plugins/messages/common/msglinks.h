// What the message plug-ins and the message viewer read alike: the link list
// of an application ("RefLetterID"), a query's answers as a document list,
// and the print form of a message.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class CDocShowArray;
class MarvoSql;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace orn::msgs {

// The IDs of a link list ("ID=12~ID=15~"): pieces ended by "~"; pieces of
// another name are passed over; a piece without "=", or a rest without "~",
// ends the reading.
std::vector<long> ParseIdList(const CString& text);

// A query's answers ("OrnQueryAnswerList") as a document list, continuation
// rows ("name#n") joined; with signatureCopies the bank's signature fields
// come twice, the second time as "BAppSign", "BFIOSign", "BKeySign". The
// procedure's result.
long LoadAnswers(MarvoSql& sql, long queryId, CDocShowArray& list, bool signatureCopies = false);

// The print form of a message: by its "Version" of 2 or more the form the
// database names for that version (the type's own when it names none; empty
// when the look-up fails), else the type's own.
CString MessagePrintForm(MarvoSql& sql, const CLIENT_SQUERY::sQuery& query);

} // namespace orn::msgs
