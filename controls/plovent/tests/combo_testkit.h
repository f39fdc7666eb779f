// What the list field tests share: SQL on the installation's database with
// text values bound in order, and the texts of a combo's items.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "installation_db.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"

namespace i2test {

inline void Sql(const char* text, std::vector<CString> values = {}) {
    MarvoSql& db = test::database();
    std::vector<std::vector<char>> buffers;
    db.SetLangCmd(text);
    int n = 0;
    for (const CString& v : values) {
        buffers.emplace_back(v.GetString(), v.GetString() + v.GetLength() + 1);
        char name[16];
        std::snprintf(name, sizeof name, "p%d", ++n);
        db.SetParam(name, buffers.back().data());
    }
    ASSERT_EQ(1, db.ExecProc()) << Cp1251ToUtf8(std::string(text));
}

inline std::vector<CString> Items(CComboBox& combo) {
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

} // namespace i2test
