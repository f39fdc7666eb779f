// The whole road of a statement request for the tests of the request plug-ins:
// an installation whose mail engine sends to the bank's servers on loopback, a
// bank that answers each request of the routed type with what the test gives,
// and the mail sessions run as the journal starts them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "testing/bank/loopback_bank.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"

namespace statement_road {

using Attachments = std::vector<std::pair<std::string, std::string>>;

inline std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class StatementRoad : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    test::CryptoUser officer{inst, "officer"};
    test::LoopbackBank server{inst.dir().native()};
    std::vector<std::string> requests;
    // The attachments of the bank's answer to the request of that ID.
    std::function<Attachments(long)> answer;

    StatementRoad() {
        MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        test::UseOfficer(inst, officer);
        test::SetClientPassport(test::database(), "Vespiran.dll");
        test::PointClientAt(server);
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // The bank answers a request with what the test gives for it.
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "VPSKREQ"))
                return;
            requests.push_back(raw);
            char subject[64];
            std::snprintf(subject, sizeof subject, "VPSKANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                                 answer ? answer(id) : Attachments{}));
        });
    }

    // The statement requests of the type travel as plain text in this set-up.
    void Route(long type) {
        Sql(("UPDATE OrnQueryTypes SET MailCode = 'VPSKREQ', ShortText3 = 'VPSKANS', Option1 = 1, Option2 = 0 "
             "WHERE QueryType = " +
             std::to_string(type))
                .c_str());
    }

    // What the administrator sets up (the types' mail codes, the users' keys).
    void Sql(const char* text) {
        MarvoSql& sql = test::adminDatabase();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // The bytes of a ZIP archive of the items (name, content).
    std::string Zip(const Attachments& items) {
        const std::string path = std::string(inst.path("made.zip").GetString());
        HZIP zip = nullptr;
        EXPECT_EQ(ZR_OK, ZipCreateFileA(&zip, path.c_str(), nullptr));
        for (const auto& [name, data] : items)
            EXPECT_EQ(ZR_OK, ZipAddBufferA(zip, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
        EXPECT_EQ(ZR_OK, ZipClose(zip));
        return Read(path);
    }

    // The plug-in's form, loaded by name as the journal loads it, stores a new
    // query of the type; the test's dialog script fills the form. Answers the
    // new query's ID.
    long NewQuery(const char* module, long type) {
        sQueryType t;
        t.QueryType = type;
        EXPECT_EQ(1, t.Load(&test::database()));
        EXPECT_EQ(1, t.LoadParams(0, &test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : t.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        HMODULE handle = LoadLibrary(inst.path(module));
        EXPECT_NE(nullptr, handle);
        if (!handle) return 0;
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(handle, ENTRY_ADDEDITQUERY));
        Account account;
        EXPECT_EQ(1, add(0, &params, &account, 0, 0, nullptr));
        FreeLibrary(handle);
        return test::CountRows(("SELECT max(ID) FROM OrnQuery WHERE QueryType = " + std::to_string(type)).c_str());
    }

    // One mail session as the journal starts it, run until it reports its end.
    void RunSession() { test::RunMailSession(); }
};

} // namespace statement_road
