#include "profilefolder.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/afx.h"

namespace {

constexpr size_t kPathSize = 260;

// The text a value is stored as, and the default when it is read.
CString DateText(const Date& d) {
    char buffer[Date::StrSize] = {};
    return d.ToStr(buffer, sizeof buffer, Date::GetFormat());
}
CString MoneyText(const Money& m) {
    char buffer[Money::StrSize] = {};
    return m.ToStr(buffer);
}
CString AccountText(const Account& a) {
    char buffer[Account::StrSize] = {};
    return a.ToStr(buffer, 1);
}
CString DoubleText(double d) {
    CString text;
    text.Format("%f", d);
    return text;
}

void LoadOne(CWinApp& app, const char* section, int kind, const char* key, void* value, int size) {
    switch (kind) {
    case PROFILE_LONG: {
        long& v = *static_cast<long*>(value);
        v = static_cast<long>(static_cast<int>(app.GetProfileInt(section, key, static_cast<int>(v))));
        break;
    }
    case PROFILE_DATE: {
        Date& v = *static_cast<Date*>(value);
        CString text = app.GetProfileString(section, key, DateText(v));
        if (text.IsEmpty()) {
            v.ResetZero(); // an empty date was stored
            break;
        }
        try {
            Date read(text, Date::GetFormat());
            // A text without a date in it reads as the empty date: no date either.
            if (read.ToLong() == 0 && read.TimeToLong() == 0) throw DateError();
            v = read;
        } catch (const DateError&) {
            ::MessageBox(nullptr, "Неверное значение даты. \r\nТекущее значение будет сброшено.", "Ошибка",
                         MB_OK | MB_ICONWARNING);
            v.ResetZero();
        }
        break;
    }
    case PROFILE_TEXT:
    case PROFILE_TEXT_SIZED: {
        if (size <= 0) break;
        char* v = static_cast<char*>(value);
        // The default is the buffer's own text, read within the buffer.
        const CString current(v, static_cast<int>(strnlen(v, static_cast<size_t>(size - 1))));
        CString text = app.GetProfileString(section, key, current);
        const size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(size - 1));
        std::memcpy(v, text.GetString(), n);
        v[n] = '\0';
        break;
    }
    case PROFILE_MONEY: {
        Money& v = *static_cast<Money*>(value);
        CString text = app.GetProfileString(section, key, MoneyText(v));
        try {
            v = Money(text.GetString());
        } catch (const MoneyStrError&) {
            // keeps the amount it had
        }
        break;
    }
    case PROFILE_ACCOUNT: {
        Account& v = *static_cast<Account*>(value);
        CString text = app.GetProfileString(section, key, AccountText(v));
        long b = 0, c = 0, k = 0;
        if (carbonel::ParseAccountText(text, b, c, k)) v.Reset(b, c, k);
        break;
    }
    case PROFILE_BYTE: {
        BYTE& v = *static_cast<BYTE*>(value);
        v = static_cast<BYTE>(app.GetProfileInt(section, key, v));
        break;
    }
    case PROFILE_DOUBLE: {
        double& v = *static_cast<double*>(value);
        CString text = app.GetProfileString(section, key, DoubleText(v));
        v = std::atof(text);
        break;
    }
    }
}

void SaveOne(CWinApp& app, const char* section, int kind, const char* key, void* value, int size) {
    switch (kind) {
    case PROFILE_LONG:
        app.WriteProfileInt(section, key, static_cast<int>(*static_cast<long*>(value)));
        break;
    case PROFILE_DATE:
        app.WriteProfileString(section, key, DateText(*static_cast<Date*>(value)));
        break;
    case PROFILE_TEXT:
    case PROFILE_TEXT_SIZED:
        if (size <= 0) break;
        app.WriteProfileString(
            section, key,
            CString(static_cast<char*>(value),
                    static_cast<int>(strnlen(static_cast<char*>(value), static_cast<size_t>(size - 1)))));
        break;
    case PROFILE_MONEY:
        app.WriteProfileString(section, key, MoneyText(*static_cast<Money*>(value)));
        break;
    case PROFILE_ACCOUNT:
        app.WriteProfileString(section, key, AccountText(*static_cast<Account*>(value)));
        break;
    case PROFILE_BYTE:
        app.WriteProfileInt(section, key, *static_cast<BYTE*>(value));
        break;
    case PROFILE_DOUBLE:
        app.WriteProfileString(section, key, DoubleText(*static_cast<double*>(value)));
        break;
    }
}

template <class Fn> void Walk(const char* section, va_list args, Fn fn) {
    for (;;) {
        int kind = va_arg(args, int);
        if (kind == 0) break;
        const char* key = va_arg(args, const char*);
        if (kind < PROFILE_LONG || kind > PROFILE_TEXT_SIZED) continue;
        void* value = va_arg(args, void*);
        const int size = kind == PROFILE_TEXT_SIZED ? va_arg(args, int) : PROFILE_TEXT_SIZE;
        if (value && key) fn(kind, key, value, size);
    }
}

} // namespace

int LoadProfileValues(const char* section, ...) {
    CWinApp* app = AfxGetApp();
    if (!app) return 0;
    va_list args;
    va_start(args, section);
    Walk(section, args, [&](int kind, const char* key, void* value, int size) {
        LoadOne(*app, section, kind, key, value, size);
    });
    va_end(args);
    return 0;
}

int SaveProfileValues(const char* section, ...) {
    CWinApp* app = AfxGetApp();
    if (!app) return 0;
    va_list args;
    va_start(args, section);
    Walk(section, args, [&](int kind, const char* key, void* value, int size) {
        SaveOne(*app, section, kind, key, value, size);
    });
    va_end(args);
    return 0;
}

int BrowseForFolder(CWnd* owner, char* path, const char* caption, const char* prompt) {
    if (!path) return 0;
    CString start(path);
    if (start.GetLength() > 3 && start[start.GetLength() - 1] == '\\')
        start = start.Left(start.GetLength() - 1);
    orn::ui::FileDialogRequest request;
    request.open = true;
    request.folder = true;
    request.title = caption ? caption : "";
    request.prompt = prompt ? prompt : "";
    request.initialFolder = start;
    std::vector<CString> chosen;
    bool ok = false;
    orn::ui::BeforeUserWait();
    orn::ui::OnUiThread([&] { ok = orn::ui::CurrentDriver().ChooseFile(request, chosen); });
    if (!ok || chosen.empty()) return 0;
    std::snprintf(path, kPathSize, "%s", chosen.front().GetString());
    return 1;
}
