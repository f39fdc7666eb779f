// Commands of the journal served by other modules, as the user meets them:
// the deal-message window of type 555, the older mail module named by the
// task table, the recall applications made from a stored query, and the
// commands whose modules this installation lacks.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../inoutparams.h"
#include "../paramdlg.h"
#include "../resource.h"
#include "../toolresource.h"
#include "../viewtools.h"
#include "journal_window_fixture.h"
#include "core/ostrevan/bankdict.h"
#include "passport.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

using PFN_RAVENTHAL = long (*)();
using PFN_TESMORDAN = long (*)();

// Sends menu commands to the journal's frame, or calls the exported Raventhal, and checks the
// windows, dialogs and messages that follow. The tests set the scene in the database and in the
// installation folder, where module links are removed or replaced. Answers to dialogs and message
// boxes are registered with ui before the command that raises them, because the command does not
// return until they are dealt with. Stored queries are then read back to see what the command
// changed or left alone.
class OutsideModules : public JournalWindow {
protected:
    // INSERT OR REPLACE lets a test redefine a type number that the database already has. The
    // default empty module suits types whose form the test never opens.
    void AddType(long type, const char* name, const char* module = "") {
        ASSERT_EQ(1, Exec("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, Module, Option1, "
                          "AccountKind) VALUES (" +
                          std::to_string(type) + ", '" + name + "', '" + module + "', 0, 0)"));
    }
    // The task table's mail module (function code 6).
    void MailModuleIs(const char* name) {
        // An UPDATE, so the row with function code 6 must already be in the table.
        ASSERT_EQ(1, Exec(std::string("UPDATE DLLFunc SET ModuleName = '") + name + "' WHERE FuncCode = 6"));
    }
    // SendMessage returns only when the handler has run, modal dialogs included; WaitLoaded then
    // lets the loading it started finish before the caller checks anything.
    void Run(UINT command) {
        frame->SendMessage(WM_COMMAND, command, 0);
        WaitLoaded();
    }
};

// Picks the type of that name in the query-type choice and presses OK.
void ChooseType(test::Dialog& d, const char* name) {
    // The ASSERT macros need a function that returns void, and a failed one leaves this function
    // only. If no row has the name, OK still goes to whatever type was selected before.
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_TYPE_LIST)));
    ASSERT_NE(nullptr, list);
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == name) list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    d.click(IDOK);
}

// The choice opens with its first type chosen: Enter alone opens that
// type's journal, an arrow key moves on from it.
TEST_F(OutsideModules, TheTypeChoiceOpensWithItsFirstTypeChosen) {
    auto raventhal = reinterpret_cast<PFN_RAVENTHAL>(GetProcAddress(module, "Raventhal"));
    ASSERT_NE(nullptr, raventhal);
    GetGlobalData()->NotShowInputFilter = 1;
    // Two types make sure that there is a second row for the arrow key to reach.
    AddType(901, "Письмо в банк");
    AddType(902, "Заявление");
    // The value is both the number of arrow presses and the row expected: 0 presses Enter on row
    // 0, 1 presses Down first and expects row 1.
    for (int down : {0, 1}) {
        SCOPED_TRACE(down);
        CString expected;
        ui.onDialog(IDD_TYPE_SELECT, [&](test::Dialog& d) {
            auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_TYPE_LIST)));
            ASSERT_NE(nullptr, list);
            ASSERT_GT(list->GetItemCount(), 1);
            EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), list->GetItemState(0, LVIS_SELECTED));
            if (down) {
                d.focus(IDC_TYPE_LIST);
                // The arrow key starts from the focused item, so row 0 gets the focus as well as
                // the selection.
                list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                d.press(VK_DOWN);
            }
            // Read before Enter is pressed, since that closes the dialog and its list. The
            // variable lives outside the callback and is compared with the window's title
            // afterwards.
            expected = list->GetItemText(down, 0);
            d.press(VK_RETURN);
        });
        // The entry point returns the window's address as a number, 0 when none was opened, hence
        // the cast and the null check.
        auto* opened = reinterpret_cast<CFrameWnd*>(raventhal());
        ASSERT_NE(nullptr, opened);
        WaitLoaded();
        CString title;
        opened->GetWindowText(title);
        // The title must begin with the type's name; more text may follow it.
        EXPECT_EQ(0, title.Find(expected)) << Cp1251ToUtf8(std::string(title.GetString())) << " / "
                                           << Cp1251ToUtf8(std::string(expected.GetString()));
        opened->DestroyWindow();
    }
}

