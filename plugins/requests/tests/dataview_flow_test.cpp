// The record-list budget directories from the host's task menu: the budget
// payment signs, the treasury client types and the treasury clients' UNP,
// each added through its dialog, filtered, edited and deleted; the commands
// the task rights deny stay greyed and do nothing; no close while loading.
#include <functional>

#include "budgetflow.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/dataview.h"

namespace budget_test::dataview_flow {

// The command numbers go to Command and the dialog numbers to ui.onDialog. The client types have
// no delete number because no test here deletes one.
constexpr UINT kSignAdd = 32779, kSignEdit = 32780, kSignDelete = 32781, kSignDialog = 137;
constexpr UINT kTypeAdd = 32782, kTypeEdit = 32783, kTypeDialog = 13363;
constexpr UINT kUnpAdd = 32771, kUnpEdit = 32772, kUnpDelete = 32774, kUnpDialog = 129;
constexpr UINT kRefresh = 17080;
// All three directories report the end of loading with this same status text, so RunTask and
// WaitFor can use it for each of them.
const char* const kLoaded = "Загрузка данных завершена...";
// The name is both the task that RunTask starts and, for the signs, the title expected on the
// window.
const char* const kSigns = "Кодификатор признаков уплаты платежей в бюджет";
const char* const kTypes = "Справочник типов клиентов казначейства";
const char* const kUnp = "Справочник УНП клиентов казначейства";

// Adds to the host session what the directory tests share: commands followed by a reload, a
// scripted context menu and denied task rights.
class DataViewFlow : public HostSession {
protected:
    // The chooser set by ContextMenu refers to that call's local variables. ContextMenu clears it
    // on its normal way out; clearing it here as well covers a call that was left early, before
    // the host is torn down.
    void TearDown() override {
        orn::menu::SetPopupChooser(nullptr);
        HostSession::TearDown();
    }
    // Runs a command as the user does and waits for the reload it starts.
    static void CommandAndReload(CBaseChildFrame* frame, UINT id) {
        // Meant for commands that end in a reload. Commands that change the list at once are sent
        // with plain Command, and the tests then check the grid without waiting.
        Command(frame, id);
        WaitFor(frame, kLoaded);
    }
    // The context menu of a cell: what each item of the directory offers
    // (text and whether enabled), and the item chosen by its text ("" none).
    struct Offered {
        std::vector<std::pair<std::string, bool>> items;
    };
    // Row 0 is the title row, so an empty list can still be right-clicked. With a text in choose
    // the command also takes effect before the return, so the caller can check the grid at once,
    // while the returned states are those from before the choice.
    Offered ContextMenu(CGXGridCore& grid, ROWCOL row, ROWCOL col, const char* choose) {
        Offered offered;
        // The lambda stands in for the user in front of the popup and reads the items while the
        // menu still exists. It captures offered and choose by reference, so it must not stay set
        // after this call.
        orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                const UINT id = ::GetMenuItemID(menu, i);
                // An item with number 0, such as a separator, cannot be chosen and is not
                // recorded.
                if (id == 0) continue;
                char text[128] = {};
                ::GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
                // Either flag alone makes an item unavailable, so both are tested together.
                const bool enabled = !(::GetMenuState(menu, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
                // The text is kept in UTF-8 because Enabled converts the wanted text the same way
                // before comparing.
                offered.items.push_back({Cp1251ToUtf8(orn::menu::DisplayText(text).Trim()), enabled});
            }
            // Returning 0 means that nothing was chosen, so an empty choose only lists the items.
            return choose[0] ? orn::menu::CommandByText(menu, choose) : 0;
        });
        gx::input::RightClick(grid, row, col);
        // Messages left by the click are handled while the chooser is still set; with the next two
        // steps swapped, a menu opened from one of them would miss it.
        test::Dialog(grid.GridHwnd()).pump();
        orn::menu::SetPopupChooser(nullptr);
        return offered;
    }
    // A missing item counts as a failure and not merely as disabled. Otherwise
    // EXPECT_FALSE(Enabled(...)) would pass for an item that is not in the menu at all.
    static bool Enabled(const Offered& o, const char* text) {
        for (const auto& [t, on] : o.items)
            if (t == Cp1251ToUtf8(text)) return on;
        ADD_FAILURE() << "no item " << Cp1251ToUtf8(text);
        return false;
    }
    // Each code is put into the statement without quotes, so it has to be a numeric literal such
    // as 1152.1. Column is used here only to run the statement; its result is dropped.
    void Deny(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            Column(std::string("INSERT INTO TaskRightsDenied(Task) VALUES (") + code + ")");
    }
};

