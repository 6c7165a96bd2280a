// The two mail forms with a fake mail component: what each send command
// hands the component, in which order, and what the person is told.
#include <gtest/gtest.h>

#include "FakeMailer.h"
#include "mail/MailForms.h"
#include "records/RecordsScreen.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::FakeMailService;
using test::TestGame;
using Calls = std::vector<std::string>;

// A game whose screens stay shown until a test closes them, mailing through
// the fake.
struct MailGame {
    // Declared before the game because the game is given its address: members are built in this
    // order and destroyed in reverse, so the service is there for the game's whole life.
    FakeMailService mail;
    TestGame t{{.mail = &mail}};
    MailGame()
    {
        // With a callback that does nothing, showModal comes back to the test with the form still
        // up, and the test can then type and click.
        t.host.whileShown = [](Game&, FormId) {};
    }
    void set(const char* control, const std::string& text)
    {
        // A fatal assertion in a helper leaves only the helper, not the test that called it. The
        // control's name is printed so that a failed step can be told from the others.
        ASSERT_EQ(t.game.setText(control, text), Game::Outcome::Done) << control;
    }
    void click(const char* control)
    {
        ASSERT_EQ(t.game.click(control), Game::Outcome::Done) << control;
    }
};

TEST(MailingListForm, InternetOpensItAndSendHandsTheTypedFieldsToOneComponentInOrder)
{
    MailGame g;
    g.t.begin();
    g.click("Form1.Command10");
    ASSERT_EQ(g.t.game.activeForm(), FormId::MailingList);
    g.set("Form3.Text6", "127.0.0.1:2525");
    g.set("Form3.Text5", "Ann Okafor");
    g.set("Form3.Text4", "34");
    g.set("Form3.Text3", "Kenya");
    g.set("Form3.Text2", "ann@home.example");
    g.set("Form3.Text1", "First line\r\nsecond line");
    // Opening the form and filling it may already have left entries in the host's log. Clearing
    // here means the exact comparisons below see only what the send itself causes.
    g.t.host.clear();
    g.click("Form3.Command1");

    // The form does not take the server text apart: a typed port stays in the text and 25 goes
    // along as a separate argument. The real component settles which one counts.
    EXPECT_EQ(g.mail.calls,
              (Calls{"create", "server [127.0.0.1:2525] 25", "from [ann@home.example]",
                     "name [Ann Okafor]", "to [list@forms.example] [WLT]",
                     "subject [Willowtide -- Mailing List Form]",
                     "body [Name Ann Okafor Age 34 Country Kenya E-Mail ann@home.example Messages "
                     "First line\r\nsecond line]",
                     "send"}));
    // Only the send itself is the long wait the host may run elsewhere.
    EXPECT_EQ(g.t.host.waits, std::vector<std::string>{"Sending\u2026"});
    EXPECT_EQ(g.t.host.log,
              (std::vector<test::Box>{
                  {"message", "Your Willowtide Mailing List Form Has Been Sent", "Willowtide"}}));
    // The form stays open with its fields as they were.
    EXPECT_EQ(g.t.game.activeForm(), FormId::MailingList);
    // One field stands for the rest here; a successful send must not clear what was typed, so the
    // person can press again.
    EXPECT_EQ(g.t.game.text("Form3.Text5"), "Ann Okafor");
}

TEST(SubmitRecordsForm, SendCarriesTheTypedTextsAndTheFiveRecordValuesAsTheBookShowsThem)
{
    MailGame g;
    RecordsScreen& book = g.t.app.records();
    // Nine different values go in and five come out, which pins the choice of slots: values 2 to 6
    // (61, 17, 33, -250, 32767) must appear in the body in that order, while 412, 99, 8 and 5 must
    // not. The negative one also shows that the sign is kept.
    const char* values[] = {"412", "61", "17", "33", "-250", "32767", "99", "8", "5"};
    for (int k = 1; k <= 9; ++k) book.value(k) = values[k - 1];
    g.t.game.showModal(FormId::RecordSubmission);
    g.set("Form5.Text5", "mail.club.example");
    g.set("Form5.Text1", "Ann");
    g.set("Form5.Text4", "Kenya");
    g.set("Form5.Text3", "ann@home.example");
    // This text is not among the box's choices, so the test also shows that free text is accepted
    // and sent as typed.
    g.set("Form5.Combo1", "Not yet, but soon");
    // The lone line feed must reach the component unchanged. Turning it into CR LF is the
    // component's work, not the form's.
    g.set("Form5.Text2", "Hello\nthere");
    g.click("Form5.Command2");

    EXPECT_EQ(
        g.mail.calls,
        (Calls{"create", "server [mail.club.example] 25", "from [ann@home.example]", "name [Ann]",
               "to [book@forms.example] [WLT]", "subject [Willowtide -- Submit Records]",
               "body [Name Ann Country Kenya E-Mail ann@home.example Mail List Not yet, but "
               "soon Messages Hello\nthere Average 61 100's 17 50's 33 Wealth -250 Runs "
               "32767]",
               "send"}));
    EXPECT_EQ(g.t.host.messages(), (Calls{"Your Willowtide Records Have Been Sent!"}));
}

