// Views: CView shows a document inside a frame, CScrollView scrolls its
// drawing, CFormView is a view made from a dialog template.
#pragma once
#include <vector>

#include "platform/win/mfc/frame.h"

class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Creates the view window; the context (when given) names the document the view joins.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) {}
    virtual void OnInitialUpdate();
    // Tells the view of a change in the document; the default repaints it.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame) {}
    virtual BOOL IsSelected(const CObject* docItem) const { return FALSE; }

    // The view's own handlers first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};

// Scroll sizes left to the view's own choice.
extern const SIZE sizeDefault;

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();

    // Only MM_TEXT: one logical unit is one pixel. A page defaults to a tenth of the total,
    // a line to a tenth of a page.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault,
                        const SIZE& line = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    // Scrolls to the logical point, kept within the scrollable range.
    void ScrollToPosition(POINT pt);
    void ResizeParentToFit(BOOL shrinkOnly = TRUE);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);

protected:
    void UpdateBars();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

    DECLARE_MESSAGE_MAP()
};

// The size of a window holding scrolled views (a dialog round its forms, each
// growing with it) at which every one of them, at any depth, shows its whole
// contents: within the screen's work area, never smaller than the window is.
CSize SizeShowingWholeViews(CWnd& window);

// A view whose window is a dialog made from a template: the template's controls are its
// children, Tab moves between them, and its data exchange runs at the initial update.
class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    LPCTSTR GetTemplateName() const { return m_lpszTemplateName; }
    // Scrolls so that a child reaching beyond an edge of the client area shows:
    // its top (left) edge comes marginLines scroll lines inside the visible top
    // (left). Answers whether the form scrolled.
    BOOL ScrollChildIntoView(HWND child, int marginLines);
    // A child taking the focus is then brought into view this way, with the
    // margin in scroll lines; below 0 (the default) the form leaves it be.
    // Buttons and check boxes without BS_NOTIFY are given it so that they tell
    // the form too; the notifications they did not send before stop at the form.
    void SetFocusScrollMargin(int marginLines);

protected:
    // The dialog's own handling: the default dialog procedure of the template's window.
    afx_msg void OnSetFocus(CWnd* oldWnd);
    // A click activating the form while the focus is outside it makes it the
    // current view, also without a frame (a page placed on a dialog).
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnKillFocusSave();
    void SaveFocusControl();
    // Sees a child's focus notification before the derived form's handlers.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    HWND m_hWndFocus = nullptr; // the control that had the focus when the view lost it
    int m_focusScrollMargin = -1;

private:
    void LetButtonsTellTheirFocus();
    std::vector<HWND> m_focusNotifyButtons; // the buttons given BS_NOTIFY by the form

    DECLARE_MESSAGE_MAP()
};
