// The tests' world: a temporary installation whose database is the main
// connection, and small readers of what the dictionaries stored.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/marvosql/marvosql.h"

namespace dicttest {

class Db : public ::testing::Test {
protected:
    void SetUp() override {
        sql = &test::database(inst);
        MainConnection = sql;
    }
    void TearDown() override { MainConnection = nullptr; }

    // One code as the database holds it (task 0); IsOpen 255 when missing.
    sChoiceAnalytic Code(long type, long code) {
        sChoiceAnalytic a;
        a.AnalyticType = type;
        a.AnalyticCode = code;
        if (a.Select(0, sql) != 1) a.IsOpen = 255;
        return a;
    }
    // The open codes of a type.
    std::vector<sChoiceAnalytic> Open(long type) {
        std::vector<sChoiceAnalytic> list;
        LoadChoiceAnalytics(list, type, sql, 1);
        return list;
    }
    static std::string Part(sChoiceAnalytic a, int n) {
        char buffer[sChoiceAnalytic::kContentsPartSize] = {};
        a.GetContentsPart(n, buffer, sizeof(buffer));
        return buffer;
    }

    test::Installation inst;
    MarvoSql* sql = nullptr;
};

} // namespace dicttest
