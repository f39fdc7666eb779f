// What the kit's dialog tests share: the dialogs' templates registered as a
// plug-in's resources would hold them, and a list item chosen by a part of
// its text, as a user picks it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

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

} // namespace kit_test