TEST_F(OutsideModules, TheDealMessageJournalIsTheWindowOfItsModuleOrItsAbsenceIsReported) {
    AddType(555, "Сообщения по сделкам");
    // Four queries are stored in all: three of type 555 and one letter. The letter is of another
    // type and the third deal message loses its account, so two rows are left for the window to
    // list.
    const long first = Store(555, {{"Subject", "сделка 1"}}, 16);
    Store(201, {{"Subject", "письмо"}}, 16);
    const long second = Store(555, {{"Subject", "сделка 2"}}, 12);
    // One on an account the user's rights took from him is out of his list.
    const long taken = Store(555, {{"Subject", "сделка 3"}}, 16);
    const std::string officer = std::to_string(GetGlobalData()->CurrOfficer);
    ASSERT_EQ(1, Exec("INSERT OR REPLACE INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr) VALUES (3012, "
                      "777, 1, 933)"));
    // IsAccess 0 for the current officer is what withdraws the account. The query is moved to that
    // account by the next statement; without it the list would have three rows.
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
                "(3012, 777, 1, 1, " +
                officer + ", 0)"));
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET AccBalance = 3012, AccClient = 777, AccKey = 1 WHERE ID = " +
                      std::to_string(taken)));
    auto raventhal = reinterpret_cast<PFN_RAVENTHAL>(GetProcAddress(module, "Raventhal"));
    ASSERT_NE(nullptr, raventhal);
    ui.onDialog(IDD_TYPE_SELECT, [](test::Dialog& d) { ChooseType(d, "Сообщения по сделкам"); });

    // Without the module: reported, and the entry point answers 0.
    const std::filesystem::path library(std::string(session.installation().path("Emberlisk.so")));
    // The target is read while the link still exists, because the second half of the test puts the
    // same link back. Removing the link leaves the built module itself in place.
    const std::filesystem::path built = std::filesystem::read_symlink(library);
    std::filesystem::remove(library);
    ui.answer(IDOK);
    EXPECT_EQ(0, raventhal());
    ASSERT_EQ(1u, ui.messages().size());
    // The report gives the module's name with .dll, although its file in the installation ends in
    // .so.
    EXPECT_EQ(CString("Не могу загрузить динамическую библиотеку Emberlisk.dll"), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка!"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon());

    // With it: its window lists the stored deal messages and nothing else.
    std::filesystem::create_symlink(built, library);
    auto* shown = reinterpret_cast<CWnd*>(raventhal());
    ASSERT_NE(nullptr, shown);
    ASSERT_TRUE(::IsWindow(shown->GetSafeHwnd()));
    CString caption;
    shown->GetWindowText(caption);
    EXPECT_EQ(CString("Сообщения по сделкам"), caption);
    auto* list = dynamic_cast<CListCtrl*>(shown->GetDlgItem(1001));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2, list->GetItemCount());
    // The rows follow the order of storing, with the query's number in column 0 and its status in
    // column 2: the second was stored with status 12.
    EXPECT_EQ(CString(std::to_string(first).c_str()), list->GetItemText(0, 0));
    EXPECT_EQ(CString(std::to_string(second).c_str()), list->GetItemText(1, 0));
    EXPECT_EQ(CString("12"), list->GetItemText(1, 2));
    // Still the one message from the failed attempt: opening the window has added none.
    EXPECT_EQ(1u, ui.messages().size());
    shown->DestroyWindow();
}

