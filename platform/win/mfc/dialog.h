// CDialog: modal through the UI driver's loop, or modeless.
#pragma once
#include "platform/win/mfc/ddx.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

    // Modeless: the template is found through the resource chain.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const orn::res::DialogTemplate* tpl, CWnd* parent = nullptr);
    // Modal: IDOK, IDCANCEL or the EndDialog result; -1 when the template is missing.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;
    void SetHelpID(UINT id) { m_nIDHelp = id; }

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* font) {}
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog() {}
    // The owner a modal dialog disables: the given parent's top-level window, or the main window.
    HWND PreModal();
    void PostModal() {}
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);

    CString m_strTemplateName;
    HWND m_hWndTop = nullptr;

    DECLARE_MESSAGE_MAP()
};
