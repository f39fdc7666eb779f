// The account request's exchange classes: on the client's side the bank's
// answers are stored and the accounts they bring written to the request's
// file; on the bank's side (the bank's server, here the loopback bank) the
// answer to a request is prepared from the bank's accounts of the client.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "pluginlib/exchange.h"

namespace irvantle {

class CClAccExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CClAccExchange)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;

protected:
    // The variant writes the passport data after the accounts.
    virtual bool WithPassport() const { return false; }
    virtual const char* ProcessPlace() const { return "CClAccExchange::Process"; }
    EXCH_RETURN Run(CLIENT_SQUERY::sQuery& query);
    EXCH_RETURN WriteAccounts(const CString& attachment, const CString& fileFromBank);
};

class CClAccExchangeZelvar : public CClAccExchange {
    DECLARE_DYNCREATE(CClAccExchangeZelvar)
protected:
    bool WithPassport() const override { return true; }
    const char* ProcessPlace() const override { return "ClAccExchangeZelvar::Process"; }
};

// The request as the bank's server hands it over.
struct sBankQuery {
    long RequestID = 0;
    long QueryType = 0;
    std::vector<sInputParam> Params;
    char AnswerText[251] = {};
    ::Account Account;
    long ClientQueryID = 0;
    long Status = 0;
    long ErrorType = 0;
    long ErrorCode = 0;
    char Recipient[256] = {};
};

struct sAccExchMsg {
    CString recipient;
    CString second;
    CString subject;
    CString body;
    std::vector<std::vector<unsigned char>> attachments;
};

class CAccExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CAccExchange)
public:
    CAccExchange();
    ~CAccExchange() override;

    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Clear() override;
    EXCH_RETURN Process(sBankQuery* request, sQueryType* type, LPCSTR settings);
    EXCH_RETURN GetRecipients(std::vector<CString>& recipients) override;
    EXCH_RETURN GetEMailRecipients(std::vector<CString>& recipients) override;
    CString GetEMailSubject(long index) override;
    CString GetEMailBody(long index) override;
    long GetEMailAttachCount(long index) override;
    EXCH_RETURN GetEMailAttachment(long index, long attachment, BYTE* buffer, long* size) override;
    CString GetErrorText(long code) override;

    // The list of accounts the answer line names: 13 digits each, ", "
    // between them, cut to 222 characters and "..." past 225.
    static CString AddedAccountsList(const CString& accountsText);

private:
    EXCH_RETURN Prepare(sBankQuery& request, sQueryType* type);
    std::vector<std::unique_ptr<sAccExchMsg>> m_messages;
};

} // namespace irvantle
