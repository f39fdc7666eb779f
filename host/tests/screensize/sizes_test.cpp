// The program on the screens its users have, 1600x1000 and 1280x800, through
// the Qt presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QScrollBar>
#include <QTableView>
#include <QTabBar>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QImage>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "host/tests/screen/cutcells.h"
#include "host/tests/screen/cuttexts.h"
#include "host/tests/screen/hints.h"
#include "host/tests/screen/programscreen.h"
#include "host/tests/screen/screensize.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/xcontrols.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "platform/qt/screen_driver.h"
#include "journal/resource.h"
#include "mail/resource.h"
#include "journal/queryview.h"
#include "pluginlib/hintwnd.h"
#include "pluginlib/squery.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "testing/tempdir.h"

namespace {

using screentest::TheApplication;

void UseScreen(int width, int height) {
    screentest::UseScreen(width, height, "host_screensize_tests");
}

// The application goes before the program's own statics do.
class Application : public ::testing::Environment {
public:
    void TearDown() override { TheApplication().reset(); }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Application);

template <int W, int H> struct Size { static constexpr int width = W, height = H; };

struct ScreenFirst {
    ScreenFirst(int w, int h) { UseScreen(w, h); }
};

template <class S> class OnScreen : private ScreenFirst, public screentest::ProgramOnScreen {
protected:
    OnScreen() : ScreenFirst(S::width, S::height) {}
    void SetUp() override {
        ASSERT_EQ(QRect(0, 0, S::width, S::height), QGuiApplication::primaryScreen()->availableGeometry());
        ASSERT_NO_FATAL_FAILURE(LogOn());
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }
    // The journal's grid as the screen shows it, the journal opened from the
    // task menu; null when it did not open.
    QTableView* JournalGrid() {
        CQueryChildFrame* journal = this->OpenJournal();
        if (!journal) return nullptr;
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        return qobject_cast<QTableView*>(this->presenter.WidgetOf(journal->m_pDocument->m_pView->m_hWnd));
    }
    // A new query's form of the type, from the journal's Insert, looked at by see.
    void OpenForm(CQueryChildFrame* journal, int type, const std::function<void(test::Dialog&)>& see) {
        const std::string item = std::to_string(type) + " - ";
        bool seen = false;
        this->ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemState(i,
                                   std::string(list->GetItemText(i, 0).GetString()).rfind(item, 0) == 0
                                       ? LVIS_SELECTED | LVIS_FOCUSED
                                       : 0,
                                   LVIS_SELECTED | LVIS_FOCUSED);
            this->ui.onAnyDialog([&](test::Dialog& form) {
                if (seen) return;
                seen = true;
                this->presenter.PumpModel();
                QCoreApplication::processEvents();
                this->presenter.Sync();
                see(form);
                form.close();
                if (!form.ended()) ::EndDialog(form.hwnd(), IDCANCEL);
            });
            d.click(IDOK);
        });
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        screentest::PumpAll();
        this->ui.onAnyDialog(nullptr);
        EXPECT_TRUE(seen) << "the form of " << type << " did not open";
    }
};

using Sizes = ::testing::Types<Size<1600, 1000>, Size<1280, 800>>;
TYPED_TEST_SUITE(OnScreen, Sizes);

// The scrolled windows under h (the forms: not lists, texts or grids, which
// scroll as the screen's own controls do), with the way each scrolls.
void Scrolled(orn::qt::Presenter& presenter, HWND h, std::vector<std::pair<HWND, int>>& out) {
    for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w)) continue;
        Scrolled(presenter, w, out);
        if (qobject_cast<QAbstractScrollArea*>(presenter.WidgetOf(w))) continue;
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE;
            if (::GetScrollInfo(w, bar, &si) && si.nPage > 0 && si.nMax > si.nMin &&
                static_cast<int>(si.nPage) <= si.nMax - si.nMin)
                out.emplace_back(w, bar);
        }
    }
}

// The closed drop lists under h that cut the item they show.
void CutCombos(orn::qt::Presenter& presenter, HWND h, std::vector<std::string>& cut) {
    for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w)) continue;
        CutCombos(presenter, w, cut);
        auto* combo = qobject_cast<QComboBox*>(presenter.WidgetOf(w));
        if (!combo || !combo->isVisible() || combo->currentText().isEmpty()) continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int needs = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
        if (needs > field.width())
            cut.push_back("the drop list " + std::to_string(::GetDlgCtrlID(w)) + " \"" +
                          combo->currentText().toStdString() + "\" needs " + std::to_string(needs) +
                          " px and has " + std::to_string(field.width()));
    }
}

// Turns the form's tab strip (1001) to the page as a click on its tab does.
void ShowPage(orn::qt::Presenter& presenter, test::Dialog& form, int page) {
    HWND pages = form.item(1001);
    if (!pages) return;
    NMHDR header{pages, 1001, TCN_SELCHANGING};
    ::SendMessage(form.hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&header));
    ::SendMessage(pages, TCM_SETCURSEL, page, 0);
    header.code = TCN_SELCHANGE;
    ::SendMessage(form.hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&header));
    presenter.PumpModel();
    QCoreApplication::processEvents();
    presenter.Sync();
}

// Turns to the page of the form's tab strip that shows the control.
void ShowPageOf(orn::qt::Presenter& presenter, test::Dialog& form, int id) {
    HWND pages = form.item(1001);
    const int count = pages ? static_cast<int>(::SendMessage(pages, TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int page = 0; page < count && !(form.item(id) && ::IsWindowVisible(form.item(id))); ++page)
        ShowPage(presenter, form, page);
}

// Selects the drop list's longest item; answers how many it has.
int ChooseLongest(HWND combo) {
    const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    int longest = -1, most = -1;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
        if (length > most) most = length, longest = i;
    }
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(longest), 0);
    return count;
}

// Enter on a row of a chooser's grid, the grid having the focus; whether the
// chooser ended (the row chosen). It is closed when it did not.
bool EnterChoosesRow(test::Dialog& d, int gridId, ROWCOL row, ROWCOL col) {
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(gridId)));
    if (!grid) return false;
    grid->SetCurrentCell(row, col);
    ::SetFocus(d.item(gridId));
    d.press(VK_RETURN);
    d.pump();
    if (d.ended()) return true;
    d.close();
    if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    return false;
}

// Whether a field shows the text it holds whole (filled, "BY10 DEMO 3012 ...").
bool FieldShowsItsTextWhole(orn::qt::Presenter& presenter, HWND field) {
    auto* line = qobject_cast<QLineEdit*>(presenter.WidgetOf(field));
    if (!line || line->text().isEmpty()) return false;
    const int room = line->contentsRect().width() - line->textMargins().left() - line->textMargins().right();
    return QFontMetrics(line->font()).horizontalAdvance(line->text()) + 4 <= room + 1;
}

// A window as the screen shows it: within the screen, its labels, buttons,
// short fields, closed drop lists and tables whole, its labels with spare
// percent of room past their texts. Each fault named by what.
void ExpectWhole(orn::qt::Presenter& presenter, HWND h, const std::string& what, int spare = 0) {
    presenter.PumpModel();
    QCoreApplication::processEvents();
    presenter.Sync();
    QWidget* client = presenter.WidgetOf(h);
    ASSERT_NE(nullptr, client) << what;
    QWidget* shell = client->window();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(shell->frameGeometry()))
        << what << ": the window " << shell->frameGeometry().x() << "," << shell->frameGeometry().y() << " "
        << shell->frameGeometry().width() << "x" << shell->frameGeometry().height() << " leaves the screen";
    std::vector<std::string> cut;
    screentest::CutTexts(presenter, h, cut, spare);
    CutCombos(presenter, h, cut);
    for (QTableView* table : client->findChildren<QTableView*>())
        if (table->isVisible())
            for (const std::string& fault : screentest::CutCells(table))
                cut.push_back(fault);
    if (auto* table = qobject_cast<QTableView*>(client))
        for (const std::string& fault : screentest::CutCells(table))
            cut.push_back(fault);
    for (const std::string& c : cut)
        ADD_FAILURE() << what << ": " << c;
    if (const char* keep = std::getenv("ORN_TEST_PICTURES")) {
        std::string name = what;
        std::replace(name.begin(), name.end(), ' ', '-');
        presenter.WritePicture(h, QString::fromUtf8(keep) + "/" + QString::number(screen.width()) + "-" +
                                      QString::fromStdString(name) + ".png");
    }
}

// The room a label beside a field keeps past its text where a user's desktop
// was seen to cut it with the test's font whole ("Наименование" of the
// address, "Счет конверсии:"): a desktop's own font may draw it a tenth wider.
constexpr int kDesktopSpare = 10;

// The bank's register with a line for each questionnaire, which opens on one.
// With a presenter, the chooser is first looked at: its texts and columns whole.
void RegisterLines(test::ScriptedUi& ui, orn::qt::Presenter* presenter = nullptr) {
    MainConnection->SetLangCmd(
        "INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    MainConnection->SetLangCmd(
        "INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
        "(77, 1, 505, 1, 0), (77, 2, 508, 1, 0)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onDialog("Список доступных реестров и документов", [presenter](test::Dialog& d) {
        if (presenter) ExpectWhole(*presenter, d.hwnd(), "registers");
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)))->SetCurrentCell(1, 1);
        d.click(IDOK);
    });
}

