// The real mail component against a real SMTP server on loopback: what the
// server receives is what the forms built, and nothing a person types adds
// a header or a recipient.
#include <gtest/gtest.h>

#include "SmtpSink.h"
#include "mail/MailForms.h"
#include "records/RecordsScreen.h"
#include "smtp/SmtpMailer.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::Received;
using test::SmtpSink;
using test::TestGame;
using Texts = std::vector<std::string>;

// Different addresses for the two forms, so a message sent to the wrong one shows in the recipient
// checks.
const MailSettings kAddresses{"list@sink.example", "book@sink.example"};

// A game mailing through the real component, its screens left shown.
struct SmtpGame {
    // The game holds only a plain pointer to the service, so the owner is declared first and
    // destroyed last.
    std::unique_ptr<MailService> mail = makeSmtpMailService(kAddresses, SmtpLimits{5'000, 20'000});
    TestGame t{{.mail = mail.get()}};
    SmtpGame()
    {
        t.host.whileShown = [](Game&, FormId) {};
    }
    void set(const char* control, const std::string& text)
    {
        ASSERT_EQ(t.game.setText(control, text), Game::Outcome::Done) << control;
    }
};

// One message straight through the component.
int sendOne(const std::string& server, const std::string& fromAddress, const std::string& fromName,
            const std::string& to, const std::string& toName, const std::string& subject,
            const std::string& body, SmtpLimits limits = {5'000, 20'000})
{
    // A new mailer for each message means no recipient or header value is left over from the one
    // before. The caller gets the plain result of send, where zero is failure.
    SmtpMailer m(limits);
    // The 25 counts only when the server text names no port. The sinks' texts bring their own, so
    // these tests do not touch the standard port.
    m.setServer(server, 25);
    m.setSenderAddress(fromAddress);
    m.setSenderName(fromName);
    m.addRecipient(to, toName);
    m.setSubject(subject);
    m.setBody(body);
    return m.send();
}

void expectWellFormed(const Received& r)
{
    // The sink notes what it finds wrong with a message as text, so an empty string means it had
    // nothing to object to.
    EXPECT_EQ(r.defects, "");
    EXPECT_NE(r.header("Date"), "<none>");
    EXPECT_NE(r.header("Message-ID"), "<none>");
    EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=UTF-8");
    for (const std::string& line : Texts{"Bcc", "Cc"}) EXPECT_EQ(r.header(line), "<none>") << line;
}

// Awkward messages: line breaks as typed, a line that is a lone dot (the
// end of DATA if left unescaped), leading dots, trailing blanks, '=', text
// beyond ASCII and one line far longer than SMTP allows.
const std::string kAwkwardMessages =
    "Dear WLT,\r\n.\r\n..two dots\r\n.hidden\r\ntrailing   \r\n"
    "a=b =?UTF-8?B?x?= Zoë ✓ 日本\r\n\r\n" +
    std::string(1500, 'x') + "\r\nend";

