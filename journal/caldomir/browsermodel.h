// The document browser's tree model: the nodes of the day's queries, of all
// queries, of the queries awaiting processing, of the rouble and currency
// accounts (optionally gathered into groups) and of the query types under
// them, each with the number of the operational day's queries it covers.
// It is built from what the refresh read and knows nothing of windows.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "platform/win/afx.h"
#include "pluginlib/querytype.h"

// One node: its kind letter (A, Q, U, R, V, B, C, G, b, c, q).
struct sBrowserNode {
    char kind = 0;
    long queryType = 0;
    CString text;        // the base text with the count and the read-only mark
    CString base;        // the base text
    CString description; // the account's description
    CString centre;      // the account's service centre
    Account account;
    IBAN iban;
    long flags = 0; // bit 0: a read-only query type
    sBrowserNode* parent = nullptr;
    std::vector<std::unique_ptr<sBrowserNode>> children;
    HTREEITEM item = nullptr;
    long count = 0;
    long currency = 0;
};

// One of the operational day's queries, as the counts need it.
struct sBrowserQuery {
    long type = 0;
    Account account;
};

// One row of the open accounts.
struct sBrowserAccount {
    Account account;
    long rouble = 0; // 1 rouble, 0 currency
    CString description, centre, iban;
    long currency = 0;
};

class BrowserModel {
public:
    std::vector<sQueryType> types;
    std::vector<sBrowserQuery> today;
    long awaiting = 0;
    int groupType = 0; // 0 none, 1 by description, 2 by service centre
    int unite = 0;     // 1: the accounts without a group form one group
    bool ibanMode = false;
    std::vector<std::unique_ptr<sBrowserNode>> roots;

    // Makes every node anew from the types, the day's queries, the awaiting
    // count and the accounts, in the order of the tree.
    void Build(const std::vector<sBrowserAccount>& accounts);
    // Counts the day's queries by type, account and kind, as the nodes' counts
    // take them; Build does it first, a recount after reading the day's queries anew.
    void Tally();

    const sQueryType* FindType(long type) const;
    // The kind letter of a type's nodes: q, b or c by its journal field; 0
    // for a type not listed or with another journal field.
    char KindOfType(long type) const;
    // How many of the day's queries a node of this kind, account and type
    // covers, as the last tally counted them.
    long Count(char kind, const Account& account, long type) const;
    // The node's count and displayed text from its base text.
    void UpdateNodeCount(sBrowserNode& node) const;
    // The base text by the kind, then the count and the displayed text.
    void SetTexts(sBrowserNode& node) const;
    // The key under which the node's state is remembered.
    static CString NodeKey(const sBrowserNode& node);

private:
    // The day's queries counted once: every count of the tree is a look-up.
    struct sTally {
        long all = 0, rouble = 0, currency = 0; // all, of b and of c types
        std::map<long, long> byType;
        std::map<std::pair<long, Account>, long> byTypeAccount;
        std::map<Account, long> roubleByAccount, currencyByAccount;
    } m_tally;
    void AddTypeNodes(char kind, long journal, sBrowserNode* parent);
    void AddAccounts(const std::vector<sBrowserAccount>& accounts);
};
