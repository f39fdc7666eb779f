// The attached list page of edition 9 as a user works with it: the type box
// as the bank allows, a stored list shown in the grid and changed, rows
// deleted from the grid's keys, the file import and export on their worker
// (one at a time, in the code page the exchange settings give), and the
// outside list module's buttons.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analyticchoice.h"
#include "form.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "listpage.h"
#include "orderfixture.h"
#include "paylist.h"
#include "core/tevrand/checkmsgbox.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"

using namespace abernyx_test;

namespace {

// Works the list page inside the order's host dialog. A test stores an order with chosen list
// parameters, opens it for editing and plays the user from a handler, then reads the saved order
// back through StoredQuery. Answers to questions and file choosers are queued before the action
// that raises them, because the box comes up while that action is still running. The sample list
// here has three rows of 40, 60 and 50, so totals start from 150.00.
const char kTwoRowsList[] =
    "P=1~PSumm=40.00~PClient=ИВАНОВ~PFaceAcc=11~P=2~PSumm=60.00~PClient=ПЕТРОВ~PFaceAcc=22~"
    "P=3~PSumm=50.00~PClient=СИДОРОВ~PFaceAcc=33~EndPay~";

class ListPage : public OrderFixture {
protected:
    ListPage() {
        SetEdition(9);
        InstallTestCheckModule();
    }

    // Call this before the order is opened: a stored register is dropped on opening where the
    // bank's settings do not allow it.
    void AllowRegisters() {
        session.installation().writeFile("INI/Q009B739.ini", "[Options]\r\nShowReestr=1\r\n");
    }

    // An order stored with these list parameters, opened for editing; the
    // handler gets the host dialog and the list page (whose control ids the
    // form uses too) with the page shown.
    void OpenStored(std::initializer_list<std::pair<const char*, const char*>> list,
                    const std::function<void(test::Dialog&, test::Dialog&)>& onPage) {
        Set(list);
        storedId = StoreOrder();
        // This only registers the script; it runs once editQuery below opens the dialog. The order
        // must be stored first, since editQuery needs its id, and storedId keeps that id for
        // checks made after the dialog has closed.
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            SelectTab(d, 1);
            // The type box is a direct child of the page, so its parent is the page window.
            // Looking controls up through the page avoids picking the form's control where both
            // use the same id.
            test::Dialog page(::GetParent(d.item(abernyx::IDC_LIST_TYPE)));
            onPage(d, page);
        });
        session.journal().editQuery(storedId);
    }

    static void SelectTab(test::Dialog& d, int page) {
        HWND tab = d.item(abernyx::IDC_TAB);
        ::SendMessage(tab, TCM_SETCURSEL, page, 0);
        // TCM_SETCURSEL moves the tab without sending TCN_SELCHANGE, so the host would not learn
        // of the change. The notification is sent by hand to make it show the page.
        NMHDR header{tab, static_cast<UINT_PTR>(abernyx::IDC_TAB), TCN_SELCHANGE};
        ::SendMessage(d.hwnd(), WM_NOTIFY, abernyx::IDC_TAB, reinterpret_cast<LPARAM>(&header));
        d.pump();
    }

    static CGXGridCore& Grid(test::Dialog& d) {
        // The cast succeeds only while the grid's own C++ object is attached to the window; a
        // temporary CWnd would give a null pointer. Use the reference only while the dialog is
        // open.
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(abernyx::IDC_LIST_ROWS)));
    }

    // Keeps the box's own order, so a comparison with an expected vector checks the sequence as
    // well as the texts.
    static std::vector<std::string> Items(test::Dialog& d, int id) {
        std::vector<std::string> out;
        HWND box = d.item(id);
        const LRESULT count = ::SendMessage(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[256] = {};
            ::SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }

    // Clicks a button and waits for the box that ends its work.
    void ClickAndWait(test::Dialog& d, int id, size_t boxes = 1) {
        // Counted before the click because a box may already come up during it. The wait is
        // relative: with two boxes shown earlier and one expected, it ends at three. Nothing may
        // clear the messages meanwhile.
        const size_t shown = ui.messages().size();
        d.click(id);
        d.pumpUntil([&] { return ui.messages().size() >= shown + boxes; });
    }

    // Zero until OpenStored has stored an order.
    long storedId = 0;
};

struct TypeBoxCase {
    bool allowRegisters;
    const char* budgetCode;
    std::vector<std::string> items;
};

