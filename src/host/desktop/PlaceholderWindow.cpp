/*
 * Sets up a bare window for a form, 480 by 360.
 */
#include "host/desktop/PlaceholderWindow.h"

namespace wt {

PlaceholderWindow::PlaceholderWindow(DesktopHost& host, FormId form) : ScreenWindow(host, form)
{
    resize(480, 360);
}

}  // namespace wt