TEST_F(OutsideModules, DeletingALetterInTheMailboxAsksAsTheTaskTablesMailModuleNeeds) {
    struct Case {
        const char* module;
        const char* question; // a part of it
    };
    const Case cases[] = {
        {"tesmordan.dll", "При использовании почты CCMail, необходимо обязательно удалить этот запрос ИЗ "
                          "ПОЧТОВОГО ЯЩИКА"},
        {"BRENNOX.DLL",
         "Будет выполнена попытка автоматического удаления письма из локального каталога почты."},
    };
    // One stored letter serves both cases and the deletion after them, so it has to survive the
    // loop.
    const long id = Store(201, {{"Subject", "в ящике"}}, 13);
    Open(201);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        MailModuleIs(c.module);
        ui.clearMessages();
        // Yes/no questions are refused and plain notices accepted. The refusal keeps the query for
        // the next case.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        view()->SetCurrentCell(1, 1);
        Run(ID_Q_DEL);
        // The question about the mailbox is the second message, so its text and caption are looked
        // for at index 1.
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[1].text.Find(c.question));
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[1].caption);
        EXPECT_TRUE(test::StoredQuery(id).exists());
    }

    // With the older module the user removes the letter from its mailbox; the
    // journal deletes the query and leaves the local mail folder alone.
    MailModuleIs("tesmordan.dll");
    // The subject carries the query's number, so the file belongs to the deleted query by its
    // text, and its survival shows that the folder was not touched.
    session.installation().writeFile("MailBox/OUT/QN1.eml",
                                     "Subject: LETTER " + std::to_string(id) + " x\r\n");
    ui.clearMessages();
    // This time the questions are accepted, so the same command goes through to the deletion.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_DEL);
    EXPECT_FALSE(test::StoredQuery(id).exists());
    EXPECT_TRUE(std::filesystem::exists(std::string(session.installation().path("MailBox/OUT/QN1.eml"))));

    // The older module's own mail command says that its mail is not here.
    HMODULE older = LoadLibrary("TESMORDAN.DLL");
    ASSERT_NE(nullptr, older);
    auto mail = reinterpret_cast<PFN_TESMORDAN>(GetProcAddress(older, "Tesmordan"));
    ASSERT_NE(nullptr, mail);
    ui.clearMessages();
    EXPECT_EQ(0, mail());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("CCMail"));
    // Pairs with LoadLibrary above; the pointer in mail must not be called after this.
    FreeLibrary(older);
}

TEST_F(OutsideModules, CommandsWhoseModuleIsMissingSayWhichAndChangeNothing) {
    // An installation without the statement module and the message viewer (the links to the built ones go,
    // nothing they point to).
    std::filesystem::remove(std::string(session.installation().path("Castrelle.so")));
    std::filesystem::remove(std::string(session.installation().path("Xandelor.so")));
    AddType(800, "Картотека");
    AddType(36, "Аккредитив");
    // This status and the two stored queries are what each case below is compared with: a command
    // that fails must add no query and move none.
    const long id = Store(800, {{"Subject", "x"}}, 4);
    Store(36, {{"Subject", "y"}}, 4);
    Open(800);
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* text; // a part of the report
    };
    // The commands are kept as closures and run later, inside the loop, after the messages are
    // cleared and an answer is ready. The first is called on the view directly, the others go
    // through the menu command.
    const Case cases[] = {
        {"statement attachments", [&] { view()->CallDocApplication(); },
         "Не могу загрузить динамическую библиотеку Castrelle.dll"},
        {"card-index recall", [&] { Run(ID_Q_RECALL_KART); },
         "Не могу загрузить динамическую библиотеку Castrelle.dll"},
        {"bank's letters", [&] { Run(ID_Q_AKKRED_LETTERS); }, "Просмотр сообщений не возможен."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clearMessages();
        ui.answer(IDOK);
        view()->SetCurrentCell(1, 1);
        c.run();
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.text)) << Cp1251ToUtf8(ui.messages()[0].text.str());
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon());
        EXPECT_EQ(2, test::queryCount());
        EXPECT_EQ(4, test::StoredQuery(id).status());
        // A module that did not load must leave no entry among the journal's windows.
        EXPECT_TRUE(doc()->m_ModuleWindows.empty());
    }
    // Counted after all the cases: none of them got as far as opening a form.
    EXPECT_TRUE(ui.dialogs().empty());
}

TEST_F(OutsideModules, TheParametersWindowOfAQueryClosesWithItsJournal) {
    const long id = Store(201, {{"Subject", "тема"}}, 12);
    Open(201);
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_INOUT_PARAMS);
    // Each entry pairs a window's handle with the module that serves it. The handle is copied out,
    // as it is still needed once the window has closed.
    ASSERT_EQ(1u, doc()->m_ModuleWindows.size());
    const HWND shown = doc()->m_ModuleWindows[0].first;
    EXPECT_EQ(nullptr, doc()->m_ModuleWindows[0].second); // no module of its own
    CString caption;
    CWnd::FromHandle(shown)->GetWindowText(caption);
    EXPECT_EQ(CString("Параметры документа \"Письмо в банк\" (ID: ") + std::to_string(id).c_str() + ")",
              caption);
    // Its rows come from a worker; the window closes once they are in.
    auto* params = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(shown));
    ASSERT_NE(nullptr, params);
    auto* paramsView = dynamic_cast<CInOutParamsView*>(params->GetActiveView());
    ASSERT_NE(nullptr, paramsView);
    while (paramsView->Doc()->IsBusy())
        ::WaitMessage();
    WaitLoaded();
    // The handle is saved first: after the close the frame can no longer be asked for it, while
    // IsWindow can still test the number.
    const HWND journal = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    EXPECT_FALSE(::IsWindow(journal));
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_TRUE(ui.messages().empty());
}

