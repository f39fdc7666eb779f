// The key check before an exchange: log-in with the user's key, the key in
// use must be the officer's and may sign, and a key that ends soon is told.
// While the check refuses the key, nothing is encrypted or decrypted.
#include <cstring>
#include <ctime>

#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/checkmsgbox.h"
#include "crypto/service.h"
#include "crypto/vespiran.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "platform/win/module.h"

namespace {

CString KeyDbMessage(long code) {
    char text[1024] = {};
    if (MainConnection) GetErrorMessage(code, text, *MainConnection);
    CString t = text;
    return t == " " ? CString() : t;
}

const char* const kNoAuthorisation =
    "Выполнен вход без авторизации - возможна только отсылка запроса на сертификат";

} // namespace

long CQueryWnd::GetOfficerKeyName(CString& name) {
    name.Empty();
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : MainConnection;
    if (sql) {
        long officer = GetGlobalData()->CurrOfficer, id = 0, kind = 0;
        char officerName[256] = {}, login[256] = {}, key[251] = {};
        sql->SetProcCmd("OfficersSelect");
        sql->SetParam("@Officer", &officer);
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    sql->Flush();
                    sql->Bind(&id), sql->Bind(officerName, 255), sql->Bind(&kind), sql->Bind(login, 255),
                        sql->Bind(key, 250);
                    while (sql->Fetch())
                        name = key;
                }
        long rc = sql->GetReturnValue();
        if (rc != 1) {
            ShowError(rc);
            return rc;
        }
    }
    name.Trim();
    if (name.IsEmpty()) name = CString(GetPassport()->ID).Trim();
    name = name.Left(255);
    return 1;
}

