// What the tests of the application plug-ins share: the journal's window
// with the plug-in modules loaded by name (each freed when the test ends),
// the module's check called on a query record, a query record of a type
// with the values given, and the messages shown, one a line.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "testing/installation_db.h"

namespace jt::requests {

class PluginWindow : public JournalWindow {
protected:
    void TearDown() override {
        for (HMODULE m : modules)
            FreeLibrary(m);
        JournalWindow::TearDown();
    }
    HMODULE Module(const char* name) {
        HMODULE m = LoadLibrary((std::string("Res\\") + name + ".dll").c_str());
        EXPECT_NE(nullptr, m) << name;
        modules.push_back(m);
        return m;
    }
    PFN_CHECKQUERY CheckOf(const char* module) {
        return reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(Module(module), "CheckQuery"));
    }
    long Check(const char* module, CLIENT_SQUERY::sQuery& q) {
        auto check = CheckOf(module);
        return check ? check(&q, nullptr) : 0;
    }
    static CLIENT_SQUERY::sQuery Make(long type,
                                      const std::vector<std::pair<const char*, const char*>>& values) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.SetParams(TypeParams(type));
        for (const auto& [name, value] : values)
            SetValue(q, name, value);
        return q;
    }
    // The denominated currency in force from the date given, or not at all:
    // a bank-wide setting, the administrator's.
    void Denomination(const char* since) {
        test::AdminSql("DELETE FROM AnalyticCodes WHERE AnalyticType = 810 AND AnalyticCode = 27");
        if (since)
            test::AdminSql(
                std::string(
                    "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                    "VALUES (0, 810, 27, 1, '") +
                since + "')");
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    std::vector<HMODULE> modules;
};

} // namespace jt::requests
