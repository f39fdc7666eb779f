// Kaldrin: the unattended agent. It takes no arguments. On a desktop its
// window and tray icon are shown; without a display it runs headless, as a service.
#include <cstdlib>

#include "application.h"
#include "msgboxpatch.h"

#ifdef ORN_HAVE_QTPRESENTER
#include <QApplication>

#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
#endif

namespace {

int RunAgent() {
    CAgentApp app;
    try {
        app.InitInstance();
    } catch (...) {
    }
    return app.ExitInstance();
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
        const int code = RunAgent();
        SetAgentScreen(nullptr);
        return code;
    }
#endif
    (void)argc;
    (void)argv;
    return RunAgent();
}
