// The presenter on Qt's offscreen platform: a dialog of every standard control
// shown, typed into through Qt's key events and checked in the model; boxes
// shown by Qt and answered by a click; pictures written.
#include "qtext.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QHeaderView>
#include <QTimer>
#include <QWheelEvent>
#include <QToolTip>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <functional>
#include <set>

#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "presenter.h"
#include "screen_driver.h"

#ifdef ORN_HAVE_PLOVENT
#include "accedit.h"
#include "numedit.h"
#include "xcontrols.h"
#endif

namespace {

// QApplication has to exist before any widget is made, so it is built in the environment's SetUp,
// which gtest runs once before the first test, and dropped in TearDown after the last. The tests
// share this single application, so state such as the pointer position, the clipboard or a visible
// tool tip can pass from one test to the next.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Tests never need a display: Qt draws into memory.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and the argv pointers for its whole life, so they
        // have static storage and outlive SetUp. The name is a writable array because argv is
        // char**, and the list ends with a null pointer as main's does.
        static int argc = 1;
        static char name[] = "qtpresenter_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // The application is destroyed here, while gtest is still running, rather than when static
    // objects go at program exit.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// The initialiser runs before main, which registers the environment in time for the test run.
// gtest takes ownership of the object, so nothing here deletes it; the QApplication itself is not
// made until SetUp.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The two ids from 9150 up name the dialog template and the main menu; the rest are control ids
// within the dialog. The UINT base lets them pass as resource ids, as dialog item ids and as
// WPARAM values without casts.
enum : UINT {
    kGalleryId = 9150,
    kMoney = 1001,
    kAccount = 1002,
    kNumber = 1003,
    kReadOnly = 1004,
    kMemo = 1005,
    kCheck = 1010,
    kRadio1 = 1011,
    kRadio2 = 1012,
    kCombo = 1020,
    kList = 1021,
    kTab = 1030,
    kTree = 1031,
    kListView = 1032,
    kSpin = 1033,
    kProgress = 1034,
    kDate = 1035,
    kScroll = 1036,
    kMainMenuId = 9160,
};

// WS_VISIBLE is left out, so each field that uses this adds it. The multi-line memo spells out its
// own styles instead: ES_AUTOHSCROLL would switch off its word wrap.
const DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// The tests depend on values in this table. The read-only text is 13 characters long, which the
// drag test expects as its selection end; the menu has two top-level entries, which the frame test
// counts; WS_GROUP on the first radio button puts both radio buttons in one group. Positions and
// sizes are dialog units, not pixels, and the order of the controls is their tab order.
const orn::res::Table kTable{
    {{kGalleryId,
      "Все элементы",
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      "MS Sans Serif",
      8,
      0,
      0,
      330,
      220,
      {
          {0, "Static", "Сумма:", WS_VISIBLE | SS_LEFT, 7, 9, 50, 8},
          {kMoney, "Edit", "", WS_VISIBLE | kEdit | ES_RIGHT, 60, 7, 90, 12},
          {0, "Static", "Счёт:", WS_VISIBLE | SS_LEFT, 7, 25, 50, 8},
          {kAccount, "Edit", "", WS_VISIBLE | kEdit, 60, 23, 90, 12},
          {0, "Static", "Число:", WS_VISIBLE | SS_LEFT, 7, 41, 50, 8},
          {kNumber, "Edit", "", WS_VISIBLE | kEdit | ES_NUMBER, 60, 39, 90, 12},
          {kReadOnly, "Edit", "только чтение", WS_VISIBLE | kEdit | ES_READONLY, 60, 55, 90, 12},
          {kMemo, "Edit", "Первая строка\r\nВторая",
           WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 7, 71, 143, 30},
          {0, "Button", "Выбор", WS_VISIBLE | BS_GROUPBOX, 7, 104, 143, 44},
          {kCheck, "Button", "&Срочно", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 14, 115, 60, 10},
          {kRadio1, "Button", "Рубли", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 131, 50,
           10},
          {kRadio2, "Button", "Валюта", WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 131, 50, 10},
          {kCombo, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 153, 143, 60},
          {kList, "ListBox", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 170, 143,
           40},
          {kTab, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 160, 7, 163, 14},
          {kTree, "SysTreeView32", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS,
           160, 25, 80, 60},
          {kListView, "SysListView32", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 243, 25, 80, 60},
          {kProgress, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 160, 90, 163, 8},
          {kDate, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 160, 102, 70, 12},
          {kSpin, "msctls_updown32", "", WS_VISIBLE, 232, 102, 10, 12},
          {kScroll, "ScrollBar", "", WS_VISIBLE | SBS_HORZ, 160, 118, 163, 10},
          {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 216, 198, 50, 14},
          {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 273, 198, 50, 14},
      }}},
    {},
    {{kMainMenuId,
      {{0, "&Файл", MF_POPUP, {{601, "&Открыть", 0, {}}, {0, "", MF_SEPARATOR, {}}, {602, "В&ыход", 0, {}}}},
       {0, "&Окно", MF_POPUP, {{603, "&Каскадом", 0, {}}}}}}},
};
// Registering at namespace scope makes both resources available before a test runs. It must stay
// below kTable: objects at this level in one source file are initialised in the order they are
// written, and the registrar is given the table.
const orn::res::Registrar g_resources(kTable, orn::res::Kind::Program);

// Dialog over the gallery template that plays a scripted user. A test sets act, calls DoModal, and
// act then runs inside the dialog's own loop; whatever act does has to end the dialog, normally by
// a click on OK.
class Gallery : public CDialog {
public:
    Gallery() : CDialog(kGalleryId) {}
    // May be empty, in which case nothing is scheduled. It receives the dialog itself, so a test
    // can reach the handle, the recorded notes and the subclassed fields.
    std::function<void(Gallery&)> act;
    // Notifications the controls sent: (control id, code).
    std::vector<std::pair<int, int>> notes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A control's notification carries the control's window handle in lParam, while a menu or
        // accelerator command has zero there and is not recorded. The low word of wParam is the
        // control id and the high word the notification code, for example (kList, LBN_DBLCLK).
        if (lParam) notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnInitDialog() override {
#ifdef ORN_HAVE_PLOVENT
        // From here messages to the two plain edits of the template go through the C++ field
        // objects, which is what gives them the money and account behaviour the gallery test
        // checks. The members must live as long as the controls, so they belong to the dialog.
        m_money.SubclassDlgItem(kMoney, this);
        m_account.SubclassDlgItem(kAccount, this);
#endif
        CDialog::OnInitDialog();
        // Together with ES_NUMBER this gives the test's result for "12a345": 1 and 2 go in, the
        // letter is refused, 3 and 4 fill the limit, and 5 is one too many, leaving "1234".
        SendDlgItemMessage(kNumber, EM_LIMITTEXT, 4, 0);
        // Neither the combo nor the list box has a sort style, so items keep this order and the
        // tests may address them by position: index 2 of the combo is "Евро", index 1 of the list
        // is "Выписка".
        for (const char* item : {"Рубли", "Доллары", "Евро"})
            SendDlgItemMessage(kCombo, CB_ADDSTRING, 0, (LPARAM)item);
        SendDlgItemMessage(kCombo, CB_SETCURSEL, 0, 0);
        for (const char* item : {"Платёжное поручение", "Выписка", "Письмо"})
            SendDlgItemMessage(kList, LB_ADDSTRING, 0, (LPARAM)item);
        // The counter is the insertion position, so the tabs end up as 0, 1 and 2 in the order of
        // the list; the test clicks tab 1 and expects "Получатель" there.
        for (int i = 0; const char* tab : {"Реквизиты", "Получатель", "Назначение"}) {
            TCITEM t;
            t.mask = TCIF_TEXT;
            t.pszText = const_cast<char*>(tab);
            SendDlgItemMessage(kTab, TCM_INSERTITEM, i++, (LPARAM)&t);
        }
        TVINSERTSTRUCT tv;
        tv.hParent = TVI_ROOT;
        tv.hInsertAfter = TVI_LAST;
        tv.item.mask = TVIF_TEXT;
        tv.item.pszText = const_cast<char*>("Банк");
        auto root = (HTREEITEM)SendDlgItemMessage(kTree, TVM_INSERTITEM, 0, (LPARAM)&tv);
        // The structure is used again for the child. The parent is the handle the first insertion
        // returned, so the root must be inserted first; TVI_LAST and the mask stay as set above.
        tv.hParent = root;
        tv.item.pszText = const_cast<char*>("Филиал");
        SendDlgItemMessage(kTree, TVM_INSERTITEM, 0, (LPARAM)&tv);
        // Expanding comes after the child is inserted, because an item without children has
        // nothing to open. The arrow test relies on the branch starting open: its first click is
        // expected to close it.
        SendDlgItemMessage(kTree, TVM_EXPAND, TVE_EXPAND, (LPARAM)root);
        LVCOLUMN col;
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = 70;
        col.pszText = const_cast<char*>("Счёт");
        SendDlgItemMessage(kListView, LVM_INSERTCOLUMN, 0, (LPARAM)&col);
        LVITEM row;
        row.mask = LVIF_TEXT;
        row.pszText = const_cast<char*>("40702810");
        SendDlgItemMessage(kListView, LVM_INSERTITEM, 0, (LPARAM)&row);
        SendDlgItemMessage(kProgress, PBM_SETPOS, 40, 0);
        // The bar runs from 0 to 100 with a page of 10 and starts at 30; TRUE in the message asks
        // for a redraw with these values.
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        si.nMax = 100;
        si.nPage = 10;
        si.nPos = 30;
        SendDlgItemMessage(kScroll, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
        // Calling an empty std::function throws, hence the test. A zero timer fires when Qt next
        // handles events, which is after this handler has returned and the modal loop is running.
        if (act) {
            // The user acts once the dialog is on the screen and Qt waits for input.
            QTimer::singleShot(0, [this] {
                // A failed ASSERT in act returns from act alone, not from the test, so the click
                // on OK that ends the dialog is skipped. The check below then closes the dialog
                // with IDABORT, and the test's comparison of DoModal's result with IDOK fails as
                // well. The handle is looked at first because act may already have destroyed the
                // window.
                act(*this);
                // A failed step leaves the dialog open: it ends here, the test fails instead of waiting.
                if (m_hWnd && !orn::dlg::IsEnded(m_hWnd)) EndDialog(IDABORT);
            });
        }
        // TRUE leaves it to the dialog manager to put the focus on the first tab stop.
        return TRUE;
    }

public:
#ifdef ORN_HAVE_PLOVENT
    MoneyEdit m_money;
    AccEdit m_account;
#endif
};

// Base of the screen tests. gtest builds a fresh object for each test, so the presenter and its
// driver start anew while the QApplication stays. Tests work on both sides: they act on Qt widgets
// and read the result from the model's windows, or the other way round.
class Screen : public ::testing::Test {
protected:
    orn::qt::Presenter presenter;
    // Built from the presenter, so it is declared after it; members are destroyed in reverse
    // order, and the driver goes first.
    orn::qt::ScreenDriver driver{presenter};