TEST_F(ListPage, TheTypeBoxOffersRegistersOnlyWhereTheBankAllowsThem) {
    // Either condition is enough to offer "Реестр": the bank's setting in the second case, a
    // budget code with the setting absent in the third. With neither, only the other two entries
    // remain.
    const TypeBoxCase cases[] = {
        {false, "", {"Отсутствует", "Список"}},
        {true, "", {"Отсутствует", "Реестр", "Список"}},
        {false, "4701", {"Отсутствует", "Реестр", "Список"}},
    };
    for (const TypeBoxCase& c : cases) {
        // The settings file written for one case would still be there for the next, so a case
        // without the permission removes it. Otherwise the third case would not prove that the
        // budget code alone is enough.
        if (c.allowRegisters)
            AllowRegisters();
        else
            std::filesystem::remove(
                std::filesystem::path(session.installation().path("INI/Q009B739.ini").GetString()));
        OpenStored({{"Plat1", c.budgetCode}, {"ReestrSign", "-1"}, {"_Table1", ""}},
                   [&](test::Dialog& d, test::Dialog&) {
                       EXPECT_EQ(c.items, Items(d, abernyx::IDC_LIST_TYPE)) << c.budgetCode;
                       // Sign -1 with an empty table means the order has no list, so there is
                       // nothing to add rows to, whatever types are offered.
                       EXPECT_FALSE(d.isEnabled(abernyx::IDC_LIST_ADD));
                       d.click(IDCANCEL);
                   });
    }
}

TEST_F(ListPage, AStoredRegisterTheBankDoesNotAllowIsDroppedAfterTheWarning) {
    OpenStored(
        {{"ReestrSign", ""},
         {"_Table1", "P=1~PSumm=10.00~PClient=А~PAcc=~PUNN=~PDoc=~PDocDate=~PDocOrg=~PDocSeries=~"
                     "PDocNumber=~PAddress=~PCassI=1~PAddInfo=З~PDate=01.03.2017~PTime=10:00:00~PNum=1~"
                     "EndPay~"}},
        [&](test::Dialog& d, test::Dialog&) {
            // The warning is already there when the page is shown. ASSERT guards front(), which
            // must not be called on an empty vector.
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(0, ui.messages().front().text.Find("У вас выключена возможность"));
            EXPECT_EQ("Отсутствует", d.text(abernyx::IDC_LIST_TYPE));
            // The stored row goes together with its type; it is not kept under "Отсутствует".
            EXPECT_EQ(0u, Grid(d).GetRowCount());
            d.click(IDCANCEL);
        });
}

TEST_F(ListPage, AStoredListIsShownChangedInTheGridAndStoredBack) {
    OpenStored({{"004", "150.00"},
                {"ReestrSign", "2"},
                {"_Table1", kTwoRowsList},
                {"ReestrNumber", "7"},
                {"ReestrDate", "01.03.2017"},
                {"ReestrMonth", "Мае"},
                {"ReestrYear", "2026"},
                {"ReestrForWhat", ""}},
               [&](test::Dialog& d, test::Dialog& page) {
                   EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
                   // The order stores the month in the inflected form "Мае", while the box shows
                   // the plain name "Май". The way back is checked too: "Июнь" chosen below is
                   // stored as "Июне".
                   EXPECT_EQ("Май", page.text(abernyx::IDC_LIST_MONTH));
                   EXPECT_EQ("2026", page.text(abernyx::IDC_LIST_YEAR));
                   EXPECT_EQ("150.00", d.text(abernyx::IDC_LIST_TOTAL));
                   CGXGridCore& grid = Grid(d);
                   // Row 0 holds the titles and the data starts at row 1, so grid row 2 is the
                   // second person, whereas the parsed vector further down counts from 0.
                   EXPECT_EQ("ФИО", grid.GetValueRowCol(0, 1));
                   EXPECT_EQ("ПЕТРОВ", grid.GetValueRowCol(2, 1));
                   EXPECT_EQ("22", grid.GetValueRowCol(2, 2));
                   // A type change asked and declined keeps the rows.
                   ui.answer(IDNO);
                   d.choose(abernyx::IDC_LIST_TYPE, "Отсутствует");
                   EXPECT_EQ("Список", d.text(abernyx::IDC_LIST_TYPE));
                   EXPECT_EQ("150.00", d.text(abernyx::IDC_LIST_TOTAL));
                   // The second row goes by the grid's Delete key.
                   gx::input::Click(grid, 2, 1);
                   ui.answer(IDOK);
                   gx::input::Press(VK_DELETE);
                   EXPECT_EQ("Вы действительно желаете удалить выбранные записи?", ui.messages().back().text);
                   // 150 less the deleted 60 leaves 90, and the third row moves up into row 2.
                   EXPECT_EQ("90.00", d.text(abernyx::IDC_LIST_TOTAL));
                   EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(2, 1));
                   page.choose(abernyx::IDC_LIST_MONTH, "Июнь");
                   // Field 1009 is on the first tab. It gets the list's new total, 90, before OK.
                   SelectTab(d, 0);
                   d.retype(1009, "90,00");
                   d.click(IDOK);
               });
    test::StoredQuery stored(storedId);
    EXPECT_EQ("2", stored.param("ReestrSign"));
    EXPECT_EQ("Июне", stored.param("ReestrMonth"));
    EXPECT_EQ("2026", stored.param("ReestrYear"));
    EXPECT_EQ("90.00", stored.param("ReestrSumm"));
    abernyx::PayItems rows;
    CString message;
    // The stored text is parsed back instead of compared as a string, so the check rests on the
    // rows themselves. A result of 1 means the text was read.
    ASSERT_EQ(1, abernyx::MakeReestrVectorFromStr(stored.param("_Table1").c_str(), rows, message,
                                                  abernyx::LIST_SALARY));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("СИДОРОВ", std::string(rows[1]->Client.GetString()));
}

