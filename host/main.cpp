// OrnClient: the host shell. On a desktop it shows the system's windows
// through the Qt presenter; without a display it can write pictures of them.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifdef ORN_HAVE_TOOLSCOMMON
#include "tools/common/closehost.h"
#endif
#include "gallery.h"
#include "mainframe.h"
#include "resource.h"
#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
#include "session.h"
#include "platform/win/module.h"
#ifdef ORN_HAVE_PLUGINLIB
#include "platform/marvosql/marvosql.h"
#include "querytype.h"
#endif

namespace {

#ifdef ORN_HOST_RIBBON
// The ribbon edition: its journal windows are the ribbon journal's, under the ribbon.
const char* const kProgram = "OrnClientRB";
const char* const kJournalModule = "Soltrevin.dll";
#else
const char* const kProgram = "OrnClient";
const char* const kJournalModule = "Raventhal.dll";
#endif

void Usage() {
    std::fprintf(stderr, "usage: %s [--picture <folder> [--user <name>]]\n", kProgram);
    std::fputs("  --picture <folder>  write pictures of the main window and the field gallery\n"
               "                      as PNG files into the folder (no display needed)\n"
               "  --user <name>       log on as the user first (the password is read from the\n"
               "                      standard input; on a first logon the new one twice) and\n"
               "                      add a picture of the journal of letters to the bank\n",
               stderr);
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The journal of letters to the bank (type 201) opened as its task does,
// once its worker has read the queries.
bool WriteJournalPicture(orn::qt::Presenter& presenter, MainFrame* frame, const QString& folder) {
#ifdef ORN_HAVE_PLUGINLIB
    HMODULE journal = LoadLibrary(kJournalModule);
    using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
    auto run = journal ? reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery")) : nullptr;
    if (!run) return false;
    sQueryType type;
    type.QueryType = 201;
    type.Load(MainConnection);
    CFrameWnd* window = run(type, frame, FALSE, TRUE);
    if (!window) return false;
    window->ShowWindow(SW_MAXIMIZE);
    // The journal is read by a worker: the messages it sends are pumped until it ends.
    for (int i = 0; i < 2000; ++i) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        const CString status = window->GetMessageText();
        if (status == "Готово!") break;
        ::WaitMessage();
    }
    presenter.PumpModel();
    const bool ok =
        presenter.WritePicture(frame->m_hWnd, QDir(folder).filePath(QStringLiteral("journal.png")));
    window->DestroyWindow();
    return ok;
#else
    return false;
#endif
}

// Pictures of the shell's windows as the user would see them; nobody answers
// boxes here, so the unattended driver stays in place.
int WritePictures(const QString& folder, const std::string& user) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "OrnClient: cannot make the folder %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    orn::qt::Presenter presenter;
    Session session;
    // Without a logon nothing of the installation is opened.
    if (!user.empty()) {
        if (!session.Open() || !session.LogOn(user, std::cin) || !session.Start()) {
            std::fputs("OrnClient: the logon was refused\n", stderr);
            return 3;
        }
    }
    bool ok = true;
    MainFrame* frame = MainFrame::Open(nullptr);
    if (!frame) return 1;
    AfxGetApp()->m_pMainWnd = frame;
    presenter.PumpModel();
    ok &= presenter.WritePicture(frame->m_hWnd, QDir(folder).filePath(QStringLiteral("main.png")));
    if (!user.empty()) ok &= WriteJournalPicture(presenter, frame, folder);
    GalleryDialog gallery(frame);
    if (!gallery.Create(IDD_GALLERY, frame)) return 1;
    gallery.ShowWindow(SW_SHOW);
    presenter.PumpModel();
    ok &= presenter.WritePicture(gallery.m_hWnd, QDir(folder).filePath(QStringLiteral("gallery.png")));
    gallery.DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    frame->DestroyWindow();
    std::fprintf(stderr, "OrnClient: pictures %s in %s\n", ok ? "written" : "NOT all written",
                 folder.toLocal8Bit().constData());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QString pictures;
    std::string user;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc) {
            pictures = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--user") == 0 && i + 1 < argc) {
            user = argv[++i];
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
    winApp.m_pszExeName = kProgram;
    orn::ui::SetAppTitle("Клиент-банк");
    if (!pictures.isEmpty()) return WritePictures(pictures, user);

    orn::qt::Presenter presenter;
    orn::qt::ScreenDriver driver(presenter);
    Session session;
    // No window of the installation opens before its user has logged on.
    if (!session.Open() || !session.LogOn() || !session.Start()) return 1;
    bool closed = false;
    MainFrame* frame = MainFrame::Open([&closed] {
        closed = true;
        QApplication::quit();
    });
    if (!frame) return 1;
    winApp.m_pMainWnd = frame;
#ifdef ORN_HAVE_TOOLSCOMMON
    // The backup program asks the shell to close as the user closes it, so
    // that the shell asks and saves what it would; it is never killed.
    const HWND mainWindow = frame->m_hWnd;
    orn::tools::AcceptCloseRequests([mainWindow] { ::PostMessage(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0); });
#endif
    frame->CheckIbanMigration();
    // The migration may have closed the shell for its hand-over already.
    const int code = closed ? 0 : app.exec();
    winApp.m_pMainWnd = nullptr;
    return code;
}
