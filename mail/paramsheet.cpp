/*
 * Carries the mail settings from the passport, the profile and the mail dialog into two property
 * pages, and writes them back when the sheet is applied. Each page fills its members in
 * OnInitDialog, moves them to and from its controls through DoDataExchange and stores them in
 * OnApply. Both pages work on the one CMailDialog they are given, which tells them the profile
 * section to read and write. The sheet holds the two pages as members and may add one more from a
 * plug-in library, which has to leave the sheet before its loader is released.
 */
#include "paramsheet.h"
#include "tuneras.h"
#include "outside/wimborant/mailparampage.h"

#include <cstring>
#include <filesystem>

#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "answermarks.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "reservedlg.h"
#include "pluginlib/classloader.h"
#include "pluginlib/passport.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/mfc/ddx.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace {

const char* const kNoRas = brennox::kNoConnection;

// Adds the closing backslash only where it is missing: "C:\Mail" becomes "C:\Mail\", while "C:\"
// and "C:/Mail/" stay as they are. An empty path stays empty, so that it does not turn into the
// root folder.
CString ParamWithSlash(CString path) {
    if (!path.IsEmpty() && path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
    return path;
}

// Both own pages answer the sheet's "Справка" with the mail parameters'
// topic of the application's help file.
constexpr DWORD_PTR kMailParamsHelpContext = 2010;

// Without an application object or a help file path the call gets an empty file name instead of a
// null pointer.
void ShowMailParamsHelp(CWnd& page) {
    CWinApp* app = AfxGetApp();
    const char* file = app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "";
    HtmlHelp(page.GetSafeHwnd(), file, HH_HELP_CONTEXT, kMailParamsHelpContext);
}

} // namespace

// ---------------------------------------------------------------- the general page

BEGIN_MESSAGE_MAP(CMailParamMainPage, CPropertyPage)
ON_BN_CLICKED(IDC_MP_RESERVE, OnReserveServers)
ON_BN_CLICKED(IDC_MP_RASBUTTON, OnTuneRas)
ON_BN_CLICKED(IDC_MP_BOUNDLINES, OnBoundLines)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

void CMailParamMainPage::OnHelp() {
    ShowMailParamsHelp(*this);
}

// The connection is looked up afresh at each call and stays the dialog's: the caller only borrows
// it.
MarvoSql* CMailParamMainPage::OfficeSql() {
    // The dialog's own connection while it holds one, else the program's.
    return m_pDlg && m_pDlg->m_Sql.IsConnected() ? &m_pDlg->m_Sql : nullptr;
}

// The box's new state has to reach m_bBoundLines first, as ShowBoundNote reads the member and not
// the box.
void CMailParamMainPage::OnBoundLines() {
    UpdateData(TRUE);
    ShowBoundNote();
}

// Callers must have m_bBoundLines up to date: OnInitDialog calls this after loading it,
// OnBoundLines after reading the box, and OnApply after putting a refused change back.
void CMailParamMainPage::ShowBoundNote() {
    if (CWnd* note = GetDlgItem(IDC_MP_BOUNDNOTE))
        note->SetWindowText(m_bBoundLines
                                ? "Ответ банка принимается, только если его подписанные строки называют "
                                  "запрос, клиента и состояние; ответ без них остается на почтовом сервере."
                                : "Строки привязки не требуются: подписанный банком ответ на чужой запрос "
                                  "может быть принят для вашего, пока банк не пришлет привязанный ответ "
                                  "(после него ответ без строк не принимается).");
}

void CMailParamMainPage::OnTuneRas() {
    // What is typed on the page is taken into the members first, or UpdateData(FALSE) below would
    // overwrite it with the older values.
    UpdateData(TRUE);
    CDialogTuneRAS dialog(m_pDlg, this);
    if (dialog.DoModal() != IDOK) return;
    // The chosen name goes only into the page here; the profile's DefaultRAS is written by
    // OnApply.
    m_sRas = dialog.m_sName;
    UpdateData(FALSE);
}

// The dialog's outcome is not looked at, because nothing on this page depends on it.
void CMailParamMainPage::OnReserveServers() {
    UpdateData(TRUE);
    CReserveServersDlg dialog(m_pDlg->BankSuffix(), m_pDlg->IsUseRAS, nullptr);
    dialog.DoModal();
}

