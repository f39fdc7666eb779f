// A request plug-in's exchange class as the mail engine holds it: the class
// created by name from the module over the test's database, a request stored
// as sent and waiting for its answer, and readers of what the answer left in
// the database and the documents folder.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pluginlib/classloader.h"
#include "pluginlib/exchange.h"
#include "pluginlib/tests/plugtest.h"

namespace plugtest {

class AnswerExchange : public Db {
protected:
    // Creates the class by its name from the module and opens it over the database.
    void LoadExchange(const char* className, const char* module) {
        loader = std::make_unique<CClassLoader>();
        ASSERT_EQ(1, loader->LoadClass(className, module)) << loader->GetErrorText().GetString();
        exchange = loader->Get<CIClMsgExchange>();
        ASSERT_NE(nullptr, exchange);
        ASSERT_EQ(EXCH_OK, exchange->InitLibrary(sql));
    }
    // A stored request of the type with one parameter, sent; answers its ID.
    long Sent(long type, const char* name, const char* value) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Officer = 1;
        q.Err.Status = 4;
        q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(sql, 1));
        return q.ID;
    }
    std::vector<std::string> Lines(long id) {
        return Column("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = @ID ORDER BY NumLine", id);
    }
    // The query's "status/error type/error code".
    std::string Header(long id) {
        auto r =
            Column("SELECT Status || '/' || ErrorType || '/' || ErrorCode FROM OrnQuery WHERE ID = @ID", id);
        return r.empty() ? "" : r[0];
    }
    std::string Docs(const std::string& name) {
        return std::string(inst.path("Docs").GetString()) + "/" + name;
    }
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    RecordingUi ui;
    std::unique_ptr<CClassLoader> loader;
    CIClMsgExchange* exchange = nullptr;
};

} // namespace plugtest
