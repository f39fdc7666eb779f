// Every window the task menu and the journal open, on a screen of 1024x768
// through the Qt presenter: the main window, each task's dialogs and windows,
// the journal and every query type's form in new mode. Each lies on the
// screen with its caption whole, its controls inside its client area and none
// over another; a form taller than the screen scrolls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QFontMetrics>
#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "programscreen.h"
#include "cuttexts.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/grid/core.h"
#include "platform/qt/gridview.h"
#include "platform/qt/presenter.h"
#include "platform/qt/replay.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "platform/win/gdi/recording.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/layout.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "testing/firstlogon.h"

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Qt on the offscreen platform with one screen of 1024x768.
class SmallScreen : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::make_unique<test::TempDir>();
        const std::string config = m_dir->native("screen.json");
        QFile f(QString::fromStdString(config));
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
        static int argc = 1;
        static char name[] = "host_screen_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        m_app.reset();
        m_dir.reset();
    }

private:
    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<QApplication> m_app;
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new SmallScreen);

std::string Utf8(const CString& s) {
    return Cp1251ToUtf8(s);
}

CString TextOf(HWND h) {
    char text[256] = {};
    ::GetWindowText(h, text, sizeof text);
    return text;
}

// A user who looks at every window and closes it: file, colour and font
// choosers are cancelled, boxes answered No or Cancel where they can be.
class Looker : public test::ScriptedUi {
public:
    bool ChooseFile(const orn::ui::FileDialogRequest&, std::vector<CString>&) override { return false; }
    bool ChooseFileAndFilter(const orn::ui::FileDialogRequest&, std::vector<CString>&, int&) override {
        return false;
    }
    bool ChooseColor(COLORREF&) override { return false; }
    bool ChooseFont(CString&, int&, bool&, bool&) override { return false; }
};