// The forms a user opens most, and those that opened far smaller than the
// screen: each as large as its whole form within the screen, scrolling only
// where the screen is too small for it, its OK in sight, its texts whole.
TYPED_TEST(OnScreen, EachFormOpensAsLargeAsItsWholeFormWithinTheScreenAndShowsItsTextsWhole) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_NO_FATAL_FAILURE(RegisterLines(this->ui, &this->presenter));
    // The questionnaires say there is no other document to link them with.
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int type;
        bool texts;  // every caption, label and short field measured
        int account; // a field that shows the payer's account as the form opens, whole
    } forms[] = {{9, true, 0},   {48, true, 0},  {164, false, 0}, {254, true, 0},
                 {505, true, 0}, {508, true, 0}, {331, true, 0},  {900, true, 0},
                 {191, true, 0}, {201, true, 0}, {208, true, 0},  {18, true, 21046}, {313, true, 0},
                 {4, true, 0},   {30, true, 1316}, {42, true, 0}};
    for (const auto& [type, texts, account] : forms) {
        SCOPED_TRACE("the form of " + std::to_string(type));
        this->OpenForm(journal, type, [&, type = type, texts = texts, account = account](test::Dialog& form) {
            if (account) {
                EXPECT_TRUE(FieldShowsItsTextWhole(this->presenter, form.item(account)))
                    << "the account \"" << Cp1251ToUtf8(form.text(account)) << "\" is cut";
            }
            QWidget* shell = this->presenter.WidgetOf(form.hwnd())->window();
            const QRect frame = shell->frameGeometry();
            EXPECT_TRUE(screen.contains(frame))
                << "the window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                << frame.height() << " leaves the screen";
            RECT window{};
            ::GetWindowRect(form.hwnd(), &window);
            std::vector<std::pair<HWND, int>> scrolled;
            Scrolled(this->presenter, form.hwnd(), scrolled);
            for (const auto& [w, bar] : scrolled) {
                if (bar == SB_VERT) {
                    EXPECT_GE(window.bottom - window.top, screen.height())
                        << "window " << ::GetDlgCtrlID(w) << " scrolls down in a window "
                        << window.bottom - window.top << " px high on a screen of " << screen.height();
                } else {
                    EXPECT_GE(window.right - window.left, screen.width())
                        << "window " << ::GetDlgCtrlID(w) << " scrolls across in a window "
                        << window.right - window.left << " px wide on a screen of " << screen.width();
                }
            }
            // OK in the window's client area, unscrolled.
            HWND ok = form.item(IDOK);
            ASSERT_NE(nullptr, ok);
            RECT r{}, client{};
            ::GetWindowRect(ok, &r);
            ::MapWindowPoints(nullptr, form.hwnd(), reinterpret_cast<POINT*>(&r), 2);
            ::GetClientRect(form.hwnd(), &client);
            EXPECT_TRUE(::IsWindowVisible(ok) && r.top >= 0 && r.bottom <= client.bottom &&
                        r.right <= client.right)
                << "OK at " << r.left << "," << r.top << " in a client area of " << client.right << "x"
                << client.bottom;
            // And on the screen: in the window as the desktop shows it, the form scrolled to its top.
            if (QWidget* okWidget = this->presenter.WidgetOf(ok)) {
                const QRect shown(okWidget->mapTo(shell, QPoint(0, 0)), okWidget->size());
                EXPECT_TRUE(okWidget->isVisible() && shell->rect().contains(shown))
                    << "OK shown at " << shown.x() << "," << shown.y() << " in a window of " << shell->width()
                    << "x" << shell->height();
            }
            // A form of tabs shows its strip from the start (the questionnaires'), each tab named.
            int strips = 0;
            for (QTabBar* tabs : shell->findChildren<QTabBar*>()) {
                if (!tabs->isVisibleTo(shell)) continue;
                ++strips;
                EXPECT_GT(tabs->count(), 1) << "a tab strip without its tabs";
                const QRect strip(tabs->mapTo(shell, QPoint(0, 0)), tabs->size());
                QWidget* over = shell->childAt(strip.center());
                EXPECT_TRUE(over == tabs || tabs->isAncestorOf(over))
                    << "the tab strip is covered by " << (over ? over->metaObject()->className() : "nothing");
            }
            if (type == 505 || type == 508) {
                EXPECT_GT(strips, 0) << "the questionnaire's tab strip is not shown";
                // "Общие сведения", the second page: its tables' titles and row buttons
                // ("+ Добавить") whole, every column in its table's window.
                HWND pages = form.item(1001);
                // Every further page: its labels whole (the key persons' page
                // with its structured addresses among them), and the add buttons
                // of its tables that fit their window (one that scrolls across
                // shows its buttons in whatever column ends at its edge).
                const int count = pages ? static_cast<int>(::SendMessage(pages, TCM_GETITEMCOUNT, 0, 0)) : 0;
                for (int page = 1; page < count; ++page) {
                    ShowPage(this->presenter, form, page);
                    std::vector<std::string> labels;
                    screentest::CutTexts(this->presenter, form.hwnd(), labels);
                    for (const std::string& fault : labels)
                        ADD_FAILURE() << "page " << page + 1 << ": " << fault;
                    for (QTableView* table : shell->findChildren<QTableView*>()) {
                        if (!table->isVisible()) continue;
                        const std::vector<std::string> faults = screentest::CutCells(table);
                        if (std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
                                return fault.find(" of ") != std::string::npos;
                            }))
                            continue;
                        for (const std::string& fault : faults)
                            if (fault.rfind(Cp1251ToUtf8("+ Добавить"), 0) == 0)
                                ADD_FAILURE() << "page " << page + 1 << ": " << fault;
                    }
                }
                if (pages && ::SendMessage(pages, TCM_GETITEMCOUNT, 0, 0) > 1) {
                    ShowPage(this->presenter, form, 1);
                    for (QTableView* table : shell->findChildren<QTableView*>())
                        if (table->isVisible())
                            for (const std::string& fault : screentest::CutCells(table))
                                ADD_FAILURE() << "the second page: " << fault;
                    if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
                        this->presenter.WritePicture(form.hwnd(), QString::fromUtf8(keep) + "/" +
                                                                      QString::number(TypeParam::width) +
                                                                      "-" + QString::number(type) + "-2.png");
                    // Back on the first page for the checks below.
                    ShowPage(this->presenter, form, 0);
                }
            }
            if (type == 30) {
                // The register's own account as the journal shows it, and a
                // payment request of the account filled in from the database,
                // whose dates the checks below see whole.
                EXPECT_EQ("BY71 DEMO 3012 0012 3456 7890 0933", Cp1251ToUtf8(form.text(1316)));
                CLIENT_SQUERY::sQuery request = screentest::DemoOrder();
                request.QueryType = 29;
                request.Account = Account(3012, 12345678, 9);
                for (const char* p : {"DatePlt=03.01.2027", "004=125.50", "ISO=933", "IDReestr=0"}) {
                    const std::string line(p);
                    const size_t eq = line.find('=');
                    request.AddParam(
                        sInputParam(0, 0, line.substr(0, eq).c_str(), line.substr(eq + 1).c_str()));
                }
                ASSERT_EQ(1, request.Insert(MainConnection, 1));
                bool asked = false;
                this->ui.onDialog("Параметры выбора", [&](test::Dialog& period) {
                    asked = true;
                    period.click(IDOK);
                });
                HWND fill = form.item(1012);
                ASSERT_NE(nullptr, fill);
                ::SendMessage(::GetParent(fill), WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED),
                              reinterpret_cast<LPARAM>(fill));
                screentest::PumpAll();
                EXPECT_TRUE(asked) << "the period of the requests was not asked";
                auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(form.item(1023)));
                ASSERT_NE(nullptr, grid);
                EXPECT_EQ(2u, grid->GetRowCount()) << "the titles and the request";
                this->presenter.PumpModel();
                QCoreApplication::processEvents();
                this->presenter.Sync();
            }
            std::vector<std::string> cut;
            if (texts) {
                screentest::CutTexts(this->presenter, form.hwnd(), cut);
                CutCombos(this->presenter, form.hwnd(), cut);
                // The titles of the form's tables (the salary list's "Номер счета").
                for (QTableView* table : shell->findChildren<QTableView*>())
                    if (table->isVisible())
                        for (const std::string& fault : screentest::CutCells(table))
                            cut.push_back(fault);
            }
            // A text of several lines (the letter's) wraps at its box's edge.
            for (QPlainTextEdit* text : shell->findChildren<QPlainTextEdit*>())
                if (text->isVisible() && !text->isReadOnly()) {
                    EXPECT_EQ(QPlainTextEdit::WidgetWidth, text->lineWrapMode())
                        << "a text box that does not wrap";
                }
            for (const std::string& c : cut)
                ADD_FAILURE() << c;
            if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
                this->presenter.WritePicture(form.hwnd(), QString::fromUtf8(keep) + "/" +
                                                              QString::number(TypeParam::width) + "-" +
                                                              QString::number(type) + ".png");
        });
    }
}