// The steps build on each other: the two signs added first are the rows that the sorting, filter,
// edit and delete steps address by number, so a step moved or dropped changes what the later row
// numbers mean.
TEST_F(DataViewFlow, ASignIsAddedFilteredEditedAndDeleted) {
    CBaseChildFrame* frame = RunTask(kSigns, kLoaded);
    ASSERT_NE(nullptr, frame);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString(kSigns), title);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(CString("Признак уплаты платежей в бюджет"), Cell(grid, 0, 1));
    EXPECT_EQ(CString("Наименование"), Cell(grid, 0, 2));
    // An ASSERT, since the row numbers used below hold only if the list starts empty.
    ASSERT_EQ(0u, grid.GetRowCount());

    // An empty list offers no edit or delete.
    Offered empty = ContextMenu(grid, 0, 1, "");
    EXPECT_TRUE(Enabled(empty, "Добавить"));
    EXPECT_FALSE(Enabled(empty, "Редактировать"));
    EXPECT_FALSE(Enabled(empty, "Удалить"));

    // Two signs, one typed with blanks around it and a fourth character that does not go in.
    const std::pair<const char*, const char*> signs[] = {{" 7 Z", "Налог 5% в бюджет"}, {"12", "Сбор"}};
    for (const auto& [sign, name] : signs) {
        // The handler runs inside Command, while the dialog is open. It presses OK once without a
        // name to get the refusal, then fills the name in and presses OK again in the same dialog.
        ui.onDialog(kSignDialog, [&](test::Dialog& d) {
            EXPECT_TRUE(d.isEnabled(1034));
            d.type(1034, sign);
            d.click(IDOK);
            // A failed ASSERT in a handler leaves only the handler, not the test, so the checks
            // after Command still run.
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(CString("Не заполнено наименование"), ui.messages().back().text);
            EXPECT_EQ(CString("Сообщение"), ui.messages().back().caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages().back().icon());
            // The refusal puts the focus on the field that has to be filled in.
            EXPECT_EQ(1035, d.focusId());
            d.type(1035, name);
            d.click(IDOK);
        });
        // The answer is queued before the command because the message appears while Command is
        // still running.
        ui.answer(IDOK);
        CommandAndReload(frame, kSignAdd);
    }
    ASSERT_EQ(2u, grid.GetRowCount()) << Messages();
    // Signs are ordered as text: "12" comes before "7" although it was added later and is the
    // greater number.
    EXPECT_EQ(CString("12"), Cell(grid, 1, 1));
    // Of " 7 Z" the field took the three characters " 7 ", and trimming left "7".
    EXPECT_EQ(CString("7"), Cell(grid, 2, 1));
    // The percent sign has to reach the list and the database exactly as typed.
    EXPECT_EQ(CString("Налог 5% в бюджет"), Cell(grid, 2, 2));
    EXPECT_EQ((std::vector<std::string>{"12/Сбор", "7/Налог 5% в бюджет"}),
              Column("SELECT Indication || '/' || Name FROM BudgetPaymentSigns ORDER BY Indication"));

    // A sign that exists already is refused by the database: the list stays.
    ui.onDialog(kSignDialog, [&](test::Dialog& d) {
        d.type(1034, "12");
        d.type(1035, "Другой сбор");
        d.click(IDOK);
    });
    // Messages pile up over the whole test, so the count is taken before the command and compared
    // with the count after it.
    const size_t shown = ui.messages().size();
    ui.answer(IDOK);
    // Plain Command, with no wait for a reload: the refused sign must leave the two rows as they
    // are.
    Command(frame, kSignAdd);
    EXPECT_EQ(shown + 1, ui.messages().size());
    ASSERT_EQ(2u, grid.GetRowCount());
    EXPECT_EQ(CString("Сбор"), Cell(grid, 1, 2));

    // A title click sorts by its column, a second one the other way round.
    gx::input::Click(grid, 0, 2);
    // Sorted by name, "Налог" comes before "Сбор", so sign 7 moves up to row 1.
    EXPECT_EQ(CString("Налог 5% в бюджет"), Cell(grid, 1, 2));
    // The second click also brings back the order the next steps rely on: 12 in row 1 and 7 in row
    // 2.
    gx::input::Click(grid, 0, 2);
    EXPECT_EQ(CString("Сбор"), Cell(grid, 1, 2));

    // The value filter keeps the rows of the cell's value, and is taken off.
    Offered offered = ContextMenu(grid, 2, 1, "Фильтр по значению");
    EXPECT_TRUE(Enabled(offered, "Редактировать"));
    // The clicked cell held 7, so only that sign is left, now as row 1. That is why the filter is
    // taken off from row 1 below.
    ASSERT_EQ(1u, grid.GetRowCount());
    EXPECT_EQ(CString("7"), Cell(grid, 1, 1));
    ContextMenu(grid, 1, 1, "Снять фильтр");
    ASSERT_EQ(2u, grid.GetRowCount());

    // Edit: the sign stays; the name changes in the list and in the database.
    gx::input::Click(grid, 2, 2);
    ui.onDialog(kSignDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("7"), d.text(1034));
        EXPECT_FALSE(d.isEnabled(1034));
        d.retype(1035, "  Налог в местный бюджет ");
        d.click(IDOK);
    });
    // The new name, trimmed of its blanks, is expected in the row as soon as Command returns, with
    // no wait for a reload.
    Command(frame, kSignEdit);
    EXPECT_EQ(CString("Налог в местный бюджет"), Cell(grid, 2, 2));
    EXPECT_EQ((std::vector<std::string>{"Налог в местный бюджет"}),
              Column("SELECT Name FROM BudgetPaymentSigns WHERE Indication = '7'"));

    // Delete asks first; No keeps the sign, Yes removes it.
    const size_t before = ui.messages().size();
    ui.answer(IDNO);
    // After No there is no reload to wait for, so plain Command is used; after Yes below the
    // reload is awaited before the rows are counted.
    Command(frame, kSignDelete);
    ASSERT_EQ(before + 1, ui.messages().size());
    EXPECT_EQ(CString("Вы действительно хотите удалить запись?"), ui.messages().back().text);
    EXPECT_EQ(CString("Подтверждение"), ui.messages().back().caption);
    EXPECT_EQ(2u, grid.GetRowCount());
    ui.answer(IDYES);
    CommandAndReload(frame, kSignDelete);
    ASSERT_EQ(1u, grid.GetRowCount());
    // No row was clicked since the edit, so row 2, sign 7, is still current and is the one
    // deleted; 12 remains.
    EXPECT_EQ((std::vector<std::string>{"12"}), Column("SELECT Indication FROM BudgetPaymentSigns"));
    // DestroyWindow does not send WM_CLOSE, so the window goes without passing through its close
    // check.
    frame->DestroyWindow();
}

