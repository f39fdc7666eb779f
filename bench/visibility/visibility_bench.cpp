// Opens "Видимость документов пользователей" of the administrator as he does:
// the users window through its module's entry point, his row chosen, the
// window's command; timed from the command until the window says "Готово!"
// with every query type a row and the screen (Qt's offscreen platform at
// 1280x800) shows it. The first opening, then the mean of the next ones
// (each closed before the next), against one plain read of the rows.
//
//   visibility_bench [openings]
#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/qt/presenter.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "testing/installation.h"
#include "testing/tempdir.h"

namespace {

using orn::bench::Clock;
using orn::bench::Seconds;

// Delivers the window messages and brings the screen up to date until done() holds.
template <class Done> bool PumpUntil(orn::qt::Presenter& presenter, Done done) {
    // The condition is tested a second time before WaitMessage because the messages just handled
    // may already have fulfilled it; waiting then could block with nothing more to come. The two
    // passes after the loop draw what the model reached, so a caller's clock includes the picture
    // on the screen.
    const auto start = Clock::now();
    while (!done()) {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        if (Seconds(start) > 120) return false;
        if (!done()) ::WaitMessage();
    }
    presenter.Sync();
    QCoreApplication::processEvents();
    return true;
}

// A null frame or one of another class fails the cast and counts as not ready, so this may be
// asked before the window exists.
bool Ready(CFrameWnd* frame) {
    auto* base = dynamic_cast<CBaseChildFrame*>(frame);
    return base && base->GetStatusText() == "Готово!";
}

} // namespace

int main(int argc, char** argv) {
    // Text that is no number, zero and negative values all become one opening, so the loop below
    // runs at least once.
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    test::TempDir screenDir;
    const std::string config = screenDir.native("screen.json");
    // The screen description must be written and closed, and the platform variable set, before
    // QApplication is constructed, since Qt loads its platform plug-in there.
    QFile f(QString::fromStdString(config));
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 800,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    // Qt keeps references to the count and the array it is given, so both are locals that outlive
    // qapp. The program's own argument is not passed on to it.
    int qargc = 1;
    char name[] = "visibility_bench";
    char* qargv[] = {name, nullptr};
    QApplication qapp(qargc, qargv);

    test::Installation inst;
    CWinApp app("visibility_bench");
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "visibility_bench: no database\n");
        return 1;
    }
    sql.SetUser("admin"); // the installation's administrator, as his logon leaves it
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GetGlobalData()->CurrOfficer = 1;
    GetGlobalData()->OperDate = Date();
    orn::qt::Presenter presenter;
    auto* main = new CMDIFrameWnd;
    main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800));
    main->ShowWindow(SW_SHOWMAXIMIZED);
    app.m_pMainWnd = main;
    HMODULE users = LoadLibrary("Wistromel.dll");
    using PFN_USERS = CFrameWnd* (*)();
    // A missing module, a missing entry point and a null frame all end as a null usersFrame, and
    // the one check below reports them together.
    auto open = users ? reinterpret_cast<PFN_USERS>(GetProcAddress(users, "MainUsersEdit")) : nullptr;
    CFrameWnd* usersFrame = open ? open() : nullptr;
    if (!usersFrame || !PumpUntil(presenter, [&] { return Ready(usersFrame); })) {
        std::fprintf(stderr, "visibility_bench: the users window did not open\n");
        return 1;
    }
    // The tree is looked up only after the window reported ready. Child 1 of the splitter is cast
    // without a check, so it has to be the tree control.
    CWnd* splitter = usersFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    auto* tree = splitter
                     ? static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(splitter->GetSafeHwnd(), 1)))
                     : nullptr;
    HTREEITEM admin = tree ? tree->GetRootItem() : nullptr;
    // Goes to the first child where there is one and otherwise to the next sibling, without
    // climbing back to a parent, so the row must lie on that path. Matching "1 - " at position 0
    // keeps a row such as "11 - ..." from being taken.
    while (admin && std::string(tree->GetItemText(admin)).rfind("1 - ", 0) != 0)
        admin = tree->GetChildItem(admin) ? tree->GetChildItem(admin) : tree->GetNextSiblingItem(admin);
    if (!admin) {
        std::fprintf(stderr, "visibility_bench: no administrator in the users window\n");
        return 1;
    }
    long types = 0;
    const auto readStart = Clock::now();
    // The count arrives in types through the binding, which is why the fetch loop has an empty
    // body. Results that are not rows are passed over.
    sql.SetLangCmd("SELECT count(*) FROM OrnQueryTypes");
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&types);
            while (sql.Fetch()) {
            }
        }
    const double readTime = Seconds(readStart);

    double first = 0, rest = 0, worst = 0;
    for (int i = 0; i < openings; ++i) {
        // Choosing the row and giving the focus come before the clock starts, so only the command
        // and what follows it are timed.
        tree->SelectItem(admin);
        tree->SetFocus();
        const auto start = Clock::now();
        tree->SendMessage(WM_COMMAND, 100, 0); // "Видимость документов пользователей"
        CFrameWnd* window = nullptr;
        const bool shown = PumpUntil(presenter, [&] {
            // Whichever active child is not the users window is taken for the new one. That holds
            // only if the window of the previous round is gone, which the wait at the end of the
            // loop sees to.
            auto* active = dynamic_cast<CMDIFrameWnd*>(main)->MDIGetActive();
            if (active && active != usersFrame) window = active;
            return window && Ready(window);
        });
        const double took = Seconds(start);
        if (!shown) {
            std::fprintf(stderr, "visibility_bench: the visibility window did not open\n");
            return 1;
        }
        (i == 0 ? first : rest) += took;
        // The first opening is kept out of the slowest value as it is kept out of the mean.
        if (i > 0) worst = std::max(worst, took);
        window->SendMessage(WM_CLOSE);
        // Closing is waited for outside the measured time. A destroyed window, no active child at
        // all, or the users window being active again each end the wait.
        PumpUntil(presenter, [&] {
            return !::IsWindow(window->GetSafeHwnd()) || !main->MDIGetActive() ||
                   main->MDIGetActive() == usersFrame;
        });
    }
    // With 10 openings, rest holds the sum of 9 and is divided by 9. With a single opening there
    // is nothing to average, and the first time stands in, which also avoids a division by zero.
    const double mean = openings > 1 ? rest / (openings - 1) : first;
    std::printf("visibility window of %ld types, first opening:   %.3f s\n", types, first);
    std::printf("visibility window, mean of the next %d openings: %.3f s (slowest %.3f s)\n", openings - 1,
                mean, worst);
    std::printf("plain count of the types:                      %.4f s\n", readTime);
    std::printf("RESULT visibility_window %ld %.3f - -\n", types, first);
    usersFrame->SendMessage(WM_CLOSE);
    main->DestroyWindow();
    return 0;
}
