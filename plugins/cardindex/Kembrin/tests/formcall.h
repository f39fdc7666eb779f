// The form entry point of a card-index plug-in called as the journal's
// new, edit and copy commands call it: the module named by the query type,
// loaded by name, and the type's parameter list with the query's values.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/carbonel/account.h"
#include "pluginlib/cparam.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "platform/win/module.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"

namespace cardindex_test {

// The form's answer: 1 stored, 2 cancelled. For edit and copy (modes 1, 2)
// the list carries the values of the query of that ID.
inline int CallForm(test::JournalSession& session, long typeNo, int mode, long id = 0, long status = 0,
                    Account account = Account()) {
    sQueryType type;
    type.QueryType = typeNo;
    EXPECT_EQ(1, type.Load(&test::database()));
    EXPECT_EQ(1, type.LoadParams(0, &test::database()));
    CLIENT_SQUERY::sQuery stored;
    if (id > 0) {
        stored.ID = id;
        EXPECT_EQ(1, stored.Load(&test::database()));
    }
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params) {
        CString value;
        if (id > 0) stored.GetParam(p.IdParam, value);
        params.emplace_back(p.NameParam, p.IdParam, p.Type, value);
    }
    CString path = CString(session.installation().folder()) + "/Res/" + type.Module;
    HMODULE module = LoadLibrary(path);
    EXPECT_NE(nullptr, module) << path.GetString();
    if (!module) return 0;
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    EXPECT_NE(nullptr, add);
    int rc = add ? add(mode, &params, &account, id, status, nullptr) : 0;
    FreeLibrary(module);
    return rc;
}

} // namespace cardindex_test
