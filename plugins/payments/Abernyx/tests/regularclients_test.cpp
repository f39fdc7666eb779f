// The plug-ins' own list of regular clients as the user keeps it: clients
// typed in, changed, filtered, sorted by the headers, deleted and chosen.
#include <algorithm>
#include <string>

#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "platform/grid/gridinput.h"
#include "orderfixture.h"
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"
#include "platform/win/resources/resources.h"

using namespace abernyx_test;

namespace {

// Clients are either stored directly or typed into the dialogs, and the helpers read the grid's
// own objects. Each test registers its dialog handlers before DoModal, because that call does not
// return until a handler has closed the list.
class RegularClients : public OrderFixture {
protected:
    // A client stored as the form's "Внести в список" stores one.
    long Store(const char* name, long bank, const char* account, const char* unp,
               const char* purpose = "ОПЛАТА") {
        sRegularClient c;
        c.Name = name;
        c.BankCode = bank;
        c.Account = account;
        c.UNN = unp;
        c.Purpose = purpose;
        EXPECT_EQ(1, StoreRegularClient(c, true));
        // Storing puts the new client's code into the record; the tests use it to tell apart
        // clients of the same name.
        return c.Code;
    }

    // Picks the bank list's item of a bank code.
    static void ChooseBank(test::Dialog& d, long code) {
        // The bank's code is kept as the item's data, while the test dialog chooses by text. So
        // the item is found by its data first and its text is then used for the choice.
        HWND combo = d.item(IDC_RC_BANK);
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (::SendMessage(combo, CB_GETITEMDATA, i, 0) == code) {
                char text[256] = {};
                ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                d.choose(IDC_RC_BANK, text);
                return;
            }
        ADD_FAILURE() << "no bank " << code;
    }

    static CClientsWnd& Grid(test::Dialog& d) {
        // The permanent map gives the very object the dialog created. A temporary wrapper would be
        // a plain CWnd and the cast would fail.
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        EXPECT_NE(nullptr, grid);
        return *grid;
    }
    static std::vector<std::string> Names(CClientsWnd& grid) {
        std::vector<std::string> names;
        // Sorting and filtering change m_clients itself, so its order is the one the user sees.
        for (const auto& c : grid.m_clients)
            names.push_back(c.AnalyticName);
        return names;
    }

