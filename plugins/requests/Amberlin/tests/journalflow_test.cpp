// A request list as a user works with it from the journal: opened through
// New with the plug-in loaded by name, filled by each of the three imports,
// stored, found in the journal's grid and printed to a file; and the bank's
// answer printed through the plug-in's choice and exported as CSV and FSZN.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "classloader.h"
#include "interfaces.h"
#include "docview/docshowarray.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/path.h"
#include "plugins/requests/tests/datekeystest.h"
#include "testing/installation_db.h"
#include "core/tevrand/checkmsgbox.h"
#include "platform/win/clock.h"

namespace jt {

namespace {

constexpr UINT kSalaryDialog = 136;

CGXGridCore& ListsGrid(test::Dialog& d) {
    return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
}

class RequestListJournal : public JournalWindow {
protected:
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    CString File(const char* name, const std::string& text) {
        session.installation().writeFile(name, text);
        return session.installation().path(name);
    }
    // New: the import of the menu item with the file, then the staff lists
    // when asked, then OK.
    void NewByImport(const char* menuItem, const CString& path, bool lists = false) {
        auto previous = orn::menu::SetPopupChooser(
            [menuItem](HMENU menu, HWND, POINT, UINT) { return orn::menu::CommandByText(menu, menuItem); });
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
        ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
            ui.answerFile(path);
            d.click(1011);
            if (lists) d.click(1034);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        orn::menu::SetPopupChooser(previous);
    }
};

TEST_F(RequestListJournal, ListsImportedInEachLayoutAreStoredFoundPrintedAndTheirAnswerExported) {
    session.installation().writeIni("forms\\forms.ini", "forms", "208", "iban.txt");
    session.installation().writeFile("forms/iban.txt",
                                     "СПИСОК ОТ <Date      > СТРОК <_Table                   >\r\n");
    Open(208);
    ASSERT_EQ(0u, view()->GetRowCount());

    const struct {
        const char* item;
        const char* file;
        std::string text;
        const char* table;
    } imports[] = {
        {"Импорт файла в формате импорта", "own.txt",
         "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n3012000000001 Петров  П.П. 150.00\r\n########\r\n",
         "Npp1=1~Name1=ПЕТРОВ П П~Nch1=3012000000001~Sum1=0.00~TypeAccount=~"},
        {"Импорт файла в формате ФСЗН", "fszn.txt", "301200000002 100.00 01 2024 Иванов Иван\r\n",
         "Npp1=1~Name1=ИВАНОВ ИВАН~Nch1=0301200000002~Sum1=0.00~TypeAccount=~"},
        {"Импорт файла в формате Модис-М", "modis.txt",
         Cp1251ToCp866("Ведомость\r\n01 150.00 x 3012000000003 Сидоров Сидор\r\n"),
         "Npp1=1~Name1=СИДОРОВ СИДОР~Nch1=3012000000003~Sum1=0.00~TypeAccount=~"},
    };
    std::vector<long> ids;
    for (const auto& i : imports) {
        NewByImport(i.item, File(i.file, i.text));
        const test::StoredQuery stored = test::lastQuery();
        ASSERT_TRUE(stored.exists()) << i.file << Messages();
        EXPECT_EQ(208, stored.type());
        EXPECT_EQ(16, stored.status());
        EXPECT_EQ(i.table, stored.param("_Table")) << i.file;
        EXPECT_EQ("1", stored.param("Version"));
        ids.push_back(stored.id());
    }
    EXPECT_EQ("Row=301200000002 100.00 01 2024 Иванов Иван~", test::StoredQuery(ids[1]).param("TableFSZN"));
    EXPECT_EQ("", test::StoredQuery(ids[0]).param("TableFSZN"));

    // Found in the journal, and printed by it (not answered yet: no choice).
    ASSERT_EQ(3u, view()->GetRowCount());
    std::vector<std::string> shown = Column(1);
    for (long id : ids)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::to_string(id)));
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 3));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_NE(std::string::npos, printed.find("СПИСОК ОТ ")) << Cp1251ToUtf8(printed);
    EXPECT_NE(std::string::npos, printed.find("Name1=ИВАНОВ")) << Cp1251ToUtf8(printed);
}