int CautiousAnswer(const test::MessageRecord& m) {
    switch (m.buttons()) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

constexpr auto Pump = screentest::PumpAll;

class FitTest : public screentest::ProgramOnScreenWith<Looker> {
protected:
    std::set<std::string> seen; // captions checked, each told once

    void SetUp() override {
        ASSERT_EQ(QRect(0, 0, kScreenWidth, kScreenHeight),
                  QGuiApplication::primaryScreen()->availableGeometry());
        LogOn();
        ui.onMessage(CautiousAnswer);
        ui.onAnyDialog([this](test::Dialog& d) {
            Look(d.hwnd(), "dialog");
            CloseDialog(d);
        });
        OpenMainWindow();
    }

    static void CloseDialog(test::Dialog& d) {
        d.close();
        if (!d.ended()) ::SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        d.pump();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    }

    // The window as the screen shows it: on the screen, its caption whole,
    // every control inside and none over another; what does not fit scrolls.
    void Look(HWND h, const char* what) {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
        const std::string name = std::string(what) + " \"" + Utf8(TextOf(h)) + "\"";
        if (!seen.insert(name).second) return;
        SCOPED_TRACE(name);
        for (const std::string& fault : test::LayoutFaults(h))
            ADD_FAILURE() << fault;
        QWidget* client = presenter.WidgetOf(h);
        ASSERT_NE(nullptr, client);
        for (orn::qt::GridView* view : client->findChildren<orn::qt::GridView*>())
            if (view->isVisible()) LookAtGrid(view);
        LookAtScrolling(h);
        if (TextsLookedAt(name)) {
            LookAtTexts(h);
            // ORN_TEST_PICTURES keeps their pictures for a look.
            if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
                presenter.WritePicture(h,
                                       QString::fromUtf8(keep) + "/" + QString::number(seen.size()) + ".png");
        }
        QWidget* shell = client->window();
        if (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) {
            // A frame inside the main window: inside its workspace.
            RECT r{}, area{};
            ::GetWindowRect(h, &r);
            const HWND parent = ::GetParent(h);
            ::GetClientRect(parent, &area);
            ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
            EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                        r.bottom <= area.bottom)
                << "the frame " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                << " leaves its workspace " << area.left << "," << area.top << "-" << area.right << ","
                << area.bottom;
            EXPECT_GE(r.right - r.left, 200) << "a frame too small to use";
            EXPECT_GE(r.bottom - r.top, 120) << "a frame too small to use";
            return;
        }
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(shell->frameGeometry()))
            << "the window " << shell->frameGeometry().x() << "," << shell->frameGeometry().y() << " "
            << shell->frameGeometry().width() << "x" << shell->frameGeometry().height()
            << " leaves the screen";
        // A caption longer than the screen is wide takes the screen's width.
        if (::GetWindowLong(h, GWL_STYLE) & WS_CAPTION) {
            EXPECT_GE(shell->frameGeometry().width(),
                      std::min(orn::qt::CaptionWidth(shell->windowTitle()), screen.width()))
                << "the caption is cut";
        }
        // A client area larger than the window shows in a scrolling area.
        RECT c{};
        ::GetClientRect(h, &c);
        if (c.bottom > shell->height() || c.right > shell->width()) {
            QScrollArea* area = nullptr;
            for (QWidget* w = client->parentWidget(); w && !area; w = w->parentWidget())
                area = qobject_cast<QScrollArea*>(w);
            ASSERT_NE(nullptr, area) << "a client area of " << c.right << "x" << c.bottom
                                     << " cut by its window of " << shell->width() << "x" << shell->height();
            if (c.bottom > area->viewport()->height()) {
                EXPECT_TRUE(area->verticalScrollBar()->isVisible());
            }
            if (c.right > area->viewport()->width()) {
                EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
            }
        }
    }

    // The windows whose every text and field is measured in the screen's font
    // (the names are told in UTF-8, the literals here are the program's code page).
    static bool TextsLookedAt(const std::string& name) {
        for (const char* part : {"Cindravel", "29 - Платежное требование", "the journal", "Проверка"})
            if (name.find(Cp1251ToUtf8(part)) != std::string::npos) return true;
        return false;
    }

    // Every caption and label shows its text whole in the font the screen
    // draws it with: on one line as wide as the control, or wrapped within
    // its height.
    void LookAtTexts(HWND h) {
        std::vector<std::string> cut;
        screentest::CutTexts(presenter, h, cut);
        for (const std::string& c : cut)
            ADD_FAILURE() << c;
    }

    // A window whose contents reach past its edge (a form larger than its
    // place) shows the scroll bar that reaches them.
    void LookAtScrolling(HWND h) {
        for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(w)) continue;
            LookAtScrolling(w);
            QWidget* widget = presenter.WidgetOf(w);
            // Lists and texts scroll as the screen's own controls do.
            if (!widget || qobject_cast<QAbstractScrollArea*>(widget)) continue;
            for (int bar : {SB_HORZ, SB_VERT}) {
                SCROLLINFO si;
                si.cbSize = sizeof si;
                si.fMask = SIF_RANGE | SIF_PAGE;
                if (!::GetScrollInfo(w, bar, &si) || si.nPage == 0 || si.nMax <= si.nMin ||
                    static_cast<int>(si.nPage) > si.nMax - si.nMin)
                    continue;
                const Qt::Orientation way = bar == SB_VERT ? Qt::Vertical : Qt::Horizontal;
                bool shown = false;
                for (QScrollBar* sb : widget->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
                    shown |=
                        sb->property("ornOwnInput").toBool() && sb->orientation() == way && sb->isVisible();
                EXPECT_TRUE(shown) << "window " << ::GetDlgCtrlID(w) << " \"" << Utf8(TextOf(w))
                                   << "\" scrolls " << (bar == SB_VERT ? "down" : "across") << " ("
                                   << si.nMax - si.nMin + 1 << " in a page of " << si.nPage
                                   << ") and shows no scroll bar";
            }
        }
    }

    // A grid shows a title over every column, the title whole.
    static void LookAtGrid(orn::qt::GridView* view) {
        CGXGridCore* grid = orn::qt::GridOf(view->Window());
        if (!grid || grid->GetRowHeight(0) <= 0) return;
        for (ROWCOL c = 1; c <= grid->GetColCount(); ++c) {
            if (grid->IsColHidden(c) || grid->GetColWidth(c) <= 0) continue;
            // A double title: a column's title is in either title row, and a
            // title spread over several columns counts for each.
            bool titled = false;
            for (ROWCOL r = 0; r <= grid->GetFrozenRows() && !titled; ++r) {
                CGXRange covered;
                const ROWCOL from = grid->GetCoveredCellsRowCol(r, c, covered) ? covered.left : c;
                titled = !grid->LookupStyleRowCol(r, from).GetValue().IsEmpty();
            }
            EXPECT_TRUE(titled) << "column " << c << " of grid " << ::GetDlgCtrlID(view->Window())
                                << " has no title";
        }
        // Columns wider than the window together scroll across.
        int wide = 0;
        for (ROWCOL c = 0; c <= grid->GetColCount(); ++c)
            wide += grid->Width_LPtoDP(grid->GetColWidth(c));
        RECT client{};
        ::GetClientRect(view->Window(), &client);
        if (wide <= client.right || !(::GetWindowLong(view->Window(), GWL_STYLE) & WS_HSCROLL)) return;
        bool across = false;
        for (QScrollBar* bar : view->findChildren<QScrollBar*>())
            across |= bar->property("ornOwnInput").toBool() && bar->orientation() == Qt::Horizontal &&
                      bar->isVisible() && bar->maximum() > bar->minimum();
        EXPECT_TRUE(across) << "columns of " << wide << " px in a grid " << client.right
                            << " px wide, and no scroll bar across";
    }

    std::vector<HWND> TopLevels() const {
        std::vector<HWND> out;
        for (HWND w = ::GetWindow(frame->m_hWnd, GW_HWNDFIRST); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (::IsWindowVisible(w)) out.push_back(w);
        return out;
    }
    std::vector<HWND> Children() const {
        std::vector<HWND> out;
        for (HWND w = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (::IsWindowVisible(w)) out.push_back(w);
        return out;
    }
    // The windows a step opened (not those open before it) are looked at, then closed.
    void LookAtNewWindows(const std::vector<HWND>& topBefore, const std::vector<HWND>& childBefore,
                          const char* what) {
        Pump();
        presenter.PumpModel();
        auto isNew = [](const std::vector<HWND>& before, HWND w) {
            return std::find(before.begin(), before.end(), w) == before.end();
        };
        for (HWND w : Children())
            if (isNew(childBefore, w)) {
                Look(w, what);
                ::SendMessage(w, WM_CLOSE, 0, 0);
                Pump();
                if (::IsWindow(w)) ::DestroyWindow(w);
            }
        for (HWND w : TopLevels())
            if (isNew(topBefore, w) && w != frame->m_hWnd) {
                Look(w, what);
                ::SendMessage(w, WM_CLOSE, 0, 0);
                Pump();
                if (::IsWindow(w)) ::DestroyWindow(w);
            }
        Pump();
    }
};

TEST_F(FitTest, EveryWindowOfTheTasksAndTheJournalFitsTheScreenWhole) {
    // The main window takes the whole screen the first time.
    EXPECT_TRUE(frame->IsZoomed());
    Look(frame->m_hWnd, "the main window");
    QWidget* mainShell = presenter.WidgetOf(frame->m_hWnd)->window();
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), mainShell->frameGeometry());

    // Every task of the menu: its dialogs as they open, its windows once open.
    for (size_t i = 0; i < frame->Tasks().size(); ++i) {
        const std::vector<HWND> top = TopLevels(), children = Children();
        const std::string what = "task \"" + Utf8(frame->Tasks()[i].caption) + "\"";
        SCOPED_TRACE(what);
        frame->RunTask(i);
        LookAtNewWindows(top, children, what.c_str());
    }

    // The bank's answered list of pledge contracts of this month, without
    // which the pledged-goods statement (111) opens no form.
    {
        Date first(Date().ToLong());
        first.SetDay(1);
        char day[Date::StrSize] = {};
        CLIENT_SQUERY::sQuery list;
        list.QueryType = 113;
        list.Err.Status = 12;
        list.Officer = GetGlobalData()->CurrOfficer;
        list.AddParam(sInputParam(0, 0, "Date01", first.ToStr(day, sizeof day, DATE_DDMMYYYY)));
        ASSERT_EQ(1, list.Insert(MainConnection, 1));
        long id = list.ID;
        for (const char* line : {"Code=933", "ISO=BYN", "NameVal=Белорусский рубль", "Q=1", "Course=1",
                                 "Setup=01.01.2026", "IDDogovor=1", "NumDogovor=З-1/2023",
                                 "DateDogovor=15.03.2023", "CostDogovor=100.00", "CurrDogovor=BYN"}) {
            MainConnection->SetLangCmd(
                "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (@ID, "
                "(SELECT count(*) + 1 FROM OrnQueryAnswer WHERE QueryID = @Query), @Line)");
            MainConnection->SetParam("@ID", &id);
            MainConnection->SetParam("@Query", &id);
            MainConnection->SetParam("@Line", line);
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }

    // The journal of every query, and each type's form in new mode.
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    Look(journal->m_hWnd, "the journal");
    std::vector<CString> types;
    ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
        Look(d.hwnd(), "dialog");
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            types.push_back(list->GetItemText(i, 0));
        d.click(IDCANCEL);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    Pump();
    ASSERT_GT(types.size(), 50u);
    std::vector<std::string> noForm;
    for (const CString& type : types) {
        SCOPED_TRACE(Utf8(type));
        bool formSeen = false;
        ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemState(i, list->GetItemText(i, 0) == type ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                   LVIS_SELECTED | LVIS_FOCUSED);
            // A type the installation cannot make now (no account of its kind) is not offered.
            if (!d.isEnabled(IDOK)) {
                d.click(IDCANCEL);
                return;
            }
            ui.onAnyDialog([&](test::Dialog& form) {
                formSeen = true;
                Look(form.hwnd(), ("the form of " + Utf8(type)).c_str());
                CloseDialog(form);
            });
            d.click(IDOK);
        });
        const std::vector<HWND> top = TopLevels(), children = Children();
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        ui.onAnyDialog([this](test::Dialog& d) {
            Look(d.hwnd(), "dialog");
            CloseDialog(d);
        });
        if (!formSeen && Children().size() == children.size() && TopLevels().size() == top.size())
            noForm.push_back(Utf8(type));
        LookAtNewWindows(top, children, ("the window of " + Utf8(type)).c_str());
    }
    // The questionnaires that open on a line of the bank's register: the
    // financing questionnaire for the organisation's line and the
    // entrepreneur's, the company's particulars for its line; each dialog
    // with each of its tabs.
    MainConnection->SetLangCmd(
        "INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    MainConnection->SetLangCmd(
        "INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
        "(77, 1, 505, 1, 0), (77, 2, 505, 2, 0), (77, 3, 502, 1, 0)");
    ASSERT_EQ(1, MainConnection->ExecProc());
    const struct {
        const char *item, *caption;
        ROWCOL line; // among the picker's lines of the type
        int tabsId, tabs;
    } questionnaires[] = {
        {"505 - ", "Анкета-заявка для получения финансирования: Добавление", 1, 1001, 7},
        {"505 - ", "Анкета-заявка для получения финансирования: Добавление", 2, 1001, 4},
        {"502 - ", "Сведения о предприятии : Добавление", 1, 1004, 4},
    };
    for (const auto& q : questionnaires) {
        SCOPED_TRACE(std::string(q.item) + std::to_string(q.line));
        int tabsSeen = 0;
        ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemState(
                    i, list->GetItemText(i, 0).Find(q.item) == 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                    LVIS_SELECTED | LVIS_FOCUSED);
            d.click(IDOK);
        });
        ui.onDialog("Список доступных реестров и документов", [&](test::Dialog& d) {
            Look(d.hwnd(), "dialog");
            dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)))->SetCurrentCell(q.line, 1);
            d.click(IDOK);
        });
        ui.onDialog(q.caption, [&](test::Dialog& d) {
            HWND tabs = d.item(q.tabsId);
            const int count = static_cast<int>(::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
            for (int tab = 0; tab < count; ++tab) {
                RECT r{}; // the tab clicked
                ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
                ::SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON,
                              MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                char caption[128] = {};
                TCITEM item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption;
                item.cchTextMax = sizeof caption;
                ::SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
                Look(d.hwnd(), (std::string(q.item) + "line " + std::to_string(q.line) + ", tab \"" +
                                Utf8(caption) + "\"")
                                   .c_str());
                ++tabsSeen;
            }
            CloseDialog(d);
        });
        journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        Pump();
        EXPECT_EQ(q.tabs, tabsSeen);
    }
    ui.onAnyDialog([this](test::Dialog& d) {
        Look(d.hwnd(), "dialog");
        CloseDialog(d);
    });
    for (const std::string& t : noForm)
        std::fprintf(stderr, "no form opened in new mode for %s\n", t.c_str());
}

