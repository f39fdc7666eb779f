#include "tuneras.h"

#include <cstdio>

#include "calllist.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "paramsheet.h"
#include "pluginlib/passport.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/profile.h"

namespace {

constexpr long kTuneRasType = 571;
constexpr long kUseEmailCode = 13, kUseMailIdCode = 14;

// Reads code 13 or 14 of type 571 from the client's dictionary.
bool ReadUserNameCode(long code, sChoiceAnalytic& record) {
    record = sChoiceAnalytic();
    record.AnalyticType = kTuneRasType;
    record.AnalyticCode = code;
    bool found = false;
    record.Select(0, nullptr, &found);
    return found;
}

} // namespace

int DialUpUserNameChoice(bool* hasEmailCode, bool* hasMailIdCode) {
    int choice = 0;
    sChoiceAnalytic record;
    const bool email = ReadUserNameCode(kUseEmailCode, record);
    if (email && record.IsOpen) choice = 1;
    const bool mailId = ReadUserNameCode(kUseMailIdCode, record);
    if (mailId && record.IsOpen) choice = 2;
    if (hasEmailCode) *hasEmailCode = email;
    if (hasMailIdCode) *hasMailIdCode = mailId;
    return choice;
}

bool SyncDialUpLogon(HWND owner, const CString& connection, const CString& user, const CString& password,
                     const char* caption) {
    TollivaneV2& mail = brennox::Transport();
    if (mail.RASChangeDirectConnectParam(connection, user, password, nullptr) == 1) {
        ::MessageBox(owner,
                     "Параметры подключения для удаленного доступа \nуспешно синхронизированы с почтовыми "
                     "настройками!",
                     caption, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    mail.ShowError(1);
    return false;
}

long StoreOfficeChoice(MarvoSql* sql, long type, long code, const char* mode, long isOpen) {
    if (!sql) return -1;
    LONG t = static_cast<LONG>(type), c = static_cast<LONG>(code), open = static_cast<LONG>(isOpen);
    sql->SetProcCmd("OfficeChoiceStore");
    sql->SetParam("@AnalyticType", &t);
    sql->SetParam("@AnalyticCode", &c);
    sql->SetParam("@AnalyticName", mode);
    sql->SetParam("@IsOpen", &open);
    return sql->ExecProc();
}

BEGIN_MESSAGE_MAP(CDialogTuneRAS, CDialog)
ON_BN_CLICKED(IDC_TR_CREATE, OnCreate)
ON_BN_CLICKED(IDC_TR_PROPERTIES, OnProperties)
ON_BN_CLICKED(IDC_TR_RENAME, OnRename)
ON_BN_CLICKED(IDC_TR_DELETE, OnDelete)
ON_BN_CLICKED(IDC_TR_PARAMS, OnParams)
ON_BN_CLICKED(IDC_TR_SYNC, OnSync)
ON_BN_CLICKED(IDC_TR_CALLLIST, OnCallList)
ON_BN_CLICKED(IDC_TR_CONNECT, OnConnect)
ON_BN_CLICKED(IDC_TR_DISCONNECT, OnDisconnect)
ON_BN_CLICKED(IDC_TR_DISCONNECTALL, OnDisconnectAll)
END_MESSAGE_MAP()

CDialogTuneRAS::CDialogTuneRAS(CMailDialog* dialog, CMailParamMainPage* page)
    : CDialog(IDD_TUNERAS, page), m_pDlg(dialog), m_pPage(page) {}

CDialogTuneRAS::~CDialogTuneRAS() = default;

BOOL CDialogTuneRAS::OnInitDialog() {
    CDialog::OnInitDialog();
    m_DelayEdit = std::make_unique<NumEdit>();
    m_DelayEdit->SubclassDlgItem(IDC_TR_DELAY, this);
    SendDlgItemMessage(IDC_TR_DELAY, EM_LIMITTEXT, 9, 0);
    m_nDelay = static_cast<long>(orn::profile::GetInt(m_pDlg->Section(), "DelayRAS", 0));
    m_sName = m_pPage ? m_pPage->m_sRas : m_pDlg->DefaultRAS;
    FillCombo();
    const int choice = DialUpUserNameChoice(&m_bHasEmailCode, &m_bHasMailIdCode);
    if (choice) m_nUserName = choice;
    PutValues();
    return TRUE;
}

void CDialogTuneRAS::FillCombo() {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TR_CONNECTION));
    if (!combo) return;
    combo->ResetContent();
    bool known = false;
    for (const CString& name : m_pDlg->m_RasEntries) {
        combo->AddString(name);
        known = known || brennox::ConnectionKey(name) == brennox::ConnectionKey(m_sName);
    }
    if (!known) m_sName.Empty();
}

void CDialogTuneRAS::TakeValues() {
    if (!m_hWnd) return;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TR_CONNECTION));
    m_sName.Empty();
    if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_sName);
    m_bSyncNew = IsDlgButtonChecked(IDC_TR_SYNCNEW) ? 1 : 0;
    m_nUserName = IsDlgButtonChecked(IDC_TR_EMAIL) ? 1 : IsDlgButtonChecked(IDC_TR_MAILID) ? 2 : 0;
    m_nDelay = static_cast<long>(GetDlgItemInt(IDC_TR_DELAY, nullptr, FALSE));
}

