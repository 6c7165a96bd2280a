#include "mail/MailForms.h"

#include "mail/Mailer.h"
#include "records/RecordsScreen.h"
#include "screens/Game.h"

namespace wt {
namespace {

// The server tooltips name an example server of our own.
constexpr const char* kServerTooltip3 = "Your SMTP Server. For Example \"smtp.example.com\"";
constexpr const char* kServerTooltip5 = "Example,  smtp.example.com";

// One message as a form fills it.
struct Outgoing {
    std::string server;
    std::string senderAddress;
    std::string senderName;
    std::string recipient;
    std::string subject;
    std::string body;
};

// Hands the message to a new mail component and tells the person how it
// went. The component lives for this press only.
void post(Game& game, const Outgoing& m, const char* sent, const char* notSent)
{
    std::unique_ptr<Mailer> mailer = game.mail().create();
    if (!mailer) {
        game.message(notSent);
        return;
    }
    mailer->setServer(m.server, kSmtpPort);
    mailer->setSenderAddress(m.senderAddress);
    mailer->setSenderName(m.senderName);
    mailer->addRecipient(m.recipient, kRecipientName);
    mailer->setSubject(m.subject);
    mailer->setBody(m.body);
    if (mailer->send() != 0) {
        game.message(sent);
        return;
    }
    mailer->lastError();  // whatever it says, the message is the same
    game.message(notSent);
}

}  // namespace

// ---- The mailing-list form -------------------------------------------------

const std::vector<MailField>& MailingListForm::fields()
{
    static const std::vector<MailField> table = {
        {"Text6", "SERVER:", kServerTooltip3, kServerTooltip3},
        {"Text5", "NAME:", "Your Name!", "Your Name!"},
        {"Text4", "AGE:", "", "", Kind::TextBox, false, 3},
        {"Text3", "COUNTRY:", "", ""},
        {"Text2", "E-MAIL:", "Your E-Mail!", ""},
        {"Text1", "MESSAGES:", "", "", Kind::TextBox, true},
    };
    return table;
}

// A field of a mail form under its name, with its heading and the box's tooltip.
static Element fieldElement(const MailField& f, Field* text)
{
    return {.name = f.name,
            .kind = f.kind,
            .caption = f.heading,
            .tooltip = f.boxTooltip,
            .text = text,
            .maxLength = f.maxLength};
}

MailingListForm::MailingListForm(std::uint64_t* changes)
    : Screen(FormId::Form3, kCaption),
      text1(changes, ""),
      text2(changes, ""),
      text3(changes, ""),
      text4(changes, ""),
      text5(changes, ""),
      text6(changes, "")
{
    add({.name = kBackdropName, .kind = Kind::Label, .tooltip = kBackdropTooltip});
    Field* const texts[] = {&text6, &text5, &text4, &text3, &text2, &text1};
    for (std::size_t i = 0; i < fields().size(); ++i) add(fieldElement(fields()[i], texts[i]));
    addCommand("Command1", send, sendMailingListForm);
}

std::string MailingListForm::body() const
{
    return "Name " + text5.text() + " Age " + text4.text() + " Country " + text3.text() +
           " E-Mail " + text2.text() + " Messages " + text1.text();
}

void MailingListForm::discard()
{
    for (Field* f : {&text1, &text2, &text3, &text4, &text5, &text6}) *f = "";
}

void sendMailingListForm(Game& game)
{
    MailingListForm& f = game.mailingList();
    post(game,
         {f.text6, f.text2, f.text5, game.mail().settings().mailingListAddress,
          MailingListForm::kSubject, f.body()},
         MailingListForm::kSent, MailingListForm::kNotSent);
}

// ---- The record submission form ---------------------------------------------

const std::vector<MailField>& SubmitRecordsForm::fields()
{
    static const std::vector<MailField> table = {
        {"Text5", "SERVER:", "", kServerTooltip5},
        {"Text1", "NAME:", "", ""},
        {"Text4", "COUNTRY:", "", ""},
        {"Text3", "E-MAIL:", "", ""},
        {"Combo1", "Are You On Mailing List?", "Have You Joined The Mailing List?", "",
         Kind::ComboBox},
        {"Text2", "MESSAGES:", "", "", Kind::TextBox, true},
    };
    return table;
}

SubmitRecordsForm::SubmitRecordsForm(std::uint64_t* changes)
    : Screen(FormId::Form5, kCaption),
      text1(changes, ""),
      text2(changes, ""),
      text3(changes, ""),
      text4(changes, ""),
      text5(changes, ""),
      combo1(changes, "Yes")
{
    Field* const texts[] = {&text5, &text1, &text4, &text3, &combo1, &text2};
    for (std::size_t i = 0; i < fields().size(); ++i) add(fieldElement(fields()[i], texts[i]));
    addCommand("Command2", send, sendRecords);
}

void SubmitRecordsForm::setUp(Game&)
{
    addChoice("Yes");
    addChoice("No");
}

std::string SubmitRecordsForm::body(Game& game) const
{
    RecordsScreen& book = game.records();
    return "Name " + text1.text() + " Country " + text4.text() + " E-Mail " + text3.text() +
           " Mail List " + combo1.text() + " Messages " + text2.text() + " Average " +
           book.value(2).text() + " 100's " + book.value(3).text() + " 50's " +
           book.value(4).text() + " Wealth " + book.value(5).text() + " Runs " +
           book.value(6).text();
}

void SubmitRecordsForm::discard()
{
    for (Field* f : {&text1, &text2, &text3, &text4, &text5}) *f = "";
    combo1 = "Yes";
    choices_.clear();
}

void sendRecords(Game& game)
{
    SubmitRecordsForm& f = game.submitRecords();
    post(game,
         {f.text5, f.text3, f.text1, game.mail().settings().recordsAddress,
          SubmitRecordsForm::kSubject, f.body(game)},
         SubmitRecordsForm::kSent, SubmitRecordsForm::kNotSent);
}

}  // namespace wt
