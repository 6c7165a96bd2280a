#include "host/desktop/Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <string>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"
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
    QApplication::setWindowIcon(look::gameIcon());
    DesktopHost host({.keptCareer = keptCareerPath()});
    if (seed) host.front().seed(*seed);
    host.showStartPanel();
    ScreenWindow* panel = host.startPanel();
    // A career kept by the last run is offered now (or refused, with a box
    // over the panel); closing the program keeps this one.
    QTimer::singleShot(0, &host, [&host, panel] {
        host.app().start();
        panel->refresh();
        panel->adjustSize();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &host, [&host] {
        host.keepPlaces();
        host.app().close();
    });
    return app.exec();
}

}  // namespace wt
