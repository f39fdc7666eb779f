// The bank answer import dialog: the accounts (and, for one bank, the
// passport data) that the bank's answer to an account request brought, on tab
// pages; "Импортировать" applies every page and marks the request processed.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "accounts.h"
#include "pluginlib/cparam.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/dialog.h"

class MarvoSql;

namespace irvantle {

class CIImportPage {
public:
    virtual ~CIImportPage() = default;
    virtual void Init(int mode, std::vector<CParam>* params, Account* account, long queryId, long status) = 0;
    // 1 success, 0 failure; message: a text for the user (empty: nothing).
    virtual int Apply(CString& message) = 0;
    virtual void Reserved() {}
    virtual CWnd* GetWnd() = 0;
};

// The options of the accounts page and what applying them does to the
// registry, apart from the window.
struct AccountMerge {
    bool closeAll = false, onlyOpen = false, onlyClose = false;
    bool ibanMode = false;
    // Writes the received accounts into the registry in one transaction: 1
    // done, else the database's result with nothing changed. Accounts that
    // an update did not reach are named in left (when given), and nothing is
    // changed then either; but for a matched account of another officer (or
    // the office's) that the bank keeps in the registry's state, which stays
    // as it is.
    long Apply(CAccStorage& storage, std::vector<sAccRecord>& registry, std::vector<sAccRecord>& received,
               LeftAccounts* left = nullptr) const;
};

// A list of accounts whose rows are drawn in the colours of their accounts:
// closed accounts grey, open currency accounts as in the other account lists.
// The item data of a row is the index of its record.
class CAccountColorList : public CListCtrl {
public:
    void SetRecords(const std::vector<sAccRecord>* records) { m_records = records; }

protected:
    afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    const std::vector<sAccRecord>* m_records = nullptr;
};

class CAccImportView : public CDialog, public CIImportPage {
public:
    CAccImportView();
    ~CAccImportView() override;

    BOOL CreatePage(CWnd* parent, UINT id);
    void Init(int mode, std::vector<CParam>* params, Account* account, long queryId, long status) override;
    int Apply(CString& message) override;
    CWnd* GetWnd() override { return this; }

    const std::vector<sAccRecord>& Received() const { return m_received; }
    const std::vector<sAccRecord>& Registry() const { return m_registry; }
    // Opens the account dialog over the received record of that row.
    void EditReceived(int row);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnReceivedDblClk(NMHDR* nm, LRESULT* result);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint pos);
    afx_msg void OnProperties();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRect ItemRect(int id);
    void FillList(CListCtrl& list, std::vector<sAccRecord>& records);
    void ShowRow(CListCtrl& list, int row, const sAccRecord& r);

    CAccountColorList m_registryList, m_receivedList;
    std::vector<CParam>* m_params = nullptr;
    Account* m_account = nullptr;
    long m_queryId = 0, m_status = 0;
    int m_mode = 0;
    MarvoSql* m_sql = nullptr;
    CAccStorage m_storage;
    std::vector<sAccRecord> m_registry, m_received;
    // The page's client size and its controls' places when it was first sized.
    CSize m_baseSize;
    std::map<int, CRect> m_base;
};

class CPassportView : public CListCtrl, public CIImportPage {
public:
    void Init(int mode, std::vector<CParam>* params, Account* account, long queryId, long status) override;
    int Apply(CString& message) override;
    CWnd* GetWnd() override { return this; }

private:
    std::vector<CParam>* m_params = nullptr;
    long m_queryId = 0;
    CMapStringToString m_captions, m_values;
};

class CAccImportDlg : public CDialog {
public:
    CAccImportDlg(int mode, std::vector<CParam>* params, Account* account, long queryId, long status,
                  CWnd* parent);
    ~CAccImportDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CIImportPage* Page(int tab) const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // The page of the selected tab, or null.
    CIImportPage* CurrentPage() const;

    // The profile section that keeps the window's size.
    static const char* const kSizeSection;

protected:
    afx_msg void OnTabChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnTabChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnHelp() {}
    DECLARE_MESSAGE_MAP()

private:
    void AddPage(std::unique_ptr<CIImportPage> page, const char* text, UINT id);
    // The page takes the tab control's display area less the margin.
    void PlacePage(CIImportPage* page, int margin = 5);

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_queryId, m_status;
    int m_bankNo;
    CTabCtrl m_tabs;
    std::map<int, std::unique_ptr<CIImportPage>> m_pages;
    HICON m_icon = nullptr;
    CSize m_minSize;                // the window's size at opening
    int m_lastCx = 0, m_lastCy = 0; // the last client size
    int m_width = 0, m_height = 0;  // the last window size
};

} // namespace irvantle
