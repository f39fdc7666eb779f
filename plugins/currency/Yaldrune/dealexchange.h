// The mail engine's object for the deal registration application: it stores
// the bank's answer to an application, its lines as answer records of the
// query and the archive that comes with them as "Docs/<ID>.zip".
#pragma once
#include "pluginlib/exchange.h"

class CDealExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CDealExchange)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN SetParentWnd(HWND parent) override;
    EXCH_RETURN Prepare(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR text, long flags) override;
    EXCH_RETURN PrepareInParam(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR text) override;
    // Stores the answer: the lines and the header's status 7, 7, 7 then 1, 0,
    // 0 in one transaction, the archive put in place once they are stored.
    // The record keeps the status block it came with. EXCH_OK, or a non-zero
    // code with the reason in GetLastErrorText and nothing stored.
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    EXCH_RETURN Commit(long index) override;
    EXCH_RETURN Rollback(long index) override;
    EXCH_RETURN GetRecipients(std::vector<CString>& recipients) override;
    EXCH_RETURN GetEMailRecipients(std::vector<CString>& recipients) override;
    CString GetEMailSubject(long index) override { return CString(); }
    CString GetEMailBody(long index) override { return CString(); }
    long GetEMailAttachCount(long index) override { return 0; }
    EXCH_RETURN GetEMailAttachment(long index, long attachment, BYTE* buffer, long* size) override;
    long IsNeedCrypt() override { return 0; }
    long ReservedFlag() override { return 0; }
    CString GetErrorText(long code) override;
    CString GetLastErrorText() override { return m_LastError; }

private:
    EXCH_RETURN ProcessAnswer(CLIENT_SQUERY::sQuery& query);
    // The code's text with the detail in its place, as the last error.
    EXCH_RETURN Fail(long code, const CString& detail);
};

namespace yaldrune {

// The answer text cut after its last "^" (whole when it has none), split at
// "^", empty pieces left out.
std::vector<CString> AnswerLines(const CString& text);

// The folder of the answer archives ("Docs" under the program folder), with a
// closing separator.
CString DocsFolder();

} // namespace yaldrune
