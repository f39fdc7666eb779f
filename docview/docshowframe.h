// The document window: a child frame of the host's main window holding a
// document's view, the text view with the viewer's controls or the RTF view.
#pragma once
#include "docview/docshowdlg.h"

class CShowDocument;

class CDocShowFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDocShowFrame)
public:
    CDocShowFrame();
    // Comes back where and as the user left the last one (unless default windows are asked for).
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                CCreateContext* context = nullptr) override;

    // Set by DocShow; a frame without one ignores "WASPRINTED".
    CShowDocument* m_pDoc = nullptr;

protected:
    afx_msg void OnClose();
    afx_msg LRESULT OnWasPrinted(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CDocShowView : public CFormView {
    DECLARE_DYNCREATE(CDocShowView)
public:
    CDocShowView();
    ~CDocShowView() override;
    CShowDocument* GetShowDocument() const;
    void OnInitialUpdate() override;
    CDocShowPanel m_panel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPrint() { m_panel.OnPrint(false); }
    afx_msg void OnFont() { m_panel.OnFont(); }
    afx_msg void OnApply1() { m_panel.OnApply(1); }
    afx_msg void OnApply2() { m_panel.OnApply(2); }
    afx_msg void OnEnable() { m_panel.OnEnableEdit(); }
    afx_msg void OnExport() { m_panel.OnExport(false); }
    afx_msg void OnParams() { m_panel.OnParams(); }
    afx_msg void OnWay() { m_panel.ApplyPrintWay(); }
    afx_msg void OnCopy() { ToFocus(WM_COPY); }
    afx_msg void OnCut() { ToFocus(WM_CUT); }
    afx_msg void OnPaste() { ToFocus(WM_PASTE); }
    void ToFocus(UINT clipboardMessage);
    // The frame's handle, kept for the message after the windows are gone.
    HWND m_hFrame = nullptr;
    DECLARE_MESSAGE_MAP()
};
