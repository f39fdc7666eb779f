// The query manager's selection of stored queries as a user works with it:
// the period asked, the queries loaded under the progress window, chosen,
// sorted, created, edited and deleted from the dialog.
#include <cstring>
#include <functional>

#include "../resource.h"
#include "../selectdlg.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/gridinput.h"
#include "journal_fixture.h"
#include "titlewidth.h"
#include "passport.h"
#include "querymng.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

constexpr UINT kSelectDialog = 3712;
constexpr int kCreate = 1034, kEdit = 1035, kRemove = 1036;

class QuerySelection : public JournalTest {
protected:
    std::vector<long> ids{-7};

    // Opens the selection through the manager; the period dialog is confirmed
    // as offered, then the script acts on the loaded dialog.
    int Select(long type, const char* options,
               const std::function<void(test::Dialog&, CQuerySelectGridWnd&)>& act) {
        ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
        ui.onDialog(kSelectDialog, [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CQuerySelectGridWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
            ASSERT_NE(nullptr, grid);
            Loaded(d);
            act(d, *grid);
            if (!d.ended()) d.click(IDCANCEL);
        });
        std::string text = options ? options : "";
        return session.journal().manager()->SelectQuery(type, Account(), &ids, text.data());
    }
    // Pumps until no load runs and the progress window has given the dialog back.
    static void Loaded(test::Dialog& d) {
        auto* dlg = dynamic_cast<CQueryMngSelectDlg*>(CWnd::FromHandlePermanent(d.hwnd()));
        ASSERT_NE(nullptr, dlg);
        d.pumpUntil([&] { return !dlg->IsLoading() && ::IsWindowEnabled(d.hwnd()) != FALSE; });
    }
    static std::string Cell(CQuerySelectGridWnd& grid, ROWCOL row, ROWCOL col, CGXStyle* out = nullptr) {
        CGXStyle style;
        char buffer[1024] = {};
        if (row == 0)
            grid.GetTitle(row, col, buffer, style);
        else
            grid.GetString(row, col, buffer, style);
        if (out) *out = style;
        return buffer;
    }
    static ROWCOL ColumnOf(CQuerySelectGridWnd& grid, long code) {
        for (ROWCOL c = 1; c <= grid.m_Codes.size(); ++c)
            if (grid.m_Codes[c - 1] == code) return c;
        return 0;
    }
    static std::vector<std::string> Column(CQuerySelectGridWnd& grid, long code) {
        std::vector<std::string> out;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            out.push_back(Cell(grid, r, ColumnOf(grid, code)));
        return out;
    }
    static void ClickTitle(CQuerySelectGridWnd& grid, long code) {
        grid.OnLButtonClickedRowCol(0, ColumnOf(grid, code), 0, CPoint());
    }
    static void ClickRow(CQuerySelectGridWnd& grid, ROWCOL row, bool ctrl = false) {
        // With Ctrl the row number adds its row to the selection.
        if (ctrl) orn::wnd::SetKeyDown(VK_CONTROL, true), orn::wnd::PumpPending();
        gx::input::Click(grid, row, ctrl ? 0 : 1);
        if (ctrl) orn::wnd::SetKeyDown(VK_CONTROL, false), orn::wnd::PumpPending();
    }
};

