#include "mail/MailForms.h"

#include "game/Game.h"
#include "mail/Mailer.h"
#include "records/RecordsScreen.h"

namespace wt {
namespace {

// The server tooltips name an example server of our own.
constexpr const char* kServerTooltip3 = "Your SMTP Server. For Example \"smtp.example.com\"";
constexpr const char* kServerTooltip5 = "Example,  smtp.example.com";
// What the form says while a message is on its way.
constexpr const char* kSendingStatus = "Sending\u2026";
// Why, when no mail component could be made at all.
constexpr const char* kNoMailer = "The mail sender could not be started.";

// The game's own failure text, and on a line of its own why the send failed.
std::string failure(const char* notSent, const std::string& why)
{
    return why.empty() ? std::string(notSent) : notSent + ("\n" + why);
}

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
void post(Game& game, MailService& mail, const Outgoing& m, const char* sentText,
          const char* notSent)
{
    // The send may wait on a silent server up to the mailer's bound: the
    // host keeps the form drawn meanwhile and takes no input. How it went is
    // the world's answer, which the journal keeps: a career played again
    // sends nothing and hears the same.
    const std::string outcome = game.fromOutside(kSendingStatus, "mail", [&]() -> std::string {
        std::unique_ptr<Mailer> mailer = mail.create();
        if (!mailer) return std::string("!") + kNoMailer;
        mailer->setServer(m.server, kSmtpPort);
        mailer->setSenderAddress(m.senderAddress);
        mailer->setSenderName(m.senderName);
        mailer->addRecipient(m.recipient, kRecipientName);
        mailer->setSubject(m.subject);
        mailer->setBody(m.body);
        if (mailer->send() != 0) return "sent";
        // After a failed send the component is asked what went wrong.
        return "!" + mailer->failureReason();
    });
    if (outcome == "sent") game.message(sentText);
    else game.message(failure(notSent, outcome.substr(1)));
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

MailingListForm::MailingListForm(MailService& mail)
    : Screen(FormId::MailingList, kCaption),
      messages(field("")),
      email(field("")),
      country(field("")),
      age(field("")),
      name(field("")),
      server(field("")),
      mail_(mail)
{
    add({.name = kBackdropName, .kind = Kind::Label, .tooltip = kBackdropTooltip});
    Field* const texts[] = {&server, &name, &age, &country, &email, &messages};
    for (std::size_t i = 0; i < fields().size(); ++i) add(fieldElement(fields()[i], texts[i]));
    addCommand({kSend.name, "SEND", "Send Form & Join Mailing List!"},
               [this](Game& game) { send(game); });
}

std::string MailingListForm::body() const
{
    return "Name " + name.text() + " Age " + age.text() + " Country " + country.text() +
           " E-Mail " + email.text() + " Messages " + messages.text();
}

void MailingListForm::discard()
{
    for (Field* f : {&messages, &email, &country, &age, &name, &server}) *f = "";
}

void MailingListForm::send(Game& game)
{
    post(game, mail_, {server, email, name, mail_.settings().mailingListAddress, kSubject, body()},
         kSent, kNotSent);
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

SubmitRecordsForm::SubmitRecordsForm(const RecordsScreen& book, MailService& mail)
    : Screen(FormId::RecordSubmission, kCaption),
      name(field("")),
      messages(field("")),
      email(field("")),
      country(field("")),
      server(field("")),
      onMailingList(field("Yes")),
      book_(book),
      mail_(mail)
{
    Field* const texts[] = {&server, &name, &country, &email, &onMailingList, &messages};
    for (std::size_t i = 0; i < fields().size(); ++i) add(fieldElement(fields()[i], texts[i]));
    addCommand({kSend.name, "SEND RECORDS", "Send Records To The Online Record Book"},
               [this](Game& game) { send(game); });
}

void SubmitRecordsForm::setUp(Game&)
{
    addChoice("Yes");
    addChoice("No");
}

std::string SubmitRecordsForm::body() const
{
    return "Name " + name.text() + " Country " + country.text() + " E-Mail " + email.text() +
           " Mail List " + onMailingList.text() + " Messages " + messages.text() + " Average " +
           book_.value(2).text() + " 100's " + book_.value(3).text() + " 50's " +
           book_.value(4).text() + " Wealth " + book_.value(5).text() + " Runs " +
           book_.value(6).text();
}

void SubmitRecordsForm::discard()
{
    for (Field* f : {&name, &messages, &email, &country, &server}) *f = "";
    onMailingList = "Yes";
    choices_.clear();
}

void SubmitRecordsForm::send(Game& game)
{
    post(game, mail_, {server, email, name, mail_.settings().recordsAddress, kSubject, body()},
         kSent, kNotSent);
}

}  // namespace wt
