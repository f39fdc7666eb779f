// What the tests of the guarantee application plug-ins share: query records
// of a type filled from a table of values, the journal's parameter list of a
// record, and a parameter's value.
#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pluginlib/cparam.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace apptest {

using Values = std::map<std::string, std::string>;

inline std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return "<none>";
}

// A record with every parameter of the type, the values given filled.
inline CLIENT_SQUERY::sQuery TypeQuery(long type, const Values& values) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = type;
    sQueryType t;
    t.QueryType = type;
    t.LoadParams(0, MainConnection, 1);
    for (const auto& d : t.Params) {
        auto it = values.find(d.IdParam);
        q.InputParams.emplace_back(0, 0, d.IdParam, CString(it == values.end() ? "" : it->second.c_str()));
    }
    return q;
}

// The journal's list for the record: the type's definitions with its values.
inline std::vector<CParam> TypeParams(const CLIENT_SQUERY::sQuery& q) {
    sQueryType t;
    t.QueryType = q.QueryType;
    t.LoadParams(0, MainConnection, 1);
    std::vector<CParam> list;
    for (const auto& d : t.Params) {
        CString value;
        q.GetParam(d.IdParam, value);
        list.emplace_back(d.NameParam, d.IdParam, d.Type, value);
    }
    return list;
}

// The bank's countries the beneficiary is chosen from (analytic type 18), as
// the bank sends them: the name upper-case, the English name third.
inline void InsertCountries() {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, \"Contents#1\") VALUES "
        "(0, 18, 112, 1, 'БЕЛАРУСЬ', 'BY/BLR/BELARUS'), (0, 18, 643, 1, 'РОССИЯ', 'RU/RUS/RUSSIA'), "
        "(0, 18, 428, 1, 'ЛАТВИЯ', 'LV/LVA/LATVIA'), (0, 18, 440, 1, 'ЛИТВА', 'LT/LTU/LITHUANIA'), "
        "(0, 18, 616, 1, 'ПОЛЬША', 'PL/POL/POLAND'), (0, 18, 276, 1, 'ГЕРМАНИЯ', 'DE/DEU/GERMANY')");
    ASSERT_EQ(1, MainConnection->ExecProc());
}

inline Values With(Values base, const Values& changes) {
    for (const auto& [k, v] : changes)
        base[k] = v;
    return base;
}

// A check's refusal: the values changed from a valid application, the
// control the check names, a part of its message.
struct Refusal {
    Values changes;
    int control;
    const char* message;
};

// Each case refused with one message holding its text, at its control, and
// the form's version written whatever the result.
inline void ExpectRefusals(test::ScriptedUi& ui, long type, const Values& valid,
                           const std::vector<Refusal>& cases,
                           const std::function<long(CLIENT_SQUERY::sQuery&, int*)>& check,
                           const char* version) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Refusal& c : cases) {
        ui.clearMessages();
        CLIENT_SQUERY::sQuery q = TypeQuery(type, With(valid, c.changes));
        int control = 0;
        EXPECT_EQ(-11, check(q, &control)) << c.message;
        EXPECT_EQ(c.control, control) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(version, Param(q, "Version"));
    }
}

} // namespace apptest
