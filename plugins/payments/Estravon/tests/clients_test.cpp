// The payment request's directory of regular clients (type 800 without a
// purpose): a client typed in through its dialogs, and a change that writes
// only what the dialog shows into the stored record.
#include <cstring>
#include <string>

#include "core/ostrevan/choiceanalytic.h"
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"
#include "requestworld.h"

namespace estravon_test {
namespace {

class RequestClients : public RequestFixture {
protected:
    // FromHandlePermanent yields the object the dialog itself attached to the window, not a
    // temporary wrapper, so the cast can reach CClientsWnd and its m_clients.
    static CClientsWnd& Grid(test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        EXPECT_NE(nullptr, grid);
        return *grid;
    }
    static bool Exists(long type, long code) {
        sChoiceAnalytic a;
        a.AnalyticType = type;
        a.AnalyticCode = code;
        // Starts as false, so a Select that fails before setting it counts as not stored.
        bool found = false;
        a.Select(0, MainConnection, &found);
        return found;
    }
};

TEST_F(RequestClients, AClientIsAddedWithoutAPurposeAndChangedInPlace) {
    long code = -1;
    int step = 0;
    // One handler serves both openings of the client dialog: the first comes from Add, the second
    // from Change, and step tells them apart.
    ui.onDialog(kRequestClients.clientDialog, [&](test::Dialog& d) {
        if (++step == 1) {
            EXPECT_EQ(nullptr, d.item(IDC_RC_PURPOSE));
            d.type(IDC_RC_NAME, "ооо плательщик");
            d.type(IDC_RC_ACCOUNT, "3012 12345678 9");
            d.retype(IDC_RC_UNN, "190000005");
        } else {
            d.retype(IDC_RC_NAME, "ооо плательщик 2");
        }
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << LastMessage();
    });
    long stored = 0;
    // The list's handler runs inside DoModal and opens the client dialog from there, so both
    // handlers have to be registered before the list is shown.
    ui.onDialog(kRequestClients.listDialog, [&](test::Dialog& d) {
        CClientsWnd& grid = Grid(d);
        d.click(IDC_RC_ADD);
        ASSERT_EQ(1u, grid.GetRowCount());
        // The new record's code is known from the grid alone at this point; the caller's code is
        // set when the list closes with OK.
        stored = grid.m_clients[0].AnalyticCode;
        // What the dialog does not show, set elsewhere on the stored record.
        char text[256];
        // Written straight to the table, behind the grid's back: a change that saved the record as
        // the grid had loaded it would wipe these three values.
        std::snprintf(text, sizeof text,
                      "UPDATE AnalyticCodes SET \"Contents#2\" = '/ДРУГОЕ/', \"RelationAnType#2\" = 4, "
                      "\"RelationAnCode#2\" = 933 WHERE AnalyticType = 800 AND AnalyticCode = %ld",
                      stored);
        ASSERT_EQ(1, Sql(text));
        d.click(IDC_RC_CHANGE);
        d.click(IDOK);
    });
    CClientListDlg list(&code, nullptr, kRequestClients);
    ASSERT_EQ(IDOK, list.DoModal());
    EXPECT_EQ(2, step);
    EXPECT_EQ(stored, code);
    // With no purpose field in the dialog, no record of type 803 appears under the client's code.
    EXPECT_FALSE(Exists(803, code));

    sChoiceAnalytic client;
    client.AnalyticType = 800;
    client.AnalyticCode = code;
    ASSERT_EQ(1, client.Select(0, MainConnection));
    // The name was typed in small letters and is stored in capitals.
    EXPECT_STREQ("ООО ПЛАТЕЛЬЩИК 2", client.AnalyticName);
    EXPECT_STREQ("/ДРУГОЕ/", client.Contents2);
    EXPECT_EQ(4, client.RelationAnType2);
    EXPECT_EQ(933, client.RelationAnCode2);
    EXPECT_NE(nullptr, std::strstr(client.Contents1, "/190000005/"));
}

TEST_F(RequestClients, StoringAChangeKeepsTheStoredRecordsOtherFields) {
    sRegularClient c;
    c.Name = "ООО ПЕРВЫЙ";
    c.Account = kDebtorAcc;
    c.UNN = "190000005";
    c.Purpose = "ОПЛАТА";
    // Storing with true adds the client and fills c.Code, which the statements below and the later
    // change rely on.
    ASSERT_EQ(1, StoreRegularClient(c, true));
    char text[256];
    std::snprintf(text, sizeof text,
                  "UPDATE AnalyticCodes SET \"Contents#3\" = '/ТРЕТЬЕ/', \"RelationAnCode#5\" = 7 "
                  "WHERE AnalyticType = 800 AND AnalyticCode = %ld",
                  c.Code);
    ASSERT_EQ(1, Sql(text));
    c.Name = "ООО ВТОРОЙ";
    c.Purpose = "ДРУГАЯ ОПЛАТА";
    ASSERT_EQ(1, StoreRegularClient(c, false));
    sChoiceAnalytic client;
    client.AnalyticType = 800;
    client.AnalyticCode = c.Code;
    ASSERT_EQ(1, client.Select(0, MainConnection));
    EXPECT_STREQ("ООО ВТОРОЙ", client.AnalyticName);
    // Contents#3 and RelationAnCode#5 have no counterpart set in sRegularClient here, so they
    // survive only if the change starts from the stored record.
    EXPECT_STREQ("/ТРЕТЬЕ/", client.Contents3);
    EXPECT_EQ(7, client.RelationAnCode5);
    sRegularClient read;
    ASSERT_EQ(1, ReadRegularClient(c.Code, read, nullptr));
    EXPECT_EQ(CString("ДРУГАЯ ОПЛАТА"), read.Purpose);

    // A client that is no longer stored is not written anew by a change.
    sRegularClient gone = c;
    gone.Code = 987654;
    // With false the record must exist already: code 987654 has none, so the call reports failure
    // and inserts nothing.
    EXPECT_NE(1, StoreRegularClient(gone, false));
    EXPECT_FALSE(Exists(800, 987654));
}

} // namespace
} // namespace estravon_test