// A wider and taller dialog carries its buttons along and gives the list's
// frame and grid the room; its icon is the program's.
TEST_F(RequestListJournal, ResizingTheListCarriesTheButtonsAndGrowsTheGrid) {
    Open(208);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        EXPECT_EQ(reinterpret_cast<HICON>(static_cast<UINT_PTR>(17129)),
                  CWnd::FromHandle(d.hwnd())->GetIcon(TRUE));
        HWND view = ::GetDlgItem(d.hwnd(), AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, view);
        // Shares of the change of the dialog's client (for its buttons) or of
        // the view's (for the view's own children), in halves.
        const struct {
            HWND parent;
            int id;
            int moveX, moveY, growX, growY;
        } cases[] = {
            {d.hwnd(), IDOK, 1, 2, 0, 0}, {d.hwnd(), IDCANCEL, 1, 2, 0, 0}, {d.hwnd(), 1020, 0, 2, 0, 0},
            {d.hwnd(), 1011, 2, 2, 0, 0}, {view, 1035, 0, 0, 2, 2},         {view, 1004, 0, 0, 2, 2},
            {view, 1033, 0, 2, 0, 0},     {view, 1034, 0, 2, 0, 0},
        };
        auto client = [](HWND w) {
            RECT r{};
            ::GetClientRect(w, &r);
            return r;
        };
        std::vector<RECT> before;
        for (const auto& c : cases)
            before.push_back(test::ClientRectOf(c.parent, ::GetDlgItem(c.parent, c.id)));
        const RECT dialogBefore = client(d.hwnd()), viewBefore = client(view);
        RECT window{};
        ::GetWindowRect(d.hwnd(), &window);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, window.right - window.left + 100,
                       window.bottom - window.top + 80, SWP_NOMOVE | SWP_NOZORDER);
        const RECT dialogAfter = client(d.hwnd()), viewAfter = client(view);
        EXPECT_EQ(100, dialogAfter.right - dialogBefore.right);
        EXPECT_EQ(80, dialogAfter.bottom - dialogBefore.bottom);
        // The view grows with the dialog, and by a scroll bar's room more
        // when its form needs the bar no longer.
        EXPECT_GE(viewAfter.right - viewBefore.right, 100);
        EXPECT_GE(viewAfter.bottom - viewBefore.bottom, 80);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].id);
            const RECT& was = cases[i].parent == view ? viewBefore : dialogBefore;
            const RECT& is = cases[i].parent == view ? viewAfter : dialogAfter;
            const int dx = is.right - was.right, dy = is.bottom - was.bottom;
            const RECT after =
                test::ClientRectOf(cases[i].parent, ::GetDlgItem(cases[i].parent, cases[i].id));
            EXPECT_EQ(before[i].left + dx * cases[i].moveX / 2, after.left);
            EXPECT_EQ(before[i].top + dy * cases[i].moveY / 2, after.top);
            EXPECT_EQ(before[i].right - before[i].left + dx * cases[i].growX / 2, after.right - after.left);
            EXPECT_EQ(before[i].bottom - before[i].top + dy * cases[i].growY / 2, after.bottom - after.top);
        }
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
}

