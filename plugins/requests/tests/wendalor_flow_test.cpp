// The local budget accounts directory from the host's task menu: the bank's
// file imported through the directory's menu, its broken line named and the
// rest listed; a file the database refuses midway leaves the list as it was;
// an account added in its dialog.
#include <fstream>

#include "budgetflow.h"
#include "platform/win/path.h"

namespace budget_test::wendalor_flow {

constexpr UINT kImport = 32775, kAdd = 32771, kImportDialog = 130, kEditDialog = 129;

std::string BankFile(const std::vector<std::string>& lines) {
    std::string text;
    for (int i = 1; i < 8; ++i)
        text += "Справочник счетов по учету средств местных бюджетов\r\n";
    text += "Количество записей " + std::to_string(lines.size()) + "\r\n";
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

std::string Line(const char* account, const char* budget) {
    return std::string("\"1\",\"153001795\",\"") + account + "\",\"933\",\"600000001\",\"" + budget +
           "\",\"ФУ\"";
}

class WendalorFlow : public HostSession {
protected:
    CBaseChildFrame* Open() {
        return RunTask("Справочник счетов по учету средств местных бюджетов", "Готово!");
    }
    CString Write(const char* name, const std::string& text) {
        const CString path = inst.path(name);
        std::ofstream(orn::path::NativeString(path), std::ios::binary) << Cp1251ToCp866(text);
        return path;
    }
    // Imports the file through the directory's dialog; the state it shows.
    CString ImportFile(CBaseChildFrame* frame, const CString& path) {
        CString state;
        ui.onDialog(kImportDialog, [&](test::Dialog& d) {
            d.retype(1005, path);
            d.click(IDOK);
            state = d.text(1010);
            d.click(IDCANCEL);
        });
        Command(frame, kImport);
        WaitFor(frame, "Готово!");
        return state;
    }
};

TEST_F(WendalorFlow, AFileWithABrokenLineImportsTheRestAndNamesTheLine) {
    CBaseChildFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(0u, grid.GetRowCount());
    EXPECT_EQ(CString("Наименование бюджета"), Cell(grid, 0, 5));
    // The first import offers the user's home folder.
    ui.onDialog(kImportDialog, [&](test::Dialog& d) {
        EXPECT_EQ(orn::path::FromNative(std::string(std::getenv("HOME")) + "/"), d.text(1005));
        d.click(IDCANCEL);
    });
    Command(frame, kImport);
    WaitFor(frame, "Готово!");

    ui.answer(IDOK);
    const CString path =
        Write("budget.txt", BankFile({Line("BY20DEMO36021000000000000933", "Бюджет района"),
                                      "\"1\",\"153001795\",\"оборванная строка",
                                      Line("BY31DEMO36021000000000000933", "Бюджет города")}));
    EXPECT_EQ(CString("Импортирование завершено!"), ImportFile(frame, path));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не прочитана строка файла 10: ожидается семь полей в кавычках."),
              ui.messages()[0].text);
    ASSERT_EQ(2u, grid.GetRowCount());
    EXPECT_EQ(CString("BY20DEMO36021000000000000933"), Cell(grid, 1, 2));
    EXPECT_EQ(CString("Бюджет города"), Cell(grid, 2, 5));

    // The database refuses the second account (no account number): the
    // directory stays as it was and the user is told.
    ui.clearMessages();
    ui.answer(IDOK);
    const CString refused =
        Write("refused.txt",
              BankFile({Line("BY42DEMO36021000000000000933", "Новый бюджет"), Line("", "Без счета")}));
    EXPECT_EQ(CString("Импортирование прервано: справочник не изменен."), ImportFile(frame, refused));
    EXPECT_EQ(1u, ui.messages().size()) << Messages();
    ASSERT_EQ(2u, grid.GetRowCount());
    EXPECT_EQ(CString("Бюджет района"), Cell(grid, 1, 5));
    EXPECT_EQ(std::vector<std::string>{"2"}, Column("SELECT count(*) FROM LocalBudgetAccounts"));

    // A file of which no line reads keeps the directory; the user is told a
    // few of its lines and their count.
    ui.clearMessages();
    ui.answer(IDOK);
    const std::vector<std::string> broken(1000, "\"1\",\"153001795\",\"оборванная строка");
    const CString unread = Write("unread.txt", BankFile(broken));
    EXPECT_EQ(CString("В файле нет ни одной прочитанной записи: справочник не изменен."), ImportFile(frame, unread));
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Не прочитаны строки файла 9, 10, 11, 12, 13 и ещё 995 (всего 1000): ожидается семь полей "
                      "в кавычках."),
              ui.messages()[0].text);
    EXPECT_EQ(2u, grid.GetRowCount());
    EXPECT_EQ(std::vector<std::string>{"2"}, Column("SELECT count(*) FROM LocalBudgetAccounts"));

    // The path chosen is offered again.
    ui.onDialog(kImportDialog, [&](test::Dialog& d) {
        EXPECT_EQ(unread, d.text(1005));
        d.click(IDCANCEL);
    });
    Command(frame, kImport);
    WaitFor(frame, "Готово!");
    frame->DestroyWindow();
}

TEST_F(WendalorFlow, AnAccountAddedInItsDialogIsListed) {
    CBaseChildFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    ui.onDialog(kEditDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление"), d.caption());
        d.type(1000, "153001795");
        d.type(1001, "BY15DEMO36021000000000000933");
        d.choose(1002, " BYN  ( 933 )  - бел. руб.");
        ui.answer(IDOK);
        ui.answer(IDOK);
        d.type(1003, "60000000");
        d.type(1004, "Бюджет района");
        d.type(1005, "Финансовый отдел");
        d.click(IDOK);
        // 8 digits: the field refuses them, then the dialog.
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Введите УНП"), ui.messages()[1].text);
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[1].caption);
        d.retype(1003, "190000005");
        d.click(IDOK);
    });
    Command(frame, kAdd);
    WaitFor(frame, "Готово!");
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(1u, grid.GetRowCount()) << Messages();
    EXPECT_EQ(CString("190000005"), Cell(grid, 1, 4));
    EXPECT_EQ(CString("BY15DEMO36021000000000000933"), Cell(grid, 1, 2));
    EXPECT_EQ(CString("933"), Cell(grid, 1, 3));
    frame->DestroyWindow();
}

} // namespace budget_test::wendalor_flow