    QWidget* widget(HWND dialog, int id) {
        // Two steps lead from a control id to its widget: GetDlgItem finds the model's window, and
        // the presenter maps that window to Qt. The check is not fatal, since a function returning
        // a value cannot use ASSERT; the control id in the message tells which one was missing.
        QWidget* w = presenter.WidgetOf(::GetDlgItem(dialog, id));
        EXPECT_TRUE(w) << "no widget for control " << id;
        return w;
    }
    // Reads the model's side. The tests compare it with the widget's own text separately, because
    // the two could differ if Qt's field took a key that the model refused.
    static CString text(HWND dialog, int id) { return orn::wnd::RawText(::GetDlgItem(dialog, id)); }
    static bool modified(HWND dialog, int id) {
        // In Win32 an edit's modify flag is set by the user's editing and cleared when a program
        // sets the text. A true result therefore shows that the text arrived as typing, not as a
        // text put in from outside.
        return ::SendDlgItemMessage(dialog, id, EM_GETMODIFY, 0, 0) != 0;
    }
    // The widget of the model's focus window: keys typed anywhere in a window reach it.
    QWidget* focused() {
        // The focus is read again at each call, because a click, a Tab or the model itself can
        // move it between two keys.
        QWidget* w = presenter.WidgetOf(::GetFocus());
        EXPECT_TRUE(w) << "no focus";
        return w;
    }
    // A click as the user gives it, the whole text selected with Home and
    // Shift+End, then keys typed on the widget.
    void type(HWND dialog, int id, const char* utf8) {
        // With the whole text selected, the first accepted character replaces what the field held.
        // The click comes first since it brings the focus that focused() then looks up; it lands
        // three pixels from the right edge, at mid height, still inside the field.
        QWidget* w = widget(dialog, id);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() / 2));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        // keyClicks sends a press and a release for each character, so a field's filter judges the
        // characters one by one, not as a pasted text.
        QTest::keyClicks(focused(), QString::fromUtf8(utf8));
    }
};

// Colours in a picture: a blank or single-colour picture has one or two.
int Colours(const QImage& img) {
    // Looks at each second pixel in both directions, a quarter of the picture, so the count is a
    // lower bound and a line one pixel wide may be missed. A picture of 300 by 200 gives 150 * 100
    // = 15000 samples; an empty image gives 0.
    std::set<QRgb> seen;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            seen.insert(img.pixel(x, y));
    return static_cast<int>(seen.size());
}

// Unlike Colours this visits each pixel, because a frame may be a single pixel wide. The match is
// exact: a shade blended at an edge does not count.
bool Shows(const QImage& img, const QColor& colour) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == colour) return true;
    return false;
}

