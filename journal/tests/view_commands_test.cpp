// The journal view's context menu, its rights on other officers' queries,
// online types, signing, the signatures list, other modules' windows and
// letters removed from the local mail folder, as the user meets them.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../resource.h"
#include "../textcolors.h"
#include "../viewtools.h"
#include "journal_window_fixture.h"
#include "passport.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace jt {
namespace {

struct ShownItem {
    UINT id;
    std::string text;
    bool enabled;
};

class ViewCommands : public JournalWindow {
protected:
    // The context menu at the current row, as a right click on it shows it,
    // or as a key given by press does.
    std::vector<ShownItem> ContextMenu(const std::function<void()>& press = nullptr) {
        std::vector<ShownItem> items;
        auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                char text[256] = {};
                ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                items.push_back({::GetMenuItemID(menu, i), text, !(state & MF_GRAYED)});
            }
            return 0;
        });
        if (press)
            press();
        else
            view()->OnRButtonClickedRowCol(1, 1, 0, CPoint(5, 5));
        orn::menu::SetPopupChooser(previous);
        return items;
    }
    void AddType(long type, const char* name, const char* extra = "") {
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Option1, AccountKind" +
                          std::string(*extra ? ", " : "") + extra + ") VALUES (" + std::to_string(type) +
                          ", '" + name + "', 0, 0" +
                          (*extra ? std::string(", ") + (std::string(extra) == "MailCode" ? "'LETTER'" : "1")
                                  : "") +
                          ")"));
    }
    void UseSigner(const char* code, const char* text) {
        const std::string target = std::string(session.installation().path("Jorrinth.so"));
        std::filesystem::remove(target);
        std::filesystem::copy_file(RAVENTHAL_CODESIGNER_MODULE, target);
        setenv("RAVENTHAL_SIGN_CODE", code, 1);
        setenv("RAVENTHAL_SIGN_TEXT", text, 1);
    }
    long SignatureCount(long id) {
        long n = 0;
        sql.SetLangCmd("SELECT count(*) FROM OrnQuerySign WHERE QueryID = ?");
        sql.SetParam("1", &id);
        sql.Send();
        while (sql.Exec())
            if (sql.ResType == 4040) {
                sql.Bind(&n);
                while (sql.Fetch()) {
                }
            }
        return n;
    }
};

size_t IndexOf(const std::vector<ShownItem>& items, UINT id) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) return i;
    return items.size();
}

TEST_F(ViewCommands, TheContextMenuFollowsTypeStateAndEdition) {
    AddType(36, "Аккредитив");
    AddType(70, "Отзыв документа");
    Store(36, {{"Subject", "в обработке"}}, 71, GetGlobalData()->CurrOfficer, "2026-01-05 10:00:00.000");
    Store(36, {{"Subject", "исполнен"}}, 4, GetGlobalData()->CurrOfficer, "2026-01-06 10:00:00.000");
    Open(36);
    doc()->m_BankNo = 8;
    view()->SetCurrentCell(1, 1);
    auto items = ContextMenu();
    const size_t list = IndexOf(items, ID_Q_PRINT_LIST);
    ASSERT_LT(list + 2, items.size());
    EXPECT_EQ("Заявление на изменение условий аккредитива", items[list + 1].text);
    EXPECT_EQ("Просмотр сообщений по аккредитиву", items[list + 2].text);
    EXPECT_EQ("Обработать\tEnter", items[IndexOf(items, ID_Q_EDIT)].text);
    // The recall stands right after "forbid sending", for queries in state 4 or 5 only.
    ASSERT_EQ(IndexOf(items, ID_Q_DISABLE_SEND) + 1, IndexOf(items, ID_Q_RECALL));
    EXPECT_FALSE(items[IndexOf(items, ID_Q_RECALL)].enabled);
    EXPECT_FALSE(items[IndexOf(items, ID_Q_CHANGE_TERMS)].enabled); // only in state 6
    view()->SetCurrentCell(2, 1);
    items = ContextMenu();
    EXPECT_TRUE(items[IndexOf(items, ID_Q_RECALL)].enabled);
    EXPECT_EQ("Редактировать\tEnter", items[IndexOf(items, ID_Q_EDIT)].text);
}

