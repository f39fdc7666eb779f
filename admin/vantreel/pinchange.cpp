// The user password and PIN change: in one step the password of the user's
// database login, the PIN of the key medium when one is present, and the
// password of the crypto module the passport names.
#include <cctype>
#include <memory>

#include "admintree.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "database/logins.h"
#include "keyservice.h"
#include "keys.h"
#include "keysres.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "pluginlib/classloader.h"
#include "vantreelres.h"

namespace {

using PFN_CheckHardware = long (*)();
using PFN_CheckPIN = long (*)(const char*);
using PFN_SetPIN = long (*)(const char*);
using PFN_SavePassword = long (*)(CString&, CString&, CString&);
using PFN_ChangePIN = long (*)(const char*, const char*);

// The owner window is null because the dialog's constructor reports load failures through here,
// before the dialog has a window.
void LoadError(const char* text) {
    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

// Whether a code of the client options dictionary (analytic type 571) is there and open.
bool OptionOn(long code) {
    // An option that is missing and one that is closed both count as off. The flag found starts as
    // false, so a Select that leaves it alone also answers off.
    sChoiceAnalytic option;
    option.AnalyticType = 571;
    option.AnalyticCode = code;
    bool found = false;
    option.Select(0, MainConnection, &found);
    return found && option.IsOpen;
}

// Overwrites the characters before the string lets go of them. The volatile pointer keeps the
// compiler from dropping the writes as dead stores. GetLength holds its value until
// ReleaseBuffer(0), which then leaves the string empty.
void Wipe(CString& s) {
    if (s.IsEmpty()) return;
    volatile char* p = s.GetBuffer(s.GetLength());
    for (int i = 0; i < s.GetLength(); ++i)
        p[i] = 0;
    s.ReleaseBuffer(0);
}

// Modal dialog that works in one of two modes, fixed in OnInitDialog. In PIN mode the three fields
// hold PINs of the key medium; otherwise they hold the database password. The constructor loads
// the libraries and the crypto object, OnInitDialog sets the boxes from what was loaded, and OnOK
// first checks the input and then changes the secrets one after another.
class CChangePasswordDlg : public CDialog {
public:
    CChangePasswordDlg(const CString& userName, CWnd* parent)
        : CDialog(IDD_CHANGE_PASSWORD, parent), m_userName(userName) {
        // The libraries come first because LoadCryptoObject tests both module handles.
        LoadLibraries();
        LoadCryptoObject();
    }
    ~CChangePasswordDlg() override {
        Wipe(m_old), Wipe(m_new), Wipe(m_confirm);
        if (m_cathmorel) ::FreeLibrary(m_cathmorel);
        if (m_falmorin) ::FreeLibrary(m_falmorin);
        // The object goes before its module.
        m_crypto.reset();
    }

protected:
    BOOL OnInitDialog() override {
        CModuleResourceManage resources(VantreelInstance());
        CDialog::OnInitDialog();
        // The pointers are tested before CheckHardware is called, so a missing library or function
        // simply means password mode. SavePassword is not required here; OnOK tests it separately.
        m_pinMode = m_checkHardware && m_changePin && m_setPin && m_checkPin && m_checkHardware() != 0;
        if (m_pinMode) {
            for (UINT label : {IDC_CP_OLD_LABEL, IDC_CP_NEW_LABEL, IDC_CP_CONFIRM_LABEL}) {
                char text[256] = {};
                ::LoadString(VantreelInstance(), label - IDC_CP_OLD_LABEL + 11, text, sizeof text);
                SetDlgItemText(label, text);
            }
            for (UINT field : {IDC_CP_OLD, IDC_CP_NEW, IDC_CP_CONFIRM}) {
                // ES_NUMBER stops letters being typed but not pasted, which is why OnOK checks the
                // digits again.
                GetDlgItem(field)->ModifyStyle(0, ES_NUMBER);
                SendDlgItemMessage(field, EM_LIMITTEXT, 8, 0);
            }
        } else {
            for (UINT field : {IDC_CP_OLD, IDC_CP_NEW, IDC_CP_CONFIRM})
                SendDlgItemMessage(field, EM_LIMITTEXT, orn::db::logins::kMaxPassword, 0);
        }
        SetDlgItemText(IDC_CP_USER, m_userName);
        // The user's password: always changed without a key medium; with one, the options decide.
        CheckDlgButton(IDC_CP_USER_BOX, BST_CHECKED);
        if (!m_pinMode) {
            GetDlgItem(IDC_CP_USER_BOX)->EnableWindow(FALSE);
        } else if (OptionOn(1)) {
            // With option 1 open and a key medium present, the box is off and locked, so OnOK
            // changes the PIN and leaves the database password alone.
            CheckDlgButton(IDC_CP_USER_BOX, BST_UNCHECKED);
            GetDlgItem(IDC_CP_USER_BOX)->EnableWindow(FALSE);
        }
        CheckDlgButton(IDC_CP_CRYPTO_BOX, BST_CHECKED);
        if (!Crypto()) {
            CheckDlgButton(IDC_CP_CRYPTO_BOX, BST_UNCHECKED);
            GetDlgItem(IDC_CP_CRYPTO_BOX)->EnableWindow(FALSE);
        } else if (OptionOn(2)) {
            // Option 2 works the other way round from option 1: the box stays checked and locked,
            // so the crypto password has to be changed along with the rest.
            GetDlgItem(IDC_CP_CRYPTO_BOX)->EnableWindow(FALSE);
        }
        UpdateOk();
        return TRUE;
    }
    // Takes the change notices of the three secret fields to keep the OK button up to date; other
    // commands go on to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (HIWORD(wParam) == EN_CHANGE && (id == IDC_CP_OLD || id == IDC_CP_NEW || id == IDC_CP_CONFIRM)) {
            UpdateOk();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {
        // Enter moves on; only OK itself, or Ctrl or Alt with Enter, changes.
        if (GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            // Reached when neither Ctrl nor Alt is down, since GetKeyState is negative for a
            // pressed key. With the focus anywhere but on OK, the focus moves on and nothing is
            // read or changed.
            CWnd* focus = CWnd::GetFocus();
            if (!focus || focus->GetDlgCtrlID() != IDOK) {
                PostMessage(WM_NEXTDLGCTL, 0, 0);
                return;
            }
        }
        GetDlgItemText(IDC_CP_OLD, m_old);
        GetDlgItemText(IDC_CP_NEW, m_new);
        GetDlgItemText(IDC_CP_CONFIRM, m_confirm);
        const bool userBox = IsDlgButtonChecked(IDC_CP_USER_BOX) == BST_CHECKED;
        const bool cryptoBox = IsDlgButtonChecked(IDC_CP_CRYPTO_BOX) == BST_CHECKED && Crypto();

        // The two new entries are compared before any library or database call. On a mismatch both
        // are cleared, while the old secret stays for the next try.
        if (m_confirm != m_new) {
            Warn(Text(6));
            SetDlgItemText(IDC_CP_NEW, "");
            SetDlgItemText(IDC_CP_CONFIRM, "");
            GetDlgItem(IDC_CP_NEW)->SetFocus();
            return;
        }
        if (m_pinMode) {
            // A PIN is 1 to 8 digits: "1234" passes, "12a4" stops the loop at the letter. The cast
            // matters because isdigit is undefined for negative char values, which Cyrillic
            // letters can have.
            bool digits = m_new.GetLength() >= 1 && m_new.GetLength() <= 8;
            for (int i = 0; digits && i < m_new.GetLength(); ++i)
                digits = std::isdigit(static_cast<unsigned char>(m_new[i])) != 0;
            if (!digits) {
                Warn(Text(10));
                return;
            }
            // CheckPIN answers 0 for success. Codes 4 and 14 have their own messages, and any
            // other code is shown as a number; all of them end the attempt with nothing changed
            // yet.
            const long rc = m_checkPin(m_old);
            if (rc == 4) {
                Warn(Text(2));
                return;
            }
            if (rc == 14) {
                Warn(Text(14));
                return;
            }
            if (rc != 0) {
                CString text;
                text.Format("Ошибка проверки PIN-кода USB-ключа (код %ld).", rc);
                Warn(text);
                return;
            }
        } else if (userBox && !IsMainPassword(m_old)) {
            // In password mode the old entry must be the main password. In PIN mode the old entry
            // is a PIN, so this comparison is not made.
            Warn(Text(7));
            return;
        }
        // The login's rule is checked with the others, before any secret
        // changes: a refusal after the key's password or the PIN changed would
        // leave the user's secrets out of step.
        if (userBox && orn::db::logins::PasswordRule(static_cast<size_t>(m_new.GetLength())) !=
                           orn::db::logins::Store::Ok) {
            Warn(ORN_PASSWORD_RULE_TEXT);
            GetDlgItem(IDC_CP_NEW)->SetFocus();
            return;
        }
        if (cryptoBox) {
            // The old password is checked first, and the change is not tried when that check
            // fails. A refusal here returns before the PIN and the database login are touched.
            if (Crypto()->CheckKeyPassword("", m_old) != 0 ||
                Crypto()->ChangeKeyPassword("", m_old, m_new) != 0) {
                // The module may give no error text; the null is replaced by an empty string.
                const char* text = Crypto()->GetCryptoErrorText();
                Warn(text ? text : "");
                return;
            }
        }
        if (m_pinMode) {
            // ChangePIN reports success as 1, unlike CheckPIN with its 0. Code 4 shows the same
            // text as code 4 of CheckPIN, code 6 shows text 3, and the rest show text 4.
            const long rc = m_changePin(m_old, m_new);
            if (rc != 1) {
                Warn(Text(rc == 4 ? 2 : rc == 6 ? 3 : 4));
                return;
            }
            m_setPin(m_new);
            // With the user box off the work ends here, without a database call or the success
            // message.
            if (!userBox) {
                EndDialog(IDOK);
                return;
            }
            // SavePassword takes its strings by non-const reference, so the empty server and the
            // user name need variables of their own.
            CString server, user = MarvoSql::GetMainUserName();
            // Repeats while SavePassword answers 0 and the user presses OK. Cancel gives up the
            // saving alone: the database password is still changed below. Without the function the
            // loop is skipped.
            while (m_savePassword && m_savePassword(server, user, m_new) == 0)
                if (::MessageBox(GetSafeHwnd(), Text(5), "Сообщение", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                    break;
        }
        if (userBox) {
            MainConnection->SetProcCmd("ChangePassword");
            MainConnection->SetParam("@new_pswd", m_new.GetString());
            MainConnection->SetParam("@login_name", m_userName.GetString());
            const long rc = MainConnection->ExecProc();
            if (rc == 1) {
                // The variables are bound by address, so they must stay alive until ExecProc has
                // run.
                long officer = GetGlobalData()->CurrOfficer, days = 0;
                Date today;
                MainConnection->SetProcCmd("PasswordDaysUpdate");
                MainConnection->SetParam("@Officer", &officer);
                MainConnection->SetParam("@DateChange", &today);
                MainConnection->SetParam("@Days", &days);
                // A failure here is shown, but the success message still follows, because
                // ChangePassword has already succeeded.
                if (const long d = MainConnection->ExecProc(); d != 1)
                    ShowError(d, MainConnection, GetSafeHwnd());
                ::MessageBox(GetSafeHwnd(), Text(1), "Сообщение", MB_OK | MB_ICONINFORMATION);
            } else {
                CString text;
                // String 9 serves as a format and must hold exactly one %s, for the login name.
                text.Format(Text(9), m_userName.GetString());
                ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
            }
        }
        EndDialog(IDOK);
    }

private:
    void LoadLibraries() {
        m_cathmorel = LoadProgramModule("Cathmorel.dll");
        if (!m_cathmorel) {
            LoadError(
                "Не могу загрузить модуль Cathmorel.dll.\r\nПроверьте наличия модуля в рабочем каталоге "
                "системы.");
            return;
        }
        // Reports a missing function and returns null, so loading goes on and the caller's pointer
        // stays empty.
        auto find = [&](HMODULE module, const char* name, const char* file) {
            FARPROC fn = ::GetProcAddress(module, name);
            if (!fn) {
                CString text;
                text.Format("Не найдена функция %s в модуле %s.", name, file);
                LoadError(text);
            }
            return fn;
        };
        m_checkHardware =
            reinterpret_cast<PFN_CheckHardware>(find(m_cathmorel, "CheckHardware", "Cathmorel.dll"));
        m_savePassword =
            reinterpret_cast<PFN_SavePassword>(find(m_cathmorel, "SavePassword", "Cathmorel.dll"));
        m_setPin = reinterpret_cast<PFN_SetPIN>(find(m_cathmorel, "SetPIN", "Cathmorel.dll"));
        m_checkPin = reinterpret_cast<PFN_CheckPIN>(find(m_cathmorel, "CheckPIN", "Cathmorel.dll"));
        // If this library is missing, the Cathmorel.dll pointers stay set but m_changePin is null,
        // which is enough to keep PIN mode off.
        m_falmorin = LoadProgramModule("Falmorin.dll");
        if (!m_falmorin) {
            LoadError("Не могу загрузить модуль Falmorin.dll.\r\nПроверьте наличия модуля в рабочем каталоге "
                      "системы.");
            return;
        }
        m_changePin = reinterpret_cast<PFN_ChangePIN>(find(m_falmorin, "ChangePIN", "Falmorin.dll"));
    }
    void LoadCryptoObject() {
        // Without either library the dialog works without the crypto module too.
        if (!m_cathmorel || !m_falmorin) return;
        m_crypto = std::make_unique<CClassLoader>();
        // A loader without a usable object is dropped, so Crypto() answers null and OnInitDialog
        // switches the crypto box off.
        if (!m_crypto->LoadClass(CryptoClassName(), CryptoModuleFile()) || !m_crypto->GetObject())
            m_crypto.reset();
    }
    CICryptoKeys* Crypto() const {
        // The cast checks nothing at run time: the class named by CryptoClassName must implement
        // CICryptoKeys.
        return m_crypto ? reinterpret_cast<CICryptoKeys*>(m_crypto->GetObject()) : nullptr;
    }
    // Tests for emptiness alone; length, digits and matching entries are left to OnOK. The local
    // copies are wiped because this runs on every edit of a secret.
    void UpdateOk() {
        CString old, fresh, confirm;
        GetDlgItemText(IDC_CP_OLD, old);
        GetDlgItemText(IDC_CP_NEW, fresh);
        GetDlgItemText(IDC_CP_CONFIRM, confirm);
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(!old.IsEmpty() && !fresh.IsEmpty() && !confirm.IsEmpty());
        Wipe(old), Wipe(fresh), Wipe(confirm);
    }
    static CString Text(UINT id) {
        // The zeroed buffer makes a missing string come back as empty text; longer strings are cut
        // at 511 characters.
        char text[512] = {};
        ::LoadString(VantreelInstance(), id, text, sizeof text);
        return text;
    }
    void Warn(const CString& text) { ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONWARNING); }

    // The three secrets are filled in OnOK and wiped in the destructor.
    CString m_userName, m_old, m_new, m_confirm;
    // Set once when the dialog opens, so plugging in or removing the key medium later does not
    // switch the mode.
    bool m_pinMode = false;
    HMODULE m_cathmorel = nullptr, m_falmorin = nullptr;
    PFN_CheckHardware m_checkHardware = nullptr;
    PFN_SavePassword m_savePassword = nullptr;
    PFN_SetPIN m_setPin = nullptr;
    PFN_CheckPIN m_checkPin = nullptr;
    PFN_ChangePIN m_changePin = nullptr;
    std::unique_ptr<CClassLoader> m_crypto;
};

} // namespace

INT_PTR RunChangePasswordDialog(const CString& userName) {
    // Declared before the dialog, so it is destroyed after it and covers the whole modal run.
    CModuleResourceManage resources(VantreelInstance());
    CChangePasswordDlg dialog(userName, nullptr);
    return dialog.DoModal();
}
