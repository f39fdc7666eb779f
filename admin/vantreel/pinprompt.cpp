// The PIN or password prompt: asks for the key medium's PIN, or for the
// user's database password, and hands the typed text to its caller, who checks it.
#include <cstring>

#include "admintree.h"
#include "core/tevrand/moduleresource.h"
#include "database/logins.h"
#include "keys.h"
#include "keysres.h"
#include "platform/win/afx.h"
#include "vantreelres.h"

namespace {

// The caller's buffer holds at least this much: the longest password and its ending zero.
constexpr int kBufferSize = 26;
static_assert(kBufferSize == orn::db::logins::kMaxPassword + 1);

class CPinPasswordDialog : public CDialog {
public:
    CPinPasswordDialog(int pin, char* buffer, CWnd* parent)
        : CDialog(IDD_PIN_PROMPT, parent), m_pin(pin), m_buffer(buffer) {}
    ~CPinPasswordDialog() override {
        volatile char* p = m_text.GetBuffer(m_text.GetLength());
        for (int i = 0; i < m_text.GetLength(); ++i)
            p[i] = 0;
        m_text.ReleaseBuffer(0);
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CRect rect;
        GetWindowRect(&rect);
        const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2 - rect.Width() / 2;
        const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2 - rect.Height() / 2;
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
        ShowWindow(SW_SHOW);
        CWnd* entry = GetDlgItem(IDC_PP_ENTRY);
        if (m_pin) {
            entry->ModifyStyle(0, ES_NUMBER);
            entry->SendMessage(EM_LIMITTEXT, 8, 0);
        } else {
            SetWindowText("Введите пароль пользователя");
            SetDlgItemText(IDC_PP_GROUP, "Пароль пользователя");
            SetDlgItemText(IDC_PP_LABEL, "Введите пароль");
            entry->SendMessage(EM_LIMITTEXT, orn::db::logins::kMaxPassword, 0);
        }
        entry->SetFocus();
        ::SetActiveWindow(GetSafeHwnd());
        return FALSE;
    }
    void OnOK() override {
        GetDlgItemText(IDC_PP_ENTRY, m_text);
        lstrcpyn(m_buffer, m_text, kBufferSize);
        EndDialog(IDOK);
    }

private:
    int m_pin;
    char* m_buffer;
    CString m_text;
};

} // namespace

INT_PTR RunPinPasswordPrompt(int pin, char* buffer) {
    CModuleResourceManage resources(VantreelInstance());
    CPinPasswordDialog dialog(pin, buffer, nullptr);
    return dialog.DoModal();
}