// A form taller than its window (here from a height the user left on a
// taller screen), scrolled to its end, shows its row of buttons right below
// its last fields, as the form lays them out: the row kept below the
// scrolled form leaves no empty room of its own behind.
TYPED_TEST(OnScreen, AFormScrolledToItsEndHasItsOkRightBelowItsLastFields) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    const struct {
        int type;
        const char* sizeKey;
    } forms[] = {{9, "DialogParameters\\Abernyx\\CStdFormDlg"},
                 {254, "DialogParameters\\Perlain\\CStdFormDlg"}};
    int scrolled = 0;
    for (const auto& [type, sizeKey] : forms) {
        SCOPED_TRACE("the form of " + std::to_string(type));
        // The width as the form lays it out (no narrower than its least), the height larger than the screen.
        orn::profile::WriteInt(sizeKey, "XSize", 1);
        orn::profile::WriteInt(sizeKey, "YSize", screen + 200);
        this->OpenForm(journal, type, [&](test::Dialog& form) {
            HWND ok = form.item(IDOK);
            ASSERT_NE(nullptr, ok);
            // The form's own room between its lowest field and OK.
            RECT okRect{};
            ::GetWindowRect(ok, &okRect);
            LONG lowest = 0;
            for (HWND w = ::GetWindow(form.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                RECT r{};
                ::GetWindowRect(w, &r);
                if (::IsWindowVisible(w) && r.bottom <= okRect.top) lowest = std::max(lowest, r.bottom);
            }
            const LONG laidOut = okRect.top - lowest;
            QWidget* shell = this->presenter.WidgetOf(form.hwnd())->window();
            auto* scroller = shell->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            // (The model's screen may hold the whole form: then it is shown whole.)
            int horizontalBar = 0;
            if (scroller) {
                ++scrolled;
                QScrollBar* bar = scroller->verticalScrollBar();
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
                if (scroller->horizontalScrollBar()->isVisible())
                    horizontalBar = scroller->horizontalScrollBar()->height();
            }
            // The lowest field on the screen, and OK, in the window.
            int fieldBottom = 0;
            for (HWND w = ::GetWindow(form.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                QWidget* shown = this->presenter.WidgetOf(w);
                RECT r{};
                ::GetWindowRect(w, &r);
                if (!shown || !shown->isVisible() || r.bottom > okRect.top) continue;
                fieldBottom = std::max(fieldBottom, shown->mapTo(shell, QPoint(0, shown->height())).y());
            }
            QWidget* okShown = this->presenter.WidgetOf(ok);
            ASSERT_NE(nullptr, okShown);
            const QRect okOnScreen(okShown->mapTo(shell, QPoint(0, 0)), okShown->size());
            EXPECT_TRUE(shell->rect().contains(okOnScreen)) << "OK is not in the window";
            EXPECT_LE(okOnScreen.top() - fieldBottom, laidOut + horizontalBar + 1)
                << "OK lies " << okOnScreen.top() - fieldBottom << " px below the last field, the form has "
                << laidOut << " px between them";
        });
    }
    EXPECT_GT(scrolled, 0) << "no form scrolled in its window";
}

// A questionnaire's size kept on a larger screen gives way to this one: the
// form lies within the screen and its long page scrolls by itself, never
// inside a window that scrolls the whole form round it (two bars, one inside
// the other).
TYPED_TEST(OnScreen, AQuestionnairesSizeKeptOnALargerScreenGivesWayToTheScreen) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_NO_FATAL_FAILURE(RegisterLines(this->ui));
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    orn::profile::WriteInt("DialogParameters\\CCordaviDlg", "CXSize", screen.width() + 400);
    orn::profile::WriteInt("DialogParameters\\CCordaviDlg", "CYSize", screen.height() + 300);
    this->OpenForm(journal, 505, [&](test::Dialog& form) {
        RECT window{};
        ::GetWindowRect(form.hwnd(), &window);
        EXPECT_LE(window.right - window.left, screen.width());
        EXPECT_LE(window.bottom - window.top, screen.height());
        ShowPage(this->presenter, form, 1); // "Общие сведения", longer than any screen's room for it
        std::vector<std::pair<HWND, int>> scrolled;
        Scrolled(this->presenter, form.hwnd(), scrolled);
        EXPECT_TRUE(std::any_of(scrolled.begin(), scrolled.end(),
                                [](const auto& s) { return s.second == SB_VERT; }))
            << "the long page does not scroll by itself";
        QWidget* shell = this->presenter.WidgetOf(form.hwnd())->window();
        EXPECT_EQ(nullptr, shell->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
            << "the whole form scrolls in its window";
    });
}

// "Выбор: Номера контракта и валюты", from the card application's form: each
// column's title once, whole, over the search row.
TYPED_TEST(OnScreen, TheChoosersTitlesStandOnceAndWhole) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    bool chosen = false;
    this->ui.onDialog("Выбор: Номера контракта и валюты", [&](test::Dialog& d) {
        chosen = true;
        d.pumpUntil([&] { return ::IsWindowEnabled(d.hwnd()) != FALSE; });
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        auto* table = qobject_cast<QTableView*>(this->presenter.WidgetOf(d.item(1043)));
        ASSERT_NE(nullptr, table);
        const QAbstractItemModel* m = table->model();
        std::vector<std::string> titles;
        for (int c = 1; c < m->columnCount(); ++c)
            titles.push_back(m->data(m->index(0, c), Qt::DisplayRole).toString().toStdString());
        EXPECT_EQ((std::vector<std::string>{Cp1251ToUtf8("Номер контракта"), Cp1251ToUtf8("Валюта")}),
                  titles);
        // The title row under the header shows nothing of them again.
        for (int c = 1; c < m->columnCount(); ++c)
            EXPECT_TRUE(table->isRowHidden(1) ||
                        m->data(m->index(1, c), Qt::DisplayRole).toString().isEmpty())
                << "column " << c << " shows its title twice";
        for (const std::string& fault : screentest::CutCells(table))
            ADD_FAILURE() << fault;
        if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
            this->presenter.WritePicture(d.hwnd(), QString::fromUtf8(keep) + "/" +
                                                       QString::number(TypeParam::width) + "-chooser.png");
        d.close();
    });
    this->OpenForm(journal, 254, [&](test::Dialog& form) {
        HWND pick = nullptr;
        std::function<void(HWND)> find = [&](HWND h) {
            for (HWND w = ::GetWindow(h, GW_CHILD); w && !pick; w = ::GetWindow(w, GW_HWNDNEXT)) {
                if (::GetDlgCtrlID(w) == 1021) pick = w;
                find(w);
            }
        };
        find(form.hwnd());
        ASSERT_NE(nullptr, pick);
        ::SendMessage(::GetParent(pick), WM_COMMAND, MAKEWPARAM(1021, BN_CLICKED),
                      reinterpret_cast<LPARAM>(pick));
        screentest::PumpAll();
    });
    EXPECT_TRUE(chosen) << "the chooser did not open";
}

// The windows and settings of the tasks: the accounts' grid, the settings of
// the mail and of the crypto service with their texts whole.
TYPED_TEST(OnScreen, TheTasksWindowsAndSettingsShowTheirTextsWhole) {
    // The settings' dialogs, each page of a sheet as it is shown.
    int settings = 0;
    this->ui.onAnyDialog([&](test::Dialog& d) {
        ++settings;
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        SCOPED_TRACE(Cp1251ToUtf8(d.caption()));
        std::vector<std::string> cut;
        screentest::CutTexts(this->presenter, d.hwnd(), cut);
        for (const std::string& c : cut)
            ADD_FAILURE() << c;
        if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
            this->presenter.WritePicture(d.hwnd(), QString::fromUtf8(keep) + "/" +
                                                       QString::number(TypeParam::width) + "-settings-" +
                                                       QString::number(settings) + ".png");
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    });
    for (const char* task : {"SetParam", "BrennoxParams"}) {
        SCOPED_TRACE(task);
        const int before = settings;
        this->frame->RunTask(hosttest::TaskOf(*this->frame, task));
        screentest::PumpAll();
        EXPECT_GT(settings, before) << "no settings opened";
    }
    this->ui.onAnyDialog(nullptr);
    // The accounts' window: every column's title and texts whole.
    this->frame->RunTask(hosttest::TaskOf(*this->frame, "Irvantle"));
    screentest::PumpAll();
    CMDIChildWnd* accounts = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, accounts);
    // The accounts are read on a worker: the window says "Готово!" once it shows them.
    auto* window = dynamic_cast<CBaseChildFrame*>(accounts);
    ASSERT_NE(nullptr, window);
    test::Dialog(accounts->m_hWnd).pumpUntil([&] { return window->GetStatusText() == "Готово!"; });
    this->presenter.PumpModel();
    QCoreApplication::processEvents();
    this->presenter.Sync();
    int tables = 0;
    for (QTableView* table :
         this->presenter.WidgetOf(accounts->m_hWnd)->template findChildren<QTableView*>()) {
        if (!table->isVisible()) continue;
        ++tables;
        for (const std::string& fault : screentest::CutCells(table))
            ADD_FAILURE() << fault;
    }
    EXPECT_GT(tables, 0) << "the accounts' window shows no table";
    if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
        this->presenter.WritePicture(accounts->m_hWnd, QString::fromUtf8(keep) + "/" +
                                                           QString::number(TypeParam::width) +
                                                           "-accounts.png");
    // "Выписки из банка": its filter's texts, its sheet's titles and a
    // statement's row whole, the printed IBAN of its account among them.
    {
        CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
        q.QueryType = 3;
        q.Err.Status = 1;
        // The demo account, whose IBAN the list of accounts gives.
        q.Account = Account(3012, 12345678, 9);
        char today[16] = {};
        q.AddParam(sInputParam(0, 0, "Date", Date().ToStr(today, sizeof today, static_cast<sDateFormat>(3))));
        ASSERT_EQ(1, q.Insert(MainConnection, 1));
        for (const char* line : {"CrIn=54052.05", "DB=150.00", "CR=1460.19", "CrOut=55362.24"}) {
            long id = q.ID;
            MainConnection->SetProcCmd("OrnQueryAnswerInsert");
            MainConnection->SetParam("ID", &id);
            MainConnection->SetParam("@OutputParam", line);
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }
    this->frame->RunTask(hosttest::TaskOf(*this->frame, "Dovrane"));
    screentest::PumpAll();
    CMDIChildWnd* sheet = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, sheet);
    ASSERT_NE(accounts, sheet);
    auto* sheetFrame = dynamic_cast<CBaseChildFrame*>(sheet);
    ASSERT_NE(nullptr, sheetFrame);
    std::function<HWND(HWND)> buildButton = [&](HWND parent) -> HWND {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(h) == 1012 && !::GetWindow(h, GW_CHILD)) return h;
            if (HWND inner = buildButton(h)) return inner;
        }
        return nullptr;
    };
    const HWND build = buildButton(sheet->m_hWnd);
    ASSERT_NE(nullptr, build);
    sheetFrame->SetStatusText("");
    ::SendMessage(::GetParent(build), WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED), reinterpret_cast<LPARAM>(build));
    test::Dialog(sheet->m_hWnd).pumpUntil([&] { return sheetFrame->GetStatusText() == "Готово!"; });
    this->presenter.PumpModel();
    QCoreApplication::processEvents();
    this->presenter.Sync();
    std::vector<std::string> cut;
    screentest::CutTexts(this->presenter, sheet->m_hWnd, cut);
    for (QTableView* table : this->presenter.WidgetOf(sheet->m_hWnd)->template findChildren<QTableView*>())
        if (table->isVisible())
            for (const std::string& fault : screentest::CutCells(table))
                cut.push_back(fault);
    for (const std::string& c : cut)
        ADD_FAILURE() << "the statements' window: " << c;
    if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
        this->presenter.WritePicture(sheet->m_hWnd, QString::fromUtf8(keep) + "/" +
                                                        QString::number(TypeParam::width) +
                                                        "-statements.png");
}

