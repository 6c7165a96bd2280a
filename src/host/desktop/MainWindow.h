#pragma once
#include <vector>

#include "host/desktop/ScreenWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace wt {

// The main screen: the player sheet under its headings on the left, a
// picture and the ten commands on the right, a rule between them, the menu
// bar (Career, Help) above. Yellow, of a fixed size whatever its fields
// hold. Once the career is over, a notice in the picture's place says how it
// ended and where the next one starts.
class MainWindow : public ScreenWindow {
    Q_OBJECT
public:
    MainWindow(DesktopHost& host, double fit);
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
    QStackedWidget* top_ = nullptr;  // the picture, or the notice of the career's end
    QLabel* endNotice_ = nullptr;
    QLabel* scenarioNote_ = nullptr;  // how hard the scenario in play is, beside the menus
    std::vector<std::pair<Control, QPushButton*>> commands_;
    std::vector<std::pair<Control, QAction*>> menuItems_;
};

}  // namespace wt
