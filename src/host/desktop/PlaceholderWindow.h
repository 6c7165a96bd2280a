#pragma once
#include "host/desktop/ScreenWindow.h"

namespace wt {
// A screen whose own window is not built yet: its caption, nothing else.
class PlaceholderWindow : public ScreenWindow {
    Q_OBJECT
public:
    PlaceholderWindow(DesktopHost& host, FormId form);
    void refresh() override {}
};
}  // namespace wt