TEST(SmtpMailer, MailingListFormArrivesExactlyAsTheFormBuiltIt)
{
    SmtpSink sink;
    SmtpGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text6", sink.server());
    g.set("Form3.Text5", "Zoë Ångström");
    g.set("Form3.Text4", "34");
    g.set("Form3.Text3", "Kenya");
    g.set("Form3.Text2", "zoe@home.example");
    // This goes in as typed and has to come back unchanged, so it tests both the form's joining
    // and the component's encoding.
    g.set("Form3.Text1", kAwkwardMessages);
    g.t.game.click("Form3.Command1");

    EXPECT_EQ(g.t.host.messages(), (Texts{"Your Willowtide Mailing List Form Has Been Sent"}));
    auto got = sink.messages();
    ASSERT_EQ(got.size(), 1u);
    const Received& r = got[0];
    // SMTP doubles a dot at the start of a line and the receiver takes the extra one off. The lone
    // dot, "..two dots" and ".hidden" must all come back as typed; without the doubling the
    // message would end at the lone dot.
    EXPECT_EQ(r.body, "Name Zoë Ångström Age 34 Country Kenya E-Mail zoe@home.example Messages " +
                          kAwkwardMessages);
    EXPECT_EQ(r.mailFrom, "zoe@home.example");
    EXPECT_EQ(r.recipients, (Texts{"list@sink.example"}));
    // The sender's name lies beyond ASCII but is compared as readable text, so it must survive the
    // encoding a mail header needs.
    EXPECT_EQ(r.header("From"), "Zoë Ångström <zoe@home.example>");
    EXPECT_EQ(r.header("To"), "WLT <list@sink.example>");
    EXPECT_EQ(r.header("Subject"), "Willowtide -- Mailing List Form");
    expectWellFormed(r);
    // On the wire every line ends in CR LF and none is longer than SMTP allows.
    std::size_t start = 0;
    // The raw text is walked line by line: end is the position of the LF and the next line starts
    // one past it. The CR is counted in end - start, so "ab" with its CR LF measures 3. The 1500
    // letters in one typed line can only pass if they are split for the journey and joined again
    // on arrival.
    for (std::size_t end; (end = r.raw.find('\n', start)) != std::string::npos; start = end + 1) {
        // Protects the look at the character before the LF, which would not exist if the text
        // began with one.
        ASSERT_GT(end, 0u);
        EXPECT_EQ(r.raw[end - 1], '\r') << "line at " << start;
        EXPECT_LE(end - start, 998u) << "line at " << start;
    }
}

TEST(SmtpMailer, RecordSubmissionArrivesExactlyWithTheBookValues)
{
    SmtpSink sink;
    SmtpGame g;
    const char* values[] = {"412", "61", "17", "33", "-250", "32767", "99", "8", "5"};
    // The slots count from 1 while the array counts from 0. Only slots 2 to 6 belong in the
    // message.
    for (int k = 1; k <= 9; ++k) g.t.app.records().value(k) = values[k - 1];
    g.t.game.showModal(FormId::RecordSubmission);
    g.set("Form5.Text5", sink.server());
    g.set("Form5.Text1", "Ann");
    g.set("Form5.Text4", "Kenya");
    g.set("Form5.Text3", "ann@home.example");
    g.set("Form5.Combo1", "Maybe");
    g.set("Form5.Text2", "Line one\nline two");  // a lone LF is a line break too
    g.t.game.click("Form5.Command2");

    EXPECT_EQ(g.t.host.messages(), (Texts{"Your Willowtide Records Have Been Sent!"}));
    auto got = sink.messages();
    ASSERT_EQ(got.size(), 1u);
    // The form hands over a lone LF and the server receives CR LF, so the real component makes
    // that change.
    EXPECT_EQ(got[0].body,
              "Name Ann Country Kenya E-Mail ann@home.example Mail List Maybe Messages Line "
              "one\r\nline two Average 61 100's 17 50's 33 Wealth -250 Runs 32767");
    EXPECT_EQ(got[0].recipients, (Texts{"book@sink.example"}));
    EXPECT_EQ(got[0].header("To"), "WLT <book@sink.example>");
    EXPECT_EQ(got[0].header("From"), "Ann <ann@home.example>");
    EXPECT_EQ(got[0].header("Subject"), "Willowtide -- Submit Records");
    expectWellFormed(got[0]);
}

// Only the server is typed: the null sender, no name, empty pieces.
TEST(SmtpMailer, EveryOtherFieldEmptyStillArrivesAndTwoSendsGiveTwoMessages)
{
    SmtpSink sink;
    SmtpGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text6", sink.server());
    g.t.game.click("Form3.Command1");
    // The form stays open after the first send, so the second click sends the same empty fields
    // again.
    g.t.game.click("Form3.Command1");

    auto got = sink.messages();
    ASSERT_EQ(got.size(), 2u);
    for (const Received& r : got) {
        EXPECT_EQ(r.body, "Name  Age  Country  E-Mail  Messages ");
        // An empty sender address is allowed and becomes the null sender of SMTP; it must not be
        // treated as a bad address.
        EXPECT_EQ(r.mailFrom, "<>");
        EXPECT_EQ(r.recipients, (Texts{"list@sink.example"}));
    }
    // Mail systems may drop a second message with a known Message-ID as a duplicate, so two equal
    // messages still need different ones.
    EXPECT_NE(got[0].header("Message-ID"), got[1].header("Message-ID"));
    EXPECT_EQ(g.t.host.messages(), (Texts{"Your Willowtide Mailing List Form Has Been Sent",
                                          "Your Willowtide Mailing List Form Has Been Sent"}));
}

