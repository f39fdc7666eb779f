// The document browser's window: its frame, its document (the tree model, the
// refresh on a connection of its own, the journal windows it opened) and its
// tree view, which opens a node's journal through the journal module's exports.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "browsermodel.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"

class CBrowserView;
class CBrowserDocument;

// The commands and resources of the browser.
enum : UINT {
    IDR_BROWSER_MENU = 149,
    IDR_BROWSER_ACCEL = 143,
    IDI_BROWSER = 130,
    ID_BROWSER_REFRESH = 32771,
    ID_BROWSER_CLOSE_ALL = 32772,
    ID_BROWSER_COLLAPSE = 32773,
    ID_BROWSER_GROUPING = 32774,
    IDD_BROWSER_GROUPING = 191,
    IDC_GROUP_NONE = 1002,
    IDC_GROUP_DESCRIPTION = 1003,
    IDC_GROUP_CENTRE = 1004,
    IDC_GROUP_UNITE = 1005,
    IDC_BROWSER_TREE = 1001,
};

// A journal window that the browser opened.
struct sBrowserWindow {
    HWND wnd = nullptr;
    HMODULE module = nullptr; // 0 once freed
    long queryType = 0;
    Account account;
    int all = 0;
    int awaiting = 0;
};

class CBrowserChildFrame : public CBaseChildFrame {
public:
    CBrowserChildFrame();
    ~CBrowserChildFrame() override;
    // Cleared by the document as it goes: destroying the frame destroys its
    // view first, which closes the document before the frame's last message.
    CBrowserDocument* m_pDoc = nullptr;
    // Where the frame opens: as the user left it, else the left part of the main window.
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                CCreateContext* context = nullptr) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSetFocus(CWnd* old);
    DECLARE_MESSAGE_MAP()
};

class CBrowserDocument : public CDocument {
public:
    explicit CBrowserDocument(CBrowserChildFrame* frame);
    ~CBrowserDocument() override;

    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // The refresh: the database is read on a connection of its own in a
    // worker, which hands the new model to the view by a message. Answers
    // false when a refresh or a recount already runs.
    bool StartRefresh();
    // The worker's result, taken by the view on the user-interface thread.
    std::unique_ptr<BrowserModel> TakeRefreshed(std::vector<long>& failures);
    // The view's window, to which the worker posts its end.
    void SetViewWindow(HWND wnd) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_viewWnd = wnd;
    }
    // Reads of the refresh and of the recount, on the given connection; each
    // answers the procedure's result (shown with ShowError when not 1).
    long LoadQueryTypes(MarvoSql& sql, BrowserModel& model);
    long LoadTodayQueries(MarvoSql& sql, BrowserModel& model);
    long LoadAwaitingCount(MarvoSql& sql, BrowserModel& model);
    long LoadAccounts(MarvoSql& sql, std::vector<sBrowserAccount>& accounts);
    // Task rights 10.1, 10.0 and 10.2 of the nodes A, Q and U.
    static bool HoldsTask(MarvoSql& sql, double task);

    // The tree's state in the user's profile, per passport and database user.
    CString StateSection() const;
    void LoadTreeState();
    void SaveTreeState();
    static CString GetNodeKey(const sBrowserNode& node) { return BrowserModel::NodeKey(node); }
    int IsNodeExpanded(const sBrowserNode& node) const;
    int IsNodeSelected(const sBrowserNode& node) const;

    void AddWindow(HWND wnd, long type, const Account& account, HMODULE module, int all, int awaiting);
    int FindWindow(long type, const Account& account, int all, int awaiting);
    void PurgeWindows();
    int ReleaseWindowModule(HWND wnd);
    int CloseAllWindows();

    BrowserModel m_model;
    std::atomic<int> m_busy{0};
    int m_firstRefresh = 1;
    bool m_rights[3] = {true, true, true}; // A, Q, U
    UINT m_destructorMsg = 0;
    CBrowserChildFrame* m_pFrame = nullptr;
    CBrowserView* m_pView = nullptr;
    std::vector<sBrowserWindow> m_windows;
    std::vector<std::pair<CString, int>> m_expanded; // node key, expanded
    int m_scrollPos = 0;
    CString m_selectedKey;

private:
    void RefreshWorker(std::unique_ptr<BrowserModel> model);
    std::thread m_worker;
    std::mutex m_lock;
    std::unique_ptr<BrowserModel> m_refreshed;
    bool m_refreshRights[3] = {true, true, true};
    std::vector<long> m_failures; // the results of the reads that failed, shown by the view
    HWND m_viewWnd = nullptr;
};

class CBrowserView : public CView {
    DECLARE_DYNCREATE(CBrowserView)
public:
    CBrowserView();
    CBrowserDocument* GetDoc() const { return static_cast<CBrowserDocument*>(m_pDocument); }
    CTreeCtrl& Tree() { return m_tree; }
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // Opens the node's journal window, or activates the one already open.
    void OpenNode(sBrowserNode& node);
    void OpenJournal(const sBrowserNode& node, BOOL ask, int activate, int all, int awaiting, BOOL rouble,
                     BOOL currency, BOOL today);
    // The module that makes the journal windows: the ribbon journal under the
    // ribbon host, else the journal.
    static const char* JournalModuleName();

    afx_msg void OnRefresh();
    // The tree image of a node by its kind and whether the day's queries touch it.
    static int NodeImage(const sBrowserNode& node);
    // The image a node's item takes when its count becomes count.
    static int RecountImage(int image, long count);
    // The counts again on the main connection (the frame got the focus).
    void Recount();
    // The selected node, the scroll position and which nodes of kinds B, C,
    // R, V and G are expanded, into the document.
    void CaptureTreeState();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnCollapse();
    afx_msg void OnCloseAll();
    afx_msg void OnGrouping();
    afx_msg void OnTreeRClick(NMHDR*, LRESULT* result);
    afx_msg void OnTreeCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnRefreshed(WPARAM, LPARAM);
    afx_msg void OnTreeReturn(NMHDR*, LRESULT* result);
    afx_msg void OnTreeDblClk(NMHDR*, LRESULT* result);
    afx_msg LRESULT OnCertificatePrompt(WPARAM, LPARAM);
    void FillTree();
    void InsertNode(sBrowserNode& node, HTREEITEM parent);
    FARPROC LoadEntryPoint(const char* file, const char* name, HMODULE& module);

    CTreeCtrl m_tree;
    CImageList m_images;
    bool m_refreshAsked = false; // a refresh asked for while the tree was read
    DECLARE_MESSAGE_MAP()
};

// The grouping of the accounts: none, by description or by service centre,
// and whether the accounts without a group form one.
class CGroupingDlg : public CDialog {
public:
    explicit CGroupingDlg(CWnd* parent) : CDialog(IDD_BROWSER_GROUPING, parent) {}
    int m_groupType = 0;
    int m_unite = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChoice(UINT id);
    // Reads the controls, keeps the unite flag off without grouping, and writes them back.
    void Sync();
    DECLARE_MESSAGE_MAP()
};

// After the first refresh: the prompt to request the certificate of a new crypto module.
constexpr UINT WM_BROWSER_CERTIFICATE = 0x5011;
// The message by which the refresh worker tells the view that it is done.
constexpr UINT WM_BROWSER_REFRESHED = WM_APP + 0x150;
// The browser's resources.
HINSTANCE CaldomirModule();
// The icons of the tree's images, by image (some icons serve several).
const UINT* BrowserTreeIcons(size_t& count);