// A refused entry's hint lies whole beside its field, within the form and
// the screen, over none of the form's other fields: a phone number refused as
// the focus leaves its field (505's over the address, 254's over
// "Идентификационный номер" no more), a Latin letter typed into 254's
// surname (over "Имя" no more).
TYPED_TEST(OnScreen, ARefusedEntrysHintLiesWholeBesideItsFieldOverNoOtherField) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_NO_FATAL_FAILURE(RegisterLines(this->ui));
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const char* const phoneHint = " Неверный формат +375 XXXXXXXXX ";
    const struct {
        int type, field;
        std::vector<const char*> typed; // retyped and left (a phone), or keys typed in the field
        const char* says;
    } entries[] = {{505, 1037, {"12345", "+37529"}, phoneHint},
                   {254, 1022, {"12345", "+37529"}, phoneHint},
                   {254, 1006, {"J", "Q"}, "вводятся русскими буквами"}};
    for (const auto& entry : entries) {
        const int type = entry.type, field = entry.field;
        SCOPED_TRACE("the field " + std::to_string(field) + " of " + std::to_string(type));
        this->OpenForm(journal, type, [&](test::Dialog& form) {
            ShowPageOf(this->presenter, form, field);
            HWND edit = form.item(field);
            ASSERT_TRUE(edit && ::IsWindowVisible(edit));
            auto* phone = dynamic_cast<PhoneEditBase*>(CWnd::FromHandlePermanent(edit));
            // The hint shown, and shown again while it stands for a second refused entry.
            for (const char* typed : entry.typed) {
                SCOPED_TRACE(typed);
                if (phone) {
                    form.retype(field, typed);
                } else {
                    ::SetFocus(edit);
                    form.keys(typed);
                }
                this->presenter.PumpModel();
                QCoreApplication::processEvents();
                this->presenter.Sync();
                HWND hint = nullptr;
                CString says;
                if (phone) {
                    QN_InfoWnd* info = phone->GetInfoWnd();
                    if (info && info->IsWindowVisible()) hint = info->GetSafeHwnd(), says = info->GetText();
                } else {
                    for (HWND h = ::FindWindowEx(nullptr, nullptr, CHintWnd::ClassName(), nullptr); h && !hint;
                         h = ::FindWindowEx(nullptr, h, CHintWnd::ClassName(), nullptr))
                        if (::IsWindowVisible(h))
                            if (auto* shown = dynamic_cast<CHintWnd*>(CWnd::FromHandlePermanent(h)))
                                hint = h, says = shown->Text();
                }
                ASSERT_TRUE(hint) << "the entry is not refused";
                EXPECT_NE(-1, says.Find(entry.says)) << Cp1251ToUtf8(says.GetString());
                for (const std::string& fault : screentest::HintFaults(this->presenter, hint, form.hwnd(), edit))
                    ADD_FAILURE() << fault;
                if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
                    this->presenter.WritePicture(form.hwnd(), QString::fromUtf8(keep) + "/" +
                                                                  QString::number(TypeParam::width) + "-" +
                                                                  QString::number(type) + "-" +
                                                                  QString::number(field) + "-hint.png");
            }
            if (phone && phone->GetInfoWnd()) phone->GetInfoWnd()->Hide();
            ::SetFocus(form.item(IDCANCEL));
        });
    }
}

// An item of a form's list longer than the screen (a bank's or a client's
// long name): its hint lies over the item, whole within the screen, the text
// in lines where the screen is narrower than it.
TYPED_TEST(OnScreen, AListsItemLongerThanTheScreenShowsItsHintWholeOverIt) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_NO_FATAL_FAILURE(RegisterLines(this->ui));
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    this->OpenForm(journal, 254, [&](test::Dialog& form) {
        XComboBox* box = nullptr;
        const std::function<void(HWND)> find = [&](HWND h) {
            for (HWND w = ::GetWindow(h, GW_CHILD); w && !box; w = ::GetWindow(w, GW_HWNDNEXT))
                if (::IsWindowVisible(w)) {
                    box = dynamic_cast<XComboBox*>(CWnd::FromHandlePermanent(w));
                    find(w);
                }
        };
        find(form.hwnd());
        ASSERT_NE(nullptr, box) << "the form has no list";
        CString name;
        while (name.GetLength() < 600)
            name += "Открытое акционерное общество \"Производственное объединение\" ";
        const int item = box->AddString(name);
        ASSERT_GE(item, 0);
        box->ShowDropDown(TRUE);
        HWND list = CHintListBox::Shared().GetSafeHwnd();
        ASSERT_TRUE(list) << "the dropped list shows no hints";
        CRect at;
        ::SendMessage(list, LB_SETTOPINDEX, item, 0);
        ::SendMessage(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&at));
        ::SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(at.CenterPoint().x, at.CenterPoint().y));
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        CHintPopup* hint = CHintListBox::Shared().Hint();
        ASSERT_TRUE(hint->GetSafeHwnd()) << "the cut item gives no hint";
        EXPECT_EQ(name, hint->Text());
        ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&at), 2);
        for (const std::string& fault : screentest::InPlaceHintFaults(
                 this->presenter, hint->GetSafeHwnd(), QRect(at.left, at.top, at.Width(), at.Height())))
            ADD_FAILURE() << fault;
        if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
            this->presenter.WritePicture(hint->GetSafeHwnd(), QString::fromUtf8(keep) + "/" +
                                                                  QString::number(TypeParam::width) +
                                                                  "-list-hint.png");
        box->ShowDropDown(FALSE);
        box->DeleteString(item);
    });
}

// The journal's "Параметры" of a query with many parameters: the cell cuts
// the text, and its hint shows it whole within the screen, in lines.
TYPED_TEST(OnScreen, TheJournalsParametersHintShowsTheTextWholeWithinTheScreen) {
    CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
    // Codes and marks, as a questionnaire has them: a long run of the text without a blank.
    for (int i = 1; i <= 60; ++i)
        q.AddParam(sInputParam(0, 0, ("Mark" + std::to_string(i)).c_str(), i % 2 ? "1" : "0"));
    q.AddParam(sInputParam(0, 0, "NaznText",
                           "ОПЛАТА ПО ДОГОВОРУ ПОСТАВКИ НОМЕР 1234567 ОТ 01.12.2026 ЗА ТОВАРЫ ПО СЧЕТУ "
                           "ФАКТУРЕ НОМЕР 7654321 В ТОМ ЧИСЛЕ НДС"));
    ASSERT_EQ(1, q.Insert(MainConnection, 1));
    QTableView* table = this->JournalGrid();
    ASSERT_NE(nullptr, table) << "the journal did not open";
    const QAbstractItemModel* m = table->model();
    int column = -1;
    for (int c = 0; c < m->columnCount() && column < 0; ++c)
        for (int r = 0; r < std::min(2, m->rowCount()); ++r)
            if (m->data(m->index(r, c), Qt::DisplayRole).toString() ==
                QString::fromStdString(Cp1251ToUtf8("Параметры")))
                column = c;
    ASSERT_GE(column, 0) << "the journal has no column of the parameters";
    QModelIndex cell;
    for (int r = 0; r < m->rowCount() && !cell.isValid(); ++r)
        if (m->data(m->index(r, column), Qt::DisplayRole).toString().contains(QStringLiteral("N_plt")) ||
            m->data(m->index(r, column), Qt::DisplayRole).toString().contains(QStringLiteral("101")))
            cell = m->index(r, column);
    ASSERT_TRUE(cell.isValid()) << "the query's parameters are not shown";
    table->scrollTo(cell);
    QCoreApplication::processEvents();
    const QRect at = table->visualRect(cell).intersected(table->viewport()->rect());
    ASSERT_FALSE(at.isEmpty());
    const QString tip = m->data(cell, Qt::ToolTipRole).toString();
    ASSERT_FALSE(tip.isEmpty()) << "the cut cell gives no hint";
    EXPECT_TRUE(QString(tip)
                    .replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .contains(QString::fromStdString(Cp1251ToUtf8("В ТОМ ЧИСЛЕ НДС"))))
        << tip.toStdString() << ": the hint does not show the text whole";
    QHelpEvent help(QEvent::ToolTip, at.center(), table->viewport()->mapToGlobal(at.center()));
    QApplication::sendEvent(table->viewport(), &help);
    QCoreApplication::processEvents();
    for (const std::string& fault : screentest::ToolTipFaults())
        ADD_FAILURE() << fault;
    QToolTip::hideText();
    QCoreApplication::processEvents();
}

// A message box with a short text under a long caption, as the program shows
// them ("Неверный УНП!", the mail's report): as wide as its caption, within
// the screen.
TYPED_TEST(OnScreen, AMessageBoxIsAsWideAsItsCaptionWithinTheScreen) {
    orn::qt::ScreenDriver driver(this->presenter);
    const struct {
        CString text, caption;
    } boxes[] = {
        // A field's refusal under the program's name, and under a field's caption.
        {"Неверный УНП!", orn::ui::AppTitle()},
        {"Неверный УНП!", "Корреспондентский счет банка-получателя"},
        {"Отправлено:\n        Нет\nПринято:\n        Нет", "Отчет по отправке/приему сообщений"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& b : boxes) {
        SCOPED_TRACE(Cp1251ToUtf8(b.caption));
        QRect shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    watch.stop();
                    shown = box->frameGeometry();
                    box->accept();
                    return;
                }
        });
        watch.start(5);
        ::MessageBox(this->frame->m_hWnd, b.text, b.caption, MB_OK | MB_ICONINFORMATION);
        ASSERT_FALSE(shown.isEmpty()) << "no box was shown";
        EXPECT_TRUE(screen.contains(shown))
            << "the box " << screentest::Geometry(shown) << " leaves the screen";
        EXPECT_GE(shown.width(), std::min(orn::qt::CaptionWidth(orn::qt::ToQt(b.caption)), screen.width()))
            << "the box " << screentest::Geometry(shown) << " is narrower than its caption";
    }
}

// The transfer check's question whether to replace a character the SWIFT
// fields do not take (a quote): its text and its check "Заменять
// автоматически ..." whole within the screen.
TYPED_TEST(OnScreen, TheReplaceQuestionShowsItsTextAndItsCheckWhole) {
    bool shown = false;
    this->ui.onDialog("Предупреждение", [&](test::Dialog& d) {
        shown = true;
        ExpectWhole(this->presenter, d.hwnd(), "replace-question");
        d.click(IDNO);
    });
    int state = 0;
    StdCheckMessageBox(this->frame,
                       "Значение параметра \"Наименование бенефициара\" (BenName) содержит недопустимый символ "
                       "'\"'\r\nНомер документа № 12.\r\n\r\nЗаменить все недопустимые символы в значении на "
                       "символ пробел ' '?",
                       "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION,
                       "Заменять автоматически без предупреждения во всех последующих реквизитах.", &state, -1);
    EXPECT_TRUE(shown) << "the question was not asked";
}