TEST_F(RequestListJournal, AStaffListIsSavedInTheProgramFolderAndLoadedIntoANewList) {
    Open(208);
    const CString own = File("own.txt", "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n"
                                        "3012000000001 Петров П.П. 1.00\r\n########\r\n");
    ui.onDialog(142, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление записи"), d.caption());
        d.type(1046, "Кассиры");
        d.type(1047, "a/b");
        d.click(IDOK);
    });
    ui.onDialog(138, [](test::Dialog& d) {
        d.click(1035);
        d.click(IDCANCEL);
    });
    NewByImport("Импорт файла в формате импорта", own, true);
    std::ifstream rows(orn::path::NativeString(session.installation().path("Res\\A585.txt")),
                       std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(rows), {});
    EXPECT_NE(std::string::npos, saved.find(";3012000000001;Петров П П\n")) << Cp1251ToUtf8(saved);

    // A new list: no import, the saved list loaded; its description shows as typed up to the "/".
    ui.onDialog(138, [&](test::Dialog& d) {
        auto& lists = ListsGrid(d);
        ASSERT_EQ(1u, lists.GetRowCount());
        EXPECT_EQ(CString("Список"), lists.GetValueRowCol(0, 1));
        EXPECT_EQ(CString("Описание"), lists.GetValueRowCol(0, 2));
        EXPECT_EQ(CString("Кассиры"), lists.GetValueRowCol(1, 1));
        EXPECT_EQ(CString("a"), lists.GetValueRowCol(1, 2));
        // The description edited through the grid's menu keeps its "/" on screen.
        ui.onDialog(142, [](test::Dialog& p) {
            EXPECT_EQ(CString("Редактирование записи"), p.caption());
            EXPECT_EQ(CString("a"), p.text(1047));
            p.retype(1047, "a/b");
            p.click(IDOK);
        });
        auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
            return orn::menu::CommandByText(menu, "Редактировать параметры списка");
        });
        gx::input::Click(lists, 1, 1);
        gx::input::RightClick(lists, 1, 1);
        orn::menu::SetPopupChooser(previous);
        EXPECT_EQ(CString("a/b"), lists.GetValueRowCol(1, 2));
        // A double click on the list's row loads it.
        gx::input::DoubleClick(lists, 1, 1);
        EXPECT_TRUE(d.ended());
    });
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        d.click(1034);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("Npp1=1~Name1=ПЕТРОВ П П~Nch1=3012000000001~Sum1=0.00~TypeAccount=~",
              test::lastQuery().param("_Table"))
        << Messages();
    EXPECT_EQ(2, test::queryCount());

    // The list deleted through the dialog's menu: closed in the dictionary,
    // its lines gone from the rows file.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(138, [](test::Dialog& d) {
        auto& lists = ListsGrid(d);
        // Stored through the contents-field setter (a "/" kept as "~"), read back whole.
        EXPECT_EQ(CString("a/b"), lists.GetValueRowCol(1, 2));
        gx::input::Click(lists, 1, 1);
        auto previous = orn::menu::SetPopupChooser(
            [](HMENU menu, HWND, POINT, UINT) { return orn::menu::CommandByText(menu, "Удалить список"); });
        gx::input::RightClick(lists, 1, 1);
        orn::menu::SetPopupChooser(previous);
        EXPECT_EQ(0u, lists.GetRowCount());
        d.click(IDCANCEL);
    });
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        d.click(1034);
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    std::ifstream after(orn::path::NativeString(session.installation().path("Res\\A585.txt")),
                        std::ios::binary);
    EXPECT_EQ("", std::string(std::istreambuf_iterator<char>(after), {}));
    EXPECT_EQ(1,
              test::CountRows("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 585 AND IsOpen = 0"));

    // A "~" typed into a name would cut the table text: refused, nothing stored.
    const CString tilde = File("tilde.txt", "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n"
                                            "3012000000005 Ким~Ли 1.00\r\n########\r\n");
    ui.clearMessages();
    auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
        return orn::menu::CommandByText(menu, "Импорт файла в формате импорта");
    });
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        ui.answerFile(tilde);
        d.click(1011);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Строка 1 списка содержит недопустимый символ '~'."), ui.messages()[0].text);
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    orn::menu::SetPopupChooser(previous);
    EXPECT_EQ(2, test::queryCount());
}