// The list's amount is typed into its cell: Enter, Tab and Esc end the edit as
// in any grid, the total follows each kept amount, and no other cell edits.
TEST_F(ListPage, TheAmountIsTypedIntoItsCellAndTheTotalFollows) {
    OpenStored({{"004", "150.00"}, {"ReestrSign", "2"}, {"_Table1", kTwoRowsList}}, [&](test::Dialog& d,
                                                                                        test::Dialog&) {
        CGXGridCore& grid = Grid(d);
        const HWND gridWnd = d.item(abernyx::IDC_LIST_ROWS);
        ROWCOL row = 0, col = 0;
        gx::input::Click(grid, 2, 3);
        gx::input::Keys("75");
        gx::input::Press(VK_RETURN);
        // Enter ends the edit and the total follows: 40 + 75 + 50 = 165. The focus must then be on
        // the grid itself, so that the next keys start a new edit.
        EXPECT_EQ("165.00", d.text(abernyx::IDC_LIST_TOTAL));
        EXPECT_EQ("75.00", grid.GetValueRowCol(2, 3));
        EXPECT_EQ(gridWnd, ::GetFocus());
        // Tab keeps the edit and goes on to the next line's first cell.
        gx::input::Keys("80");
        gx::input::Press(VK_TAB);
        // Typing replaces the old amount and does not append to it: 75 becomes 80, and 40 + 80 +
        // 50 = 170.
        EXPECT_EQ("170.00", d.text(abernyx::IDC_LIST_TOTAL));
        ASSERT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(std::make_pair(ROWCOL{3}, ROWCOL{1}), std::make_pair(row, col));
        // Neither the name nor the account edits, by typing or F2.
        gx::input::Keys("X");
        gx::input::Press(VK_F2);
        EXPECT_FALSE(grid.IsActiveCurrentCell());
        EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(3, 1));
        // From the last cell of the last line Tab goes back to the first line.
        gx::input::Press(VK_TAB);
        gx::input::Press(VK_TAB);
        gx::input::Press(VK_TAB);
        ASSERT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(std::make_pair(ROWCOL{1}, ROWCOL{1}), std::make_pair(row, col));
        // Esc drops what was typed.
        gx::input::Click(grid, 1, 3);
        gx::input::Keys("99");
        gx::input::Press(VK_ESCAPE);
        EXPECT_EQ("40.00", grid.GetValueRowCol(1, 3));
        EXPECT_EQ("170.00", d.text(abernyx::IDC_LIST_TOTAL));
        EXPECT_FALSE(d.ended());
        // Letters are not taken as typed; a pasted text that is no amount gives 0.
        const int beeps = ui.beeps();
        // The beep counter runs on through the whole dialog, so only its growth over this one key
        // tells that the letter was refused.
        gx::input::Keys("a");
        EXPECT_GT(ui.beeps(), beeps);
        ui.SetClipboardText("abc");
        gx::input::Press('V', 0x16, true);
        gx::input::Press(VK_RETURN);
        EXPECT_EQ("0.00", grid.GetValueRowCol(1, 3));
        // The pasted text counts as 0, so the total is 0 + 80 + 50 = 130.
        EXPECT_EQ("130.00", d.text(abernyx::IDC_LIST_TOTAL));
        // A row without an amount is not stored: it could not be read back.
        SelectTab(d, 0);
        d.retype(1009, "130,00");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, LastMessage().find("в платеже 1! Поле \"Сумма\" незаполнено"));
        // The refusal puts the current cell on the amount at fault, row 1, column 3. That is why
        // the 40 below is typed without clicking a cell first, which brings the total back to 170.
        ASSERT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(std::make_pair(ROWCOL{1}, ROWCOL{3}), std::make_pair(row, col));
        gx::input::Keys("40");
        gx::input::Press(VK_RETURN);
        SelectTab(d, 0);
        d.retype(1009, "170,00");
        d.click(IDOK);
    });
    test::StoredQuery stored(storedId);
    EXPECT_EQ("170.00", stored.param("ReestrSumm"));
    abernyx::PayItems rows;
    CString message;
    ASSERT_EQ(1, abernyx::MakeReestrVectorFromStr(stored.param("_Table1").c_str(), rows, message,
                                                  abernyx::LIST_SALARY));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(40.0, rows[0]->Amount.ToDouble());
    EXPECT_EQ(80.0, rows[1]->Amount.ToDouble());
    EXPECT_EQ(50.0, rows[2]->Amount.ToDouble());
}