// The add leaves out field 1037 at first to get the refusal. The edit then finds the letter code
// in field 1036 locked, while the numeric code can still be changed.
TEST_F(DataViewFlow, AClientTypeNeedsItsNumericCodeAndKeepsItsLetterCode) {
    CBaseChildFrame* frame = RunTask(kTypes, kLoaded);
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(CString("Код типа клиента казначейства (цифровой)"), Cell(grid, 0, 2));
    EXPECT_EQ(CString("Наименование клиента казначейства"), Cell(grid, 0, 4));
    ui.onDialog(kTypeDialog, [&](test::Dialog& d) {
        d.type(1036, "ГБ");
        d.type(1038, "1");
        d.type(1039, "Государственный бюджет");
        d.click(IDOK);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Не заполнен код типа клиента казначейства (цифровой)"), ui.messages().back().text);
        EXPECT_EQ(1037, d.focusId());
        // The dialog stays open after the refusal and keeps the other fields, so only the missing
        // code is typed.
        d.retype(1037, "17");
        d.click(IDOK);
    });
    ui.answer(IDOK);
    CommandAndReload(frame, kTypeAdd);
    ASSERT_EQ(1u, grid.GetRowCount()) << Messages();
    EXPECT_EQ(CString("ГБ"), Cell(grid, 1, 1));
    EXPECT_EQ(CString("17"), Cell(grid, 1, 2));

    gx::input::Click(grid, 1, 4);
    ui.onDialog(kTypeDialog, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1036));
        d.retype(1037, "18");
        d.retype(1039, "Местный бюджет");
        d.click(IDOK);
    });
    Command(frame, kTypeEdit);
    EXPECT_EQ(CString("Местный бюджет"), Cell(grid, 1, 4));
    // The numeric code went from 17 to 18 and the name changed; the letter code and the 1 typed
    // into field 1038 when adding are still there.
    EXPECT_EQ((std::vector<std::string>{"ГБ/18/1/Местный бюджет"}),
              Column("SELECT CodeLetter || '/' || CodeNumeral || '/' || IsBudget || '/' || Name "
                     "FROM TreasuryClientTypes"));
    // The one message is the refusal during the add, so neither the second OK nor the edit gave
    // another.
    EXPECT_EQ(1u, ui.messages().size()) << Messages();
    frame->DestroyWindow();
}

