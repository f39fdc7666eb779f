// The options dialog "Параметры криптозащиты" and the settings entry points.
#include <cstdio>
#include <cstring>

#include "core/tevrand/stdlog.h"
#include "fileroutines.h"
#include "platform/marvosql/marvosql.h"
#include "qnavest.h"
#include "resources.h"
#include "settings.h"
#include "vespiran.h"
#include "platform/win/afx.h"
#include "platform/win/controls/controls.h"
#include "platform/win/file.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/mfc/tooltip.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/resources/resources.h"
#include "platform/secret/secret.h"

namespace {

// Asks the UI driver for a file, as the file dialogs do; empty when cancelled.
CString ChooseFilePath(bool open, const char* extension, const char* filter, const char* title) {
    orn::ui::FileDialogRequest request;
    request.open = open;
    request.defaultExtension = extension;
    request.filter = filter;
    request.title = title;
    std::vector<CString> paths;
    orn::ui::BeforeUserWait();
    if (!orn::ui::CurrentDriver().ChooseFile(request, paths) || paths.empty()) return CString();
    return paths.front();
}

struct CurrentDirectory {
    char saved[1024] = {};
    CurrentDirectory() { GetCurrentDirectory(sizeof saved, saved); }
    void Restore() const { SetCurrentDirectory(saved); }
};

} // namespace

class COptionsDialog : public CDialog {
public:
    COptionsDialog(CQNAvestCrypto& crypto, CWnd* parent) : CDialog(kOptionsDialog, parent), m_crypto(crypto) {
        CString ini = SettingsFile();
        int local = 0;
        GetAvestCryptoParam("QNAvest", "LogFileName", "", &m_logFile, ini, &local), m_localLog = local;
        GetAvestCryptoParam("QNAvest", "CA", "", &m_ca, ini, &local), m_localCa = local;
        GetAvestCryptoParam("QNAvest", "CryptoPath", "", &m_cryptoPath, ini, &local), m_localPath = local;
        GetAvestCryptoParam("PROCESS", "REQ", "", &m_req, ini, &local), m_localReq = local;
        GetAvestCryptoParam("PROCESS", "CERT", "", &m_cert, ini, &local), m_localCert = local;
        GetAvestCryptoParam("LOGIN", "PUB_KEY_ID", "", &m_keyId, ini, &local), m_localLogin = local;
        // The password has no control: it goes back as it was read (protected).
        GetAvestCryptoParam("LOGIN", "PASSWORD", "", &m_password, ini, &local), m_localLogin = local;
    }