TEST_F(ListPage, ARowCommandKeepsTheAmountBeingTypedForItsOwnRow) {
    // Stands in for the user's pick in the popup menu by returning the command with this text. The
    // chooser is not tied to the dialog, so the earlier one is kept and put back at the end.
    auto previous = orn::menu::SetPopupChooser(
        [](HMENU menu, HWND, POINT, UINT) { return orn::menu::CommandByText(menu, "Удалить"); });
    OpenStored({{"ReestrSign", "2"}, {"_Table1", kTwoRowsList}}, [&](test::Dialog& d, test::Dialog&) {
        CGXGridCore& grid = Grid(d);
        gx::input::Click(grid, 2, 3);
        gx::input::Keys("75");
        ui.answer(IDOK);
        gx::input::RightClick(grid, 2, 3); // the row being typed in goes
        EXPECT_EQ("Вы действительно желаете удалить выбранные записи?", LastMessage());
        EXPECT_FALSE(grid.IsActiveCurrentCell());
        EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(2, 1));
        // The 75 being typed belongs to the deleted row and must vanish with it. Were it written
        // after the deletion, it would land on СИДОРОВ, who has just moved up into row 2. His 50
        // stays, and 40 + 50 = 90.
        EXPECT_EQ("50.00", grid.GetValueRowCol(2, 3));
        EXPECT_EQ("90.00", d.text(abernyx::IDC_LIST_TOTAL));
        d.click(IDCANCEL);
    });
    orn::menu::SetPopupChooser(previous);
}

TEST_F(ListPage, AListDateThatCannotBeReadIsRefusedAndNothingIsStored) {
    OpenStored(
        {{"004", "150.00"}, {"ReestrSign", "2"}, {"_Table1", kTwoRowsList}, {"ReestrDate", "01.03.2017"}},
        [&](test::Dialog& d, test::Dialog& page) {
            // Neither the day nor the month exists. OK must keep the order open and lead the user
            // back to this field.
            page.retype(abernyx::IDC_LIST_DATE, "32.13.2017");
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_EQ("Дата списка/реестра указана неверно.", LastMessage());
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(abernyx::IDC_LIST_DATE, page.focusId());
            d.click(IDCANCEL);
        });
    EXPECT_EQ("01.03.2017", test::StoredQuery(storedId).param("ReestrDate"));
}

