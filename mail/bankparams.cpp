// Mail settings the bank pushes through extended parameters of the client's
// database: taken over when the bank raises the change marker, and by every
// other workstation's profile once they differ from those it took.
#include <map>
#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "answermarks.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/classloader.h"
#include "pluginlib/passport.h"
#include "reserveservers.h"
#include "platform/win/profile.h"

long CMailDialog::ApplyBankMailParams() {
    std::vector<sChoiceAnalytic> codes;
    LoadChoiceAnalytics(codes, 564, MainConnection, 1);
    const sChoiceAnalytic* carrier = nullptr;
    for (const sChoiceAnalytic& c : codes)
        if (c.IsOpen && c.RelationAnType1 == 562 && c.RelationAnCode1 == 22) {
            carrier = &c;
            break;
        }
    if (!carrier) return 0;
    // The extended parameters class; the library ships under its own name too.
    CClassLoader loader;
    if (!loader.LoadClass("CDtExtParam", "ExtParam.dll") && !loader.LoadClass("CDtExtParam", "Wolvane.dll"))
        return 0;
    auto* ext = reinterpret_cast<CIDtStdExtParam*>(loader.GetObject());
    if (!ext) return 0;
    ext->SetConnect(nullptr, MainConnection);
    std::vector<sExtParam> list;
    ext->GetList1(22, carrier->AnalyticCode, list, 0);
    std::map<std::string, CString> values;
    sExtParam* marker = nullptr;
    std::string pushed;
    for (sExtParam& p : list) {
        if (p.ParamID == "clSrvServiceChange") {
            marker = &p;
            continue;
        }
        values[p.ParamID.str()] = p.Value;
    }
    for (const auto& [name, text] : values)
        pushed += name + "=" + text.str() + "\n";
    // The marker says the bank changed them; the first workstation's session
    // lowers it, and the values stay. Every other profile (each keeps its own
    // servers and mail log-on) takes them when they differ from those it took.
    const bool raised = marker && marker->Value == "1";
    const char* client = GetPassport() ? GetPassport()->ID : "";
    if (!raised && (!marker || ProfileTookBankMailParams(client, pushed))) return 0;
    if (raised) {
        marker->Value = "0";
        ext->ModifyValue(marker);
    }
    auto value = [&](const char* name) {
        auto it = values.find(name);
        return it == values.end() ? CString() : it->second;
    };
    const char* caption = "Обновление параметров Почты";
    const CString section = Section(), servers = IsUseRAS ? Section() : LocalSection();
    // Whether the bank signs the lines that bind each answer to its query,
    // client and state. A bank that says it does binds its answers for good:
    // its mark outlives any setting. One that says it does not turns the
    // office's requirement off, which the administrator may set again.
    const CString bound = value("SignedAnswerLines");
    if ((bound == "0" || bound == "1") &&
        brennox::SetOfficeRequiresBoundLines(bound == "1", m_Sql.IsConnected() ? &m_Sql : nullptr) != 1)
        ::MessageBox(m_hWnd,
                     "Параметр банка \"SignedAnswerLines\" не записан в настройки офиса: их меняет "
                     "администратор",
                     caption, MB_OK | MB_ICONWARNING);
    if (bound == "1" && !CQueryWnd::NoteBankBinds(m_Sql.IsConnected() ? m_Sql : *MainConnection))
        ::MessageBox(m_hWnd, "Не удалось записать, что банк подписывает строки привязки ответов", caption,
                     MB_OK | MB_ICONWARNING);
    CString smtp = value("MainSMTPServer"), pop3 = value("MainPOP3Server");
    if (!smtp.IsEmpty()) orn::profile::WriteString(servers, "SMTP", smtp);
    if (!pop3.IsEmpty()) orn::profile::WriteString(servers, "POP3", pop3);
    if (!smtp.IsEmpty() || !pop3.IsEmpty())
        ::MessageBox(m_hWnd, "Было произведено обновление основных серверов", caption,
                     MB_OK | MB_ICONINFORMATION);
    if (SaveBankReserveServers(value, BankSuffix(), IsUseRAS))
        ::MessageBox(m_hWnd, "Был обновлен список резервных серверов", caption, MB_OK | MB_ICONINFORMATION);
    CString bankMail = value("clSrvEmailBank"), clientMail = value("clSrvEmail");
    if (!bankMail.IsEmpty()) {
        orn::profile::WriteString(section, "EMailBank", bankMail);
        ::MessageBox(m_hWnd, "Было произведено обновление e-mail адреса банка", caption,
                     MB_OK | MB_ICONINFORMATION);
    }
    bool identity = false;
    if (!clientMail.IsEmpty()) {
        orn::profile::WriteString(section, "EMailClient", clientMail);
        identity = true;
    }
    CString login = value("clSrvLogin"), scrambled = value("clSrvPassword");
    if (!login.IsEmpty() && !scrambled.IsEmpty()) {
        std::string password = scrambled.str();
        for (char& c : password)
            c = static_cast<char>(c ^ static_cast<unsigned char>(login.GetLength()));
        CString logon = login + "^" + CString(password.c_str());
        Passport* passport = GetPassport();
        // A log-on that does not fit the passport's field is refused whole, never cut.
        if (static_cast<size_t>(logon.GetLength()) < sizeof passport->MailPassword) {
            std::snprintf(passport->MailPassword, sizeof passport->MailPassword, "%s", logon.GetString());
            UpdatePassport(passport);
            identity = true;
        }
    }
    if (identity)
        ::MessageBox(m_hWnd, "Было произведено обновление почтового идентификатора и e-mail адреса клиента",
                     caption, MB_OK | MB_ICONINFORMATION);
    NoteProfileTookBankMailParams(client, pushed);
    return 1;
}
