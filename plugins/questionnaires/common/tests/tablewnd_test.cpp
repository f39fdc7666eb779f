// A questionnaire table's row buttons' column as wide as its captions, the
// room taken from the data columns: they keep their titles whole and give in
// proportion to what they have beyond them, so the columns stay within the
// window; only titles the window cannot hold make the table scroll across.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/resources/resources.h"
#include "plugins/questionnaires/common/tablewnd.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kNamesNarrowPage = 9011, kNamesPage = 9012;
constexpr UINT kNamesFrame = 1055;

const orn::res::Table& NamesPages() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        for (const auto& [id, width] : {std::pair{kNamesNarrowPage, short(200)}, {kNamesPage, short(300)}}) {
            orn::res::DialogTemplate page{id,    "Таблица", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                          width, 140};
            page.items = {{kNamesFrame, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, short(width - 10), 110},
                          {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 70, 120, 55, 14}};
            t.dialogs.push_back(page);
        }
        return t;
    }();
    return table;
}
const orn::res::Registrar g_namesPages(NamesPages());

// A table of names whose rows come without a dialog: every add and edit is
// counted. Each is named apart, so that none opens with the widths another kept.
class NamesWnd : public quest::CTableWndBase {
public:
    NamesWnd(const char* className, std::vector<Column> columns)
        : CTableWndBase(className, "Имена", std::move(columns), true) {}
    size_t RowCount() const override { return names.size(); }
    void DeleteAllRows() override { names.clear(); }
    std::vector<CString> names;
    int edits = 0;

protected:
    CString CellText(size_t index, ROWCOL) override { return names[index]; }
    bool AddRow() override {
        names.push_back(CString("Имя ") + CString(std::to_string(names.size() + 1).c_str()));
        return true;
    }
    bool EditRow(size_t) override {
        ++edits;
        return false;
    }
    void RemoveRows(std::vector<size_t>) override {}
};

// The width a text takes in a cell's font, the cell's margins with it.
int CellNeeds(const CString& text, const CGXFont& font) {
    return static_cast<int>(
               orn::gdi::ScreenTextWidth(font.GetLogFont(), text.GetString(), text.GetLength())) +
           4;
}

struct TableButtons : ::testing::Test {
    test::ScriptedUi ui;
};

// The titles are single words, so none wraps; widths are in characters.
TEST_F(TableButtons, TheButtonsColumnTakesItsCaptionsFromTheDataColumnsWithinTheWindow) {
    const struct {
        const char* name;
        const char* className;
        UINT page;
        std::vector<quest::CTableWndBase::Column> columns;
        bool within; // the columns keep within the window
    } cases[] = {
        {"room to spare", "CNamesSpareWnd", kNamesPage, {{"Имя", 8}, {"Доля", 6}}, true},
        {"data columns filling the window",
         "CNamesFillingWnd",
         kNamesPage,
         {{"Наименование", 40}, {"Адрес", 30}, {"Доля", 10}},
         true},
        {"titles wider than the window",
         "CNamesNarrowWnd",
         kNamesNarrowPage,
         {{"Наименование", 30}, {"Местонахождение", 30}, {"Деятельность", 30}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NamesWnd table(c.className, c.columns);
        ui.onDialog(c.page, [&](test::Dialog& d) {
            ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), kNamesFrame));
            const ROWCOL buttons = table.GetColCount();
            ASSERT_EQ(c.columns.size() + 1, buttons);
            const CGXFont font = table.StandardStyle().GetFont();
            for (const char* caption : {"+ Добавить", ".. Изменить", "- Удалить"})
                EXPECT_GE(table.GetColWidth(buttons), CellNeeds(caption, font)) << Cp1251ToUtf8(caption);
            const int per = std::max(1, 1000 / table.GetFontWidth());
            int across = 0, over = 0, spare = 0;
            std::vector<int> given, spares;
            for (ROWCOL col = 0; col <= buttons; ++col)
                across += table.GetColWidth(col);
            for (ROWCOL col = 1; col < buttons; ++col) {
                const int set = c.columns[col - 1].width * 1000 / per, now = table.GetColWidth(col);
                const int title =
                    CellNeeds(c.columns[col - 1].title, table.LookupStyleRowCol(0, col).GetFont());
                EXPECT_GE(now, std::min(set, title)) << "column " << col << " cuts its title";
                given.push_back(set - now);
                spares.push_back(std::max(0, set - title));
                over += set - now, spare += spares.back();
            }
            const int window = table.GetGridRect().Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2;
            if (c.within) {
                EXPECT_LE(across, window) << "the last button passes the window's edge";
                // What the data columns gave, each in proportion to its room beyond its title.
                for (size_t i = 0; i < given.size(); ++i) {
                    EXPECT_GE(given[i], 0);
                    if (over > 0) {
                        EXPECT_NEAR(static_cast<double>(over) * spares[i] / spare, given[i], 1.0)
                            << "column " << i + 1;
                    }
                }
            } else {
                EXPECT_GT(across, window);
                EXPECT_EQ(over, spare) << "every data column at its title";
            }
            d.click(IDCANCEL);
        });
        CDialog page(c.page);
        page.DoModal();
    }
}

// Focused with the mouse (the driver clicks the table's right edge) and given
// Insert, the table adds one row each time: the last button, kept inside the
// window with a vertical scroll bar's room, is not pressed on the way.
TEST_F(TableButtons, InsertOnATableThatFillsItsWindowAddsOneRowEachTime) {
    NamesWnd table("CNamesInsertWnd", {{"Наименование", 40}, {"Адрес", 30}, {"Доля", 10}});
    ui.onDialog(kNamesPage, [&](test::Dialog& d) {
        ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), kNamesFrame));
        for (size_t rows = 1; rows <= 6; ++rows) {
            d.focus(kNamesFrame);
            d.press(VK_INSERT);
            ASSERT_EQ(rows, table.names.size());
        }
        EXPECT_EQ(0, table.edits);
        EXPECT_EQ(CString("Имя 6"), table.GetValueRowCol(6, 1));
        EXPECT_EQ(CString("+ Добавить"), table.GetValueRowCol(7, 4));
        d.click(IDCANCEL);
    });
    CDialog page(kNamesPage);
    page.DoModal();
}

} // namespace