TEST_F(Screen, TypedKeysReachTheModelAndTheWidgetsShowWhatItHolds) {
    // Declared outside act, because the picture written into it while the dialog is open is read
    // back after DoModal has returned.
    test::TempDir dir;
    // ORN_TEST_PICTURES keeps the picture for a look.
    const char* keep = std::getenv("ORN_TEST_PICTURES");
    const std::string picture =
        keep ? (std::filesystem::path(keep) / "gallery.png").string() : dir.native("gallery.png");
    Gallery dlg;
    // Set as the first step of act, so that after DoModal it tells a dialog whose steps stopped
    // half-way from one whose steps did not run.
    bool acted = false;
    dlg.act = [&](Gallery& g) {
        acted = true;
        HWND h = g.m_hWnd;
        // Every control has its widget, placed where the template put it.
        for (int id :
             std::initializer_list<int>{kMoney, kAccount, kNumber, kMemo, kCheck, kRadio1, kCombo, kList,
                                        kTab, kTree, kListView, kProgress, kDate, kSpin, kScroll, IDOK})
            EXPECT_TRUE(presenter.WidgetOf(::GetDlgItem(h, id))) << id;
        EXPECT_EQ(U(u8"Рубли"), static_cast<QComboBox*>(widget(h, kCombo))->currentText());
        EXPECT_EQ(3, static_cast<QListWidget*>(widget(h, kList))->count());
        EXPECT_EQ(U(u8"Получатель"), widget(h, kTab)->findChild<QTabBar*>()->tabText(1));

        // A plain edit with a limit and ES_NUMBER: the model refuses letters and the fifth digit.
        type(h, kNumber, "12a345");
        EXPECT_EQ(CString("1234"), text(h, kNumber));
        // Checked apart from the model: Qt's line edit could have inserted the refused letter
        // itself, and this shows that it holds the model's text.
        EXPECT_EQ(QStringLiteral("1234"), static_cast<QLineEdit*>(widget(h, kNumber))->text());
        EXPECT_TRUE(modified(h, kNumber));
        // A read-only edit keeps its text whatever is typed on its widget.
        type(h, kReadOnly, "xyz");
        EXPECT_EQ(CString("только чтение"), text(h, kReadOnly));
        EXPECT_EQ(U(u8"только чтение"), static_cast<QLineEdit*>(widget(h, kReadOnly))->text());

#ifdef ORN_HAVE_PLOVENT
        // The money field: the comma becomes the point, a third decimal and a letter are refused.
        type(h, kMoney, "12,345x");
        // Traced: 1 and 2, the comma entered as a point, 3 and 4 give "12.34"; 5 would be the
        // third decimal and x is a letter, so both are dropped.
        EXPECT_EQ(CString("12.34"), text(h, kMoney));
        EXPECT_EQ(QStringLiteral("12.34"), static_cast<QLineEdit*>(widget(h, kMoney))->text());
        // Leaving the field is a step of its own: neither the text nor the modify flag may change
        // when the focus goes.
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_NE(::GetDlgItem(h, kMoney), ::GetFocus());
        EXPECT_EQ(CString("12.34"), text(h, kMoney));
        EXPECT_TRUE(modified(h, kMoney));
        // The account field overwrites its layout digit by digit; a letter changes nothing.
        QWidget* acc = widget(h, kAccount);
        // The click lies three pixels from the left edge to put the caret before the first digit.
        // This field is not driven through type(), since selecting everything first would not show
        // the overwriting from the start of the layout.
        QTest::mouseClick(acc, Qt::LeftButton, {}, QPoint(3, acc->height() / 2));
        EXPECT_EQ(::GetDlgItem(h, kAccount), ::GetFocus());
        EXPECT_EQ(CString("0000 00000000 0"), text(h, kAccount));
        // Thirteen digits and a letter go into a layout of 4 + 8 + 1 places: 3012 fills the first
        // group, a is dropped, 12345678 fills the second and 9 the last. The spaces of the layout
        // are stepped over, not typed.
        QTest::keyClicks(acc, QStringLiteral("3012a123456789"));
        EXPECT_EQ(CString("3012 12345678 9"), text(h, kAccount));
        EXPECT_EQ(QStringLiteral("3012 12345678 9"), static_cast<QLineEdit*>(acc)->text());
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(CString("3012 12345678 9"), text(h, kAccount));
        EXPECT_TRUE(modified(h, kAccount));
        // The memo was not typed into, so its flag must still be clear; this shows that the flag
        // follows the field edited and is not simply set everywhere.
        EXPECT_FALSE(modified(h, kMemo));
        // A fixed account shows its red frame over the field, as the field's own test sees it drawn.
        g.m_account.Fix(1);
        // Lets the changed field be repainted and carried to its widget before the widget is
        // grabbed.
        presenter.PumpModel();
        // The model's recorded drawing is checked before the screen's pixels, so a failure tells
        // whether the field did not draw the frame or the presenter did not show it.
        EXPECT_TRUE(orn::gdi::Picture(::GetDlgItem(h, kAccount)).Shows(RGB(255, 0, 0)));
        EXPECT_TRUE(Shows(acc->grab().toImage(), QColor(255, 0, 0))) << "no red frame on the screen";
        // Takes the frame back, so the check after it proves that the screen follows a removal too
        // and does not keep the earlier picture.
        g.m_account.Fix(0);
        presenter.PumpModel();
        EXPECT_FALSE(Shows(acc->grab().toImage(), QColor(255, 0, 0)));
#endif
        // A drag over the read-only field selects its text in the model.
        auto* ro = static_cast<QLineEdit*>(widget(h, kReadOnly));
        // Press and release stay one or two pixels inside the field's edges, and a move through
        // the middle lies between them, so the model sees a drag and not two separate clicks.
        const int mid = ro->height() / 2;
        QTest::mousePress(ro, Qt::LeftButton, {}, QPoint(1, mid));
        QTest::mouseMove(ro, QPoint(ro->width() / 2, mid));
        QTest::mouseMove(ro, QPoint(ro->width() - 2, mid));
        QTest::mouseRelease(ro, Qt::LeftButton, {}, QPoint(ro->width() - 2, mid));
        DWORD from = 0, to = 0;
        ::SendDlgItemMessage(h, kReadOnly, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
        EXPECT_EQ(0u, from);
        // "только чтение" is 6 letters, a space and 6 letters, 13 in all, so the end of the
        // selection is counted in characters; the same text has 25 bytes in UTF-8.
        EXPECT_EQ(13u, to);
        EXPECT_EQ(U(u8"только чтение"), ro->selectedText());
        // A click on the check box checks it in the model, and the widget follows.
        QTest::mouseClick(widget(h, kCheck), Qt::LeftButton, {}, QPoint(5, widget(h, kCheck)->height() / 2));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, kCheck));
        EXPECT_TRUE(static_cast<QCheckBox*>(widget(h, kCheck))->isChecked());
        // A click on a list item selects that item in the model.
        auto* list = static_cast<QListWidget*>(widget(h, kList));
        // visualItemRect answers in coordinates of the viewport, the inner area Qt draws the rows
        // on. The clicks therefore go to list->viewport() and not to the list itself; the same
        // holds for the tree and for the combo's dropped list below.
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(1, ::SendDlgItemMessage(h, kList, LB_GETCURSEL, 0, 0));
        EXPECT_TRUE(list->item(1)->isSelected());
        // A double click on an item is the list's double click in the model.
        g.notes.clear();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(2)).center());
        EXPECT_EQ(2, ::SendDlgItemMessage(h, kList, LB_GETCURSEL, 0, 0));
        // Searches for the one notification instead of comparing the whole list, since a double
        // click may bring others, such as a selection change, with it.
        EXPECT_NE(g.notes.end(),
                  std::find(g.notes.begin(), g.notes.end(), std::make_pair(int(kList), LBN_DBLCLK)));

        // A click on a tree item selects that item in the model.
        auto* tree = static_cast<QTreeWidget*>(widget(h, kTree));
        // The child "Филиал" of the single root. An ASSERT in this lambda leaves act, after which
        // the dialog ends itself with IDABORT.
        QTreeWidgetItem* branch = tree->topLevelItem(0)->child(0);
        ASSERT_TRUE(branch);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(branch).center());
        const auto caret = (HTREEITEM)::SendDlgItemMessage(h, kTree, TVM_GETNEXTITEM, TVGN_CARET, 0);
        // The caller owns the buffer for the answer, and cchTextMax tells the tree how much fits.
        // The caret item's text is compared, so the check does not depend on which handle the tree
        // gave the item.
        char label[64] = "";
        TVITEM item;
        item.mask = TVIF_TEXT;
        item.hItem = caret;
        item.pszText = label;
        item.cchTextMax = sizeof label;
        ::SendDlgItemMessage(h, kTree, TVM_GETITEM, 0, (LPARAM)&item);
        EXPECT_EQ(CString("Филиал"), CString(label));
        EXPECT_TRUE(branch->isSelected());
        // A click on an item's arrow closes it in the model, and the next opens it again.
        QTreeWidgetItem* bank = tree->topLevelItem(0);
        // The widget's item carries the model's item handle in its user data. Reading it lets the
        // test ask the model about the very item it clicks on the screen.
        const HTREEITEM bankItem = reinterpret_cast<HTREEITEM>(bank->data(0, Qt::UserRole).value<quintptr>());
        const QRect bankRect = tree->visualItemRect(bank);
        // Qt draws the arrow in the indentation to the left of the item's rectangle, so half an
        // indentation back from that edge hits its middle. With an indentation of 20 and a row
        // starting at x = 20 the click goes to x = 10.
        const QPoint arrow(bankRect.left() - tree->indentation() / 2, bankRect.center().y());
        // The branch was opened when the dialog was filled, so the first click has to close it and
        // the second to open it. Model and widget are compared after each click.
        for (const bool open : {false, true}) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, arrow);
            presenter.PumpModel();
            const UINT state = static_cast<UINT>(
                ::SendDlgItemMessage(h, kTree, TVM_GETITEMSTATE, (WPARAM)bankItem, TVIS_EXPANDED));
            EXPECT_EQ(open, (state & TVIS_EXPANDED) != 0) << "the arrow's click did not turn the branch";
            EXPECT_EQ(open, bank->isExpanded());
        }
        // A click on a tab selects it in the model.
        auto* tabs = widget(h, kTab)->findChild<QTabBar*>();
        ASSERT_NE(nullptr, tabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(1, ::SendDlgItemMessage(h, kTab, TCM_GETCURSEL, 0, 0));
        EXPECT_EQ(1, tabs->currentIndex());
        // The combo's list opens when the model drops it down; a pick there is the model's choice.
        auto* combo = static_cast<QComboBox*>(widget(h, kCombo));
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() / 2, combo->height() / 2));
        EXPECT_TRUE(::SendDlgItemMessage(h, kCombo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_TRUE(combo->view()->isVisible());
        // The rectangle of a row is asked for after the list is open, when the popup has its
        // layout. Row 2 is "Евро", which is what the three checks after the click look for.
        const QRect euro = combo->view()->visualRect(combo->model()->index(2, 0));
        QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, euro.center());
        EXPECT_EQ(2, ::SendDlgItemMessage(h, kCombo, CB_GETCURSEL, 0, 0));
        EXPECT_FALSE(::SendDlgItemMessage(h, kCombo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(U(u8"Евро"), combo->currentText());

        // The picture has to be taken before the click on OK, since that click ends the dialog and
        // its window with it.
        EXPECT_TRUE(presenter.WritePicture(h, QString::fromStdString(picture)));
        QTest::mouseClick(widget(h, IDOK), Qt::LeftButton);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(acted);
    QImage img(QString::fromStdString(picture));
    // Fatal, because the size and the colours of an image that could not be read would tell
    // nothing more.
    ASSERT_FALSE(img.isNull());
    // The template is 330 dialog units wide, so this is a loose lower bound that rules out a
    // picture of some smaller window.
    EXPECT_GT(img.width(), 300);
    EXPECT_GT(Colours(img), 20) << "the picture is blank";
}

#ifdef ORN_HAVE_PLOVENT
// The model's hint of an item that the dropped list cuts short lies over that
// row of Qt's list while the pointer or the keys are on it, leaves Qt's list
// open, and goes on an item that fits and when the list closes.
TEST_F(Screen, AComboItemCutShortInItsDroppedListShowsTheModelsHintOverIt) {
    Gallery dlg;
    dlg.act = [&](Gallery& g) {
        HWND h = g.m_hWnd;
        // An item longer than the box drops down whole; one longer than the
        // screen is cut and shows the model's hint.
        const CString wider = "Доллар США по курсу Национального банка на день проведения платежа";
        CString longText;
        // The sentence has 66 characters and a space is added to each copy, so five copies give
        // 335 and the sixth ends the loop at 402.
        while (longText.GetLength() < 400)
            longText += wider + " ";
        // A local object laid over a combo that outlives it. It is detached again at the end of
        // the lambda, before the click on OK destroys the combo.
        CHintCombo hinted;
        ASSERT_TRUE(hinted.SubclassDlgItem(kCombo, &g));
        hinted.AddString(wider);
        hinted.AddString(longText);
        // Brings the two new items into Qt's combo; the row numbers below are taken from the
        // widget's own count.
        presenter.PumpModel();
        auto* combo = static_cast<QComboBox*>(widget(h, kCombo));
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() / 2, combo->height() / 2));
        ASSERT_TRUE(combo->view()->isVisible());
        QWidget* rows = combo->view()->viewport();
        // Gives a row in screen coordinates, because the hint is a window of its own and its
        // geometry is in those too. For a mouse move the point is mapped back into the viewport.
        auto row = [&](int i) {
            const QRect r = combo->view()->visualRect(combo->model()->index(i, 0));
            return QRect(rows->mapToGlobal(r.topLeft()), r.size());
        };
        // Three items came with the dialog and two were added here, so of the five rows the
        // sentence is row 3 and the long text row 4.
        const int widerRow = combo->count() - 2;
        // The two checks belong together: the sentence is wider than the closed box, yet the
        // dropped row is wide enough for it. Without the first, the second would hold for a list
        // that did not widen.
        EXPECT_GT(QFontMetrics(combo->font()).horizontalAdvance(orn::qt::ToQt(wider)), combo->width());
        EXPECT_LE(QFontMetrics(combo->font()).horizontalAdvance(orn::qt::ToQt(wider)), row(widerRow).width())
            << "an item longer than its box is cut in the dropped list";
        // The hint belongs to one shared object, so its handle is fetched anew at each call. A
        // null handle means that no hint is up.
        auto hint = [] { return CHintListBox::Shared().Hint()->GetSafeHwnd(); };
        const int last = combo->count() - 1;

        QTest::mouseMove(rows, rows->mapFromGlobal(row(last).center()));
        ASSERT_TRUE(hint());
        EXPECT_EQ(longText, CHintListBox::Shared().Hint()->Text());
        QWidget* shown = presenter.WidgetOf(hint());
        ASSERT_TRUE(shown);
        const QRect over = shown->window()->geometry();
        EXPECT_TRUE(shown->window()->isVisible());
        // Two pixels of play allow for a border between the row and the hint's window.
        EXPECT_LE(std::abs(over.top() - row(last).top()), 2);
        EXPECT_LE(std::abs(over.left() - row(last).left()), 2);
        // The whole text, in lines within the screen, a line not being enough.
        EXPECT_TRUE(
            QGuiApplication::primaryScreen()->availableGeometry().contains(shown->window()->frameGeometry()));
        // A hint of a single line would be about as high as the row; being higher shows that the
        // text was broken into several lines.
        EXPECT_GT(over.height(), row(last).height());
        EXPECT_TRUE(combo->view()->isVisible());

        QTest::mouseMove(rows, rows->mapFromGlobal(row(0).center())); // fits: no hint
        EXPECT_FALSE(hint());
        // The End key moves to the last row without the pointer, which still rests on row 0. The
        // hint must follow the keys as well as the mouse.
        QTest::keyClick(combo->view(), Qt::Key_End);
        ASSERT_TRUE(hint());
        EXPECT_EQ(longText, CHintListBox::Shared().Hint()->Text());

        // Escape has to close the dropped list and no more. Had it reached the dialog, DoModal
        // would answer IDCANCEL instead of the IDOK expected at the end.
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_FALSE(::SendDlgItemMessage(h, kCombo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_FALSE(hint());
        // Must come before hinted leaves scope and before the dialog closes, so that the combo
        // does not send messages to an object that is gone.
        hinted.UnsubclassWindow();
        QTest::mouseClick(widget(h, IDOK), Qt::LeftButton);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
}
#endif

TEST_F(Screen, EscapeAndEnterOnTheScreenEndAModalDialogAsTheModelDecides) {
    struct Case {
        Qt::Key key;
        INT_PTR result;
    } cases[] = {{Qt::Key_Escape, IDCANCEL}, {Qt::Key_Return, IDOK}};
    for (const auto& c : cases) {
        // A new dialog for each key, because the key ends the one it was typed into.
        Gallery dlg;
        dlg.act = [&](Gallery& g) {
            // The dialog is modal on the screen while its loop runs.
            QWidget* w = presenter.WidgetOf(g.m_hWnd);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->window()->isVisible());
            EXPECT_EQ(Qt::ApplicationModal, w->window()->windowModality());
            // The key goes to the focused control and not to the dialog's own widget. It is the
            // model's dialog handling that turns Escape into IDCANCEL and Enter into the default
            // button, which is OK here.
            QTest::keyClick(focused(), c.key);
        };
        EXPECT_EQ(c.result, dlg.DoModal()) << c.key;
    }
}

// Runs fn on the message box Qt shows next, once it is on the screen.
void OnBox(std::function<void(QMessageBox&)> fn) {
    // Call this before the call that shows the box: that call blocks until the box is answered,
    // and the timer fires inside its loop. Timer and function are captured by value, since OnBox
    // has returned long before. The timer is on the heap for the same reason and deletes itself
    // once a box was found.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                // Stopped before fn runs, since fn may process events and the next tick would
                // otherwise call it a second time. deleteLater is used because the code is inside
                // a signal of the timer being removed.
                timer->stop();
                timer->deleteLater();
                fn(*box);
                if (box->isVisible()) box->reject(); // a failed step never leaves the test waiting
                return;
            }
    });
    timer->start(5);
}

