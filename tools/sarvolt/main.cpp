// Sarvolt: the database backup program. Started with "/" and the client key
// (else the key is "Setup.ini" [Passport] "MFO"); it asks the client program
// to close and packs the database into the archive the user names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>

#include "backupdlg.h"
#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
#include "platform/win/path.h"

int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(w && *w)) {
        std::fputs("Sarvolt: no display ($DISPLAY or $WAYLAND_DISPLAY)\n", stderr);
        return 2;
    }
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CWinApp app("Sarvolt");
    orn::qt::Presenter presenter;
    orn::qt::ScreenDriver screen(presenter);
    AfxSetResourceHandle(SarvoltInstance());
    CBackupDlg dialog(ClientKeyFromCommandLine(orn::path::FromNative(line)));
    app.m_pMainWnd = &dialog;
    const INT_PTR result = dialog.DoModal();
    app.m_pMainWnd = nullptr;
    return result == IDOK ? 0 : 1;
}
