// The journal's smaller dialogs: the viewing period, the query type choice,
// the account choices, the query selection of the query manager, and the
// IBAN counterpart of a 13-digit account.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "querytype.h"
#include "platform/win/afx.h"

class MarvoSql;
class DateEdit;

// "Параметры просмотра запросов": the period of a journal.
class CQueryPeriodDlg : public CDialog {
public:
    explicit CQueryPeriodDlg(CWnd* parent = nullptr);
    ~CQueryPeriodDlg() override;
    Date m_DateFrom;
    Date m_DateTo{0L};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    std::unique_ptr<DateEdit> m_from, m_to;
};

// "Выбор запроса": one of the query types not kept per account.
class CQueryTypeSelectDlg : public CDialog {
public:
    explicit CQueryTypeSelectDlg(CWnd* parent = nullptr);
    sQueryType m_Chosen;
    std::vector<sQueryType> m_Types;
    long LoadTypes();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblClk(NMHDR* nm, LRESULT* result);
    CListCtrl m_list;
    CImageList m_images;
    DECLARE_MESSAGE_MAP()
};

// One account of the client as the account lists give it.
struct sAccListRec {
    Account Acc;
    long IsRub = 0;
    char Name[256] = {};
    long Curr = -1;
    char AccText[51] = {};
};
// OrnAccountsList: the open accounts the current officer may use.
long LoadAccountList(std::vector<sAccListRec>& list, MarvoSql* sql);
// The same on the main connection in the order the account lists show
// (rouble accounts first, then by account, then by currency); a failure is shown.
void ReadAccountList(std::vector<sAccListRec>& list);
// An account as the account lists write it: " IBAN (ISO) - " in IBAN mode,
// else " account - рубли " or " account - валюта ", then its name.
CString AccountListText(const sAccListRec& r);

// "Счет запроса": a rouble ('r') or currency ('v') account.
class CAccDialog : public CDialog {
public:
    CAccDialog(char kind, CWnd* parent = nullptr);
    Account m_Account;
    std::vector<sAccListRec> m_List;
    char m_Kind;
    long m_Selected = -1;
    void LoadInfo();
    CString ProfileSection() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    CComboBox m_combo;
};

// "Выбор счёта создания запроса": the account of a new query of a type.
class CQueryAccSelectDlg : public CDialog {
public:
    CQueryAccSelectDlg(Account* account, sQueryType* type, CWnd* parent = nullptr);
    std::vector<sAccListRec> m_Rows;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblClk(NMHDR* nm, LRESULT* result);
    void LoadAccounts();
    CListCtrl m_list;
    Account* m_account;
    sQueryType* m_type;
    DECLARE_MESSAGE_MAP()
};

// "Добавление нового запроса": the type of a new query ('a' every type,
// 'r' types on rouble accounts, 'v' on currency accounts) and, for a type
// kept per account, its account; the row and the account chosen last time
// are offered again.
class CNewQueryDialog : public CDialog {
public:
    CNewQueryDialog(std::vector<sQueryType>* types, char kind, CWnd* parent = nullptr);
    long m_Type = 0;
    Account m_Account;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Digits typed in the list choose the type of that number.
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnTypeChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnDblClk(NMHDR* nm, LRESULT* result);
    afx_msg void OnAccountChange();
    // The account kind of the selected type (0 also without a selection).
    long SelectedKind();
    void FillAccounts();
    void EnableOk();
    std::vector<sQueryType>* m_types;
    char m_kind;
    std::vector<sAccListRec> m_accounts;
    long m_SelRow = 0;
    long m_SelAcc = 0;
    CListCtrl m_list;
    CImageList m_images;
    CComboBox m_accCombo;
    CString m_typed;          // the digits typed so far
    ULONGLONG m_typedAt = 0;  // when the last of them was typed
    DECLARE_MESSAGE_MAP()
};

// An entry point of the import library, loaded by name on first use and kept; null when missing.
void* TandrivalEntry(const char* name);

// The IBAN account that replaces a 13-digit account: 1 taken (IBAN, its
// currency and the ID and second value of the IBAN account), -1 none exists,
// 0 no connection.
int GetIbanAccBy13Acc(const Account& account, long& currency, IBAN& iban, long& client, long& key,
                      MarvoSql* sql, CWnd* parent);