// Compares the whole label, including a possible ampersand, and gives null when no button has it;
// callers check the result before clicking.
QAbstractButton* ButtonNamed(QMessageBox& box, const QString& label) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == label) return b;
    return nullptr;
}

TEST_F(Screen, MessageBoxShowsTheCallersTextAndAnswersTheButtonPressed) {
    // One row per box: the type asked for, the label to press, the answer expected, and the label
    // of the default button. MB_DEFBUTTON2 makes the second of Yes, No and Cancel the default,
    // "Нет"; without such a flag it is the first button.
    struct Case {
        UINT type;
        const char8_t* press;
        int answer;
        const char8_t* byDefault;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, u8"Нет", IDNO, u8"Да"},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, u8"Отмена", IDCANCEL, u8"Нет"},
        {MB_OKCANCEL | MB_ICONSTOP, u8"ОК", IDOK, u8"ОК"},
    };
    for (const auto& c : cases) {
        // Filled in while the box is open and compared afterwards, since the box is gone when
        // MessageBox returns.
        QString shown, title, def;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        OnBox([&](QMessageBox& box) {
            shown = box.text();
            title = box.windowTitle();
            icon = box.icon();
            def = box.defaultButton() ? box.defaultButton()->text() : QString();
            QAbstractButton* b = ButtonNamed(box, U(c.press));
            ASSERT_TRUE(b);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        // Blocks until the function given to OnBox has pressed the button, so the values compared
        // below are set by then.
        EXPECT_EQ(c.answer, ::MessageBox(nullptr, "Удалить документ?", "Документ", c.type)) << c.type;
        EXPECT_EQ(U(u8"Удалить документ?"), shown);
        EXPECT_EQ(U(u8"Документ"), title);
        EXPECT_EQ(U(c.byDefault), def);
        // The mask cuts the icon out of the type's other bits. The second case asks for no icon,
        // so neither of the two checks applies to it.
        if ((c.type & MB_ICONMASK) == MB_ICONQUESTION) {
            EXPECT_EQ(QMessageBox::Question, icon);
        }
        if ((c.type & MB_ICONMASK) == MB_ICONSTOP) {
            EXPECT_EQ(QMessageBox::Critical, icon);
        }
    }
}

// A short text under a long caption: the box is as wide as the caption needs.
TEST_F(Screen, AMessageBoxIsAtLeastAsWideAsItsCaption) {
    int width = 0;
    OnBox([&](QMessageBox& box) {
        width = box.width();
        box.accept();
    });
    ::MessageBox(nullptr, "Неверный УНП!", "Корреспондентский счет банка-получателя", MB_OK);
    // The text of this box is much shorter than its caption, so a box sized by its text alone
    // would be too narrow to pass.
    EXPECT_GE(width, orn::qt::CaptionWidth(U(u8"Корреспондентский счет банка-получателя")));
}

// A text laid out in lines (the exchange's report) keeps each of its lines
// whole where the screen has room: none wraps its last words onto a line of
// their own.
TEST_F(Screen, AMessageBoxKeepsTheLinesOfItsTextWhole) {
    const char* text =
        "Отправленные сообщения:\n        Нет\n\nПолученные сообщения:\n        173. Справка об "
        "отсутствии налоговых обязательств  -  1 ( по запросу )\n        9. Платежное поручение  -  "
        "2 ( период. рассылка )\n";
    int labelWidth = 0, widest = 0, height = 0, lines = 0;
    OnBox([&](QMessageBox& box) {
        // Qt gives the text label of its message box this object name. Measuring the label, not
        // the box, leaves icon and margins out of the comparison.
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(nullptr, label);
        const QFontMetrics metrics(label->font());
        // The label's own text is split, not the string passed in, and the widest line is measured
        // in the label's own font.
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        lines = static_cast<int>(label->text().split('\n').size());
        labelWidth = label->width();
        // Qt answers -1 when a label's height does not depend on its width, as without word wrap;
        // the label's actual height is taken then.
        height = label->heightForWidth(label->width());
        if (height < 0) height = label->height();
        box.accept();
    });
    ::MessageBox(nullptr, text, "Отчет по отправке/приему сообщений", MB_OK | MB_ICONINFORMATION);
    EXPECT_GE(labelWidth, widest);
    const QFontMetrics metrics(QApplication::font());
    // Half a line of play is less than one wrapped line adds. With 7 lines of 16 pixels the limit
    // is 112 + 8 = 120, while a single wrapped line would make the text 128 high.
    EXPECT_LE(height, lines * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

TEST_F(Screen, EscapeOnABoxWithOkAloneAnswersOk) {
    // The box offers no Cancel, so Escape counts as its one button, as in Windows.
    OnBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(IDOK, AfxMessageBox("Документ сохранён", MB_OK | MB_ICONINFORMATION));
}

TEST_F(Screen, UnexpectedBoxStillFailsATestUnderTheScriptedDriver) {
    // The presenter mirrors the windows, but a test's own driver answers.
    test::ScriptedUi ui;
    // Passes when the statement raises exactly one non-fatal failure whose text contains the given
    // words. The box is still recorded, which the next line checks.
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Неожиданный вопрос", MB_YESNO), "unexpected message box");
    ASSERT_EQ(1u, ui.messages().size());
}

TEST_F(Screen, ClipboardIsTheDesktopsInTheModelsCodePage) {
    // Both directions are tried, each with its own text, so the second cannot pass on what the
    // first left behind. The model's narrow text becomes Unicode on Qt's clipboard, and Unicode
    // placed there comes back as the model's narrow text.
    driver.SetClipboardText("Сумма прописью");
    EXPECT_EQ(U(u8"Сумма прописью"), QGuiApplication::clipboard()->text());
    QGuiApplication::clipboard()->setText(U(u8"Назначение платежа"));
    EXPECT_EQ(CString("Назначение платежа"), orn::controls::ClipboardText());
}

TEST_F(Screen, WaitCursorIsShownAndTakenBack) {
    driver.SetCursor(IDC_WAIT);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());
    // Any cursor other than the wait cursor would not need an override in Qt; here the arrow has
    // to remove the one set above, not put a second on top, so no override is left.
    driver.SetCursor(IDC_ARROW);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Runs fn on the pop-up menu Qt shows next.
void OnMenu(std::function<void(QMenu&)> fn) {
    // Works as OnBox does: set up before the blocking call, polled from inside that call's loop,
    // and stopped before fn runs. A menu that fn leaves open is closed, so TrackPopupMenu returns.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) {
                timer->stop();
                timer->deleteLater();
                fn(*menu);
                if (menu->isVisible()) menu->close();
                return;
            }
    });
    timer->start(5);
}

// The label must match in full, with ampersand and the tab and shortcut after it:
// "Открыть\tCtrl+O" is found, "Открыть" is not. Null when no item matches.
QAction* ActionNamed(QMenu& menu, const QString& label) {
    for (QAction* a : menu.actions())
        if (a->text() == label) return a;
    return nullptr;
}

TEST_F(Screen, PopupMenuIsQtsMenuAndAnswersTheChosenCommand) {
    // TrackPopupMenu needs a window that owns the menu, so a plain one is made for it.
    HWND owner = ::CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenu(menu, MF_STRING, 501, "Копировать");
    ::AppendMenu(menu, MF_STRING | MF_GRAYED, 502, "Вставить");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, MF_STRING, 503, "Удалить");
    bool greyed = false;
    OnMenu([&](QMenu& m) {
        QAction* paste = ActionNamed(m, U(u8"Вставить"));
        // An item that is not found leaves this false, so a missing "Вставить" fails the test just
        // as an enabled one does.
        greyed = paste && !paste->isEnabled();
        QAction* del = ActionNamed(m, U(u8"Удалить"));
        ASSERT_TRUE(del);
        // The item's rectangle is in the menu's own coordinates, and the click is therefore sent
        // to the menu.
        QTest::mouseClick(&m, Qt::LeftButton, {}, m.actionGeometry(del).center());
    });
    // With TPM_RETURNCMD the chosen id is the return value and no WM_COMMAND is sent; the call
    // blocks until the function above has clicked.
    EXPECT_EQ(503, ::TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr));
    EXPECT_TRUE(greyed);
    ::DestroyMenu(menu);
    ::DestroyWindow(owner);
}

// A window with a menu bar that records the commands it gets and greys an item
// when its menu is about to open, as an update handler does.
class MenuWindow : public CWnd {
public:
    std::vector<UINT> commands;
    bool greyOpen = false;
    HMENU file = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_INITMENUPOPUP comes before the menu is shown, so greying the item here already counts
        // for the opening in progress.
        if (message == WM_INITMENUPOPUP && greyOpen) ::EnableMenuItem(file, 601, MF_BYCOMMAND | MF_GRAYED);
        // Commands are recorded and end here; the low word is the item's id. Other messages go on
        // to the base class.
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Screen, MenuBarCommandsReachTheWindowAfterItsItemsAreBroughtUpToDate) {
    MenuWindow w;
    HMENU bar = ::CreateMenu();
    w.file = ::CreatePopupMenu();
    ::AppendMenu(w.file, MF_STRING, 601, "Открыть\tCtrl+O");
    ::AppendMenu(w.file, MF_STRING, 602, "Выход");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(w.file), "&Файл");
    ASSERT_TRUE(
        w.CreateEx(0, WC_STATIC, "Окно", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar));
    QWidget* client = presenter.WidgetOf(w.m_hWnd);
    ASSERT_TRUE(client);
    // The menu bar is a child of the top-level widget that holds the client area, not of the
    // client widget, so the search starts at window().
    auto* menuBar = client->window()->findChild<QMenuBar*>();
    ASSERT_TRUE(menuBar);
    ASSERT_EQ(1, menuBar->actions().size());
    QMenu* file = menuBar->actions()[0]->menu();
    ASSERT_TRUE(file);
    EXPECT_EQ(U(u8"&Файл"), menuBar->actions()[0]->text());

    // Two openings, first with the item enabled, then greyed by the window's handler. Only the
    // first triggers it, which is why the commands hold a single 601 at the end.
    for (bool grey : {false, true}) {
        w.greyOpen = grey;
        // popup returns at once, unlike a menu run with exec, so the test can look at the items
        // while the menu is open. It is hidden at the end of the round so that the next popup is a
        // new opening.
        file->popup(QPoint(0, 0)); // the items are read when the menu opens
        QAction* open = ActionNamed(*file, U(u8"Открыть\tCtrl+O"));
        ASSERT_TRUE(open);
        EXPECT_EQ(!grey, open->isEnabled());
        if (open->isEnabled()) open->trigger();
        file->hide();
    }
    // A menu's command runs once Qt's loop is back from the click.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<UINT>{601}, w.commands);
    // A QPointer turns null when its object is deleted, which makes the bar's end visible. The
    // handle is copied before DestroyWindow, because the window object gives it up there.
    const QPointer<QMenuBar> shown(menuBar);
    const HWND hwnd = w.m_hWnd;
    w.DestroyWindow();
    EXPECT_FALSE(presenter.WidgetOf(hwnd)); // the window's widgets go with it
    // Qt carries out deleteLater when control is back in the event loop. Sending the deferred
    // deletions by hand makes them happen now, so the next check is not too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