// A staff list whose code the dictionary refuses leaves no rows in the rows
// file: they would join the next list given that code.
TEST_F(RequestListJournal, AStaffListTheDictionaryRefusesLeavesNoRows) {
    Open(208);
    MarvoSql& db = test::database();
    db.SetLangCmd("CREATE TRIGGER RefuseList BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 585 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_EQ(1, db.ExecProc());
    const CString own = File("own.txt", "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n"
                                        "3012000000001 Петров П.П. 1.00\r\n########\r\n");
    ui.onDialog(142, [](test::Dialog& d) {
        d.type(1046, "Кассиры");
        d.click(IDOK);
    });
    ui.onDialog(138, [](test::Dialog& d) {
        d.click(1035);
        d.click(IDCANCEL);
    });
    ui.clearMessages();
    NewByImport("Импорт файла в формате импорта", own, true);
    EXPECT_FALSE(ui.messages().empty()) << "the refusal is shown";
    std::ifstream rows(orn::path::NativeString(session.installation().path("Res\\A585.txt")),
                       std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(rows), {});
    EXPECT_EQ(std::string::npos, saved.find("3012000000001")) << Cp1251ToUtf8(saved);
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 585"));
}

TEST_F(RequestListJournal, SavedListsAreAddedByInsertAndSortedByNameOnTheTitleRow) {
    Open(208);
    const CString own = File("own.txt", "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n"
                                        "3012000000001 Петров П.П. 1.00\r\n########\r\n");
    int added = 0;
    ui.onDialog(142, [&](test::Dialog& d) {
        d.type(1046, added++ ? "Бухгалтеры" : "Кассиры");
        d.click(IDOK);
    });
    ui.onDialog(138, [&](test::Dialog& d) {
        auto& lists = ListsGrid(d);
        d.click(1035);
        gx::input::Click(lists, 1, 1);
        gx::input::Press(VK_INSERT);
        ASSERT_EQ(2u, lists.GetRowCount());
        // Ascending the first time, then the other way.
        gx::input::DoubleClick(lists, 0, 1);
        EXPECT_EQ(CString("Бухгалтеры"), lists.GetValueRowCol(1, 1));
        EXPECT_EQ(CString("Кассиры"), lists.GetValueRowCol(2, 1));
        gx::input::DoubleClick(lists, 0, 1);
        EXPECT_EQ(CString("Кассиры"), lists.GetValueRowCol(1, 1));
        EXPECT_EQ(CString("Бухгалтеры"), lists.GetValueRowCol(2, 1));
        d.click(IDCANCEL);
    });
    NewByImport("Импорт файла в формате импорта", own, true);
    EXPECT_EQ(2,
              test::CountRows("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 585 AND IsOpen = 1"));
}

TEST_F(RequestListJournal, TheAnswerOfAnAnsweredListIsChosenAndExported) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 208;
    q.Err.Status = 12;
    q.InputParams.emplace_back(0, 1, "TableFSZN", "Row=301200000002 100.00 01 2024 Иванов Иван~");
    CDocShowArray fields;
    fields.Add(sItemDocShow(0, "-01", "iban"));
    const char* answer[][2] = {{"Npp2", "1"},
                               {"Nch2", "0301200000002"},
                               {"Name2", "ИВАНОВ ИВАН"},
                               {"IBAN2", "BY11DEMO30120301200000002000"},
                               {"Reason", "счет; открыт"}};
    for (const auto& f : answer)
        fields.Add(sItemDocShow(0, f[0], f[1]));
    // The print class as the journal takes it: by name through the plug-in's ClassInfo.
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryPrint", "RES\\Amberlin.dll")) << loader.GetErrorText().GetString();
    CIQueryPrint& print = *loader.Get<CIQueryPrint>();
    // Not interactive: the answer's print form.
    EXPECT_EQ(0, print.PrintQuery(&q, &fields, nullptr, 1, const_cast<char*>(""), 1, 0, nullptr, 0));
    EXPECT_EQ(CString("ibanAns"), fields.GetItemByCodeStr("-01", 0)->strValue);
    // The choice: CSV to the given path, then FSZN through the save dialog.
    const CString csv = session.installation().path("answer.csv");
    ui.onDialog(152, [](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1044));
        d.click(1043);
        d.click(IDOK);
    });
    EXPECT_EQ(
        1, print.PrintQuery(&q, &fields, nullptr, 1, const_cast<char*>(csv.GetString()), 1, 1, nullptr, 0));
    std::ifstream csvIn(orn::path::NativeString(csv), std::ios::binary);
    EXPECT_EQ(";Номер счета;ФИО;Номер счета(IBAN);Причина;\r\n1;0301200000002;ИВАНОВ ИВАН;"
              "BY11DEMO30120301200000002000;счет открыт;\r\n",
              std::string(std::istreambuf_iterator<char>(csvIn), {}));
    const CString fszn = session.installation().path("answer.txt");
    ui.onDialog(152, [](test::Dialog& d) {
        d.click(1044);
        d.click(IDOK);
    });
    ui.answerFile(fszn);
    EXPECT_EQ(1, print.PrintQuery(&q, &fields, nullptr, 1, const_cast<char*>(""), 1, 1, nullptr, 0));
    std::ifstream fsznIn(orn::path::NativeString(fszn), std::ios::binary);
    EXPECT_EQ("301200000002 100.00 01 2024 Иванов Иван BY11DEMO30120301200000002000\r\n",
              std::string(std::istreambuf_iterator<char>(fsznIn), {}));
    // A list without FSZN lines offers three choices.
    q.InputParams.clear();
    ui.onDialog(152, [](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1044));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(1, print.PrintQuery(&q, &fields, nullptr, 1, const_cast<char*>(""), 1, 1, nullptr, 0));
}