    static int MakePath(const CString& path);

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_tips.Create(this);
        for (UINT id : {1000u, 1002u, 1003u, 1004u, 1005u, 1006u, 1007u})
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) m_tips.AddTool(w, id);
        m_tips.Activate(TRUE);
        for (int id : {kLogFile, kReqFolder, kCertFolder})
            SendDlgItemMessage(id, EM_LIMITTEXT, 1024, 0);
        for (const char* kind : {"Avest", "MS", "Avest 2.0"})
            SendDlgItemMessage(kCa, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        ToControls();
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* msg) override {
        m_tips.RelayEvent(msg);
        return CDialog::PreTranslateMessage(msg);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == BN_CLICKED) {
            switch (LOWORD(wParam)) {
            case kGenerateRequest:
                OnGenerateRequest();
                return TRUE;
            case kImportRequest:
                OnImportRequest();
                return TRUE;
            case kImportCert:
                OnImportCert();
                return TRUE;
            case kUsbKey:
                OnUsbKey();
                return TRUE;
            case kBrowseLog:
                OnBrowseLog();
                return TRUE;
            case kBrowseReq:
                Browse(m_req, "Выбор папки сохранения запросов");
                return TRUE;
            case kBrowseCert:
                Browse(m_cert, "Выбор папки сохранения сертификатов");
                return TRUE;
            case kBrowsePath:
                Browse(m_cryptoPath, "Выбор папки установки криптозащиты Авест");
                return TRUE;
            case kCurrentKey:
                OnSelPubKeyId();
                return TRUE;
            default:
                break;
            }
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    void OnOK() override;

private:
    void ToControls() {
        SetDlgItemText(kLogFile, m_logFile);
        SetDlgItemText(kReqFolder, m_req);
        SetDlgItemText(kCertFolder, m_cert);
        SetDlgItemText(kCryptoPath, m_cryptoPath);
        SetDlgItemText(kKeyId, m_keyId);
        SendDlgItemMessage(kCa, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(m_ca.GetString()));
        CheckDlgButton(kLocalLog, m_localLog), CheckDlgButton(kLocalReq, m_localReq);
        CheckDlgButton(kLocalCert, m_localCert), CheckDlgButton(kLocalCa, m_localCa);
        CheckDlgButton(kLocalPath, m_localPath), CheckDlgButton(kLocalLogin, m_localLogin);
    }
    void FromControls() {
        GetDlgItemText(kLogFile, m_logFile);
        GetDlgItemText(kReqFolder, m_req);
        GetDlgItemText(kCertFolder, m_cert);
        GetDlgItemText(kCryptoPath, m_cryptoPath);
        GetDlgItemText(kKeyId, m_keyId);
        GetDlgItemText(kCa, m_ca);
        m_localLog = IsDlgButtonChecked(kLocalLog), m_localReq = IsDlgButtonChecked(kLocalReq);
        m_localCert = IsDlgButtonChecked(kLocalCert), m_localCa = IsDlgButtonChecked(kLocalCa);
        m_localPath = IsDlgButtonChecked(kLocalPath), m_localLogin = IsDlgButtonChecked(kLocalLogin);
    }

    void ShowResult(int rc) {
        char text[1024] = {};
        GetErrorText(rc, text, sizeof text);
        MessageBox(text, "Ошибка", MB_OK);
    }

    void OnGenerateRequest() {
        CurrentDirectory keep;
        CString path = ChooseFilePath(false, "req", "Запросы на сертификат (*.req)|*.req||",
                                      "Выбирите файл для сохранения запроса");
        if (path.IsEmpty()) return;
        int rc = m_crypto.CreateCertRequest("", path, false);
        if (rc == 0)
            keep.Restore();
        else if (rc != -4)
            MessageBox(m_crypto.m_lastError, "Ошибка", MB_OK | MB_ICONERROR);
    }

    void OnImportRequest() {
        CurrentDirectory keep;
        CString path = ChooseFilePath(true, "req", "Запросы на сертификат (*.req)|*.req||",
                                      "Выбирите файл, который требуется проимпортировать");
        if (path.IsEmpty()) return;
        char keyId[VESPIRAN_KEYID_SIZE] = {};
        int rc = m_crypto.SaveCertRequest(path, keyId);
        // The operation answers 0 for success.
        if (rc == 0 || rc == 1) {
            CString text;
            text.Format("Запрос успешно проимпортирован.\nИдентифкатор открытого ключа:%s", keyId);
            MessageBox(text, "Информация", MB_OK);
            keep.Restore();
        } else if (rc == -1) {
            MessageBox("Ошибка работы с файлом.", "Ошибка", MB_OK);
        } else {
            ShowResult(rc);
        }
    }

    void OnImportCert() {
        CurrentDirectory keep;
        CString path = ChooseFilePath(true, "p7b", "Cертификат в формате PKCS7 (*.p7b)|*.p7b||",
                                      "Выбирите файл, который требуется проимпортировать");
        if (path.IsEmpty()) return;
        int rc = m_crypto.ImportPKC7Cert(path, 0, false);
        if (rc == 0 || rc == 1) {
            MessageBox("Сертификат успешно проимпортирован", "Информация", MB_OK);
            keep.Restore();
        } else if (rc == -3) {
            keep.Restore();
        } else if (rc == -1) {
            MessageBox("Ошибка работы с файлом.", "Ошибка", MB_OK);
        } else {
            ShowResult(rc);
        }
    }

    void OnUsbKey() {
        char program[1024] = {};
        GetModuleFileName(nullptr, program, sizeof program);
        CString name = program;
        name = name.Left(name.ReverseFind('/') + 1) + "Falmorin.dll";
        HMODULE library = LoadLibrary(name);
        if (!library) {
            CString text;
            text.Format("Не могу загрузить %s", name.GetString());
            MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        typedef void (*Property)(CWnd*);
        auto show = reinterpret_cast<Property>(GetProcAddress(library, "PropertyDialog"));
        if (!show) {
            CString text;
            text.Format("Не могу найти функцию \"PropertyDialog\" в модуле %s", name.GetString());
            MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        } else {
            show(this);
        }
        FreeLibrary(library);
    }

    void OnBrowseLog() {
        FromControls();
        CString path =
            ChooseFilePath(true, "log", "Лог-файл (*.log)|*.log|Все файлы (*.*)|*.*|", "Выбор лог-файла");
        if (path.IsEmpty()) return;
        m_logFile = path;
        ToControls();
    }

    void Browse(CString& value, const char* caption) {
        FromControls();
        char path[1024] = {};
        std::snprintf(path, 260, "%s", value.GetString());
        if (ChooseFolder(this, path, caption, nullptr)) value = path;
        if (value.Right(1) != "\\") value += "\\";
        ToControls();
    }

    void OnSelPubKeyId() {
        CWaitCursor wait;
        CAvest& s = m_crypto.m_session;
        if (s.Init(0, m_crypto.m_lastError, nullptr, nullptr) != 0) {
            MessageBox(m_crypto.m_lastError, "Ошибка подключения к криптозащите", MB_OK | MB_ICONERROR);
            return;
        }
        AVCM_HANDLE cert = 0;
        uint32_t size = 4;
        uint32_t code = s.f.GetObjectInfo(s.m_session, AVCM_OBJ_OWN_CERT, &cert, &size, 0);
        if (code) {
            s.LogProviderError(code, "COptionsDialog::OnSelPubKeyId", "AvCmGetObjectInfo", nullptr,
                               m_crypto.m_lastError);
            MessageBox(m_crypto.m_lastError, "Ошибка при поиске текущего сертификата", MB_OK | MB_ICONERROR);
            return;
        }
        char buffer[250] = {};
        uint32_t length = sizeof buffer;
        code = s.f.GetCertAttr(cert, AVCM_PUB_KEY_ID, nullptr, buffer, &length, AVCMF_TEXT);
        if (code) {
            s.LogProviderError(code, "COptionsDialog::OnSelPubKeyId", "AvCmGetCertAttr", nullptr,
                               m_crypto.m_lastError);
            s.f.CloseHandle(cert, 0);
            MessageBox(m_crypto.m_lastError, "Ошибка при поиске текущего сертификата", MB_OK | MB_ICONERROR);
            return;
        }
        s.f.CloseHandle(cert, 0);
        FromControls();
        m_keyId = buffer;
        m_localLogin = 1;
        ToControls();
    }

    CQNAvestCrypto& m_crypto;
    CToolTipCtrl m_tips;
    CString m_logFile, m_ca, m_cryptoPath, m_req, m_cert, m_keyId, m_password;
    int m_localLog = 0, m_localCa = 0, m_localPath = 0, m_localReq = 0, m_localCert = 0, m_localLogin = 0;
};

int COptionsDialog::MakePath(const CString& path) {
    try {
        if (path.IsEmpty()) return 1;
        int cut = std::max(path.ReverseFind('\\'), std::max(path.ReverseFind('/'), path.ReverseFind(':')));
        CString parent = cut >= 0 ? path.Left(cut) : CString();
        if (parent.IsEmpty() || PathFileExists(parent)) return 1;
        if (parent.Right(1) == ":") return 0;
        if (!MakePath(parent)) return 0;
        return CreateDirectory(parent, nullptr) || PathFileExists(parent) ? 1 : 0;
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", "COptionsDialog::_MakePath");
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "COptionsDialog::_MakePath", text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
}

void COptionsDialog::OnOK() {
    CModuleResourceSwitch resources;
    FromControls();
    struct Need {
        CString& value;
        UINT message;
        int control;
    } needs[] = {{m_logFile, 1008, kLogFile}, {m_req, 1009, kReqFolder}, {m_cert, 1010, kCertFolder}};
    for (auto& n : needs)
        if (n.value.IsEmpty()) {
            MessageBox(LoadServiceString(n.message), "Сообщение", MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(n.control));
            return;
        }
    CString folder = ServiceFolder();
    SetCurrentDirectory(folder);
    for (CString* value : {&m_req, &m_cert}) {
        char full[1024] = {};
        CString path = _fullpath(full, orn::path::Normalize(*value), 1023) ? CString(full) : *value;
        if (PathFileExists(path)) continue;
        CString question;
        question.Format(LoadServiceString(1011), value->GetString());
        int answer = MessageBox(question, "Вопрос", MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) {
            // As typed: without the closing separator only the parents are made here; the
            // session makes the folder itself when it next reads the settings.
            bool folderTyped = value->Right(1) == "\\" || value->Right(1) == "/";
            CString wanted = folderTyped && path.Right(1) != "/" ? path + "/" : path;
            if (!MakePath(wanted)) {
                CString text;
                text.Format(LoadServiceString(1012), path.GetString());
                MessageBox(text, "Сообщение", MB_OK | MB_ICONERROR);
                return;
            }
        }
    }
    CString ini = folder + "QNAvest.ini";
    WriteAvestParam("QNAvest", "LogFileName", m_logFile, ini, m_localLog);
    WriteAvestParam("QNAvest", "CA", m_ca, ini, m_localCa);
    WriteAvestParam("QNAvest", "CryptoPath", m_cryptoPath, ini, m_localPath);
    WriteAvestParam("PROCESS", "REQ", m_req, ini, m_localReq);
    WriteAvestParam("PROCESS", "CERT", m_cert, ini, m_localCert);
    WriteAvestParam("LOGIN", "PUB_KEY_ID", m_keyId, ini, m_localLogin);
    // A plain password read here is stored protected now.
    std::string password = m_password.GetString();
    if (!password.empty() && !orn::secret::IsProtectedSecret(password))
        WriteLoginPassword(password.c_str(), ini, m_localLogin);
    else
        WriteAvestParam("LOGIN", "PASSWORD", m_password, ini, m_localLogin);
    CDialog::OnOK();
}

// ------------------------------------------------------------------ entry points

void CQNAvestCrypto::ParamDialog() {
    CModuleResourceSwitch resources;
    COptionsDialog dialog(*this, m_session.Owner() ? CWnd::FromHandle(m_session.Owner()) : nullptr);
    if (dialog.DoModal() != IDOK) return;
    int rc = m_session.LoadSettings();
    if (rc == 0) return;
    const char* text =
        rc == 12 ? "Ошибка при открытии файла. Для более подробной информации проверьте log-файл."
        : rc == 100
            ? "Ошибка при чтении параметров из ini-файла. Для более подробной информации проверьте log-файл."
            : "Неизвестная ошибка(во время загрузка ini-файла). Для более подробной информации проверьте "
              "log-файл.";
    ::MessageBox(m_session.Owner(), text, "Ошибка", MB_OK | MB_ICONERROR);
}

int CQNAvestCrypto::LogIn() {
    return m_session.InitLocked(0, m_lastError, nullptr, nullptr);
}

int CQNAvestCrypto::LogInExt(const char* keyId, const char* password) {
    return m_session.InitLocked(0, m_lastError, keyId, password);
}

int CQNAvestCrypto::LogOff() {
    return m_session.LogOff(m_lastError, true);
}

void CQNAvestCrypto::SetLogFile(const char* name) {
    CopyOut(m_session.m_logFile, sizeof m_session.m_logFile, name);
}

void CQNAvestCrypto::SetServiceName(const char* name) {
    CopyOut(m_session.m_serviceName, sizeof m_session.m_serviceName, name);
}

int CQNAvestCrypto::CryptoSetActiveWindow(HWND window) {
    m_session.m_activeWindow = window;
    return 0;
}