// The dialog is only borrowed and has to outlive the page, whose methods go on reading its
// section, connection list and flags.
CMailParamMainPage::CMailParamMainPage(CMailDialog* dialog)
    : CPropertyPage(IDD_MAILPARAM_MAIN), m_pDlg(dialog) {}

// Rebuilds the list with the "no connection" entry first, then the dialog's entries. With recheck
// set, the page's current choice is kept if it is still among the entries and falls back to "no
// connection" if not. With 0 the list alone is rebuilt, and the caller has to show m_sRas itself,
// as OnInitDialog does with its last UpdateData(FALSE).
void CMailParamMainPage::FillRasCombo(int recheck) {
    // The sheet creates a page's window only when it is needed, so a call may come before there is
    // a combo box to fill.
    if (!m_hWnd) return;
    // Reads the choice before ResetContent below clears it from the combo box.
    if (recheck) UpdateData(TRUE);
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MP_RAS));
    if (!combo) return;
    combo->ResetContent();
    combo->AddString(kNoRas);
    for (const CString& entry : m_pDlg->m_RasEntries)
        combo->AddString(entry);
    if (recheck) {
        bool known = false;
        // Both names go through ConnectionKey, so they match by that key and not by their exact
        // spelling.
        for (const CString& entry : m_pDlg->m_RasEntries)
            known = known || brennox::ConnectionKey(entry) == brennox::ConnectionKey(m_sRas);
        if (!known) m_sRas = kNoRas;
        UpdateData(FALSE);
    }
}

