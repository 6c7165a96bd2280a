#include "host/desktop/Desktop.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"
#include "keep/CareerKeeper.h"

namespace wt {

int runDesktop(int argc, char** argv, std::optional<std::uint64_t> seed)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Willowtide");
    DesktopHost host({.keptCareer = keptCareerPath()});
    if (seed) host.game().chance().seed(*seed);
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
