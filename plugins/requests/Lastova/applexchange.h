// The mail engine's object for the financing registers (query type 500): a
// message with status 30 brings a new register, stored as a query with its
// answers and the register tables; a message with another status changes the
// status of a stored register and replaces answers of its query. It only
// receives: the sending operations answer success and make nothing.
#pragma once
#include <vector>

#include "pluginlib/exchange.h"

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    // A message for a stored query (ID not 0) is left alone. Everything a
    // message stores is stored in one transaction: on a failure nothing is
    // left, the record gets status 21 and the reason as its error text, and
    // the code is the answer (1 a malformed message, -1 the database).
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;
    CString GetLastErrorText() override { return m_LastError; }

private:
    EXCH_RETURN ProcessMessage(CLIENT_SQUERY::sQuery& query);
    EXCH_RETURN StoreNewRegister(CLIENT_SQUERY::sQuery& query, const CString& text, const CString& xml,
                                 long status);
    EXCH_RETURN ChangeRegister(CLIENT_SQUERY::sQuery& query, const CString& text, const CString& xml,
                               long status);
    EXCH_RETURN FormatError(const char* what);
    // A procedure's failure: its code kept, the text the database gave as the last error.
    EXCH_RETURN DatabaseError(long rc);
    long AddAnswer(long queryId, const CString& line);
};

namespace lastova {

// The message text cut after its last "^" (a text without one is kept whole).
CString CutAfterLastCaret(const CString& text);
// The pieces a document parameter's value is stored in: the first at most
// 205 characters, the others at most 248, a cut that would end a piece in
// blanks moved back before them (a piece of blanks only stays whole).
std::vector<CString> ValuePieces(const CString& value);
// The answers a print line is stored as: "DocPrint=...", "DocPrint#1=...",
// none longer than 248 characters.
std::vector<CString> PrintLineAnswers(const CString& line);

} // namespace lastova
