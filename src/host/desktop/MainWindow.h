#pragma once
#include <vector>

#include "host/desktop/ScreenWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;

namespace wt {

// The main screen: the player sheet under its headings on the left, a
// picture and the ten commands on the right, a rule between them, the menu
// bar (Career, Help) above. Yellow,
// of a fixed size whatever its fields hold.
class MainWindow : public ScreenWindow {
    Q_OBJECT
public:
    explicit MainWindow(DesktopHost& host);
    void refresh() override;

private:
    struct Value {
        Control field;
        QLabel* label;
        bool percent;
    };
    std::vector<Value> values_;
    QLineEdit* salary_ = nullptr;
    QListWidget* history_ = nullptr;
    std::vector<std::pair<Control, QPushButton*>> commands_;
    std::vector<std::pair<Control, QAction*>> menuItems_;
};

}  // namespace wt