// Each failure keeps the game's text and says why on a line of its own.
TEST(SmtpMailer, FailuresEndInTheFailureMessageWithTheirReason)
{
    SmtpSink refusing(SmtpSink::Options{.refuse = {"book@sink.example"}});
    SmtpSink silent(SmtpSink::Options{.silent = true});
    int deadPort = 0;
    {
        // The sink lives only inside this block. Its port number is kept after it is gone, which
        // gives a local port where nothing is listening.
        SmtpSink gone;
        deadPort = gone.port();
    }
    const std::string dead = "127.0.0.1:" + std::to_string(deadPort);
    struct Row {
        const char* what;
        std::string server;
        std::string reason;
    };
    // The rows fail at different stages: before any connection (no server, blanks, a path), at
    // name lookup, on connecting, while waiting for an answer and at the recipient. Blanks alone
    // count as no server at all. The .invalid ending is reserved and does not resolve, so that row
    // needs no outside server.
    const Row rows[] = {
        {"recipient refused", refusing.server(),
         "Refused by the server: 550 5.1.1 No such recipient here"},
        {"nothing listening", dead, "Could not connect to " + dead + "."},
        {"server never answers", silent.server(),
         "The server " + silent.server() + " did not answer in time."},
        {"no server typed", "", SmtpMailer::kNoServer},
        {"only blanks typed", "   ", SmtpMailer::kNoServer},
        {"no such host", "no-such-host.invalid",
         "The server no-such-host.invalid could not be found."},
        {"a path in the server", refusing.server() + "/x",
         "\"" + refusing.server() + "/x\" is not a mail server: type its name, or name:port."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Smaller limits than in the other form tests, because the row with the silent server has
        // to wait them out.
        auto mail = makeSmtpMailService(kAddresses, SmtpLimits{1'000, 3'000});
        TestGame t{{.mail = mail.get()}};
        t.host.whileShown = [](Game&, FormId) {};
        t.game.showModal(FormId::RecordSubmission);
        t.game.setText("Form5.Text5", row.server);
        t.game.setText("Form5.Text3", "ann@home.example");
        t.game.click("Form5.Command2");
        // The whole list is compared, so one failed send must give one message box and no more.
        EXPECT_EQ(t.host.messages(), (Texts{"Could Not Send Records!\n" + row.reason}));
    }
    // Two rows name this sink: one is refused at the recipient and the other never gets as far as
    // connecting because of its path.
    EXPECT_TRUE(refusing.messages().empty());
}

// One bound for the whole send, whatever the server does: a server that
// answers every step slowly and one that takes the whole message and never
// replies both end in the failure message, and neither has accepted a
// message. (The stalled send once waited two minutes for its reply.)
TEST(SmtpMailer, ASlowOrStallingServerEndsInFailureWithinTheBound)
{
    struct Row {
        const char* what;
        SmtpSink::Options options;
    };
    // A server that keeps answering slowly makes progress at each step, so a limit on single waits
    // alone might not end the send; the total has to be bounded as well. The stalling one has
    // already taken the whole text, and the send must still count as failed because SMTP accepts a
    // message only with the final reply.
    const Row rows[] = {
        {"every reply slow", {.slow = 0.45}},
        {"no reply after the message", {.stall = true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SmtpSink sink(row.options);
        auto mail = makeSmtpMailService(kAddresses, SmtpLimits{1'500, 2'000});
        TestGame t{{.mail = mail.get()}};
        t.host.whileShown = [](Game&, FormId) {};
        t.game.showModal(FormId::MailingList);
        t.game.setText("Form3.Text6", sink.server());
        t.game.setText("Form3.Text2", "ann@home.example");
        t.game.click("Form3.Command1");
        // Both rows end in the same text: the person is told that the server was too slow, not at
        // which step.
        EXPECT_EQ(t.host.messages(), (Texts{"Could Not Send Form!\nThe server " + sink.server() +
                                            " did not answer in time."}));
        EXPECT_TRUE(sink.messages().empty());
    }
}

// Injections through every header value: each arrives as plain text in the
// one message to the one recipient, and no header is added.
TEST(SmtpMailer, LineBreaksInHeaderValuesAddNothing)
{
    const std::string bcc = "\r\nBcc: x@evil.example";
    struct Row {
        const char* what;
        std::string name, toName, subject;
        const char* header;
        std::string want;
    };
    // CR and LF each turn into one blank, which explains the spacing expected here: CR LF gives
    // two, a lone LF one, and a blank line (CR LF CR LF) four. A break at the end of a subject
    // leaves two blanks behind. The look-alike row must arrive as the very characters typed, not
    // as the text a mail reader would make of an encoded word.
    const Row rows[] = {
        {"sender name", "Ann" + bcc, "WLT", "S", "From",
         "Ann  Bcc: x@evil.example <ann@home.example>"},
        {"sender name, LF only", "Ann\nBcc: x@evil.example", "WLT", "S", "From",
         "Ann Bcc: x@evil.example <ann@home.example>"},
        {"sender name, blank line", "Ann\r\n\r\nbody", "WLT", "S", "From",
         "Ann    body <ann@home.example>"},
        {"sender name beyond ASCII", "Zoë" + bcc, "WLT", "S", "From",
         "Zoë  Bcc: x@evil.example <ann@home.example>"},
        {"recipient name", "Ann", "WLT" + bcc, "S", "To",
         "WLT  Bcc: x@evil.example <list@sink.example>"},
        {"subject", "Ann", "WLT", "Hi" + bcc, "Subject", "Hi  Bcc: x@evil.example"},
        {"subject beyond ASCII", "Ann", "WLT", "Grüße" + bcc + "\r\n", "Subject",
         "Grüße  Bcc: x@evil.example  "},
        {"encoded-word look-alike", "=?UTF-8?B?QmNjOiB4QGV2aWwuZXhhbXBsZQ==?=", "WLT", "S", "From",
         "=?UTF-8?B?QmNjOiB4QGV2aWwuZXhhbXBsZQ==?= <ann@home.example>"},
    };
    // One sink serves all the rows, so its list grows. Exactly one more message after each row
    // shows that nothing extra was sent.
    SmtpSink sink;
    std::size_t expected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(sendOne(sink.server(), "ann@home.example", row.name, "list@sink.example",
                          row.toName, row.subject, "body"),
                  0);
        auto got = sink.messages();
        ASSERT_EQ(got.size(), ++expected);
        // Messages are kept in order of arrival, so the last one belongs to this row.
        const Received& r = got.back();
        EXPECT_EQ(r.recipients, (Texts{"list@sink.example"}));
        EXPECT_EQ(r.header(row.header), row.want);
        // The row with a blank line in the name would end the headers early if it got through, and
        // the rest would show up in front of this body.
        EXPECT_EQ(r.body, "body");
        expectWellFormed(r);
    }
}

// An address that could break out of its angle brackets is refused: nothing
// is sent at all, to anyone.
TEST(SmtpMailer, AddressesThatCouldAddRecipientsAreRefused)
{
    struct Row {
        const char* what;
        std::string from, to;
    };
    // Unlike names and subjects, addresses are not cleaned up but refused, since they go into the
    // SMTP commands as well as the headers. The last row gives its length of 19 (17 for the
    // address, then the NUL and an x), because a string built from the literal alone would end at
    // the NUL and look like a good address.
    const Row rows[] = {
        {"CR LF in the sender", "ann@home.example\r\nRCPT TO:<x@evil.example>",
         "list@sink.example"},
        {"LF in the sender", "ann@home.example\nBcc: x@evil.example", "list@sink.example"},
        {"brackets in the sender", "ann@home.example>, <x@evil.example", "list@sink.example"},
        {"CR LF in the recipient", "ann@home.example",
         "list@sink.example>\r\nRCPT TO:<x@evil.example"},
        {"brackets in the recipient", "ann@home.example", "list@sink.example>,<x@evil.example"},
        {"NUL in the recipient", "ann@home.example", std::string("list@sink.example\0x", 19)},
    };
    SmtpSink sink;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SmtpMailer m;
        m.setServer(sink.server(), 25);
        m.setSenderAddress(row.from);
        m.addRecipient(row.to, "WLT");
        m.setBody("body");
        EXPECT_EQ(m.send(), 0);
        // The code tells a refused address from a failed connection, which also ends in zero.
        EXPECT_EQ(m.lastError(), SmtpMailer::kBadAddress);
    }
    // Looked at once after all the rows: a single delivery from any of them would show here.
    EXPECT_TRUE(sink.messages().empty());

    // Through the form: the failure message, and nothing arrives.
    SmtpGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text6", sink.server());
    // The typed text has both an angle bracket and a line break, and the failure message covers
    // the two with one sentence.
    g.set("Form3.Text2", "ann@home.example>\r\nRCPT TO:<x@evil.example");
    g.t.game.click("Form3.Command1");
    EXPECT_EQ(g.t.host.messages(),
              (Texts{"Could Not Send Form!\n"
                     "An e-mail address holds a line break or an angle bracket."}));
    EXPECT_TRUE(sink.messages().empty());
}

// Every header line stays within the 998 characters a line may have,
// whatever is typed: long names and subjects are folded, and an address
// longer than SMTP carries is refused with the form's failure message. (A
// 10 KB sender address once went out as one 10,021-character From: line.)
TEST(SmtpMailer, HeaderLinesStayWithinTheLimit)
{
    // The ending "@home.example" has 13 characters, so the address comes to exactly
    // kLongestAddress. With the 254 named in the failure message, that is 241 letters and the
    // ending.
    const std::string longest = std::string(kLongestAddress - 13, 'a') + "@home.example";
    std::string words;
    while (words.size() < 10000) words += "word ";
    // Each piece is 5 bytes long, as ë takes two in UTF-8, so 2000 of them make 10,000 bytes. Many
    // places to cut lie inside a letter, and a cut there would spoil the text on arrival.
    std::string accents;
    while (accents.size() < 10000) accents += "Zoë ";
    struct Row {
        const char* what;
        std::string from, name, toName, subject;
        bool sent;
    };
    // The long values differ in where they can be folded. Words have blanks to break at, but a run
    // of 10,000 equal letters has none, so folding alone cannot keep it within the limit. The last
    // two rows go over the address limit, one by a single character and one by far.
    const Row rows[] = {
        {"the longest address", longest, "Ann", "WLT", "S", true},
        {"a 10 KB name", "ann@home.example", std::string(10000, 'n'), "WLT", "S", true},
        {"a 10 KB name of words", "ann@home.example", words, "WLT", "S", true},
        {"a 10 KB name beyond ASCII", "ann@home.example", accents, "WLT", "S", true},
        {"a 10 KB recipient name", "ann@home.example", "Ann", words, "S", true},
        {"a 10 KB subject", "ann@home.example", "Ann", "WLT", std::string(10000, 's'), true},
        {"an address a character too long", longest + "x", "Ann", "WLT", "S", false},
        {"a 10 KB address", std::string(10000, 'a') + "@home.example", "Ann", "WLT", "S", false},
    };
    SmtpSink sink;
    std::size_t expected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SmtpMailer m;
        m.setServer(sink.server(), 25);
        m.setSenderAddress(row.from);
        m.setSenderName(row.name);
        m.addRecipient("list@sink.example", row.toName);
        m.setSubject(row.subject);
        m.setBody("body");
        EXPECT_EQ(m.send(), row.sent ? 1 : 0);
        auto got = sink.messages();
        if (!row.sent) {
            // An address that is too long gives the same code as one with a bracket or line break;
            // only the reason text tells them apart.
            EXPECT_EQ(m.lastError(), SmtpMailer::kBadAddress);
            // A refused row must leave the count where it was, so expected is raised only for rows
            // that are sent.
            EXPECT_EQ(got.size(), expected);
            continue;
        }
        ASSERT_EQ(got.size(), ++expected);
        const Received& r = got.back();
        // Folding must leave no trace: the unfolded header equals what was typed, including the
        // blank at the end of the long runs of words.
        EXPECT_EQ(r.header("From"), row.name + " <" + row.from + ">");
        EXPECT_EQ(r.header("To"), row.toName + " <list@sink.example>");
        EXPECT_EQ(r.header("Subject"), row.subject);
        expectWellFormed(r);
        // Only the header part is measured. Adding 2 keeps the CR LF of the last header line,
        // which the loop needs in order to see that line.
        const std::string head = r.raw.substr(0, r.raw.find("\r\n\r\n") + 2);
        std::size_t start = 0;
        // Here end is the position of the CR, so end - start is the text of the line without its
        // CR LF, and exactly 998 still passes.
        for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            EXPECT_LE(end - start, 998u) << head.substr(start, 40);
    }

    // Through the form: the failure message, and nothing arrives.
    SmtpGame g;
    g.t.game.showModal(FormId::MailingList);
    g.set("Form3.Text6", sink.server());
    g.set("Form3.Text2", std::string(10000, 'a') + "@home.example");
    g.t.game.click("Form3.Command1");
    EXPECT_EQ(g.t.host.messages(),
              (Texts{"Could Not Send Form!\nAn e-mail address is longer than 254 characters."}));
    // Six of the eight rows were delivered, and the refused form must leave it at six.
    EXPECT_EQ(sink.messages().size(), expected);
}

