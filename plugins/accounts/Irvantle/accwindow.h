// The accounts windows: the registry's open or closed accounts (of all
// clients or of one) and the list of IBAN correspondences. Each reads its
// rows in a worker on a connection of its own; the window takes them over on
// its own thread when the worker's message arrives, so painting never meets a
// list being filled.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "accounts.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "pluginlib/querytype.h"
#include "pluginlib/sortchain.h"

class MarvoSql;

namespace irvantle {

// The message a window opened on behalf of an owner sends it when it goes,
// with its frame's handle.
constexpr UINT ChildClosedMsg = 1801;

CBaseChildFrame* OpenAccountsWindow(CWnd* owner, long clientCode, long listMode);
CBaseChildFrame* OpenIbanWindow();

// The registry's default order: rouble accounts first, then by account, then
// by currency; by columns: the keys of the sort chain in turn.
void SortAccounts(std::vector<sAccRecord>& rows, const std::vector<int>& keys);

struct sAccIBAN {
    char newAccount[52] = {};
    long number1 = 0, id = 0, number2 = -1;
    long oldBalance = 0, oldClient = 0, oldKey = -1;
    long currency = 0, isBYB = -1;
    virtual ~sAccIBAN() = default;
    CString OldAccount() const;
};

void SortIbans(std::vector<sAccIBAN>& rows, const std::vector<int>& keys);

// One read of rows at a time on a worker; the rows wait here until the window
// takes them.
template <class Row> class CRowLoader {
public:
    using Reader = long (*)(std::vector<Row>&, void* context);
    ~CRowLoader() { Join(); }
    bool Loading() const { return m_loading != 0; }
    bool Start(HWND window, UINT message, Reader read, void* context) {
        long idle = 0;
        if (!m_loading.compare_exchange_strong(idle, 1)) return false;
        Join();
        m_thread = std::thread([=, this] {
            std::vector<Row> rows;
            long rc = -1;
            try {
                rc = read(rows, context);
            } catch (...) {
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_rows = std::move(rows);
            }
            if (!::PostMessage(window, message, static_cast<WPARAM>(rc), 0)) m_loading = 0;
        });
        return true;
    }
    std::vector<Row> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loading = 0;
        return std::move(m_rows);
    }

private:
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<long> m_loading{0};
    std::mutex m_mutex;
    std::vector<Row> m_rows;
    std::thread m_thread;
};

class CAccDocument : public CDocument {
    DECLARE_DYNCREATE(CAccDocument)
public:
    CAccDocument() = default;
    CAccDocument(CBaseChildFrame* frame, CWnd* owner, long clientCode, long listMode);
    ~CAccDocument() override;
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    CBaseChildFrame* m_frame = nullptr;
    CWnd* m_owner = nullptr;
    long m_clientCode = 0, m_listMode = 1;
    bool m_sortOnLoad = true;
    std::vector<sAccRecord> m_records;
    std::vector<CWnd*> m_children;
    CSortChain m_sort;
    MarvoSql* m_sql = nullptr;
    CAccStorage m_storage;
    CRowLoader<sAccRecord> m_loader;
    // The journal library and its entry for one account, once the view has loaded them.
    HMODULE m_journal = nullptr;
    void* m_runByAccount = nullptr;
};

class CAccView : public CBaseGridView {
    DECLARE_DYNCREATE(CAccView)
public:
    CAccDocument* Doc() const { return static_cast<CAccDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override {
        return Doc() && Doc()->m_listMode == 1 ? "CAccView" : "CCloseAccView";
    }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    int CurrentRow();
    // Opens the journal of the type at that index of the view's list for the current account.
    void OpenJournal(UINT index);

protected:
    void StartLoad();
    afx_msg void OnJournal(UINT id);
    afx_msg void OnAdd();
    afx_msg void OnProperties();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg LRESULT OnChildClosed(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::vector<sQueryType> m_types;
};

class CAccIBANDoc : public CDocument {
    DECLARE_DYNCREATE(CAccIBANDoc)
public:
    CAccIBANDoc() = default;
    explicit CAccIBANDoc(CBaseChildFrame* frame) : m_frame(frame) {}
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    CBaseChildFrame* m_frame = nullptr;
    std::vector<sAccIBAN> m_items;
    CSortChain m_sort;
    CRowLoader<sAccIBAN> m_loader;
};

class CAccIBANView : public CBaseGridView {
    DECLARE_DYNCREATE(CAccIBANView)
public:
    CAccIBANDoc* Doc() const { return static_cast<CAccIBANDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CAccIBANView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

protected:
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

} // namespace irvantle
