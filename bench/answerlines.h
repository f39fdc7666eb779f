// The bare read of a query's answer lines that the statement benchmarks
// measure the system against.
#pragma once

#include "platform/marvosql/marvosql.h"

namespace orn::bench {

// The lines as they come, nothing made of them, on a connection of the read's
// own; the number of lines read.
inline long BareAnswerRead(long id) {
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    static char line[64 * 1024 + 1];
    long count = 0;
    own.SetProcCmd("OrnQueryAnswerList");
    own.SetParam("ID", &id);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(line, 64 * 1024);
            while (own.Fetch())
                ++count;
        }
    return count;
}

} // namespace orn::bench
