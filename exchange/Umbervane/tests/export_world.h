// The world of the export tests: an installation whose database holds
// received statement queries and their answers, the passport's bank chosen
// per test, and the export library loaded by name as the agent loads it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/carbonel/money.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace umbervane_test {

using Lines = std::vector<std::string>;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture file as CP1251 (fixtures are kept in UTF-8 with LF line ends,
// the files compared are CP866 or CP1251 with CR LF).
inline std::string Fixture(const char* name) {
    return ReadBytes(std::string(UMBERVANE_FIXTURES) + "/" + name);
}

// Compares a written file (as UTF-8) with its fixture. With
// UMBERVANE_UPDATE_FIXTURES set the fixture is written instead, for a
// deliberate change of a layout, to be read over before it is committed.
inline void ExpectFixture(const char* name, const std::string& actual) {
    if (std::getenv("UMBERVANE_UPDATE_FIXTURES")) {
        std::ofstream(std::string(UMBERVANE_FIXTURES) + "/" + name, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(Fixture(name), actual) << name;
}

class ExportWorld : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql* saved = MainConnection;

    ExportWorld() {
        MainConnection = &test::database(inst);
        CCurrencyDictionary::InitDictionary(MainConnection);
        CBankDict::InitDictionary(MainConnection);
        Money::SetDelimDecimal('.');
        Money::SetDelimThousand(',');
        Date::SetSeparator('.');
        GetGlobalData()->NatCurrency = 933;
        std::snprintf(GetGlobalData()->NatCurrencyISO, sizeof GetGlobalData()->NatCurrencyISO, "BYN");
        Bank("ОАО \"Демобанк\"", Date(10, 3, 2026));
    }
    ~ExportWorld() override { MainConnection = saved; }

    // The organisation's bank and operational date, as the passport stores them.
    void Bank(const char* name, const Date& day) {
        Passport p;
        ASSERT_EQ(1, LoadPassport(&p, MainConnection));
        std::snprintf(p.BankName, sizeof p.BankName, "%s", name);
        p.CurrDate = day;
        ASSERT_EQ(1, UpdatePassport(&p));
        *GetPassport() = p;
    }

    void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }

    // A received query of the demo account with its input parameters and answer lines.
    long Query(long id, long type, long status, const std::vector<std::pair<std::string, std::string>>& input,
               const Lines& answers, const char* sent = nullptr) {
        Sql("INSERT INTO OrnQuery (ID, QueryType, Status, AccBalance, AccClient, AccKey" +
            std::string(sent ? ", DateTimeSent" : "") + ") VALUES (" + std::to_string(id) + ", " +
            std::to_string(type) + ", " + std::to_string(status) + ", 3012, 12345678, 9" +
            (sent ? std::string(", '") + sent + "'" : std::string()) + ")");
        int n = 0;
        for (const auto& [name, value] : input)
            Sql("INSERT INTO OrnQueryInputParam (QueryID, NumParam, NameParam, Value) VALUES (" +
                std::to_string(id) + ", " + std::to_string(++n) + ", '" + name + "', '" + value + "')");
        n = 0;
        for (const std::string& line : answers)
            Sql("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (" + std::to_string(id) +
                ", " + std::to_string(++n) + ", '" + line + "')");
        return id;
    }

    std::string File(const std::string& relative) const {
        return ReadBytes(inst.dir().native(relative.c_str()));
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(inst.dir().native(relative.c_str()));
    }
};

} // namespace umbervane_test