    // A bank code of the dictionary the lists offer.
    long AnyBank() {
        std::vector<sChoiceAnalytic> banks;
        LoadChoiceAnalytics(banks, 3, MainConnection, 1);
        EXPECT_FALSE(banks.empty());
        return banks.empty() ? 0 : banks.front().AnalyticCode;
    }
};

TEST_F(RegularClients, AClientTypedInIsStoredWholeChangedAndChosen) {
    const long bank = AnyBank();
    // 19 characters before the filling and 571 in it make 590, the most the field takes. The "/"
    // matters because the store uses the same character around its pieces.
    const std::string purpose = "ОПЛАТА/ПО ДОГОВОРУ " + std::string(571, 'X'); // 590 characters with the "/"
    long code = -1;
    // Adding and changing open the same dialog and so the same handler; the counter tells the two
    // apart, and at the end shows that it opened exactly twice.
    int step = 0;
    ui.onDialog(IDD_REGULAR_CLIENT, [&](test::Dialog& d) {
        ++step;
        if (step == 1) {
            EXPECT_EQ(CString("Постоянный клиент"), d.caption());
            d.type(IDC_RC_NAME, "ооо ромашка");
            // Enter in a field moves on; nothing is stored yet.
            d.focus(IDC_RC_NAME);
            d.press(VK_RETURN);
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(IDC_RC_BANK, d.focusId());
            ChooseBank(d, bank);
            d.retype(IDC_RC_UNN, "190000005");
            d.type(IDC_RC_CBU, "1234");
            d.type(IDC_RC_PURPOSE, (purpose + "YZ").c_str()); // the edit stops at 590
            d.click(IDOK);
            return;
        }
        // Opened again to change it: the purpose comes back whole, its "/" kept.
        EXPECT_EQ(CString("ООО РОМАШКА"), d.text(IDC_RC_NAME));
        // Four digits were typed and three were kept. The name, typed in small letters, came back
        // in capitals.
        EXPECT_EQ(CString("123"), d.text(IDC_RC_CBU));
        EXPECT_EQ(purpose, std::string(d.text(IDC_RC_PURPOSE).GetString()));
        d.retype(IDC_RC_NAME, "ооо ромашка плюс");
        d.click(IDOK);
    });
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Список постоянных клиентов"), d.caption());
        CClientsWnd& grid = Grid(d);
        EXPECT_EQ(0u, grid.GetRowCount());
        // The click returns only when the nested dialog is closed, so the new row can be checked
        // at once.
        d.click(IDC_RC_ADD);
        ASSERT_EQ(1u, grid.GetRowCount());
        EXPECT_EQ(1, grid.CurrentRow());
        d.click(IDC_RC_CHANGE);
        char cell[1024] = {};
        CGXStyle style;
        // Row 0 holds the headers, so the first client is row 1.
        EXPECT_STREQ("ООО РОМАШКА ПЛЮС", grid.GetString(1, 1, cell, style));
        EXPECT_EQ(std::to_string(bank), grid.GetString(1, 3, cell, style));
        EXPECT_STREQ("190000005", grid.GetString(1, 4, cell, style));
        d.click(IDOK);
    });
    CClientListDlg list(&code, nullptr);
    ASSERT_EQ(IDOK, list.DoModal());
    EXPECT_EQ(2, step);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());

    // The store holds the purpose in its three pieces of 248, 248 and the rest,
    // each between "/": a "/" of the text is kept as "~".
    sChoiceAnalytic stored;
    stored.AnalyticType = 803;
    stored.AnalyticCode = code;
    ASSERT_EQ(1, stored.Select(0, MainConnection));
    // Of the 590 characters the first two pieces take 248 each and the last 94; with a "/" on both
    // sides that makes 250, 250 and 96.
    EXPECT_EQ(250u, std::strlen(stored.Contents1));
    EXPECT_EQ(250u, std::strlen(stored.Contents2));
    EXPECT_EQ(96u, std::strlen(stored.Contents3));
    EXPECT_EQ(0, std::string(stored.Contents1).find("/ОПЛАТА~ПО ДОГОВОРУ "));
    sRegularClient read;
    ASSERT_EQ(1, ReadRegularClient(code, read, nullptr));
    EXPECT_EQ(CString("ООО РОМАШКА ПЛЮС"), read.Name);
    EXPECT_EQ(bank, read.BankCode);
    // Reading joins the pieces and turns "~" back into "/", so the purpose equals what was typed.
    EXPECT_EQ(purpose, std::string(read.Purpose.GetString()));
}

TEST_F(RegularClients, HeadersSortInTurnAndAFilterFindsNamesInAnyCase) {
    const long bank = AnyBank();
    Store("БЕТА", bank, "3012000000002", "190000046");
    const long alpha2 = Store("АЛЬФА", bank, "3012000000002", "190000005");
    Store("АЛЬФА", 0, "3012000000001", "190000020");
    Store("ГАММА", 0, "3012000000001", "190000004");
    // A code set before the list opens selects that client's row. It is also the value that must
    // be unchanged after Cancel.
    long code = alpha2;
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        CClientsWnd& grid = Grid(d);
        // The caller's client is current.
        ASSERT_NE(0u, grid.CurrentRow());
        EXPECT_EQ(alpha2, grid.ClientAt(grid.CurrentRow())->AnalyticCode);
        // By account, then by name among equal accounts.
        gx::input::Click(grid, 0, 2);
        gx::input::Click(grid, 0, 1);
        // АЛЬФА is there twice, once under each account, so the names alone do not show which
        // comes first; the account of the first row is checked as well.
        EXPECT_EQ((std::vector<std::string>{"АЛЬФА", "ГАММА", "АЛЬФА", "БЕТА"}), Names(grid));
        EXPECT_EQ("3012000000001", std::string(RegularClientPart(grid.m_clients[0], 1)));
        // A press on a data cell starts a new order: by name alone.
        gx::input::Click(grid, 2, 2);
        gx::input::Click(grid, 0, 1);
        EXPECT_EQ((std::vector<std::string>{"АЛЬФА", "АЛЬФА", "БЕТА", "ГАММА"}), Names(grid));

        ui.onDialog(IDD_REGULAR_CLIENTS_FILTER, [&](test::Dialog& f) {
            EXPECT_FALSE(f.isVisible(IDC_RC_ACCOUNT));
            // Small letters from the middle of the name: the filter looks for a part of the name,
            // not for its beginning.
            f.type(IDC_RC_NAME, "льф");
            f.click(IDOK);
        });
        d.click(IDC_RC_FILTER);
        EXPECT_EQ((std::vector<std::string>{"АЛЬФА", "АЛЬФА"}), Names(grid));
        ui.onDialog(IDD_REGULAR_CLIENTS_FILTER, [&](test::Dialog& f) {
            // The filter keeps its last name when opened again, so the text is selected and
            // deleted first. With "льф" still there, only one of the bank's two clients would be
            // left.
            f.focus(IDC_RC_NAME);
            f.press(VK_HOME);
            f.press(VK_END, test::Shift);
            f.press(VK_DELETE);
            ChooseBank(f, bank);
            f.click(IDOK);
        });
        d.click(IDC_RC_FILTER);
        EXPECT_EQ(2u, grid.GetRowCount()); // the bank's two clients
        d.click(IDCANCEL);
    });
    CClientListDlg list(&code, nullptr);
    EXPECT_EQ(IDCANCEL, list.DoModal());
    EXPECT_EQ(alpha2, code);
}