// The parameters window shows its rows once they are in, the captions whole,
// and Escape closes it as it closes a dialog.
TEST_F(OutsideModules, TheParametersWindowShowsItsRowsWholeAndEscapeClosesIt) {
    // Gives the letter's text parameter a caption too long for the column's first width. The
    // letter stored next fills that parameter.
    ASSERT_EQ(
        1, Exec("UPDATE OrnQueryTypesParam SET NameParam = 'Текст письма в банк о выписке за прошлый месяц' "
                "WHERE QueryType = 201 AND IdParam = 'Letter.Text'"));
    Store(201, {{"Subject", "тема"}, {"Text", "Прошу выслать выписку"}}, 12);
    Open(201);
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_INOUT_PARAMS);
    ASSERT_EQ(1u, doc()->m_ModuleWindows.size());
    const HWND shown = doc()->m_ModuleWindows[0].first;
    // FromHandlePermanent gives the object that the window was created with, never a temporary
    // wrapper, so the cast to the real class can succeed.
    auto* params = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(shown));
    ASSERT_NE(nullptr, params);
    auto* paramsView = dynamic_cast<CInOutParamsView*>(params->GetActiveView());
    ASSERT_NE(nullptr, paramsView);
    // Taken before the wait for the rows. Read after it, the width would already be the widened
    // one and the comparison below would fail.
    const int before = paramsView->GetColWidth(3);
    while (paramsView->Doc()->IsBusy())
        ::WaitMessage();
    WaitLoaded();
    ASSERT_GT(paramsView->GetRowCount(), 0u);
    EXPECT_GT(paramsView->GetColWidth(3), before); // widened to the long caption
    // The key goes to the view, which has the focus of the window in use, and it is the
    // surrounding frame that must close.
    paramsView->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    WaitLoaded();
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_TRUE(ui.messages().empty());
}

// A letter's files are listed by their names, without the folders they were
// taken from, in the window and in its "Просмотр", and stored as they were.
TEST_F(OutsideModules, TheParametersWindowListsALettersFilesByTheirNames) {
    // Each file is a run of key=value fields ended by "~", with FTEndAttach closing the file. One
    // path uses slashes and the other backslashes, so both kinds of folder must be absent from
    // what is shown.
    const std::string table =
        "FTFileName=scan.pdf~FTFilePath=/home/buh/in/scan.pdf~FTUser=OrnClient~FTEndAttach=1~"
        "FTFileName=Договор.doc~FTFilePath=C:\\Docs\\Договор.doc~FTUser=OrnClient~FTEndAttach=1~";
    const long id = Store(201, {{"Subject", "тема"}, {"_FTable", table.c_str()}}, 12);
    Open(201);
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_INOUT_PARAMS);
    ASSERT_EQ(1u, doc()->m_ModuleWindows.size());
    auto* params = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(doc()->m_ModuleWindows[0].first));
    ASSERT_NE(nullptr, params);
    auto* paramsView = dynamic_cast<CInOutParamsView*>(params->GetActiveView());
    ASSERT_NE(nullptr, paramsView);
    while (paramsView->Doc()->IsBusy())
        ::WaitMessage();
    WaitLoaded();
    // 0 means not found: the rows are searched from 1, and the loop stops at the first match.
    ROWCOL files = 0;
    for (ROWCOL r = 1; r <= paramsView->GetRowCount() && !files; ++r)
        if (paramsView->GetValueRowCol(r, 2) == "_FTable") files = r;
    ASSERT_NE(0u, files) << "no row of the files";
    EXPECT_EQ(CString("Список вложенных файлов"), paramsView->GetValueRowCol(files, 3));
    EXPECT_EQ(CString("scan.pdf, Договор.doc"), paramsView->GetValueRowCol(files, 5));
    // Its "Просмотр": a name a line.
    bool shown = false;
    // The checks inside the callback run only if the dialog opens, so the flag is tested
    // afterwards; otherwise a command that did nothing would pass.
    ui.onDialog(IDD_INOUT_PARAM, [&](test::Dialog& d) {
        shown = true;
        EXPECT_EQ(CString("scan.pdf\r\nДоговор.doc"), d.text(IDC_IP_VALUE));
        d.click(IDOK);
    });
    // The command works on the current row, so the row of the files is made current first.
    paramsView->SetCurrentCell(files, 1);
    paramsView->SendMessage(WM_COMMAND, ID_IP_SHOW, 0);
    WaitLoaded();
    EXPECT_TRUE(shown) << "\"Просмотр параметра\" did not open";
    // The shortening is for display only: the stored parameter must equal the original text, paths
    // included.
    EXPECT_EQ(table, test::StoredQuery(id).param("_FTable"));
    EXPECT_TRUE(ui.messages().empty());
}