// Shift+F10 and the Menu key open the current row's context menu, as a right click does.
TEST_F(ViewCommands, ShiftF10AndTheMenuKeyOpenTheCurrentRowsContextMenu) {
    Store(201, {{"Subject", "письмо"}}, 16, GetGlobalData()->CurrOfficer, "2026-01-05 10:00:00.000");
    Open(201);
    view()->SetCurrentCell(1, 1);
    std::vector<std::string> clicked;
    for (const ShownItem& item : ContextMenu())
        clicked.push_back(item.text);
    ASSERT_FALSE(clicked.empty());
    auto key = [&](bool shift, UINT vk) {
        return [this, shift, vk] {
            view()->SetFocus();
            if (shift) orn::wnd::KeyDown(VK_SHIFT);
            orn::wnd::KeyDown(vk);
            orn::wnd::KeyUp(vk);
            if (shift) orn::wnd::KeyUp(VK_SHIFT);
            orn::wnd::PumpPending();
        };
    };
    for (const auto& [what, press] :
         {std::pair{"Shift+F10", key(true, VK_F10)}, std::pair{"Menu", key(false, VK_APPS)}}) {
        std::vector<std::string> keyed;
        for (const ShownItem& item : ContextMenu(press))
            keyed.push_back(item.text);
        EXPECT_EQ(clicked, keyed) << what;
    }
}

TEST_F(ViewCommands, OtherOfficersQueriesFollowTheTypesRights) {
    const long other = GetGlobalData()->CurrOfficer + 1;
    Store(201, {{"Subject", "чужой"}}, 16, other, "2026-01-05 10:00:00.000");
    Store(201, {{"Subject", "свой"}}, 16, GetGlobalData()->CurrOfficer, "2026-01-06 10:00:00.000");
    Open(201);
    view()->OnLButtonClickedRowCol(0, 1, 0, CPoint()); // by ID: the other officer's query first
    // Letting it go ("+") signs it: a co-signer who may view it signs;
    // holding it back ("-") changes it.
    struct Case {
        long view, change;
        int print, copy, del, editFromOff, exportState, letGo, holdBack;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 1, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", change " << c.change);
        sTypeRights r;
        r.Type = 201, r.View = c.view, r.Change = c.change;
        doc()->m_Rights[201] = r;
        view()->SetCurrentCell(1, 1);
        EXPECT_EQ(c.print, view()->IsCommandAllowed(1, ID_Q_PRINT));
        EXPECT_EQ(c.copy, view()->IsCommandAllowed(1, ID_Q_COPY));
        EXPECT_EQ(c.copy, view()->IsCommandAllowed(1, ID_Q_ADD_TEMPLATE));
        EXPECT_EQ(c.del, view()->IsCommandAllowed(1, ID_Q_DEL));
        // Edit follows the view right when changes are not allowed, whatever it came with.
        EXPECT_EQ(c.change == 0 ? c.editFromOff : 0, view()->IsCommandAllowed(0, ID_Q_EDIT));
        EXPECT_EQ(c.exportState, view()->IsCommandAllowed(1, ID_Q_EXPORT));
        EXPECT_EQ(c.letGo, view()->IsCommandAllowed(1, ID_Q_ENABLE_SEND));
        EXPECT_EQ(c.holdBack, view()->IsCommandAllowed(1, ID_Q_DISABLE_SEND));
        // The officer's own query keeps every command.
        view()->SetCurrentCell(2, 1);
        EXPECT_EQ(1, view()->IsCommandAllowed(1, ID_Q_PRINT));
        EXPECT_EQ(1, view()->IsCommandAllowed(1, ID_Q_DEL));
        EXPECT_EQ(1, view()->IsCommandAllowed(1, ID_Q_ENABLE_SEND));
        EXPECT_EQ(1, view()->IsCommandAllowed(1, ID_Q_DISABLE_SEND));
    }
    // Asked for all the same, letting go the query he may neither view nor
    // change is refused: nothing is signed, nothing taken back.
    const long id = doc()->m_Rows[view()->RowToIndex(1)]->ID;
    Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" + std::to_string(id) +
         ", 0, '1', 0, x'01')");
    Exec("UPDATE OrnQueryTypes SET MailCode = 'LETTER' WHERE QueryType = 201"); // as the bank's set-up gives
                                                                                // it
    UseSigner("-2", ""); // a signing that fails and takes back what it signed
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    view()->SetCurrentCell(1, 1);
    view()->EnableDisableSend(17);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Нет прав")) << Cp1251ToUtf8(ui.messages()[0].text.GetString());
    EXPECT_EQ(16, test::StoredQuery(id).status());
    EXPECT_EQ(1, SignatureCount(id));
    unsetenv("RAVENTHAL_SIGN_CODE");
    unsetenv("RAVENTHAL_SIGN_TEXT");
}

