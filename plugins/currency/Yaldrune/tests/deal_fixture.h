// What the deal tests share: an installation with its database, a stored
// application of type 154, answer records as the mail engine builds them, and
// archives made in the test's own folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"
#include "testing/bank/deal_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace yaldrune_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The archive value of an answer: a 4-byte length, little-endian, then the
// bytes (the length given, to make a damaged one).
inline std::string LengthPrefixed(const std::string& bytes, uint32_t length) {
    std::string v;
    for (int i = 0; i < 4; ++i)
        v += static_cast<char>((length >> (8 * i)) & 0xFF);
    return v + bytes;
}
inline std::string LengthPrefixed(const std::string& bytes) {
    return test::DealArchiveValue(bytes);
}

struct DealWorld : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;

    DealWorld() {
        MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    long NewApplication(long status, const char* fullPath = "") {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 154;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = status;
        q.AddParam(sInputParam(0, 0, "NumDoc", "17/2026"));
        q.AddParam(sInputParam(0, 0, "Nerezident", "ООО Партнер"));
        q.AddParam(sInputParam(0, 0, "FullPath", fullPath));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        return q.ID;
    }

    long Status(long id) {
        return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id);
    }
    long Answers(long id) {
        return test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id);
    }

    // A ZIP archive of the items, as bytes.
    std::string Zip(const std::vector<std::pair<std::string, std::string>>& items) {
        const std::string path = std::string(inst.path("made.zip").GetString());
        HZIP zip = nullptr;
        EXPECT_EQ(ZR_OK, ZipCreateFileA(&zip, path.c_str(), nullptr));
        for (auto& [name, data] : items)
            EXPECT_EQ(ZR_OK, ZipAddBufferA(zip, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
        ZipClose(zip);
        std::string bytes = ReadFile(path);
        std::remove(path.c_str());
        return bytes;
    }

    std::string DocsPath(long id) {
        return std::string(inst.path("Docs").GetString()) + "/" + std::to_string(id) + ".zip";
    }
};

// An answer record as the engine hands it to the exchange class: the query's
// ID and status block, each attachment's size as its text and its bytes.
inline CLIENT_SQUERY::sQuery AnswerRecord(long id, const std::vector<std::pair<const char*, std::string>>& files) {
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    q.QueryType = 154;
    q.Err.Status = 18;
    for (auto& [name, bytes] : files) {
        sInputParam p(id, 0, name, CString(std::to_string(bytes.size()).c_str()));
        p.Data = std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
        q.InputParams.push_back(p);
    }
    return q;
}

} // namespace yaldrune_test
