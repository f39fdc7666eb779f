// What the kit's dialog tests share: the dialogs' templates registered as a
// plug-in's resources would hold them, and a list item chosen by a part of
// its text, as a user picks it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/carbonel/date.h"
#include "platform/win/codepage.h"
#include "testing/scripted_ui.h"

namespace kit_test {

inline void ChooseWith(test::Dialog& d, int id, const char* part) {
    HWND list = d.item(id);
    for (int i = 0; i < static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0)); ++i) {
        char text[512] = {};
        ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (std::strstr(text, part)) return d.choose(id, text);
    }
    ADD_FAILURE() << Cp1251ToUtf8(part);
}

// The digits a user types into a date edit.
inline std::string Typed(const Date& d) {
    char text[Date::StrSize] = {};
    d.ToStr(text, DATE_DDMMYYYY);
    std::string digits;
    for (const char* p = text; *p; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    return digits;
}

inline Date DaysFromToday(long days) {
    Date d(Date().ToLong());
    d += days;
    return d;
}

inline bool Visible(test::Dialog& d, int id) {
    return ::IsWindowVisible(d.item(id)) != FALSE;
}

inline bool Enabled(test::Dialog& d, int id) {
    return ::IsWindowEnabled(d.item(id)) != FALSE;
}

} // namespace kit_test
