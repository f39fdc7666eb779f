// A grid of the grid kit on the screen: the table view shows the grid's cells,
// spans, sizes and current cell, and clicks and keys on it reach the grid.
#include "qtext.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "platform/grid/gridwnd.h"
#include "gridview.h"
#include "testing/tempdir.h"
#include "presenter.h"
#include "replay.h"
#include "screen_driver.h"

namespace {

constexpr ROWCOL kRows = 12;
constexpr ROWCOL kNumberCol = 1, kSumCol = 2, kUrgentCol = 3, kNoteCol = 4;

// A grid that keeps what the kit tells it of the user's clicks.
class ListGrid : public CGXGridWnd {
public:
    std::vector<std::pair<ROWCOL, ROWCOL>> buttons, doubleClicks;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override {
        buttons.emplace_back(row, col);
        return TRUE;
    }
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) override {
        doubleClicks.emplace_back(row, col);
        return TRUE;
    }
};

// A payments list: a double title over four columns, a money column and a
// check-box column, a covered total row at the bottom.
class GridScreen : public ::testing::Test {
protected:
    orn::qt::Presenter presenter;
    orn::qt::ScreenDriver driver{presenter};
    CWnd host;
    ListGrid grid;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Платежи", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                  0, 460, 240, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 10, 440, 200), &host, 100));
        grid.Initialize();
        grid.SetRowCount(kRows);
        grid.SetColCount(4);
        grid.SetFrozenRows(1, 1); // row 1 is the second title row
        grid.SetCoveredCellsRowCol(0, kNumberCol, 0, kSumCol);
        grid.SetCoveredCellsRowCol(0, kUrgentCol, 0, kNoteCol);
        grid.SetValueRange(CGXRange(0, kNumberCol), "Документ");
        grid.SetValueRange(CGXRange(0, kUrgentCol), "Отметки");
        const char* titles[] = {"Номер", "Сумма", "Срочно", "Примечание"};
        for (ROWCOL c = 1; c <= 4; ++c)
            grid.SetValueRange(CGXRange(1, c), titles[c - 1]);
        grid.SetStyleRange(CGXRange(2, kSumCol, 6, kSumCol),
                           CGXStyle().SetControl(GX_IDS_CTRL_CURRENCY).SetHorizontalAlignment(DT_RIGHT));
        grid.SetStyleRange(CGXRange(2, kUrgentCol, 6, kUrgentCol),
                           CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX));
        grid.SetColWidth(kNoteCol, kNoteCol, 150);
        grid.SetRowHeight(2, 2, 24);
        grid.SetStyleRange(CGXRange(2, kNumberCol),
                           CGXStyle().SetValue("12").SetFont(CGXFont().SetBold(TRUE)));
        grid.SetValueRange(CGXRange(2, kSumCol), "1500.5");
        grid.SetValueRange(CGXRange(2, kUrgentCol), "1");
        grid.SetValueRange(CGXRange(3, kUrgentCol), "0");
        grid.SetStyleRange(CGXRange(2, kNoteCol),
                           CGXStyle().SetValue("срочно!").SetTextColor(RGB(255, 0, 0)));
        grid.SetStyleRange(CGXRange(5, kNoteCol),
                           CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("Выбрать"));
        grid.SetCoveredCellsRowCol(6, kNumberCol, 6, kSumCol); // the total of the page
        grid.SetStyleRange(CGXRange(6, kNumberCol), CGXStyle().SetValue("Итого").SetReadOnly(TRUE));
        grid.SetFocus();
        presenter.PumpModel();
    }
    void TearDown() override {
        grid.DestroyWindow();
        host.DestroyWindow();
    }

    QTableView* view() {
        presenter.PumpModel();
        auto* v = dynamic_cast<QTableView*>(presenter.WidgetOf(grid.m_hWnd));
        EXPECT_TRUE(v) << "the grid has no table view";
        return v;
    }
    QVariant data(ROWCOL row, ROWCOL col, int role = Qt::DisplayRole) {
        QTableView* v = view();
        return v->model()->data(v->model()->index(static_cast<int>(row), static_cast<int>(col)), role);
    }
    // A press where the view shows the cell, off its centre, as a user's click lands.
    void click(ROWCOL row, ROWCOL col) {
        QTableView* v = view();
        const QRect r = v->visualRect(v->model()->index(static_cast<int>(row), static_cast<int>(col)));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(3, 3));
        presenter.PumpModel();
    }
    // Keys as a keyboard gives them, each with its text (QTest types only ASCII).
    void typeText(const QString& text) {
        for (QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focused(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        presenter.PumpModel();
    }
    QWidget* focused() {
        QWidget* w = presenter.WidgetOf(::GetFocus());
        EXPECT_TRUE(w) << "no focus";
        return w;
    }
};

TEST_F(GridScreen, ViewShowsTheGridsValuesSpansSizesAndCurrentCell) {
    QTableView* v = view();
    ASSERT_TRUE(v);
    EXPECT_EQ(int(kRows) + 1, v->model()->rowCount());
    EXPECT_EQ(5, v->model()->columnCount());
    // The double title: a covered cell over two columns, then the column titles.
    EXPECT_EQ(2, v->columnSpan(0, kNumberCol));
    EXPECT_EQ(2, v->columnSpan(0, kUrgentCol));
    EXPECT_EQ(U(u8"Документ"), data(0, kNumberCol).toString());
    EXPECT_EQ(U(u8"Сумма"), data(1, kSumCol).toString());
    EXPECT_EQ(2, v->columnSpan(6, kNumberCol));
    EXPECT_EQ(U(u8"Итого"), data(6, kNumberCol).toString());
    // Values as their controls show them; check boxes as check states.
    EXPECT_EQ(QStringLiteral("1500.50"), data(2, kSumCol).toString());
    EXPECT_EQ(int(Qt::AlignRight),
              data(2, kSumCol, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
    EXPECT_EQ(Qt::Checked, data(2, kUrgentCol, Qt::CheckStateRole).value<Qt::CheckState>());
    EXPECT_EQ(Qt::Unchecked, data(3, kUrgentCol, Qt::CheckStateRole).value<Qt::CheckState>());
    EXPECT_EQ(QColor(255, 0, 0), data(2, kNoteCol, Qt::ForegroundRole).value<QColor>());
    EXPECT_TRUE(data(2, kNumberCol, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(data(3, kNumberCol, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(U(u8"Выбрать"), data(5, kNoteCol).toString()); // a button shows its caption
    // Read-only and header cells are not editable; data cells are, through the grid.
    const auto flags = [&](ROWCOL r, ROWCOL c) {
        return v->model()->flags(v->model()->index(static_cast<int>(r), static_cast<int>(c)));
    };
    EXPECT_FALSE(flags(6, kNumberCol) & Qt::ItemIsEditable);
    EXPECT_FALSE(flags(1, kNoteCol) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(3, kNoteCol) & Qt::ItemIsEditable);

    // Cells lie exactly where the grid puts them in its client area.
    for (auto [r, c] :
         {std::pair<ROWCOL, ROWCOL>{0, kNumberCol}, {2, kNoteCol}, {4, kSumCol}, {6, kNumberCol}}) {
        const CRect g = grid.CalcRectFromRowCol(r, c);
        const QRect q = v->visualRect(v->model()->index(static_cast<int>(r), static_cast<int>(c)));
        EXPECT_EQ(QRect(g.left, g.top, g.Width(), g.Height()), q) << r << "," << c;
    }
    EXPECT_EQ(150, v->columnWidth(kNoteCol));
    EXPECT_EQ(24, v->rowHeight(2));

    // The current cell follows the grid.
    grid.SetCurrentCell(4, kNoteCol);
    presenter.PumpModel();
    EXPECT_EQ(v->model()->index(4, kNoteCol), v->currentIndex());

    // Zoom and scrolling change the layout the view shows.
    grid.SetZoom(150);
    presenter.PumpModel();
    EXPECT_EQ(225, v->columnWidth(kNoteCol));
    EXPECT_EQ(36, v->rowHeight(2));
    grid.SetZoom(100);
    // Fewer rows: the view has the grid's rows, no more.
    grid.SetRowCount(8);
    presenter.PumpModel();
    EXPECT_EQ(9, v->model()->rowCount());
    EXPECT_EQ(2, v->columnSpan(6, kNumberCol));
    grid.SetTopRow(4);
    presenter.PumpModel();
    EXPECT_TRUE(v->isRowHidden(2)); // scrolled away under the frozen titles
    EXPECT_FALSE(v->isRowHidden(1));
    const CRect g = grid.CalcRectFromRowCol(4, kSumCol);
    EXPECT_EQ(QRect(g.left, g.top, g.Width(), g.Height()), v->visualRect(v->model()->index(4, kSumCol)));
}

// A text of several lines in a cell that does not wrap shows from its
// beginning on one line, its breaks as blanks, as a journal's "Параметры" do.
TEST_F(GridScreen, ACellOfSeveralLinesShowsItsBeginningOnOneLine) {
    grid.SetValueRange(CGXRange(3, kNoteCol), "^Year=2026^\r\nReestrForWhat=1^");
    grid.SetValueRange(CGXRange(4, kNoteCol), "^Year=2026^  ReestrForWhat=1^");
    grid.SetCurrentCell(8, kNumberCol);
    QTableView* v = view();
    ASSERT_TRUE(v);
    QCoreApplication::processEvents();
    const QImage shot = v->viewport()->grab().toImage();
    const auto cell = [&](int row) {
        const QRect r = v->visualRect(v->model()->index(row, static_cast<int>(kNoteCol)));
        return shot.copy(r.adjusted(0, 0, 0, -1)); // the grid line under the row left out
    };
    ASSERT_EQ(v->rowHeight(3), v->rowHeight(4));
    EXPECT_EQ(cell(4), cell(3)) << "the cell of two lines does not show them as one line from its beginning";
}

TEST_F(GridScreen, ClicksMakeTheCellCurrentAndToggleCheckBoxesInTheGrid) {
    click(3, kNoteCol);
    EXPECT_TRUE(grid.IsCurrentCell(3, kNoteCol));
    EXPECT_EQ(view()->model()->index(3, kNoteCol), view()->currentIndex());
    // A click inside the covered total lands on its covering cell, which is read-only.
    click(6, kSumCol);
    EXPECT_TRUE(grid.IsCurrentCell(6, kNumberCol));

    click(3, kUrgentCol);
    EXPECT_EQ(CString("1"), grid.GetValueRowCol(3, kUrgentCol));
    EXPECT_EQ(Qt::Checked, data(3, kUrgentCol, Qt::CheckStateRole).value<Qt::CheckState>());
    // A push button clicks in the grid; a double click reaches the grid at its cell.
    grid.buttons.clear();
    click(5, kNoteCol);
    ASSERT_EQ(1u, grid.buttons.size());
    EXPECT_EQ(std::make_pair(ROWCOL(5), kNoteCol), grid.buttons[0]);
    QTableView* view1 = view();
    QTest::mouseDClick(view1->viewport(), Qt::LeftButton, {},
                       view1->visualRect(view1->model()->index(4, kSumCol)).topLeft() + QPoint(2, 2));
    presenter.PumpModel();
    ASSERT_FALSE(grid.doubleClicks.empty());
    EXPECT_EQ(std::make_pair(ROWCOL(4), kSumCol), grid.doubleClicks.back());

    // A click on a row header selects the row in the grid, and the view shows it.
    click(3, 0);
    EXPECT_TRUE(grid.GetParam()->GetRangeList()->IsCellInList(3, kNoteCol));
    EXPECT_TRUE(view()->selectionModel()->isSelected(view()->model()->index(3, kNoteCol)));
    EXPECT_FALSE(view()->selectionModel()->isSelected(view()->model()->index(2, kNoteCol)));

    // The view itself never changes a cell: only the grid's answer shows.
    QTableView* v = view();
    v->model()->setData(v->model()->index(3, kUrgentCol), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(CString("1"), grid.GetValueRowCol(3, kUrgentCol));
}

TEST_F(GridScreen, TypingIntoACellGoesThroughTheGridsEditWindowOverTheCell) {
    test::TempDir dir;
    // ORN_TEST_PICTURES keeps the picture for a look.
    const char* keep = std::getenv("ORN_TEST_PICTURES");
    const std::string picture =
        keep ? (std::filesystem::path(keep) / "grid.png").string() : dir.native("grid.png");

    click(3, kNoteCol);
    typeText(U(u8"Без НДС"));
    // The grid's edit window is mirrored over the cell and has the focus.
    CGXControl* control = grid.GetCurrentCellControl();
    ASSERT_TRUE(control && control->GetHwnd());
    auto* edit = dynamic_cast<QLineEdit*>(presenter.WidgetOf(control->GetHwnd()));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(control->GetHwnd(), ::GetFocus());
    EXPECT_EQ(edit, edit->window()->focusWidget());
    EXPECT_EQ(U(u8"Без НДС"), edit->text());
    QTableView* v = view();
    const QRect cell = v->visualRect(v->model()->index(3, kNoteCol));
    const QRect over(v->viewport()->mapFrom(v, edit->geometry().topLeft()), edit->size());
    EXPECT_TRUE(over.intersected(cell).contains(cell.center())) << "edit window away from its cell";
    EXPECT_LE(std::abs(over.left() - cell.left()), 2);
    EXPECT_LE(std::abs(over.top() - cell.top()), 2);
    EXPECT_EQ(CString(""), grid.GetValueRowCol(3, kNoteCol)); // stored on Enter only
    ASSERT_TRUE(presenter.WritePicture(host.m_hWnd, QString::fromStdString(picture)));

    QTest::keyClick(focused(), Qt::Key_Return);
    presenter.PumpModel();
    EXPECT_EQ(CString("Без НДС"), grid.GetValueRowCol(3, kNoteCol));
    EXPECT_EQ(U(u8"Без НДС"), data(3, kNoteCol).toString());

    // The money column: the comma is the decimal point, letters are refused.
    click(4, kSumCol);
    typeText(QStringLiteral("1200,5x"));
    QTest::keyClick(focused(), Qt::Key_Down);
    presenter.PumpModel();
    EXPECT_EQ(CString("1200.50"), grid.GetValueRowCol(4, kSumCol));
    EXPECT_TRUE(grid.IsCurrentCell(5, kSumCol));
    EXPECT_EQ(v->model()->index(5, kSumCol), v->currentIndex());

    // The picture shows the grid: its header face, the red note and a written cell.
    const QImage img(QString::fromStdString(picture));
    ASSERT_FALSE(img.isNull());
    const QPoint at = v->mapTo(v->window(), v->viewport()->geometry().topLeft());
    const QRect title = v->visualRect(v->model()->index(1, kNumberCol)).translated(at);
    EXPECT_EQ(orn::qt::ToColor(GetSysColor(COLOR_BTNFACE)), img.pixelColor(title.topLeft() + QPoint(3, 3)));
    const QRect note = v->visualRect(v->model()->index(2, kNoteCol)).translated(at);
    int red = 0;
    for (int y = note.top(); y <= note.bottom(); ++y)
        for (int x = note.left(); x <= note.right(); ++x)
            red += img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).green() < 100;
    EXPECT_GT(red, 10) << "the red note is not drawn";
}

// A click on another cell while one is typed: the typed text stays in its cell,
// the editor goes with the current cell, and what is typed next goes there.
TEST_F(GridScreen, AClickOnAnotherCellEndsTheEditAndMovesTheTyping) {
    click(3, kNoteCol);
    typeText(QStringLiteral("first"));
    click(4, kNoteCol);
    EXPECT_EQ(CString("first"), grid.GetValueRowCol(3, kNoteCol)) << "the edit was not kept";
    EXPECT_TRUE(grid.IsCurrentCell(4, kNoteCol));
    click(4, kNoteCol); // a click on the current cell starts its edit
    typeText(QStringLiteral("second"));
    QTest::keyClick(focused(), Qt::Key_Return);
    presenter.PumpModel();
    EXPECT_EQ(CString("first"), grid.GetValueRowCol(3, kNoteCol));
    EXPECT_EQ(CString("second"), grid.GetValueRowCol(4, kNoteCol));
}

// A window of the grid's class that is none of the kit's grids: shown by its own painting.
class PaintedGridWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(0, 128, 0));
        return 0;
    }
};

TEST(GridScreenFallback, AGridWindowWithoutAGridShowsItsOwnPicture) {
    orn::qt::Presenter presenter;
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, WC_STATIC, "Окно", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    PaintedGridWindow painted;
    ASSERT_TRUE(painted.CreateEx(0, GX_GRID_CLASSNAME, "", WS_CHILD | WS_VISIBLE, 20, 20, 120, 60, top.m_hWnd,
                                 reinterpret_cast<HMENU>(1)));
    presenter.PumpModel();
    QWidget* w = presenter.WidgetOf(painted.m_hWnd);
    ASSERT_TRUE(w);
    const QImage img = w->grab().toImage();
    EXPECT_EQ(QColor(0, 128, 0), img.pixelColor(60, 30));
    painted.DestroyWindow();
    top.DestroyWindow();
}

TEST_F(GridScreen, ListCellChoosesThroughTheGridsComboWindowOverTheCell) {
    grid.SetStyleRange(CGXRange(4, kNoteCol),
                       CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("BYN\nUSD\nEUR"));
    click(4, kNoteCol);
    QTest::keyClick(focused(), Qt::Key_F2);
    presenter.PumpModel();
    CGXControl* control = grid.GetCurrentCellControl();
    ASSERT_TRUE(control && control->GetHwnd());
    auto* combo = dynamic_cast<QComboBox*>(presenter.WidgetOf(control->GetHwnd()));
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo, combo->window()->focusWidget());
    QTableView* v = view();
    const QRect cell = v->visualRect(v->model()->index(4, kNoteCol));
    const QRect over(v->viewport()->mapFrom(v, combo->geometry().topLeft()), combo->size());
    // The grid puts its window just inside the cell's lines.
    EXPECT_LE((over.topLeft() - cell.topLeft()).manhattanLength(), 2);
    EXPECT_EQ(3, combo->count());
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    presenter.PumpModel();
    EXPECT_EQ(CString("USD"), grid.GetValueRowCol(4, kNoteCol));
    EXPECT_EQ(QStringLiteral("USD"), data(4, kNoteCol).toString());
}

TEST_F(GridScreen, ScrolledGridShowsItsRowsUnderTheTitlesAndClicksFindThem) {
    QTableView* v = view();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    presenter.PumpModel();
    ASSERT_EQ(4u, grid.GetTopRow());
    EXPECT_TRUE(v->isRowHidden(2));
    EXPECT_TRUE(v->isRowHidden(3));
    EXPECT_FALSE(v->isRowHidden(1));
    for (ROWCOL r : {ROWCOL(0), ROWCOL(1), ROWCOL(4), ROWCOL(6)}) {
        const CRect g = grid.CalcRectFromRowCol(r, kNumberCol);
        EXPECT_EQ(QRect(g.left, g.top, g.Width(), g.Height()),
                  v->visualRect(v->model()->index(static_cast<int>(r), kNumberCol)))
            << r;
    }
    // The first row under the titles is row 4 for a click too.
    click(4, kNoteCol);
    EXPECT_TRUE(grid.IsCurrentCell(4, kNoteCol));
    // Scrolled back, the rows show again where they were.
    grid.SetTopRow(2);
    presenter.PumpModel();
    EXPECT_FALSE(v->isRowHidden(2));
    const CRect g = grid.CalcRectFromRowCol(2, kSumCol);
    EXPECT_EQ(QRect(g.left, g.top, g.Width(), g.Height()), v->visualRect(v->model()->index(2, kSumCol)));
}

} // namespace