// A form of its own for the new type: every parameter the recall fills shows.
class RecallForms : public OutsideModules {
protected:
    // Writes the dialog's resource text and the parameter rows side by side. A field and its
    // parameter are tied by the same identifier, such as R.BIC, so both must be built from one
    // name. The form goes to the installation's Res folder, and the type is added with that file
    // as its module.
    void AddFormType(long type, const std::vector<const char*>& params) {
        std::string rc = "IDD_RECALL DIALOG DISCARDABLE 0, 0, 280, 250\nSTYLE DS_MODALFRAME | WS_POPUP | "
                         "WS_CAPTION\nCAPTION \"Отзыв\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n";
        int y = 7, order = 1;
        for (const char* p : params) {
            rc +=
                std::string("    EDITTEXT R.") + p + ",70," + std::to_string(y) + ",203,12,ES_AUTOHSCROLL\n";
            // Fields stand 16 units apart from 7, and the buttons take the next place: six
            // parameters end at 87 and put the buttons at 103.
            y += 16;
            ASSERT_EQ(1,
                      Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                           "OrderID) VALUES (" +
                           std::to_string(type) + ", 0, '" + p + "', 'C(250)', 'R." + p + "', " +
                           std::to_string(order++) + ")"));
        }
        rc += "    DEFPUSHBUTTON \"OK\",1,166," + std::to_string(y) +
              ",50,14\n    PUSHBUTTON \"Отмена\",2,223," + std::to_string(y) + ",50,14\nEND\n";
        const std::string file = "Recall" + std::to_string(type) + ".rc";
        session.installation().writeFile(("Res/" + file).c_str(), rc);
        AddType(type, "Отзыв", file.c_str());
    }
};

TEST_F(RecallForms, ARecallOfAPaymentRequestCarriesItsBankPayerAndTable) {
    AddFormType(94, {"BIC", "MFO", "AccPlat", "NamePlat", "ClientName", "_Table"});
    AddType(29, "Платежное требование");
    // The number and the date are stored with leading spaces, and the recall's table must have
    // them trimmed: "  17" becomes NumDoc=17.
    Store(29,
          {{"MFO2", "153001795"},
           {"KorAcc", "BY20AKBB30120000000000000000"},
           {"KorName", "ООО Плательщик"},
           {"N_plt", "  17"},
           {"DatePlt", " 05.03.2026"},
           {"004", "1500.50"}},
          4);
    Open(29);
    // The form is accepted without typing anything, so every value checked below was filled in by
    // the recall itself.
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_RECALL_PT);
    EXPECT_TRUE(ui.messages().empty());
    test::StoredQuery recall = test::lastQuery();
    ASSERT_EQ(94, recall.type());
    // The bank's code is carried over from MFO2, and MFO is its last three digits: 153001795 gives
    // 795.
    EXPECT_EQ("153001795", recall.param("BIC"));
    EXPECT_EQ("795", recall.param("MFO"));
    EXPECT_EQ("BY20AKBB30120000000000000000", recall.param("AccPlat"));
    EXPECT_EQ("ООО Плательщик", recall.param("NamePlat"));
    // The client's name is not in the request; it comes from the passport.
    EXPECT_EQ(std::string(GetPassport()->NameFirma), recall.param("ClientName"));
    const std::string table = recall.param("_Table");
    // The amount as the request's table prints it: grouped, whole units; the words keep the kopecks.
    EXPECT_EQ(0u, table.find("Npp=1~NameDoc=Платежное требование~NumDoc=17~DateDoc=05.03.2026~SumDoc=1,500~"
                             "SumDocStr="))
        << table;
    EXPECT_NE(std::string::npos, table.find("50 копеек~")) << table;
}

