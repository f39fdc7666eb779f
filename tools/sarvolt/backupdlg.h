// The backup program's one dialog: it asks the client program to close, then
// makes the database archive the user names.
#pragma once
#include "platform/win/afx.h"

// The client key: the first piece of the command line split at "/", else
// "Setup.ini" [Passport] "MFO" of the program folder.
CString ClientKeyFromCommandLine(const char* commandLine);

// The profile key of the program's "BackupPath" for the client key.
CString BackupProfileKey(const CString& clientKey);

// Creates every missing folder above the file; false when one cannot be made.
// A name with no folder part is taken in the current folder.
BOOL CreateFolderPath(const CString& filePath);

class CBackupDlg : public CDialog {
public:
    explicit CBackupDlg(const CString& clientKey, CWnd* parent = nullptr);

    // How long the client program is given to close after it was asked.
    static int s_closeWaitMs;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    // Asks the client program to close; false when it still runs.
    bool CloseMainProgram();
    // 1 for an archive made, 0 otherwise.
    int RunArchiver();
    void SetStatus(const char* text);
    DECLARE_MESSAGE_MAP()

private:
    CString m_programFolder;
    CString m_clientKey;
    CString m_archiveName;
};

// The program's resources (the dialog's template).
HINSTANCE SarvoltInstance();