// Every field empty: the quoted pieces joined directly, nothing trimmed or
// required; the record values are the book's defaults.
TEST(MailForms, EmptyFieldsAreSentEmpty)
{
    struct Row {
        FormId form;
        const char* command;
        Calls want;
    };
    // An empty field leaves the blanks of both neighbouring pieces, so "Name " followed by " Age "
    // gives two blanks in a row. The combo box is the exception among the inputs: it starts as
    // Yes, and that is what the body carries. The averages and totals in the second row are what a
    // book holds before anything is set.
    const Row rows[] = {
        {FormId::MailingList,
         "Form3.Command1",
         {"create", "server [] 25", "from []", "name []", "to [list@forms.example] [WLT]",
          "subject [Willowtide -- Mailing List Form]",
          "body [Name  Age  Country  E-Mail  Messages ]", "send"}},
        {FormId::RecordSubmission,
         "Form5.Command2",
         {"create", "server [] 25", "from []", "name []", "to [book@forms.example] [WLT]",
          "subject [Willowtide -- Submit Records]",
          "body [Name  Country  E-Mail  Mail List Yes Messages  Average 8 100's 1 50's 2 Wealth 70 "
          "Runs 180]",
          "send"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(formName(row.form));
        // A new game for each row starts with an empty call log, so the comparison can cover the
        // whole log.
        MailGame g;
        g.t.game.showModal(row.form);
        g.click(row.command);
        EXPECT_EQ(g.mail.calls, row.want);
    }
}

// The failure message is the game's text, with why on a line of its own
// when the component can say.
TEST(MailForms, AFailedSendAsksWhyAndSaysSoEachTime)
{
    struct Row {
        FormId form;
        const char* command;
        const char* failure;
    };
    const Row rows[] = {
        {FormId::MailingList, "Form3.Command1", "Could Not Send Form!"},
        {FormId::RecordSubmission, "Form5.Command2", "Could Not Send Records!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(formName(row.form));
        MailGame g;
        // Zero is the failing result; the form must then ask for a reason before it tells the
        // person.
        g.mail.sendResult = 0;
        g.mail.reason = "Refused by the server: 550 No such recipient here";
        g.t.game.showModal(row.form);
        g.click(row.command);
        // The reason can be changed between the two presses because the fake reads it when asked,
        // not when the mailer is made.
        g.mail.reason = "";    // a component that cannot say why
        g.click(row.command);  // no retry of its own; the person presses again
        // Each failed press logs nine calls: the eight of a normal send, then failureReason. Two
        // presses make 18, which also shows that lastError is not asked. The size is asserted
        // first because the iterators taken two back from the end need at least two entries.
        ASSERT_EQ(g.mail.calls.size(), 18u);
        EXPECT_EQ(Calls(g.mail.calls.end() - 2, g.mail.calls.end()),
                  (Calls{"send", "failureReason"}));
        EXPECT_EQ(g.mail.created, 2);
        // The line break belongs to the reason. With an empty reason the second message is the
        // bare failure text, without a trailing break.
        EXPECT_EQ(g.t.host.messages(),
                  (Calls{row.failure + std::string("\nRefused by the server: 550 No such "
                                                   "recipient here"),
                         row.failure}));
        // A failed send leaves the form up, so the fields can be corrected and sent again.
        EXPECT_EQ(g.t.game.activeForm(), row.form);

        // A component that cannot be made is a failed send too.
        MailGame none;
        // No mailer exists to be asked for a reason in this case, so the second line of the
        // message is a set text and not one taken from the component.
        none.mail.canCreate = false;
        none.t.game.showModal(row.form);
        none.click(row.command);
        EXPECT_EQ(none.t.host.messages(),
                  (Calls{row.failure + std::string("\nThe mail sender could not be started.")}));
    }
}

TEST(MailForms, SendingTwiceSendsTwoMessagesWithTheFieldsOfEachPress)
{
    MailGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text5", "Ann");
    g.click("Form3.Command1");
    g.set("Form3.Text5", "Ben");
    g.click("Form3.Command1");
    // A component is made for each press and not kept, so nothing set for the first message, such
    // as its recipient, can carry over into the second.
    EXPECT_EQ(g.mail.created, 2);
    // Eight calls make up one successful send, and the name is the fourth of them. It therefore
    // sits at index 3 for the first press and at 8 + 3 = 11 for the second. The size check comes
    // first so that both indexes exist.
    ASSERT_EQ(g.mail.calls.size(), 16u);
    EXPECT_EQ(g.mail.calls[3], "name [Ann]");
    EXPECT_EQ(g.mail.calls[11], "name [Ben]");
    EXPECT_EQ(g.t.host.messages().size(), 2u);
}

TEST(SubmitRecordsForm, Combo1StartsAsYesWithItsTwoChoicesAndClosingStartsItAfresh)
{
    MailGame g;
    // The reference is taken once and used again after the close below, so it relies on the screen
    // object staying in place while its contents start afresh.
    SubmitRecordsForm& form = g.t.app.submitRecords();
    g.t.game.showModal(FormId::RecordSubmission);
    EXPECT_EQ(form.onMailingList.text(), "Yes");
    EXPECT_EQ(form.choices(), (Calls{"Yes", "No"}));
    EXPECT_EQ(g.t.game.find("Form5.Combo1")->kind, Kind::ComboBox);

    // Hidden and shown again: the set-up does not run again.
    g.t.game.hide(FormId::RecordSubmission);
    // Choices added a second time would make the list longer than two, which the next check would
    // show.
    g.t.game.showModal(FormId::RecordSubmission);
    EXPECT_EQ(form.choices(), (Calls{"Yes", "No"}));

    for (const char* name :
         {"Form5.Text1", "Form5.Text2", "Form5.Text3", "Form5.Text4", "Form5.Text5"})
        g.set(name, "typed");
    g.set("Form5.Combo1", "No");
    // Closing differs from hiding: the form counts as no longer created, so the next showing sets
    // it up from the start and loses the typed text.
    g.t.game.close(FormId::RecordSubmission);
    EXPECT_FALSE(g.t.game.created(FormId::RecordSubmission));
    g.t.game.showModal(FormId::RecordSubmission);
    for (const char* name :
         {"Form5.Text1", "Form5.Text2", "Form5.Text3", "Form5.Text4", "Form5.Text5"})
        EXPECT_EQ(g.t.game.text(name), "") << name;
    EXPECT_EQ(form.onMailingList.text(), "Yes");
    EXPECT_EQ(form.choices(), (Calls{"Yes", "No"}));
}

TEST(MailingListForm, ClosingDiscardsTheFieldsAndAgeTakesThreeCharacters)
{
    MailGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text4", "12345");
    // Text that is too long is cut, not refused: setting it still reports Done, and the first
    // three characters of 12345 stay.
    EXPECT_EQ(g.t.game.text("Form3.Text4"), "123");
    // Text4 is left out because it already holds 123. All six boxes therefore have something to
    // lose when the form closes.
    for (const char* name :
         {"Form3.Text1", "Form3.Text2", "Form3.Text3", "Form3.Text5", "Form3.Text6"})
        g.set(name, "typed");
    g.t.game.close(FormId::MailingList);
    g.t.game.showModal(FormId::MailingList);
    for (const char* name :
         {"Form3.Text1", "Form3.Text2", "Form3.Text3", "Form3.Text4", "Form3.Text5", "Form3.Text6"})
        EXPECT_EQ(g.t.game.text(name), "") << name;
}

TEST(MailForms, CaptionsHeadingsAndTooltips)
{
    // Neither a mail service nor a shown form is needed: captions and tooltips can be read from
    // the screens without opening them.
    TestGame t;
    EXPECT_EQ(t.game.screen(FormId::MailingList).caption(), "Willowtide -- Mailing List");
    // Three hyphens here, but two in the subject of the mail this same form sends. The two texts
    // are separate and each is matched exactly.
    EXPECT_EQ(t.game.screen(FormId::RecordSubmission).caption(), "Willowtide --- Submit Records");

    struct Row {
        const char* control;
        const char* caption;  // heading, or a command's caption
        const char* tooltip;  // on the box or command
    };
    // Boxes are listed with their heading as caption, commands with their own text. An empty
    // tooltip is an expectation too: a tip added to such a control makes the test fail. Spacing
    // counts, such as the two blanks after the comma in the second form's server tip.
    const Row rows[] = {
        {"Form3.Text6", "SERVER:", "Your SMTP Server. For Example \"smtp.example.com\""},
        {"Form3.Text5", "NAME:", "Your Name!"},
        {"Form3.Text4", "AGE:", ""},
        {"Form3.Text3", "COUNTRY:", ""},
        {"Form3.Text2", "E-MAIL:", ""},
        {"Form3.Text1", "MESSAGES:", ""},
        {"Form3.Command1", "SEND", "Send Form & Join Mailing List!"},
        {"Form3.Backdrop", "", "Join The Mailing List And Have Access To The Online Record Book"},
        {"Form5.Text5", "SERVER:", "Example,  smtp.example.com"},
        {"Form5.Text1", "NAME:", ""},
        {"Form5.Text4", "COUNTRY:", ""},
        {"Form5.Text3", "E-MAIL:", ""},
        {"Form5.Combo1", "Are You On Mailing List?", ""},
        {"Form5.Text2", "MESSAGES:", ""},
        {"Form5.Command2", "SEND RECORDS", "Send Records To The Online Record Book"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        const Element* e = t.game.find(row.control);
        // Stops the test here when a name is unknown, since the next lines read through the
        // pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->caption, row.caption);
        EXPECT_EQ(e->tooltip, row.tooltip);
    }

    // Tooltips on the headings.
    auto headingTip = [](const std::vector<MailField>& fields, std::string_view name) {
        for (const MailField& f : fields)
            if (name == f.name) return std::string(f.headingTooltip);
        // A text no real tooltip uses, so that an unknown field name cannot pass for a field whose
        // heading has an empty tooltip.
        return std::string("<no field>");
    };
    EXPECT_EQ(headingTip(MailingListForm::fields(), "Text6"),
              "Your SMTP Server. For Example \"smtp.example.com\"");
    EXPECT_EQ(headingTip(MailingListForm::fields(), "Text5"), "Your Name!");
    EXPECT_EQ(headingTip(MailingListForm::fields(), "Text2"), "Your E-Mail!");
    EXPECT_EQ(headingTip(SubmitRecordsForm::fields(), "Text5"), "");
    EXPECT_EQ(headingTip(SubmitRecordsForm::fields(), "Combo1"),
              "Have You Joined The Mailing List?");
}

TEST(MailSettings, EachAddressComesFromItsVariableWhenSetAndNotEmpty)
{
    // The two ways of having no address are tried side by side: one variable is absent, the other
    // is present but empty. Both must give the built-in address.
    unsetenv("WILLOWTIDE_MAILING_LIST_ADDRESS");
    setenv("WILLOWTIDE_RECORDS_ADDRESS", "", 1);
    MailSettings defaults = MailSettings::fromEnvironment();
    EXPECT_EQ(defaults.mailingListAddress, "mailinglist@willowtide.example");
    EXPECT_EQ(defaults.recordsAddress, "records@willowtide.example");

    setenv("WILLOWTIDE_MAILING_LIST_ADDRESS", "join@club.example", 1);
    setenv("WILLOWTIDE_RECORDS_ADDRESS", "book@club.example", 1);
    // The environment is read anew at each call, so the values just set are seen without
    // restarting anything.
    MailSettings set = MailSettings::fromEnvironment();
    EXPECT_EQ(set.mailingListAddress, "join@club.example");
    EXPECT_EQ(set.recordsAddress, "book@club.example");
    // The environment belongs to the whole process; left set, these addresses would reach later
    // tests that read it.
    unsetenv("WILLOWTIDE_MAILING_LIST_ADDRESS");
    unsetenv("WILLOWTIDE_RECORDS_ADDRESS");
}

}  // namespace
}  // namespace wt