// A frame keeps its bar and puts the active window's menu in it and takes it
// out again: the screen's bar follows the items, not only the handle.
TEST_F(Screen, MenuBarChangedInPlaceIsShownAgain) {
    MenuWindow w;
    HMENU bar = ::CreateMenu();
    w.file = ::CreatePopupMenu();
    ::AppendMenu(w.file, MF_STRING, 601, "Выход");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(w.file), "&Файл");
    ASSERT_TRUE(
        w.CreateEx(0, WC_STATIC, "Окно", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar));
    // Collects the titles from each menu bar found under the window, so an old bar left beside a
    // new one would show up as extra titles. Deferred deletions are sent first, so a bar already
    // given up is not counted.
    auto titles = [&] {
        presenter.PumpModel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (QMenuBar* b : presenter.WidgetOf(w.m_hWnd)->window()->findChildren<QMenuBar*>())
            for (QAction* a : b->actions())
                shown << a->text();
        return shown;
    };
    ASSERT_EQ(QStringList{U(u8"&Файл")}, titles());
    HMENU query = ::CreatePopupMenu();
    ::AppendMenu(query, MF_STRING, 701, "Новый запрос");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(query), "Запрос");
    ::DrawMenuBar(w.m_hWnd);
    // The second menu was added to the same menu handle, so a comparison of handles alone would
    // not notice it; DrawMenuBar is the call that announces the change.
    EXPECT_EQ((QStringList{U(u8"&Файл"), U(u8"Запрос")}), titles());
    // Its command reaches the window.
    QMenuBar* shown = presenter.WidgetOf(w.m_hWnd)->window()->findChild<QMenuBar*>();
    ASSERT_TRUE(shown && shown->actions().size() == 2 && shown->actions()[1]->menu());
    QMenu* menu = shown->actions()[1]->menu();
    // The items are read when the menu is about to open, so the signal is raised by hand and no
    // popup needs to be shown.
    emit menu->aboutToShow();
    QAction* add = ActionNamed(*menu, U(u8"Новый запрос"));
    ASSERT_TRUE(add);
    add->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<UINT>{701}, w.commands);
    ::RemoveMenu(bar, 1, MF_BYPOSITION);
    ::DrawMenuBar(w.m_hWnd);
    // RemoveMenu takes the entry out but leaves its submenu alive, so the test destroys that menu
    // itself afterwards.
    EXPECT_EQ(QStringList{U(u8"&Файл")}, titles());
    ::DestroyMenu(query);
    w.DestroyWindow();
}

// A window that records the registered messages (a tray's callback, the
// panel's restart) and the commands it gets.
class TrayWindow : public CWnd {
public:
    struct Got {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // The defaulted comparison checks message, wParam and lParam together and lets whole
        // vectors of messages be compared in one step.
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // RegisterWindowMessage hands out numbers from 0xC000 up, so this catches registered
        // messages without knowing which. For WM_COMMAND just the id in the low word is kept; the
        // rest goes to the base class.
        if (message >= 0xC000 || message == WM_COMMAND) {
            got.push_back({message, message == WM_COMMAND ? LOWORD(wParam) : wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Screen, TrayIconShowsTheModelsTipAndMenuAndSendsItsClicksBack) {
    // Two windows on purpose: one is named for the icon's messages and the other for its menu's
    // commands, so the test can tell where each of them arrived.
    TrayWindow notify, owner;
    ASSERT_TRUE(notify.CreateEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    ASSERT_TRUE(owner.CreateEx(0, WC_STATIC, "Агент", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenu(menu, MF_STRING, 32774, "&Восстановить");
    ::AppendMenu(menu, MF_STRING | MF_GRAYED, 32777, "&Параметры");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, MF_STRING, 32775, "В&ыход");
    ::SetMenuDefaultItem(menu, 0, TRUE);
    const UINT callback = ::RegisterWindowMessage("tray callback of the test");
    orn::ui::TrayIcon model;
    model.notify = notify.m_hWnd;
    // The icon is known by its window together with this id, and the id comes back as wParam of
    // the callback message.
    model.id = 130;
    model.callbackMessage = callback;
    model.icon = 128;
    model.tooltip = "Агент -- обработка";
    model.menu = menu;
    model.menuOwner = owner.m_hWnd;

    // Whether the platform has a system tray depends on where the test runs, so the result is
    // compared with Qt's own answer and not with a fixed value.
    EXPECT_EQ(QSystemTrayIcon::isSystemTrayAvailable(), driver.ShowTrayIcon(model));
    const QPointer<QSystemTrayIcon> tray = driver.TrayIconOf(notify.m_hWnd, 130);
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->isVisible());
    EXPECT_FALSE(tray->icon().isNull());
    EXPECT_EQ(U(u8"Агент -- обработка"), tray->toolTip());
    ASSERT_EQ(1u, driver.TrayIcons().size());

    // The menu as the model holds it, the default item in bold; a chosen item goes to the owner.
    QMenu* shown = tray->contextMenu();
    ASSERT_TRUE(shown);
    ASSERT_EQ(4, shown->actions().size());
    EXPECT_EQ(U(u8"&Восстановить"), shown->actions()[0]->text());
    EXPECT_TRUE(shown->actions()[0]->font().bold());
    EXPECT_FALSE(shown->actions()[3]->font().bold());
    EXPECT_FALSE(shown->actions()[1]->isEnabled());
    EXPECT_TRUE(shown->actions()[2]->isSeparator());
    // Position 3 is "В&ыход", the entry after the separator. The command is looked for after the
    // events have run, as with the menu bar.
    shown->actions()[3]->trigger();
    QCoreApplication::processEvents();
    const std::vector<TrayWindow::Got> command{{WM_COMMAND, 32775, 0}};
    EXPECT_EQ(command, owner.got);

    // Clicks come back as the shell reports them; a right click opens the menu instead.
    using Reason = QSystemTrayIcon::ActivationReason;
    // Three activations lead to two messages: the double click gives WM_LBUTTONDBLCLK, the plain
    // click WM_LBUTTONUP, and the context request none. The expected list also fixes their order.
    for (Reason r : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context, QSystemTrayIcon::Trigger})
        emit tray->activated(r);
    presenter.PumpModel();
    const std::vector<TrayWindow::Got> clicks{{callback, 130, WM_LBUTTONDBLCLK},
                                              {callback, 130, WM_LBUTTONUP}};
    EXPECT_EQ(clicks, notify.got);

    // The panel restarted: the window is told, and the icon it adds again is a new one.
    notify.got.clear();
    orn::ui::AnnouncePanelRestart();
    presenter.PumpModel();
    // Registering the same name again returns the same number, so the expected message can be
    // built from its name here.
    const std::vector<TrayWindow::Got> told{{::RegisterWindowMessage("TaskbarCreated"), 0, 0}};
    EXPECT_EQ(told, notify.got);
    driver.ShowTrayIcon(model);
    // Showing an icon with a window and id already in use replaces the old one: the earlier object
    // is gone without any event being run, and the count stays at 1.
    EXPECT_TRUE(tray.isNull());
    ASSERT_TRUE(driver.TrayIconOf(notify.m_hWnd, 130));
    EXPECT_EQ(1u, driver.TrayIcons().size());

    driver.RemoveTrayIcon(notify.m_hWnd, 130);
    EXPECT_FALSE(driver.TrayIconOf(notify.m_hWnd, 130));
    EXPECT_TRUE(driver.TrayIcons().empty());
    ::DestroyMenu(menu);
    notify.DestroyWindow();
    owner.DestroyWindow();
}

// A window that hides itself when minimised, as a program living in the tray does.
class HidingWindow : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYSCOMMAND) {
            // The low four bits of a system command's wParam are used by the system itself, so
            // they are masked off before the command is compared or recorded.
            commands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(SW_HIDE);
            // The command is not passed on, so the model's window is hidden without ever being
            // minimised by the default handling.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Screen, MinimisingOnTheDesktopIsTheModelsSystemCommand) {
    HidingWindow w;
    ASSERT_TRUE(w.CreateEx(0, WC_STATIC, "Агент", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                           nullptr));
    presenter.Sync();
    QWidget* shell = presenter.WidgetOf(w.m_hWnd)->window();
    ASSERT_TRUE(shell->isVisible());
    // Stands in for the desktop's minimise button. The state is added to the present one, so other
    // flags such as maximised would be kept.
    shell->setWindowState(shell->windowState() | Qt::WindowMinimized);
    presenter.Sync();
    // Exactly one entry: the minimising is passed on once, and hiding the window as its answer
    // must not raise a second command.
    EXPECT_EQ(std::vector<UINT>{SC_MINIMIZE}, w.commands);
    EXPECT_FALSE(shell->isVisible());
    // Shown again by the model: on the screen and not minimised.
    w.ShowWindow(SW_SHOW);
    presenter.Sync();
    EXPECT_TRUE(shell->isVisible());
    // The shell still had the minimised state when it was hidden, so being visible is not enough;
    // the state has to be taken off as well.
    EXPECT_FALSE(shell->isMinimized());
    w.DestroyWindow();
}

// A painted window with its own vertical scroll bar that scrolls by the codes it gets.
class ScrolledWindow : public CWnd {
public:
    std::vector<int> codes;
    std::vector<int> wheel; // the wheel's turns as the window got them

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEWHEEL) {
            // The turn is a signed number in the high word: -120 arrives as 0xFF88, which is 65416
            // unsigned, and the cast to short brings back -120.
            wheel.push_back(static_cast<short>(HIWORD(wParam)));
            return 0;
        }
        if (message == WM_VSCROLL) {
            const int code = LOWORD(wParam);
            codes.push_back(code);
            // Moves the way an ordinary window does: 10 for a page, 1 for a line, and the position
            // in the high word for the thumb. SB_ENDSCROLL is recorded but moves nothing. The
            // window sets its own position; the bar on the screen has to follow it.
            int pos = GetScrollPos(SB_VERT);
            if (code == SB_PAGEDOWN) pos += 10;
            if (code == SB_LINEUP) pos -= 1;
            if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) pos = static_cast<short>(HIWORD(wParam));
            if (code != SB_ENDSCROLL) SetScrollPos(SB_VERT, pos);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Screen, AReportListShowsItsRowsUnderItsHeaderAndTheItemTheKeysMovedTo) {
    HWND top = ::CreateWindowEx(0, WC_DIALOG, "Запросы", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
    HWND list = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0,
                                 280, 120, top, nullptr, nullptr, nullptr);
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 250;
    col.pszText = const_cast<char*>("Запросы");
    ::SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    // Sixty rows in a list 120 pixels high leave most of them out of sight, so reaching row 55
    // needs scrolling.
    for (int i = 0; i < 60; ++i) {
        CString text;
        text.Format("%d - Запрос", i);
        LVITEM row;
        row.mask = LVIF_TEXT;
        row.iItem = i;
        row.iSubItem = 0;
        row.pszText = const_cast<char*>(text.GetString());
        ::SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    presenter.Sync();
    auto* view = qobject_cast<QTreeWidget*>(presenter.WidgetOf(list));
    ASSERT_TRUE(view);
    // The first row shows under the view's own header, nothing of the model's over it.
    const QRect first = view->visualItemRect(view->topLevelItem(0));
    // childAt names the topmost child at a point of the view. It must be the viewport just inside
    // the first row; a header or another widget lying over the row would be returned instead.
    EXPECT_EQ(view->viewport(), view->childAt(view->viewport()->mapTo(view, first.topLeft() + QPoint(4, 1))));
    // First far down, then back up, so the view has to scroll in both directions to keep the item
    // in sight.
    for (int target : {55, 3}) {
        LVITEM state;
        state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        state.state = LVIS_FOCUSED | LVIS_SELECTED;
        ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&state));
        presenter.Sync();
        QTreeWidgetItem* item = view->topLevelItem(target);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isSelected());
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualItemRect(item))) << target;
    }
    // A click on the header selects no row.
    QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    presenter.Sync();
    // The search from -1 starts at the top and returns the lowest selected row, so 3 means that
    // the click on the header did not put a selection on an earlier row or clear it.
    EXPECT_EQ(3, ::SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // A click on a row selects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->topLevelItem(5)).center());
    presenter.Sync();
    // Also shows that row 3 lost its selection, since the search would have met it before row 5.
    EXPECT_EQ(5, ::SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    ::DestroyWindow(top);
}

// A tree's rows start at the model's first visible item; the user's scrolling
// on the screen moves that item.
TEST_F(Screen, ATreeShowsItsRowsFromTheModelsFirstVisibleItemAndScrollsIt) {
    HWND top = ::CreateWindowEx(0, WC_DIALOG, "Пользователи", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
    HWND tree = ::CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS, 0, 0,
                                 280, 120, top, nullptr, nullptr, nullptr);
    // Handles in the order of insertion, so items[5] is the sixth row and can be compared with
    // what the widget shows at its top.
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i) {
        CString text;
        text.Format("%d - Сотрудник", i);
        TVINSERTSTRUCT ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<char*>(text.GetString());
        items.push_back(reinterpret_cast<HTREEITEM>(
            ::SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins))));
    }
    presenter.Sync();
    auto* view = qobject_cast<QTreeWidget*>(presenter.WidgetOf(tree));
    ASSERT_TRUE(view);
    // The model's handle of the row at the very top of the view, read from the widget item's user
    // data; null when no row is there.
    auto topRow = [&] {
        QTreeWidgetItem* item = view->itemAt(QPoint(1, 1));
        return item ? reinterpret_cast<HTREEITEM>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
    };
    auto modelTop = [&] {
        return reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    };
    EXPECT_EQ(items[0], topRow());
    for (int i = 0; i < 5; ++i)
        ::SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    presenter.Sync();
    // Five single lines down from item 0 put item 5 first.
    EXPECT_EQ(items[5], topRow());
    // The user scrolls the widget: the model's first visible item follows.
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    presenter.Sync();
    // How many rows a page has depends on the font, so no number is expected: the top row must
    // have moved, and the widget and the model must name the same one.
    EXPECT_NE(items[5], topRow());
    EXPECT_EQ(modelTop(), topRow());
    ::DestroyWindow(top);
}

