// What the tests of the family's document plug-ins share: the empty parameter
// list of a query type as the journal hands it to a new form, and the reading and setting of a query record's
// parameters by name. Included by one source of each test program.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "journal/tests/journal_fixture.h"
#include "querytype.h"

namespace jt {

namespace requests {

inline std::vector<CParam> TypeParams(long queryType) {
    sQueryType type;
    type.QueryType = queryType;
    type.LoadParams(0, MainConnection, 1);
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    return params;
}

inline std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
    std::string value;
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) value = p.Value.GetString();
    return value;
}

inline void SetValue(CLIENT_SQUERY::sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

} // namespace requests
} // namespace jt