// A task window the user left larger on a bigger screen (1600x1000) opens
// within the main window on this one, where the screen shows it whole.
TEST_F(FitTest, ATaskWindowLeftLargerOnABiggerScreenOpensWithinTheMainWindow) {
    auto open = [&](size_t task) {
        const std::vector<HWND> before = Children();
        frame->RunTask(task);
        Pump();
        std::vector<CBaseChildFrame*> opened;
        for (HWND w : Children())
            if (std::find(before.begin(), before.end(), w) == before.end())
                if (auto* child = dynamic_cast<CBaseChildFrame*>(CWnd::FromHandlePermanent(w));
                    child && !child->GetKind().IsEmpty())
                    opened.push_back(child);
        return opened;
    };
    auto close = [&](CBaseChildFrame* child) {
        const HWND w = child->GetSafeHwnd();
        ::SendMessage(w, WM_CLOSE, 0, 0);
        Pump();
        if (::IsWindow(w)) ::DestroyWindow(w);
        Pump();
    };
    // Each window of the tasks once, to learn where it keeps its place.
    std::vector<size_t> tasks;
    for (size_t i = 0; i < frame->Tasks().size(); ++i)
        for (CBaseChildFrame* child : open(i)) {
            orn::profile::WriteInt("Windows\\" + child->GetKind(), "Left", 40);
            close(child);
            tasks.push_back(i);
        }
    ASSERT_FALSE(tasks.empty());
    bool users = false;
    for (size_t i : tasks)
        users = users || frame->Tasks()[i].caption == "Пользователи";
    EXPECT_TRUE(users) << "\"Пользователи\" keeps no place";
    RECT area{};
    ::GetClientRect(frame->m_hWndMDIClient, &area);
    for (size_t i : tasks) {
        const std::string what = "task \"" + Utf8(frame->Tasks()[i].caption) + "\"";
        SCOPED_TRACE(what);
        // Left on the bigger screen: 1560x960 at (40, 30).
        for (CBaseChildFrame* child : open(i)) {
            const CString section = "Windows\\" + child->GetKind();
            close(child);
            orn::profile::WriteInt(section, "Left", 40);
            orn::profile::WriteInt(section, "Top", 30);
            orn::profile::WriteInt(section, "Width", 1560);
            orn::profile::WriteInt(section, "Height", 960);
        }
        for (CBaseChildFrame* child : open(i)) {
            CRect r;
            child->GetWindowRect(&r);
            ::ScreenToClient(frame->m_hWndMDIClient, reinterpret_cast<POINT*>(&r.left));
            ::ScreenToClient(frame->m_hWndMDIClient, reinterpret_cast<POINT*>(&r.right));
            EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                        r.bottom <= area.bottom)
                << "at " << r.left << "," << r.top << " " << r.Width() << "x" << r.Height() << " in "
                << area.right << "x" << area.bottom;
            close(child);
        }
    }
}

