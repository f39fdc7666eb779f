// The mail settings the bank ships in "update.ini", taken over once per
// version of the file.
#include <sys/stat.h>

#include <ctime>

#include "maildialog.h"
#include "mailmodule.h"
#include "pluginlib/passport.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "reserveservers.h"
#include "tuneras.h"

namespace {
CString IniText(const char* section, const char* key, const CString& file) {
    char buf[256] = {};
    GetPrivateProfileString(section, key, "", buf, sizeof buf, file);
    return buf;
}
// The passport's mail log-on, "identifier^password"; without "^" the
// identifier is the client's and the whole field the password.
void SplitMailLogon(const Passport* p, CString& id, CString& password) {
    const CString field = p->MailPassword;
    id = p->ID, password = field;
    const int caret = field.Find('^');
    if (caret >= 0) id = field.Left(caret), password = field.Mid(caret + 1);
}
} // namespace

void CMailDialog::ApplyUpdateIni() {
    if (ApplyBankMailParams() == 1) return;
    CString file = orn::path::InProgramFolder("update.ini");
    struct stat st {};
    if (stat(orn::path::NativeString(file).c_str(), &st) != 0) return;
    CString section = Section();
    char stamp[32];
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    std::strftime(stamp, sizeof stamp, "%d.%m.%y %H:%M:%S", &tm);
    if (orn::profile::GetString(section, "PrevUpdate", "") == stamp) return;
    auto tell = [&](const char* text, const char* caption = "Обновление параметров Почты") {
        ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONINFORMATION);
    };
    CString ras = IniText("Mail", "IsUseRAS", file);
    if (!ras.IsEmpty() && std::atol(ras) != IsUseRAS) {
        IsUseRAS = std::atol(ras);
        orn::profile::WriteInt(section, "IsUseRAS", static_cast<int>(IsUseRAS));
        if (!IsUseRAS) orn::profile::WriteString(section, "DefaultRAS", "   --- Нет ---   ");
        tell("Было произведено обновление настроек удаленного соединения из файла update.ini");
    }
    CString branch = IsUseRAS ? section : LocalSection();
    CString smtp = IniText("Mail", "MainSMTPServer", file), pop3 = IniText("Mail", "MainPOP3Server", file);
    if (!smtp.IsEmpty()) orn::profile::WriteString(branch, "SMTP", smtp);
    if (!pop3.IsEmpty()) orn::profile::WriteString(branch, "POP3", pop3);
    if (!smtp.IsEmpty() || !pop3.IsEmpty())
        tell("Было произведено обновление основных серверов из файла update.ini");
    if (SaveBankReserveServers([&](const char* key) { return IniText("Mail", key, file); }, BankSuffix(), IsUseRAS))
        tell("Был обновлен список резервных серверов из файла update.ini");
    bool ssl = false;
    for (const char* key : {"IsSSLPOP3", "IsSSLSMTP", "UseCert"}) {
        CString v = IniText("Mail", key, file);
        if (v.IsEmpty()) continue;
        orn::profile::WriteInt(branch, key, std::atoi(v));
        ssl = true;
    }
    if (ssl) tell("Было произведено обновление признаков использования SSL из файла update.ini");
    CString bank = IniText("Mail", "EMailBank", file);
    if (!bank.IsEmpty()) {
        orn::profile::WriteString(section, "EMailBank", bank);
        tell("Было произведено обновление параметра \"e-Mail адрес БАНКА\" из файла update.ini");
    }
    if (std::atol(IniText("Mail", "ExecSynchDialUp", file)) == 1) {
        DefaultRAS = orn::profile::GetString(section, "DefaultRAS", "");
        if (!DefaultRAS.IsEmpty() && DefaultRAS.Find("--- Нет") < 0) {
            const int choice = DialUpUserNameChoice();
            const Passport* p = GetPassport();
            CString id, password;
            SplitMailLogon(p, id, password);
            const CString user = choice == 1   ? orn::profile::GetString(section, "EMailClient", "")
                                 : choice == 2 ? id
                                               : CString(p->ID);
            SyncDialUpLogon(m_hWnd, DefaultRAS, user, password, "Обновление параметров Почты");
        }
    }
    if (std::atol(IniText("Mail", "ExecUpdatePostID", file)) != 0) {
        CString address = orn::profile::GetString(section, "EMailClient", "");
        Passport* p = GetPassport();
        CString id, password;
        SplitMailLogon(p, id, password);
        int at = address.Find('@');
        if (at >= 0) {
            CString domain = address.Mid(at);
            // Extended once: an identifier that already ends with the domain keeps it.
            bool has = id.GetLength() >= domain.GetLength() &&
                       id.Right(domain.GetLength()).CompareNoCase(domain) == 0;
            CString newId = has ? id : id + domain;
            CString joined = newId + "^" + password;
            if (joined.GetLength() < static_cast<int>(sizeof p->MailPassword)) {
                std::snprintf(p->MailPassword, sizeof p->MailPassword, "%s", joined.GetString());
                UpdatePassport(p);
                CString text;
                text.Format("Выполнено обновление почтового идентификатора с %s на %s.", id.GetString(),
                            newId.GetString());
                tell(text);
            }
        }
    }
    CString cryptoBank = IniText("Calvadrin", "Bank", file);
    if (!cryptoBank.IsEmpty()) {
        orn::profile::WriteString(CString("Calvadrin\\") + GetPassport()->ID, "Bank", cryptoBank);
        tell("Было произведено обновление параметров криптозащиты из файла update.ini",
             "Обновление настроек криптозащиты");
    }
    orn::profile::WriteString(section, "PrevUpdate", stamp);
}
