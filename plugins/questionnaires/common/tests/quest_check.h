// What the questionnaires' check tests share: a database with the countries,
// the bank directory and register 77 waiting for documents; a query made of
// name and value pairs and its values read back; the check run as CheckQuery
// runs it, with the control, tab and message of its refusal.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace quest_test {

// A value of null takes the parameter out of the query.
using Values = std::vector<std::pair<const char*, const char*>>;

// The check the dialog and CheckQuery share; the last argument 0 for a draft.
using CheckRoutine = int (*)(CLIENT_SQUERY::sQuery*, CWnd*, int*, int*, int);

// A line of register 77: the document type and subtype (the form asked for).
struct RegisterLine {
    long type, subtype;
};

class CheckFixture : public ::testing::Test {
protected:
    // Register 77's lines are numbered from 1 in the list's order.
    CheckFixture(long queryType, CheckRoutine check, std::vector<RegisterLine> lines)
        : m_queryType(queryType), m_check(check), m_lines(std::move(lines)) {}

    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();

    void SetUp() override {
        MainConnection = &sql;
        Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
             "(0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 643, 1, 'РОССИЯ')");
        CBankDict::InitDictionary(&sql);
        Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
        std::string docs;
        int num = 0;
        for (const RegisterLine& l : m_lines)
            docs += std::string(docs.empty() ? "" : ", ") + "(77, " + std::to_string(++num) + ", " +
                    std::to_string(l.type) + ", " + std::to_string(l.subtype) + ", 0)";
        Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES " + docs);
    }
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    CLIENT_SQUERY::sQuery Query(const Values& values) const {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = m_queryType;
        for (const auto& [name, value] : values)
            if (value) q.InputParams.emplace_back(0, 0, name, CString(value));
        return q;
    }
    // The value of the last parameter of the name, empty when there is none.
    static std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
        std::string value;
        for (const sInputParam& p : q.InputParams)
            if (std::string(p.Name) == name) value = p.Value.GetString();
        return value;
    }
    // Sets the value of the name, added at the end when the values lack it.
    static void Put(Values& v, const char* name, const char* value) {
        for (auto& p : v)
            if (std::string(p.first) == name) {
                p.second = value;
                return;
            }
        v.emplace_back(name, value);
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // The check of the values: the control and tab (-1 none) it names and a
    // part of its one message; ctrl 0 expects the values to pass.
    void ExpectRefusal(const Values& v, int expectedCtrl, int expectedPage, const char* message) {
        CLIENT_SQUERY::sQuery q = Query(v);
        int ctrl = 0, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(expectedCtrl ? -11 : 1, m_check(&q, nullptr, &ctrl, &page, 1))
            << Cp1251ToUtf8(Messages().c_str());
        EXPECT_EQ(expectedCtrl, ctrl);
        EXPECT_EQ(expectedPage, page);
        EXPECT_EQ(expectedCtrl ? 1u : 0u, ui.messages().size()) << Cp1251ToUtf8(Messages().c_str());
        EXPECT_NE(std::string::npos, Messages().find(message)) << Cp1251ToUtf8(Messages().c_str());
        if (expectedCtrl) {
            EXPECT_EQ("", Param(q, "Version")) << "nothing of the print is written on a refusal";
        }
    }

private:
    long m_queryType;
    CheckRoutine m_check;
    std::vector<RegisterLine> m_lines;
};

} // namespace quest_test
