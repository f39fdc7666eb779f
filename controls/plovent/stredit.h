// Text fields of the forms: the plain text field, a field limited to a set of
// characters, the payer's registration number (UNP), the numeric state
// register number, and a dialog whose content scrolls when it is smaller
// than its design.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "xcontrols.h"

class StrEdit : public XEdit {
    DECLARE_DYNCREATE(StrEdit)
public:
    StrEdit();
    ~StrEdit() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CRestrStrEdit : public StrEdit {
    DECLARE_DYNCREATE(CRestrStrEdit)
public:
    CRestrStrEdit();
    ~CRestrStrEdit() override;
    // Replaces the allowed characters by a copy of the text (null: every character).
    void SetValidSymbols(const char* symbols);
    // The character arrives as a signed 8-bit code widened to unsigned int.
    virtual int IsValidSymbol(unsigned int ch);
    // A typed character the field dropped: a form tells the user what the
    // field takes. Nothing by default.
    virtual void OnRefusedSymbol(unsigned int ch) {}

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    std::optional<std::string> m_validSymbols;
    DECLARE_MESSAGE_MAP()
};

class UNNEdit : public XEdit {
    DECLARE_DYNCREATE(UNNEdit)
public:
    UNNEdit();
    ~UNNEdit() override;
    CString GetValue();
    void SetValue(const CString& value);
    static bool IsUNN(const CString& value);

    // The keyboard layout that was active before a payer-number field took the
    // focus (one for all such fields), and the one the fields switch to.
    static CString s_previousLayout;
    static CString s_activeLayout;

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    int m_nMaxLen = 9;
    CString m_strLastValid = "0";
    DECLARE_MESSAGE_MAP()
};

class EGREdit : public XEdit {
    DECLARE_DYNCREATE(EGREdit)
public:
    EGREdit();
    ~EGREdit() override;
    long double GetValue() const;
    void SetValue(long double value);
    void ShowExclamation(int on) { m_bWarning = on; }

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    int m_bWarning = 0;
    long double m_dReference = 0;
    DECLARE_MESSAGE_MAP()
};

void DDX_UNN(CDataExchange* pDX, int id, CString& value);
void DDX_EGRNumber(CDataExchange* pDX, int id, CString& value);

// Keeps a dialog's scroll bars and content position in step with its size.
class CScrollHelper {
public:
    void AttachWnd(CWnd* wnd) { m_pWnd = wnd; }
    void DetachWnd() { m_pWnd = nullptr; }
    void SetDisplaySize(int width, int height);
    const CSize& GetDisplaySize() const { return m_displaySize; }
    const CSize& GetPageSize() const { return m_pageSize; }
    const CSize& GetScrollPos() const { return m_scrollPos; }
    void OnHScroll(UINT code, UINT pos);
    void OnVScroll(UINT code, UINT pos);
    BOOL OnMouseWheel(UINT flags, short delta);
    void OnSize();
    void UpdateScrollInfo();

private:
    void Scroll(int bar, UINT code, UINT pos);
    void UpdateBar(int bar, int usable, int display, LONG& page, LONG& position);

    CWnd* m_pWnd = nullptr;
    CSize m_pageSize{0, 0};
    CSize m_displaySize{0, 0};
    CSize m_scrollPos{0, 0};
};

class CScrollDlg : public CDialog {
public:
    CScrollDlg(UINT templateId, CWnd* parent = nullptr);
    ~CScrollDlg() override;
    CScrollHelper& Helper() { return *m_pScrollHelper; }

protected:
    void SetDisplaySize(int width, int height);
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);

    std::unique_ptr<CScrollHelper> m_pScrollHelper;
    DECLARE_MESSAGE_MAP()
};