// The members are filled before the base class's OnInitDialog, which makes the first transfer to
// the controls. The last UpdateData(FALSE) shows what was set after that: the connection, whose
// list has been rebuilt, and the binding box.
BOOL CMailParamMainPage::OnInitDialog() {
    Passport* passport = GetPassport();
    m_sClientId = passport->ID;
    CString secret = passport->MailPassword;
    // The passport keeps the log-on as "identifier^password", and the first caret divides it:
    // "ab^c^d" gives the identifier "ab" and the password "c^d". A password may therefore hold a
    // caret, but an identifier may not. Without any caret the whole text is the password, and the
    // client's ID serves as the mail identifier.
    int caret = secret.Find('^');
    m_sMailId = caret >= 0 ? secret.Left(caret) : m_sClientId;
    m_sPassword = caret >= 0 ? secret.Mid(caret + 1) : secret;
    const CString section = m_pDlg->Section();
    m_sEMailClient = orn::profile::GetString(section, "EMailClient", "");
    m_sEMailBank = orn::profile::GetString(section, "EMailBank", "");
    m_sPOP3 = orn::profile::GetString(section, "POP3", "");
    m_sSMTP = orn::profile::GetString(section, "SMTP", "");
    m_bSSLPOP3 = orn::profile::GetInt(section, "IsSSLPOP3", 0);
    m_bSSLSMTP = orn::profile::GetInt(section, "IsSSLSMTP", 0);
    m_bUseCert = orn::profile::GetInt(section, "UseCert", 0);
    // Without a dial-up connection the servers come from the local section. A server name missing
    // there falls back to the one just read from the common section; a missing flag counts as 0.
    if (!m_pDlg->IsUseRAS) {
        const CString local = m_pDlg->LocalSection();
        m_sPOP3 = orn::profile::GetString(local, "POP3", m_sPOP3);
        m_sSMTP = orn::profile::GetString(local, "SMTP", m_sSMTP);
        m_bSSLPOP3 = orn::profile::GetInt(local, "IsSSLPOP3", 0);
        m_bSSLSMTP = orn::profile::GetInt(local, "IsSSLSMTP", 0);
        m_bUseCert = orn::profile::GetInt(local, "UseCert", 0);
    }
    m_sRas = m_pDlg->DefaultRAS.IsEmpty() ? CString(kNoRas) : m_pDlg->DefaultRAS;
    m_nLogTime = orn::profile::GetInt(section, "LogTime", 30);
    CString key;
    // Each officer has a key name of their own in the common section: officer 12 reads
    // "KeyName12". OnApply builds the same key.
    key.Format("KeyName%ld", static_cast<long>(GetGlobalData()->CurrOfficer));
    m_sKeyName = orn::profile::GetString(section, key, "");
    m_nAttempts = orn::profile::GetInt(section, "CountAttempts", 1);
    // The fields filter what is typed: texts, and whole numbers for the counts.
    for (int id : {IDC_MP_SMTP, IDC_MP_POP3, IDC_MP_CLIENTID, IDC_MP_MAILID, IDC_MP_PASSWORD,
                   IDC_MP_EMAILCLIENT, IDC_MP_EMAILBANK, IDC_MP_KEYNAME, IDC_MP_ATTEMPTS, IDC_MP_LOGTIME}) {
        // A new object for each field: the subclassed window calls into it, so it has to live as
        // long as the window does.
        std::unique_ptr<CWnd> field;
        if (id == IDC_MP_ATTEMPTS || id == IDC_MP_LOGTIME)
            field = std::make_unique<NumEdit>();
        else
            field = std::make_unique<StrEdit>();
        // Only an object that was attached to its control is kept; otherwise it is destroyed at
        // the end of this turn of the loop.
        if (GetDlgItem(id) && field->SubclassDlgItem(id, this)) m_TypedEdits.push_back(std::move(field));
    }
    CPropertyPage::OnInitDialog();
    FillRasCombo(0);
    const struct {
        int id, limit;
    } limits[] = {{IDC_MP_CLIENTID, 8},    {IDC_MP_SMTP, 250}, {IDC_MP_POP3, 250},  {IDC_MP_EMAILCLIENT, 250},
                  {IDC_MP_EMAILBANK, 250}, {IDC_MP_RAS, 250},  {IDC_MP_MAILID, 50}, {IDC_MP_PASSWORD, 50},
                  {IDC_MP_ATTEMPTS, 2},    {IDC_MP_KEYNAME, 8}};
    // A combo box takes its text limit by a message of its own, so the connection list is told
    // apart from the plain edit fields. Two characters for the attempts mean 99 at most.
    for (const auto& l : limits)
        SendDlgItemMessage(l.id, l.id == IDC_MP_RAS ? CB_LIMITTEXT : EM_LIMITTEXT,
                           static_cast<WPARAM>(l.limit), 0);
    // The two controls are only hidden: they still take part in the data exchange, so OnApply
    // writes the key name back as it was read.
    if (GetBankNoByName(passport->BankName) == 9)
        for (int id : {IDC_MP_KEYLABEL, IDC_MP_KEYNAME})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    // The office requires the binding lines unless its administrator turned
    // them off, here on any workstation, for every one and the agent; the
    // note says what either choice costs.
    m_bBoundLines = m_bBoundLinesRead = brennox::OfficeRequiresBoundLines(OfficeSql()) != 0;
    UpdateData(FALSE);
    ShowBoundNote();
    return TRUE;
}

// Serves both directions: UpdateData(TRUE) reads the controls into the members, UpdateData(FALSE)
// shows the members. A number that cannot be read makes UpdateData(TRUE) fail, which stops OnApply
// before it stores anything.
void CMailParamMainPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_MP_SMTP, m_sSMTP);
    DDX_Text(dx, IDC_MP_POP3, m_sPOP3);
    DDX_Check(dx, IDC_MP_SSLSMTP, m_bSSLSMTP);
    DDX_Check(dx, IDC_MP_SSLPOP3, m_bSSLPOP3);
    DDX_Check(dx, IDC_MP_USECERT, m_bUseCert);
    DDX_Check(dx, IDC_MP_BOUNDLINES, m_bBoundLines);
    DDX_Text(dx, IDC_MP_ATTEMPTS, m_nAttempts);
    DDX_Text(dx, IDC_MP_CLIENTID, m_sClientId);
    DDX_Text(dx, IDC_MP_MAILID, m_sMailId);
    DDX_Text(dx, IDC_MP_PASSWORD, m_sPassword);
    DDX_Text(dx, IDC_MP_EMAILCLIENT, m_sEMailClient);
    DDX_Text(dx, IDC_MP_EMAILBANK, m_sEMailBank);
    DDX_CBString(dx, IDC_MP_RAS, m_sRas);
    DDX_Text(dx, IDC_MP_LOGTIME, m_nLogTime);
    DDX_Text(dx, IDC_MP_KEYNAME, m_sKeyName);
}

