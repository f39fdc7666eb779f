// The query-type record of a module that checks without the application
// frame: read with its definitions the first time it is asked for, and again
// while it holds none.
#pragma once
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"

namespace orn::requests {

template <long QueryType> const sQueryType& TypeRecordOf() {
    static sQueryType type;
    if (type.Params.empty()) {
        type = sQueryType();
        type.QueryType = QueryType;
        type.Load(MainConnection);
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

} // namespace orn::requests
