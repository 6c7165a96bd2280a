#include "host/desktop/Desktop.h"

#include <QApplication>
#include <QScreen>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"

namespace wt {

int runDesktop(int argc, char** argv, std::optional<std::uint64_t> seed)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Willowtide");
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
