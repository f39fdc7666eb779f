// Qt on the offscreen platform with one screen of the size a test asks for:
// the screens users have, for the screen tests of any program's windows.
#pragma once
#include <QApplication>
#include <QFile>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

#include "testing/tempdir.h"

namespace screentest {

// The application of the screen made last; a test program resets it before
// its own statics go (a global test environment's TearDown).
inline std::unique_ptr<QApplication>& TheApplication() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// Made anew when a test asks for another size than the one made last.
inline void UseScreen(int width, int height, const char* program = "screen_tests") {
    static std::unique_ptr<test::TempDir> dir;
    static QSize made;
    std::unique_ptr<QApplication>& app = TheApplication();
    if (app && made == QSize(width, height)) return;
    app.reset();
    if (!dir) dir = std::make_unique<test::TempDir>();
    const std::string config = dir->native(("screen-" + std::to_string(width) + ".json").c_str());
    QFile f(QString::fromStdString(config));
    if (f.open(QIODevice::WriteOnly))
        f.write(QString(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": %1, "height": %2,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    static int argc = 1;
    static std::string name;
    name = program;
    static char* argv[] = {name.data(), nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    made = QSize(width, height);
}

} // namespace screentest
