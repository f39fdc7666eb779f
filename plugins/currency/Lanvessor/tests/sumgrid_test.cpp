// The grid of sums the currency forms share: rows read as bare letter codes
// shown as their list lines, amounts typed into their cells, a row cleared by
// its button, and Tab leaving the grid for the form's next control.
#include <gtest/gtest.h>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/currency/common/sumgrid.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// Counted outside the fixture because the window procedure is a plain callback with no access to
// the test object. A test sets it back to zero before pressing Tab.
int g_nextControl = 0;

LRESULT CALLBACK GridParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    // Only counts the request; the message still goes on to the default procedure.
    if (msg == WM_NEXTDLGCTL) ++g_nextControl;
    return DefWindowProc(hwnd, msg, w, l);
}

// Gives each test a visible parent window and a dictionary holding two open currencies, 840 and
// 978, which the grid needs to turn letter codes into list lines.
struct SumGrid : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    HWND parent = nullptr;

    SumGrid() {
        MainConnection = &test::database();
        MarvoSql& sql = test::database();
        // REPLACE lets the rows be written again if they already exist. The expected 1 is a
        // success status and not a row count, since two rows go in.
        sql.SetLangCmd("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
                       "Measure) VALUES (0, 4, 840, 1, 'Доллар США', 'USD'), (0, 4, 978, 1, 'Евро', 'EUR')");
        EXPECT_EQ(1, sql.ExecProc());
        // A window class name can be registered once per process, so the second fixture must skip
        // this step.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = GridParentProc;
            wc.lpszClassName = "SumGridParent";
            RegisterClass(&wc);
            registered = true;
        }
        parent = CreateWindowEx(0, "SumGridParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr,
                                nullptr, nullptr);
    }
    ~SumGrid() override { DestroyWindow(parent); }

    void Make(CSummsGrid& grid) {
        // ASSERT_TRUE returns from the function on failure, which is why this helper returns void.
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 500, 200), CWnd::FromHandle(parent),
                                1013));
    }
};

TEST_F(SumGrid, RowsShowTheirCurrencyLinesAndTakeTypedAmounts) {
    SumGridSettings five;
    five.rows = 5;
    CSummsGrid grid(five);
    // Values go into the arrays before the window exists; OnInitialUpdate then replaces a known
    // code with its full line and leaves an unknown one as typed.
    grid.m_amounts[0] = Money(100.0);
    grid.m_currencies[0] = "USD";
    grid.m_amounts[1] = Money(7.0);
    grid.m_currencies[1] = "XYZ"; // not in the dictionary
    Make(grid);
    grid.OnInitialUpdate();
    EXPECT_EQ(5u, grid.GetRowCount());
    EXPECT_EQ(CString("840 (USD) Доллар США"), grid.m_currencies[0]);
    EXPECT_EQ(CString("XYZ"), grid.m_currencies[1]);
    EXPECT_EQ(CString("USD"), grid.RowIso(0));
    EXPECT_EQ(CString(), grid.RowIso(1));
    EXPECT_NE(-1, grid.ChoiceText().Find("978 (EUR) Евро\r\n"));
    // Row 0 holds the titles and is not among the five rows counted above.
    EXPECT_EQ(CString("Cумма"), grid.LookupStyleRowCol(0, grid.AmountCol()).GetValue());
    EXPECT_EQ(CString("Валюта"), grid.LookupStyleRowCol(0, grid.CurrencyCol()).GetValue());

    test::Dialog d(parent);
    // Grid rows start at 1 and the arrays at 0, so row 3 is m_amounts[2] and RowIso(2).
    grid.SetCurrentCell(3, grid.AmountCol());
    grid.SetFocus();
    d.keys("250.5");
    grid.TransferCurrentCell();
    EXPECT_DOUBLE_EQ(250.5, grid.m_amounts[2].ToDouble());

    // The currency chosen in its cell.
    grid.SetCurrentCell(3, grid.CurrencyCol());
    if (CGXControl* combo = grid.GetControl(3, grid.CurrencyCol())) {
        combo->SetCurrentText("978 (EUR) Евро");
        // Marks the text as an edit, as typing would, before the cell is transferred.
        combo->SetModify(TRUE);
    }
    grid.TransferCurrentCell();
    EXPECT_EQ(CString("EUR"), grid.RowIso(2));

    // Tab goes to the form's next control.
    g_nextControl = 0;
    grid.SetCurrentCell(1, grid.AmountCol());
    grid.SetFocus();
    d.press(VK_TAB);
    d.pump();
    EXPECT_EQ(1, g_nextControl);
}

TEST_F(SumGrid, TheClearButtonEmptiesItsRow) {
    SumGridSettings lanvessor;
    lanvessor.rows = 5;
    lanvessor.clearColumn = true;
    lanvessor.layoutKey = "Lanvessor\\CSummsGrid";
    CSummsGrid grid(lanvessor);
    grid.m_amounts[0] = Money(100.0);
    grid.m_currencies[0] = "USD";
    Make(grid);
    grid.OnInitialUpdate();
    EXPECT_EQ(CString("Lanvessor\\CSummsGrid"), grid.GetClassNameA());
    EXPECT_EQ(CString("Очистить"), grid.LookupStyleRowCol(0, 1).GetValue());
    EXPECT_EQ(CString("#BMP(135)"), grid.LookupStyleRowCol(1, 1).GetValue());
    // A click in row 1 must clear both halves of index 0: 100.0 becomes 0.0 and the currency
    // becomes empty.
    grid.OnLButtonClickedRowCol(1, grid.ClearCol(), 0, CPoint(5, 25));
    EXPECT_EQ(0.0, grid.m_amounts[0].ToDouble());
    EXPECT_EQ(CString(), grid.m_currencies[0]);
}

} // namespace
