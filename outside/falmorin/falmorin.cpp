// Falmorin: the key medium's properties, shown from the crypto settings
// ("Параметры USB-ключа"): the medium's folder, the keys on it, and a change of
// a key's password (PIN), the key re-encrypted under the new password.
#include <openssl/err.h>
#include <openssl/pem.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "outside/avcryptmail/storelayout.h"
#include "platform/win/afx.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

namespace {

enum : UINT {
    kDialog = 30601,
    kFolder = 1001,
    kKeys = 1002,
    kOld = 1003,
    kNew = 1004,
    kConfirm = 1005,
    kChange = 1006,
};

// The table is built on first use, so the registrar below receives a finished one during static
// initialisation. Later calls return the same object, and PropertyDialog relies on its address to
// find this module's resources.
const orn::res::Table& Table() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = kDialog;
        d.caption = "Параметры ключевого носителя";
        d.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        d.cx = 260;
        d.cy = 170;
        const DWORD edit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        d.items = {
            {0xFFFF, "Static", "Носитель:", WS_VISIBLE, 6, 8, 60, 8},
            {kFolder, "Edit", "", edit | ES_READONLY, 70, 6, 184, 12},
            {0xFFFF, "Static", "Ключи:", WS_VISIBLE, 6, 24, 60, 8},
            {kKeys, "ListBox", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 70, 22, 184,
             50},
            {0xFFFF, "Static", "Текущий пароль:", WS_VISIBLE, 6, 80, 60, 8},
            {kOld, "Edit", "", edit | ES_PASSWORD, 70, 78, 184, 12},
            {0xFFFF, "Static", "Новый пароль:", WS_VISIBLE, 6, 96, 60, 8},
            {kNew, "Edit", "", edit | ES_PASSWORD, 70, 94, 184, 12},
            {0xFFFF, "Static", "Подтверждение:", WS_VISIBLE, 6, 112, 60, 8},
            {kConfirm, "Edit", "", edit | ES_PASSWORD, 70, 110, 184, 12},
            {kChange, "Button", "Сменить пароль", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 70, 128, 80, 14},
            {IDCANCEL, "Button", "Закрыть", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 204, 150, 50, 14},
        };
        t.dialogs.push_back(d);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_registrar(Table(), orn::res::Kind::Regular);

// A folder set in the profile wins. Without one the keys lie beside the profile file itself: a
// profile at /home/u/app.ini gives /home/u/AvCryptMail/Keys. Whether the folder exists is not
// checked here; one that cannot be opened shows up as an empty list from KeyIds.
std::string KeyFolder() {
    std::string folder =
        orn::profile::GetString(avcm::layout::kSection, avcm::layout::kKeyFolderEntry, "").GetString();
    if (folder.empty()) {
        std::string profile = orn::profile::FilePath().GetString();
        folder = profile.substr(0, profile.rfind('/')) + "/AvCryptMail/Keys";
    }
    return folder;
}

// Gives the names of the key files with the extension cut off; callers put folder and extension
// back to get the path. An unreadable folder and one without keys both give an empty list.
std::vector<std::string> KeyIds(const std::string& folder) {
    std::vector<std::string> ids;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            size_t ext = std::strlen(avcm::layout::kKeyExtension);
            // The length test comes first so that the subtraction cannot wrap on short names.
            // Being strict, it also drops a file named by the extension alone, which would give an
            // empty id: with an extension ".k", "a.k" gives "a" and ".k" gives nothing.
            if (name.size() > ext && name.compare(name.size() - ext, ext, avcm::layout::kKeyExtension) == 0)
                ids.push_back(name.substr(0, name.size() - ext));
        }
        ::closedir(dir);
    }
    // readdir promises no order, so sorting keeps the list the same from one opening to the next.
    std::sort(ids.begin(), ids.end());
    return ids;
}

enum class Change { Done, WrongPassword, WriteFailed };

// Null means either that the file did not open or that no key could be read from it with this
// password. A key returned belongs to the caller, who releases it with EVP_PKEY_free.
EVP_PKEY* ReadKey(const std::string& path, const CString& password) {
    FILE* in = std::fopen(path.c_str(), "rb");
    // Without a callback, OpenSSL takes the last argument as the zero-terminated password; the
    // cast is there for its non-const parameter.
    EVP_PKEY* key =
        in ? PEM_read_PrivateKey(in, nullptr, nullptr, const_cast<char*>(password.GetString())) : nullptr;
    if (in) std::fclose(in);
    // A failed read leaves entries in OpenSSL's error queue, where a later call could take them
    // for its own.
    ERR_clear_error();
    return key;
}