TEST_F(ViewCommands, OnlineTypesComeFromTheFirstActiveRow) {
    const CString section = CString("Settings\\") + GetPassport()->ID + "\\Online";
    auto row = [&](long code, long type, long flag) {
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"RelationAnCode#2\", "
                 "\"RelationAnCode#5\", AnalyticName) VALUES (0, 590, " +
                 std::to_string(code) + ", 1, " + std::to_string(type) + ", " + std::to_string(flag) +
                 ", 'онлайн')"));
    };
    row(1, 900, 2);
    row(2, 900, 1);
    row(3, 900, 1);
    row(4, 901, 0);
    EXPECT_EQ(0, CheckOnlineMode(900)); // switched off in the profile
    orn::profile::WriteInt(section, "UseOnline", 1);
    EXPECT_EQ(2, CheckOnlineMode(900));
    EXPECT_EQ(0, CheckOnlineMode(901));
    EXPECT_EQ(0, CheckOnlineMode(902));
    orn::profile::WriteInt(section, "UseOnline", 0);
}

TEST_F(ViewCommands, SigningKeepsOrWithdrawsSignaturesByTheModulesAnswer) {
    struct Case {
        const char* code;
        const char* text;
        long status;
        long signatures;
        const char* caption;  // of the box shown, "" for none
        const char* signCell; // the "Подписи" cell afterwards
    };
    const Case cases[] = {
        {"1", "ignored", 17, 1, "", "все"},
        {"50", "Ключ занят", 16, 1, "Сообщение сервера, текст", "все"},
        {"-2", "", 16, 0, "", "требуются"},
    };
    Exec("UPDATE OrnQueryTypes SET MailCode = 'LETTER' WHERE QueryType = 201"); // as the bank's set-up gives
                                                                                // it
    const long id = Store(201, {{"Subject", "на подпись"}}, 16);
    Open(201);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(id));
        Exec("DELETE FROM OrnQuerySign");
        Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" + std::to_string(id) +
             ", 0, '1', 0, x'01')");
        UseSigner(c.code, c.text);
        view()->Refresh();
        WaitLoaded();
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
        WaitLoaded();
        EXPECT_EQ(c.status, test::StoredQuery(id).status());
        EXPECT_EQ(c.signatures, SignatureCount(id));
        EXPECT_EQ(c.signCell, Cell(1, ColumnOf(2)));
        if (*c.caption) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(c.caption), ui.messages()[0].caption);
            EXPECT_EQ(CString(c.text), ui.messages()[0].text);
        } else if (std::string(c.code) == "1") {
            EXPECT_TRUE(ui.messages().empty());
        } else {
            // The database's text of the code.
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_FALSE(ui.messages()[0].text.IsEmpty());
        }
    }
    unsetenv("RAVENTHAL_SIGN_CODE");
    unsetenv("RAVENTHAL_SIGN_TEXT");
}

