// Calls of stored procedures as the modules make them, for the tests.
#pragma once
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/marvosql/marvosql.h"

namespace dbtest {

// True when the tests run against a database server (ORN_TEST_ENGINE).
inline bool OnServer() {
    const char* engine = std::getenv("ORN_TEST_ENGINE");
    return engine && std::string(engine) == "postgresql";
}

using Arg = std::variant<long, double, std::string>;
struct Param {
    Param(const char* n, long v) : name(n), value(v) {}
    Param(const char* n, double v) : name(n), value(v) {}
    Param(const char* n, std::string v) : name(n), value(std::move(v)) {}
    const char* name;
    Arg value;
};
using Rows = std::vector<std::vector<std::string>>;

struct Answer {
    long rc = 0;
    Rows rows;    // every row of every row result, columns as text
    Rows outputs; // the output-parameter row
};

// The first n columns of each row (a call binds more than a result has).
inline Rows Columns(Rows rows, size_t n) {
    for (auto& row : rows)
        row.resize(n);
    return rows;
}

// Runs a procedure (or a language command when lang is set): inputs from the
// list, outputs named in outs as texts of 255 characters; every column bound as
// a text of 255 characters.
inline Answer Call(MarvoSql& sql, const char* name, std::vector<Param> in, std::vector<const char*> outs = {},
                   bool lang = false) {
    Answer a;
    if (lang)
        sql.SetLangCmd(name);
    else
        sql.SetProcCmd(name);
    std::vector<std::string> texts(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (auto l = std::get_if<long>(&in[i].value))
            sql.SetParam(in[i].name, l);
        else if (auto d = std::get_if<double>(&in[i].value))
            sql.SetParam(in[i].name, d);
        else
            sql.SetParam(in[i].name, std::get<std::string>(in[i].value).c_str());
    }
    std::vector<std::vector<char>> outBufs(outs.size(), std::vector<char>(256));
    for (size_t i = 0; i < outs.size(); ++i)
        sql.SetParam(outs[i], outBufs[i].data(), CS_RETURN, 256);
    if (!sql.Send()) {
        a.rc = sql.GetReturnValue();
        return a;
    }
    constexpr int kColumns = 25;
    std::vector<std::vector<char>> cols(kColumns, std::vector<char>(256));
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT && sql.ResType != CS_PARAM_RESULT) continue;
        sql.Flush();
        for (auto& c : cols)
            sql.Bind(c.data(), 255);
        while (sql.Fetch()) {
            std::vector<std::string> row;
            for (auto& c : cols)
                row.emplace_back(c.data());
            (sql.ResType == CS_ROW_RESULT ? a.rows : a.outputs).push_back(std::move(row));
        }
    }
    a.rc = sql.GetReturnValue();
    return a;
}

inline long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

inline std::string Scalar(MarvoSql& sql, const char* text, std::vector<Param> in = {}) {
    Answer a = Call(sql, text, std::move(in), {}, true);
    return a.rows.empty() ? std::string("<no row>") : a.rows[0][0];
}

} // namespace dbtest
