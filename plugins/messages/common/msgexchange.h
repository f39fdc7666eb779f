// The exchange class of the bank's own messages: a received message becomes a
// query of its own (its fields the answer rows, its archive "<ID>.zip" in
// "Docs"), linked to the client's application it names through that
// application's answer "RefLetterID", and the user is told.
#pragma once
#include <functional>
#include <vector>

#include "msglinks.h"
#include "msgtype.h"
#include "pluginlib/bankquery.h"
#include "pluginlib/exchange.h"

class Account;
class CDocShowArray;
class MarvoSql;

namespace orn::msgs {

// The exchange log as the mail engine's settings give it.
struct LogSettings {
    long kind = 0;    // 0 a file a day, 1 one file
    long maxSize = 0; // megabytes; 0 no limit
    long keptShare = 0;
    CString fileName; // empty: no log
};

// Appends one line (with the date and time in front when asked). A relative
// file name is taken in the program folder. 1, or -1 when the file cannot be
// opened or cut.
int WriteExchangeLog(const LogSettings& log, const char* text, bool withDate);

// The answer rows of one field: "name=piece", at most 248 characters each,
// the rows after the first named "name#1", "name#2" and so on. False when
// the name leaves no room for a piece of the value.
bool AnswerRows(const CString& name, const CString& value, std::vector<CString>& rows);

// The opening block of a message: the query type, account and parameters
// into the record, the message fields into fields. 0, or 1 with the fault in
// error; a text without the block is all fields. The block must name the
// plug-in's own type and an account of the client's, as checkBlock (the
// bank-made query's one rule, orn::plug::CheckBankQuery) tells of the type it
// names and its account.
using BlockCheck = std::function<orn::plug::BankQueryFault(long, const Account&)>;
long ReadOpeningBlock(const MessageType& type, const CString& text, CLIENT_SQUERY::sQuery& query,
                      CString& fields, CString& error, const BlockCheck& checkBlock);

// Replaces one answer of a query in one transaction: 1, or the failing step's result.
long UpdateAnswer(MarvoSql& sql, long queryId, const char* name, const CString& value);

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    CApplExchange() : m_type(ThisMessageType()) {}
    explicit CApplExchange(const MessageType& type) : m_type(type) {}

    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;

    const LogSettings& Log() const { return m_log; }

private:
    EXCH_RETURN ProcessMessage(CLIENT_SQUERY::sQuery& query);
    EXCH_RETURN Fail(const CString& what);
    void Link(MarvoSql& sql, const CLIENT_SQUERY::sQuery& message, long applicationId);
    void Notify(const CLIENT_SQUERY::sQuery& query, const CString& text, bool linked, bool archive,
                const std::vector<CString>& fields);

    const MessageType& m_type;
    LogSettings m_log;
};

} // namespace orn::msgs