// A query held short of a signature (28) reads "требуются" in "Подписи"
// whatever signature rights it has: a user's or a group's the rules ask is
// missing. One not yet held, or ready, with its rights signed reads so while
// the administrator's rules ask a user's signature it lacks, and "все" once
// he signed; the rules as the administrator changes them are followed at the
// next read. Another officer's query whose text the user may not view tells
// nothing of its signers: it reads as its rights say.
TEST_F(ViewCommands, AQueryHeldShortOfASignatureNeverReadsAllSigned) {
    // What the administrator and the signers store goes, on an office's
    // server with the users' own logins, through the administrator's login;
    // there another officer's query is not the user's to store.
    const test::Installation& inst = *test::Installation::current();
    const bool ownLogin = test::OnDatabaseServer() && inst.plainUser();
    MarvoSql adminSql;
    MarvoSql* admin = &sql;
    if (ownLogin) {
        ASSERT_TRUE(
            adminSql.CreateConnect(nullptr, nullptr, inst.adminLogin().c_str(), inst.adminPassword().c_str()));
        admin = &adminSql;
    }
    auto asAdmin = [&](const std::string& text) {
        admin->SetLangCmd(text.c_str());
        const long rc = admin->ExecProc();
        EXPECT_EQ(1, rc) << text << ": " << Cp1251ToUtf8(admin->GetReturnMess());
        return rc;
    };
    const long me = GetGlobalData()->CurrOfficer;
    ASSERT_EQ(1, asAdmin("INSERT INTO Officers(OfficerID, Name) VALUES (7, 'Контролер'), (8, 'Главбух'), (9, "
                         "'Другой')"));
    ASSERT_EQ(1, asAdmin("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (" +
                         std::to_string(me) + ", 201, 1, 0, 0)"));
    // Stored prepared, signed with the right the rules ask, then held and let go.
    const long held = Store(201, {{"Subject", "ждет подписи"}}), ready = Store(201, {{"Subject", "готов"}}),
               prepared = Store(201, {{"Subject", "подготовлен"}}),
               hidden = ownLogin ? 0 : Store(201, {{"Subject", "чужой"}}, 16, 9);
    std::vector<long> ids = {held, ready, prepared};
    if (hidden) ids.push_back(hidden);
    for (long id : ids)
        ASSERT_EQ(1, asAdmin("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" +
                             std::to_string(id) + ", 0, '1', 0, x'01')"));
    ASSERT_EQ(1, asAdmin("UPDATE OrnQuery SET Status = 28 WHERE ID = " + std::to_string(held)));
    ASSERT_EQ(1, asAdmin("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(ready)));
    Open(201);
    struct Step {
        const char* what;
        std::string change; // what the administrator or a signer does first
        const char *ready, *prepared;
    };
    const Step steps[] = {
        {"no user's signature asked", "", "все", "все"},
        {"the controller's signature asked",
         "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (7, 0, 201, 1)",
         "требуются", "требуются"},
        {"the controller signed the prepared one",
         "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, Officer) VALUES (" +
             std::to_string(prepared) + ", 0, '', 0, x'02', 7)",
         "требуются", "все"},
        {"the chief accountant's asked in his place", "UPDATE OrnQueryTypeSign SET Officer = 8", "требуются",
         "требуются"},
        {"none asked any more", "DELETE FROM OrnQueryTypeSign", "все", "все"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.change.empty()) {
            ASSERT_EQ(1, asAdmin(step.change));
            view()->Refresh();
            WaitLoaded();
        }
        std::map<long, std::string> shown, expected = {
                                                {held, "требуются"}, {ready, step.ready}, {prepared, step.prepared}};
        if (hidden) expected[hidden] = "все";
        for (ROWCOL row = 1; row <= view()->GetRowCount(); ++row)
            shown[std::atol(Cell(row, ColumnOf(1)).c_str())] = Cell(row, ColumnOf(2));
        EXPECT_EQ(expected, shown);
    }
    // A screen's lookup that names the hidden row with the others answers
    // for those whose signatures list the user may read alone (on the
    // workplace's own login the rules refuse him nothing; the journal asks
    // no hidden row), whatever the journal asks.
    ASSERT_EQ(1, asAdmin("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (7, 0, "
                         "201, 1)"));
    std::map<long, UsersSigns> signs;
    ASSERT_TRUE(UsersSignaturesOf(sql, ids, signs));
    std::map<long, UsersSigns> expected = {
        {held, UsersSigns::Lacking}, {ready, UsersSigns::Lacking}, {prepared, UsersSigns::Signed}};
    if (hidden) {
        long id = hidden;
        sql.SetProcCmd("OrnGetListSign");
        sql.SetParam("@QueryID", &id);
        expected[hidden] = sql.ExecProc() == 1 ? UsersSigns::Lacking : UsersSigns::Unread;
    }
    EXPECT_EQ(expected, signs);
}

// An order whose content went whole to the mail server and whose reply was
// lost may be at the bank: its row says so where the answer stands and shows
// when it went, and an ordinary failure of the mail says nothing of the kind.
// The menu's command, or letting it go with "+", frees it to go again once
// the person is told that the bank may have it; declined, it stays waiting.
TEST_F(ViewCommands, AnOrderThatMayBeAtTheBankSaysSoAndIsFreedOnlyWarned) {
    const struct {
        const char* what;
        UINT command;
        int answer;
        long status; // afterwards: unsigned, a freed one goes back to be signed
    } cases[] = {
        {"the menu's command, declined", ID_Q_FREE_AWAITING, IDNO, 8},
        {"the menu's command", ID_Q_FREE_AWAITING, IDYES, 16},
        {"let go with +", ID_Q_ENABLE_SEND, IDYES, 16},
    };
    const long failed = Store(201, {{"Subject", "ошибка почты"}}, 8);
    Exec("UPDATE OrnQuery SET ErrorType = 4, ErrorCode = -1 WHERE ID = " + std::to_string(failed));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = Store(201, {{"Subject", "может быть в банке"}}, 8);
        Exec("UPDATE OrnQuery SET ErrorType = 4, ErrorCode = -1 WHERE ID = " + std::to_string(id));
        ASSERT_EQ(1, Exec("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + std::to_string(id) +
                          ", 'ws/1:1/1.t/sent', strftime('%Y-%m-%d %H:%M:%S', 'now'))"));
        if (!frame)
            Open(201);
        else {
            view()->Refresh();
            WaitLoaded();
        }
        const ROWCOL row = view()->RowOfQuery(id, 0), other = view()->RowOfQuery(failed, 0);
        ASSERT_NE(0u, row);
        EXPECT_EQ("отправлен, ответ сервера не получен: ждет ответа банка", Cell(row, ColumnOf(10)));
        EXPECT_NE("", Cell(row, ColumnOf(5))) << "no sending date";
        EXPECT_EQ("", Cell(other, ColumnOf(10)));
        EXPECT_EQ("", Cell(other, ColumnOf(5)));
        view()->SetCurrentCell(row, 1);
        bool offered = false;
        for (const ShownItem& item : ContextMenu())
            if (item.id == ID_Q_FREE_AWAITING) offered = item.enabled;
        EXPECT_TRUE(offered) << "the freeing is not in the menu";
        ui.clearMessages();
        int warned = 0;
        ui.onMessage([&](const test::MessageRecord& m) {
            if (m.text.Find("Банк может уже иметь его") >= 0) ++warned;
            return c.answer;
        });
        view()->SetCurrentCell(row, 1);
        frame->SendMessage(WM_COMMAND, c.command, 0);
        WaitLoaded();
        EXPECT_EQ(1, warned);
        EXPECT_EQ(c.status, test::StoredQuery(id).status());
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // The ordinary failure is not offered so: nothing of it may be at the bank.
    view()->SetCurrentCell(view()->RowOfQuery(failed, 0), 1);
    for (const ShownItem& item : ContextMenu())
        if (item.id == ID_Q_FREE_AWAITING) {
            EXPECT_FALSE(item.enabled);
        }
    ui.clearMessages();
    frame->SendMessage(WM_COMMAND, ID_Q_FREE_AWAITING, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(8, test::StoredQuery(failed).status());
}

// The date columns after the mail exchange has marked a query as the engine
// does, state by state: a sent and answered order shows when it was put in,
// sent and answered; a query the bank sent unasked is a periodic mailing.
TEST_F(ViewCommands, TheDateColumnsFollowTheExchange) {
    struct Case {
        const char* what;
        long first;
        std::vector<long> marks;
        bool created, sent, answered; // shown as dates
        const char* createdCell;      // else
    };
    const Case cases[] = {
        {"ready to send", 17, {}, true, false, false, ""},
        {"sent and accepted", 17, {9, 8, 13, 18, 7, 1, 4}, true, true, true, ""},
        {"sent and refused", 17, {13, 7, 1, 20}, true, true, true, ""},
        {"delivered, no answer yet", 17, {13, 18}, true, true, false, ""},
        {"sent by the bank", 13, {1}, false, false, true, "Период. рассылка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM OrnQuery");
        const long id = Store(201, {{"Subject", c.what}}, c.first);
        for (long mark : c.marks) {
            sQuery q;
            q.ID = id;
            ASSERT_EQ(1, q.Load(&sql, 1, 1, 1, nullptr));
            q.Err.Status = mark;
            ASSERT_EQ(1, q.Update(0, &sql, 0));
        }
        Open(201);
        ASSERT_EQ(1u, view()->GetRowCount());
        const std::string created = Cell(1, ColumnOf(4)), sent = Cell(1, ColumnOf(5)),
                          answered = Cell(1, ColumnOf(6));
        if (c.created)
            EXPECT_TRUE(!created.empty() && created != "Период. рассылка") << created;
        else
            EXPECT_EQ(c.createdCell, created);
        EXPECT_EQ(c.sent, !sent.empty()) << sent;
        EXPECT_EQ(c.answered, !answered.empty()) << answered;
        frame->DestroyWindow();
        frame = nullptr;
    }
}

TEST_F(ViewCommands, TheSignaturesListShowsWhatIsSignedAndKeepsItsWidths) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (201, 2, 'Вторая подпись')"));
    const long id = Store(201, {{"Subject", "подписан раз"}}, 16);
    Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" + std::to_string(id) +
         ", 0, '1', 0, x'01')");
    Open(201);
    view()->SetCurrentCell(1, 1);
    SignLines shown;
    CString title;
    ui.onDialog(IDD_SHOW_LIST_SIGN, [&](test::Dialog& d) {
        title = d.caption();
        shown = ReadSignList(d);
        auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_SIGN_LIST)));
        ASSERT_NE(nullptr, list);
        // Every title whole ("Очередность" among them).
        LOGFONT lf = {};
        if (list->GetFont()) list->GetFont()->GetLogFont(&lf);
        for (int c = 1; c < 4; ++c) {
            char text[64] = {};
            LVCOLUMN column{};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            list->GetColumn(c, &column);
            EXPECT_LE(orn::gdi::ScreenTextWidth(lf, text, static_cast<int>(std::strlen(text))),
                      list->GetColumnWidth(c))
                << Cp1251ToUtf8(text);
        }
        list->SetColumnWidth(1, 300);
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_SIGNS, 0);
    EXPECT_EQ(CString("Подписи ЭЦП для документа ID=") + std::to_string(id).c_str(), title);
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|ИМЕЕТСЯ", "Вторая подпись|2|требуется"}),
              shown.text);
    EXPECT_EQ((std::vector<COLORREF>{RGB(0, 150, 0), RGB(255, 0, 0)}), shown.colours);
    EXPECT_EQ(300, orn::profile::GetInt("DialogParameters\\CShowListSign", "Col2", -1));
}