TEST_F(RecallForms, AChangeOfTermsIsANewQueryOfTheFollowingTypeNamingItsSource) {
    AddFormType(38, {"_CopyFrom36ID"});
    AddType(36, "Аккредитив");
    const long source = Store(36, {{"Subject", "аккредитив"}}, 6);
    Open(36);
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_CHANGE_TERMS);
    test::StoredQuery made = test::lastQuery();
    ASSERT_EQ(38, made.type());
    EXPECT_EQ(std::to_string(source), made.param("_CopyFrom36ID"));
    // A query of the following type has no such application.
    Open(38);
    // The journal now lists the query of type 38 just made. The form's handler still presses OK,
    // so a form opened by mistake would store a query and raise this count.
    const long before = test::queryCount();
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_CHANGE_TERMS);
    EXPECT_EQ(before, test::queryCount());
}

TEST_F(RecallForms, TheStatementModuleGivesTheCardIndexDocumentAndKeepsItsWindowsLoaded) {
    // The stand-in takes the place of the link to the built module (removed, never written through).
    std::filesystem::remove(std::string(session.installation().path("Castrelle.so")));
    std::filesystem::copy_file(RAVENTHAL_CASTRELLE_MODULE,
                               std::string(session.installation().path("Castrelle.so")));
    AddFormType(89, {"ClientName", "_Table", "ReceiverAcc", "ReceiverBank", "ReceiverName"});
    AddType(800, "Картотека");
    Store(800, {{"Subject", "в картотеке"}}, 4);
    Open(800);
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    struct Case {
        const char* answer;  // of the card-index window
        const char* message; // "" when none
    };
    const Case cases[] = {
        {"cancel", ""},
        {"empty", "Сведения о документах находящихся в картотеке - отсутствуют"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        setenv("RAVENTHAL_KART", c.answer, 1);
        ui.clearMessages();
        // An answer is prepared only for the case that shows a message; after "cancel" the journal
        // must stay silent.
        if (*c.message) ui.answer(IDOK);
        view()->SetCurrentCell(1, 1);
        Run(ID_Q_RECALL_KART);
        // Only the source query is there: neither case may create a recall.
        EXPECT_EQ(1, test::queryCount());
        ASSERT_EQ(*c.message ? 1u : 0u, ui.messages().size());
        if (*c.message) {
            EXPECT_EQ(CString(c.message), ui.messages()[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
        }
    }
    // A chosen document without a bank: the recall names the organisation's own bank.
    setenv("RAVENTHAL_KART", "doc", 1);
    ui.clearMessages();
    view()->SetCurrentCell(1, 1);
    Run(ID_Q_RECALL_KART);
    // Cleared before the checks, since a failed ASSERT would leave the test with the variable
    // still set.
    unsetenv("RAVENTHAL_KART");
    EXPECT_TRUE(ui.messages().empty());
    test::StoredQuery recall = test::lastQuery();
    ASSERT_EQ(89, recall.type());
    // The lookup may give null, and a std::string must not be built from null, so the expected
    // text is then empty.
    const char* ownBic = CBankDict::GetBICbyCode(GetGlobalData()->MFO);
    EXPECT_EQ(std::string(ownBic ? ownBic : ""), recall.param("ReceiverBank"));
    EXPECT_EQ("ООО Получатель", recall.param("ReceiverName"));
    EXPECT_EQ("BY20AKBB30120000000000000000", recall.param("ReceiverAcc"));
    // Here the amount keeps its fraction, 250.75, unlike the whole units in the payment request's
    // table.
    EXPECT_EQ(0u, recall.param("_Table").find("Npp=1~NameDoc=Платежный документ~NumDoc=42~DateDoc=05.03.2026~"
                                              "SumDoc=250.75~SumDocStr="))
        << recall.param("_Table");

    // Two statement windows keep the module until both have closed.
    view()->SetCurrentCell(1, 1);
    view()->CallDocApplication();
    view()->CallDocApplication();
    ASSERT_EQ(2u, doc()->m_ModuleWindows.size());
    ::DestroyWindow(doc()->m_ModuleWindows[0].first);
    WaitLoaded();
    // The closed window's entry is gone and the other has moved to index 0, which is why the same
    // expression closes it next.
    ASSERT_EQ(1u, doc()->m_ModuleWindows.size());
    // GetModuleHandle adds no reference, so the check does not itself keep the module loaded.
    EXPECT_NE(nullptr, GetModuleHandle("Castrelle.dll"));
    ::DestroyWindow(doc()->m_ModuleWindows[0].first);
    WaitLoaded();
    EXPECT_TRUE(doc()->m_ModuleWindows.empty());
    // The last window has released the module. Unloading it any earlier would take away the code
    // that a window still open runs on.
    EXPECT_EQ(nullptr, GetModuleHandle("Castrelle.dll"));
}

} // namespace
} // namespace jt