TEST_F(DataViewFlow, TheCommandsTheTaskRightsDenyAreGreyedAndDoNothing) {
    // The list needs a row: delete is greyed in an empty list anyway, and its state would then say
    // nothing about the rights.
    Column("INSERT INTO BudgetPaymentSigns(Indication, Name) VALUES ('1', 'Республиканский')");
    // The two codes take away adding and deleting; editing stays allowed, which shows that the
    // rights are applied to each command separately.
    Deny({"1152.1", "1152.3"});
    CBaseChildFrame* frame = RunTask(kSigns, kLoaded);
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(1u, grid.GetRowCount());
    Offered offered = ContextMenu(grid, 1, 1, "");
    EXPECT_FALSE(Enabled(offered, "Добавить"));
    EXPECT_TRUE(Enabled(offered, "Редактировать"));
    EXPECT_FALSE(Enabled(offered, "Удалить"));
    // Nor does the command run: no dialog, no question.
    const size_t dialogs = ui.dialogs().size();
    // The command is sent directly and not through the menu, so the greyed item is not what stops
    // it. No dialog handler and no answer are prepared, since neither should be needed.
    Command(frame, kSignAdd);
    Command(frame, kSignDelete);
    EXPECT_EQ(dialogs, ui.dialogs().size());
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    EXPECT_EQ((std::vector<std::string>{"1"}), Column("SELECT Indication FROM BudgetPaymentSigns"));
    frame->DestroyWindow();
}

// The window is closed twice, once during a reload and once after it; only the second close may
// destroy it.
TEST_F(DataViewFlow, TheWindowRefusesToCloseWhileItLoads) {
    CBaseChildFrame* frame = RunTask(kTypes, kLoaded);
    ASSERT_NE(nullptr, frame);
    // The reload's rows reach the window only through its messages: until
    // they are taken the window is loading.
    Command(frame, kRefresh);
    ASSERT_TRUE(dynamic_cast<DataView*>(frame->GetActiveView())->IsLoading());
    ui.answer(IDOK);
    // SendMessage calls the window procedure directly and leaves the posted messages in the queue,
    // so the reload is still unfinished when the close is handled.
    frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Нельзя закрыть окно, пока выполняется запрос к базе данных!"),
              ui.messages().back().text);
    EXPECT_EQ(CString("Предупреждение"), ui.messages().back().caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages().back().icon());
    WaitFor(frame, kLoaded);
    // The handle is saved first because an MFC frame normally deletes its own object when its
    // window is destroyed, after which frame must not be used.
    const HWND hwnd = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// Adding, editing and deleting here change the list without a reload, so the test compares the