// A list or tree the screen scrolled by itself (the wheel, its scroll bar,
// an item far down brought into sight) still gives a click to the row under
// the pointer, the first rows the view shows included.
TEST_F(Screen, AClickOnAScrolledListOrTreeSelectsTheRowUnderThePointer) {
    enum class Scroll { Wheel, BarToEnd, OpenOnLastItem };
    struct Case {
        const char* name;
        const char* windowClass;
        DWORD style;
    };
    const Case kinds[] = {
        {"report list", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
        {"list box", "ListBox", WS_VSCROLL | LBS_NOTIFY},
        {"tree", WC_TREEVIEW, TVS_HASBUTTONS},
    };
    constexpr int kRows = 60;
    // Three kinds of control times three ways of scrolling make nine runs, each with a window of
    // its own so that no scroll position carries over.
    for (const Case& kind : kinds)
        for (Scroll scroll : {Scroll::Wheel, Scroll::BarToEnd, Scroll::OpenOnLastItem}) {
            // Names the control and the way of scrolling in the messages; without it a failure in
            // this loop would not tell which of the nine runs it came from.
            const std::string what = std::string(kind.name) + ", scrolled " +
                                     (scroll == Scroll::Wheel      ? "by the wheel"
                                      : scroll == Scroll::BarToEnd ? "to the end by its bar"
                                                                   : "by opening on its last row");
            HWND top = ::CreateWindowEx(0, WC_DIALOG, "Типы", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300,
                                        260, nullptr, nullptr, nullptr, nullptr);
            HWND list =
                ::CreateWindowEx(0, kind.windowClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | kind.style, 0,
                                 0, 280, 200, top, nullptr, nullptr, nullptr);
            std::vector<HTREEITEM> nodes;
            // One side is a std::string, so the class names are compared by content and not by
            // pointer. A kind that is neither a report nor a tree is handled as the list box.
            const bool report = kind.windowClass == std::string(WC_LISTVIEW);
            const bool tree = kind.windowClass == std::string(WC_TREEVIEW);
            if (report) {
                LVCOLUMN col;
                col.mask = LVCF_TEXT | LVCF_WIDTH;
                col.cx = 250;
                col.pszText = const_cast<char*>("Тип");
                ::SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
            }
            for (int i = 0; i < kRows; ++i) {
                CString text;
                text.Format("%d - Тип", i);
                if (report) {
                    LVITEM row;
                    row.mask = LVIF_TEXT;
                    row.iItem = i;
                    row.iSubItem = 0;
                    row.pszText = const_cast<char*>(text.GetString());
                    ::SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row));
                } else if (tree) {
                    TVINSERTSTRUCT ins{};
                    ins.hParent = TVI_ROOT;
                    ins.hInsertAfter = TVI_LAST;
                    ins.item.mask = TVIF_TEXT;
                    ins.item.pszText = const_cast<char*>(text.GetString());
                    nodes.push_back(reinterpret_cast<HTREEITEM>(
                        ::SendMessage(list, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins))));
                } else {
                    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
                }
            }
            // Hides the three controls' different ways to select a row. Changing a list view's
            // item state does not scroll, so it is asked to bring the row into sight; the tree and
            // the list box do that as part of the selection.
            auto select = [&](int row) {
                if (report) {
                    LVITEM state;
                    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
                    state.state = LVIS_FOCUSED | LVIS_SELECTED;
                    ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                  reinterpret_cast<LPARAM>(&state));
                    ::SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
                } else if (tree) {
                    ::SendMessage(list, TVM_SELECTITEM, TVGN_CARET,
                                  reinterpret_cast<LPARAM>(nodes[static_cast<size_t>(row)]));
                } else {
                    ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                }
            };
            // Gives the selected row as a number for each kind, and -1 for none. A tree answers
            // with a handle, which is turned into a row by its place among the inserted nodes;
            // they all lie at the root, so place and row agree.
            auto selected = [&]() -> int {
                if (report)
                    return static_cast<int>(
                        ::SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
                if (tree) {
                    const auto caret =
                        reinterpret_cast<HTREEITEM>(::SendMessage(list, TVM_GETNEXTITEM, TVGN_CARET, 0));
                    const auto at = std::find(nodes.begin(), nodes.end(), caret);
                    return at == nodes.end() ? -1 : static_cast<int>(at - nodes.begin());
                }
                return static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
            };
            // A known starting selection. In the third way of scrolling the last row is selected
            // before the first Sync below, so the view has to bring it into sight itself.
            select(0);
            if (scroll == Scroll::OpenOnLastItem) select(kRows - 1);
            presenter.Sync();
            auto* view = qobject_cast<QAbstractItemView*>(presenter.WidgetOf(list));
            ASSERT_TRUE(view) << what;
            if (scroll == Scroll::Wheel) {
                const QPoint at = view->viewport()->rect().center();
                for (int notch = 0; notch < 4; ++notch) {
                    // One notch towards the user is -120 in the vertical angle. The event carries
                    // the point both in the viewport's and in screen coordinates and is sent to
                    // the viewport, where the real wheel arrives.
                    QWheelEvent turn(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(view->viewport(), &turn);
                }
            } else if (scroll == Scroll::BarToEnd) {
                view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            }
            presenter.Sync();
            const QModelIndex first = view->indexAt(QPoint(2, 2));
            ASSERT_TRUE(first.isValid()) << what;
            // Without this the rest would prove nothing: in a view still at row 0 a click that
            // ignores the scrolling would also hit the right row.
            ASSERT_GT(first.row(), 0) << what << ": the view did not scroll";
            // The first visible rows, then one further down.
            for (int below : {0, 1, 2, 4, 7}) {
                // Rows are counted from the first visible one. With row 12 at the top the clicks
                // go to rows 12, 13, 14, 16 and 19.
                const QModelIndex row = view->model()->index(first.row() + below, 0);
                ASSERT_TRUE(row.isValid()) << what;
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
                presenter.Sync();
                EXPECT_EQ(first.row() + below, selected())
                    << what << ": the click on the visible row " << below;
                // The view has to stay where it is after each click, because the following rows
                // are worked out from the same first row.
                EXPECT_EQ(first.row(), view->indexAt(QPoint(2, 2)).row()) << what << ": the click scrolled";
            }
            ::DestroyWindow(top);
        }
}

