// A form's OK storing its query: insert for a new query or a copy, update for
// an edit, nothing for any other mode.
#include "formstore.h"

#include <gtest/gtest.h>

#include <string>

#include "database/errors.h"
#include "plugtest.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Checks StoreFormQuery without a dialog, storing small queries and loading them back into fresh
// objects. The mode picks the route: 0 and 2 insert with the last argument as status, 1 updates
// the given id with the given status, and the other modes tried store nothing. Row counts taken
// before and after tell an update from an insert.
class FormStore : public plugtest::Db {
protected:
    long Count() { return std::stol(Column("SELECT COUNT(*) FROM OrnQuery")[0]); }
    static sQuery Filled(const char* value) {
        sQuery q;
        q.QueryType = 25;
        q.SetParams({{"А", "g.A", "C(10)", value}});
        return q;
    }
};

TEST_F(FormStore, NewQueryAndCopyAreInsertedWithTheNewStatus) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        sQuery q = Filled("один");
        // The caller's id and status belong to the edited query, not to a new one.
        ASSERT_EQ(1, StoreFormQuery(q, mode, 999, 30, 17));
        ASSERT_GT(q.ID, 0);
        sQuery back;
        back.ID = q.ID;
        ASSERT_EQ(1, back.Load());
        EXPECT_EQ(17, back.Err.Status);
        EXPECT_EQ(CString("один"), back.InputParams[0].Value);
    }
}

TEST_F(FormStore, EditUpdatesTheGivenQueryWithTheGivenStatus) {
    sQuery first = Filled("один");
    ASSERT_EQ(1, StoreFormQuery(first, 0, 0, 0, 16));
    const long before = Count();

    sQuery edited = Filled("два");
    ASSERT_EQ(1, StoreFormQuery(edited, 1, first.ID, 20, 16));
    // Filled leaves the ID at 0, so it is the store that gives the edited object the id of the
    // query it updated.
    EXPECT_EQ(first.ID, edited.ID);
    EXPECT_EQ(before, Count());
    sQuery back;
    back.ID = first.ID;
    ASSERT_EQ(1, back.Load());
    // The fourth argument, 20, is what gets stored; the 16 meant for new queries plays no part in
    // an update.
    EXPECT_EQ(20, back.Err.Status);
    EXPECT_EQ(CString("два"), back.InputParams[0].Value);
}

TEST_F(FormStore, OtherModesStoreNothing) {
    const long before = Count();
    for (int mode : {-1, 3, 4}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(FormModeStores(mode));
        sQuery q = Filled("один");
        // The answer 0 differs both from the 1 of a store and from an error such as kBadValue.
        EXPECT_EQ(0, StoreFormQuery(q, mode, 5, 20, 17));
        EXPECT_EQ(0, q.ID);
    }
    EXPECT_EQ(before, Count());
}

TEST_F(FormStore, AFailedStoreAnswersItsResult) {
    sQuery q;
    q.QueryType = 25;
    q.SetParams({{"Б", "Bad#Name", "C(5)", "x"}});
    EXPECT_EQ(orn::db::kBadValue, StoreFormQuery(q, 0, 0, 0, 17));
    EXPECT_EQ(orn::db::kBadValue, StoreFormQuery(q, 1, 1, 16, 17));
}

} // namespace