// The journal opened empty sizes its columns to their titles, and to the
// texts of its rows when the first come, as wide as the screen draws them.
TEST_F(FitTest, TheJournalsColumnsShowTheirTitlesAndFirstRowsWholeOnTheScreen) {
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    ASSERT_EQ(0u, view->GetRowCount());
    // A payment order stored meanwhile comes with the next load.
    CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
    ASSERT_EQ(1, q.Insert(MainConnection, 1));
    journal->SendMessage(WM_QUERY_REFRESH);
    Pump();
    presenter.PumpModel();
    ASSERT_EQ(1u, view->GetRowCount());
    // Each shown text of the titles and the rows whole in its column.
    auto checkRows = [&] {
        int checked = 0;
        for (ROWCOL c = 1; c <= view->GetColCount(); ++c) {
            if (view->IsColHidden(c)) continue;
            const int width = view->Width_LPtoDP(view->GetColWidth(c));
            for (ROWCOL r = 0; r <= view->GetRowCount(); ++r) {
                const CGXStyle style = view->LookupStyleRowCol(r, c);
                const CString text = style.GetValue();
                // A long text (the parameters) keeps to a wide column's room.
                if (text.IsEmpty() || text.GetLength() > 40) continue;
                CGXFont font = style.GetFont();
                if (r == 0) font.SetBold(TRUE);
                const QFontMetrics fm(orn::qt::ToFont(font.GetLogFont(view->GetZoom())));
                int needed = fm.horizontalAdvance(orn::qt::ToQt(text));
                // A title that wraps: its lines within the column and the title row.
                if (style.GetWrapText()) {
                    const QRect lines =
                        fm.boundingRect(QRect(0, 0, width - 4, 10000), Qt::TextWordWrap, orn::qt::ToQt(text));
                    EXPECT_LE(lines.height() + 2, view->Height_LPtoDP(view->GetRowHeight(r)))
                        << "column " << c << ", row " << r << ": \"" << Utf8(text) << "\"";
                    needed = lines.width();
                }
                EXPECT_LE(needed, width) << "column " << c << ", row " << r << ": \"" << Utf8(text) << "\"";
                ++checked;
            }
        }
        return checked;
    };
    EXPECT_GE(checkRows(), 15);
    // Later the order is let go and a currency order is refused: the rows
    // that come and change show their types and states whole too.
    MainConnection->SetLangCmd("UPDATE OrnQuery SET Status = 17");
    ASSERT_EQ(1, MainConnection->ExecProc());
    CLIENT_SQUERY::sQuery refused;
    refused.QueryType = 18;
    refused.Err.Status = 20;
    refused.Officer = GetGlobalData()->CurrOfficer;
    refused.AddParam(sInputParam(0, 0, "N_plt", "102"));
    ASSERT_EQ(1, refused.Insert(MainConnection, 1));
    journal->SendMessage(WM_QUERY_REFRESH);
    Pump();
    presenter.PumpModel();
    ASSERT_EQ(2u, view->GetRowCount());
    EXPECT_GE(checkRows(), 20);
}