TEST_F(QuerySelection, TheTypesQueriesAreListedSortedByTitlesAndTheChosenOnesReturnInSelectionOrder) {
    // A state without a name shows its number.
    ASSERT_EQ(1, Exec("DELETE FROM AnalyticCodes WHERE AnalyticType = 550 AND AnalyticCode = 17"));
    const long a = Store(201, {{"Subject", "Бета"}, {"Summa", "10.00"}}, 16);
    const long b = Store(201, {{"Subject", "Альфа"}, {"Summa", "-2.50"}}, 17);
    const long c = Store(201, {{"Subject", "Альфа"}, {"Summa", "3.00"}}, 16);
    Store(9, {{"Summa", "1.00"}});
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET ErrorType = 2 WHERE ID = " + std::to_string(c)));

    EXPECT_EQ(IDOK, Select(201, "", [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
                  EXPECT_EQ(0, CString(d.caption()).Find("Письмо в банк  (с "));
                  ASSERT_EQ(3u, grid.GetRowCount());
                  // The default order of the columns, the type column hidden; the
                  // letter's five parameters after the eleven of every type.
                  const std::vector<long> codes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
                  EXPECT_EQ(codes, grid.m_Codes);
                  EXPECT_EQ("@AСС", std::string(grid.m_IDs[6]));
                  EXPECT_TRUE(grid.IsColHidden(3));
                  EXPECT_EQ("Сумма", Cell(grid, 0, 14));
                  // "Тема" then "Состояние" titles in a row: the second click sorts by the state alone.
                  ClickTitle(grid, 11);
                  EXPECT_EQ((std::vector<std::string>{"Альфа", "Альфа", "Бета"}), Column(grid, 11));
                  ClickTitle(grid, 9);
                  EXPECT_EQ((std::vector<std::string>{"Подготовлен", "Подготовлен", "17"}), Column(grid, 9));
                  // A cell click between them makes the amount a further key; amounts sort as amounts.
                  grid.OnLButtonClickedRowCol(1, 1, 0, CPoint());
                  ClickTitle(grid, 14);
                  EXPECT_EQ((std::vector<std::string>{"3.00", "10.00", "-2.50"}), Column(grid, 14));
                  grid.OnLButtonClickedRowCol(1, 1, 0, CPoint());
                  ClickTitle(grid, 14);
                  ClickTitle(grid, 1);
                  ClickTitle(grid, 14);
                  EXPECT_EQ((std::vector<std::string>{"-2.50", "3.00", "10.00"}), Column(grid, 14));
                  // A query with an error is red whatever its state.
                  CGXStyle style;
                  Cell(grid, 2, 1, &style);
                  EXPECT_EQ(RGB(175, 0, 0), style.GetTextColor());
                  // Editing is for a query in state 16 only.
                  ClickRow(grid, 1);
                  EXPECT_FALSE(d.isEnabled(kEdit));
                  ClickRow(grid, 2);
                  EXPECT_TRUE(d.isEnabled(kEdit));
                  // Rows 3 and 1 chosen: their IDs in the order the grid gives its selection, the vector
                  // emptied first.
                  ClickRow(grid, 3, true);
                  ClickRow(grid, 1, true);
                  d.click(IDOK);
              }));
    EXPECT_EQ((std::vector<long>{b, a}), ids);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(QuerySelection, EveryTitleFitsItsColumnOnFirstUse) {
    Store(201, {{"Subject", "x"}});
    Select(201, "", [&](test::Dialog&, CQuerySelectGridWnd& grid) {
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (!grid.IsColHidden(c)) {
                EXPECT_LT(TitleWidth(grid, c), grid.GetColWidth(c)) << Cell(grid, 0, c);
            }
    });
}

TEST_F(QuerySelection, ADateOrAmountThatDoesNotReadSortsAsEmpty) {
    // Compared as texts beside read values, "1 января" would stand after
    // "01.01.2026" and before "31.12.2025": no order at all for the sort.
    Store(201, {{"Date", "01.01.2026"}, {"Summa", "5.00"}}, 16);
    Store(201, {{"Date", "1 января"}, {"Summa", "сто"}}, 16);
    Store(201, {{"Date", "31.12.2025"}, {"Summa", "-1.00"}}, 16);
    Select(201, "", [&](test::Dialog&, CQuerySelectGridWnd& grid) {
        ASSERT_EQ(3u, grid.GetRowCount());
        ClickTitle(grid, 13);
        EXPECT_EQ((std::vector<std::string>{"1 января", "31.12.2025", "01.01.2026"}), Column(grid, 13));
        ClickTitle(grid, 14);
        EXPECT_EQ((std::vector<std::string>{"-1.00", "сто", "5.00"}), Column(grid, 14));
    });
}

TEST_F(QuerySelection, RightsFromTheOptionsAndAnEmptyListKeepEveryChangeAway) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Mode = 'ReadOnly' WHERE QueryType = 201"));
    EXPECT_EQ(IDCANCEL, Select(201, "accessEdit\r\n1\r\n0\r\naccessRemove\r\n1\r\n1\r\n",
                               [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
                                   EXPECT_EQ(0u, grid.GetRowCount());
                                   EXPECT_FALSE(d.isVisible(kEdit));
                                   EXPECT_TRUE(d.isVisible(kRemove));
                                   EXPECT_TRUE(d.isVisible(kCreate));
                                   EXPECT_FALSE(d.isEnabled(kCreate)); // a type not created by hand
                                   EXPECT_FALSE(d.isEnabled(IDOK));
                                   EXPECT_FALSE(d.isEnabled(kRemove));
                               }));
    EXPECT_EQ((std::vector<long>{-7}), ids);
}

