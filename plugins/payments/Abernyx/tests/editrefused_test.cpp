// An order that is changed and then refused by the bank's database keeps
// what it held before: the change is rolled back, not half stored.
#include "database/database.h"
#include "database/procedure.h"
#include "form.h"
#include "orderfixture.h"

using namespace abernyx_test;

namespace {

// Types an order for 1500,5 into the host dialog and stores it, then swaps the catalogue's
// CheckPlt for a procedure that returns -220 and edits the same order to 200. The stored row is
// read through test::StoredQuery after the first save, while the refused dialog is still open, and
// once more after the edit is over. The swap is a local object, so the first store has to come
// before it is created.
class EditedOrder : public OrderFixture {
protected:
    EditedOrder() { InstallTestCheckModule(); }
};

// The bank's database refuses every order while it is in place.
struct RefusedByTheBank {
    RefusedByTheBank() {
        orn::db::Catalogue::Instance().Register("CheckPlt", Refuse, orn::db::Access::Read, CheckPltRight());
    }
    ~RefusedByTheBank() {
        // Registers this struct's own Stored, not a saved copy of what was there before. As a
        // destructor it also runs when a failed ASSERT leaves the test early.
        orn::db::Catalogue::Instance().Register("CheckPlt", Stored, orn::db::Access::Read, CheckPltRight());
    }
    static long Refuse(orn::db::Call&) { return -220; }
    static orn::db::Right CheckPltRight() {
        return *orn::db::Catalogue::Instance().DeclaredRight("CheckPlt");
    }
    static long Stored(orn::db::Call& c) {
        orn::db::Statement st(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ?");
        st.Bind(1, c.Long("ID"));
        return st.Step() ? 1 : -220;
    }
};

TEST_F(EditedOrder, AChangeTheBanksDatabaseRefusesLeavesTheOrderAsItWas) {
    SetEdition(0);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "1500,5");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << session.journal().error().GetString();
    const long id = test::lastQuery().id();
    ASSERT_EQ("1500.50", test::StoredQuery(id).param("004"));
    const long status = test::StoredQuery(id).status();

    RefusedByTheBank refusing;
    ui.clearMessages();
    bool stayedOpen = false;
    std::string whileOpen;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1009, "200");
        d.click(IDOK);
        // Both values are captured before the cancel, so they show the state left by the refusal
        // itself and not by closing the dialog.
        stayedOpen = !d.ended();
        whileOpen = test::StoredQuery(id).param("004");
        if (!d.ended()) d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(ui.messages().empty());
    EXPECT_EQ("1500.50", whileOpen);
    test::StoredQuery after(id);
    EXPECT_EQ("1500.50", after.param("004"));
    EXPECT_EQ("ОПЛАТА ПО ДОГОВОРУ 7", after.param("NaznText"));
    EXPECT_EQ(status, after.status());
    // Still one row: the refused change neither added a second order nor removed the first.
    EXPECT_EQ(1, test::queryCount());
}

} // namespace
