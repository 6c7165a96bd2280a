#include "host/desktop/Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <string>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"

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
    DesktopHost host;
    if (seed) host.game().chance().seed(*seed);
    ScreenWindow* panel = host.startPanel();
    panel->refresh();
    panel->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        place::centreOver(panel, screen->availableGeometry());
    panel->show();
    return app.exec();
}

}  // namespace wt
