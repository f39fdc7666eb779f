// The system's find dialog: a modeless window that tells its owner, through
// the registered message "commdlg_FindReplace", what to look for each time
// the user asks for the next match, and that it is closing.
#pragma once
#include "platform/win/mfc/dialog.h"

#define FR_DOWN 0x00000001u
#define FR_WHOLEWORD 0x00000002u
#define FR_MATCHCASE 0x00000004u
#define FR_FINDNEXT 0x00000008u
#define FR_REPLACE 0x00000010u
#define FR_REPLACEALL 0x00000020u
#define FR_DIALOGTERM 0x00000040u
#define FR_HIDEUPDOWN 0x00004000u
#define FR_HIDEMATCHCASE 0x00008000u
#define FR_HIDEWHOLEWORD 0x00010000u
#define FINDMSGSTRING "commdlg_FindReplace"

// Controls of the dialog, as the system numbers them.
#define IDC_FIND_WHAT 1152
#define IDC_FIND_WHOLEWORD 1040
#define IDC_FIND_MATCHCASE 1041
#define IDC_FIND_UP 1056
#define IDC_FIND_DOWN 1057

struct FINDREPLACE {
    DWORD lStructSize = sizeof(FINDREPLACE);
    HWND hwndOwner = nullptr;
    DWORD Flags = 0;
    LPSTR lpstrFindWhat = nullptr;
    WORD wFindWhatLen = 0;
    LPARAM lCustData = 0;
};

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    // Only a find dialog is offered; the object deletes itself when its window goes.
    BOOL Create(BOOL findDialogOnly, LPCTSTR findWhat, LPCTSTR replaceWith = nullptr, DWORD flags = FR_DOWN,
                CWnd* parent = nullptr);
    // The dialog that sent a notification (its lParam).
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_findWhat; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACE m_fr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void Notify(DWORD what);
    afx_msg void OnFindWhatChange();

    CString m_findWhat;
    char m_buffer[128] = {};
    DECLARE_MESSAGE_MAP()
};
