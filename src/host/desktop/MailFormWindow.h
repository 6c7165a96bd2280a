#pragma once
// What the two mail forms' windows share: a heading and a box for each typed
// field, top to bottom as the form lists them, and the send command at the
// foot. Each box shows the game's text and gives every change back to it.
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/ScreenWindow.h"
#include "mail/MailForms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace wt {

class MailFormWindow : public ScreenWindow {
    Q_OBJECT
public:
    // `command` is the send command; `backdrop` the form's background
    // label, with its tooltip, if it has one.
    MailFormWindow(DesktopHost& host, FormId form, double fit, const std::vector<MailField>& fields,
                   Control command, std::optional<Control> backdrop);
    void refresh() override;

protected:
    void showStatus(const QString& status) override;
    // The choices of the form's combo box (the record submission form's
    // Combo1), as the game holds them.
    virtual std::vector<std::string> choices() { return {}; }

private:
    struct Box {
        Control control;
        QLineEdit* line = nullptr;
        QPlainTextEdit* lines = nullptr;
        QComboBox* combo = nullptr;
    };
    QWidget* makeBox(const MailField& field, Box& box, QWidget* parent);
    void typed(Control control, const QString& text);
    void refreshChoices(QComboBox* combo);

    std::vector<Box> boxes_;
    QPushButton* send_ = nullptr;
    QLabel* status_ = nullptr;
    Control command_;
    bool showing_ = false;  // true while refresh() puts the game's texts in
};

}  // namespace wt
