// Text fields limited to a set of characters: the extended SWIFT set, the
// SWIFT code, a set the form gives, a field with a grey hint while empty, and
// the payment purpose field with one protected range.
#pragma once
#include <memory>

#include "stredit.h"

// "ABC...xyz0123456789/-?: ().,'+{}" and the Cyrillic letters (CP1251).
extern const char* const g_szExtSwiftSet;
extern const char* const g_szSwiftSet;

// Text in the extended SWIFT set; single-line.
class StrXEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(StrXEdit)
public:
    StrXEdit();
    ~StrXEdit() override;
    // Membership in the extended SWIFT set; control characters are no members.
    // (The second argument keeps it apart from the field's own virtual test.)
    static int IsValidSymbol(unsigned int ch, int = 0);

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The same for multi-line edit controls.
class StrMEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(StrMEdit)
public:
    StrMEdit();
    ~StrMEdit() override;
    static int IsValidSymbol(unsigned int ch, int = 0) { return StrXEdit::IsValidSymbol(ch); }

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// Capital Latin letters and digits; a paste takes a whole code of at most 11.
class SWIFTEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(SWIFTEdit)
public:
    SWIFTEdit();
    ~SWIFTEdit() override;

protected:
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A set the form gives; unlike its base it also refuses control characters
// outside the set.
class StrSymbEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(StrSymbEdit)
public:
    StrSymbEdit();
    ~StrSymbEdit() override;
    int IsValidSymbol(unsigned int ch) override;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// Shows a grey (optionally italic) hint while it is empty and has no focus.
class CHintStrEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(CHintStrEdit)
public:
    CHintStrEdit();
    ~CHintStrEdit() override;
    CString GetHint() const { return m_strHint; }
    void SetHint(const CString& hint) { m_strHint = hint; }
    void SetItalic(int on) { m_bItalic = on; }
    int IsItalic() const { return m_bItalic; }
    // Shows the hint in place of an empty text, keeping its letter case.
    void ShowHint();

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    CString m_strHint;
    int m_bItalic = 0;
    std::unique_ptr<CFont> m_italic;
    DECLARE_MESSAGE_MAP()
};

// The payment purpose: one range of the text (start, length) that the user
// can neither change nor split; edits in front of it move it.
class NaznStrEdit : public CRestrStrEdit {
    DECLARE_DYNCREATE(NaznStrEdit)
public:
    NaznStrEdit();
    ~NaznStrEdit() override;
    void SetNotEditableArea(int start, int length);
    void GetNotEditableArea(int& start, int& length) const;

protected:
    bool Inside(int pos) const { return m_nLength && m_nStart < pos && pos < m_nStart + m_nLength; }
    bool Touches(int a, int b) const;
    bool Locked() const { return IsReadOnly() || IsFixed(); }

    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    afx_msg LRESULT OnCut(WPARAM, LPARAM);
    afx_msg LRESULT OnCopy(WPARAM, LPARAM);
    afx_msg LRESULT OnUndo(WPARAM, LPARAM);

    int m_nStart = 0;
    int m_nLength = 0;
    DECLARE_MESSAGE_MAP()
};

extern "C" {
void DDX_XText(CDataExchange* pDX, int id, CString& value);
void DDX_MText(CDataExchange* pDX, int id, CString& value);
// filter: the field whose test decides which characters stay (null: all).
void DDX_SymbText(CDataExchange* pDX, int id, CRestrStrEdit* filter, CString& value);
void DDX_Hint(CDataExchange* pDX, int id, CString& value);
}
