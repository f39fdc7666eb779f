// The budget code directories from the host's task menu: a code added in its
// dialog shows in the list and is then offered by the choice the payment
// order calls for a payee's budget account; a tax inspection added shows
// after the reload.
#include "budgetflow.h"
#include "core/carbonel/iban.h"
#include "core/tevrand/textexchange.h"
#include "platform/grid/gridinput.h"
#include "pluginlib/classloader.h"
#include "pluginlib/customselect.h"

namespace budget_test::vardimon_flow {

constexpr UINT kAdd = 32776, kCodeDialog = 134, kChoice = 135;
constexpr UINT kInspectAdd = 46121, kInspectDialog = 13362;

using VardimonFlow = HostSession;

// The code stored through the first dialog is the one the chooser must find later, so the second
// half of the test depends on the kinds ticked in the first.
TEST_F(VardimonFlow, ACodeAddedInItsDialogIsListedAndChosenForABudgetAccount) {
    CBaseChildFrame* frame =
        RunTask("Коды платежей в бюджет", "Загрузка кодов платежей в бюджет завершена...");
    ASSERT_NE(nullptr, frame);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString("Коды платежей в бюджет"), title);
    CGXGridView& grid = Grid(frame);
    // Two title rows, then the seeded taxes.
    EXPECT_EQ(CString("Раздел"), Cell(grid, 0, 1));
    EXPECT_EQ(CString("Оплата в ФСЗН"), Cell(grid, 1, 6));
    // Row 0 is not counted but the second title row is, so 4 means that title row and three seeded
    // taxes. Data starts at row 2, and the added code becomes row 5.
    ASSERT_EQ(4u, grid.GetRowCount());
    EXPECT_EQ(CString("Подоходный налог"), Cell(grid, 2, 10));

    // The checks in the handler run only if the dialog opens; the counter shows afterwards that it
    // opened exactly once.
    int opened = 0;
    ui.onDialog(kCodeDialog, [&](test::Dialog& d) {
        ++opened;
        // A new code: empty fields, every kind ticked.
        EXPECT_EQ(CString(""), d.text(46123));
        for (int id : {46126, 1020, 1014, 1022, 1015, 1023, 1017})
            EXPECT_TRUE(d.checked(id)) << id;
        // Two answers for the two refusals to come: the chapter 100, which is out of range, and
        // the name still missing when OK is pressed again.
        ui.answer(IDOK);
        ui.answer(IDOK);
        d.type(46123, "100");
        d.type(1016, "7");
        d.click(IDOK);
        EXPECT_EQ(1u, ui.messages().size()) << "the chapter's range";
        d.retype(46123, "12");
        d.click(IDOK);
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ(CString(" Не вся информация ввдена!\n Проверьте корректность данных."),
                  ui.messages().back().text);
        EXPECT_EQ(CString("ОШИБКА!"), ui.messages().back().caption);
        d.type(46125, "Взносы в фонд");
        // Every kind but 1022 is unticked. That leaves the fund's kind alone, seen below as 1 in
        // column 6 and as IsFSZN = 1, with 0 for the inspection.
        for (int id : {46126, 1020, 1014, 1015, 1023, 1017})
            d.check(id, false);
        d.click(IDOK);
    });
    Command(frame, kAdd);
    EXPECT_EQ(1, opened);
    ASSERT_EQ(5u, grid.GetRowCount());
    EXPECT_EQ(CString("12"), Cell(grid, 5, 1));
    EXPECT_EQ(CString("7"), Cell(grid, 5, 2));
    EXPECT_EQ(CString("1"), Cell(grid, 5, 6));
    EXPECT_EQ(CString("0"), Cell(grid, 5, 3));
    EXPECT_EQ(CString("Взносы в фонд"), Cell(grid, 5, 10));
    EXPECT_EQ(
        std::vector<std::string>{"12/7/0/1"},
        Column("SELECT Chapter || '/' || Article || '/' || IsInspectPay || '/' || IsFSZN FROM BudgetPayCodes "
               "WHERE Name = 'Взносы в фонд'"));

    // The payment order's call: the payee's account 3600 of the fund's kind
    // (94) and its bank offer that code alone.
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CCustomSelectVal", "Vardimon.dll")) << loader.GetErrorText().GetString();
    auto* chooser = loader.Get<CICustomSelectVal2>();
    ASSERT_NE(nullptr, chooser);
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        auto& choice = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1043)));
        // The list holds four codes by now; the three seeded ones must not be offered for this
        // account.
        ASSERT_EQ(1u, choice.GetRowCount());
        // Chapter 12 and article 7, the article written with two digits, give 1207. The code
        // handed back to the caller has a leading zero: 01207.
        EXPECT_EQ(CString("1207"), Cell(choice, 1, 1));
        // The double-click makes the choice, and pump lets the dialog handle it before the handler
        // returns.
        gx::input::DoubleClick(choice, 1, 2);
        d.pump();
    });
    // After the country, the check digits and the four letters of the bank come 3600 and then 94,
    // the two parts that decide which codes fit.
    IBAN payee("BY20DEMO36009400000000000933");
    CTextExchange params;
    params.AddField("extval", 933u);
    CString code, name;
    ASSERT_EQ(1, chooser->SelectValEx(&code, &name, main, &payee, 153001795, params.GetDataBuffer()));
    EXPECT_EQ(CString("01207"), code);
    EXPECT_EQ(CString("Взносы в фонд"), name);
    // Still the two refusals from the first dialog, so the choice itself gave no message.
    EXPECT_EQ(2u, ui.messages().size()) << Messages();
    frame->DestroyWindow();
}

// The inspection reaches the list through a reload, unlike the code above, so the test has to wait
// before it counts the rows.
TEST_F(VardimonFlow, AnInspectionAddedShowsAfterTheReload) {
    CBaseChildFrame* frame =
        RunTask("Коды налоговой инспекции", "Загрузка кодов налоговой инспекции завершена...");
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(0u, grid.GetRowCount());
    EXPECT_EQ(CString("Счет"), Cell(grid, 0, 2));
    ui.onDialog(kInspectDialog, [&](test::Dialog& d) {
        ui.answer(IDOK);
        // The field starts with "0" and not empty, so retype is used to replace it.
        EXPECT_EQ(CString("0"), d.text(1011));
        d.retype(1011, "1234567890"); // a tenth digit cannot be typed
        EXPECT_EQ(CString("123456789"), d.text(1011));
        d.click(IDOK);
        // One message answers for both missing fields, and the dialog stays open for them to be
        // filled in.
        ASSERT_EQ(1u, ui.messages().size()) << "no account, no currency";
        d.type(1030, "3602000012345");
        d.choose(1029, " BYN  ( 933 )  - бел. руб.");
        d.type(46125, "Инспекция по району");
        d.click(IDOK);
    });
    Command(frame, kInspectAdd);
    // The text awaited differs from the one RunTask waited for, so the status left from opening
    // the window does not end the wait.
    WaitFor(frame, "Готово!");
    ASSERT_EQ(1u, grid.GetRowCount()) << Messages();
    EXPECT_EQ(CString("123456789"), Cell(grid, 1, 1));
    // The 13 characters typed are shown in groups of 4, 8 and 1: 3602000012345 becomes 3602
    // 00001234 5.
    EXPECT_EQ(CString("3602 00001234 5"), Cell(grid, 1, 2));
    EXPECT_EQ(CString("Инспекция по району"), Cell(grid, 1, 4));
    frame->DestroyWindow();
}

} // namespace budget_test::vardimon_flow