TEST_F(ListPage, TitlesSortTheRowsInTurnAndAnyOtherClickStartsAnew) {
    OpenStored({{"ReestrSign", "2"}, {"_Table1", kTwoRowsList}}, [&](test::Dialog& d, test::Dialog&) {
        CGXGridCore& grid = Grid(d);
        gx::input::Click(grid, 0, 3); // "Сумма к выдаче": 40, 50, 60
        EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(2, 1));
        gx::input::Click(grid, 0, 1); // then by name within equal amounts: no change
        EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(2, 1));
        // A click on an ordinary cell breaks the chain of sort titles, so the next title is the
        // first key again and amounts no longer count: ИВАНОВ, ПЕТРОВ, СИДОРОВ.
        gx::input::Click(grid, 1, 1);
        gx::input::Click(grid, 0, 1); // by name alone
        EXPECT_EQ("ПЕТРОВ", grid.GetValueRowCol(2, 1));
        // An amount being typed is kept for its own row before the rows move.
        gx::input::Click(grid, 3, 3);
        gx::input::Keys("45");
        gx::input::Click(grid, 0, 3);
        EXPECT_FALSE(grid.IsActiveCurrentCell());
        EXPECT_EQ("СИДОРОВ", grid.GetValueRowCol(2, 1));
        EXPECT_EQ("45.00", grid.GetValueRowCol(2, 3));
        EXPECT_EQ("60.00", grid.GetValueRowCol(3, 3));
        d.click(IDCANCEL);
    });
}

