#include "host/desktop/Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <string>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"
#include "keep/CareerKeeper.h"

namespace wt {

int runDesktop(const char* program, std::optional<std::uint64_t> seed)
{
    std::string name = program ? program : "willowtide";
    char* argv[] = {name.data(), nullptr};
    int argc = 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Willowtide");
    // The installed desktop entry and icon: what a desktop shows for the windows.
    QGuiApplication::setDesktopFileName("willowtide");
    QApplication::setWindowIcon(QIcon::fromTheme("willowtide"));
    DesktopHost host({.keptCareer = keptCareerPath()});
    if (seed) host.front().seed(*seed);
    ScreenWindow* panel = host.startPanel();
    panel->refresh();
    panel->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        place::centreOver(panel, screen->availableGeometry());
    panel->show();
    // A career kept by the last run is offered now (or refused, with a box
    // over the panel); closing the program keeps this one.
    QTimer::singleShot(0, &host, [&host, panel] {
        host.app().start();
        panel->refresh();
        panel->adjustSize();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &host, [&host] { host.app().close(); });
    return app.exec();
}

}  // namespace wt
