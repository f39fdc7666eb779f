// The ribbon journal's window: the journal's frame, without a menu, that adds
// one tab to the ribbon of the host's main window while it lives (commands,
// clipboard, the filter controls, table format, export and import, sending),
// shows that tab while it is the active child and removes it when it closes.
// Its status bar has two panes: the progress texts and the selection totals.
#pragma once
#include <vector>

#include "childframe.h"
#include "platform/commandbars/commandbars.h"

struct sAccListRec;

// The message the ribbon journal's frame takes a status text by (the text in lParam).
constexpr UINT WM_RIBBON_STATUS_TEXT = 0x2609;
// To the host's main window: the address of a CXTPCommandBars*, of a CXTPRibbonBar*.
constexpr UINT WM_GET_COMMAND_BARS = 0x0722;
constexpr UINT WM_GET_RIBBON_BAR = 0x0723;

// The filter field of the ribbon: the kit's edit control under a run-time
// class of the journal's own, which the kit creates and copies.
class CXTPControlEditEx : public CXTPControlEdit {
    DECLARE_DYNCREATE(CXTPControlEditEx)
public:
    CXTPControlEditEx() = default;
    ~CXTPControlEditEx() override = default;
    CXTPControl* Clone(BOOL recursive) override;
    void OnKillFocus() override { CXTPControlEdit::OnKillFocus(); }
};

// Filter controls of the tab, by command.
enum : UINT {
    ID_RIBBON_MAIL = 32968,
    ID_RIBBON_FILTER_ID = 32802,
    ID_RIBBON_DATE1 = 32803,
    ID_RIBBON_DATE2 = 32804,
    ID_RIBBON_FILTER_SPARE = 32805,
    ID_RIBBON_FILTER_ACC = 32808,
    ID_RIBBON_FILTER_STATE = 32809,
    IDS_RIBBON_ID_LABEL = 3192,
};

class CRibbonChildFrame : public CQueryChildFrame {
    DECLARE_DYNCREATE(CRibbonChildFrame)
public:
    CRibbonChildFrame() = default;
    CRibbonChildFrame(long statusBar, const CString& title);
    ~CRibbonChildFrame() override;

    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                CCreateContext* context = nullptr) override;
    void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) override;

    // Shows a status text in the first pane (from any thread: it is sent to the frame's thread).
    void SetStatusText(const char* text);
    // The second pane: the totals of the selected cells.
    void SetTotalsText(const CString& text);
    CString GetTotalsText() const;
    long HasStatusBar() const { return m_statusBar; }

    CXTPRibbonTab* GetTab() const { return m_tab; }
    CXTPControlEditEx* GetFilterId() const { return m_filterId; }
    CXTPControlComboBox* GetFilterAcc() const { return m_filterAcc; }
    CXTPControlComboBox* GetFilterState() const { return m_filterState; }
    CXTDateTimeCtrl& GetDate(int which) { return which == 1 ? m_date1 : m_date2; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnClose();
    afx_msg LRESULT OnRibbonStatusText(WPARAM, LPARAM text);
    afx_msg void OnFilterControl() {}

private:
    bool BuildTab();
    void FillAccounts();
    void FillStates();
    CWnd* MainWindow() const;

    long m_statusBar = 0;
    CXTDateTimeCtrl m_date1, m_date2;
    CXTPCommandBars* m_commandBars = nullptr;
    CXTPRibbonTab* m_tab = nullptr;
    CXTPControlEditEx* m_filterId = nullptr;
    CXTPControlComboBox* m_filterAcc = nullptr;
    CXTPControlComboBox* m_filterState = nullptr;
    CXTPOffice2007FrameHook m_frameHook;
    DECLARE_MESSAGE_MAP()
};

// An account of the ribbon's account list as the combo box shows it.
CString RibbonAccountText(const sAccListRec& account);