// "Выбор постоянных клиентов (рубли)" from the payment order's payee: its
// accounts and bank codes whole, a line under the list whole that says which
// dictionary it is, where a client is added and that "Получатели" is not
// listed; the client's card from "Изменить" with its labels and account
// whole; and Enter on a row chooses it.
TYPED_TEST(OnScreen, TheRegularClientsChooserShowsItsAccountsWholeAndEnterChoosesTheRow) {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
        "\"RelationAnCode#1\", \"Contents#1\", \"Contents#2\", \"Contents#3\") VALUES "
        "(0, 800, 1, 1, 'ООО \"Получатель\"', 795, '/BY10DEMO30129876543210000933/190000033//', '', ''), "
        "(0, 803, 1, 1, 'ОПЛАТА ПО ДОГОВОРУ ПОСТАВКИ 1', 0, '/ОПЛАТА ПО ДОГОВОРУ ПОСТАВКИ 1/', '', '')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    bool shown = false, ended = false;
    this->ui.onDialog("Выбор постоянных клиентов (рубли)", [&](test::Dialog& d) {
        shown = true;
        ExpectWhole(this->presenter, d.hwnd(), "regular-clients");
        HWND note = d.item(1044);
        ASSERT_NE(nullptr, note) << "the chooser has no line saying which dictionary it lists";
        const std::string said = d.text(1044).GetString();
        for (const char* words : {"справочник постоянных клиентов", "\"Добавить\"", "\"Внести в список\"",
                                  "\"Получатели\" здесь не показываются"})
            EXPECT_NE(std::string::npos, said.find(words))
                << Cp1251ToUtf8(said) << ": no " << Cp1251ToUtf8(words);
        // Shown in the window, under the list and over none of its rows.
        QWidget* line = this->presenter.WidgetOf(note);
        QWidget* list = this->presenter.WidgetOf(d.item(1043));
        ASSERT_TRUE(line && list);
        QWidget* shell = line->window();
        const QRect at(line->mapTo(shell, QPoint(0, 0)), line->size()),
            rows(list->mapTo(shell, QPoint(0, 0)), list->size());
        EXPECT_TRUE(line->isVisible() && shell->rect().contains(at) && !at.intersects(rows))
            << "the line at " << screentest::Geometry(at) << ", the list at " << screentest::Geometry(rows)
            << " in a window of " << shell->width() << "x" << shell->height();
        // Made as narrow as the chooser lets it be (550 px), the line is still whole.
        MINMAXINFO limits{};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(550, limits.ptMinTrackSize.x) << "the chooser's narrowest";
        RECT outer{};
        ::GetWindowRect(d.hwnd(), &outer);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, limits.ptMinTrackSize.x, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER);
        std::vector<std::string> narrow;
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        screentest::CutTexts(this->presenter, d.hwnd(), narrow);
        for (const std::string& fault : narrow)
            ADD_FAILURE() << "the smallest chooser: " << fault;
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1043)))->SetCurrentCell(1, 2);
        d.click(1035);
        d.pump();
        ended = EnterChoosesRow(d, 1043, 1, 2);
    });
    bool card = false;
    this->ui.onDialog("Постоянный клиент", [&](test::Dialog& d) {
        card = true;
        ExpectWhole(this->presenter, d.hwnd(), "regular-client");
        EXPECT_TRUE(FieldShowsItsTextWhole(this->presenter, d.item(1040))) << "the account is cut";
        d.click(IDCANCEL);
    });
    this->OpenForm(journal, 9, [&](test::Dialog& form) {
        form.click(1007);
        screentest::PumpAll();
        EXPECT_EQ(CString("ООО \"ПОЛУЧАТЕЛЬ\""), form.text(1013)) << "Enter chose no client";
    });
    EXPECT_TRUE(shown) << "the chooser did not open";
    EXPECT_TRUE(card) << "\"Изменить\" opened no card";
    EXPECT_TRUE(ended) << "Enter on a row did not end the chooser";
}