// grid and the database after each step.
TEST_F(DataViewFlow, ATreasuryClientIsAddedWithItsNewIdEditedByNameAndDeletedBySelection) {
    CBaseChildFrame* frame = RunTask(kUnp, kLoaded);
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(CString("Валюта"), Cell(grid, 0, 3));
    EXPECT_EQ(CString("Наименование бенефициара"), Cell(grid, 0, 6));
    ASSERT_EQ(0u, grid.GetRowCount());

    const struct {
        const char* unp;
        const char* name;
    } clients[] = {{"190000005", "Казначейство района"}, {"190000018", "Казначейство города"}};
    for (const auto& client : clients) {
        ui.onDialog(kUnpDialog, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Добавление"), d.caption());
            d.type(1000, "153001795");
            // Enter in the bank code moves on instead of storing.
            d.focus(1000);
            d.press(VK_RETURN);
            EXPECT_EQ(1001, d.focusId());
            EXPECT_FALSE(d.ended());
            d.type(1001, "3602000012345");
            d.choose(1002, " BYN  ( 933 )  - бел. руб.");
            ui.answer(IDOK); // the field's own word on a number of 8 digits
            d.type(1003, "19000000");
            d.type(1004, client.name);
            d.type(1005, "Бюджет");
            // The answer queued above is for the field's message; this second one is for the
            // dialog's refusal when OK is pressed.
            ui.answer(IDOK);
            d.click(IDOK);
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(CString("Введите УНП"), ui.messages().back().text);
            EXPECT_EQ(CString("Предупреждение"), ui.messages().back().caption);
            EXPECT_EQ(1003, d.focusId());
            // retype replaces the eight digits; the other fields keep what was typed, so the next
            // OK can store the entry.
            d.retype(1003, client.unp);
            d.click(IDOK);
        });
        // No reload: the new entry is put at the end of the list at once.
        Command(frame, kUnpAdd);
        EXPECT_EQ(CString(kLoaded), frame->GetStatusText());
    }
    ASSERT_EQ(2u, grid.GetRowCount()) << Messages();
    // Ordered by ID, ids[1] belongs to the client added second, which is row 2 of the list.
    const std::vector<std::string> ids = Column("SELECT ID FROM TreasuryClientsUNP ORDER BY ID");
    ASSERT_EQ(2u, ids.size());
    auto* view = dynamic_cast<DataView*>(frame->GetActiveView());
    char id[32] = {};
    // The first data member of the record is its ID. No reload has read the row back, so the
    // record must have received the database's ID when it was added.
    view->RecordOfRow(2)->FieldText(*DataMembers(view->RecordOfRow(2)->GetDescription())[0], id, sizeof id);
    EXPECT_EQ(ids[1], id);
    EXPECT_EQ(CString("3602000012345"), Cell(grid, 2, 2));
    // The entry chosen in the dialog also carries the number 933 and a name; the list shows just
    // the letters.
    EXPECT_EQ(CString("BYN"), Cell(grid, 2, 3));
    EXPECT_EQ(CString("190000018"), Cell(grid, 2, 4));

    // An entry with an ID has only its names to change.
    gx::input::Click(grid, 1, 5);
    ui.onDialog(kUnpDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Редактирование"), d.caption());
        for (int fixed : {1000, 1001, 1002, 1003})
            EXPECT_FALSE(d.isEnabled(fixed)) << fixed;
        d.retype(1004, "Казначейство области");
        d.click(IDOK);
    });
    Command(frame, kUnpEdit);
    EXPECT_EQ(CString("Казначейство области"), Cell(grid, 1, 5));
    // Only the first entry has the new name, so the edit reached the clicked row and no other.
    EXPECT_EQ((std::vector<std::string>{"Казначейство области", "Казначейство города"}),
              Column("SELECT Name FROM TreasuryClientsUNP ORDER BY ID"));

    // Both rows selected: one question with the count, then both are gone.
    gx::input::Click(grid, 1, 1);
    grid.SelectRange(CGXRange().SetRows(1, 2));
    const size_t before = ui.messages().size();
    // One answer is queued for two rows, because the question is asked once for the whole
    // selection.
    ui.answer(IDYES);
    Command(frame, kUnpDelete);
    ASSERT_EQ(before + 1, ui.messages().size());
    EXPECT_EQ(CString("Вы уверены, что хотите удалить 2 записи?"), ui.messages().back().text);
    EXPECT_EQ(CString("Внимание"), ui.messages().back().caption);
    EXPECT_EQ(0u, grid.GetRowCount());
    EXPECT_TRUE(Column("SELECT ID FROM TreasuryClientsUNP").empty());
    frame->DestroyWindow();
}

