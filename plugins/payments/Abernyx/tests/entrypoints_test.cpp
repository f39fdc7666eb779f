// The entry points the journal calls around deleting an order and changing
// its state, keeping the salary list it is attached to consistent.
#include "core/tevrand/classbroker.h"
#include "entrypoints.h"
#include "orderfixture.h"

using namespace abernyx_test;

namespace {

// Loads the plug-in from Res/Abernyx.so and calls its exported functions directly on the fixture's
// order q, with no journal or form between. An order and its salary list name each other: the
// order holds the list's ID in RefSalaryID, the list holds the order's in RefPltID1. The delete
// and state functions answer 1 to allow and 0 to refuse, with the reason left in q.Err.ErrorText,
// and their tests choose an edition before calling them.
class OrderLinks : public OrderFixture {
protected:
    OrderLinks() : module(session.installation().path("Res/Abernyx.so").GetString()) {}

    // A salary list (type 61) in a status, naming the order on side 1.
    long StoreList(long status, long orderId) {
        CLIENT_SQUERY::sQuery list;
        list.QueryType = 61;
        list.Err.Status = status;
        list.InputParams.emplace_back(0, 0, "RefPltID1", CString(std::to_string(orderId).c_str()));
        list.InputParams.emplace_back(0, 0, "DatePP", "01.03.2017");
        list.InputParams.emplace_back(0, 0, "N_poruch", "12");
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one. The ID returned below is what the tests put into
        // RefSalaryID.
        EXPECT_EQ(1, list.Insert(nullptr, 1));
        return list.ID;
    }

    CPluginModule module;
};

TEST_F(OrderLinks, AnOrderOfASentListStaysAndADeletedOneLeavesTheList) {
    SetEdition(17);
    auto prefDel = module.Entry<PFN_PREFDELQUERY>(ENTRY_PREFDELQUERY);
    auto postDel = module.Entry<PFN_POSTDELQUERY>(ENTRY_POSTDELQUERY);
    ASSERT_TRUE(prefDel && postDel);
    q.ID = 500;

    const long sent = StoreList(17, q.ID);
    Set({{"RefSalaryID", std::to_string(sent).c_str()}});
    // A list in status 17 holds on to its order; the list in status 16 further down lets the order
    // go.
    EXPECT_EQ(0, prefDel(0, &q, nullptr));
    EXPECT_NE(-1, q.Err.ErrorText.Find("уже подготовлен к отправке"));

    const long prepared = StoreList(16, q.ID);
    Set({{"RefSalaryID", std::to_string(prepared).c_str()}});
    q.Err.ErrorText.Empty();
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
    postDel(0, &q, nullptr);
    // Read back only after both calls, so the list is seen as a completed delete leaves it: link,
    // date and number empty.
    test::StoredQuery list(prepared);
    EXPECT_EQ("", list.param("RefPltID1"));
    EXPECT_EQ("", list.param("DatePP"));
    EXPECT_EQ("", list.param("N_poruch"));

    Set({{"RefSalaryID", "99999"}});
    // A nonzero ID with no list behind it refuses the delete and is named in the text, while "0"
    // below means no list at all and allows it.
    EXPECT_EQ(0, prefDel(0, &q, nullptr));
    EXPECT_NE(-1, q.Err.ErrorText.Find("ID = 99999"));
    Set({{"RefSalaryID", "0"}});
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
}

TEST_F(OrderLinks, BackToPreparedOnlyWithAPreparedList) {
    SetEdition(1);
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    ASSERT_NE(nullptr, prefState);
    Set({{"RefSalaryID", std::to_string(StoreList(17, 1)).c_str()}});
    // The list stays in status 17 for both calls, so it is the requested status that decides: 16
    // is refused, 17 is allowed.
    EXPECT_EQ(0, prefState(0, &q, 16, nullptr));
    EXPECT_NE(-1, q.Err.ErrorText.Find("должен быть в статусе \"Подготовлен\""));
    EXPECT_EQ(1, prefState(0, &q, 17, nullptr));
}

TEST_F(OrderLinks, EditionNineSendsABudgetOrderOnlyWithItsRegister) {
    SetEdition(9);
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    // The register is announced by ReestrSign but its table is empty.
    Set({{"Plat1", "4701"}, {"ReestrSign", "1"}, {"_Table1", ""}});
    EXPECT_EQ(0, prefState(0, &q, 17, nullptr));
    EXPECT_NE(-1, q.Err.ErrorText.Find("Plat1) = 4701"));
    EXPECT_NE(-1, q.Err.ErrorText.Find("Платежное поручение № 12."));
}

TEST_F(OrderLinks, ThePrintClassIsOffered) {
    auto classInfo = module.Entry<PFN_CLASSINFO>(ENTRY_CLASSINFO);
    ASSERT_NE(nullptr, classInfo);
    CRuntimeClass* cls = nullptr;
    CString description;
    classInfo("CQueryPrint", cls, &description);
    EXPECT_NE(nullptr, cls);
    EXPECT_EQ("Класс просмотра запроса", std::string(description.GetString()));
}

// CheckQuery checks the order it is given, it does not rewrite it: an imported
// order's salary list link and its purpose stay as the caller holds them, while
// what the check completes still comes back.
TEST_F(OrderLinks, CheckQueryLeavesTheCallersLinkAndPurpose) {
    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_TRUE(check);
    const struct {
        const char* what;
        int edition;
        std::vector<std::pair<const char*, const char*>> set;
    } cases[] = {
        {"a salary list link", 17, {{"RefSalaryID", "42"}}},
        {"a purpose the list put in",
         2,
         {{"DopParam", "Sal=12"}, {"NaznText", "ЗАРПЛАТА ЗА ОПЛАТА ТРУДА ЗА МАРТ"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        // Emptied so that the check has something to complete. Finding 933 there afterwards proves
        // the check did its work, so the untouched fields are not merely the result of a call that
        // did nothing.
        Set({{"ISO", ""}});
        for (const auto& [name, value] : c.set)
            Set({{name, value}});
        // The verdict is ignored on purpose: only what the order holds afterwards matters here.
        check(&q, nullptr);
        for (const auto& [name, value] : c.set)
            EXPECT_EQ(value, Param(name)) << name;
        EXPECT_EQ("933", Param("ISO")) << "completed by the check";
    }
}

} // namespace
