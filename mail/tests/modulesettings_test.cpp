// The modules a mail session loads by the names the database gives it (the
// passport's crypto module, a mail type's module with its exchange class)
// come from the program folder or its "Res" only: whoever writes a path into
// one of those settings gets nothing loaded, and the session says which
// setting it refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "mail/maildialog.h"
#include "mailworld.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

using namespace mailtest;

namespace {

struct ModuleSettings : MailWorld {
    void SetCryptoModule(const std::string& module) {
        Passport p = *GetPassport();
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "%s", module.c_str());
        UpdatePassport(p);
        *GetPassport() = p;
    }
    // Type 555 offers the tests' exchange object from the module named.
    void SetExchangeModule(const std::string& module) {
        std::string insert = "INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, ShortText3, "
                             "Option1, Option2, ExchangeClass, Module) VALUES (555, 'exchange', 'EXCHSEND', "
                             "'EXCHANS', 0, 0, 'CTestExchange', '" +
                             module + "')";
        Sql(insert.c_str());
    }
    bool Boxed(const char* setting, const std::string& module) const {
        for (const test::MessageRecord& m : boxes)
            if (m.text.Find(setting) >= 0 && m.text.Find(module.c_str()) >= 0) return true;
        return false;
    }
};

// Each module lies where the path leads, so that without the rule it would load.
TEST_F(ModuleSettings, AModulePathInTheDatabaseLoadsNothingAndNamesTheSetting) {
    const std::string elsewhere = inst.path("elsewhere").GetString();
    struct Case {
        const char* setting;
        std::string module; // as written into the setting
        std::string file;   // where the module lies
        bool crypto;
    } cases[] = {
        {"Passport.CryptDLL", elsewhere + "/TestCrypto.dll", "elsewhere/TestCrypto.so", true},
        {"Passport.CryptDLL", "elsewhere\\TestCrypto.dll", "elsewhere/TestCrypto.so", true},
        {"Passport.CryptDLL", "Res/../elsewhere/TestCrypto.dll", "elsewhere/TestCrypto.so", true},
        {"OrnQueryTypes.Module", "elsewhere/TestExchange.dll", "elsewhere/TestExchange.so", false},
        {"OrnQueryTypes.Module", "../Res/TestExchange.dll", "Res/TestExchange.so", false},
    };
    const std::string log = inst.dir().native("exchange.log");
    setenv("ORN_TESTEXCHANGE_LOG", log.c_str(), 1);
    const Passport kept = *GetPassport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        boxes.clear();
        inst.writeFile(c.file.c_str(), ReadFixture(c.crypto ? "TestCrypto.so" : "TestExchange.so"));
        const long order = NewOrder(17); // signed through the passport's crypto module before it changes
        if (c.crypto)
            SetCryptoModule(c.module);
        else
            SetExchangeModule(c.module);
        RunSession();
        EXPECT_TRUE(Boxed(c.setting, c.module)) << (boxes.empty() ? "no box" : Cp1251ToUtf8(boxes[0].text));
        EXPECT_EQ(nullptr, GetModuleHandle(inst.path(c.file.c_str()))) << "the module was loaded";
        EXPECT_FALSE(inst.dir().exists("exchange.log"));
        if (c.crypto) {
            // Without its crypto module the session sends nothing.
            EXPECT_EQ(0u, bank.ReceivedCount());
            EXPECT_EQ(17, Load(order).Err.Status);
        }
        SetCryptoModule(kept.CryptDLL);
        Sql("DELETE FROM OrnQueryTypes WHERE QueryType = 555");
    }
    unsetenv("ORN_TESTEXCHANGE_LOG");
}

// The crypto module's own settings ("Криптозащита") refuse the same path.
TEST_F(ModuleSettings, TheCryptoSettingsButtonRefusesAModulePath) {
    inst.writeFile("elsewhere/TestCrypto.so", ReadFixture("TestCrypto.so"));
    const std::string module = std::string(inst.path("elsewhere").GetString()) + "/TestCrypto.dll";
    SetCryptoModule(module);
    CMailDialog dialog;
    dialog.OnCryptoSettings();
    EXPECT_TRUE(Boxed("Passport.CryptDLL", module));
    EXPECT_EQ(nullptr, GetModuleHandle(inst.path("elsewhere/TestCrypto.so")));
}

} // namespace