TEST_F(ListPage, EnterWalksThePageAndPressesItsButtons) {
    // The table is left empty on purpose of the check below: with no row to edit, the message
    // shows that Enter really pressed the button.
    OpenStored({{"ReestrSign", "2"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog& page) {
        page.focus(abernyx::IDC_LIST_NUMBER);
        page.press(VK_RETURN);
        EXPECT_EQ(abernyx::IDC_LIST_DATE, page.focusId());
        EXPECT_FALSE(d.ended());
        // Enter on "Изменить" presses it and moves on.
        page.focus(abernyx::IDC_LIST_EDIT);
        page.press(VK_RETURN);
        page.pump();
        EXPECT_EQ("Выберите запись для редактирования.", LastMessage());
        EXPECT_NE(abernyx::IDC_LIST_EDIT, page.focusId());
        d.click(IDCANCEL);
    });
}

// Escape closes nothing, on the list page as on the form page, from a field,
// a list or the grid: what was typed stays, and the grid's own Escape only
// drops the cell's edit. The order is then cancelled by Cancel, unchanged.
TEST_F(ListPage, EscapeKeepsTheOrderOpenWithWhatWasTyped) {
    OpenStored({{"004", "150.00"}, {"ReestrSign", "2"}, {"_Table1", kTwoRowsList}},
               [&](test::Dialog& d, test::Dialog& page) {
                   CGXGridCore& grid = Grid(d);
                   page.retype(abernyx::IDC_LIST_NUMBER, "77");
                   // In a Windows dialog Escape normally arrives as IDCANCEL, so the order would
                   // close unless the page holds it back. A plain field and a list are both tried.
                   for (int field : {abernyx::IDC_LIST_NUMBER, abernyx::IDC_LIST_MONTH}) {
                       page.focus(field);
                       page.press(VK_ESCAPE);
                       page.pump();
                       EXPECT_FALSE(d.ended()) << "Escape in field " << field << " closed the order";
                   }
                   gx::input::Click(grid, 1, 3);
                   gx::input::Keys("99");
                   gx::input::Press(VK_ESCAPE);
                   page.pump();
                   EXPECT_FALSE(grid.IsActiveCurrentCell());
                   EXPECT_EQ("40.00", grid.GetValueRowCol(1, 3));
                   // The first Escape was used up by the cell's edit. This one finds no edit to
                   // drop and must still not reach the host as a cancel.
                   gx::input::Press(VK_ESCAPE);
                   page.pump();
                   EXPECT_FALSE(d.ended()) << "Escape on the grid closed the order";
                   EXPECT_EQ(CString("77"), page.text(abernyx::IDC_LIST_NUMBER));
                   d.click(IDCANCEL);
                   EXPECT_TRUE(d.ended());
               });
    EXPECT_EQ(kTwoRowsList, test::StoredQuery(storedId).param("_Table1"));
}

// A host lower than the page: the page scrolls, and a field that takes the
// focus out of sight is brought back into view.
TEST_F(ListPage, AFieldTakingTheFocusOutOfSightIsScrolledIntoView) {
    // This height is below what the page needs, so it gets a vertical scroll bar.
    orn::profile::WriteInt("DialogParameters\\Abernyx\\CStdFormDlg", "YSize", 300);
    OpenStored({{"ReestrSign", "2"}, {"_Table1", kTwoRowsList}}, [&](test::Dialog& d, test::Dialog& page) {
        const HWND pageWnd = page.hwnd();
        // Gives the control's top in the page's client coordinates, which move with scrolling: a
        // negative value means it starts above the visible part.
        auto topOf = [&](int id) {
            CRect r;
            ::GetWindowRect(page.item(id), &r);
            CPoint p = r.TopLeft();
            ::ScreenToClient(pageWnd, &p);
            return p.y;
        };
        ::SendMessage(pageWnd, WM_VSCROLL, SB_BOTTOM, 0);
        // These two conditions make sure that the page did scroll and that the number field is out
        // of sight above. Without them the focus check could pass with nothing to scroll.
        ASSERT_GT(::GetScrollPos(pageWnd, SB_VERT), 0);
        ASSERT_LT(topOf(abernyx::IDC_LIST_NUMBER), 0);
        page.focus(abernyx::IDC_LIST_NUMBER);
        EXPECT_GE(topOf(abernyx::IDC_LIST_NUMBER), 0);
        EXPECT_EQ(0, ::GetScrollPos(pageWnd, SB_VERT));
        d.click(IDCANCEL);
    });
}

TEST_F(ListPage, TheListNumberTakesPaymentSymbolsUpToItsFormat) {
    OpenStored({{"ReestrSign", "2"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog& page) {
        // Small letters become capitals, other signs blanks; "ReestrNumber" is C(10).
        page.type(abernyx::IDC_LIST_NUMBER, "сп#12345678");
        // Eleven characters are typed. С, П, the blank that replaces # and the digits 1 to 7 make
        // ten, so the 8 is not taken.
        EXPECT_EQ("СП 1234567", page.text(abernyx::IDC_LIST_NUMBER));
        d.click(IDCANCEL);
    });
}

TEST_F(ListPage, DroppingTheListEmptiesEveryListParameter) {
    OpenStored({{"004", "150.00"},
                {"ReestrSign", "2"},
                {"_Table1", kTwoRowsList},
                {"ReestrNumber", "7"},
                {"ReestrDate", "01.03.2017"},
                {"ReestrMonth", "Мае"},
                {"ReestrYear", "2026"}},
               [&](test::Dialog& d, test::Dialog&) {
                   // Dropping a list that has rows raises a question; IDYES lets it go, where IDNO
                   // in the earlier test kept everything.
                   ui.answer(IDYES);
                   d.choose(abernyx::IDC_LIST_TYPE, "Отсутствует");
                   EXPECT_FALSE(d.isEnabled(abernyx::IDC_LIST_NUMBER));
                   d.click(IDOK);
               });
    test::StoredQuery stored(storedId);
    // The sign is not emptied like the others: -1 is the stored mark of an order without a list.
    EXPECT_EQ("-1", stored.param("ReestrSign"));
    for (const char* name : {"_Table1", "ReestrDate", "ReestrNumber", "ReestrSumm", "ReestrAccSign",
                             "ReestrMonth", "ReestrYear", "ReestrForWhat"})
        EXPECT_EQ("", stored.param(name)) << name;
}

TEST_F(ListPage, EditWithoutARowAndTheMissingListModuleAreReported) {
    // The module is removed before the order is opened, so that none of the commands below can
    // find it.
    std::filesystem::remove(std::filesystem::path(session.installation().path("Res/Salary.so").GetString()));
    OpenStored({{"ReestrSign", "2"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog& page) {
        d.click(abernyx::IDC_LIST_EDIT);
        EXPECT_EQ("Выберите запись для редактирования.", LastMessage());
        for (int button : {abernyx::IDC_LIST_STAFF, abernyx::IDC_LIST_LISTS}) {
            page.click(button);
            EXPECT_EQ("Не найдена Salary.dll", LastMessage());
        }
        // The next message has the same text as the ones before. Without clearing, LastMessage
        // would match an old one even if choosing the entry raised nothing.
        ui.clearMessages();
        page.choose(abernyx::IDC_LIST_FORWHAT, "... добавить новый вид дохода в аналитики");
        EXPECT_EQ("Не найдена Salary.dll", LastMessage());
        d.click(IDCANCEL);
    });
}

// One register row of sixteen quoted fields, ended by CR LF. It serves both as import data and as
// the exact bytes expected from the export.
const char kRegisterLines[] =
    "\"1\",\"100.00\",\"ИВАНОВ И.И.\",\"Г. МИНСК\",\"ЗАРПЛАТА\",\"12\",\"03.03.2017\","
    "\"10:30:15\",\"77\",\"01\",\"01.02.2010\",\"РОВД\",\"MP1234567\",\"1234567A001PB1\","
    "\"\",\"\"\r\n";

TEST_F(ListPage, FilesRunOnAWorkerOneAtATimeInTheSettingsCodePage) {
    // Without this the stored register type would be dropped on opening.
    AllowRegisters();
    // The exchange settings ask for the DOS code page both ways.
    orn::profile::WriteInt("DialogParameters\\ParamExpImp", "m_ExpCharset", 1);
    orn::profile::WriteInt("DialogParameters\\ParamExpImp", "m_ImpCharset", 1);
    // The bytes are in code page 866, so the name comes out right in the grid only if the import
    // follows the setting.
    session.installation().writeFile("in.txt", Cp1251ToCp866(kRegisterLines));
    const CString in = session.installation().path("in.txt"), out = session.installation().path("out.txt");
    OpenStored({{"ReestrSign", "1"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog&) {
        ui.answerFile(in);
        const size_t shown = ui.messages().size();
        // The command, then at once (nothing pumped, so the worker's answer waits) the other one.
        const HWND pageWnd = ::GetParent(d.item(abernyx::IDC_LIST_IMPORT));
        ::SendMessage(pageWnd, WM_COMMAND, MAKEWPARAM(abernyx::IDC_LIST_IMPORT, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.item(abernyx::IDC_LIST_IMPORT)));
        // While the worker reads, neither file command can start another: the
        // export asks for no file.
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_LIST_IMPORT));
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_LIST_EXPORT));
        ::SendMessage(pageWnd, WM_COMMAND, abernyx::ID_LIST_EXPORT, 0);
        // The one request is the import's. The export was sent as a command straight to the page,
        // which a disabled button does not stop, so the page itself has to turn it down.
        EXPECT_EQ(1u, ui.fileRequests().size());
        // The worker's result is taken in only when messages are pumped. After its box the
        // commands are free again, so the export may start only from here on.
        d.pumpUntil([&] { return ui.messages().size() > shown; });
        EXPECT_NE(-1, ui.messages().back().text.Find("Успешно сохранено 1 записей"));
        EXPECT_TRUE(d.isEnabled(abernyx::IDC_LIST_IMPORT));
        EXPECT_EQ("ИВАНОВ И.И.", Grid(d).GetValueRowCol(1, 2));
        ui.answerFile(out);
        ClickAndWait(d, abernyx::IDC_LIST_EXPORT);
        EXPECT_NE(-1, ui.messages().back().text.Find("Сохранено 1 строк"));
        d.click(IDCANCEL);
    });
    // Binary mode keeps the CR LF pairs as written, so the comparison is byte for byte.
    std::ifstream file(out.GetString(), std::ios::binary);
    EXPECT_EQ(Cp1251ToCp866(kRegisterLines), std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST_F(ListPage, ClosingThePageWhileAFileIsReadWaitsForTheWorker) {
    AllowRegisters();
    std::string lines;
    // Two hundred rows give the worker enough to do that it may well still be reading when Cancel
    // comes.
    for (int i = 0; i < 200; ++i)
        lines += kRegisterLines;
    session.installation().writeFile("in.txt", lines);
    OpenStored({{"ReestrSign", "1"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog&) {
        ui.answerFile(session.installation().path("in.txt"));
        ::SendMessage(::GetParent(d.item(abernyx::IDC_LIST_IMPORT)), WM_COMMAND,
                      MAKEWPARAM(abernyx::IDC_LIST_IMPORT, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.item(abernyx::IDC_LIST_IMPORT)));
        // Cancel follows the import command without waiting for its result. The order then closes
        // unchanged, so its stored table is still empty.
        d.click(IDCANCEL);
    });
    EXPECT_EQ("", test::StoredQuery(storedId).param("_Table1"));
}

TEST_F(ListPage, AFileThatFailsAddsNothingAndSaysWhy) {
    AllowRegisters();
    // The first line is good and the second is not. The good row must not stay behind either: the
    // grid ends with no rows and a total of 0.00.
    session.installation().writeFile("bad.txt", std::string(kRegisterLines) + "\"2\",\"сто\"" +
                                                    std::string(kRegisterLines).substr(9));
    OpenStored({{"ReestrSign", "1"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog&) {
        ui.answerFile(session.installation().path("bad.txt"));
        ClickAndWait(d, abernyx::IDC_LIST_IMPORT);
        EXPECT_EQ("Ошибка", ui.messages().back().caption);
        EXPECT_EQ(0, ui.messages().back().text.Find("Неизвестная ошибка при обработке файла."));
        // The chooser hands over a path that does not exist, so the failure comes from opening the
        // file and has its own message.
        ui.answerFile(session.installation().path("missing.txt"));
        ClickAndWait(d, abernyx::IDC_LIST_IMPORT);
        EXPECT_EQ("Ошибка доступа к файлу.", ui.messages().back().text);
        EXPECT_EQ(0u, Grid(d).GetRowCount());
        EXPECT_EQ("0.00", d.text(abernyx::IDC_LIST_TOTAL));
        d.click(IDCANCEL);
    });
}

// The list module: a social fund file picked from the import button's menu
// fills the list and its month; a repeated person is asked about, row by row.
TEST_F(ListPage, TheListModuleFillsTheListAndRepeatsAreAskedAbout) {
    // Persons 11 and 22 come first, then 11 twice more with the name in other letter case. Both
    // later lines must still count as repeats of the first.
    session.installation().writeFile("fszn.txt", "СПИСОК;;;Мае;;\r\n11;ИВАНОВ;100\r\n22;ПЕТРОВ;50\r\n"
                                                 "11;иванов;30\r\n11;Иванов;20\r\n");
    auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
        return orn::menu::CommandByText(menu, "Импорт файла в формате ФСЗН");
    });
    std::vector<CString> questions;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& box) {
        questions.push_back(box.text(IDC_CHECKMESSAGEBOX_TEXT));
        // The first answer goes for every later repeat.
        if (questions.size() == 1) box.check(IDC_CHECKMESSAGEBOX_CHECK);
        box.click(IDYES);
    });
    OpenStored({{"004", "150.00"}, {"ReestrSign", "2"}, {"_Table1", ""}, {"ReestrYear", "2026"}},
               [&](test::Dialog& d, test::Dialog& page) {
                   ui.answerFile(session.installation().path("fszn.txt"));
                   d.click(abernyx::IDC_LIST_IMPORT);
                   // A successful import shows no message box here, so ClickAndWait would have
                   // nothing to wait for.
                   d.pump();
                   EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
                   // Only 100 and 50 count. Answering Yes leaves out the repeats of 30 and 20,
                   // with which the total would be 200.
                   EXPECT_EQ("150.00", d.text(abernyx::IDC_LIST_TOTAL));
                   EXPECT_EQ("Май", page.text(abernyx::IDC_LIST_MONTH));
                   // The file's heading gives a month but no year, so the order's own year stays.
                   EXPECT_EQ("2026", page.text(abernyx::IDC_LIST_YEAR));
                   EXPECT_EQ("ПЕТРОВ", Grid(d).GetValueRowCol(2, 1));
                   d.click(IDCANCEL);
               });
    orn::menu::SetPopupChooser(previous);
    // Two rows repeat the first person, yet one question is enough: the box ticked with the first
    // answer settles the second repeat.
    ASSERT_EQ(1u, questions.size());
    EXPECT_NE(-1, questions[0].Find("Запись №1:"));
    EXPECT_NE(-1, questions[0].Find("дублирует запись №3:"));
}

