// CStdFormView: the base of the tab pages of the questionnaire forms. A page
// is a form view made from a dialog template, living inside the tab control
// of its main dialog. The base gives the page protocol the main dialog drives
// (fill from the parameters, save into them, initialise once, re-apply the
// enabling rules) and the keyboard of every page: Enter and Tab walk the
// controls and leave the page at its ends, Ctrl+Enter presses OK of the main
// dialog, Ctrl+R clears a radio button; a control that gets the focus is
// scrolled into view.
#pragma once
#include "platform/win/afx.h"

// What a page reads of its main dialog.
class CStdFormOwner {
public:
    virtual ~CStdFormOwner() = default;
    // The questionnaire's form type ("TypeFormQnLP"): -1, 0 or 1.
    virtual int GetFormType() const = 0;
    // The applicant kind: 1 legal entity, 2 individual entrepreneur.
    virtual int GetFormFlag() const = 0;
};

class CStdFormView : public CFormView {
    DECLARE_DYNAMIC(CStdFormView)
public:
    explicit CStdFormView(UINT templateId, CStdFormOwner* owner = nullptr);
    ~CStdFormView() override;

    // Creates the page window, then runs InitPage.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The page protocol. The readers and writers throw the error text (CString).
    virtual void SaveToParams() = 0;
    virtual void LoadFromParams() = 0;
    virtual void InitPage();
    virtual void UpdateControls() {}
    // Ids of controls that come first in the page's tab order, in order; the
    // count goes to count. None by default.
    virtual const UINT* GetTabOrder(int& count) {
        count = 0;
        return nullptr;
    }
    virtual CString GetClassName() const { return "CStdFormView"; }

    // Scrolls the page so that the child control is visible, seven line steps
    // inside the edge it was beyond.
    void ScrollToControl(HWND control);
    int GetFormType() const { return m_pOwner ? m_pOwner->GetFormType() : -1; }
    int GetFormFlag() const { return m_pOwner ? m_pOwner->GetFormFlag() : 0; }
    // One Enter or Tab step (Shift held: backwards).
    void MoveFocus();

    CStdFormOwner* m_pOwner = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override {}
    // The first and last tab stops of the page, found again.
    void FindTabStops();
    // The main dialog: the page's parent's parent.
    CWnd* MainDialog() const;

    CWnd* m_pFirst = nullptr;
    CWnd* m_pLast = nullptr;

    DECLARE_MESSAGE_MAP()
};
