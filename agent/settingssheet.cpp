/*
 * Lets the user edit a copy of the agent's settings in a three-page property sheet and returns the
 * edited record to the caller. Each page gets its own copy before the sheet opens, exchanges it
 * with its controls, and checks it when OK applies the page; after OK each page copies its own
 * group of fields into a fresh record. The settings file is not written from that record here, but
 * two effects outlast Cancel: the chosen XML format is saved at once, and the export page may
 * replace the global MainConnection and load the passport through it.
 */
#include "settingssheet.h"

#include <cstdio>
#include <memory>

#include "core/tevrand/stdlog.h"
#include "host/logins.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/marvosql/marvosql.h"
#include "msgboxpatch.h"
#include "pluginlib/passport.h"
#include "pluginlib/profilefolder.h"
#include "resource.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"

namespace {

CString AgentSheetString(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// A drive letter with a colon is enough, so "D:log" counts as absolute just as "D:\log" and "/log"
// do; anything else is joined to the program folder by CheckFolder.
bool AgentSheetIsAbsolute(const CString& p) {
    return !p.IsEmpty() && (p[0] == '\\' || p[0] == '/' || (p.GetLength() > 1 && p[1] == ':'));
}

// A plain file with this name does not count as the folder.
bool AgentSheetFolderExists(const CString& path) {
    DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Gives the position of the last separator or drive colon, or -1 if there is none: 7 for
// "C:\logs\" and 1 for "C:logs".
int AgentSheetLastCut(const CString& path) {
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') cut = i;
    return cut;
}

// The sheet's questions go to whoever drives the screen. The program's own box
// calls are switched to log lines during sessions, for the modules' boxes; the
// sheet is opened by a person and asks that person.
int AgentSheetBox(HWND owner, const CString& text, const CString& caption, UINT type) {
    int answer = 0;
    // The answer is written through a reference to a local, so this depends on OnUiThread
    // returning only after the box has been closed.
    orn::ui::OnUiThread([&] { answer = AgentAskingDriver().MessageBox(owner, text, caption, type); });
    return answer;
}

bool AgentSheetKeyHeld(int vk) {
    // The high bit says the key is down; the low bit is the toggle state and must be masked off.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The installation's kind as "Setup.ini" names it (section "Install", key "Type").
CString AgentSheetDatabaseKind() {
    char buf[251] = {};
    GetPrivateProfileString("Install", "Type", "SYBASE", buf, sizeof buf,
                            AgentProgramFolder() + "\\Setup.ini");
    CString kind = buf;
    // Upper case lets the callers compare with a fixed spelling however the file writes it.
    kind.MakeUpper();
    return kind;
}

// The installation's database is on a database server ("Setup.ini" [Database] Kind).
bool AgentSheetOnServer() {
    char buf[64] = {};
    GetPrivateProfileString("Database", "Kind", "SQLite", buf, sizeof buf,
                            AgentProgramFolder() + "\\Setup.ini");
    return CString(buf).CompareNoCase("PostgreSQL") == 0;
}

// The installation has one database: the server list offers it, named by the
// file the program opens ("Setup.ini" [Database] File, in the program folder
// unless a full path), whole and as the system writes it.
CString AgentSheetDatabaseName() {
    try {
        return Utf8ToCp1251(orn::db::ReadInstallationSettings().nativePath).c_str();
    } catch (const std::exception&) {
        // An unreadable installation file must not stop the sheet from opening; the connection
        // page adds no row for an empty name.
        return CString();
    }
}

} // namespace

// ---------------------------------------------------------------- page base

CAgentParamPage::CAgentParamPage(UINT templateId) : CPropertyPage(templateId) {}

// Called for a page when the sheet is being accepted. FALSE keeps the sheet open, so the exchange
// must succeed first and Validate then works on values already taken from the controls.
BOOL CAgentParamPage::OnApply() {
    // Enter in a field moves on instead of closing the sheet; OK itself closes it.
    CPropertySheet* sheet = GetSheet();
    if (sheet && sheet->GetActivePage() == this && m_hWnd) {
        HWND ok = ::GetDlgItem(sheet->m_hWnd, IDOK);
        // Ctrl+Enter and Alt+Enter are let through, as is Enter with the focus on OK itself. Just
        // the active page tests this, so the other pages do not move the focus too.
        if (AgentSheetKeyHeld(VK_RETURN) && !AgentSheetKeyHeld(VK_CONTROL) && !AgentSheetKeyHeld(VK_MENU) &&
            ::GetFocus() != ok) {
            NextDlgCtrl();
            return FALSE;
        }
    }
    if (!m_hWnd) return TRUE; // never shown: the copy stands as handed in
    if (!UpdateData(TRUE)) return FALSE;
    return Validate() ? TRUE : FALSE;
}

int CAgentParamPage::Ask(int stringId, UINT type, const CString& arg) {
    CString text = AgentSheetString(stringId);
    // The resource text serves as a format just when there is an argument; without one it is shown
    // as it stands, percent signs included.
    if (!arg.IsEmpty()) {
        CString filled;
        filled.Format(text, arg.GetString());
        text = filled;
    }
    return AgentSheetBox(m_hWnd, text, AgentSheetString(IDS_SAVE_CAPTION), type);
}

// Returns false so that a Validate can report, move the focus and fail in a single return
// statement.
bool CAgentParamPage::Refuse(int focusId, int stringId, UINT icon) {
    Ask(stringId, MB_OK | icon);
    FocusField(focusId);
    return false;
}

bool CAgentParamPage::RefuseText(int focusId, const CString& text, UINT icon) {
    AgentSheetBox(m_hWnd, text, AgentSheetString(IDS_SAVE_CAPTION), MB_OK | icon);
    FocusField(focusId);
    return false;
}

void CAgentParamPage::FocusField(int id) {
    // The page that fails may not be the one in view, and a control on a hidden page cannot take
    // the focus, so its page is brought forward first.
    if (CPropertySheet* sheet = GetSheet(); sheet && sheet->GetActivePage() != this)
        sheet->SetActivePage(this);
    if (CWnd* w = GetDlgItem(id)) GotoDlgCtrl(w);
}

void CAgentParamPage::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CAgentParamPage::EndFolderWithBackslash(int id) {
    CString text;
    GetDlgItemText(id, text);
    // An empty field is left empty, because emptiness means that no folder is set and a lone
    // backslash would name the root. "C:\logs" becomes "C:\logs\".
    if (!text.IsEmpty() && text[text.GetLength() - 1] != '\\') SetDlgItemText(id, text + "\\");
}

void CAgentParamPage::Browse(int editId, const char* title) {
    char path[300] = {};
    CString current;
    GetDlgItemText(editId, current);
    std::snprintf(path, sizeof path, "%s", current.GetString());
    // The same buffer carries the current folder in and the chosen one out; on Cancel the field is
    // left untouched.
    if (!BrowseForFolder(this, path, title, title)) return;
    SetDlgItemText(editId, path);
    EndFolderWithBackslash(editId);
}

// True lets validation go on. An empty folder passes, and a missing one is created if the user
// agrees; refusing, or failing to create it, puts the focus back in the field. A folder made here
// stays even if a later check fails.
bool CAgentParamPage::CheckFolder(int id, const CString& folder) {
    if (folder.IsEmpty()) return true;
    // Relative folders are the program folder's.
    CString full = AgentSheetIsAbsolute(folder) ? folder : AgentProgramFolder() + "\\" + folder;
    if (AgentSheetFolderExists(full)) return true;
    if (Ask(105, MB_YESNO | MB_ICONQUESTION, folder) != IDYES) {
        FocusField(id);
        return false;
    }
    // The folder itself is made, with or without its closing backslash.
    if (full[full.GetLength() - 1] != '\\' && full[full.GetLength() - 1] != '/') full += "\\";
    if (!_MakePath(full)) {
        Ask(106, MB_OK | MB_ICONERROR, full);
        FocusField(id);
        return false;
    }
    return true;
}

// Creates everything before the last separator, parents first, because CreateDirectory makes one
// level at a time. For "C:\a\b\" the rest is "C:\a\b"; the inner call gets that path and makes
// "C:\a", then this call makes "C:\a\b". Without the closing separator the last part is taken for
// a name and is not created.
int CAgentParamPage::_MakePath(const CString& path) {
    const char* place = "CAgentParamMainPage::_MakePath";
    try {
        if (path.IsEmpty()) return 1;
        int cut = AgentSheetLastCut(path);
        CString rest = cut >= 0 ? path.Left(cut) : CString();
        if (rest.IsEmpty()) return 1; // the root
        if (AgentSheetFolderExists(rest)) return 1;
        // The recursion has come down to a drive that does not exist, such as "Q:", and a drive
        // cannot be created.
        if (rest[rest.GetLength() - 1] == ':') return 0;
        if (!_MakePath(rest)) return 0;
        // A failed creation still counts as success if the folder is there now, for instance
        // because another process made it in between.
        return ::CreateDirectory(rest, nullptr) || AgentSheetFolderExists(rest) ? 1 : 0;
    } catch (CException* e) {
        char text[256] = {};
        e->GetErrorMessage(text, sizeof text);
        // An MFC exception caught by pointer belongs to the handler and has to be released with
        // Delete.
        e->Delete();
        CStdLog::WriteToLog(0, "", place, text);
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, "", place, text);
        AgentSheetBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

// ---------------------------------------------------------------- connection

BEGIN_MESSAGE_MAP(CAgentParamConnPage, CAgentParamPage)
ON_BN_CLICKED(IDC_AP_FROMKEY, OnFromKey)
END_MESSAGE_MAP()

CAgentParamConnPage::CAgentParamConnPage() : CAgentParamPage(IDD_AGENT_PARAM_CONN) {}

// Exchanges with separate members and not with m_settings, so the page's copy changes only after
// Validate has accepted the input.
void CAgentParamConnPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_AP_FROMKEY, m_fromKey);
    DDX_CBString(pDX, IDC_AP_SERVER, m_server);
    DDX_Text(pDX, IDC_AP_DB, m_db);
    DDX_Text(pDX, IDC_AP_LOGIN, m_login);
    DDX_Text(pDX, IDC_AP_PASSWORD, m_password);
    DDX_Text(pDX, IDC_AP_CONFIRM, m_confirm);
}

BOOL CAgentParamConnPage::OnInitDialog() {
    // The members and the list are filled before the base call, because that call runs the first
    // exchange: it shows the members and looks for m_server among the combo's rows.
    m_fromKey = m_settings.FromKey ? 1 : 0;
    m_server = m_settings.Server;
    m_db = m_settings.DB;
    m_login = m_settings.Login;
    m_password = m_settings.Password;
    m_confirm = m_settings.Password;
    SendDlgItemMessage(IDC_AP_SERVER, CB_RESETCONTENT);
    if (AgentSheetOnServer()) {
        // A database server: the installation's list of servers, by name.
        for (const std::string& name : orn::db::ServerList())
            SendDlgItemMessage(IDC_AP_SERVER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    } else if (AgentSheetDatabaseKind() != "FIREBIRD") {
        const CString name = AgentSheetDatabaseName();
        if (!name.IsEmpty())
            SendDlgItemMessage(IDC_AP_SERVER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    }
    CAgentParamPage::OnInitDialog();
    // These limits apply to what the user types; text already put in by the exchange is not
    // shortened by them.
    SendDlgItemMessage(IDC_AP_DB, EM_LIMITTEXT, 50);
    SendDlgItemMessage(IDC_AP_LOGIN, EM_LIMITTEXT, 50);
    SendDlgItemMessage(IDC_AP_PASSWORD, EM_LIMITTEXT, 25);
    SendDlgItemMessage(IDC_AP_CONFIRM, EM_LIMITTEXT, 25);
    if (!AgentSheetOnServer() && SendDlgItemMessage(IDC_AP_SERVER, CB_GETCOUNT) > 0) {
        // The embedded database is the installation's one, whatever an older
        // file's setting named it.
        SendDlgItemMessage(IDC_AP_SERVER, CB_SETCURSEL, 0);
    } else if (SendDlgItemMessage(IDC_AP_SERVER, CB_GETCOUNT) > 0) {
        // With no stored server the first row is taken. Otherwise the search covers the whole list
        // (-1), ignores case and matches the beginning of a row; if nothing matches, the selection
        // is left as the exchange made it.
        LRESULT at = m_server.IsEmpty()
                         ? 0
                         : SendDlgItemMessage(IDC_AP_SERVER, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(m_server.GetString()));
        if (at != CB_ERR) SendDlgItemMessage(IDC_AP_SERVER, CB_SETCURSEL, static_cast<WPARAM>(at));
    }
    ApplyFromKey();
    return TRUE;
}

void CAgentParamConnPage::OnFromKey() {
    ApplyFromKey();
}

void CAgentParamConnPage::ApplyFromKey() {
    // With FromKey set, the fields are disabled but not cleared, and the exchange still reads
    // them, so switching to the key does not wipe the stored login and password.
    const bool fields = IsDlgButtonChecked(IDC_AP_FROMKEY) == 0;
    for (int id : {IDC_AP_LOGIN, IDC_AP_PASSWORD, IDC_AP_CONFIRM})
        Enable(id, fields);
    // What the installation's engine needs: the embedded database is the one
    // "Setup.ini" names, a database server one of the installation's list,
    // each user logged on by his name and password; neither engine takes a
    // database's name apart from them.
    Enable(IDC_AP_SERVER, fields && AgentSheetOnServer());
    Enable(IDC_AP_DB, false);
}

bool CAgentParamConnPage::Validate() {
    // With the key in use nothing here is required and the fields are stored as they stand.
    // Otherwise the first failing check stops the rest, and the password is compared with its
    // confirmation once both are known to be filled.
    if (!m_fromKey) {
        // A server of several in the list is chosen; one alone, or none, is the installation's.
        if (AgentSheetOnServer() && m_server.IsEmpty() && SendDlgItemMessage(IDC_AP_SERVER, CB_GETCOUNT) > 1)
            return Refuse(IDC_AP_SERVER, 110);
        if (m_login.IsEmpty()) return Refuse(IDC_AP_LOGIN, 112);
        if (m_password.IsEmpty()) return Refuse(IDC_AP_PASSWORD, 113);
        if (m_confirm.IsEmpty()) return Refuse(IDC_AP_CONFIRM, 114);
        if (m_confirm != m_password) return Refuse(IDC_AP_CONFIRM, 115);
    }
    m_settings.FromKey = m_fromKey;
    m_settings.Server = m_server;
    m_settings.DB = m_db;
    m_settings.Login = m_login;
    m_settings.Password = m_password;
    return true;
}

// Reads the page's copy and not its controls, since the windows are gone once the modal sheet has
// closed. This holds for the other pages' Collect too.
void CAgentParamConnPage::Collect(AgentSettings& out) const {
    out.FromKey = m_settings.FromKey;
    out.Server = m_settings.Server;
    out.DB = m_settings.DB;
    out.Login = m_settings.Login;
    out.Password = m_settings.Password;
}

// ---------------------------------------------------------------- general

BEGIN_MESSAGE_MAP(CAgentParamMainPage, CAgentParamPage)
ON_BN_CLICKED(IDC_AP_TIMER, OnTimerClicked)
ON_BN_CLICKED(IDC_AP_NOTIFY, OnNotifyClicked)
ON_BN_CLICKED(IDC_AP_LOGPATH_BROWSE, OnBrowseLog)
ON_EN_KILLFOCUS(IDC_AP_LOGPATH, OnLogPathLeave)
END_MESSAGE_MAP()

CAgentParamMainPage::CAgentParamMainPage() : CAgentParamPage(IDD_AGENT_PARAM_MAIN) {}

namespace {
// The page's check boxes and radio buttons as the exchange wants them.
struct AgentMainChecks {
    int timer, timerType, accept, send, logDiv, verbose, notify;
};
} // namespace

// Runs in both directions. The checks are built from the settings each time and copied back just
// when saving, after the DDX calls, so a number that cannot be parsed aborts before the copying.
// Edit fields, in contrast, go straight into m_settings even if Validate then refuses them.
void CAgentParamMainPage::DoDataExchange(CDataExchange* pDX) {
    AgentSettings& s = m_settings;
    AgentMainChecks c{s.TimerEnable ? 1 : 0, static_cast<int>(s.TimerType), s.Accept ? 1 : 0,
                      s.Send ? 1 : 0,        s.LogPathDiv ? 1 : 0,          s.ErrorsOnly ? 0 : 1,
                      s.NotifyEnable ? 1 : 0};
    DDX_Control(pDX, IDC_AP_INTERVAL, m_intervalEdit);
    DDX_Control(pDX, IDC_AP_TIMER_VALUE, m_timerEdit);
    DDX_Control(pDX, IDC_AP_ERRFILE, m_errFileEdit);
    DDX_Text(pDX, IDC_AP_INTERVAL, s.Interval);
    DDX_Check(pDX, IDC_AP_TIMER, c.timer);
    DDX_Text(pDX, IDC_AP_TIMER_VALUE, s.TimerValue);
    DDX_Radio(pDX, IDC_AP_TIMER_MIN, c.timerType);
    DDX_Check(pDX, IDC_AP_ACCEPT, c.accept);
    DDX_Check(pDX, IDC_AP_SEND, c.send);
    DDX_Text(pDX, IDC_AP_LOGPATH, s.LogPath);
    DDX_Check(pDX, IDC_AP_LOGDIV, c.logDiv);
    DDX_Text(pDX, IDC_AP_ERRFILE, s.ErrorFile);
    DDX_Text(pDX, IDC_AP_REPFILE, s.ReportFile);
    DDX_Check(pDX, IDC_AP_VERBOSE, c.verbose);
    DDX_Check(pDX, IDC_AP_NOTIFY, c.notify);
    DDX_Text(pDX, IDC_AP_RECIPIENTS, s.Recipients);
    if (pDX->m_bSaveAndValidate) {
        s.TimerEnable = c.timer;
        // DDX_Radio gives -1 when no button of the group is selected; it is stored as 0, the first
        // button, IDC_AP_TIMER_MIN.
        s.TimerType = c.timerType < 0 ? 0 : c.timerType;
        s.Accept = c.accept;
        s.Send = c.send;
        s.LogPathDiv = c.logDiv;
        // The box is the opposite of the setting: ErrorsOnly 1 is shown unchecked, and a checked
        // box stores 0.
        s.ErrorsOnly = c.verbose ? 0 : 1;
        s.NotifyEnable = c.notify;
    }
}

BOOL CAgentParamMainPage::OnInitDialog() {
    CAgentParamPage::OnInitDialog();
    // The text limits stay under the 260 characters that the settings file code keeps, so a typed
    // path or recipient list is not cut when saved.
    const std::pair<int, int> limits[] = {{IDC_AP_INTERVAL, 5},  {IDC_AP_TIMER_VALUE, 7},
                                          {IDC_AP_LOGPATH, 250}, {IDC_AP_ERRFILE, 25},
                                          {IDC_AP_REPFILE, 25},  {IDC_AP_RECIPIENTS, 250}};
    for (const auto& [id, limit] : limits)
        SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit));
    ApplyRules();
    return TRUE;
}

// Only enables and disables: the timer value and recipients stay in their fields while off, and
// come back when the box is checked again.
void CAgentParamMainPage::ApplyRules() {
    const bool timer = IsDlgButtonChecked(IDC_AP_TIMER) != 0;
    for (int id : {IDC_AP_TIMER_VALUE, IDC_AP_TIMER_MIN, IDC_AP_TIMER_SEC})
        Enable(id, timer);
    Enable(IDC_AP_RECIPIENTS, IsDlgButtonChecked(IDC_AP_NOTIFY) != 0);
}

// Checks run in a fixed order and stop at the first failure. The exchange has already filled
// m_settings, so what is tested is what Collect will hand over.
bool CAgentParamMainPage::Validate() {
    AgentSettings& s = m_settings;
    // Values above 999 pass, whatever the message says.
    if (s.Interval <= 0) return Refuse(IDC_AP_INTERVAL, 104);
    if (!CheckFolder(IDC_AP_LOGPATH, s.LogPath)) return false;
    if (s.ErrorFile.IsEmpty()) {
        // Agreeing puts the default name in the field, yet the page still refuses: the user sees
        // the name and presses OK again, and the next exchange picks it up.
        if (Ask(107, MB_OKCANCEL | MB_ICONWARNING) == IDOK) SetDlgItemText(IDC_AP_ERRFILE, "kaldrin_err.log");
        FocusField(IDC_AP_ERRFILE);
        return false;
    }
    // The same rule as in AgentSettings::Read, which would reject the settings at the next load if
    // a name with a folder part were saved.
    if (s.ErrorFile.FindOneOf("\\/") >= 0)
        return RefuseText(IDC_AP_ERRFILE, "В поле \"имя файла ошибок:\" должно быть задано только имя файла");
    if (s.ReportFile.IsEmpty()) {
        if (Ask(108, MB_OKCANCEL | MB_ICONWARNING) == IDOK) SetDlgItemText(IDC_AP_REPFILE, "kaldrin_rep.log");
        FocusField(IDC_AP_REPFILE);
        return false;
    }
    if (s.ReportFile.FindOneOf("\\/") >= 0)
        return RefuseText(IDC_AP_REPFILE,
                          "В поле \"имя файла отчетов:\" должно быть задано только имя файла");
    if (s.NotifyEnable && s.Recipients.IsEmpty()) return Refuse(IDC_AP_RECIPIENTS, 109);
    if (s.TimerEnable && s.TimerValue == 0) return Refuse(IDC_AP_TIMER_VALUE, 117);
    return true;
}

void CAgentParamMainPage::Collect(AgentSettings& out) const {
    const AgentSettings& s = m_settings;
    out.Interval = s.Interval;
    out.TimerEnable = s.TimerEnable;
    out.TimerValue = s.TimerValue;
    out.TimerType = s.TimerType;
    out.Accept = s.Accept;
    out.Send = s.Send;
    out.LogPath = s.LogPath;
    out.LogPathDiv = s.LogPathDiv;
    out.ErrorFile = s.ErrorFile;
    out.ReportFile = s.ReportFile;
    out.ErrorsOnly = s.ErrorsOnly;
    out.NotifyEnable = s.NotifyEnable;
    out.Recipients = s.Recipients;
}

// ---------------------------------------------------------------- statements

BEGIN_MESSAGE_MAP(CAgentQueryTypesEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CAgentQueryTypesEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == ',') {
        CString text;
        GetWindowText(text);
        // A comma is dropped when the text is empty or already ends with one: after "4," a second
        // comma does nothing, while a digit is accepted.
        if (text.IsEmpty() || text[text.GetLength() - 1] == ',') return;
    } else if (ch != VK_BACK && (ch < '0' || ch > '9')) {
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
}

BEGIN_MESSAGE_MAP(CAgentParamDBFPage, CAgentParamPage)
ON_BN_CLICKED(IDC_AP_DBF, OnDbfClicked)
ON_BN_CLICKED(IDC_AP_TXT, OnTxtClicked)
ON_BN_CLICKED(IDC_AP_XML, OnXmlClicked)
ON_CBN_CLOSEUP(IDC_AP_XML_FORMAT, OnFormatChosen)
ON_CBN_KILLFOCUS(IDC_AP_XML_FORMAT, OnFormatChosen)
ON_EN_KILLFOCUS(IDC_AP_ITOG, OnItogLeave)
ON_EN_KILLFOCUS(IDC_AP_OPER, OnOperLeave)
ON_EN_KILLFOCUS(IDC_AP_TXT_PATH, OnTxtLeave)
ON_EN_KILLFOCUS(IDC_AP_XML_PATH, OnXmlLeave)
ON_BN_CLICKED(IDC_AP_ITOG_BROWSE, OnBrowseItog)
ON_BN_CLICKED(IDC_AP_OPER_BROWSE, OnBrowseOper)
ON_BN_CLICKED(IDC_AP_TXT_BROWSE, OnBrowseTxt)
ON_BN_CLICKED(IDC_AP_XML_BROWSE, OnBrowseXml)
END_MESSAGE_MAP()

CAgentParamDBFPage::CAgentParamDBFPage() : CAgentParamPage(IDD_AGENT_PARAM_DBF) {}

namespace {
struct AgentDbfChecks {
    int dbf, txt, del, xml;
};

// Builds the zero-padded text that the Date constructor parses, so 9 and 5 give "09" and "05"
// around the separator. Hours or minutes it cannot accept are expected to raise an exception,
// which OnInitDialog catches.
Date AgentSheetTime(long hour, long minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02ld%c%02ld", hour, static_cast<char>(Date::SepTime), minute);
    return Date(text, DATE_HHMM);
}
} // namespace

void CAgentParamDBFPage::DoDataExchange(CDataExchange* pDX) {
    AgentSettings& s = m_settings;
    AgentDbfChecks c{s.DbfEnable ? 1 : 0, s.TxtEnable ? 1 : 0, s.TxtDelete ? 1 : 0, s.XmlEnable ? 1 : 0};
    DDX_Control(pDX, IDC_AP_DBF_TIME, m_timeEdit);
    DDX_Control(pDX, IDC_AP_XML_FORMAT, m_formatList);
    DDX_Control(pDX, IDC_AP_QTYPES, m_typesEdit);
    DDX_Check(pDX, IDC_AP_DBF, c.dbf);
    DDX_Text(pDX, IDC_AP_ITOG, s.PathItog);
    DDX_Text(pDX, IDC_AP_OPER, s.PathOper);
    DDX_Check(pDX, IDC_AP_TXT, c.txt);
    DDX_Text(pDX, IDC_AP_TXT_PATH, s.TxtPath);
    DDX_Text(pDX, IDC_AP_QTYPES, s.QTypes);
    DDX_Check(pDX, IDC_AP_TXT_DELETE, c.del);
    DDX_Check(pDX, IDC_AP_XML, c.xml);
    DDX_Text(pDX, IDC_AP_XML_PATH, s.XmlPath);
    // The first exchange comes from the base OnInitDialog, before the list has rows, and must skip
    // it. The time field is not exchanged here at all: OnInitDialog sets it and Validate reads it.
    if (m_formatList.GetCount() > 0) DDX_XCode(pDX, IDC_AP_XML_FORMAT, m_format);
    if (pDX->m_bSaveAndValidate) {
        s.DbfEnable = c.dbf;
        s.TxtEnable = c.txt;
        s.TxtDelete = c.del;
        s.XmlEnable = c.xml;
    }
}

BOOL CAgentParamDBFPage::OnInitDialog() {
    CAgentParamPage::OnInitDialog();
    Date time(0L);
    try {
        time = AgentSheetTime(m_settings.DbfHour, m_settings.DbfMinute);
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName() ? MarvoSql::GetMainUserName() : "",
                            "CAgentParamDBFPage::OnInitDialog",
                            "Ошибка при преобразовании параметра в тип Date");
        // An unusable stored time is replaced by 9:30, the same default that Read uses, so the
        // page still opens.
        time = AgentSheetTime(9, 30);
    }
    m_timeEdit.SetValue(time);
    m_formatList.ResetContent();
    // The item data is the number kept in the file, and it differs from the row: row 0 stands for
    // 1 and row 1 for 2.
    m_formatList.SetItemData(m_formatList.AddString("1 - По умолчанию"), 1);
    m_formatList.SetItemData(m_formatList.AddString("2 - Формат 1"), 2);
    m_format = 1;
    m_formatList.SetSelData(m_format);
    ApplyDbfRule();
    ApplyTxtRule();
    ApplyXmlRule();
    // Comes last because it replaces the provisional format 1 with the stored one; if it fails
    // before that, format 1 stays selected.
    ApplyBankRule();
    return TRUE;
}

void CAgentParamDBFPage::ApplyDbfRule() {
    const bool on = IsDlgButtonChecked(IDC_AP_DBF) != 0;
    for (int id : {IDC_AP_DBF_TIME, IDC_AP_ITOG, IDC_AP_ITOG_BROWSE, IDC_AP_OPER, IDC_AP_OPER_BROWSE})
        Enable(id, on);
}

// Unlike the timer rule on the general page, switching the export off also clears its path and
// delete box, so the next exchange stores them empty. The types are cleared just for bank 270, the
// one where they can be edited.
void CAgentParamDBFPage::ApplyTxtRule() {
    const bool on = IsDlgButtonChecked(IDC_AP_TXT) != 0;
    const bool chooser = GetPassport() && GetPassport()->MFO == 270;
    if (on) {
        for (int id : {IDC_AP_TXT_PATH, IDC_AP_TXT_BROWSE, IDC_AP_TXT_DELETE})
            Enable(id, true);
        Enable(IDC_AP_QTYPES, chooser);
        return;
    }
    Enable(IDC_AP_TXT_PATH, false);
    Enable(IDC_AP_TXT_BROWSE, false);
    SetDlgItemText(IDC_AP_TXT_PATH, "");
    if (chooser) {
        SetDlgItemText(IDC_AP_QTYPES, "");
        Enable(IDC_AP_QTYPES, false);
    }
    CheckDlgButton(IDC_AP_TXT_DELETE, BST_UNCHECKED);
    Enable(IDC_AP_TXT_DELETE, false);
}

void CAgentParamDBFPage::ApplyXmlRule() {
    const bool on = IsDlgButtonChecked(IDC_AP_XML) != 0;
    Enable(IDC_AP_XML_PATH, on);
    Enable(IDC_AP_XML_BROWSE, on);
    if (!on) SetDlgItemText(IDC_AP_XML_PATH, "");
}

void CAgentParamDBFPage::ApplyBankRule() {
    try {
        int bank = 0;
        if (MainConnection && GetPassport()) {
            // The passport is reloaded from the database before its bank name is used; with no
            // connection or no passport the bank number stays 0.
            LoadPassport(GetPassport(), MainConnection);
            bank = GetBankNoByName(GetPassport()->BankName);
        }
        if (bank != kAgentSecondXmlLayoutBank)
            Enable(IDC_AP_XML_FORMAT, false);
        else
            Enable(IDC_AP_XML_FORMAT, IsDlgButtonChecked(IDC_AP_XML) != 0);
        // The format is read from the file because it is not part of the settings record the page
        // was given.
        m_format = ReadXmlFormat();
        m_formatList.SetSelData(m_format);
    } catch (...) {
    }
}

void CAgentParamDBFPage::OnFormatChosen() {
    // Kept at once, whether the sheet ends with OK or Cancel.
    int at = m_formatList.GetCurSel();
    // No row is selected, so there is no number to save.
    if (at < 0) return;
    try {
        WriteXmlFormat(static_cast<int>(m_formatList.GetItemData(at)));
    } catch (...) {
    }
}

// Tries to log on with what the user has entered so far, so that the bank can be known before the
// sheet is accepted. It reports nothing: success shows as a new MainConnection.
void CAgentParamDBFPage::ConnectForPassport() {
    auto* sheet = dynamic_cast<CAgentParamSheet*>(GetSheet());
    if (!sheet) return;
    CString server, db, login, password;
    // The connection page's controls are read directly, since its typed values reach its settings
    // only on OK. If that page has no window yet, or all four fields are empty, this page's own
    // copy is used.
    if (sheet->m_conn.m_hWnd) {
        sheet->m_conn.GetDlgItemText(IDC_AP_SERVER, server);
        sheet->m_conn.GetDlgItemText(IDC_AP_DB, db);
        sheet->m_conn.GetDlgItemText(IDC_AP_LOGIN, login);
        sheet->m_conn.GetDlgItemText(IDC_AP_PASSWORD, password);
    }
    if (server.IsEmpty() && db.IsEmpty() && login.IsEmpty() && password.IsEmpty()) {
        server = m_settings.Server;
        db = m_settings.DB;
        login = m_settings.Login;
        password = m_settings.Password;
    }
    // Only the name and password are needed: the database is the installation's.
    if (login.IsEmpty() || password.IsEmpty()) return;
    try {
        // As the session connects with name and password: a login of the
        // installation's database, checked by the server where each user
        // logs on to it as himself.
        auto connection = std::make_unique<MarvoSql>();
        const bool serverLogon = MarvoSql::UsersLogOnToServer();
        long officer = 0;
        // With server logon the server itself checks the password, so it is passed here; otherwise
        // null is passed and logins::Check does the checking. The check runs only if the
        // connection was made.
        if (connection->CreateConnect(serverLogon && !server.IsEmpty() ? server.GetString() : nullptr,
                                      nullptr, login, serverLogon ? password.GetString() : nullptr) &&
            logins::Check(*connection, login.GetString(), password.GetString(), officer) ==
                logins::Result::Ok) {
            // The old connection is given up only after the new one has passed the login check.
            // After a plain refusal the old one stays, and the unique_ptr releases the new one.
            delete MainConnection;
            MainConnection = connection.release();
        }
    } catch (...) {
        delete MainConnection;
        MainConnection = nullptr;
    }
}

BOOL CAgentParamDBFPage::OnSetActive() {
    BOOL shown = CAgentParamPage::OnSetActive();
    // Goes on just while a passport exists whose MFO is still 0. Once a bank has been loaded,
    // later visits to the page return here and do not connect again.
    if (!GetPassport() || GetPassport()->MFO != 0 || !m_hWnd) return shown;
    try {
        ConnectForPassport();
        ApplyBankRule();
    } catch (...) {
        delete MainConnection;
        MainConnection = nullptr;
    }
    // Has to be read after ApplyBankRule, which may have just loaded the passport. If it is still
    // 0, the type fields stay as they were.
    const long bank = GetPassport()->MFO;
    if (bank == 270) {
        Enable(IDC_AP_QTYPES, IsDlgButtonChecked(IDC_AP_TXT) != 0);
        SetDlgItemText(IDC_AP_QTYPES, m_settings.QTypes);
        Enable(IDC_AP_QTYPES_HINT, true);
        if (CWnd* w = GetDlgItem(IDC_AP_QTYPES_BANK)) w->ShowWindow(SW_HIDE);
    } else if (bank != 0) {
        SetDlgItemText(IDC_AP_QTYPES, "");
        // The copy is emptied along with the field, so that Collect hands over no list for a bank
        // that does not choose types.
        m_settings.QTypes.Empty();
        Enable(IDC_AP_QTYPES, false);
        Enable(IDC_AP_QTYPES_HINT, false);
    }
    return shown;
}

// Rewrites the list as plain numbers without 3 and 5, keeping the order and any repeats. For
// "04,3,6" the parts give 4, 3 and 6, and the result is "4,6"; a list of nothing but 3 and 5 comes
// back empty.
CString CAgentParamDBFPage::NormaliseQueryTypes(const CString& list) {
    CString out;
    int start = 0;
    const std::string& s = list.str();
    while (start <= static_cast<int>(s.size())) {
        size_t comma = s.find(',', static_cast<size_t>(start));
        std::string part = s.substr(static_cast<size_t>(start),
                                    comma == std::string::npos ? std::string::npos : comma - start);
        long number = std::atol(part.c_str());
        if (number != 3 && number != 5) {
            CString n;
            n.Format("%ld", number);
            if (!out.IsEmpty()) out += ",";
            out += n;
        }
        if (comma == std::string::npos) break;
        start = static_cast<int>(comma) + 1;
    }
    return out;
}

bool CAgentParamDBFPage::Validate() {
    AgentSettings& s = m_settings;
    Date time(0L);
    bool timeSet = false;
    // A time that cannot be read raises an exception and is treated like an empty one, leaving
    // timeSet false.
    try {
        time = m_timeEdit.GetValueSimple();
        timeSet = time != Date(0L);
    } catch (...) {
    }
    if (s.DbfEnable && !timeSet) {
        if (Ask(116, MB_OKCANCEL | MB_ICONWARNING) == IDOK) m_timeEdit.SetValue(AgentSheetTime(9, 30));
        FocusField(IDC_AP_DBF_TIME);
        return false;
    }
    // Folders are checked just for the exports that are switched on, so an unused path raises no
    // question and creates nothing.
    if (s.DbfEnable && (!CheckFolder(IDC_AP_ITOG, s.PathItog) || !CheckFolder(IDC_AP_OPER, s.PathOper)))
        return false;
    if (s.XmlEnable && !CheckFolder(IDC_AP_XML_PATH, s.XmlPath)) return false;
    if (s.TxtEnable && !CheckFolder(IDC_AP_TXT_PATH, s.TxtPath)) return false;
    if (s.TxtEnable && !s.QTypes.IsEmpty()) s.QTypes = NormaliseQueryTypes(s.QTypes);
    // Without a valid time the earlier hour and minute stay in the copy; this point is reached
    // that way only when the DBF export is off.
    if (timeSet) {
        s.DbfHour = time.GetHour();
        s.DbfMinute = time.GetMinute();
    }
    return true;
}

// The XML format is absent because OnFormatChosen has already written it to the file.
void CAgentParamDBFPage::Collect(AgentSettings& out) const {
    const AgentSettings& s = m_settings;
    out.DbfEnable = s.DbfEnable;
    out.DbfHour = s.DbfHour;
    out.DbfMinute = s.DbfMinute;
    out.PathItog = s.PathItog;
    out.PathOper = s.PathOper;
    out.XmlEnable = s.XmlEnable;
    out.XmlPath = s.XmlPath;
    out.TxtEnable = s.TxtEnable;
    out.TxtPath = s.TxtPath;
    out.QTypes = s.QTypes;
    out.TxtDelete = s.TxtDelete;
}

// ---------------------------------------------------------------- the sheet

CAgentParamSheet::CAgentParamSheet(CWnd* parent, const AgentSettings& settings)
    : CPropertySheet(AgentSheetString(IDS_SETTINGS_CAPTION), parent), m_working(settings),
      m_original(settings), m_pMainWnd(parent) {
    // Removes the Apply button, so the pages are accepted together through OK.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (CAgentParamPage* page : std::initializer_list<CAgentParamPage*>{&m_conn, &m_main, &m_dbf}) {
        // Each page must have its copy before DoModal, since its OnInitDialog fills the controls
        // from it. The pages are members of the sheet, so the pointers given to AddPage last as
        // long as it does.
        page->m_settings = m_working;
        AddPage(page);
    }
}

// The pages copy separate groups of fields, so the order of these calls does not matter.
void CAgentParamSheet::Collect(AgentSettings& out) const {
    m_conn.Collect(out);
    m_main.Collect(out);
    m_dbf.Collect(out);
}

void RegisterAgentResources();

int RunAgentSettingsSheet(CWnd* parent, const AgentSettings& current, AgentSettings& result) {
    // Must come before the sheet is constructed, because the constructor already loads its caption
    // from the resources.
    RegisterAgentResources();
    CAgentParamSheet sheet(parent, current);
    // On Cancel the function returns 0 and result is not touched. On 1 it is the caller who
    // compares and saves the new record.
    if (sheet.DoModal() != IDOK) return 0;
    result = AgentSettings{};
    sheet.Collect(result);
    return 1;
}
