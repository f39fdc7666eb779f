// Fields that check the shape of their text: a field tied to a string template
// (every keystroke, paste and the finished text are checked; a character the
// template makes certain is completed), and a contract number of three digit
// groups in the fixed layout "______-_____-______".
#pragma once
#include "templatecheck.h"
#include "platform/win/exceptions.h"
#include "xcontrols.h"

class CFormatEdit : public XEdit, public CTemplate {
    DECLARE_DYNCREATE(CFormatEdit)
public:
    // Thrown (by pointer, the catcher deletes it) when the template cannot be had.
    class CFormatException : public CException {
    public:
        explicit CFormatException(const CString& message) : m_strMessage(message) {}
        using CException::GetErrorMessage;
        BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT helpContext = nullptr) const override;
        CString m_strMessage;
    };

    CFormatEdit();
    // From the template's text; throws CFormatException* when it is no template.
    CFormatEdit(const char* templateText, int checkOnLeave);
    // A named template of a group (for instance "SERTIFICATE", "BranchName").
    CFormatEdit(const char* group, const char* name, int checkOnLeave, const char* defaultText = nullptr);

    // 1 when the whole text fits; 0 after telling the user why not.
    int OnCheck(int mode);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);
    afx_msg LRESULT OnCheckBeforeSave(WPARAM, LPARAM);
    bool Fits(const CString& text, int mode, CString* error = nullptr) const;

    unsigned char m_bCheckOnLeave = 0;
    unsigned char m_bCheckEnabled = 1;
    unsigned char m_bCheckEmpty = 0;
    DECLARE_MESSAGE_MAP()
};

class NumDogMaskEdit : public XEdit {
    DECLARE_DYNCREATE(NumDogMaskEdit)
public:
    NumDogMaskEdit();
    CString GetValue() const;
    // Brings the value to the layout, shows it and leaves it in that form.
    void SetValue(CString& value);

protected:
    void PreSubclassWindow() override { XEdit::PreSubclassWindow(); }
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);

    char m_cPlaceholder = '_';
    DECLARE_MESSAGE_MAP()
};