// The parts are stored one after another, not as a whole: a log-on that is too long or a refused
// binding choice is reported, and the other settings are still written. Only a failed data
// exchange returns FALSE and keeps the sheet open from here.
BOOL CMailParamMainPage::OnApply() {
    if (m_hWnd && !UpdateData(TRUE)) return FALSE;
    Passport* passport = GetPassport();
    CString logon;
    // Joined the way OnInitDialog takes it apart, with the caret written even when the password is
    // empty.
    logon.Format("%s^%s", m_sMailId.GetString(), m_sPassword.GetString());
    // The log-on is kept whole or not at all: a cut password would fail at the server.
    if (static_cast<size_t>(logon.GetLength()) >= sizeof passport->MailPassword) {
        CString text;
        // The limit told to the user leaves out two places of the array, the caret and the closing
        // zero: an array of 52 bytes would leave 50 characters for both texts.
        text.Format("Почтовый идентификатор и пароль вместе длиннее %d символов: они не сохранены.",
                    static_cast<int>(sizeof passport->MailPassword) - 2);
        ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
    } else {
        std::snprintf(passport->MailPath, sizeof passport->MailPath, "%s", "???");
        // The length was checked above, so nothing is cut here. The "%s" format keeps a percent
        // sign in a password from being read as a format.
        std::snprintf(passport->MailPassword, sizeof passport->MailPassword, "%s", logon.GetString());
        long rc = UpdatePassport(passport);
        if (rc != 1) ShowError(rc);
    }
    // The same choice of section as in OnInitDialog. Without dial-up only the local section
    // changes, and the common section's servers stay as they were.
    const CString section = m_pDlg->Section(), servers = m_pDlg->IsUseRAS ? section : m_pDlg->LocalSection();
    orn::profile::WriteString(section, "EMailClient", m_sEMailClient);
    orn::profile::WriteString(section, "EMailBank", m_sEMailBank);
    orn::profile::WriteString(servers, "POP3", m_sPOP3);
    orn::profile::WriteString(servers, "SMTP", m_sSMTP);
    orn::profile::WriteInt(servers, "IsSSLPOP3", m_bSSLPOP3);
    orn::profile::WriteInt(servers, "IsSSLSMTP", m_bSSLSMTP);
    orn::profile::WriteInt(servers, "UseCert", m_bUseCert);
    orn::profile::WriteString(section, "DefaultRAS", m_sRas);
    orn::profile::WriteInt(section, "LogTime", m_nLogTime);
    CString key;
    key.Format("KeyName%ld", static_cast<long>(GetGlobalData()->CurrOfficer));
    orn::profile::WriteString(section, key, m_sKeyName);
    orn::profile::WriteInt(section, "CountAttempts", static_cast<int>(m_nAttempts));
    // The two are compared as truth values, so that different nonzero numbers do not count as a
    // change. An untouched box asks for no store, so a user who is not an administrator gets no
    // refusal for merely pressing OK.
    if ((m_bBoundLines != 0) != (m_bBoundLinesRead != 0)) {
        // The office's choice, which only an administrator makes.
        if (brennox::SetOfficeRequiresBoundLines(m_bBoundLines != 0, OfficeSql()) == 1) {
            // From now on the stored choice is the one to compare with, so a second apply does not
            // store it again.
            m_bBoundLinesRead = m_bBoundLines;
        } else {
            ::MessageBox(m_hWnd,
                         CString("Отметку \"") + brennox::kBoundLinesCaption +
                             "\" задает администратор для всего офиса: изменение не сохранено.",
                         "Ошибка", MB_OK | MB_ICONERROR);
            // After a refusal the box and its note go back to what the office has in force.
            m_bBoundLines = m_bBoundLinesRead;
            if (m_hWnd) {
                UpdateData(FALSE);
                ShowBoundNote();
            }
        }
    }
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- the paths page

BEGIN_MESSAGE_MAP(CMailParamPathPage, CPropertyPage)
ON_BN_CLICKED(IDC_PP_LOCAL, OnLocal)
ON_BN_CLICKED(IDC_PP_BYDAYS, OnLogType)
ON_BN_CLICKED(IDC_PP_ONEFILE, OnLogType)
ON_BN_CLICKED(IDC_PP_LOCALBROWSE, OnBrowseLocal)
ON_BN_CLICKED(IDC_PP_BANKBROWSE, OnBrowseBankFiles)
ON_BN_CLICKED(IDC_PP_LOGBROWSE, OnBrowseLog)
ON_BN_CLICKED(IDC_PP_EXPLORER, OnExplorer)
ON_BN_CLICKED(IDC_PP_ADVMAIL, OnAdvMail)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

void CMailParamPathPage::OnHelp() {
    ShowMailParamsHelp(*this);
}

CMailParamPathPage::CMailParamPathPage(CMailDialog* dialog)
    : CPropertyPage(IDD_MAILPARAM_PATH), m_pDlg(dialog) {}

BOOL CMailParamPathPage::OnInitDialog() {
    const CString section = m_pDlg->Section();
    // The temporary folder serves only for the defaults of the bank files and the log, used while
    // the profile names no paths.
    CString tmp = ParamWithSlash(GetTmpDir());
    m_bLocal = orn::profile::GetInt(section, "IsLocalMailFolder", 1);
    m_sLocalPath =
        orn::profile::GetString(section, "MailLocalPath", orn::path::ProgramFolder() + "\\MailBox\\");
    m_sBankFiles = orn::profile::GetString(section, "PathOrnFiles", tmp + "FilesFromBank\\");
    m_sLogFile = orn::profile::GetString(section, "LogFile", tmp + "Orn_SMTP.log");
    m_nLogType = orn::profile::GetInt(section, "LogType", 0);
    m_nMaxSize = orn::profile::GetInt(section, "LogMaxSize", 20);
    m_nPercent = orn::profile::GetInt(section, "LogPercent", 10);
    m_bStat = 0;
    // The mode is not read from a stored flag: it is on exactly when the dialog already has a bank
    // suffix.
    m_bAdvMail = m_pDlg->BankSuffix().IsEmpty() ? 0 : 1;
    CPropertyPage::OnInitDialog();
    SendDlgItemMessage(IDC_PP_LOCALPATH, EM_LIMITTEXT, 250, 0);
    SendDlgItemMessage(IDC_PP_BANKFILES, EM_LIMITTEXT, 250, 0);
    SendDlgItemMessage(IDC_PP_MAXSIZE, EM_LIMITTEXT, 2, 0);
    SendDlgItemMessage(IDC_PP_PERCENT, EM_LIMITTEXT, 2, 0);
    // A mode already on when the page opens cannot be turned off here: the box is disabled, and
    // OnAdvMail returns at once for a disabled box.
    if (m_bAdvMail)
        if (CWnd* w = GetDlgItem(IDC_PP_ADVMAIL)) w->EnableWindow(FALSE);
    // The same rule as in OnLogType: with type 0, a stored size of 20 and percent of 10 are shown
    // as 0 and 0, and OnApply then stores the zeros.
    if (m_nLogType == 0) m_nMaxSize = m_nPercent = 0;
    UpdateData(FALSE);
    // Comes after UpdateData(FALSE), since EnableControls looks at the buttons, which have to be
    // set by then.
    EnableControls();
    return TRUE;
}

void CMailParamPathPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_PP_LOCAL, m_bLocal);
    DDX_Text(dx, IDC_PP_LOCALPATH, m_sLocalPath);
    DDX_Text(dx, IDC_PP_BANKFILES, m_sBankFiles);
    DDX_Text(dx, IDC_PP_LOGFILE, m_sLogFile);
    // The member holds the button's place in its group, counted from the first one: 0 is the log
    // by days, 1 the single file. The two buttons therefore have to stay in this order, as the
    // tests for 0 rely on it.
    DDX_Radio(dx, IDC_PP_BYDAYS, m_nLogType);
    DDX_Text(dx, IDC_PP_MAXSIZE, m_nMaxSize);
    DDX_Text(dx, IDC_PP_PERCENT, m_nPercent);
    DDX_Check(dx, IDC_PP_STAT, m_bStat);
    DDX_Check(dx, IDC_PP_ADVMAIL, m_bAdvMail);
}

