#pragma once
#include <memory>

#include "game/Forms.h"

namespace wt {
class DesktopHost;
class ScreenWindow;
// The window that shows a screen; each screen's window is added here.
std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form);
}  // namespace wt
