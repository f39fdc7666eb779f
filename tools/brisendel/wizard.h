// The IBAN migration wizard: five steps from the information to the database
// update, and the results the entry point reads when it has closed.
#pragma once
#include <atomic>
#include <thread>
#include <vector>

#include "mailsession.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/propsheet.h"
#include "tools/common/upgradeutil.h"

class CUpgradeSheet;

// The pages' common part: the status line with its coloured text and the
// database kind.
class CUpgradePageBase : public CPropertyPage {
public:
    explicit CUpgradePageBase(UINT templateId, const char* title);
    ~CUpgradePageBase() override;
    // A copy of Brisendel's bitmap with every pixel of one colour replaced by
    // another; the page owns it.
    HBITMAP ShowHeaderBitmap(UINT id, COLORREF from, COLORREF to);
    // The text and colour of a status code (code 1: the text composed last).
    CString GetStatusText() const;
    COLORREF GetStatusColor() const;
    int Status() const { return m_status; }
    // Sets the code and shows its text at once.
    void SetStatus(int code);
    // Code 1 with a composed failure text.
    void SetFailure(const CString& text);
    CUpgradeSheet* Sheet() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnQueryCancel() override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    void ShowStatus();
    // Puts Brisendel's bitmap, white turned into the face colour, on a static.
    void PutBitmap(UINT control, UINT bitmap);
    std::vector<HBITMAP> m_bitmaps;
    CString m_kind;
    int m_status = 0;
    CString m_composed;
    CString m_title;
    CFont m_titleFont;
    DECLARE_MESSAGE_MAP()
};

class CUpgradePage1_Info : public CUpgradePageBase {
public:
    CUpgradePage1_Info();

protected:
    BOOL OnSetActive() override;
};

class CUpgradePage2_CheckUpg : public CUpgradePageBase {
public:
    CUpgradePage2_CheckUpg();
    // The full path of an existing archive (empty: the program folder's), or empty.
    static CString LocateArchive(const CString& path);
    CString ArchivePath() const;

protected:
    BOOL OnSetActive() override;
    afx_msg void OnPathChange();
    afx_msg void OnBrowse();
    void Follow();
    DECLARE_MESSAGE_MAP()
};

class CUpgradePage3_CheckConn : public CUpgradePageBase {
public:
    CUpgradePage3_CheckConn();
    const std::vector<orn::tools::sConnectedUser>& Users() const { return m_users; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;
    void RefreshUsers();
    bool CheckSingleUser();
    afx_msg void OnRefresh();
    afx_msg void OnBackup();
    std::vector<orn::tools::sConnectedUser> m_users;
    CFont m_warningFont;
    DECLARE_MESSAGE_MAP()
};

class CUpgradePage4_CheckIBAN : public CUpgradePageBase {
public:
    CUpgradePage4_CheckIBAN();
    LRESULT OnExchangeEnd(WPARAM = 0, LPARAM = 0);
    bool ExchangeRunning() const { return m_mail.IsRunning() != 0; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void RefreshTable();
    void EnableControls(bool enable);
    afx_msg void OnRefresh();
    afx_msg void OnCreateRequest();
    afx_msg void OnContactBank();
    CMailSession m_mail;
    int m_firstExchange = 1;
    DECLARE_MESSAGE_MAP()
};

class CUpgradePage5_Go : public CUpgradePageBase {
public:
    CUpgradePage5_Go();
    ~CUpgradePage5_Go() override;
    bool Running() const { return m_running; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnQueryCancel() override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnWorkerDone(WPARAM result, LPARAM);
    afx_msg LRESULT OnWorkerText(WPARAM id, LPARAM text);
    afx_msg LRESULT OnWorkerException(WPARAM, LPARAM exception);
    void UpdateFinishButton();
    // The worker's steps; 1 success, 0 a failure the user may retry, -1 the end.
    int InstallDatabaseUpdate();
    int UnpackArchive();
    void WorkerText(int id, const CString& text);
    void WorkerStatus(int code, const CString& composed = CString());
    CString m_archive;
    CString m_unpackFolder;
    std::vector<CString> m_files;
    int m_pending = 1;
    int m_done = 0;
    std::atomic<bool> m_running{false};
    std::thread m_worker;
    int m_countdown = 0;
    bool m_countdownActive = false;
    bool m_elapsedActive = false;
    long m_elapsed = 0;
    DECLARE_MESSAGE_MAP()
};

class CUpgradeSheet : public CPropertySheet {
public:
    CUpgradeSheet(const char* caption, CWnd* parent, UINT firstPage);
    int m_startMode = 0;
    int m_coreUpdateReady = 0;
    int m_closingForBackup = 0;
    CString m_unpackFolder;
    CString m_archivePath;
    CUpgradePage1_Info m_page1;
    CUpgradePage2_CheckUpg m_page2;
    CUpgradePage3_CheckConn m_page3;
    CUpgradePage4_CheckIBAN m_page4;
    CUpgradePage5_Go m_page5;

    // The Close item of the sheet's system menu, enabled or greyed.
    void EnableClose(bool enable);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg LRESULT OnExchangeEnd(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The unpack folder: the upgrade folder followed by "OrnIBANUpgrade".
CString GetUnpackFolder();
HINSTANCE BrisendelModule();