// The bank's reason of a refusal and a long type's name come with the rows of
// a journal that kept its widths from before: each shows whole within the
// window, and a text longer than the window shows whole in the cell's hint.
TEST_F(FitTest, TheBanksReasonAndLongTypeNamesShowWholeInAJournalThatKeptItsWidths) {
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    // Closed with its widths kept, as the journal is at the end of a run.
    journal->m_pDocument->m_pView->StoreParam();
    journal->DestroyWindow();
    Pump();
    auto store = [](long type, long status, const char* answer) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = status;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.IBAN = IBAN("BY71DEMO30120012345678900933");
        q.AddParam(sInputParam(0, 0, "N_plt", "101"));
        ASSERT_EQ(1, q.Insert(MainConnection, 1));
        if (!answer) return;
        long id = q.ID;
        MainConnection->SetLangCmd("UPDATE OrnQuery SET Answer = ? WHERE ID = ?");
        MainConnection->SetParam("1", answer);
        MainConnection->SetParam("2", &id);
        ASSERT_EQ(1, MainConnection->ExecProc());
    };
    const CString reason = "Отказано: сумма 999999999.00 превышает лимит банка по платежу 100000.00";
    store(9, 20, reason);
    store(200, 16, nullptr);
    journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    ASSERT_EQ(2u, view->GetRowCount());
    presenter.PumpModel();
    QCoreApplication::processEvents();
    auto* table = qobject_cast<QTableView*>(presenter.WidgetOf(view->m_hWnd));
    ASSERT_NE(nullptr, table);
    const QAbstractItemModel* m = table->model();
    auto columnOf = [&](const char* title) {
        for (int c = 1; c < m->columnCount(); ++c)
            if (m->data(m->index(0, c), Qt::DisplayRole).toString() == orn::qt::ToQt(title)) return c;
        ADD_FAILURE() << "no column " << Cp1251ToUtf8(title);
        return 0;
    };
    // Whole in its column, or (when longer than the window) whole in the hint.
    auto shown = [&](int col, const CString& text) {
        for (int r = 1; r < m->rowCount(); ++r) {
            const QModelIndex at = m->index(r, col);
            if (m->data(at, Qt::DisplayRole).toString() != orn::qt::ToQt(text)) continue;
            const int needs = QFontMetrics(m->data(at, Qt::FontRole).value<QFont>())
                                  .horizontalAdvance(orn::qt::ToQt(text)) +
                              4;
            if (needs <= table->columnWidth(col)) return std::string("whole");
            if (table->columnWidth(col) > table->viewport()->width())
                return std::string("wider than the window");
            // The hint breaks a long text into lines at its blanks.
            return m->data(at, Qt::ToolTipRole).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')) ==
                           orn::qt::ToQt(text)
                       ? std::string("in the hint")
                       : std::string("cut");
        }
        return std::string("not shown");
    };
    const int answer = columnOf("Ответ"), type = columnOf("Запрос");
    EXPECT_EQ("whole", shown(answer, reason));
    EXPECT_EQ("whole", shown(type, "Запрос на получение номеров карточек и номеров RBS"));
    // The reason is read where the window shows it: its cell wholly in sight,
    // or, cut by the window's edge, whole in the cell's hint.
    for (int r = 1; r < m->rowCount(); ++r) {
        const QModelIndex at = m->index(r, answer);
        if (m->data(at, Qt::DisplayRole).toString() != orn::qt::ToQt(reason)) continue;
        const QRect cell = table->visualRect(at);
        if (!cell.isValid() || cell.right() >= table->viewport()->width()) {
            EXPECT_EQ(orn::qt::ToQt(reason), m->data(at, Qt::ToolTipRole).toString())
                << "the reason cut by the window's edge has no hint";
        }
    }
    // The window narrowed, so that the column runs past its edge: the hint gives the reason.
    {
        CRect frameRect;
        journal->GetWindowRect(&frameRect);
        journal->SetWindowPos(nullptr, 0, 0, 420, frameRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        presenter.PumpModel();
        QCoreApplication::processEvents();
        for (int r = 1; r < m->rowCount(); ++r) {
            const QModelIndex at = m->index(r, answer);
            if (m->data(at, Qt::DisplayRole).toString() != orn::qt::ToQt(reason)) continue;
            const QRect cell = table->visualRect(at);
            if (!cell.isValid() || cell.right() >= table->viewport()->width()) {
                EXPECT_EQ(orn::qt::ToQt(reason), m->data(at, Qt::ToolTipRole).toString())
                    << "the reason cut by the window's edge has no hint";
            }
        }
        journal->SetWindowPos(nullptr, 0, 0, frameRect.Width(), frameRect.Height(),
                              SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        presenter.PumpModel();
        QCoreApplication::processEvents();
    }

    // A reason longer than the window: the column as wide as the window, the
    // whole text in its hint.
    CString longer = reason;
    while (longer.GetLength() < 240)
        longer += "; повторите платеж после уточнения реквизитов получателя";
    longer = longer.Left(240);
    store(9, 20, longer);
    journal->SendMessage(WM_QUERY_REFRESH);
    Pump();
    presenter.PumpModel();
    QCoreApplication::processEvents();
    ASSERT_EQ(3u, view->GetRowCount());
    EXPECT_EQ("in the hint", shown(answer, longer));
    EXPECT_EQ("whole", shown(answer, reason));
}

// The text viewer opens as wide as its document's longest line and as tall
// as its lines (within the screen), its row of controls whole in the
// screen's font: the print of a payment order by F4 in the journal, and a
// statement document's copy, shown from its file with the boxes of its two
// parts.
TEST_F(FitTest, TheTextViewerShowsItsDocumentsLinesAndItsControlsWhole) {
    inst.installForms();
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.IBAN = IBAN("BY71DEMO30120012345678900933");
    for (const auto& [name, value] : {std::pair{"N_plt", "101"},
                                      {"Summa", "1500.50"},
                                      {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
                                      {"NaznText", "Оплата по договору"}})
        q.AddParam(sInputParam(0, 0, name, value));
    ASSERT_EQ(1, q.Insert(MainConnection, 1));
    journal->SendMessage(WM_QUERY_REFRESH);
    Pump();
    CQueryView* view = journal->m_pDocument->m_pView;
    ASSERT_EQ(1u, view->GetRowCount());
    view->SetCurrentCell(1, 1);

    // A copy of a statement's document as its window prints it: a file whose
    // starred line begins the second part.
    const CString copy = inst.path("copy.txt");
    {
        std::string text = "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 12" + std::string(60, ' ') + "0401060 Экз. 1\r\n";
        for (int i = 0; i < 30; ++i)
            text += "Строка " + std::to_string(i) + " " + std::string(100, '-') + "|\r\n";
        text += "*ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 12 Экз. 2\r\n";
        std::ofstream(copy.GetString(), std::ios::binary) << Cp1251ToCp866(text); // as the bank's files come
    }
    const struct {
        const char* what;
        bool parts;
        std::function<void()> open;
    } viewers[] = {
        {"the print of an order", false, [&] { journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0); }},
        {"a statement document's copy", true, [&] { FileDocShowDialogExt(copy, frame, 1, 0); }},
    };
    for (const auto& v : viewers) {
        SCOPED_TRACE(v.what);
        int shown = 0;
        ui.onDialog(IDD_DOCSHOW, [&](test::Dialog& d) {
            ++shown;
            Look(d.hwnd(), v.what);
            LookAtTexts(d.hwnd());
            EXPECT_EQ(v.parts, ::IsWindowVisible(d.item(IDC_DS_PART2)) != 0);
            // The parts' boxes with their marks and texts as the screen's style draws them.
            for (int id : {IDC_DS_PART1, IDC_DS_PART2})
                if (auto* box = qobject_cast<QCheckBox*>(presenter.WidgetOf(d.item(id)));
                    box && box->isVisible()) {
                    EXPECT_LE(box->sizeHint().width(), box->width())
                        << "the box \"" << box->text().toStdString() << "\"";
                }
            // Every line whole across, and every line down unless the
            // window takes the screen's height.
            auto* text = qobject_cast<QPlainTextEdit*>(presenter.WidgetOf(d.item(IDC_DS_TEXT)));
            ASSERT_NE(nullptr, text);
            const QFontMetrics metrics(text->font());
            const QStringList lines = text->toPlainText().split('\n');
            EXPECT_GT(lines.size(), 20) << "the document's lines";
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            const QRect shell = text->window()->frameGeometry();
            const int room =
                text->viewport()->width() - 2 * static_cast<int>(text->document()->documentMargin());
            if (shell.width() < screen.width()) {
                EXPECT_LE(widest, room) << "the longest line of " << widest << " px in a text " << room
                                        << " px wide, in a window of " << shell.width();
            }
            const int tall = lines.size() * metrics.lineSpacing();
            if (shell.height() < screen.height()) {
                EXPECT_LE(tall, text->viewport()->height())
                    << lines.size() << " lines in a text " << text->viewport()->height() << " px high";
            }
            d.close();
        });
        v.open();
        Pump();
        EXPECT_EQ(1, shown);
    }
}

// The "Подписи" cell has a background of its own, green for "все" and
// orange for "требуются": its text reads on it whatever colour the row's
// state gives the row's other cells, in the grid's drawing and on the screen.
TEST_F(FitTest, TheSignaturesCellsTextReadsOnItsBackground) {
    const struct {
        long status, errorType, signState;
    } rows[] = {
        {12, 0, 1},  // a green row
        {4, 0, 1},   // green too
        {17, 0, 1},  // dark blue
        {16, 0, 1},  // black
        {30, 0, -1}, // light blue on orange
        {16, 2, -1}, // refused: dark red
        {1, 0, -1},  // teal
    };
    for (const auto& r : rows) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 9;
        q.Err.Status = r.status;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.AddParam(sInputParam(0, 0, "N_plt", "101"));
        ASSERT_EQ(1, q.Insert(MainConnection, 1));
        const std::string update = "UPDATE OrnQuery SET Status = " + std::to_string(r.status) +
                                   ", ErrorType = " + std::to_string(r.errorType) +
                                   " WHERE ID = " + std::to_string(q.ID);
        MainConnection->SetLangCmd(update.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
        // The installation's rule asks for the first signature with right 1:
        // given, all are there; a second signature alone leaves it required.
        const std::string sign = "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" +
                                 std::to_string(q.ID) + ", 0, '1', " + (r.signState > 0 ? "0" : "1") +
                                 ", '')";
        MainConnection->SetLangCmd(sign.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    ASSERT_EQ(std::size(rows), view->GetRowCount());
    presenter.PumpModel();
    QCoreApplication::processEvents();
    presenter.Sync();

    // How far apart two colours look: 4.5 and more reads as text.
    auto contrast = [](COLORREF a, COLORREF b) {
        auto luminance = [](COLORREF c) {
            auto channel = [](int v) {
                const double x = v / 255.0;
                return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
                   0.0722 * channel(GetBValue(c));
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The grid's drawing: each signatures text and the fill under it.
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(view->m_hWnd);
    const orn::gdi::Recording picture = orn::gdi::Picture(view->m_hWnd);
    const orn::gdi::Canvas canvas = picture.Render();
    int drawn = 0;
    for (const orn::gdi::Operation* op : picture.Texts()) {
        if (op->text != "все" && op->text != "требуются") continue;
        ++drawn;
        const COLORREF under =
            canvas.At((op->rect.left + op->rect.right) / 2, (op->rect.top + op->rect.bottom) / 2);
        EXPECT_EQ(op->text == "все" ? RGB(0, 157, 0) : RGB(255, 160, 66), under) << Utf8(op->text);
        EXPECT_GE(contrast(op->textColor, under), 4.5)
            << "\"" << Utf8(op->text) << "\" drawn in " << std::hex << op->textColor << " on " << under;
    }
    EXPECT_EQ(static_cast<int>(std::size(rows)), drawn) << picture.Describe();
    // The screen's table: the same cells in the same colours.
    auto* table = presenter.WidgetOf(view->m_hWnd)->findChild<QTableView*>();
    if (!table) table = qobject_cast<QTableView*>(presenter.WidgetOf(view->m_hWnd));
    ASSERT_NE(nullptr, table);
    ROWCOL signatures = 0;
    for (ROWCOL c = 1; c <= view->GetColCount(); ++c)
        if (view->LookupStyleRowCol(0, c).GetValue() == "Подписи") signatures = c;
    ASSERT_NE(0u, signatures);
    for (ROWCOL r = 1; r <= view->GetRowCount(); ++r) {
        const QModelIndex cell = table->model()->index(static_cast<int>(r), static_cast<int>(signatures));
        auto colour = [&cell](int role) {
            const QColor c = cell.data(role).value<QColor>();
            return RGB(c.red(), c.green(), c.blue());
        };
        const QString shown = cell.data(Qt::DisplayRole).toString();
        EXPECT_FALSE(shown.isEmpty()) << "row " << r;
        SCOPED_TRACE(shown.toStdString());
        EXPECT_GE(contrast(colour(Qt::ForegroundRole), colour(Qt::BackgroundRole)), 4.5);
    }
}

// The check on closing with documents waiting: its sentences and its list
// whole in the screen's font.
TEST_F(FitTest, TheExitCheckShowsItsSentencesAndListWhole) {
    for (const auto& [id, type] :
         {std::pair{1, 9}, {2, 9}, {3, 500}, {4, 18}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}) {
        const std::string text = "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES (" +
                                 std::to_string(id) + ", " + std::to_string(type) + ", 30, " +
                                 std::to_string(GetGlobalData()->CurrOfficer) +
                                 ", '2026-12-01 10:00:00.000')";
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    int shown = 0;
    ui.onDialog("Проверка", [&](test::Dialog& d) {
        ++shown;
        Look(d.hwnd(), "dialog");
        d.click(IDOK); // the journal instead: the host stays
    });
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(1, shown);
}

// The prints of the documents a client and a clerk read most, with values as
// long as their parameters allow, in the text viewer of F4: every line within
// the form's 80 characters and whole across the viewer. ORN_TEST_PICTURES
// keeps each as "print-<type>.png".
TEST_F(FitTest, TheMainDocumentsPrintsWithTheirLongestValuesReadWholeInTheViewer) {
    inst.installForms();
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    std::string employees;
    for (int i = 1; i <= 35; ++i)
        employees += "Npp1=" + std::to_string(i) +
                     "~Name1=СОТРУДНИКОВА-ПЕРЕВОЗЧИКОВА АНАСТАСИЯ ВЛАДИМИРОВНА " + std::to_string(i) +
                     "~Nch1=BY71DEMO3012001234567890" + std::to_string(1000 + i) +
                     "~Sum1=" + std::to_string(1000 + i) + ".50~TypeAccount=карточный~";
    const std::string payee = "ОТКРЫТОЕ АКЦИОНЕРНОЕ ОБЩЕСТВО \"МИНСКИЙ ЗАВОД ИЗМЕРИТЕЛЬНЫХ ПРИБОРОВ И "
                              "АВТОМАТИКИ ИМЕНИ ГЕРОЕВ ТРУДА\" (ОАО \"МЗИПА\")";
    const std::string letter =
        "Просим сообщить, поступили ли на наш счет денежные средства по договору поставки N 17/2026 от "
        "12 января 2026 г. в сумме 1 234 567,89 белорусских рублей, и в случае их поступления зачислить их "
        "на текущий счет без задержки, о чем уведомить нас письмом.";
    const struct {
        long type;
        std::vector<std::pair<std::string, std::string>> params;
    } documents[] = {
        {9,
         {{"N_plt", "4711"},
          {"DatePlt", "28.09.2026"},
          {"004", "1234567890123.45"},
          {"KorName", payee},
          {"KorAcc", "BY20DEMO30120000000000000933"},
          {"UNNRec", "100123457"},
          {"NaznText", "Оплата по договору поставки измерительных приборов N 17/2026 от 12.01.2026 за "
                       "второй квартал 2026 года, в том числе НДС 20%"}}},
        {65,
         {{"003", "28.09.2026"},
          {"Amount", "1234567890123.45"},
          {"BankAppFace1", "Заместитель Председателя Правления"},
          {"BankFace1", "Константинопольский Александр Владимирович"},
          {"Period", "на период с 1 октября 2026 г. по 31 декабря 2026 г. включительно, для выплаты "
                     "заработной платы работникам предприятия за сентябрь, октябрь и ноябрь 2026 года"},
          {"_Table",
           "nPP=1~Month=Октябрь~MonthN=10~Year=2026~Amount=150000.00~nPP=2~Month=Ноябрь~MonthN=11~"
           "Year=2026~Amount=175000.50~nPP=3~Month=Декабрь~MonthN=12~Year=2026~Amount=200000.00~"}}},
        {168,
         {{"NumGuaranty", "ДП-2026/0457/BY-MINSK-01"},
          {"DateGuaranty", "28.09.2026"},
          {"PrincipalName", payee},
          {"BenefName", "ASSOCIATION OF INTERNATIONAL ROAD CARRIERS \"BAMAP\", REPUBLIC OF BELARUS"},
          {"AmountCifr", "1234567890123.45"},
          {"Doc", "Дополнительное соглашение N 3 от 15.09.2026 к договору о выдаче банковской гарантии "
                  "N 457 от 02.02.2026"}}},
        {201,
         {{"Date", "28.09.2026"},
          {"Subject", "О поступлении денежных средств по договору поставки N 17/2026"},
          {"Text", letter}}},
        {208, {{"Date", "28.09.2026"}, {"_Table", employees}}},
        {245,
         {{"003", "28.09.2026"},
          {"CardAcc", "BY71DEMO30120012345678900933"},
          {"ContractNum1", "900"},
          {"ContractNum2", "-C-"},
          {"ContractNum3", "123456789"},
          {"ContractNumFull", "900-C-123456789"},
          {"_Table", "tPP=1~tFIO1=КОНСТАНТИНОПОЛЬСКИЙ А.В.~tRBS1=1234567890123~tFIO2=ПЕТРОВА-ВОДКИНА Е.С.~"
                     "tRBS2=9876543210987~tSUM=1500.00~tISO=933~tSUMSP=одна тысяча пятьсот~tPP=2~"
                     "tFIO1=ИВАНОВ И.И.~tRBS1=1111222233334~tFIO2=СИДОРОВ С.С.~tRBS2=5555666677778~"
                     "tSUM=250.75~tISO=933~tSUMSP=двести пятьдесят~"}}},
    };
    for (const auto& doc : documents) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = doc.type;
        q.Err.Status = 16;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.IBAN = IBAN("BY71DEMO30120012345678900933");
        for (const auto& [name, value] : doc.params)
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        ASSERT_EQ(1, q.Insert(MainConnection, 1)) << doc.type;
    }
    journal->SendMessage(WM_QUERY_REFRESH);
    Pump();
    CQueryView* view = journal->m_pDocument->m_pView;
    ASSERT_EQ(std::size(documents), view->GetRowCount());
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        CLIENT_SQUERY::sQuery q;
        ASSERT_TRUE(journal->m_pDocument->GetQuery(view->RowToIndex(row), &q));
        SCOPED_TRACE("type " + std::to_string(q.QueryType));
        view->SetCurrentCell(row, 1);
        view->SelectRange(CGXRange().SetRows(1, view->GetRowCount()), FALSE);
        view->SelectRange(CGXRange().SetRows(row, row));
        int shown = 0;
        ui.onDialog(IDD_DOCSHOW, [&](test::Dialog& d) {
            ++shown;
            Look(d.hwnd(), ("the print of " + std::to_string(q.QueryType)).c_str());
            auto* text = qobject_cast<QPlainTextEdit*>(presenter.WidgetOf(d.item(IDC_DS_TEXT)));
            ASSERT_NE(nullptr, text);
            const QFontMetrics metrics(text->font());
            const int room =
                text->viewport()->width() - 2 * static_cast<int>(text->document()->documentMargin());
            for (const QString& line : text->toPlainText().split('\n')) {
                EXPECT_LE(line.size(), 80) << line.toStdString();
                EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
            }
            if (const char* keep = std::getenv("ORN_TEST_PICTURES"))
                presenter.WritePicture(d.hwnd(), QString::fromUtf8(keep) + "/print-" +
                                                     QString::number(q.QueryType) + ".png");
            d.close();
        });
        journal->SendMessage(WM_COMMAND, ID_Q_PRINT, 0);
        Pump();
        EXPECT_EQ(1, shown);
        ui.onDialog(IDD_DOCSHOW, nullptr);
    }
}

} // namespace
