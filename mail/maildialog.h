// CMailDialog: the send and receive dialog that every entry point of the mail
// module makes. It owns the engine window, its own database connection and
// the settings of the session, and writes the mail log.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/marvosql/marvosql.h"
#include "querywnd.h"
#include "platform/win/afx.h"

// One connection of the dial-up call list.
struct sPhoneEntry {
    CString Name;
    CString Description;
    long Calls = 0;
    long Rank = 0;
    long NoCall = 0;
    long Code = 0;
};

// The folder browser: path holds the initial folder in and the chosen one out
// (at least 261 characters); 1 when a folder was chosen, 0 when cancelled.
int ChooseFolder(HWND owner, char* path, const char* caption, const char* prompt);

// Asks the host's journal windows to reload their lists.
void RefreshHostJournalWindows();

// The bank's mail servers as one exchange uses them: the dial-up section, or
// the local network's branch; the ports are the section's own when it names
// them, else those of the security chosen.
class CTextExchange;

struct sMailServers {
    CString Pop3, Smtp, CAFile;
    int SslPop3 = 0, SslSmtp = 0, UseCert = 0;
    int Pop3Port = 110, SmtpPort = 25;
    // "PlainLogon" 1: a server without TLS gets the log-on in the clear; else TLS is required.
    int PlainLogon = 0;
    // "MaxMessageSize" and "MessageSeconds": the bounds of one received message (0: the transport's).
    long MaxMessageSize = 0, MessageSeconds = 0;
    int Pop3Security() const { return SslPop3 ? 2 : PlainLogon ? 3 : 0; }
    int SmtpSecurity() const { return SslSmtp ? 2 : PlainLogon ? 3 : 0; }
    // Puts the bounds of a received message into the connection parameters.
    void AddMessageBounds(CTextExchange& params) const;
};

class CMailDialog : public CDialog {
public:
    explicit CMailDialog(CWnd* parent = nullptr);
    ~CMailDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Shows the text in the status line; nothing in automatic mode.
    void SetStatusText(const CString& text);
    // Appends the text to the mail log (one open, append and close per write,
    // serialised across threads). withDate: the text is a format whose "%s"
    // takes the current date and time. 1 when written, -1 on a failure,
    // already shown in a box with the file's name.
    int WriteLog(const CString& text, int withDate);
    int LogFailure(const char* what, const std::string& file);
    // The section of the mail settings in the profile.
    CString Section() const;
    CString LocalSection() const;
    // The servers under the section, the local branch's when IsUseRAS is 0.
    sMailServers ReadServers() const;
    // The bank code as a suffix of the sections, when the bank-code mode is on.
    void SetBankSuffix(int force, int consult);
    const CString& BankSuffix() const { return m_sBankSuffix; }
    CString m_sBankSuffix;
    void ReadLogSettings();

    CQueryWnd m_wndQuery;
    MarvoSql m_Sql;
    long AutoDzink = 1;
    long ShowReport = 1;
    long IsUseRAS = 0;
    long IsLocalMailFolder = 0;
    long IsExtendedReport = 0;
    long DelayRAS = 0;
    CString DefaultRAS;
    std::vector<CString> m_RasEntries; // the system's dial-up connections
    // Control states and sizing.
    void ApplyLocalMailFolderSetting();
    void OnExchangeWithBank();
    void OnUseDialUp();
    void OnReport();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    CSize m_MinSize{540, 90}, m_LastClient{0, 0}, m_LastOuter{0, 0};
    long m_bDetails = 0;
    // "Сведения": shows or hides the grid.
    void OnDetails();
    // Stretches the grid to the dialog's bottom.
    void StretchGrid();
    // Widens the dialog showing its list so that the list's columns show their texts whole.
    void WidenForGrid();
    // "Криптозащита": the crypto module's own settings.
    void OnCryptoSettings();
    BOOL OnHelpInfo(HELPINFO* info);
    // The extended report box: offered only by the banks that read the extended report.
    void ApplyExtendedReportSetting();
    // "XSize", "YSize" and "IsDetail" under the section.
    void LoadPlacement(const char* section);
    void SavePlacement(const char* section);
    static constexpr const char* kPlacementSection = "DialogParameters\\CMailDialog";
    CSize m_PlaceSize{0, 0};
    bool m_bPlacementLoaded = false;
    // "Параметры почты": the mail parameter sheet.
    void OnMailParams();
    CString m_sStatus;
    CString LogFile;
    long LogType = 0, LogMaxSize = 20, LogPercent = 10, LogTime = 30;
    // Old daily logs are looked for once per dialog, at its first write.
    bool m_bLogCleaned = false;
    // The log file the last piece went to, and what it was found from.
    std::string m_sLogKey;
    std::string m_sLogTarget;
    // Set by the modeless entry points: the end of a session goes to this window.
    HWND m_hReportTo = nullptr;
    bool m_bReportToParent = false;
    // Made by an automatic entry point: the automatic mode ends with this dialog.
    bool m_bAutoRun = false;
    bool m_bStartup = false;
    bool m_bDeferredOK = false;
    HANDLE m_hWorker = nullptr;

    // Dials the default connection and the call list; 1 when connected.
    int DialUp();
    // Takes over the mail settings the bank shipped in "update.ini".
    void ApplyUpdateIni();
    // Takes over the mail settings the bank raised in the client's extended parameters; 1 when it did.
    long ApplyBankMailParams();
    std::vector<sPhoneEntry> m_CallList;
    // The system's dial-up connections, the call list from the dictionary, and the connection combo box.
    void ReadPhoneBookEntries(std::vector<CString>& list);
    void LoadCallList();
    void FillConnectionCombo();
    bool m_bInitialised = false;
    // Unattended, nobody breaks off an endless redial: the calls are bounded.
    static constexpr int kMaxAutoDialTurns = 10;

    LRESULT OnCryptoConnect(WPARAM, LPARAM);
    // An exchange of the window ended: its OK now starts a new one, and says so.
    LRESULT OnExchangeDone(WPARAM, LPARAM);
    void OnClose();
    // Tells the caller that a session ended (automatic mode) or closes a
    // dialog that has nobody to report to.
    void EndNotice();
    // Moves mail between the local mail folder and the servers: 1 receive, 2 send, else both.
    void TransferMail(int mode);
    void DelayBeforeHangUp();
    void OnCall();
    static DWORD CallThread(LPVOID dialog);
    HANDLE m_hCallWorker = nullptr;

    DECLARE_MESSAGE_MAP()
};