TEST_F(QuerySelection, CreatingThroughTheFormShowsTheNewQueryInTheList) {
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        d.keys("Выписка за май");
        d.press(VK_TAB);
        d.keys("Прошу выслать");
        d.press(VK_TAB);
        d.click(IDOK);
    });
    const long before = test::queryCount();
    Select(201, nullptr, [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
        ASSERT_EQ(0u, grid.GetRowCount());
        d.click(kCreate);
        Loaded(d);
        EXPECT_EQ(1u, grid.GetRowCount());
    });
    EXPECT_EQ(before + 1, test::queryCount());
}

TEST_F(QuerySelection, DeletingRefusesReadyActiveQueriesAsksOnceForMailboxOnesAndDeletesTheRest) {
    const long ready = Store(201, {{"Subject", "a"}}, 17);
    const long mail1 = Store(201, {{"Subject", "b"}}, 13);
    const long mail2 = Store(201, {{"Subject", "c"}}, 13);
    const long fresh = Store(201, {{"Subject", "d"}}, 16);
    ui.answer(IDOK);  // the question
    ui.answer(IDYES); // the mailbox warning
    ui.answer(IDOK);  // the refusal
    Select(201, nullptr, [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
        ASSERT_EQ(4u, grid.GetRowCount());
        for (ROWCOL r = 1; r <= 4; ++r)
            ClickRow(grid, r, true);
        d.click(kRemove);
        Loaded(d);
        EXPECT_EQ(1u, grid.GetRowCount());
    });
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(CString("Вы действительно хотите удалить 4 выделенных запросов?"), ui.messages()[0].text);
    EXPECT_EQ(UINT(MB_DEFBUTTON2), ui.messages()[0].defaultButton());
    EXPECT_NE(-1, ui.messages()[1].text.Find("В почтовом ящике"));
    EXPECT_EQ(CString("Ошибка"), ui.messages()[2].caption);
    EXPECT_TRUE(test::StoredQuery(ready).exists());
    for (long id : {mail1, mail2, fresh})
        EXPECT_FALSE(test::StoredQuery(id).exists()) << id;
}

TEST_F(QuerySelection, TheGridsMenuFollowsTheButtonsAndRunsTheirCommands) {
    Store(201, {{"Subject", "a"}}, 17);
    std::vector<std::pair<std::string, bool>> items;
    ui.answer(IDCANCEL); // the question of the delete chosen from the menu
    Select(201, nullptr, [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
        ClickRow(grid, 1);
        auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                char text[256] = {};
                ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                items.emplace_back(text,
                                   !(::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED));
            }
            return 2421;
        });
        grid.OnRButtonClickedRowCol(1, 1, 0, CPoint(5, 5));
        orn::menu::SetPopupChooser(previous);
        d.pump();
    });
    // A query in state 17 cannot be edited; the others can be used.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Создать\tIns", true}, {"Изменить\tEnter", false}, {"Удалить\tDel", true}};
    EXPECT_EQ(expected, items);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Вы действительно хотите удалить выделенный запрос?"), ui.messages()[0].text);
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(QuerySelection, AllTypesShowOneParameterColumnAndAStoredOrderWithoutSignaturesPutsThemThird) {
    Store(201, {{"Subject", "Тема"}, {"Summa", "1.00"}}, 16);
    Store(9, {{"Summa", "2.00"}}, 16);
    const Passport* p = GetPassport();
    CString section;
    section.Format("Windows\\%s:%ld\\CQueryViewAll", p->ID, static_cast<long>(p->MFO));
    orn::profile::WriteString(section, "ColumnsPosition", "@STATE,@ID @NOSUCH");
    GetGlobalData()->DefaultWindow = 0;
    Select(-1, nullptr, [&](test::Dialog& d, CQuerySelectGridWnd& grid) {
        EXPECT_EQ(0, CString(d.caption()).Find("Все запросы (с "));
        ASSERT_EQ(2u, grid.GetRowCount());
        EXPECT_EQ((std::vector<long>{9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}), grid.m_Codes);
        EXPECT_EQ("Параметры", Cell(grid, 0, 11));
        ClickTitle(grid, 1);
        EXPECT_EQ("^Subject=Тема^Summa=1.00^", Cell(grid, 1, 11));
        // Parameter keys have no effect in this mode: the IDs decide.
        ClickTitle(grid, 11);
        EXPECT_EQ("^Summa=2.00^", Cell(grid, 2, 11));
        // Creating needs one type.
        d.click(kCreate);
        EXPECT_EQ(2u, grid.GetRowCount());
    });
    GetGlobalData()->DefaultWindow = 1;
}

} // namespace
} // namespace jt
