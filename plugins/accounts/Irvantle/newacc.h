// The new-account processor: the accounts a bank's answer brings are compared
// with the registry; those new to the client or closed in the registry are
// listed, and on the user's word added or reopened.
#pragma once
#include <vector>

#include "accounts.h"
#include "pluginlib/cparam.h"

class CWnd;
class MarvoSql;

namespace irvantle {

class CNewAccProcessor {
public:
    CNewAccProcessor(std::vector<CParam>* params, long queryId, CWnd* parent);
    ~CNewAccProcessor();
    CNewAccProcessor(const CNewAccProcessor&) = delete;
    CNewAccProcessor& operator=(const CNewAccProcessor&) = delete;

    long Load();
    int GetNewAccountsText(CString& text);
    int GetReceivedCount() const { return static_cast<int>(m_received.size()); }
    // 1 when every account was stored and the request marked processed, 0
    // when there is nothing to compare, else the failing result. Nothing is
    // stored unless all is; the accounts an update did not reach are named
    // by Left().
    long AddAccounts();
    const LeftAccounts& Left() const { return m_left; }

private:
    const sAccRecord* Match(const sAccRecord& received) const;

    std::vector<CParam>* m_params;
    long m_queryId;
    CWnd* m_parent;
    std::vector<sAccRecord> m_registry, m_received;
    long m_loadResult = 1; // the code of a registry that could not be read
    MarvoSql* m_sql = nullptr;
    CAccStorage m_storage;
    LeftAccounts m_left;
};

} // namespace irvantle
