// The dial-up connection settings: the system's connections through the mail
// transport, the user name copied into a connection, test calls, the call
// list and the pause before hanging up.
#pragma once
#include <memory>

#include "platform/win/afx.h"

class CMailDialog;
class CMailParamMainPage;
class MarvoSql;

// Stores one of the office's settings the mail module keeps for any user who
// holds its task (the multi-signature mode read from a personal certificate,
// the dial-up's user-name choice), through the one procedure that stores
// them and nothing else of the office's settings; the procedure's result.
long StoreOfficeChoice(MarvoSql* sql, long type, long code, const char* mode, long isOpen);

// Which name a dial-up connection takes from the mail log-on, as the office's
// dictionary says: 0 the client identifier, 1 the client's e-mail address
// (code 13 of type 571 open), 2 the mail identifier (code 14 open; the later
// wins). Whether each code is there at all goes to the flags given.
int DialUpUserNameChoice(bool* hasEmailCode = nullptr, bool* hasMailIdCode = nullptr);

// Copies the user name and password into the dial-up connection through the
// mail transport: tells the user so in a box of the caption, or shows the
// transport's error. Whether it was copied.
bool SyncDialUpLogon(HWND owner, const CString& connection, const CString& user, const CString& password,
                     const char* caption);

#define IDD_TUNERAS 8457
#define IDC_TR_DELAYLABEL 1013
#define IDC_TR_CALLLIST 1014
#define IDC_TR_DELAY 1019
#define IDC_TR_CONNECTION 1021
#define IDC_TR_CONNECT 1022
#define IDC_TR_SYNCNEW 1025
#define IDC_TR_SYNC 1026
#define IDC_TR_DISCONNECT 1029
#define IDC_TR_DISCONNECTALL 1030
#define IDC_TR_PROPERTIES 1031
#define IDC_TR_CREATE 1032
#define IDC_TR_DELETE 1033
#define IDC_TR_PARAMS 1034
#define IDC_TR_RENAME 1036
#define IDC_TR_CLIENTID 1067
#define IDC_TR_EMAIL 1068
#define IDC_TR_MAILID 1069

class CDialogTuneRAS : public CDialog {
public:
    CDialogTuneRAS(CMailDialog* dialog, CMailParamMainPage* page);
    ~CDialogTuneRAS() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void FillCombo();
    void TakeValues();
    void PutValues();
    // After the system's connections changed: every list of them is read again.
    void Refresh();
    void OnCreate();
    void OnProperties();
    void OnRename();
    void OnDelete();
    void OnParams();
    void OnSync();
    void OnCallList();
    void OnConnect();
    void OnDisconnect();
    void OnDisconnectAll();

    CMailDialog* m_pDlg;
    CMailParamMainPage* m_pPage;
    CString m_sName;
    int m_bSyncNew = 1;
    int m_nUserName = 0; // 0 the client identifier, 1 the e-mail address, 2 the mail identifier
    long m_nDelay = 0;
    bool m_bHasEmailCode = false, m_bHasMailIdCode = false;
    std::unique_ptr<CWnd> m_DelayEdit;

    DECLARE_MESSAGE_MAP()
};
