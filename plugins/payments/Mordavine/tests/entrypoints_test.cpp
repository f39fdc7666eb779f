// The plug-in's exports loaded by name: the form entry points and what they
// write back, and the salary list guards of edition 17 with the plug-in's own
// texts.
#include "entrypoints.h"
#include "orderfixture.h"
#include "platform/win/module.h"

using namespace mordavine_test;

namespace {

// Loads the plug-in from the installation's Res directory and calls its exports by name, so a test
// reaches the code the way a host does. The order `q`, the account and the edition come from the
// base fixture.
class CurrencyEntryPoints : public OrderFixture {
protected:
    // The base class is built before `module`, so `session` can already give the path here; on the
    // way out the module goes first, while the session still stands.
    CurrencyEntryPoints() : module(session.installation().path("Res/Mordavine.so").GetString()) {}
    // A salary list (type 61) with a status; its ID.
    long StoreList(long status) {
        CLIENT_SQUERY::sQuery list;
        list.QueryType = 61;
        list.Account = account;
        list.Err.Status = status;
        list.InputParams.emplace_back(0, 0, "RefPltID1", CString("0"));
        // A failed insert is reported here, but the helper goes on and returns whatever ID the
        // list holds.
        EXPECT_EQ(1, list.Insert(nullptr, 1));
        return list.ID;
    }
    CPluginModule module;
};

TEST_F(CurrencyEntryPoints, OnlyNewEditQueryWritesTheNewIdAndStatusBack) {
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    auto addNew = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_TRUE(add && addNew);
    sQueryType type;
    type.QueryType = 18;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    // Builds a fresh list for each call from the description of type 18, with names, ids and types
    // but no values. It reads `type.Params`, so LoadParams must have succeeded before.
    auto params = [&] {
        std::vector<CParam> list;
        for (const auto& d : type.Params)
            list.emplace_back(d.NameParam, d.IdParam, d.Type);
        return list;
    };
    // Registered once and used by both calls below: each opens the form, fills it alike and stores
    // an order of its own.
    ui.onDialog(140, [](test::Dialog& d) {
        d.type(1009, "10");
        d.choose(21049, "SW  (международный)");
        d.type(21028, "DEUTDEFFXXX");
        d.type(21005, kForeignAcc);
        d.type(21024, "MUSTER GMBH");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    Account acc = account;
    std::vector<CParam> first = params();
    EXPECT_EQ(1, add(0, &first, &acc, 0, 0, nullptr));
    EXPECT_EQ(1, test::queryCount());
    std::vector<CParam> second = params();
    // Both start at zero, so the ID and the status 16 expected below can only have come from the
    // call.
    long id = 0, status = 0;
    EXPECT_EQ(1, addNew(0, &second, &acc, &id, &status, nullptr));
    EXPECT_EQ(test::lastQuery().id(), id);
    EXPECT_EQ(16, status);
}

TEST_F(CurrencyEntryPoints, EditionSeventeenKeepsTheOrderWhileItsListIsSent) {
    auto prefDel = module.Entry<PFN_PREFDELQUERY>(ENTRY_PREFDELQUERY);
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    ASSERT_TRUE(prefDel && prefState);
    SetEdition(17);
    const long sent = StoreList(17);
    Set({{"RefSalaryID", std::to_string(sent).c_str()}});
    EXPECT_EQ(0, prefDel(0, &q, nullptr));
    EXPECT_EQ(0, q.Err.ErrorText.Find("Удаление данного документа не возможно, т.к. список на зачисления"));
    EXPECT_EQ(0, prefState(0, &q, 16, nullptr));
    EXPECT_EQ(0, q.Err.ErrorText.Find("Документ не может быть переведен в статус \"Подготовлен\""));
    // The guard looks at the target status too: with the same list at 17, the order may not go
    // back to 16 but may go to 17.
    EXPECT_EQ(1, prefState(0, &q, 17, nullptr));
    // A prepared list lets both happen; an order of no list always may.
    const long prepared = StoreList(16);
    Set({{"RefSalaryID", std::to_string(prepared).c_str()}});
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
    EXPECT_EQ(1, prefState(0, &q, 16, nullptr));
    Set({{"RefSalaryID", "0"}});
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
    // Other editions do not look at the list.
    SetEdition(0);
    // The list that blocked the order under edition 17 is used again, so passing here is due to
    // the edition and not to the list's status.
    Set({{"RefSalaryID", std::to_string(sent).c_str()}});
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
    EXPECT_EQ(1, prefState(0, &q, 16, nullptr));
}

} // namespace
