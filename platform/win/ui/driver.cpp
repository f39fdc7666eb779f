#include "win/ui/driver.h"

#include <atomic>
#include <cstdio>

namespace orn::ui {
namespace {

class UnattendedDriver : public Driver {
public:
    int MessageBox(HWND, const CString& text, const CString& caption, UINT type) override {
        int answer = DefaultButton(type);
        std::fprintf(stderr, "[message box] %s: %s -> %d\n", Cp1251ToUtf8(caption).c_str(),
                     Cp1251ToUtf8(text).c_str(), answer);
        return answer;
    }
};

UnattendedDriver g_unattended;
std::atomic<Driver*> g_driver{nullptr};

} // namespace

int DefaultButton(UINT type) {
    static const int buttons[][3] = {{IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL},
                                     {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                     {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
    UINT kind = type & MB_TYPEMASK;
    if (kind > 5) kind = 0;
    UINT def = (type & MB_DEFMASK) >> 8;
    if (def > 2) def = 0;
    return buttons[kind][def];
}

Driver& CurrentDriver() {
    Driver* d = g_driver.load();
    return d ? *d : g_unattended;
}

Driver* SetDriver(Driver* driver) { return g_driver.exchange(driver); }

} // namespace orn::ui

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    return orn::ui::CurrentDriver().MessageBox(nullptr, CString(text), CString("OrnClient"), type);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return orn::ui::CurrentDriver().MessageBox(owner, CString(text), CString(caption ? caption : "Error"), type);
}

BOOL MessageBeep(UINT type) {
    orn::ui::CurrentDriver().Beep(type);
    return TRUE;
}