// Writes the key encrypted under the new password, replacing the file in one step.
bool WriteKey(const std::string& path, EVP_PKEY* key, const CString& password) {
    // The new file is written in the same folder, so the rename stays within one file system.
    // Until then the old file is untouched, and a failed write leaves the key readable under the
    // old password.
    std::string temp = path + ".new";
    FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out && PEM_write_PKCS8PrivateKey(out, key, EVP_aes_256_cbc(), password.GetString(),
                                               password.GetLength(), nullptr, nullptr) == 1;
    // fclose stands left of && so that the file is closed even after a failed write. Its result
    // counts because buffered data may only be written out here, which is where a full medium can
    // show.
    if (out) ok = std::fclose(out) == 0 && ok;
    // The mode is narrowed to the owner before the rename, so the new file already has it when it
    // takes the key's name.
    if (ok) ok = ::chmod(temp.c_str(), 0600) == 0 && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// The key of the file re-encrypted from the old password to the new one.
Change Reencrypt(const std::string& path, const CString& oldPassword, const CString& newPassword) {
    // A file that cannot be opened also ends as WrongPassword, since ReadKey answers null in both
    // cases.
    EVP_PKEY* key = ReadKey(path, oldPassword);
    if (!key) return Change::WrongPassword;
    const bool written = WriteKey(path, key, newPassword);
    EVP_PKEY_free(key);
    return written ? Change::Done : Change::WriteFailed;
}

// The folder is read once at opening and kept in m_folder, so the path built for a change lies in
// the same folder the list was filled from, even if the profile changes meanwhile.
class PropertiesDialog : public CDialog {
public:
    explicit PropertiesDialog(CWnd* parent) : CDialog(kDialog, parent) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_folder = KeyFolder();
        SetDlgItemText(kFolder, m_folder.c_str());
        for (const auto& id : KeyIds(m_folder))
            SendDlgItemMessage(kKeys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id.c_str()));
        SendDlgItemMessage(kKeys, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kChange && HIWORD(wParam) == BN_CLICKED) {
            ChangePassword();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    void ChangePassword() {
        int at = static_cast<int>(SendDlgItemMessage(kKeys, LB_GETCURSEL, 0, 0));
        // LB_GETTEXT takes no buffer size, so the array itself must be long enough: a file name
        // has at most 255 bytes, and the id is shorter by the extension.
        char id[300] = {};
        if (at < 0 || SendDlgItemMessage(kKeys, LB_GETTEXT, at, reinterpret_cast<LPARAM>(id)) <= 0) {
            MessageBox("Выберите ключ.", "Falmorin", MB_OK | MB_ICONWARNING);
            return;
        }
        CString oldPassword, newPassword, confirm;
        GetDlgItemText(kOld, oldPassword);
        GetDlgItemText(kNew, newPassword);
        GetDlgItemText(kConfirm, confirm);
        // Only the new password is checked here: five characters are refused even when confirmed,
        // six matching ones pass. A wrong current password comes to light when Reencrypt tries to
        // read the key.
        if (newPassword.GetLength() < 6 || newPassword != confirm) {
            MessageBox("Новый пароль должен быть не короче 6 символов и совпадать с подтверждением.",
                       "Falmorin", MB_OK | MB_ICONWARNING);
            return;
        }
        switch (Reencrypt(m_folder + "/" + id + avcm::layout::kKeyExtension, oldPassword, newPassword)) {
        case Change::WrongPassword:
            MessageBox("Неверный текущий пароль ключа.", "Falmorin", MB_OK | MB_ICONERROR);
            return;
        case Change::WriteFailed:
            MessageBox("Не удалось записать ключ на носитель.", "Falmorin", MB_OK | MB_ICONERROR);
            return;
        case Change::Done:
            break;
        }
        MessageBox("Пароль ключа изменен.", "Falmorin", MB_OK | MB_ICONINFORMATION);
        // The fields are emptied only after success; after a refusal they keep their text for
        // another try.
        for (int c : {kOld, kNew, kConfirm})
            SetDlgItemText(c, "");
    }

    std::string m_folder;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void PropertyDialog(CWnd* parent) {
    try {
        HINSTANCE previous = AfxGetResourceHandle();
        // The dialog's template is looked up in the current resource module, so this module is
        // made current while the dialog runs and the caller's is put back afterwards.
        AfxSetResourceHandle(orn::res::ModuleOfTable(&Table()));
        PropertiesDialog dialog(parent);
        dialog.DoModal();
        AfxSetResourceHandle(previous);
    } catch (...) {
    }
}

// The PIN of the key holder: every key on the medium is re-encrypted under the
// new PIN; all are read with the old PIN first, so a wrong one changes none.
// 1 changed; 4 the old PIN is wrong; 6 the medium or its keys are gone.
extern "C" __attribute__((visibility("default"))) long ChangePIN(const char* oldPin, const char* newPin) {
    try {
        const std::string folder = KeyFolder();
        const std::vector<std::string> ids = KeyIds(folder);
        // No keys, an unreadable folder and a null PIN all answer 6, before any file is read.
        if (ids.empty() || !oldPin || !newPin) return 6;
        // Holds each decrypted key with its path between the reading pass and the writing pass.
        // EVP_PKEY pointers do not free themselves, so both the early return and the normal end go
        // through freeAll.
        std::vector<std::pair<std::string, EVP_PKEY*>> keys;
        auto freeAll = [&] {
            for (auto& k : keys)
                EVP_PKEY_free(k.second);
        };
        for (const auto& id : ids) {
            const std::string path = folder + "/" + id + avcm::layout::kKeyExtension;
            EVP_PKEY* key = ReadKey(path, oldPin);
            if (!key) {
                freeAll();
                return 4;
            }
            keys.emplace_back(path, key);
        }
        bool written = true;
        // WriteKey stands left of && so that it runs for every key, even after a failure: if the
        // second of three fails, the third is still written and the result is 6.
        for (auto& k : keys)
            written = WriteKey(k.first, k.second, newPin) && written;
        freeAll();
        return written ? 1 : 6;
    } catch (...) {
        return 6;
    }
}