TEST(SmtpMailer, ServerTextNamesTheHostAndMayNameAPort)
{
    struct Row {
        std::string typed;
        std::optional<std::string> url;
    };
    // A typed port wins over the default and must lie between 1 and 65535. An IPv6 address needs
    // its brackets, or its colons could not be told from the one before a port. Text with a slash,
    // an @, a question mark or a line break is refused because it would change what the URL means;
    // user@host, for instance, would turn the first part into a login. Blanks are refused here,
    // not trimmed.
    const Row rows[] = {
        {"smtp.example.com", "smtp://smtp.example.com:25"},
        {"smtp.example.com:2525", "smtp://smtp.example.com:2525"},
        {"127.0.0.1", "smtp://127.0.0.1:25"},
        {"[2001:db8::1]", "smtp://[2001:db8::1]:25"},
        {"[::1]:2526", "smtp://[::1]:2526"},
        {"mail_relay-2.example", "smtp://mail_relay-2.example:25"},
        {"", std::nullopt},
        {" smtp.example.com", std::nullopt},
        {"smtp.example.com:", std::nullopt},
        {"smtp.example.com:0", std::nullopt},
        {"smtp.example.com:65536", std::nullopt},
        {"smtp.example.com:25x", std::nullopt},
        {"smtp.example.com:1:2", std::nullopt},
        {"smtp.example.com/path", std::nullopt},
        {"user@smtp.example.com", std::nullopt},
        {"smtp.example.com?x", std::nullopt},
        {"smtp.example.com\r\nQUIT", std::nullopt},
        {"[2001:db8::1", std::nullopt},
        {"[]:25", std::nullopt},
        {"[::1]x", std::nullopt},
        {"[::1/x]", std::nullopt},
        {"http://smtp.example.com", std::nullopt},
    };
    // Only text is worked out at this point and nothing is connected to, so the host names need
    // not exist.
    for (const Row& row : rows)
        EXPECT_EQ(SmtpMailer::serverUrl(row.typed, 25), row.url) << "typed: " << row.typed;
}

}  // namespace
}  // namespace wt
