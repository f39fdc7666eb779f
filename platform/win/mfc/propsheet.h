// Property sheets: a dialog with a tab per page and the OK, Cancel, Apply and
// Help buttons. A page's window is made from its template the first time the
// page is shown and then kept (hidden while another page is active), so every
// page keeps its data until the sheet closes.
#pragma once
#include <vector>

#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/dialog.h"

class CPropertySheet;

// Sheet flags (PROPSHEETHEADER).
// The command the sheet's Help button sends its active page.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#define PSH_DEFAULT 0x00000000u
#define PSH_PROPTITLE 0x00000001u
#define PSH_USEHICON 0x00000002u
#define PSH_PROPSHEETPAGE 0x00000008u
#define PSH_WIZARDHASFINISH 0x00000010u
#define PSH_WIZARD 0x00000020u
#define PSH_USEPSTARTPAGE 0x00000040u
#define PSH_NOAPPLYNOW 0x00000080u
#define PSH_USECALLBACK 0x00000100u
#define PSH_HASHELP 0x00000200u
#define PSH_MODELESS 0x00000400u
#define PSH_NOCONTEXTHELP 0x02000000u
// Page flags (PROPSHEETPAGE).
#define PSP_DEFAULT 0x00000000u
#define PSP_DLGINDIRECT 0x00000001u
#define PSP_USEHICON 0x00000002u
#define PSP_USETITLE 0x00000008u
#define PSP_HASHELP 0x00000020u
// Buttons (PressButton).
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
// Wizard buttons (SetWizardButtons).
#define PSWIZB_BACK 0x00000001u
#define PSWIZB_NEXT 0x00000002u
#define PSWIZB_FINISH 0x00000004u
#define PSWIZB_DISABLEDFINISH 0x00000008u
// Control ids of the sheet's own controls.
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCTSTR pszTemplate = nullptr;
    HICON hIcon = nullptr;
    LPCTSTR pszTitle = nullptr;
    LPARAM lParam = 0;
};

struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    LPCTSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCTSTR templateName, UINT captionId = 0);
    // A page that goes before its sheet (a member of a derived sheet) leaves the
    // sheet's list, so the sheet never reaches a page that is gone.
    ~CPropertyPage() override;
    void Construct(UINT templateId, UINT captionId = 0);
    void Construct(LPCTSTR templateName, UINT captionId = 0);

    // The page becomes the shown one. The first time its window is new (its OnInitDialog wrote
    // the controls); later the controls are written again from the members.
    virtual BOOL OnSetActive();
    // Another page is to be shown or the sheet closes: the controls are read into the members;
    // false (a value that does not pass) keeps this page.
    virtual BOOL OnKillActive();
    // OK or Apply: false keeps the sheet open.
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override {}
    void OnCancel() override {}
    // Wizard steps: 0 goes to the neighbouring page, -1 stays, a page's template id goes there.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    // False keeps the wizard open.
    virtual BOOL OnWizardFinish() { return TRUE; }

    // The sheet's Apply button follows the pages' modified flags.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();
    CPropertySheet* GetSheet() const { return m_pSheet; }
    CString GetTitle() const;
    // The sheet's keys go to the sheet: the page does not eat Enter or Escape itself.
    BOOL PreTranslateMessage(MSG* msg) override;

    PROPSHEETPAGE m_psp;
    CString m_strCaption;

protected:
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
    CPropertySheet* m_pSheet = nullptr;
    friend class CPropertySheet;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    void Construct(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows the page: the shown one may refuse to go (OnKillActive), the new one may refuse to
    // come (OnSetActive). False when the page did not change.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCTSTR title, UINT style = 0);
    CString GetTitle() const { return m_strCaption; }
    CTabCtrl* GetTabControl() const;
    // As if the user pressed the button.
    BOOL PressButton(int button);
    void EndDialog(int result);
    // A wizard's buttons (PSWIZB_...): Finish, when asked for, takes the place of Next.
    void SetWizardButtons(DWORD flags);
    // Shows Finish with the text in place of Back and Next.
    void SetFinishText(LPCTSTR text);
    // Pages one after another with Back, Next and Finish instead of tabs and OK.
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }

    // Modal through the UI driver's loop: IDOK, ID_WIZFINISH or IDCANCEL (-1 when the sheet cannot
    // be made).
    virtual INT_PTR DoModal();
    // Modeless: the window stays until DestroyWindow.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* msg) override;

    PROPSHEETHEADER m_psh;
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL BuildWindow(HWND owner, bool modal);
    BOOL CreatePageWindow(CPropertyPage* page);
    // Makes the page the shown one without asking the shown page (OnSetActive only).
    BOOL ShowPage(int index);
    BOOL ApplyAll(); // OK and Apply: the shown page leaves, every made page applies
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnHelpButton();
    void OnWizBack();
    void OnWizNext();
    void OnWizFinish();
    // The page a wizard step answer names: 0 the neighbour in the direction, -1 none.
    int StepTarget(LRESULT answer, int direction) const;
    void ApplyWizardButtons();
    void UpdateApplyButton();
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg void OnTabChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnTabChange(NMHDR* nm, LRESULT* result);
    afx_msg void OnClose();
    afx_msg void OnDestroy();

    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    int m_nCurPage = -1;
    bool m_modal = false;
    bool m_ending = false;
    int m_nResult = IDCANCEL;
    DWORD m_wizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_finishText;
    RECT m_pageRect{}; // where pages sit, in the sheet's client coordinates
    CTabCtrl m_tabCtrl;

    friend class CPropertyPage;
    DECLARE_MESSAGE_MAP()
};