// Deleting several rows is not undone as a whole: what went before the failure stays deleted, and
// what comes after it is not tried.
TEST_F(DataViewFlow, ADeleteThatFailsStopsThereAndShowsTheDirectoryAgain) {
    for (const char* name : {"Первое", "Второе", "Третье"})
        Column(std::string(
                   "INSERT INTO TreasuryClientsUNP(Code, Account, Currency, UNP, Name, NameBenef) VALUES "
                   "('153001795', '3602000012345', 933, '190000005', '") +
               name + "', 'Бюджет')");
    CBaseChildFrame* frame = RunTask(kUnp, kLoaded);
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(3u, grid.GetRowCount());
    // The second entry is gone behind the window's back.
    Column("DELETE FROM TreasuryClientsUNP WHERE Name = 'Второе'");
    gx::input::Click(grid, 1, 1);
    grid.SelectRange(CGXRange().SetRows(1, 3));
    ui.answer(IDYES);
    // The first answer is for the question, this one for the message about the failed delete.
    ui.answer(IDOK);
    CommandAndReload(frame, kUnpDelete);
    // Exactly two messages, the question and one failure, so the delete stopped at the second
    // entry and did not go on to the third.
    ASSERT_EQ(2u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Вы уверены, что хотите удалить 3 записи?"), ui.messages().front().text);
    // The first is deleted, the third is kept, and the list shows what the database holds.
    EXPECT_EQ((std::vector<std::string>{"Третье"}), Column("SELECT Name FROM TreasuryClientsUNP"));
    ASSERT_EQ(1u, grid.GetRowCount());
    EXPECT_EQ(CString("Третье"), Cell(grid, 1, 5));
    frame->DestroyWindow();
}

// The noun's ending follows the count's last digit: 3 gives "записи", 20 ends in 0 and gives
// "записей", and 21 ends in 1 and gives "запись" again.
TEST_F(DataViewFlow, TheDeleteQuestionEndsByTheCountsLastDigit) {
    // The 21 rows are just enough for the largest case. i % 10 adds a single digit, so each
    // account has 13 characters; rows 1, 11 and 21 share one account, which the table accepts.
    for (int i = 1; i <= 21; ++i)
        Column("INSERT INTO TreasuryClientsUNP(Code, Account, Currency, UNP, Name, NameBenef) VALUES "
               "('153001795', '364200000001" +
               std::to_string(i % 10) + "', 933, '190000020', 'Казначейство', 'Бюджет')");
    CBaseChildFrame* frame = RunTask(kUnp, kLoaded);
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(21u, grid.GetRowCount());
    const std::pair<ROWCOL, const char*> cases[] = {{1, "1 запись"},   {3, "3 записи"},   {5, "5 записей"},
                                                    {11, "11 запись"}, {12, "12 записи"}, {20, "20 записей"},
                                                    {21, "21 запись"}};
    for (const auto& [count, words] : cases) {
        // The selection of the previous case is dropped, so that the count comes from this case's
        // range alone.
        grid.ClearSelection();
        gx::input::Click(grid, 1, 1);
        grid.SelectRange(CGXRange().SetRows(1, count));
        // No keeps all the rows for the next case; the count after the loop confirms that nothing
        // was deleted.
        ui.answer(IDNO);
        Command(frame, kUnpDelete);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(CString("Вы уверены, что хотите удалить ") + words + "?", ui.messages().back().text);
    }
    EXPECT_EQ(21u, grid.GetRowCount());
    frame->DestroyWindow();
}

} // namespace budget_test::dataview_flow
