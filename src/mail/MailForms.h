#pragma once
// The two mail forms. Each holds only what the person typed; its send
// command builds one message from the fields at the moment of the press and
// hands it to a new mail component from the game's mail service.
#include <string>
#include <string_view>
#include <vector>

#include "game/Screen.h"
#include "sheet/Field.h"

namespace wt {

// A typed field of a mail form as the form shows it.
struct MailField {
    const char* name;            // "Text6"
    const char* heading;         // "SERVER:"
    const char* headingTooltip;  // "" for none
    const char* boxTooltip;      // "" for none
    Kind kind = Kind::TextBox;   // TextBox or ComboBox
    bool multiLine = false;      // several lines, with a vertical scroll bar
    std::size_t maxLength = 0;   // 0: no limit
};

// The SMTP port the forms give the mail component.
inline constexpr int kSmtpPort = 25;
// The recipient's display name on both forms.
inline constexpr const char* kRecipientName = "WLT";

class MailService;
class RecordsScreen;

// The mailing-list form, opened by INTERNET on the main screen.
class MailingListForm : public Screen {
public:
    explicit MailingListForm(MailService& mail);
    static constexpr const char* kCaption = "Willowtide -- Mailing List";
    static constexpr const char* kSubject = "Willowtide -- Mailing List Form";
    static constexpr const char* kSent = "Your Willowtide Mailing List Form Has Been Sent";
    static constexpr const char* kNotSent = "Could Not Send Form!";
    // The label behind everything: no text, only this tooltip.
    static constexpr const char* kBackdropName = "Backdrop";
    static constexpr Control kBackdrop{FormId::MailingList, kBackdropName};
    static constexpr const char* kBackdropTooltip =
        "Join The Mailing List And Have Access To The Online Record Book";

    // The fields from the top of the form down.
    static const std::vector<MailField>& fields();

    static constexpr Control kSend{FormId::MailingList, "Command1"};

    Field& messages;  // Text1
    Field& email;     // Text2
    Field& country;   // Text3
    Field& age;       // Text4
    Field& name;      // Text5
    Field& server;    // Text6

    // "Name ... Age ... Country ... E-Mail ... Messages ..." from the fields.
    std::string body() const;
    void discard() override;
    // SEND: one message from the fields as they are now.
    void send(Game& game);

private:
    MailService& mail_;
};

// The record submission form, opened by INTERNET on the records screen.
class SubmitRecordsForm : public Screen {
public:
    SubmitRecordsForm(const RecordsScreen& book, MailService& mail);
    static constexpr const char* kCaption = "Willowtide --- Submit Records";
    static constexpr const char* kSubject = "Willowtide -- Submit Records";
    static constexpr const char* kSent = "Your Willowtide Records Have Been Sent!";
    static constexpr const char* kNotSent = "Could Not Send Records!";

    static const std::vector<MailField>& fields();

    static constexpr Control kSend{FormId::RecordSubmission, "Command2"};

    Field& name;           // Text1
    Field& messages;       // Text2
    Field& email;          // Text3
    Field& country;        // Text4
    Field& server;         // Text5
    Field& onMailingList;  // Combo1, "Are You On Mailing List?": any text, "Yes" at first

    // Combo1's choices, as its set-up adds them.
    const std::vector<std::string>& choices() const { return choices_; }
    void addChoice(std::string choice) { choices_.push_back(std::move(choice)); }

    // The form's pieces followed by the five record values (best average,
    // hundreds, fifties, wealth, runs) as the records screen shows them.
    std::string body() const;
    void setUp(Game& game) override;
    void discard() override;
    // SEND RECORDS: one message from the fields and the book as they are now.
    void send(Game& game);

private:
    const RecordsScreen& book_;
    MailService& mail_;
    std::vector<std::string> choices_;
};

}  // namespace wt