long CQueryWnd::CheckKeyLogon() {
    const bool stateCrypto = CString(GetPassport()->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0;
    const char* caption = stateCrypto ? "Криптозащита ГосСУОК" : "Криптозащита";
    auto refuse = [&](long code) {
        m_bKeyRefused = 1;
        m_nLogonCode = code;
    };
    CString allowed = m_sOfficerKeyName;
    if (CICryptoService* service = CryptoService()) {
        if (allowed.IsEmpty()) {
            refuse(0);
            return 0;
        }
        char out[256] = {};
        auto L = [](const void* p) { return reinterpret_cast<long>(p); };
        int rc = service->Op12(0, L(allowed.GetString()), L(out));
        if (rc == 0) return 1;
        CString last = reinterpret_cast<const char*>(service->Op24());
        if (rc == 27) {
            CString db = KeyDbMessage(-1200);
            ::MessageBox(m_hWnd, db.IsEmpty() ? last : last + "\r\n\r\n" + db, caption,
                         MB_OK | MB_ICONWARNING);
            if (!out[0]) refuse(0);
            return 1;
        }
        if (!last.IsEmpty()) ::MessageBox(m_hWnd, last, "Сообщение", MB_OK | MB_ICONERROR);
        refuse(0);
        return 1;
    }
    typedef int (*PFN_LOADKEY)(sKeyInfo*);
    auto loadKey = m_hCrypto ? reinterpret_cast<PFN_LOADKEY>(GetProcAddress(m_hCrypto, "LoadKey")) : nullptr;
    if (!loadKey) return 1;
    sKeyInfo key;
    CString keyFile;
    keyFile.Format("%s.sec", GetPassport()->ID);
    std::snprintf(key.pubKeyId, sizeof key.pubKeyId, "%s", keyFile.GetString());
    int loaded = loadKey(&key);
    if (loaded != 1) {
        CString text;
        if (m_pGetErrorText) {
            if (loaded == -5) {
                text = kNoAuthorisation;
            } else {
                std::vector<char> buffer(4094, 0);
                m_pGetErrorText(loaded, buffer.data(), static_cast<int>(buffer.size()));
                buffer.back() = 0;
                text.Format("%s\r\nОтправка и прием шифрованных сообщений будет недоступна.", buffer.data());
            }
            ::MessageBox(m_hWnd, text, "Внимание", MB_OK | MB_ICONWARNING);
        } else {
            if (loaded == 4 || loaded == 25622)
                text = "Неверный PIN-код!";
            else if (loaded == -2013 || loaded == -2003 || loaded == -17 || loaded == -8)
                text = "Устройство не подключено!";
            else if (loaded == -2001)
                text = "Неверный пароль!";
            else
                text.Format(
                    "Не могу найти ключ %s ошибка %ld!\nВозможна только отсылка запроса на сертификат",
                    keyFile.GetString(), static_cast<long>(loaded));
            ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONERROR);
        }
        refuse(loaded);
        return 1;
    }
    if (key.reserved == 0 && key.firstDate.ToLong() == 0 && key.validTo.ToLong() == 0) {
        refuse(1);
        return 1;
    }
    m_sCurrentKeyName.Empty();
    if (m_pGetCurrentKeyName || m_pGetCurrentPubKeyID || m_pGetCurrPubKeyID) {
        if (allowed.IsEmpty()) return 0;
        char name[256] = {}, id[256] = {};
        int rc = 0;
        if (stateCrypto && m_pGetCurrPubKeyID) {
            rc = m_pGetCurrPubKeyID(id, sizeof id);
        } else if (m_pGetCurrentPubKeyID) {
            rc = m_pGetCurrentPubKeyID(name, id, sizeof id);
        } else if (m_pGetCurrentKeyName) {
            rc = m_pGetCurrentKeyName(name);
        }
        name[sizeof name - 1] = 0, id[sizeof id - 1] = 0;
        if (rc != 0) {
            ::MessageBox(
                m_hWnd,
                "Ошибка чтения имени текущего выбранного ключа криптозащиты (функция GetCurrentKeyName)",
                caption, MB_OK | MB_ICONERROR);
            return rc;
        }
        m_sCurrentKeyName = CString(name).Trim();
        m_sCurrentPubKeyId = CString(id).Trim();
        if (stateCrypto && m_pGetCurrPubKeyID) {
            // The owner of the key in use, as its certificate names him.
            CString ownerName, ownerSurname, ownerIdent, error;
            if (GetKeyOwnerInfo(id, ownerName, ownerSurname, ownerIdent, error) != 1) {
                if (!error.IsEmpty()) ::MessageBox(m_hWnd, error, caption, MB_OK | MB_ICONERROR);
                return -1;
            }
        }
        if (m_nNumberSetting == 1 && !m_sCurrentKeyName.IsEmpty() && m_sCurrentKeyName != allowed) {
            CString text;
            text.Format(
                "Выбран неверный ключ для подключения к системе криптозащиты: \"%s\".\n\nДопустимым является "
                "ключ \"%s\"\n\n\nПроверьте настройки:\n\n  \"Задачи\\Администратор\\Организация\\Паспорт\" "
                "и \n  \"Задачи\\Администратор\\Организация\\Пользователи\"",
                m_sCurrentKeyName.GetString(), allowed.GetString());
            ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONERROR);
            ::MessageBox(m_hWnd, kNoAuthorisation, "Внимание", MB_OK | MB_ICONWARNING);
            refuse(0);
            return 1;
        }
        if (m_nNumberSetting == 2 && m_pGetStringInfo) {
            char right[256] = {};
            // The state PKI keeps the right in its register of certificates.
            int got = stateCrypto ? static_cast<int>(GetSignRightByKey(
                                        m_sCurrentPubKeyId, right, m_pDlg ? &m_pDlg->m_Sql : MainConnection))
                                  : m_pGetStringInfo(m_sCurrentPubKeyId, "Right1_2", right);
            if (got != 1) {
                ::MessageBox(
                    m_hWnd,
                    "Невозможно получить аттрибуты выбранного ключа криптозащиты (функция "
                    "GetStringInfo).\r\nПовторите попытку входа в задачу ещё раз либо обратитесь в службу "
                    "сопровождения.",
                    caption, MB_OK | MB_ICONERROR);
                return got;
            }
            const char* wanted = m_nBankNo == 17 ? "1" : "12";
            if (std::strcmp(right, wanted) != 0) {
                CString text = "Выбранный сертификат не может быть использован для подписи электронных "
                               "документов.\r\n";
                if (stateCrypto)
                    text += m_nBankNo == 17
                                ? "Следует использовать сертификат с очередностью подписи \"1-ая подпись\""
                                : "Следует использовать сертификат с очередностью подписи \"1-ая и "
                                  "2-ая подпись\"";
                else
                    text += m_nBankNo == 17 ? "Следует использовать сертификат с атрибутом:\r\n "
                                              "1.3.6.1.4.1.12656.101.1.1.1=Первая подпись из двух (или "
                                              "единственная)"
                                            : "Следует использовать сертификат с атрибутами:\r\n "
                                              "1.3.6.1.4.1.12656.101.1.1.1=Первая подпись из двух\r\n "
                                              "1.3.6.1.4.1.12656.101.1.1.2=Вторая подпись из двух";
                ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONERROR);
                ::MessageBox(m_hWnd, kNoAuthorisation, "Внимание", MB_OK | MB_ICONWARNING);
                refuse(1);
                return 1;
            }
        }
    }
    if (stateCrypto && CheckBankCertificates(m_pDlg ? &m_pDlg->m_Sql : nullptr) != 1) {
        ::MessageBox(m_hWnd, kNoAuthorisation, "Внимание", MB_OK | MB_ICONWARNING);
        refuse(-1);
        return 1;
    }
    // How long the key still serves.
    Date today(0L);
    today.SetCurrent();
    const long days = key.validTo.ToLong() - today.ToLong();
    const long seconds = key.validTo.TimeToLong() - today.TimeToLong(); // only its sign counts
    if (days >= 30) return 1;
    char end[64] = {};
    key.validTo.ToStr(end, sizeof end, Date::GetFormat());
    CString db = KeyDbMessage(-1200), text;
    if (days < 0 || (days == 0 && seconds <= 0)) {
        if (db.IsEmpty())
            text.Format(
                "Срок действия ключа криптозащиты истек %s.\nНеобходимо сгенерировать новую пару ключей!",
                end);
        else
            text.Format("Срок действия ключа криптозащиты истек %s.\nНеобходимо сгенерировать новую пару "
                        "ключей!\n\n%s",
                        end, db.GetString());
        ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONWARNING);
        refuse(27);
        return 1;
    }
    if (m_nBankNo == 4) db += KeyDbMessage(-1201);
    if (days == 0)
        text = db.IsEmpty()
                   ? CString("СЕГОДНЯ истекает срок действия ключа криптозащиты.\n\nНеобходимо сгенерировать "
                             "новую пару ключей!")
                   : "СЕГОДНЯ истекает срок действия ключа криптозащиты.\nНеобходимо сгенерировать новую "
                     "пару ключей!\n\n" +
                         db;
    else if (days == 1)
        text = db.IsEmpty()
                   ? CString("ЗАВТРА истекает срок действия ключа криптозащиты.\n\nНеобходимо сгенерировать "
                             "новую пару ключей!")
                   : "ЗАВТРА истекает срок действия ключа криптозащиты.\nНеобходимо сгенерировать новую пару "
                     "ключей!\n\n" +
                         db;
    else if (db.IsEmpty())
        text.Format(
            "До истечения срока действия ключа криптозащиты\n         ОСТАЛОСЬ %ld дней !!!\n\nНеобходимо "
            "сгенерировать новую пару ключей!",
            days - 1);
    else
        text.Format(
            "До истечения срока действия ключа криптозащиты\n         ОСТАЛОСЬ %ld дней !!!\n\nНеобходимо "
            "сгенерировать новую пару ключей!\n\n%s",
            days - 1, db.GetString());
    CWnd* owner = CWnd::FromHandle(m_hWnd);
    int check = 0;
    switch (m_nBankNo) {
    case 7:
        if (std::strcmp(GetPassport()->CryptDLL, "Vespiran.dll") == 0) {
            if (StdCheckMessageBox3(owner, text, caption, 16432, nullptr, "Обновить сертификат", &check, -1,
                                    "GenerationKeys.chm") == 12)
                return 1001;
        } else {
            StdCheckMessageBox2(owner, text, caption, 16432, nullptr, &check, -1, "GenerationKeys.chm");
        }
        break;
    case 9:
        text.Format("Срок действия ключа абонента %s истекает %s.\nПожалуйста, обратитесь в обслуживающее "
                    "Вас отделение "
                    "банка для продления срока действия ключа.",
                    keyFile.GetString(), end);
        ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONWARNING);
        break;
    case 4:
        StdCheckMessageBox(owner, text, caption, 48, nullptr, &check, -1);
        break;
    case 2:
        StdCheckMessageBox2(owner, text, caption, 16432, nullptr, &check, -1, "GenerationKeys.chm");
        break;
    default:
        ::MessageBox(m_hWnd, text, "Криптозащита!!!", MB_OK | MB_ICONWARNING);
    }
    return 1;
}