TEST_F(ViewCommands, APaidPaymentOpensItsOwnWindowWhoseModuleGoesWithIt) {
    AddType(292, "Платеж");
    Store(292, {{"Subject", "оплачен"}}, 12);
    Open(292);
    doc()->m_BankNo = 15;
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
    ASSERT_EQ(1u, doc()->m_ModuleWindows.size());
    HWND shown = doc()->m_ModuleWindows[0].first;
    CString caption;
    CWnd::FromHandle(shown)->GetWindowText(caption);
    EXPECT_NE(-1, caption.Find("ID="));
    ::DestroyWindow(shown);
    WaitLoaded();
    EXPECT_TRUE(doc()->m_ModuleWindows.empty());
}

TEST_F(ViewCommands, ALetterInTheLocalMailFolderIsFoundByTypeCodeAndID) {
    AddType(7300, "Письмо", "MailCode");
    const CString base = CString("SMTP_POP3\\") + GetPassport()->ID;
    orn::profile::WriteString(base, "MailLocalPath", session.installation().path("mail") + "\\");
    const std::string out = std::string(session.installation().path("mail/OUT"));
    std::filesystem::create_directories(out);
    GetPassport()->MailPath[0] = 0;
    sQueryType type;
    type.QueryType = 7300;
    type.Load(&sql);
    sQuery q;
    q.ID = 123;
    struct Case {
        const char* file;
        const char* letter;
        long local;
        int result;
        const char* error;
    };
    const Case cases[] = {
        {"QN1.eml", "Subject: LETTER 123\r\nFrom: bank\r\n", 1, 1, ""},
        {"QN2.eml", "Subject: OTHER 123 x\r\n", 1, 0,
         "Ошибка при удалении почтового сообщения: не найден файл с сообщением."},
        {"QN3.eml", "From: bank\r\n", 1, 0,
         "Ошибка при удалении почтового сообщения: не возможно определить тему письма QN3.eml"},
        {"QN4.eml", "Subject: LETTER 123 x\r\n", 0, 0,
         "Сообщение не может быть удалено, т.к. оно отправлено в банк"},
    };
    Store(7300, {{"Subject", "x"}});
    Open(7300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (auto& e : std::filesystem::directory_iterator(out))
            std::filesystem::remove(e.path());
        session.installation().writeFile((std::string("mail/OUT/") + c.file).c_str(), c.letter);
        orn::profile::WriteInt(base, "IsLocalMailFolder", c.local);
        CString error;
        EXPECT_EQ(c.result, view()->DeleteFromMailBox(q, type, error));
        EXPECT_EQ(CString(c.error), error);
        EXPECT_EQ(c.result == 1, !std::filesystem::exists(out + "/" + c.file));
    }
}

} // namespace
} // namespace jt