// The legal address of the questionnaire (505): the address, the locality's
// filter "Тип населенного пункта" with its longest type chosen, and the list
// "Текущие населенные пункты", each with its texts and titles whole, the
// address's labels ("Наименование") with a desktop's spare room.
TYPED_TEST(OnScreen, TheAddressesLocalityFilterAndListShowTheirTextsWhole) {
    MainConnection->SetLangCmd("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES "
                               "(1, 700, 'Минск', 'столица', 'Минская', 'Минский'), "
                               "(2, 700, 'Молодечно', '', 'Минская', 'Молодечненский')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                               "AnalyticName) SELECT 0, 18, 112, 1, 'БЕЛАРУСЬ' WHERE NOT EXISTS (SELECT 1 "
                               "FROM AnalyticCodes WHERE AnalyticType = 18 AND AnalyticCode = 112)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_NO_FATAL_FAILURE(RegisterLines(this->ui));
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    int seen = 0;
    bool chosen = false;
    this->ui.onDialog(10290, [&](test::Dialog& d) {
        ++seen;
        ExpectWhole(this->presenter, d.hwnd(), "localities");
        // Enter on a territory's row chooses it.
        chosen = EnterChoosesRow(d, 10151, 2, 2);
    });
    this->ui.onDialog(10288, [&](test::Dialog& d) {
        ++seen;
        // The longest type the list offers, shown closed.
        HWND types = d.item(1543);
        ChooseLongest(types);
        ExpectWhole(this->presenter, d.hwnd(), "locality-filter");
        ::SendMessage(types, CB_SETCURSEL, 0, 0); // every type
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    this->ui.onDialog(162, [&](test::Dialog& d) {
        ++seen;
        ExpectWhole(this->presenter, d.hwnd(), "address", kDesktopSpare);
        d.click(1537);
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    });
    this->OpenForm(journal, 505, [&](test::Dialog& form) {
        ShowPage(this->presenter, form, 1);
        form.click(1551);
        screentest::PumpAll();
    });
    EXPECT_EQ(3, seen) << "the address, its filter and its list";
    EXPECT_TRUE(chosen) << "Enter on a territory's row did not choose it";
}

// The currency conversion (331): its bank lists closed on their longest
// bank, its accounts typed whole in their fields ("Счет конверсии" too), and
// its labels whole with a desktop's spare room.
TYPED_TEST(OnScreen, TheConversionsBankListsShowTheirLongestBankWhole) {
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    this->OpenForm(journal, 331, [&](test::Dialog& form) {
        for (int id : {1020, 1024, 1031}) {
            HWND banks = form.item(id);
            ASSERT_NE(nullptr, banks);
            EXPECT_GT(ChooseLongest(banks), 0) << "the bank list " << id << " is empty";
        }
        for (int id : {1021, 1014, 1011}) {
            form.retype(id, "BY16DEMO30120000000000000001");
            this->presenter.PumpModel();
            QCoreApplication::processEvents();
            this->presenter.Sync();
            EXPECT_TRUE(FieldShowsItsTextWhole(this->presenter, form.item(id)))
                << "the account " << id << " \"" << Cp1251ToUtf8(form.text(id)) << "\" is cut";
        }
        ExpectWhole(this->presenter, form.hwnd(), "conversion", kDesktopSpare);
    });
}

// The journal of every type: a cell of "Параметры" shows the beginning of its
// text, left-aligned, however much of it the column cuts.
TYPED_TEST(OnScreen, TheJournalsParametersCellsShowTheBeginningOfTheirText) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.AddParam(sInputParam(0, 0, "N_plt", "101"));
    q.AddParam(sInputParam(0, 0, "NaznText", "Оплата по договору поставки измерительных приборов"));
    ASSERT_EQ(1, q.Insert(MainConnection, 1));
    QTableView* table = this->JournalGrid();
    ASSERT_NE(nullptr, table) << "the journal did not open";
    const QAbstractItemModel* m = table->model();
    int params = 0;
    for (int c = 1; c < m->columnCount(); ++c)
        if (m->data(m->index(0, c), Qt::DisplayRole).toString() ==
            QString::fromStdString(Cp1251ToUtf8("Параметры")))
            params = c;
    ASSERT_NE(0, params) << "no column \"Параметры\"";
    ASSERT_GT(m->rowCount(), 1);
    const QModelIndex cell = m->index(1, params);
    EXPECT_FALSE(m->data(cell, Qt::DisplayRole).toString().isEmpty());
    const auto align = Qt::Alignment(m->data(cell, Qt::TextAlignmentRole).toInt());
    EXPECT_TRUE(align & Qt::AlignLeft) << "the parameters' cell is aligned " << std::hex << int(align);
}

// "Отправить/получить почту": every control within the window the screen
// shows, none cut at its bottom, its texts whole: the extended report's
// "в расширенном виде )" of the demo bank, and the status line with the
// longest a session shows.
TYPED_TEST(OnScreen, TheMailDialogShowsItsControlsWithinItsWindow) {
    this->ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    bool shown = false;
    this->ui.onDialog("Отправить/получить почту", [&](test::Dialog& d) {
        shown = true;
        EXPECT_TRUE(d.isVisible(IDC_MAIL_EXTREPORT)) << "the demo bank's extended report is not offered";
        ::SetDlgItemText(d.hwnd(), IDC_MAIL_STATUS,
                         "Принимается сообщение 12 из 15 (получено байт 1048576 из 2097152 (50%))...");
        // Without the queries' list, and with it ("Сведения >>").
        for (const char* what : {"mail", "mail-details"}) {
            ExpectWhole(this->presenter, d.hwnd(), what);
            QWidget* shell = this->presenter.WidgetOf(d.hwnd())->window();
            for (HWND w = ::GetWindow(d.hwnd(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                QWidget* widget = this->presenter.WidgetOf(w);
                if (!::IsWindowVisible(w) || !widget || !widget->isVisible()) continue;
                const QRect at(widget->mapTo(shell, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(shell->rect().contains(at))
                    << what << ": control " << ::GetDlgCtrlID(w) << " at " << at.x() << "," << at.y() << " "
                    << at.width() << "x" << at.height() << " in a window of " << shell->width() << "x"
                    << shell->height();
            }
            d.click(IDC_MAIL_DETAILS);
        }
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    });
    this->frame->RunTask(hosttest::TaskOf(*this->frame, "Brennox"));
    screentest::PumpAll();
    EXPECT_TRUE(shown) << "the mail dialog did not open";
}

} // namespace

namespace {
// The journal of every type with the documents of a working day, a refused
// order among them: its "Ответ" stands in the window as it opens, its title
// and the beginning of the bank's reason in sight.
TYPED_TEST(OnScreen, TheJournalShowsItsAnswerColumnInTheWindow) {
    const struct {
        long type, status;
        const char* answer;
    } rows[] = {{9, 4, "Принято"}, {9, 5, "Отвергнут банком: неверный счет получателя"},
                {18, 16, ""},      {48, 16, ""},
                {164, 16, ""},     {201, 4, "Принято"},
                {254, 16, ""},     {331, 16, ""},
                {505, 16, ""},     {508, 16, ""}};
    for (const auto& r : rows) {
        CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
        q.QueryType = r.type;
        q.Err.Status = r.status;
        ASSERT_EQ(1, q.Insert(MainConnection, 1)) << r.type;
        if (r.answer[0]) {
            MainConnection->SetLangCmd("UPDATE OrnQuery SET Answer = @Answer WHERE ID = @ID");
            MainConnection->SetParam("@Answer", r.answer);
            MainConnection->SetParam("@ID", &q.ID);
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }
    const auto answerInSight = [](QTableView* table, const char* when) {
        const QAbstractItemModel* m = table->model();
        int answer = 0;
        for (int c = 1; c < m->columnCount(); ++c) {
            if (m->data(m->index(0, c), Qt::DisplayRole).toString() ==
                QString::fromStdString(Cp1251ToUtf8("Ответ")))
                answer = c;
        }
        ASSERT_NE(0, answer) << when << ": no column \"Ответ\"";
        const int room = table->viewport()->width();
        const int left = table->columnViewportPosition(answer);
        const QFontMetrics fm(table->font());
        const int needed =
            std::min(table->columnWidth(answer),
                     fm.horizontalAdvance(QString::fromStdString(Cp1251ToUtf8("Отвергнут банком"))));
        EXPECT_LE(left + needed, room)
            << when << ": \"Ответ\" begins at " << left << " in a window " << room << " wide";
    };
    QTableView* table = this->JournalGrid();
    ASSERT_NE(nullptr, table) << "the journal did not open";
    const QAbstractItemModel* m = table->model();
    answerInSight(table, "opened");
    // Every title whole (the dates' in two lines), and the dates and states.
    const QString dates = QString::fromStdString(Cp1251ToUtf8("Дата")),
                  state = QString::fromStdString(Cp1251ToUtf8("Состояние"));
    for (const std::string& cut : screentest::CutCells(table, [&](int r, int c) {
             const QString title = m->data(m->index(0, c), Qt::DisplayRole).toString();
             return c > 0 && (r == 0 || title.startsWith(dates) || title == state);
         }))
        if (cut.rfind("the columns take", 0) != 0) ADD_FAILURE() << "cut: " << cut;

    // Widths kept from a wider screen (every column half as wide again):
    // opened anew and read again (F5), the journal still shows "Ответ".
    auto* journal = dynamic_cast<CQueryChildFrame*>(this->frame->MDIGetActive());
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    for (ROWCOL c = 1; c <= view->GetColCount(); ++c)
        if (!view->IsColHidden(c)) view->SetColWidth(c, c, view->GetColWidth(c) * 3 / 2);
    journal->SendMessage(WM_CLOSE);
    screentest::PumpAll();
    table = this->JournalGrid();
    ASSERT_NE(nullptr, table) << "the journal did not open again";
    answerInSight(table, "opened with the kept widths");
    journal = dynamic_cast<CQueryChildFrame*>(this->frame->MDIGetActive());
    ASSERT_NE(nullptr, journal);
    journal->m_pDocument->m_pView->Refresh();
    screentest::PumpAll();
    this->presenter.PumpModel();
    QCoreApplication::processEvents();
    this->presenter.Sync();
    answerInSight(table, "read again");
}
} // namespace

namespace {
// Keys typed as the keyboard gives them to the widget that has the focus,
// each character with its key (Cyrillic ones by their letter), Enter at '\n'.
void TypeOnScreen(orn::qt::Presenter& presenter, const QString& text) {
    for (const QChar ch : text) {
        int key = ch.toUpper().unicode();
        QString typed(ch);
        if (ch == QLatin1Char('\n')) key = Qt::Key_Return, typed = QStringLiteral("\r");
        else if (ch == QLatin1Char(' ')) key = Qt::Key_Space;
        else if (ch == QLatin1Char(',')) key = Qt::Key_Comma;
        else if (ch == QLatin1Char('.')) key = Qt::Key_Period;
        QWidget* to = presenter.WidgetOf(::GetFocus());
        ASSERT_NE(nullptr, to) << "no widget has the keyboard";
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(to, &up);
        presenter.PumpModel();
    }
}

// A payee's card of the user dictionary "Получатели", from "Создать" of the
// dictionaries' records: its labels whole, and its account, typed into the
// "Счет" cell after the name, the address and the city, each ended by Enter
// as the keyboard gives them, taken whole.
TYPED_TEST(OnScreen, ThePayeesCardShowsItsLabelsAndItsAccountWhole) {
    this->frame->RunTask(hosttest::TaskOf(*this->frame, "ConstFirmObject"));
    screentest::PumpAll();
    CMDIChildWnd* records = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, records);
    this->ui.onDialog(130, [](test::Dialog& d) {
        d.choose(1008, " 3 - Получатели");
        d.click(IDOK);
    });
    bool shown = false;
    this->ui.onDialog("Создание: Получатели", [&](test::Dialog& d) {
        shown = true;
        d.type(1006, "ООО \"Поставщик\"");
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        ROWCOL account = 0;
        for (ROWCOL r = 1; r <= grid->GetRowCount() && !account; ++r)
            if (grid->GetValueRowCol(r, 1) == "Счет") account = r;
        ASSERT_NE(0u, account) << "the card has no account";
        gx::input::Click(*grid, 1, 2);
        TypeOnScreen(this->presenter, QString::fromStdString(Cp1251ToUtf8(
                                          "ООО Поставщик\nг. Минск, ул. Ленина, 1\nМинск\n")));
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(account, row) << "Enter after the city leaves the account's cell";
        TypeOnScreen(this->presenter, "BY16DEMO30120000000000000001\n");
        EXPECT_TRUE(this->ui.messages().empty()) << Cp1251ToUtf8(this->ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("BY16DEMO30120000000000000001"), grid->GetValueRowCol(account, 2));
        ExpectWhole(this->presenter, d.hwnd(), "payee");
        d.click(IDOK);
    });
    records->SendMessage(WM_COMMAND, 32772, 0); // "Создать"
    screentest::PumpAll();
    EXPECT_TRUE(shown) << "the payee's card did not open";
}
} // namespace

namespace {
// The choosers of the user dictionaries, the conversion's (331) "Выбор: Счета"
// and "Выбор: Контактные лица" and the SWIFT transfer's (48) "Выбор:
// Получатели": opened empty, a record made with "Создать";
// opened again, the record read (the payee's account then the longest an
// IBAN has, 34 characters, as an import may store it, in a window that keeps
// the widths it had). Each time its texts whole (an account in its column)
// and no word that the list is empty.
TYPED_TEST(OnScreen, TheDictionaryChoosersShowTheirRecordsWhole) {
    GetPassport()->UpgradeVersion = 59; // the user dictionaries' forms
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    const struct {
        int type, button;
        const char *chooser, *card, *what;
        std::vector<std::pair<const char*, const char*>> cells;
        const char* readAccount; // the account stored before it is read, or none
    } choosers[] = {
        {331,
         1022,
         "Выбор: Счета",
         "Создание: Счета",
         "accounts-chooser",
         {{"Счет", "BY16DEMO30120000000000000001"}, {"Код банка", "795"}, {"Тип счета", "Текущий"}},
         nullptr},
        {331,
         1063,
         "Выбор: Контактные лица",
         "Создание: Контактные лица",
         "contacts-chooser",
         {{"Фамилия, имя, отчество", "Иванов Иван Иванович"}, {"Телефон", "375171234567"}},
         nullptr},
        // The SWIFT transfer's beneficiary, "Выбрать...".
        {48,
         1004,
         "Выбор: Получатели",
         "Создание: Получатели",
         "payees-chooser",
         {{"Наименование", "ООО \"Поставщик\""},
          {"Адрес", "г. Минск, ул. Торговая, 5"},
          {"Город", "Минск"},
          {"Счет", "BY16DEMO30120000000000000001"},
          {"Код банка", "795"},
          {"УНП", "190000046"}},
         "LC16HEMM000100010012001200023015AB"},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(Cp1251ToUtf8(c.chooser));
        this->ui.onDialog(c.card, [&](test::Dialog& d) {
            d.type(1006, "Запись");
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
            ASSERT_NE(nullptr, grid);
            for (const auto& [name, text] : c.cells)
                for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
                    if (grid->GetValueRowCol(r, 1) == name) {
                        gx::input::Click(*grid, r, 2);
                        ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1);
                        gx::input::Keys(text);
                        gx::input::Press(VK_RETURN, '\r');
                    }
            d.click(IDOK);
        });
        for (const char* time : {"made", "read"}) {
            SCOPED_TRACE(time);
            if (c.readAccount && std::string(time) == "read") {
                MainConnection->SetLangCmd("UPDATE AddParams SET Value = '" + CString(c.readAccount) +
                                           "' WHERE TypeObject = 3 AND ParamID = 'Acc'");
                ASSERT_EQ(1, MainConnection->ExecProc());
            }
            bool shown = false;
            this->ui.onDialog(c.chooser, [&](test::Dialog& d) {
                shown = true;
                auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1043)));
                ASSERT_NE(nullptr, grid);
                const bool made = std::string(time) == "made";
                // Read: empty, it says so; "Создать" then adds the record. Or the record read.
                d.pumpUntil([&] {
                    return made ? ::IsWindowVisible(d.item(1044)) != FALSE : grid->GetRowCount() > 3;
                });
                if (made) d.click(1034); // "Создать"
                EXPECT_EQ(4u, grid->GetRowCount()) << "the titles, the search row and one record";
                ExpectWhole(this->presenter, d.hwnd(), c.what);
                EXPECT_FALSE(::IsWindowVisible(d.item(1044)))
                    << "the chooser says \"" << Cp1251ToUtf8(d.text(1044)) << "\" of a list with a record";
                d.close();
                if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
            });
            this->OpenForm(journal, c.type, [&](test::Dialog& form) {
                HWND button = nullptr;
                std::function<void(HWND)> find = [&](HWND h) {
                    for (HWND w = ::GetWindow(h, GW_CHILD); w && !button; w = ::GetWindow(w, GW_HWNDNEXT)) {
                        if (::GetDlgCtrlID(w) == c.button) button = w;
                        find(w);
                    }
                };
                find(form.hwnd());
                ASSERT_NE(nullptr, button);
                ::SendMessage(::GetParent(button), WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button));
                screentest::PumpAll();
            });
            EXPECT_TRUE(shown) << "the chooser did not open";
        }
    }
}
} // namespace

