// Kaldrin: the unattended agent. It takes no arguments. On a desktop its
// window and tray icon are shown; without a display it runs headless, as a
// service, and tells on its standard error what it does and what fails. A
// start-up that fails ends the program with the exit code 1.
#include <cstdlib>

#include "application.h"
#include "msgboxpatch.h"
#include "platform/marvosql/marvosql.h"

#ifdef ORN_HAVE_QTPRESENTER
#include <QApplication>

#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
#endif

namespace {

int RunAgent(bool unattended) {
    // A session, then its export, one at a time: on a server the agent holds
    // one of its connections, and its sessions work on it alone.
    MarvoSql::KeepToMainConnection(true);
    CAgentApp app;
    app.SetUnattended(unattended);
    SetAgentConsole(unattended);
    try {
        app.InitInstance();
    } catch (...) {
    }
    const int code = app.ExitInstance();
    SetAgentConsole(false);
    return app.StartFailed() ? 1 : code;
}

#ifdef ORN_HAVE_QTPRESENTER
bool AgentHasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef ORN_HAVE_QTPRESENTER
    if (AgentHasDisplay()) {
        QApplication qapp(argc, argv);
        // The model ends the program (its dialog ends), not the last Qt window closing.
        QApplication::setQuitOnLastWindowClosed(false);
        orn::qt::Presenter presenter;
        orn::qt::ScreenDriver screen(presenter);
        SetAgentScreen(&screen);
        const int code = RunAgent(false);
        SetAgentScreen(nullptr);
        return code;
    }
#endif
    (void)argc;
    (void)argv;
    return RunAgent(true);
}
