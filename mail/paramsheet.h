// The mail parameter sheet: the general page (servers, identity, dial-up
// connection, history, key name) and the paths page (folders, the mail log,
// the bank-code mode), both working on the send and receive dialog's state.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/mfc/propsheet.h"

class MarvoSql;

class CMailDialog;
class CClassLoader;

#define IDD_MAILPARAM_MAIN 8463
#define IDD_MAILPARAM_PATH 8464
#define IDC_MP_CLIENTID 1007
#define IDC_MP_PASSWORD 1008
#define IDC_MP_EMAILCLIENT 1009
#define IDC_MP_SMTP 1012
#define IDC_MP_RASBUTTON 1014
#define IDC_MP_POP3 1016
#define IDC_MP_EMAILBANK 1017
#define IDC_MP_LOGTIME 1018
#define IDC_MP_RAS 1021
#define IDC_MP_KEYNAME 1027
#define IDC_MP_MAILID 1048
#define IDC_MP_RESERVE 1050
#define IDC_MP_KEYLABEL 1053
#define IDC_MP_SSLSMTP 1054
#define IDC_MP_SSLPOP3 1055
#define IDC_MP_USECERT 1056
#define IDC_MP_ATTEMPTS 1057
// What the client requires of the bank's answers, and what the bank's parameters turned off.
#define IDC_MP_BOUNDNOTE 1070
// Whether the office requires the lines in every signed answer of the bank.
#define IDC_MP_BOUNDLINES 1071
namespace brennox {
inline constexpr const char kBoundLinesCaption[] = "Требовать подписанные строки привязки ответов банка";
}
#define IDC_PP_LOCALPATH 1006
#define IDC_PP_BANKFILES 1011
#define IDC_PP_LOCALBROWSE 1013
#define IDC_PP_BANKBROWSE 1015
#define IDC_PP_LOCAL 1023
#define IDC_PP_STAT 1029
#define IDC_PP_LOGFILE 1043
#define IDC_PP_LOGBROWSE 1044
#define IDC_PP_EXPLORER 1049
#define IDC_PP_ADVMAIL 1052
#define IDC_PP_BYDAYS 1058
#define IDC_PP_ONEFILE 1059
#define IDC_PP_MAXSIZE 1060
#define IDC_PP_PERCENT 1061
#define IDC_PP_MAXSIZE_L1 1062
#define IDC_PP_MAXSIZE_L2 1063
#define IDC_PP_PERCENT_L1 1064
#define IDC_PP_PERCENT_L2 1065

class CMailParamMainPage : public CPropertyPage {
public:
    explicit CMailParamMainPage(CMailDialog* dialog);
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;
    void FillRasCombo(int recheck);
    void OnReserveServers();
    // "...": the dial-up connection settings.
    void OnTuneRas();
    // The box of the binding lines: the note says what the choice holds and costs.
    void OnBoundLines();
    void ShowBoundNote();
    MarvoSql* OfficeSql();
    // The sheet's "Справка": the topic of the mail parameters.
    void OnHelp();

    CMailDialog* m_pDlg;
    CString m_sSMTP, m_sPOP3, m_sClientId, m_sMailId, m_sPassword, m_sEMailClient, m_sEMailBank, m_sRas,
        m_sKeyName;
    int m_bSSLSMTP = 0, m_bSSLPOP3 = 0, m_bUseCert = 0, m_bBoundLines = 1, m_bBoundLinesRead = 1;
    long m_nAttempts = 1;
    int m_nLogTime = 30;
    std::vector<std::unique_ptr<CWnd>> m_TypedEdits;

    DECLARE_MESSAGE_MAP()
};

class CMailParamPathPage : public CPropertyPage {
public:
    explicit CMailParamPathPage(CMailDialog* dialog);
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;
    void EnableControls();
    void OnLocal();
    void OnLogType();
    void OnBrowseLocal();
    void OnBrowseBankFiles();
    void OnBrowseLog();
    void OnExplorer();
    void OnAdvMail();
    void OnHelp();

    CMailDialog* m_pDlg;
    int m_bLocal = 1, m_nLogType = 0, m_bAdvMail = 0, m_bStat = 0;
    CString m_sLocalPath, m_sBankFiles, m_sLogFile;
    long m_nMaxSize = 20, m_nPercent = 10;

    DECLARE_MESSAGE_MAP()
};

class CMailParamSheet : public CPropertySheet {
public:
    CMailParamSheet(const char* caption, CMailDialog* dialog, UINT selectPage);
    ~CMailParamSheet() override;

    CMailParamMainPage m_MainPage;
    CMailParamPathPage m_PathPage;
    // Pages that other modules offer ("CMailParamPage" of the mail file module).
    std::vector<std::unique_ptr<CClassLoader>> m_OuterPages;
};