namespace {
// "Видимость документов пользователей" of the administrator, from the users
// window: every query type a row, and every column in the window with its
// title whole, the types' names taking the room the others leave.
TYPED_TEST(OnScreen, TheVisibilityWindowShowsEveryTypeAndEveryColumnInItsWindow) {
    size_t task = 0;
    for (; task < this->frame->Tasks().size(); ++task)
        if (this->frame->Tasks()[task].caption == "Пользователи") break;
    ASSERT_LT(task, this->frame->Tasks().size()) << "no task \"Пользователи\"";
    this->frame->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(task), 0);
    screentest::PumpAll();
    CFrameWnd* users = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, users);
    auto ready = [](CFrameWnd* f) {
        auto* base = dynamic_cast<CBaseChildFrame*>(f);
        ASSERT_NE(nullptr, base);
        test::Dialog(f->GetSafeHwnd()).pumpUntil([&] { return base->GetStatusText() == "Готово!"; });
    };
    ASSERT_NO_FATAL_FAILURE(ready(users));
    // The administrator chosen in the users' tree, then the window's command.
    CWnd* splitter = users->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, splitter);
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(splitter->GetSafeHwnd(), 1)));
    ASSERT_NE(nullptr, tree);
    HTREEITEM admin = tree->GetRootItem();
    while (admin && std::string(tree->GetItemText(admin)).rfind("1 - ", 0) != 0)
        admin = tree->GetChildItem(admin) ? tree->GetChildItem(admin) : tree->GetNextSiblingItem(admin);
    ASSERT_NE(nullptr, admin) << "no administrator in the users' tree";
    tree->SelectItem(admin);
    tree->SetFocus();
    tree->SendMessage(WM_COMMAND, 100, 0); // "Видимость документов пользователей"
    screentest::PumpAll();
    CFrameWnd* visibility = this->frame->MDIGetActive();
    ASSERT_NE(users, visibility) << "the visibility window did not open";
    ASSERT_NO_FATAL_FAILURE(ready(visibility));
    long types = 0;
    MainConnection->SetLangCmd("SELECT count(*) FROM OrnQueryTypes");
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&types);
            while (MainConnection->Fetch()) {
            }
        }
    ASSERT_GT(types, 100);
    auto* form = visibility->GetActiveView();
    ASSERT_NE(nullptr, form);
    // Each size the window takes: opened, maximized, restored, and opened
    // again with the widths it kept.
    for (const std::string state : {"opened", "maximized", "restored", "reopened"}) {
        if (state == "maximized") visibility->ShowWindow(SW_MAXIMIZE);
        if (state == "restored") visibility->ShowWindow(SW_RESTORE);
        if (state == "reopened") {
            visibility->SendMessage(WM_CLOSE);
            screentest::PumpAll();
            tree->SelectItem(admin);
            tree->SetFocus();
            tree->SendMessage(WM_COMMAND, 100, 0);
            screentest::PumpAll();
            visibility = this->frame->MDIGetActive();
            ASSERT_NE(users, visibility) << "the visibility window did not open again";
            ASSERT_NO_FATAL_FAILURE(ready(visibility));
            form = visibility->GetActiveView();
            ASSERT_NE(nullptr, form);
        }
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        auto* table =
            qobject_cast<QTableView*>(this->presenter.WidgetOf(::GetDlgItem(form->GetSafeHwnd(), 1046)));
        ASSERT_NE(nullptr, table) << state;
        const QAbstractItemModel* m = table->model();
        EXPECT_EQ(types + 1, m->rowCount()) << state;
        ASSERT_EQ(6, m->columnCount()) << state;
        int across = 0;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!table->isColumnHidden(c)) across += table->columnWidth(c);
        const int room = table->viewport()->width();
        EXPECT_LE(across, room) << state << ": the columns take " << across << " px of " << room;
        // The names take the rest (the rows' scroll bar may stand beside them).
        EXPECT_GE(across + ::GetSystemMetrics(SM_CXVSCROLL) + 4, room)
            << state << ": the names leave room unused";
        for (const std::string& cut :
             screentest::CutCells(table, [](int r, int c) { return r == 0 && c > 0; }))
            ADD_FAILURE() << state << ": cut title: " << cut;
        // The window within the screen, the grid within the window.
        QWidget* shell = this->presenter.WidgetOf(visibility->GetSafeHwnd());
        ASSERT_NE(nullptr, shell);
        const QRect at(table->mapTo(shell, QPoint(0, 0)), table->size());
        EXPECT_TRUE(shell->rect().contains(at)) << state << ": the grid leaves its window";
        QWidget* area = this->presenter.WidgetOf(this->frame->m_hWndMDIClient);
        ASSERT_NE(nullptr, area);
        const QRect place(shell->mapTo(area, QPoint(0, 0)), shell->size());
        EXPECT_TRUE(area->rect().contains(place))
            << state << ": the window " << place.x() << "," << place.y() << " " << place.width() << "x"
            << place.height() << " leaves the main window's " << area->width() << "x" << area->height();
    }
    visibility->SendMessage(WM_CLOSE);
    users->SendMessage(WM_CLOSE);
    screentest::PumpAll();
}
} // namespace

namespace {
// The signature rules' windows of the administrator, from the users window:
// "Подписываемые запросы" with every title whole and its columns within its
// window (the order's and the amounts' beside the names), and the amounts'
// window of type 9 ("Настройка сумм") with its titles whole.
TYPED_TEST(OnScreen, TheSignatureRulesWindowsShowTheirTitlesAndColumnsInTheirWindows) {
    MainConnection->SetLangCmd("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) "
                               "VALUES (1, 0, 9, 1)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // An amount's rule of it: its row's button reads "Задать/Просмотреть".
    MainConnection->SetLangCmd("INSERT INTO OrnSumSignRules(QueryType, OfficerID, IsGroup, CurrCode, MinSum, "
                               "MaxSum) VALUES (9, 1, 0, 933, 1000, 0)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    size_t task = 0;
    for (; task < this->frame->Tasks().size(); ++task)
        if (this->frame->Tasks()[task].caption == "Пользователи") break;
    ASSERT_LT(task, this->frame->Tasks().size()) << "no task \"Пользователи\"";
    this->frame->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(task), 0);
    screentest::PumpAll();
    CFrameWnd* users = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, users);
    auto ready = [](CFrameWnd* f) {
        auto* base = dynamic_cast<CBaseChildFrame*>(f);
        ASSERT_NE(nullptr, base);
        test::Dialog(f->GetSafeHwnd()).pumpUntil([&] { return base->GetStatusText() == "Готово!"; });
    };
    ASSERT_NO_FATAL_FAILURE(ready(users));
    CWnd* splitter = users->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, splitter);
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(splitter->GetSafeHwnd(), 1)));
    ASSERT_NE(nullptr, tree);
    HTREEITEM admin = tree->GetRootItem();
    while (admin && std::string(tree->GetItemText(admin)).rfind("1 - ", 0) != 0)
        admin = tree->GetChildItem(admin) ? tree->GetChildItem(admin) : tree->GetNextSiblingItem(admin);
    ASSERT_NE(nullptr, admin) << "no administrator in the users' tree";
    tree->SelectItem(admin);
    tree->SetFocus();
    tree->SendMessage(WM_COMMAND, 32787, 0); // "Подписываемые запросы"
    screentest::PumpAll();
    CFrameWnd* signing = this->frame->MDIGetActive();
    ASSERT_NE(users, signing) << "the signature order's window did not open";
    ASSERT_NO_FATAL_FAILURE(ready(signing));
    const auto look = [&](CFrameWnd* window, const char* what, bool buttons = false) {
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        int tables = 0;
        for (QTableView* table : this->presenter.WidgetOf(window->GetSafeHwnd())->template findChildren<QTableView*>()) {
            if (!table->isVisible()) continue;
            ++tables;
            for (const std::string& cut :
                 screentest::CutCells(table, [&](int r, int c) { return (r == 0 && c > 0) || (buttons && c == 4); }))
                ADD_FAILURE() << what << ": " << cut;
        }
        EXPECT_GT(tables, 0) << what << " shows no table";
        if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
            this->presenter.WritePicture(window->GetSafeHwnd(), QString::fromUtf8(keep) + "/" +
                                                                   QString::number(TypeParam::width) + "-" +
                                                                   QString::fromUtf8(what) + ".png");
    };
    look(signing, "signature-order", true);
    auto* grid = dynamic_cast<CGXGridView*>(signing->GetActiveView());
    ASSERT_NE(nullptr, grid);
    ROWCOL row9 = 0;
    for (ROWCOL r = 1; r <= grid->GetRowCount() && !row9; ++r)
        if (grid->LookupStyleRowCol(r, 1).GetValue() == "9") row9 = r;
    ASSERT_NE(0u, row9);
    grid->SetCurrentCell(row9, 4);
    grid->SendMessage(WM_COMMAND, 2576, 0); // the amounts of type 9
    screentest::PumpAll();
    CFrameWnd* sums = this->frame->MDIGetActive();
    ASSERT_NE(signing, sums) << "the amounts' window did not open";
    ASSERT_NO_FATAL_FAILURE(ready(sums));
    look(sums, "amounts");
    sums->SendMessage(WM_CLOSE);
    signing->SendMessage(WM_CLOSE);
    users->SendMessage(WM_CLOSE);
    screentest::PumpAll();
}
} // namespace