// Takes the state from the buttons and not from the members, so it works right after a click
// without a data exchange. The folder fields follow the local folder box, the size fields the
// single-file button.
void CMailParamPathPage::EnableControls() {
    for (int id : {IDC_PP_LOCALPATH, IDC_PP_LOCALBROWSE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(IsDlgButtonChecked(IDC_PP_LOCAL) ? TRUE : FALSE);
    const bool oneFile = IsDlgButtonChecked(IDC_PP_ONEFILE) != 0;
    for (int id : {IDC_PP_MAXSIZE_L1, IDC_PP_MAXSIZE, IDC_PP_MAXSIZE_L2, IDC_PP_PERCENT_L1, IDC_PP_PERCENT,
                   IDC_PP_PERCENT_L2})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(oneFile ? TRUE : FALSE);
}

void CMailParamPathPage::OnLocal() {
    EnableControls();
}

void CMailParamPathPage::OnLogType() {
    UpdateData(TRUE);
    // A log split by days keeps no size: both values go as 0.
    if (m_nLogType == 0) {
        m_nMaxSize = m_nPercent = 0;
        UpdateData(FALSE);
    }
    EnableControls();
}

// The page is read first and shown again last, so texts typed in the other fields survive the
// choice. ChooseFolder takes and returns the path in one buffer, which holds 260 characters and
// the closing zero; when it reports no choice, m_sLocalPath stays as typed.
void CMailParamPathPage::OnBrowseLocal() {
    UpdateData(TRUE);
    char path[261] = {};
    std::snprintf(path, sizeof path, "%s", m_sLocalPath.GetString());
    if (ChooseFolder(m_hWnd, path, "Укажите путь к базе данных SMTP_POP3", nullptr))
        m_sLocalPath = ParamWithSlash(path);
    UpdateData(FALSE);
}

void CMailParamPathPage::OnBrowseBankFiles() {
    UpdateData(TRUE);
    char path[261] = {};
    std::snprintf(path, sizeof path, "%s", m_sBankFiles.GetString());
    if (ChooseFolder(m_hWnd, path, "Укажите путь к файлам из банка", nullptr))
        m_sBankFiles = ParamWithSlash(path);
    UpdateData(FALSE);
}

void CMailParamPathPage::OnBrowseLog() {
    UpdateData(TRUE);
    // An open dialog without the flag that demands an existing file, so a log that has not been
    // created yet can be named too.
    CFileDialog dialog(TRUE, "log", m_sLogFile, OFN_HIDEREADONLY,
                       "Лог файл (*.log)|*.log|Все файлы (*.*)|*.*|", this);
    dialog.m_ofn.lpstrTitle = "Выбор лог-файла";
    if (dialog.DoModal() == IDOK) m_sLogFile = dialog.GetPathName();
    UpdateData(FALSE);
}

void CMailParamPathPage::OnExplorer() {
    UpdateData(TRUE);
    // Only an existing folder is shown: the desktop's opener gets it whole as
    // its one argument, so a typed program name is never started. Anything
    // else is passed over in silence, as a failure to show the folder is.
    std::error_code ec;
    std::filesystem::path folder(orn::path::NativeString(orn::path::Normalize(m_sLocalPath)));
    // The overload with an error code reports a failure without throwing; a missing folder and a
    // plain file both give false and end the method.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
    // The path is made absolute and its dots are resolved: "/data/x/../MailBox/" becomes
    // "/data/MailBox/".
    folder = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) return;
    std::string shown = folder.string();
    // Drops the closing slash, so "/data/MailBox/" is passed as "/data/MailBox"; the length test
    // keeps the root "/" from becoming empty.
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    // Closing the handle only gives up this program's hold on the opener; the opener itself runs
    // on.
    if (HANDLE opener = orn::process::OpenDocument(orn::path::FromNative(shown))) CloseHandle(opener);
}

// Only turning the mode on asks for consent; turning it off again, possible until the page is
// reopened, does not.
void CMailParamPathPage::OnAdvMail() {
    CWnd* box = GetDlgItem(IDC_PP_ADVMAIL);
    if (!box || !box->IsWindowEnabled()) return;
    const bool on = IsDlgButtonChecked(IDC_PP_ADVMAIL) != 0;
    if (on &&
        ::MessageBox(m_hWnd,
                     "При установке данного режима настройки почты будут пересохранены в другой ветке "
                     "реестра.\r\nВ дальнейшем для клиента с текущим идентификатором и кодом банка будут "
                     "использоваться данные параметры настройки почты.\r\n\r\nПересохранить параметры "
                     "настройки почты?",
                     "Пересохранение параметров почты", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // The click has already changed the box, while m_bAdvMail still holds the old value:
        // showing it again undoes the click.
        UpdateData(FALSE);
        return;
    }
    // The dialog's suffix changes at once, without waiting for OnApply.
    m_pDlg->SetBankSuffix(on ? 1 : 0, 0);
    m_bAdvMail = on ? 1 : 0;
    UpdateData(FALSE);
}

BOOL CMailParamPathPage::OnApply() {
    if (m_hWnd && !UpdateData(TRUE)) return FALSE;
    if (m_bAdvMail) {
        CString code;
        code.Format("%d", static_cast<int>(GetPassport()->MFO));
        const CString base = CString("SMTP_POP3\\") + GetPassport()->ID;
        // The default of -1 stands for a missing mark, so the dialog's settings are copied once
        // for each client and bank code. With the code 123 the mark is "IsAdvMailSet_123" under
        // the client's own section.
        if (static_cast<int>(orn::profile::GetInt(base, "IsAdvMailSet_" + code, -1)) == -1) {
            const CString section = m_pDlg->Section();
            orn::profile::WriteInt(section, "AutoDzink", static_cast<int>(m_pDlg->AutoDzink));
            orn::profile::WriteInt(section, "ShowReport", static_cast<int>(m_pDlg->ShowReport));
            orn::profile::WriteInt(section, "IsUseRAS", static_cast<int>(m_pDlg->IsUseRAS));
            orn::profile::WriteString(section, "DefaultRAS", m_pDlg->DefaultRAS);
            // Written after the values it vouches for: if the program stops between them, the next
            // apply copies them again.
            orn::profile::WriteInt(base, "IsAdvMailSet_" + code, 1);
        }
    }
    const CString section = m_pDlg->Section();
    orn::profile::WriteString(section, "MailLocalPath", m_sLocalPath);
    orn::profile::WriteString(section, "PathOrnFiles", m_sBankFiles);
    orn::profile::WriteInt(section, "IsLocalMailFolder", m_bLocal);
    orn::profile::WriteString(section, "LogFile", m_sLogFile);
    orn::profile::WriteInt(section, "SendStat", 0);
    orn::profile::WriteInt(section, "LogType", m_nLogType);
    orn::profile::WriteInt(section, "LogMaxSize", static_cast<int>(m_nMaxSize));
    orn::profile::WriteInt(section, "LogPercent", static_cast<int>(m_nPercent));
    return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------- the sheet

CMailParamSheet::CMailParamSheet(const char* caption, CMailDialog* dialog, UINT selectPage)
    : CPropertySheet(caption, dialog, selectPage), m_MainPage(dialog), m_PathPage(dialog) {
    // The sheet gets a Help button and no Apply button, so the pages' OnApply runs when the user
    // presses OK.
    m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;
    // The sheet's own pages take the places 0 and 1; the destructor counts on this when it removes
    // those from 2 on.
    AddPage(&m_MainPage);
    AddPage(&m_PathPage);
    // A page of the mail file module, when it offers one.
    auto outer = std::make_unique<CClassLoader>();
    // When the library, the class or its object is missing, the sheet simply opens with its two
    // pages, and the loader goes at the end of the constructor.
    if (outer->LoadClass("CMailParamPage", "Wimborant.dll") && outer->GetObject()) {
        // The module's class is known here only by the interface it implements.
        auto* page = static_cast<CMailParamPage*>(outer->GetObject());
        // The page is given the dialog before it joins the sheet, so it has it by the time its
        // window is created.
        page->SetMailDialog(dialog, 0);
        AddPage(page);
        // The loader is kept as long as the page is in use, since the page is the loader's object.
        m_OuterPages.push_back(std::move(outer));
    }
}

CMailParamSheet::~CMailParamSheet() {
    // Goes from the last page down, because each removal shifts the later ones: with four pages it
    // removes 3, then 2. The pages have to be out of the sheet before the loaders are cleared, or
    // the sheet would still point to objects that are gone.
    for (int i = GetPageCount() - 1; i >= 2; --i)
        RemovePage(i);
    m_OuterPages.clear();
}