// A period without an end: the picker shows no date, and a date taken back
// leaves the picker blank again; a date given shows as the model holds it.
TEST_F(Screen, ADatePickerWithoutADateShowsNone) {
    HWND top = ::CreateWindowEx(0, WC_DIALOG, "Период", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 100,
                                nullptr, nullptr, nullptr, nullptr);
    HWND picker = ::CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, 10, 10,
                                   120, 24, top, nullptr, nullptr, nullptr);
    // Syncs first and then reads the widget. A missing widget gives a text of its own, so it
    // cannot pass for an empty date; trimming lets a blank made of spaces count as empty.
    auto shown = [&] {
        presenter.Sync();
        auto* edit = qobject_cast<QDateTimeEdit*>(presenter.WidgetOf(picker));
        return edit ? edit->text().trimmed() : QStringLiteral("no widget");
    };
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    EXPECT_EQ(QString(), shown());
    SYSTEMTIME st{};
    st.wYear = 2026, st.wMonth = 12, st.wDay = 31;
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(QStringLiteral("31.12.2026"), shown());
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    // The step from a date back to none matters most here: the widget must not go on showing the
    // last day it held.
    EXPECT_EQ(QString(), shown());
    st.wYear = 2000, st.wMonth = 1, st.wDay = 1;
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(QStringLiteral("01.01.2000"), shown());
    ::DestroyWindow(top);
}

TEST_F(Screen, ScrollBarsOfAWindowScrollItThroughItsMessages) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, WC_STATIC, "Окно", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    ScrolledWindow view;
    ASSERT_TRUE(view.CreateEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 100,
                              top.m_hWnd, reinterpret_cast<HMENU>(1)));
    // The position starts at 0, so two pages of 10 down and one line up lead to the 19 expected
    // below.
    view.SetScrollRange(SB_VERT, 0, 100);
    QWidget* w = presenter.WidgetOf(view.m_hWnd);
    ASSERT_TRUE(w);
    presenter.Sync();
    auto* bar = w->findChild<QScrollBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(Qt::Vertical, bar->orientation());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(19, view.GetScrollPos(SB_VERT));
    EXPECT_EQ(19, bar->value()); // the bar shows where the window scrolled to
    // Each action on the bar arrives as its own code followed by SB_ENDSCROLL, as a Windows scroll
    // bar reports it, so three actions make six entries.
    EXPECT_EQ(
        (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}),
        view.codes);
    // The wheel turned over the window reaches it with its turn (a notch is 120).
    ::SetFocus(view.m_hWnd);
    // In Win32 the wheel goes to the window with the focus, which is why the focus was set before
    // the event is sent to the widget.
    QWheelEvent turn(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &turn);
    EXPECT_EQ(std::vector<int>{-120}, view.wheel);
    view.DestroyWindow();
    top.DestroyWindow();
}

TEST_F(Screen, MainFrameWithMenuStatusBarAndChildWindowIsDrawn) {
    CWinApp app("Тест");
    // Frame windows of the class library delete themselves when their window is destroyed, so main
    // and child are made with new and there is no delete; DestroyWindow at the end is what frees
    // them.
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 420), nullptr,
                             MAKEINTRESOURCE(kMainMenuId)));
    app.m_pMainWnd = main;
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(main));
    // The separator is the pane that takes the message text; the second pane is the Caps Lock
    // indicator.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    bar.SetIndicators(indicators, 2);
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "Журнал", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(10, 10, 300, 200), main));
    CEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 120, 20), child, 7));
    main->ShowWindow(SW_SHOW);
    // Places the status bar and the client area for the frame's present size; the message is set
    // after the panes have their places.
    main->RecalcLayout();
    main->SetMessageText("Найдено 25 записей");
    presenter.PumpModel();

    QWidget* client = presenter.WidgetOf(main->m_hWnd);
    ASSERT_TRUE(client);
    auto* menuBar = client->window()->findChild<QMenuBar*>();
    ASSERT_TRUE(menuBar);
    ASSERT_EQ(2, menuBar->actions().size());
    EXPECT_EQ(U(u8"&Окно"), menuBar->actions()[1]->text());
    EXPECT_EQ(U(u8"Клиент-банк"), client->window()->windowTitle());
    // A control in a child frame sits in the frame's client area, below its caption.
    QWidget* childWidget = presenter.WidgetOf(child->m_hWnd);
    QWidget* fieldWidget = presenter.WidgetOf(field.m_hWnd);
    ASSERT_TRUE(childWidget && fieldWidget);
    // The field must be a child of the child frame's widget, so that it moves and is clipped with
    // it.
    EXPECT_EQ(childWidget, fieldWidget->parentWidget());
    // The client origin on the screen minus the window's corner is the width of border and
    // caption. With the child at (10, 10) and its client area starting at (14, 34), the field
    // belongs at (4, 24).
    POINT origin{0, 0};
    ::ClientToScreen(child->m_hWnd, &origin);
    CRect childRect;
    child->GetWindowRect(&childRect);
    EXPECT_EQ(QPoint(origin.x - childRect.left, origin.y - childRect.top), fieldWidget->pos());
    // Guards the comparison above: were the caption given no height at all, both sides would be
    // near zero and still agree.
    EXPECT_GT(fieldWidget->pos().y(), 10);
    // The status bar paints itself in the model; its picture is what the screen shows.
    EXPECT_NE(nullptr, orn::gdi::Picture(bar.m_hWnd).FindText("Найдено 25 записей"));
    QWidget* barWidget = presenter.WidgetOf(bar.m_hWnd);
    ASSERT_TRUE(barWidget);
    EXPECT_TRUE(barWidget->isVisible());
    EXPECT_GT(Colours(barWidget->grab().toImage()), 3) << "the status bar is blank";
    // Assistive technology hears what it says, and what it says next.
    EXPECT_EQ(U(u8"Найдено 25 записей"), barWidget->accessibleName());
    main->SetMessageText("Готово!");
    presenter.PumpModel();
    EXPECT_EQ(U(u8"Готово!"), barWidget->accessibleName());

    test::TempDir dir;
    const char* keep = std::getenv("ORN_TEST_PICTURES");
    const std::string picture =
        keep ? (std::filesystem::path(keep) / "frame.png").string() : dir.native("frame.png");
    EXPECT_TRUE(orn::qt::WritePicture(main->m_hWnd, picture.c_str()));
    EXPECT_GT(Colours(QImage(QString::fromStdString(picture))), 10);
    // The bar is a local object and is taken down before its parent. The application's pointer to
    // the main window is cleared last, since the frame no longer exists when app is destroyed.
    bar.DestroyWindow();
    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

// A window that paints itself: a red frame around a white field and a text.
class PaintedWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
        // The paint DC also marks the window as painted when it goes out of scope. The order of
        // drawing counts: the white field comes first, or it would cover the frame and the text.
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        CBrush red(RGB(255, 0, 0));
        dc.FrameRect(&r, &red);
        dc.SetTextColor(RGB(0, 0, 255));
        dc.TextOut(10, 10, "Подпись");
        return 0;
    }
};

TEST_F(Screen, PaintedWindowShowsWhatItsDeviceContextRecorded) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, WC_STATIC, "Окно", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    PaintedWindow painted;
    // A window class of the code's own: nothing but its painting shows it.
    ASSERT_TRUE(painted.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 20, 20, 120, 60,
                                 top.m_hWnd, reinterpret_cast<HMENU>(1)));
    presenter.PumpModel();
    QWidget* w = presenter.WidgetOf(painted.m_hWnd);
    ASSERT_TRUE(w);
    EXPECT_EQ(QRect(20, 20, 120, 60), w->geometry());
    const QImage img = w->grab().toImage();
    // The left edge at half height. The next point is the last pixel of a picture of 120 by 60,
    // which shows that the frame closes at the far corner and is not cut off.
    EXPECT_EQ(QColor(255, 0, 0), img.pixelColor(0, 30)); // the frame
    EXPECT_EQ(QColor(255, 0, 0), img.pixelColor(119, 59));
    EXPECT_EQ(QColor(255, 255, 255), img.pixelColor(60, 50)); // the field
    // Text is smoothed, so exact blue may not occur; strong blue with little red is enough. White
    // has full red and the red frame has no blue, so neither is taken for the text.
    bool text = false;
    for (int y = 10; y < 25 && !text; ++y)
        for (int x = 10; x < 60 && !text; ++x)
            text = img.pixelColor(x, y).blue() > 200 && img.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(text) << "no blue text drawn";
    painted.DestroyWindow();
    top.DestroyWindow();
}

TEST_F(Screen, ABitmapButtonShowsItsPictureInPlaceOfItsText) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, WC_STATIC, "Окно", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    HWND button = CreateWindowEx(0, WC_BUTTON, "?", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, 10, 10,
                                 20, 20, top.m_hWnd, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    presenter.PumpModel();
    auto* shown = qobject_cast<QPushButton*>(presenter.WidgetOf(button));
    ASSERT_TRUE(shown);
    EXPECT_EQ(QString("?"), shown->text()) << "no picture yet";
    const std::vector<BYTE> blue(12 * 12 * 4, 0);
    // 12 * 12 pixels of four bytes, 576 in all. The loop sets the first byte of each pixel and
    // leaves the rest zero, the fourth byte included; the opaque blue expected below shows that
    // this zero is not taken for transparency.
    std::vector<BYTE> bits = blue;
    for (size_t i = 0; i < bits.size(); i += 4)
        bits[i] = 255; // BGRA: blue
    HBITMAP picture = CreateBitmap(12, 12, 1, 32, bits.data());
    SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    presenter.PumpModel();
    EXPECT_TRUE(shown->text().isEmpty());
    ASSERT_FALSE(shown->icon().isNull());
    EXPECT_EQ(QColor(0, 0, 255), shown->icon().pixmap(12, 12).toImage().pixelColor(6, 6));
    // The button goes before the bitmap it shows. Setting the image does not hand the bitmap over,
    // so the test deletes it.
    top.DestroyWindow();
    DeleteObject(picture);
}

