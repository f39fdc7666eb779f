// The additional text message (type 190) sent with an order: made only for
// an order with a number and a date, and told the order's ID, number and date
// when the order is stored.
#include <regex>

#include "entrypoints.h"
#include "form.h"
#include "orderfixture.h"
#include "querytype.h"

using namespace abernyx_test;

namespace {

// Checks the link between an order and its text message, which are stored as two separate queries.
// The order names the message in RefJolvaneID, and saving the order through its form writes the
// order's ID, number and date back into the message. The message is therefore stored first, so
// that its ID exists, and read again from the database after the form has closed. The cases cover
// a message that is there, one that is gone, one whose update the database refuses, and an order
// without a number.
class TextMessage : public OrderFixture {
protected:
    long StoreOrder(const char* messageId) {
        // Works on a copy, so q keeps its own values and can still supply the expected ones, such
        // as DatePlt.
        CLIENT_SQUERY::sQuery order = q;
        order.QueryType = 9;
        order.Account = account;
        order.Err.Status = 16;
        order.InputParams.emplace_back(0, 0, "RefJolvaneID", messageId);
        EXPECT_EQ(1, order.Insert(nullptr, 1));
        return order.ID;
    }
};

TEST_F(TextMessage, AStoredOrderTellsItsMessageWhoItIs) {
    CLIENT_SQUERY::sQuery message;
    message.QueryType = 190;
    message.Account = account;
    message.Err.Status = 16;
    message.InputParams.emplace_back(0, 0, "Text", "ПРИЛОЖЕНИЕ К ПЛАТЕЖУ");
    // An old number is stored so that the save has to replace a value here, while PPID, PPDate and
    // PP_Info have to be added.
    message.InputParams.emplace_back(0, 0, "PPNum", "old");
    ASSERT_EQ(1, message.Insert(nullptr, 1));
    const long order = StoreOrder(std::to_string(message.ID).c_str());
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        // The number is changed on the form, so the message must get the number being saved and
        // not the one stored earlier.
        d.retype(1008, "77");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(order)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery told(message.ID);
    EXPECT_EQ(std::to_string(order), told.param("PPID"));
    EXPECT_EQ("77", told.param("PPNum"));
    EXPECT_EQ(Param("DatePlt"), told.param("PPDate"));
    // The comparison above would also hold if both dates were empty; the pattern rules that out.
    EXPECT_TRUE(std::regex_match(told.param("PPDate"), std::regex(R"(\d\d\.\d\d\.\d{4})")))
        << told.param("PPDate");
    EXPECT_EQ("№ 77 от " + Param("DatePlt"), told.param("PP_Info"));
    EXPECT_EQ("ПРИЛОЖЕНИЕ К ПЛАТЕЖУ", told.param("Text"));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
}

TEST_F(TextMessage, AMessageThatIsGoneIsReportedAndTheOrderStoredAnyway) {
    // No message is stored in this test, so the ID leads nowhere.
    const long order = StoreOrder("9999");
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1009, "250");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(order));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(std::string::npos, LastMessage().find("ID = 9999")) << Cp1251ToUtf8(LastMessage());
    // The new amount, typed as 250 and stored as 250.00, proves that the order was saved in spite
    // of the message box.
    EXPECT_EQ("250.00", test::StoredQuery(order).param("004"));
}

// The message is told in the order's own transaction. When it cannot be
// told, nothing of the new order is kept and the form stays open with the
// error shown; the next OK stores the order once, its message told.
TEST_F(TextMessage, AMessageThatCannotBeToldKeepsNothingAndTheNextSaveStoresOnce) {
    CLIENT_SQUERY::sQuery message;
    message.QueryType = 190;
    message.Account = account;
    message.Err.Status = 16;
    message.InputParams.emplace_back(0, 0, "Text", "ПРИЛОЖЕНИЕ К ПЛАТЕЖУ");
    ASSERT_EQ(1, message.Insert(nullptr, 1));
    // The database refuses the link while this connection's trigger stands.
    auto sql = [](const char* text) {
        MainConnection->SetLangCmd(text);
        return MainConnection->ExecProc();
    };
    // The trigger stops only the row named PPID, so the order's own parameters still go in. ABORT
    // undoes just the failing statement and leaves the transaction open, so the order disappears
    // only if the save itself rolls back.
    ASSERT_EQ(1, sql("CREATE TEMP TRIGGER refuse_link BEFORE INSERT ON OrnQueryInputParam "
                     "WHEN NEW.NameParam = 'PPID' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Set({{"RefJolvaneID", std::to_string(message.ID).c_str()}});
    // The form is opened with ready parameters, one for each that the type defines, filled from q.
    // This is how RefJolvaneID reaches the new order.
    sQueryType type;
    type.QueryType = 9;
    ASSERT_EQ(1, type.LoadParams(0));
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params)
        params.emplace_back(p.NameParam, p.IdParam, p.Type, CString(Param(p.IdParam).c_str()));
    // Counted after the message is stored, so that only the order can change the number.
    const long before = test::queryCount();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(1u, ui.messages().size());
        EXPECT_EQ(before, test::queryCount()) << "the order is kept without its message told";
        EXPECT_EQ("", test::StoredQuery(message.ID).param("PPID"));
        // Dropped while the form is still open, so the second OK repeats the same save with
        // nothing in its way.
        sql("DROP TRIGGER refuse_link");
        d.click(IDOK);
    });
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto open = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, open);
    Account acc = account;
    long id = 0, status = 0;
    ASSERT_EQ(1, open(QUERY_MODE_NEW, &params, &acc, &id, &status, nullptr)) << Cp1251ToUtf8(LastMessage());
    // One more than before: the failed attempt left no order behind and the second stored a single
    // one.
    EXPECT_EQ(before + 1, test::queryCount());
    // The link is checked from both ends, using the ID that the module returned for the new order.
    EXPECT_EQ(std::to_string(id), test::StoredQuery(message.ID).param("PPID"));
    EXPECT_EQ(std::to_string(message.ID), test::StoredQuery(id).param("RefJolvaneID"));
}

TEST_F(TextMessage, WithoutANumberOnlyTheWarningComes) {
    SetEdition(7); // the edition whose form offers the message
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.focus(1008);
        // Home, Shift+End and Delete select and remove the whole number, whatever the form had put
        // there.
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        d.click(1126);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(
            "Для создания/редактирования дополнительного текстового сообщения должны быть заполнены дата и "
            "номер платежа.",
            LastMessage());
        EXPECT_EQ(CString("Предупреждение"), ui.messages().back().caption);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    // The single dialog is the order's own form, so the click on 1126 stopped at the warning.
    EXPECT_EQ(1u, ui.dialogs().size()) << "nothing else opened";
}

} // namespace
