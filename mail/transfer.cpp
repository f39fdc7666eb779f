// Moving mail between the local mail folder and the bank's servers, the
// manual call of the dialog, and the refresh of the host's journals when an
// exchange is over.
#include <cstring>
#include <vector>

#include "core/tevrand/textexchange.h"
#include "delayras.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "reserveservers.h"
#include "resource.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/mfc/app.h"
#include "platform/win/profile.h"
#include "platform/win/thread.h"

void CMailDialog::TransferMail(int mode) {
    TollivaneV2& mail = brennox::Transport();
    const CString section = Section();
    // The same servers, ports and certificate authority as the session's.
    const sMailServers servers = ReadServers();
    long attempts = orn::profile::GetInt(section, "CountAttempts", 1);
    std::vector<sReserveServer> reserve;
    LoadReserveServers(reserve, BankSuffix(), IsUseRAS);
    CTextExchange params;
    if (attempts > 1) params.AddField("CounConnectAttempts", static_cast<unsigned>(attempts));
    bool written = false;
    for (size_t i = 0; i < reserve.size(); ++i) {
        if (!reserve[i].Level && reserve[i].SMTP.IsEmpty() && reserve[i].POP3.IsEmpty()) continue;
        CString key;
        key.Format("%s%d", "SMTPReserve", static_cast<int>(i));
        params.AddField(key, reserve[i].SMTP);
        key.Format("%s%d", "POP3Reserve", static_cast<int>(i));
        params.AddField(key, reserve[i].POP3);
        written = true;
    }
    if (written) params.AddField("ReserveServerCount", 5u);
    servers.AddMessageBounds(params);
    Passport* passport = GetPassport();
    CString secret = passport->MailPassword, user = passport->ID, password = secret;
    if (int caret = secret.Find('^'); caret >= 0) user = secret.Left(caret), password = secret.Mid(caret + 1);
    m_wndQuery.SetMailFolder();
    if (IsUseRAS && DialUp() != 1) return;
    mail.SetCAFile(servers.CAFile);
    const sMailServers& s = servers;
    int rc;
    if (mode == 1)
        rc = mail.ReceiveAll(1, s.Pop3, user, password, s.Pop3Port, 0, s.Pop3Security(), s.UseCert, params);
    else if (mode == 2)
        rc = mail.SendAll(1, s.Smtp, user, password, 1, s.SmtpPort, s.SmtpSecurity(), s.UseCert, params);
    else
        rc = mail.SendReceiveAll(1, s.Smtp, s.Pop3, user, password, 1, s.SmtpPort, s.Pop3Port, 0,
                                 s.SmtpSecurity(), s.Pop3Security(), s.UseCert, params);
    if (rc != 1) {
        WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
        mail.ShowError(1);
    }
    if (IsUseRAS) {
        DelayBeforeHangUp();
        if (mail.DisconnectRAS() != 1) {
            WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
            mail.ShowError(1);
        }
    }
}

void CMailDialog::DelayBeforeHangUp() {
    if (DelayRAS == 0) return;
    CDialogDelayRAS countdown(DelayRAS, nullptr);
    countdown.DoModal();
}

DWORD CMailDialog::CallThread(LPVOID param) {
    auto* dlg = static_cast<CMailDialog*>(param);
    CQueryWnd& engine = dlg->m_wndQuery;
    if (engine.m_bSession.exchange(1)) {
        ::MessageBox(engine.m_hWnd,
                     "Не могу запустить программу автодозвона - обрабатываются почтовые сообщения !",
                     "Сообщение", MB_OK | MB_ICONERROR);
        return 0;
    }
    engine.m_bAbort = 0;
    engine.m_bRemoteSession = dlg->IsUseRAS;
    brennox::Transport().SetParentWnd(engine.m_hWnd);
    dlg->TransferMail(0);
    brennox::Transport().SetParentWnd(nullptr);
    if (dlg->ShowReport && !IsAutoMode()) engine.ShowExchangeSummary(1);
    engine.m_bSession = 0;
    return 0;
}

void CMailDialog::OnCall() {
    if (m_hWnd) {
        AutoDzink = IsDlgButtonChecked(IDC_MAIL_AUTODZINK);
        ShowReport = IsDlgButtonChecked(IDC_MAIL_REPORT);
        IsUseRAS = IsDlgButtonChecked(IDC_MAIL_USERAS);
    }
    HANDLE worker = CreateThread(nullptr, 0, &CMailDialog::CallThread, this, 0, nullptr);
    if (worker) {
        if (m_hCallWorker) {
            WaitForSingleObject(m_hCallWorker, INFINITE);
            CloseHandle(m_hCallWorker);
        }
        m_hCallWorker = worker;
    }
}

void RefreshHostJournalWindows() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return;
    HWND client = nullptr;
    for (HWND child = ::GetWindow(main->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[256] = {};
        ::GetClassName(child, name, 255);
        CString upper = name;
        upper.MakeUpper();
        if (upper == "MDICLIENT") {
            client = child;
            break;
        }
    }
    if (!client) return;
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::PostMessage(child, WM_MAIL_REFRESH, 0, 0);
}
