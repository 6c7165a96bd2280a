#pragma once
// The record book screen: the title line, nine rows of caption, holder and
// value, and UPDATE, INTERNET and EXIT. The labels show the game's; every
// rule runs in the game.
#include <array>

#include "host/desktop/ScreenWindow.h"
#include "records/RecordBook.h"

class QLabel;

namespace wt {
class ElidedLabel;
}

namespace wt {

class RecordsWindow : public ScreenWindow {
    Q_OBJECT
public:
    RecordsWindow(DesktopHost& host, double fit);
    void refresh() override;

private:
    std::array<ElidedLabel*, kRecordCount> holders_{};
    std::array<ElidedLabel*, kRecordCount> values_{};
};

}  // namespace wt
