// Message boxes that look and answer like the system's but can carry a check
// box under the text (the caller reads its state back), an automatic answer
// after a time-out, a help button, clickable links in the text and, in the
// third form, one extra button with a text of the caller's choice.
//
// Style flags are the message box's: the button set (MB_OK, MB_OKCANCEL,
// MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL; any other shows OK alone), the
// icon, MB_DEFBUTTON2/3 and MB_HELP. Answers IDOK, IDCANCEL, IDRETRY, IDYES,
// IDNO, or 12 for the extra button. checkState (may be null) receives 0 or 1
// at each click on the check box and sets the box when above 0. A negative
// time-out means none; at the time-out the box answers its default button.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"

#define IDD_CHECKMESSAGEBOX 6966
#define IDC_CHECKMESSAGEBOX_TEXT 1060
#define IDC_CHECKMESSAGEBOX_CHECK 100
#define IDC_CHECKMESSAGEBOX_HELP 57670
#define IDC_CHECKMESSAGEBOX_EXTRA 1125
#define IDEXTRABUTTON 12

class CLinkStatic;

class CCheckMessageBoxDialog : public CDialog {
public:
    CCheckMessageBoxDialog(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                           LPCTSTR extraText, int* checkState, int timeout, LPCTSTR helpTopic);
    ~CCheckMessageBoxDialog() override;

    // The answer of the cancel key and the close box for the box's buttons.
    static int CancelAnswer(UINT style);
    // The button identifiers in their order in the row.
    static std::vector<UINT> ButtonIds(UINT style, bool extraButton);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override;
    afx_msg void OnTimer(UINT_PTR id);

private:
    void ShowHelp();
    void OpenFocusedLink();

    CString m_strText;
    CString m_strCaption;
    UINT m_nStyle;
    CString m_strCheck;
    CString m_strExtra;
    int* m_pCheckState;
    int m_nTimeout;
    CString m_strHelpTopic;
    // The default button's identifier, and the answer at the time-out (0 when
    // the style asks for a default button that the box lacks).
    UINT m_nDefaultId = IDOK;
    UINT m_nTimeoutAnswer = IDOK;

    CFont m_Font;
    std::vector<std::unique_ptr<CWnd>> m_Controls;
    CLinkStatic* m_pLinkText = nullptr;

    DECLARE_MESSAGE_MAP()
};

int StdCheckMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                       int* checkState, int timeout);
int StdCheckMessageBox2(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                        int* checkState, int timeout, LPCTSTR helpTopic);
int StdCheckMessageBox3(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                        LPCTSTR extraText, int* checkState, int timeout, LPCTSTR helpTopic);
