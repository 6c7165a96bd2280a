#pragma once
// What the two mail forms' windows share: a heading and a box for each typed
// field, top to bottom as the form lists them, and the send command at the
// foot. Each box shows the game's text and gives every change back to it.
#include <map>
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
    // `command` is the send command ("Form3.Command1"); `backdropTooltip`
    // the tooltip of the form's background, or nullptr.
    MailFormWindow(DesktopHost& host, FormId form, const std::vector<MailField>& fields,
                   const char* command, const char* backdropTooltip);
    void refresh() override;

protected:
    void showStatus(const QString& status) override;
    // The choices of the form's combo box (the record submission form's
    // Combo1), as the game holds them.
    virtual std::vector<std::string> choices() { return {}; }

private:
    struct Box {
        std::string control;  // "Form3.Text6"
        QLineEdit* line = nullptr;
        QPlainTextEdit* lines = nullptr;
        QComboBox* combo = nullptr;
    };
    QWidget* makeBox(const MailField& field, Box& box);
    void typed(const std::string& control, const QString& text);
    void refreshChoices(QComboBox* combo);

    std::vector<Box> boxes_;
    QPushButton* send_ = nullptr;
    QLabel* status_ = nullptr;
    std::string command_;
    bool showing_ = false;  // true while refresh() puts the game's texts in
};

}  // namespace wt
