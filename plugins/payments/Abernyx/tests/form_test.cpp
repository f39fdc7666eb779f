// The payment order as a user works with it: opened by the journal's manager
// through the plug-in loaded by name, typed key by key, refused and mended,
// stored, checked again without the form, changed; and never stored when its
// checks cannot run or the bank's database refuses it.
#include <filesystem>

#include "database/database.h"
#include "database/procedure.h"
#include "entrypoints.h"
#include "form.h"
#include "orderfixture.h"

using namespace abernyx_test;

namespace {

class OrderForm : public OrderFixture {
protected:
    OrderForm() { InstallKestlewin(); }

    void InstallKestlewin() {
        std::filesystem::path target(session.installation().path("Kestlewin.so").GetString());
        std::filesystem::remove(target);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, target);
    }
    void RemoveKestlewin() {
        std::filesystem::remove(
            std::filesystem::path(session.installation().path("Kestlewin.so").GetString()));
    }

    // Types a valid order as the user does.
    static void TypeOrder(test::Dialog& d, const char* amount) {
        d.retype(1006, kPayerAcc);
        d.retype(1009, amount);
        d.type(1013, "ООО ПОЛУЧАТЕЛЬ");
        d.type(1018, "190000002");
        d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1016, kPayeeAcc);
        d.type(1023, "ОПЛАТА ПО ДОГОВОРУ 7");
    }

    const Account account{3012, 12345678, 9};
};

TEST_F(OrderForm, ATypedOrderIsRefusedMendedStoredCheckedAndChanged) {
    SetEdition(0);
    int okPresses = 0;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "-15,5");
        d.click(IDOK);
        ++okPresses;
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Необходимо заполнить поле Сумма.", ui.messages().back().text);
        EXPECT_EQ(d.item(1009), ::GetFocus());
        d.retype(1009, "1500,5");
        d.click(IDOK);
        ++okPresses;
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << session.journal().error().GetString();
    EXPECT_EQ(2, okPresses);
    test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(16, q.status());
    EXPECT_EQ(9, q.type());
    EXPECT_EQ("1500.50", q.param("004"));
    EXPECT_EQ("1", q.param("N_plt"));
    EXPECT_EQ("ОПЛАТА ПО ДОГОВОРУ 7", q.param("NaznText"));
    EXPECT_EQ("933", q.param("ISO"));
    EXPECT_EQ(kBic, q.param("MFO2"));

    // The stored order gets the same verdict without the form.
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    CLIENT_SQUERY::sQuery stored = q.record();
    ui.clearMessages();
    EXPECT_EQ(1, check(&stored, nullptr));
    EXPECT_TRUE(ui.messages().empty());

    // Changed: the amount is typed anew and the order keeps its number and status.
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ("1500.50", std::string(d.text(1009).GetString()));
        d.retype(1009, "200");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(q.id()));
    test::StoredQuery changed(q.id());
    EXPECT_EQ("200.00", changed.param("004"));
    EXPECT_EQ(16, changed.status());
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(OrderForm, WithoutTheParameterCheckModuleNothingIsStored) {
    RemoveKestlewin();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(std::string::npos, LastMessage().find("Не могу загрузить модуль проверки параметров"));
    EXPECT_EQ(0, test::queryCount());
}

long RefusingCheckPlt(orn::db::Call&) {
    return -220;
}

// The database's own check: the stored query exists.
long StoredCheckPlt(orn::db::Call& c) {
    orn::db::Statement st(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ?");
    st.Bind(1, c.Long("ID"));
    return st.Step() ? 1 : -220;
}

// Puts a procedure in place for one test.
struct ProcedureSwap {
    ProcedureSwap(const char* name, orn::db::Procedure fn, orn::db::Procedure back) : name(name), back(back) {
        orn::db::Catalogue::Instance().Register(name, fn, orn::db::Access::Read);
    }
    ~ProcedureSwap() { orn::db::Catalogue::Instance().Register(name, back, orn::db::Access::Read); }
    const char* name;
    orn::db::Procedure back;
};

TEST_F(OrderForm, AnOrderTheBanksDatabaseRefusesIsNotKept) {
    ProcedureSwap swap("CheckPlt", RefusingCheckPlt, StoredCheckPlt);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        TypeOrder(d, "10");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(0, test::queryCount());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_EQ(0, test::queryCount());
    EXPECT_FALSE(ui.messages().empty());
}

} // namespace