TEST_F(RequestListJournal, PlusAndMinusMoveTheDateEnterMovesOnAndEscapeCancels) {
    Open(208);
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        requests::ExpectPlusAndMinusMoveTheDate(d, 1000);
        // Enter in the date field moves on and saves nothing.
        d.focus(1000);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(d.item(1000), ::GetFocus());
        // Escape in the form is the host's: the dialog is cancelled.
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
}

// A row listed twice is named to the user, who decides; the question waits
// however long the user takes.
TEST_F(RequestListJournal, ARowListedTwiceIsRemovedOnlyWhenTheUserSaysSo) {
    Open(208);
    orn::clock::UseTestClock(orn::clock::WallSeconds());
    struct RealClock {
        ~RealClock() { orn::clock::UseRealClock(); }
    } realClock;
    int asked = 0;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& box) {
        ++asked;
        EXPECT_NE(-1, box.text(IDC_CHECKMESSAGEBOX_TEXT).Find("Найдена повторяющаяся запись.")) << Messages();
        orn::clock::Advance(60000);
        box.pump();
        ASSERT_FALSE(box.ended()) << "the question answered itself";
        box.click(IDYES);
    });
    NewByImport("Импорт файла в формате импорта",
                File("twice.txt", "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n"
                                  "3012000000001 Петров  П.П. 150.00\r\n3012000000001 Петров  П.П. 150.00\r\n"
                                  "########\r\n"));
    EXPECT_EQ(1, asked);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ("Npp1=1~Name1=ПЕТРОВ П П~Nch1=3012000000001~Sum1=0.00~TypeAccount=~", stored.param("_Table"));
}

// The list's grid as it is typed: Tab goes to the next cell, a click on
// another cell ends the edit there and moves, and Ctrl+Enter in the grid
// stores the list.
TEST_F(RequestListJournal, TheGridTakesTabClicksAndCtrlEnter) {
    Open(208);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kSalaryDialog, [&](test::Dialog& d) {
        HWND view = ::GetDlgItem(d.hwnd(), AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, view);
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(::GetDlgItem(view, 1004)));
        ASSERT_NE(nullptr, grid);
        ::SetFocus(grid->GridHwnd());
        gx::input::Press(VK_INSERT);
        gx::input::Keys("ПЕТРОВ П П");
        gx::input::Press(VK_TAB, '\t');
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(2u, col) << "Tab goes to the account";
        gx::input::Keys("3012000000001");
        gx::input::Press(VK_RETURN, '\r');
        const ROWCOL first = row;
        ::SetFocus(grid->GridHwnd());
        gx::input::Press(VK_INSERT);
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        const ROWCOL second = row;
        ASSERT_NE(first, second);
        gx::input::Keys("СИДОРОВ С С");
        // A click on the first row's account while the name is typed: the name stays in its row.
        gx::input::Click(*grid, first, 2);
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(first, row);
        EXPECT_EQ(2u, col);
        EXPECT_FALSE(grid->IsActiveCurrentCell() && grid->GetCurrentCellControl() &&
                     grid->GetCurrentCellControl()->IsInit(second, 1))
            << "the editor stayed in the old cell";
        EXPECT_EQ(CString("СИДОРОВ С С"), grid->GetValueRowCol(second, 1));
        EXPECT_EQ(CString("3012000000001"), grid->GetValueRowCol(first, 2));
        gx::input::Click(*grid, second, 2);
        gx::input::Keys("3012000000002");
        // Ctrl+Enter in the grid keeps the account typed and stores the list.
        gx::input::Press(VK_RETURN, '\r', true);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ("Npp1=1~Name1=ПЕТРОВ П П~Nch1=3012000000001~Sum1=0.00~TypeAccount=~"
              "Npp1=2~Name1=СИДОРОВ С С~Nch1=3012000000002~Sum1=0.00~TypeAccount=~",
              stored.param("_Table"));
}

} // namespace
} // namespace jt
