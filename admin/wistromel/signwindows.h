// The windows opened from the users window for a user or a group: the
// signature order per query type, from it the amount rules of one type with
// their dialog, and a user's document visibility rights.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/carbonel/money.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "rights.h"
#include "signorder.h"
#include "wistromelres.h"

// Each window pairs a CDocument, which holds the data and a CListLoader, with a view that draws
// it; the visibility rights use a form view with a grid inside. A load runs off the window's
// thread, and OnLoaded takes over from it there as a message handler. The two list documents also
// carry a mutex and a vector for rows set aside. Control runs from the signature order view
// through OpenSumWindow to the amount rules, where CSumRuleDlg edits one rule at a time.
class CurrComboBox;
class MoneyEdit;

// Opens the signature order window of a user ('u') or a group; the owner
// hears message 1801 when it closes.
CFrameWnd* OpenSignOrderWindow(CWnd* owner, long id, char kind, const std::string& name, long maxOrder);
// Opens the document visibility rights window of a user.
CFrameWnd* OpenRightsWindow(CWnd* owner, long userId, const std::string& name);

// A list load on a thread of its own with its own connection: the rows are
// built aside and taken on the window's thread.
class CListLoader {
public:
    // A std::thread that is still joinable ends the program when it is destroyed, so the wait must
    // come before the members go.
    ~CListLoader() { Wait(); }
    // False while a load runs (nothing started).
    bool Start(std::function<void()> job);
    void Wait();
    bool Busy() const { return m_busy.load() != 0; }
    // Only lowers the flag. The thread still has to be joined before m_thread is assigned again or
    // destroyed.
    void Done() { m_busy = 0; }

private:
    // Atomic because the loading thread and the window's thread may touch it at once, with no lock
    // around Busy.
    std::atomic<long> m_busy{0};
    std::thread m_thread;
};

// ---------------------------------------------------------------- signature order

