#pragma once
#include <memory>

#include "game/Forms.h"

namespace wt {
class DesktopHost;
class ScreenWindow;
// The window that shows a screen, built `fit` times as large as usual (see
// ScreenWindow); each screen's window is added here.
std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form, double fit);
}  // namespace wt