TEST_F(ListPage, ANewKindOfIncomeIsAddedThroughTheListModule) {
    // The handler is registered by the dialog's caption, and before the choice below, since
    // picking that entry opens the dialog at once.
    ui.onDialog("Новый вид дохода", [](test::Dialog& dlg) {
        dlg.type(1001, "ПРЕМИЯ ЗА КВАРТАЛ");
        dlg.click(IDOK);
    });
    OpenStored({{"ReestrSign", "2"}, {"_Table1", ""}}, [&](test::Dialog& d, test::Dialog& page) {
        page.choose(abernyx::IDC_LIST_FORWHAT, "... добавить новый вид дохода в аналитики");
        // The new kind is also selected, so the box does not stay on the entry that served as a
        // command.
        EXPECT_EQ("ПРЕМИЯ ЗА КВАРТАЛ", page.text(abernyx::IDC_LIST_FORWHAT));
        d.click(IDCANCEL);
    });
    std::vector<sAnalytic> kinds;
    LoadAnalyticNames(kinds, 80, nullptr, 1);
    // The list is loaded afresh, which shows that the kind was saved and not merely put in the
    // box. The new one is expected last, and back() needs a vector that is not empty.
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ("ПРЕМИЯ ЗА КВАРТАЛ", std::string(kinds.back().Name));
}

} // namespace
