// The agent's window on the screens its users have, 1600x1000 and 1280x800,
// through the Qt presenter: its labels whole, and what it says of a missing
// settings file or a failed session shown whole in its box, without scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <memory>
#include <string>
#include <vector>

#include "agent/agentdlg.h"
#include "agent/application.h"
#include "agent/msgboxpatch.h"
#include "agent/resource.h"
#include "agent/settingssheet.h"
#include "host/tests/screen/cuttexts.h"
#include "host/tests/screen/screensize.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"

namespace {

class Application : public ::testing::Environment {
public:
    void TearDown() override { screentest::TheApplication().reset(); }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Application);

struct Screen {
    int width, height;
};

// The screen comes before the presenter that shows on it.
struct ScreenFirst : ::testing::TestWithParam<Screen> {
    ScreenFirst() { screentest::UseScreen(GetParam().width, GetParam().height, "kaldrin_screen_tests"); }
};

class AgentOnScreen : public ScreenFirst {
protected:
    test::Installation inst; // no "Kaldrin.ini": the agent as a fresh installation starts it
    test::ScriptedUi ui;
    orn::qt::Presenter presenter;
    CAgentApp app;
    // Made once the program is prepared: it reads the settings as it is made.
    std::unique_ptr<CAgentDlg> made;
    CAgentDlg& window() { return *made; }

    void SetUp() override {
        ASSERT_EQ(QRect(0, 0, GetParam().width, GetParam().height),
                  QGuiApplication::primaryScreen()->availableGeometry());
        ASSERT_EQ(1, app.Prepare());
        made = std::make_unique<CAgentDlg>();
        ASSERT_TRUE(window().Create(IDD_AGENT));
        app.m_pMainWnd = made.get();
        window().ShowWindow(SW_SHOW);
        Show();
    }
    void TearDown() override {
        if (made && made->m_hWnd) made->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    void Show() {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
    }
    // What the window's box of the failure shows, or why it does not show it whole.
    void ExpectFailureWhole() {
        auto* box =
            qobject_cast<QPlainTextEdit*>(presenter.WidgetOf(window().GetDlgItem(IDC_FAILURE)->m_hWnd));
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(0, box->verticalScrollBar()->maximum())
            << "the text needs scrolling in its box of " << box->viewport()->height() << " px: \""
            << box->toPlainText().toStdString() << "\"";
        // The box and the window stay on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect shown(box->mapToGlobal(QPoint(0, 0)), box->size());
        EXPECT_TRUE(screen.contains(shown)) << shown.y() << "+" << shown.height();
        std::vector<std::string> cut;
        screentest::CutTexts(presenter, window().m_hWnd, cut);
        for (const std::string& c : cut)
            ADD_FAILURE() << c;
    }
};

CString Status(CAgentDlg& window) {
    CString status;
    window.GetDlgItemText(IDC_STATUS, status);
    return status;
}

// A fresh installation's agent names its missing settings file, the file's
// path and the window that makes it; "Старт" adds why the session failed.
TEST_P(AgentOnScreen, WithoutItsSettingsFileItsWindowShowsWhyWhole) {
    ASSERT_EQ(CString("Нет настроек"), Status(window()));
    ExpectFailureWhole();
    window().StartSession();
    Show();
    ASSERT_EQ(CString("Сеанс не выполнен"), Status(window()));
    ExpectFailureWhole();
}

// "Параметры" names the embedded database by the whole path of its file.
TEST_P(AgentOnScreen, TheSettingsShowTheDatabasesPathWhole) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "a database server is named by the installation's list";
    // As long as a user's demo installation makes it ("/home/user/orndemo/client/data/client.db").
    test::TempDir home("orn");
    const CString file = home.path("orndemo/client/data/client.db");
    inst.writeIni("Setup.ini", "Database", "File", file);
    SetAgentScreen(&ui);
    struct Off {
        ~Off() { SetAgentScreen(nullptr); }
    } off;
    bool shown = false;
    ui.onDialog("Настройка параметров", [&](test::Dialog& d) {
        shown = true;
        Show();
        auto* combo = qobject_cast<QComboBox*>(presenter.WidgetOf(d.item(IDC_AP_SERVER)));
        if (!combo) {
            ADD_FAILURE() << "the server's list is not on the screen";
        } else {
            const QString path = combo->currentText();
            EXPECT_EQ(orn::qt::ToQt(file), path);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room =
                combo->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                    .width();
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(path), room) << path.toStdString();
        }
        d.click(IDCANCEL);
    });
    window().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(shown);
}

// Its settings made, a refused password is told whole, and so is the exit
// timer's longest label.
class AgentWithSettingsOnScreen : public AgentOnScreen {
protected:
    void SetUp() override {
        inst.writeIni("Kaldrin.ini", "Connect", "FromKey", "0");
        inst.writeIni("Kaldrin.ini", "Connect", "Login", "admin");
        inst.writeIni("Kaldrin.ini", "Connect", "Password", "wrong-password");
        inst.writeIni("Kaldrin.ini", "Timer", "Enable", "1");
        inst.writeIni("Kaldrin.ini", "Timer", "Value", "30");
        inst.writeIni("Kaldrin.ini", "Timer", "Type", "0");
        AgentOnScreen::SetUp();
    }
};

TEST_P(AgentWithSettingsOnScreen, AFailedSessionIsToldWhole) {
    window().StartSession();
    Show();
    ASSERT_EQ(CString("Сеанс не выполнен"), Status(window()));
    CString label;
    window().GetDlgItemText(IDC_REMAINING_LABEL, label);
    EXPECT_EQ(CString("Время до завершения работы (мин.):"), label);
    ExpectFailureWhole();
}

const auto kScreens = ::testing::Values(Screen{1600, 1000}, Screen{1280, 800});
std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
INSTANTIATE_TEST_SUITE_P(Screens, AgentOnScreen, kScreens, ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, AgentWithSettingsOnScreen, kScreens, ScreenName);

} // namespace