namespace {
// The column of the journal's table under that title, 0 when none.
int ColumnTitled(const QAbstractItemModel* m, const char* title) {
    for (int c = 1; c < m->columnCount(); ++c)
        if (m->data(m->index(0, c), Qt::DisplayRole).toString() ==
            QString::fromStdString(Cp1251ToUtf8(title)))
            return c;
    return 0;
}

// The journal of today's sent and answered orders: its three dates whole in
// their columns as it opens, after F5, and opened again after the user left
// the date columns too narrow for them; "Ответ" in the window with its title;
// and a cell too narrow for its centred text shows the text's beginning at
// its left edge, as the same text drawn from the left.
TYPED_TEST(OnScreen, TheJournalsDatesAreWholeAndACutCellShowsItsBeginning) {
    for (long status : {4L, 5L}) {
        CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
        q.Err.Status = status;
        ASSERT_EQ(1, q.Insert(MainConnection, 1));
        MainConnection->SetLangCmd(
            "UPDATE OrnQuery SET DateTimeSent = DateTimeIn, DateTimeAnswer = DateTimeIn, "
            "Answer = @Answer WHERE ID = @ID");
        MainConnection->SetParam("@Answer", status == 4 ? "Принято" : "Отвергнут банком: неверный счет");
        MainConnection->SetParam("@ID", &q.ID);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    const char* const dates[] = {"Дата помещения запроса", "Дата отправки запроса", "Дата ответа на запрос"};
    auto expectWhole = [&](QTableView* table, const std::string& when) {
        const QAbstractItemModel* m = table->model();
        for (const char* title : dates) {
            const int c = ColumnTitled(m, title);
            ASSERT_NE(0, c) << when << ": no column " << Cp1251ToUtf8(title);
            for (const std::string& cut :
                 screentest::CutCells(table, [c](int r, int col) { return r > 0 && col == c; }))
                if (cut.rfind("the columns take", 0) != 0) ADD_FAILURE() << when << ": cut date: " << cut;
            EXPECT_FALSE(m->data(m->index(1, c), Qt::DisplayRole).toString().isEmpty()) << when;
        }
        const int answer = ColumnTitled(m, "Ответ");
        ASSERT_NE(0, answer) << when;
        const QFontMetrics bold(m->data(m->index(0, answer), Qt::FontRole).value<QFont>());
        const int title = bold.horizontalAdvance(QString::fromStdString(Cp1251ToUtf8("Ответ"))) + 4;
        EXPECT_GE(table->columnWidth(answer), title) << when << ": \"Ответ\" cuts its title";
        EXPECT_LE(table->columnViewportPosition(answer) + title, table->viewport()->width())
            << when << ": \"Ответ\" lies beyond the window";
        // Its title drawn in the part of the column the window shows, however
        // wide the column (its letters are the title cell's darkest pixels).
        const QRect cell = table->visualRect(m->index(0, answer)).intersected(table->viewport()->rect());
        ASSERT_FALSE(cell.isEmpty()) << when;
        const QImage shown = table->viewport()->grab(cell.adjusted(2, 2, -2, -2)).toImage();
        int letters = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                letters += qGray(shown.pixel(x, y)) < 80;
        EXPECT_GT(letters, 20) << when << ": the title \"Ответ\" is not drawn where its column shows";
    };
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    auto grid = [&] {
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
        return qobject_cast<QTableView*>(this->presenter.WidgetOf(journal->m_pDocument->m_pView->m_hWnd));
    };
    QTableView* table = grid();
    ASSERT_NE(nullptr, table);
    expectWhole(table, "opened");
    // A bank's long answer makes "Ответ" wider than the room the window leaves it.
    CQueryView* answered = journal->m_pDocument->m_pView;
    const auto answerCol = static_cast<ROWCOL>(ColumnTitled(table->model(), "Ответ"));
    answered->SetColWidth(answerCol, answerCol, 1400);
    answered->Redraw();
    expectWhole(grid(), "with a wide answer");

    // A date cell made too narrow for its date: the date's beginning at the
    // cell's left edge, as the text drawn from the left shows it.
    CQueryView* view = journal->m_pDocument->m_pView;
    const int first = ColumnTitled(table->model(), dates[0]);
    view->SetColWidth(static_cast<ROWCOL>(first), static_cast<ROWCOL>(first), 60);
    view->Redraw();
    table = grid();
    const QModelIndex cell = table->model()->index(1, first);
    const QRect at = table->visualRect(cell);
    ASSERT_EQ(60, at.width());
    const QImage shown = table->viewport()->grab(at).toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.fill(shown.pixel(1, 1)); // the cell's interior
    {
        QPainter p(&drawn);
        p.setFont(table->model()->data(cell, Qt::FontRole).value<QFont>());
        p.setPen(table->model()->data(cell, Qt::ForegroundRole).value<QColor>());
        const int vertical = table->model()->data(cell, Qt::TextAlignmentRole).toInt() &
                             static_cast<int>(Qt::AlignVertical_Mask);
        p.drawText(QRect(QPoint(0, 0), at.size()).adjusted(2, 1, -2, -1),
                   Qt::AlignLeft | Qt::TextSingleLine | vertical,
                   table->model()->data(cell, Qt::DisplayRole).toString());
    }
    int differ = 0;
    for (int y = 2; y < shown.height() - 2; ++y)
        for (int x = 2; x < shown.width() - 2; ++x)
            differ += shown.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(0, differ) << "the cut date is not shown from its beginning";

    // Widths left too narrow for the dates, kept when the journal closes.
    for (const char* title : dates) {
        const auto c = static_cast<ROWCOL>(ColumnTitled(table->model(), title));
        view->SetColWidth(c, c, 40);
    }
    journal->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    screentest::PumpAll();
    expectWhole(grid(), "after F5");
    for (const char* title : dates) {
        const auto c = static_cast<ROWCOL>(ColumnTitled(grid()->model(), title));
        view->SetColWidth(c, c, 40);
    }
    journal->SendMessage(WM_CLOSE);
    screentest::PumpAll();
    journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    expectWhole(grid(), "opened again");
    journal->SendMessage(WM_CLOSE);
    screentest::PumpAll();
}
} // namespace

namespace {
// A notch of the mouse wheel turned down over the point of the widget, as the
// screen delivers it: to the widget under the pointer there.
void TurnWheelDown(QWidget* over, QPoint at) {
    QWidget* under = over->childAt(at);
    while (under && under->childAt(under->mapFrom(over, at)))
        under = under->childAt(under->mapFrom(over, at));
    QWidget* target = under ? under : over;
    const QPoint local = target->mapFrom(over, at);
    QWheelEvent turn(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &turn);
}

// A click of the left button at the point of the widget, as the screen delivers it.
void ClickAt(QWidget* on, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, on->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(on, &click);
    }
}

// The first row a list or tree on the screen shows.
std::string TopRow(QAbstractItemView* view) {
    return view->indexAt(QPoint(2, 2)).data().toString().toStdString();
}

// The wheel scrolls what is under the pointer: the query browser's tree and
// the type list of "Добавление нового запроса" (a form too tall for the
// screen scrolls under the wheel over its page: the presenter's own tests).
TYPED_TEST(OnScreen, TheWheelScrollsWhatIsUnderThePointer) {
    // Queries of many types: the browser's tree is longer than its window.
    long types = 0;
    MainConnection->SetLangCmd("SELECT QueryType FROM OrnQueryTypes ORDER BY QueryType LIMIT 80");
    std::vector<long> kinds;
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&types);
            while (MainConnection->Fetch())
                kinds.push_back(types);
        }
    for (long kind : kinds) {
        CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
        q.QueryType = kind;
        ASSERT_EQ(1, q.Insert(MainConnection, 1)) << kind;
    }
    auto sync = [this] {
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
    };
    this->frame->RunTask(hosttest::TaskOf(*this->frame, "Caldomir"));
    screentest::PumpAll();
    CFrameWnd* browser = this->frame->MDIGetActive();
    ASSERT_NE(nullptr, browser);
    auto* base = dynamic_cast<CBaseChildFrame*>(browser);
    ASSERT_NE(nullptr, base);
    test::Dialog(browser->GetSafeHwnd()).pumpUntil([&] { return base->GetStatusText() == "Готово!"; });
    HWND pane = ::GetDlgItem(browser->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
    HWND treeWindow = ::GetDlgItem(pane, 1001);
    ASSERT_NE(nullptr, treeWindow);
    // Every node open, so that the tree is long.
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(treeWindow));
    for (HTREEITEM i = tree->GetRootItem(); i; i = tree->GetNextSiblingItem(i))
        tree->Expand(i, TVE_EXPAND);
    sync();
    auto* shownTree = qobject_cast<QAbstractItemView*>(this->presenter.WidgetOf(treeWindow));
    ASSERT_NE(nullptr, shownTree);
    ASSERT_GT(shownTree->verticalScrollBar()->maximum(), 0) << "the tree is not longer than its window";
    const std::string treeTop = TopRow(shownTree);
    TurnWheelDown(shownTree->viewport(), shownTree->viewport()->rect().center());
    sync();
    EXPECT_NE(treeTop, TopRow(shownTree)) << "the browser's tree did not scroll";
    EXPECT_NE(::SendMessage(treeWindow, TVM_GETNEXTITEM, TVGN_ROOT, 0),
              ::SendMessage(treeWindow, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0))
        << "the tree's first row is not where the screen shows it";
    browser->SendMessage(WM_CLOSE);
    screentest::PumpAll();

    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    bool listed = false;
    this->ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
        listed = true;
        sync();
        auto* list = qobject_cast<QAbstractItemView*>(this->presenter.WidgetOf(d.item(1012)));
        ASSERT_NE(nullptr, list);
        const std::string top = TopRow(list);
        TurnWheelDown(list->viewport(), list->viewport()->rect().center());
        sync();
        EXPECT_NE(top, TopRow(list)) << "the type list did not scroll";
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    screentest::PumpAll();
    EXPECT_TRUE(listed);
}
} // namespace

namespace {
// The type list of "Добавление нового запроса" opened on its last type (the
// one used before) and scrolled to its end: a click on any of its first
// visible rows chooses that type, and OK opens its form.
TYPED_TEST(OnScreen, AClickOnTheScrolledListOfNewQueryTypesChoosesTheRowUnderThePointer) {
    auto sync = [this] {
        this->presenter.PumpModel();
        QCoreApplication::processEvents();
        this->presenter.Sync();
    };
    CQueryChildFrame* journal = this->OpenJournal();
    ASSERT_NE(nullptr, journal);
    for (int below : {0, 1, 2, 3}) {
        long clicked = -1, opened = -1;
        bool listed = false;
        auto seen = [&] {
            if (opened == -1) opened = journal->m_pDocument->m_QueryType.QueryType;
        };
        this->ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
            listed = true;
            auto* types = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            const int last = types->GetItemCount() - 1;
            ASSERT_GT(last, 20);
            types->SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            types->EnsureVisible(last, FALSE);
            sync();
            auto* list = qobject_cast<QAbstractItemView*>(this->presenter.WidgetOf(d.item(1012)));
            ASSERT_NE(nullptr, list);
            list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            sync();
            const QModelIndex first = list->indexAt(QPoint(2, 2));
            ASSERT_TRUE(first.isValid());
            ASSERT_GT(first.row(), 0) << "the type list did not scroll";
            const int row = first.row() + below;
            ClickAt(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
            sync();
            EXPECT_EQ(row, types->GetNextItem(-1, LVNI_SELECTED))
                << "the click on the visible row " << below << " chose no row under the pointer";
            clicked = static_cast<long>(types->GetItemData(row));
            // The type's form, or the box by which a type that needs the bank's
            // documents first declines, is the type's own.
            this->ui.onAnyDialog([&](test::Dialog& form) {
                seen();
                form.close();
                if (!form.ended()) ::EndDialog(form.hwnd(), IDCANCEL);
            });
            this->ui.onMessage([&](const test::MessageRecord&) {
                seen();
                return IDOK;
            });
            QWidget* ok = this->presenter.WidgetOf(d.item(IDOK));
            ASSERT_NE(nullptr, ok);
            ClickAt(ok, ok->rect().center());
            sync();
            if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
        });
        journal->m_pDocument->m_QueryType.QueryType = -1;
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        screentest::PumpAll();
        this->ui.onAnyDialog(nullptr);
        this->ui.onMessage(nullptr);
        EXPECT_TRUE(listed);
        EXPECT_NE(-1, clicked);
        EXPECT_EQ(clicked, opened) << "OK opened another type than the row clicked " << below;
    }
}
} // namespace
