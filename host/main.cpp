// OrnClient: the host shell. On a desktop it shows the system's windows
// through the Qt presenter; without a display it can write pictures of them.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery.h"
#include "mainframe.h"
#include "resource.h"
#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
#include "session.h"

namespace {

void Usage() {
    std::fputs("usage: OrnClient [--picture <folder>]\n"
               "  --picture <folder>  write pictures of the main window and the field gallery\n"
               "                      as PNG files into the folder (no display needed)\n",
               stderr);
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Pictures of the shell's windows as the user would see them; nobody answers
// boxes here, so the unattended driver stays in place.
int WritePictures(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "OrnClient: cannot make the folder %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    orn::qt::Presenter presenter;
    Session session;
    session.Open();
    bool ok = true;
    MainFrame* frame = MainFrame::Open(nullptr);
    if (!frame) return 1;
    presenter.PumpModel();
    ok &= presenter.WritePicture(frame->m_hWnd, QDir(folder).filePath(QStringLiteral("main.png")));
    GalleryDialog gallery(frame);
    if (!gallery.Create(IDD_GALLERY, frame)) return 1;
    gallery.ShowWindow(SW_SHOW);
    presenter.PumpModel();
    ok &= presenter.WritePicture(gallery.m_hWnd, QDir(folder).filePath(QStringLiteral("gallery.png")));
    gallery.DestroyWindow();
    frame->DestroyWindow();
    std::fprintf(stderr, "OrnClient: pictures %s in %s\n", ok ? "written" : "NOT all written",
                 folder.toLocal8Bit().constData());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QString pictures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc) {
            pictures = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }
    if (!pictures.isEmpty()) {
        // Pictures need no screen: Qt draws into memory.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!HasDisplay()) {
        std::fputs("OrnClient: no display ($DISPLAY or $WAYLAND_DISPLAY); "
                   "use --picture <folder> to get pictures of the windows\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    // The model decides when the program ends (its main window is gone), not Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    CWinApp winApp("Клиент-банк");
    orn::ui::SetAppTitle("Клиент-банк");
    if (!pictures.isEmpty()) return WritePictures(pictures);

    orn::qt::Presenter presenter;
    orn::qt::ScreenDriver driver(presenter);
    Session session;
    session.Open();
    MainFrame* frame = MainFrame::Open([] { QApplication::quit(); });
    if (!frame) return 1;
    winApp.m_pMainWnd = frame;
    const int code = app.exec();
    winApp.m_pMainWnd = nullptr;
    return code;
}