class CSignOrderDocument : public CDocument {
public:
    CSignOrderDocument(CBaseChildFrame* frame, HWND owner, long id, char kind, std::string name,
                       long maxOrder)
        : data(id, kind, std::move(name), maxOrder), frame(frame), owner(owner) {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    CQueryTypeSignDoc data;
    CBaseChildFrame* frame;
    HWND owner;
    // Plain pointers that the vector does not own. An MFC frame deletes itself once its window is
    // destroyed, so an entry must not be used after that.
    std::vector<CFrameWnd*> amountWindows;
    CListLoader loader;
    std::mutex mutex;
    // Kept apart from data, so the grid never draws a list that is half filled.
    std::vector<sSignOrderRow> loaded;
};

class CQueryTypeSignView : public CBaseGridView {
public:
    // The cast is unchecked: the view must be created with a CSignOrderDocument. Before a document
    // is attached the answer is null.
    CSignOrderDocument* Doc() const { return static_cast<CSignOrderDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CQueryTypeSignView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    // The data row (from 0) of the current cell, or -1.
    int CurrentRow();
    void EditOrder();
    // The command's distance from ID_ORDER_NONE gives the order: ID_ORDER_NONE + 2 on the row of
    // type 9 makes its column 3 read "2-я подпись".
    void SetOrder(UINT command);
    afx_msg void OnUpdateOrder(CCmdUI* ui);
    void ShowOrderMenu(CPoint screen);
    CFrameWnd* OpenSumWindow(long type);

protected:
    // Sees a message before the message map does. What it does not handle must go on to the base
    // class, or the handlers declared below are never reached.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The last call the view gets, when its window handle is already detached. CView's version
    // deletes the object, so no member may be touched after it.
    void PostNcDestroy() override;
    afx_msg void OnEditOrder() { EditOrder(); }
    afx_msg void OnCloseCommand();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    void FitColumnsToRoom();
    // The row is unsigned: the -1 that CurrentRow gives for no row would become a huge index, so
    // it has to be ruled out before the call.
    void ApplyOrder(size_t row, long order);
    bool m_closing = false;
    HWND m_frameWnd = nullptr;
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- amount rules

class CSumRulesDocument : public CDocument {
public:
    // The rules belong to one user or group and one query type. Opened for a user ('u') on type 9,
    // the window stores its rule with QueryType = 9 and IsGroup = 0.
    CSumRulesDocument(CBaseChildFrame* frame, HWND owner, long id, long type, long isGroup)
        : data(id, type, isGroup), frame(frame), owner(owner) {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    CQueryTypeSumSignDoc data;
    CBaseChildFrame* frame;
    HWND owner;
    CListLoader loader;
    std::mutex mutex;
    std::vector<sSumRuleRow> loaded;
};

class CQueryTypeSumSignView : public CBaseGridView {
public:
    CSumRulesDocument* Doc() const { return static_cast<CSumRulesDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CQueryTypeSumSignView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    int CurrentRow();

    afx_msg void OnAdd();
    afx_msg void OnChange();
    afx_msg void OnDelete();
    afx_msg void OnCloseCommand();

protected:
    void PostNcDestroy() override;
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnUpdateRowCommand(CCmdUI* ui);
    HWND m_frameWnd = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CSumRuleDlg : public CDialog {
public:
    // No member keeps the document, so whatever the dialog needs from it has to be taken here.
    CSumRuleDlg(CWnd* parent, CQueryTypeSumSignDoc& owner);
    // Defined out of line because CurrComboBox and MoneyEdit are only forward declared here, and
    // unique_ptr needs the complete types to delete them.
    ~CSumRuleDlg() override;
    // Runs the dialog on the row (add: a new rule); answers whether it was confirmed.
    int EditRule(sSumRuleRow& row, int add);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    // Switches the upper bound. With 1000 typed as the minimum, one click in a new rule stores
    // MinSum = 1000 and MaxSum = 0, which means no upper bound: an order of 5,000.00 falls under
    // the rule, one of 999.99 does not.
    afx_msg void OnMaxButton();
    void ShowMax(bool on);
    DECLARE_MESSAGE_MAP()

public:
    int m_add = 1;
    long m_type = 0;
    CString m_label;
    // A new rule left as offered takes the national currency: with NatCurrency at 933 it is stored
    // with CurrCode = 933.
    long m_currency = 0;
    Money m_min, m_max;
    int m_maxMode = 0;
    int m_confirmed = 0;

private:
    std::unique_ptr<CurrComboBox> m_currencyCombo;
    std::unique_ptr<MoneyEdit> m_minEdit, m_maxEdit;
};

// ---------------------------------------------------------------- visibility rights

class CQueryRightsDocument : public CDocument {
public:
    CQueryRightsDocument(CBaseChildFrame* frame, HWND owner, long user)
        : data(user), frame(frame), owner(owner) {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    CQueryViewDoc data;
    CBaseChildFrame* frame;
    HWND owner;
    // Declared last and so destroyed first: its destructor waits for a running load while data
    // still exists.
    CListLoader loader;
};

class QueryRightView;

class CQueryRightGrid : public CBaseGridWnd {
public:
    explicit CQueryRightGrid(QueryRightView* view) : m_view(view) {}
    CString GetClassNameA() override { return "CQueryRightGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;

protected:
    afx_msg void OnColumnSet();
    afx_msg void OnColumnClear();
    afx_msg void OnAllSet();
    afx_msg void OnAllClear();
    void SetCurrentColumn(long value);
    // Not owned. The view holds the grid in m_grid, so the view outlives it.
    QueryRightView* m_view;
    DECLARE_MESSAGE_MAP()
};

class QueryRightView : public CFormView {
public:
    QueryRightView();
    ~QueryRightView() override;
    CQueryRightsDocument* Doc() const { return static_cast<CQueryRightsDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    // Dereferences without a check, so m_grid must already hold the grid.
    CQueryRightGrid& Grid() { return *m_grid; }
    // Starts the load of the rights on a thread of its own.
    void StartLoad();
    void FitColumns();

protected:
    void PostNcDestroy() override;
    // Windows sends WM_SIZE while the form is still being created, so this can run before
    // OnInitialUpdate and before the grid has a window.
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnAll();
    afx_msg void OnNone();
    afx_msg void OnApply();
    afx_msg void OnCloseButton();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg LRESULT OnSaved(WPARAM, LPARAM);
    std::unique_ptr<CQueryRightGrid> m_grid;
    HWND m_frameWnd = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The frame of the visibility rights: closing asks to save changed rights.
class QueryRightBaseFrame : public CBaseChildFrame {
public:
    QueryRightBaseFrame()
        : CBaseChildFrame(1, 0, "Видимость документов пользователей", nullptr, 0, "QueryRightView") {}

protected:
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