TEST_F(RegularClients, DeletingTheLastRowLeavesTheNewLastRowCurrent) {
    Store("АЛЬФА", 0, "3012000000001", "190000020");
    Store("БЕТА", 0, "3012000000002", "190000005");
    const long last = Store("ГАММА", 0, "3012000000003", "190000046");
    long code = last;
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        CClientsWnd& grid = Grid(d);
        ASSERT_EQ(3, grid.CurrentRow());
        // The Delete key asks the same question as the button, and Cancel must leave all three
        // rows.
        ui.answer(IDCANCEL);
        gx::input::Press(VK_DELETE);
        EXPECT_EQ(3u, grid.GetRowCount());
        ui.answer(IDOK);
        d.click(IDC_RC_DELETE);
        EXPECT_EQ(2u, grid.GetRowCount());
        // Row 3 no longer exists, so the current row moves up to 2, and the OK that follows
        // chooses that client.
        EXPECT_EQ(2, grid.CurrentRow());
        d.click(IDOK);
    });
    CClientListDlg list(&code, nullptr);
    ASSERT_EQ(IDOK, list.DoModal());
    // One question for the key and one for the button. Neither deletion goes without being asked.
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ("Вы действительно хотите удалить постоянного клиента ГАММА?", ui.messages()[0].text.str());
    EXPECT_EQ(CString("Подтвердите!"), ui.messages()[0].caption);
    EXPECT_NE(last, code);
    // Both records are closed, not left half deleted.
    for (long type : {800L, 803L}) {
        sChoiceAnalytic r;
        r.AnalyticType = type;
        r.AnalyticCode = last;
        // Deleting does not remove the records: they can still be selected by their code, and only
        // IsOpen turns 0.
        ASSERT_EQ(1, r.Select(0, MainConnection));
        EXPECT_EQ(0, r.IsOpen) << type;
    }
}

TEST_F(RegularClients, AnEmptyListChoosesNothing) {
    long code = -1;
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        EXPECT_EQ(0u, Grid(d).CurrentRow());
        // With no current row there is nothing to choose, so OK leaves the list open and only
        // Cancel ends it. The caller's code stays -1.
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    CClientListDlg list(&code, nullptr);
    EXPECT_EQ(IDCANCEL, list.DoModal());
    EXPECT_EQ(-1, code);
}

// The journal's choice of queries and the plug-in's list share the number
// 3712: each is found only while its own module is the current one.
TEST_F(RegularClients, TheListAndTheJournalsChoiceKeepTheirOwnDialog3712) {
    CPluginModule journal(session.installation().path("Raventhal.so").GetString());
    CPluginModule plugin(session.installation().path("Res/Abernyx.so").GetString());
    ASSERT_TRUE(journal && plugin);
    {
        // The module is current only as long as this object lives, so the block ends the plug-in's
        // turn before the journal's begins.
        CModuleResourceManage current(plugin.Handle());
        // The search is by number alone, so the caption is what tells which module's dialog was
        // found.
        const auto* d = orn::res::FindDialog(MAKEINTRESOURCE(3712));
        ASSERT_NE(nullptr, d);
        EXPECT_STREQ("Список постоянных клиентов", d->caption);
    }
    CModuleResourceManage current(journal.Handle());
    const auto* d = orn::res::FindDialog(MAKEINTRESOURCE(3712));
    ASSERT_NE(nullptr, d);
    EXPECT_STREQ("Запрос типа", d->caption);
}

} // namespace