// A window of the screen's thread that tells what reached it from other threads.
LRESULT CALLBACK CrossThreadTarget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The two messages stand for the sent and the posted case. The window procedure runs on the
    // thread that owns the window, the same one that reads the counter, so a plain int will do.
    // The answer is wParam + 1, so 41 comes back as 42.
    if (message == WM_USER + 1 || message == WM_USER + 2) {
        ++*reinterpret_cast<int*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
        return static_cast<LRESULT>(wParam) + 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// What a mail session's thread sends or posts to a window of the screen's
// thread is delivered as Qt's loop wakes for it, not by the presenter's
// timer: here Qt runs no timer at all while it waits.
TEST_F(Screen, WhatAnotherThreadSendsOrPostsIsDeliveredAsQtWakesWithoutATimer) {
    // A window class can be registered once under its name, so the result is kept in a static and
    // a repeated run of the test does not register it again.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpszClassName = "OrnCrossThreadTarget";
        wc.lpfnWndProc = &CrossThreadTarget;
        return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const HWND h = ::CreateWindowEx(0, "OrnCrossThreadTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_TRUE(h);
    int reached = 0;
    ::SetWindowLongPtr(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&reached));
    presenter.PumpModel();
    struct Case {
        const char* what;
        UINT message;
    };
    for (const Case& c : {Case{"a send", WM_USER + 1}, Case{"a post", WM_USER + 2}}) {
        SCOPED_TRACE(c.what);
        const int before = reached;
        LRESULT answer = 0;
        // The sender blocks in SendMessage until the screen's thread has answered, while the
        // poster returns at once. answer is written by this thread and read after join, so it
        // needs no lock.
        std::thread worker([&] {
            if (c.message == WM_USER + 1)
                answer = ::SendMessage(h, c.message, 41, 0);
            else
                ::PostMessage(h, c.message, 41, 0);
        });
        // Should nothing wake Qt, a watchdog does, so the test fails rather than hangs.
        std::mutex mx;
        std::condition_variable cv;
        bool finished = false;
        std::atomic<bool> gaveUp{false};
        std::thread watchdog([&] {
            std::unique_lock lock(mx);
            // The predicate makes this return early when finished is set and false after 60
            // seconds without it. In that case an event is posted, which is allowed from another
            // thread and ends the wait in processEvents.
            if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return finished; })) {
                gaveUp = true;
                QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
            }
        });
        // Sleeps until something arrives, with timers left out, so a message that merely waited
        // for the presenter's timer would not be seen. The loop looks again after each wake-up,
        // since other events may come first.
        while (reached == before && !gaveUp)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::X11ExcludeTimers);
        {
            // The flag is set under the lock so that the watchdog cannot miss it between testing
            // the flag and going to sleep.
            std::lock_guard lock(mx);
            finished = true;
        }
        cv.notify_all();
        watchdog.join();
        EXPECT_FALSE(gaveUp) << "nothing woke the screen's thread for it";
        presenter.PumpModel(); // a sender left waiting is answered now
        // Joined after the pump: a sender still waiting for its answer could not end, and joining
        // it first would leave both threads waiting for each other.
        worker.join();
        EXPECT_EQ(before + 1, reached);
        if (c.message == WM_USER + 1) {
            EXPECT_EQ(42, answer);
        }
    }
    ::DestroyWindow(h);
}

TEST_F(Screen, WindowOfAnotherThreadIsShownThroughQtsThread) {
    // Two hand-overs: made brings the handle to the screen's thread, and seen keeps the worker,
    // and so its window, alive until the checks are done. The worker destroys the window itself,
    // as Windows demands of the thread that created it.
    std::promise<HWND> made;
    std::promise<void> seen;
    std::thread worker([&] {
        HWND h = ::CreateWindowEx(0, WC_STATIC, "Идёт приём почты", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40,
                                  nullptr, nullptr, nullptr, nullptr);
        made.set_value(h);
        seen.get_future().wait();
        ::DestroyWindow(h);
    });
    const HWND h = made.get_future().get();
    QWidget* w = nullptr;
    // The widget is made by events queued from the worker, so it may take several rounds; the
    // count ends the loop if none comes.
    for (int i = 0; i < 100 && !w; ++i) {
        QCoreApplication::processEvents(); // the worker's events arrive queued
        w = presenter.WidgetOf(h);
    }
    ASSERT_TRUE(w);
    EXPECT_EQ(U(u8"Идёт приём почты"), w->window()->windowTitle());
    // The desktop activates it while its thread waits for something else: the
    // screen must not wait for that thread.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w->window(), &activate);
    seen.set_value();
    worker.join();
    // The removal is queued from the worker too, and a few rounds let it arrive.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(presenter.WidgetOf(h));
}

// A modeless dialog whose button has a tool tip, relayed as the class library does.
class TipDialog : public CDialog {
public:
    // Creates the dialog hidden, adds the tip and then shows it, so the tool is known before the
    // pointer can reach the button. The template is a member, since the dialog is given a pointer
    // to it. The second button has no tip.
    TipDialog() {
        m_template.caption = "Подсказки";
        m_template.style = WS_POPUP | WS_CAPTION;
        m_template.cx = 150;
        m_template.cy = 60;
        m_template.items = {{IDOK, "Button", "Сохранить", WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 14},
                            {IDCANCEL, "Button", "Закрыть", WS_VISIBLE | WS_TABSTOP, 80, 10, 60, 14}};
        CreateIndirect(&m_template, nullptr);
        m_tip.Create(this);
        m_tip.AddTool(GetDlgItem(IDOK), "Сохранить документ");
        ShowWindow(SW_SHOW);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // The tip control does not see the mouse moves over other windows by itself; each message
        // is shown to it here, before the dialog handles it.
        m_tip.RelayEvent(msg);
        return CDialog::PreTranslateMessage(msg);
    }

private:
    orn::res::DialogTemplate m_template;
    CToolTipCtrl m_tip;
};

TEST_F(Screen, ToolTipOfTheModelShowsWhereThePointerIs) {
    TipDialog dlg;
    QWidget* save = presenter.WidgetOf(dlg.GetDlgItem(IDOK)->m_hWnd);
    QWidget* close = presenter.WidgetOf(dlg.GetDlgItem(IDCANCEL)->m_hWnd);
    ASSERT_TRUE(save && close);
    // The pointer may still rest where an earlier test left it, over this very
    // spot: start from the other button, so that reaching "save" is a move.
    QTest::mouseMove(close, close->rect().center());
    QTest::mouseMove(save, save->rect().center());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(U(u8"Сохранить документ"), QToolTip::text());
    // This button has no tip of its own, so moving here has to take the other one's away.
    QTest::mouseMove(close, close->rect().center());
    // Qt lets a tip go after a moment: wait for that event, never longer than needed.
    QElapsedTimer waited;
    waited.start();
    // Ends as soon as the tip is gone and gives up after five seconds, when the check below
    // reports it.
    while (QToolTip::isVisible() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(QToolTip::isVisible());
    dlg.DestroyWindow();
}

TEST_F(Screen, WindowTheUserBringsToTheFrontBecomesTheModelsActiveWindow) {
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, WC_STATIC, "Первое", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, WC_STATIC, "Второе", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 100,
                                nullptr, nullptr));
    ::SetActiveWindow(second.m_hWnd);
    // Puts the starting point on the screen: the second window is active and the first is not, so
    // the change seen later comes from activateWindow.
    presenter.Sync();
    QWidget* shell = presenter.WidgetOf(first.m_hWnd)->window();
    shell->activateWindow();
    // Activation arrives as an event, so the loop runs until the model has followed, for at most
    // 20 rounds.
    for (int i = 0; i < 20 && ::GetActiveWindow() != first.m_hWnd; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(first.m_hWnd, ::GetActiveWindow());
    second.DestroyWindow();
    first.DestroyWindow();
}

TEST_F(Screen, HelpTextPopupShowsAtThePointer) {
    // The request as the forms fill it (the help system's own layout).
    struct {
        // The address is passed as a plain number, so the order and the types of these fields are
        // the contract with the receiver and must not be changed.
        int cbStruct = 0;
        HINSTANCE hinst = nullptr;
        UINT idString = 0;
        LPCTSTR pszText = nullptr;
        // In the help system -1 for both means the pointer's position, and -1 in a colour or
        // margin would mean its default.
        POINT pt{-1, -1};
        COLORREF clrForeground = 0, clrBackground = 0;
        RECT rcMargins{};
        LPCTSTR pszFont = nullptr;
    } popup;
    popup.cbStruct = sizeof popup;
    popup.pszText = "Сумма платежа цифрами";
    ::HtmlHelp(nullptr, "Tessavor.chm", HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(U(u8"Сумма платежа цифрами"), QToolTip::text());
    // The tip is shared by the whole application; hiding it keeps it out of the tests that follow.
    QToolTip::hideText();
}

TEST(ScreenFilter, ChooserFiltersBecomeQtFilters) {
    // Pairs of label and pattern split by bars become entries split by two semicolons. A label
    // that already names its pattern does not get it twice, and *.* becomes *, which in Qt also
    // matches names without a dot.
    EXPECT_EQ(U(u8"Текст (*.txt);;Все файлы (*)"),
              orn::qt::QtFilter("Текст (*.txt)|*.txt|Все файлы (*.*)|*.*||"));
    // A label without a pattern gets it in brackets, and the semicolon between patterns becomes a
    // space. The list here ends with one bar instead of two and is read the same way.
    EXPECT_EQ(QStringLiteral("Data (*.dbf *.xml)"), orn::qt::QtFilter("Data|*.dbf;*.xml|"));
}

} // namespace

namespace {
// "Справка" of a window whose program has no help file says so, never an
// empty file's name; a file named but missing is named.
TEST(HelpOnTheScreen, SaysWhyATopicCannotBeShown) {
    // An empty name stands for a program without a help file. The text has to say so and still
    // name the topic, 2010, that was asked for.
    const QString none = orn::qt::ScreenDriver::HelpText("", 2010);
    EXPECT_TRUE(none.contains(QString::fromUtf8(u8"не установлен"))) << none.toStdString();
    EXPECT_TRUE(none.contains("2010"));
    // This is how a message would begin if the empty name were put into it as it is.
    EXPECT_FALSE(none.contains(QString::fromUtf8(u8"Справка: ,")));
    // A name that is given but cannot be found gets the other wording, and the full path is in it
    // so that the user can see where the file was looked for.
    const QString missing = orn::qt::ScreenDriver::HelpText("/nowhere/OrnClient.chm", 2010);
    EXPECT_TRUE(missing.contains("/nowhere/OrnClient.chm")) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QString::fromUtf8(u8"не найден"))) << missing.toStdString();
}
} // namespace