void CDialogTuneRAS::PutValues() {
    if (!m_hWnd) return;
    if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TR_CONNECTION)))
        if (combo->SelectString(-1, m_sName) < 0 || m_sName.IsEmpty()) combo->SetCurSel(-1);
    CheckDlgButton(IDC_TR_SYNCNEW, m_bSyncNew ? 1 : 0);
    CheckRadioButton(IDC_TR_CLIENTID, IDC_TR_MAILID, IDC_TR_CLIENTID + m_nUserName);
    SetDlgItemInt(IDC_TR_DELAY, static_cast<UINT>(m_nDelay), FALSE);
}

void CDialogTuneRAS::Refresh() {
    m_pDlg->ReadPhoneBookEntries(m_pDlg->m_RasEntries);
    m_pDlg->FillConnectionCombo();
    if (m_pPage) m_pPage->FillRasCombo(1);
    FillCombo();
    PutValues();
}

void CDialogTuneRAS::OnCreate() {
    TakeValues();
    TollivaneV2& mail = brennox::Transport();
    const size_t before = m_pDlg->m_RasEntries.size();
    mail.SetParentWnd(m_hWnd);
    if (mail.CreateRAS() != 1) {
        MessageBox("Ошибка создания удаленного соединения!", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    Refresh();
    if (m_pDlg->m_RasEntries.size() == before) return;
    m_sName = m_pDlg->m_RasEntries.back();
    PutValues();
    if (m_bSyncNew) OnSync();
}

void CDialogTuneRAS::OnProperties() {
    TakeValues();
    if (brennox::Transport().EditRAS(m_sName) == 1)
        Refresh();
    else
        MessageBox("Ошибка редактирования удаленного соединения!", "Ошибка", MB_OK | MB_ICONERROR);
}

void CDialogTuneRAS::OnRename() {
    TakeValues();
    TollivaneV2& mail = brennox::Transport();
    mail.SetParentWnd(m_hWnd);
    const int rc = mail.RenameRAS(m_sName, nullptr);
    if (rc == 1) {
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TR_CONNECTION));
        const int pos = combo ? combo->GetCurSel() : -1;
        Refresh();
        if (combo) combo->SetCurSel(pos);
    } else if (rc != -1000) {
        mail.ShowError(1);
    }
}

void CDialogTuneRAS::OnDelete() {
    TakeValues();
    CString question;
    question.Format("Вы действительно хотите удалить соединение \"%s\"?", m_sName.GetString());
    if (MessageBox(question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    const int rc = brennox::Transport().DeleteRAS(m_sName);
    if (rc == 1)
        Refresh();
    else if (rc != -1000)
        MessageBox("Ошибка удаления соединения!", "Ошибка", MB_OK | MB_ICONERROR);
}

void CDialogTuneRAS::OnParams() {
    TakeValues();
    TollivaneV2& mail = brennox::Transport();
    mail.SetParentWnd(m_hWnd);
    mail.RASEditConnectParam(m_sName);
}

void CDialogTuneRAS::OnSync() {
    TakeValues();
    CString user, password;
    if (m_pPage) {
        m_pPage->UpdateData(TRUE);
        user = m_nUserName == 1   ? m_pPage->m_sEMailClient
               : m_nUserName == 2 ? m_pPage->m_sMailId
                                  : m_pPage->m_sClientId;
        password = m_pPage->m_sPassword;
    }
    SyncDialUpLogon(m_hWnd, m_sName, user, password, "Сообщение");
}

void CDialogTuneRAS::OnCallList() {
    TakeValues();
    CSelectPhoneDialog list(m_pDlg, nullptr);
    if (list.DoModal() != IDOK) return;
    m_sName = list.m_sName;
    PutValues();
}

void CDialogTuneRAS::OnConnect() {
    TakeValues();
    TollivaneV2& mail = brennox::Transport();
    if (mail.IsExistRAS()) {
        MessageBox("Удаленное соединение уже открыто!", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    if (mail.ConnectRAS(m_sName, 0) != 1) mail.ShowError(1);
}

void CDialogTuneRAS::OnDisconnect() {
    TollivaneV2& mail = brennox::Transport();
    if (!mail.IsExistRAS()) {
        MessageBox("Удаленное соединение не открыто. Нечего закрывать!", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    if (mail.DisconnectRAS() != 1) mail.ShowError(1);
}

void CDialogTuneRAS::OnDisconnectAll() {
    TollivaneV2& mail = brennox::Transport();
    if (mail.ResetAllRAS() != 1) mail.ShowError(1);
}

void CDialogTuneRAS::OnOK() {
    TakeValues();
    orn::profile::WriteInt(m_pDlg->Section(), "DelayRAS", static_cast<int>(m_nDelay));
    // The user-name choice is kept as two codes of the client's dictionary,
    // the office's: stored for every user who holds the mail's task.
    const long email = m_nUserName == 1, mailId = m_nUserName == 2;
    for (const auto& [code, open] : {std::pair{kUseEmailCode, email}, std::pair{kUseMailIdCode, mailId}})
        if (const long rc = StoreOfficeChoice(MainConnection, kTuneRasType, code, "", open); rc != 1) {
            ShowError(rc);
            return;
        }
    CDialog::OnOK();
}
