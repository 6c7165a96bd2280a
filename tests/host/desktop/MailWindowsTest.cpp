// The mail forms' desktop windows (Qt, offscreen): the boxes show and change
// the game's fields, Combo1 is an editable box with the form's choices, and
// the send command reaches the game. WT_SCREENSHOTS=DIR saves both windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FakeMailer.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenWindow.h"
#include "mail/MailForms.h"

namespace wt {
namespace {

// Shows `form` modally, runs `inside` in its window, then closes the form
// through the window's close control. A rescue timer rejects any box left
// open so a failing test cannot hang.
void whileShown(DesktopHost& host, FormId form, const std::function<void(ScreenWindow&)>& inside)
{
    // The timer repeats, so a second box left open is rejected five seconds after the first. It
    // acts on message boxes alone and leaves the form's own window to the close() below.
    QTimer rescue;
    QObject::connect(&rescue, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
        }
    });
    rescue.start(5'000);
    // showModal() blocks until the form is closed, so the work is queued first and runs from the
    // event loop that showModal() starts. Capturing by reference is sound because this function is
    // still waiting there when the lambda runs.
    QTimer::singleShot(0, [&] {
        ScreenWindow* w = host.window(form);
        // A failed ASSERT in `inside` returns from that lambda alone, so close() still runs and
        // ends the modal wait.
        inside(*w);
        w->close();
    });
    host.game().showModal(form);
}

// Accepts the next message box and keeps its text.
void acceptNextBox(QString& text)
{
    // Looks until the box comes: a send first waits in an event loop of its
    // own.
    auto* look = new QTimer;
    // On the heap because it must outlive this call; it deletes itself once a box has been
    // accepted. `text` is held by reference and must live until then.
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        box->accept();
        look->stop();
        look->deleteLater();
    });
    look->start();
}

// Types text as key presses, letters beyond ASCII included.
void type(QWidget* w, const QString& text)
{
    // Each event carries its text with key code 0, so no key has to exist for a letter such as ë.
    // A character outside the 16-bit range would arrive as two halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Does nothing unless WT_SCREENSHOTS is set. When it is, the window is also resized to its
// preferred size, so call this after any check that depends on the size.
void screenshot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("WT_SCREENSHOTS");
    if (dir.isEmpty()) return;
    w.adjustSize();
    w.grab().save(QString::fromUtf8(dir) + "/" + name);
}

TEST(MailWindows, SubmitRecordsWindowTypesIntoTheGameAndSends)
{
    test::FakeMailService mail;
    // The host keeps working with the fake through a pointer, so `mail` is declared first and
    // destroyed last.
    DesktopHost host({.mail = &mail});
    QString told;
    whileShown(host, FormId::RecordSubmission, [&](ScreenWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Willowtide --- Submit Records");
        auto* combo = w.findChild<QComboBox*>("Form5.Combo1");
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isEditable());
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "Yes");
        EXPECT_EQ(combo->itemText(1), "No");
        EXPECT_EQ(combo->currentText(), "Yes");
        EXPECT_EQ(w.findChild<QLineEdit*>("Form5.Text5")->toolTip(), "Example,  smtp.example.com");

        QTest::keyClicks(w.findChild<QLineEdit*>("Form5.Text5"), "127.0.0.1:2525");
        type(w.findChild<QLineEdit*>("Form5.Text1"), "Zoë");
        combo->setCurrentIndex(1);
        EXPECT_EQ(host.game().text("Form5.Combo1"), "No");
        // With the old choice selected, typing replaces it: the game gets "Soon", not "NoSoon".
        // The count check below shows that typed text is not added to the list of choices.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "Soon");
        EXPECT_EQ(host.game().text("Form5.Combo1"), "Soon");
        EXPECT_EQ(combo->count(), 2);
        auto* messages = w.findChild<QPlainTextEdit*>("Form5.Text2");
        QTest::keyClicks(messages, "one");
        QTest::keyClick(messages, Qt::Key_Return);
        QTest::keyClicks(messages, "two");
        screenshot(w, "submit-records.png");

        // Must come before the click, which does not return until the send is over and its box has
        // been answered.
        acceptNextBox(told);
        w.findChild<QPushButton*>("Form5.Command2")->click();
    });
    EXPECT_EQ(told, "Your Willowtide Records Have Been Sent!");
    // Guards the indexes used below, the highest being 6.
    ASSERT_GE(mail.calls.size(), 7u);
    // The server box's text is passed on whole, its ":2525" included, with 25 beside it.
    EXPECT_EQ(mail.calls[1], "server [127.0.0.1:2525] 25");
    EXPECT_EQ(mail.calls[3], "name [Zoë]");
    // Country and E-Mail were left empty, hence the double spaces; the Return key in the messages
    // box arrives as "\n".
    EXPECT_EQ(mail.calls[6],
              "body [Name Zoë Country  E-Mail  Mail List Soon Messages one\ntwo Average 8 100's 1 "
              "50's 2 Wealth 70 Runs 180]");
    // Closed through its window: discarded.
    EXPECT_FALSE(host.game().created(FormId::RecordSubmission));
}

// While a message is on its way the form says so and SEND cannot be
// pressed; a failure then tells the game's text and why, on its own line.
TEST(MailWindows, SendIsDisabledWhileSendingAndAFailureSaysWhy)
{
    test::FakeMailService mail;
    // Long enough for the 10 ms timer below to look many times while the send is under way.
    mail.sendMillis = 300;
    mail.sendResult = 0;
    mail.reason = "Could not connect to smtp.example.com.";
    DesktopHost host({.mail = &mail});
    QString told;
    QStringList seenWhileSending;
    whileShown(host, FormId::MailingList, [&](ScreenWindow& w) {
        auto* send = w.findChild<QPushButton*>("Form3.Command1");
        auto* status = w.findChild<QLabel*>("Form3.status");
        ASSERT_TRUE(send && status);
        EXPECT_TRUE(send->isEnabled());
        QTimer look;
        // This fires during click(), because the send waits in an event loop. An empty status
        // means that no send is running, so those looks are not recorded.
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!status->text().isEmpty())
                seenWhileSending << status->text() + (send->isEnabled() ? " enabled" : " disabled");
        });
        look.start(10);
        acceptNextBox(told);
        send->click();
        look.stop();
        EXPECT_TRUE(send->isEnabled()) << "pressable again once the send is over";
        screenshot(w, "mailing-list-failed.png");
    });
    // Without this, the next check would pass on an empty list. "disabled" does not contain
    // "enabled", so the filter finds just the looks that caught a pressable button.
    ASSERT_FALSE(seenWhileSending.isEmpty());
    EXPECT_EQ(seenWhileSending.filter("enabled"), QStringList());
    EXPECT_EQ(told, "Could Not Send Form!\nCould not connect to smtp.example.com.");
}

TEST(MailWindows, MailingListWindowShowsHeadingsTooltipsAndTakesTheKeyboard)
{
    test::FakeMailService mail;
    DesktopHost host({.mail = &mail});
    whileShown(host, FormId::MailingList, [&](ScreenWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Willowtide -- Mailing List");
        auto* backdrop = w.findChild<QWidget*>("Form3.Backdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->toolTip(),
                  "Join The Mailing List And Have Access To The Online Record Book");
        auto* server = w.findChild<QLineEdit*>("Form3.Text6");
        EXPECT_EQ(server->toolTip(), "Your SMTP Server. For Example \"smtp.example.com\"");
        auto* send = w.findChild<QPushButton*>("Form3.Command1");
        EXPECT_EQ(send->text(), "SEND");
        EXPECT_EQ(send->toolTip(), "Send Form & Join Mailing List!");
        QStringList headings;
        // A heading is a label tied to a box as its buddy; labels without one, such as a status
        // line, are left out.
        for (QLabel* l : backdrop->findChildren<QLabel*>())
            if (l->buddy()) headings << l->text() + "|" + l->toolTip();
        EXPECT_EQ(headings,
                  (QStringList{"SERVER:|Your SMTP Server. For Example \"smtp.example.com\"",
                               "NAME:|Your Name!", "AGE:|", "COUNTRY:|", "E-MAIL:|Your E-Mail!",
                               "MESSAGES:|"}));

        // Tab walks the boxes top to bottom, through the messages box, to SEND.
        QStringList order;
        // The focus chain also holds widgets that cannot take focus, so those are stepped over.
        // Six stops cover the other five boxes and the button.
        QWidget* at = server;
        for (int i = 0; i < 6; ++i) {
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus || !at->isEnabled())
                at = at->nextInFocusChain();
            order << at->objectName();
        }
        EXPECT_EQ(order, (QStringList{"Form3.Text5", "Form3.Text4", "Form3.Text3", "Form3.Text2",
                                      "Form3.Text1", "Form3.Command1"}));

        // The box takes three characters at most, so "12345" ends as "123". After the form closes,
        // the age reads empty again, which shows that the text was discarded.
        QTest::keyClicks(w.findChild<QLineEdit*>("Form3.Text4"), "12345");
        EXPECT_EQ(host.game().text("Form3.Text4"), "123");
        screenshot(w, "mailing-list.png");
    });
    EXPECT_FALSE(host.game().created(FormId::MailingList));
    EXPECT_EQ(host.app().mailingList().age.text(), "");
}

TEST(MailWindows, EscapeInAnyBoxClosesTheFormAndDiscardsIt)
{
    test::FakeMailService mail;
    DesktopHost host({.mail = &mail});
    // One box of each kind: a line, the combo box's line, the messages box.
    for (const char* box : {"Form5.Text5", "Form5.Combo1", "Form5.Text2"}) {
        SCOPED_TRACE(box);
        // whileShown() is not used here because it closes the window itself, which would hide an
        // Escape that did nothing.
        QTimer::singleShot(0, [&] {
            ScreenWindow* w = host.window(FormId::RecordSubmission);
            QWidget* target = w->findChild<QWidget*>(box);
            ASSERT_NE(target, nullptr);
            // Typing in an editable combo box goes to its inner line edit, so the keys are sent
            // there.
            if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
            QTest::keyClicks(target, "typed");
            QTest::keyClick(target, Qt::Key_Escape);
        });
        bool rescued = false;
        QTimer rescue;
        // If Escape fails, or the box is not found, this ends the modal wait, and the flag turns
        // the rescue into a test failure.
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            rescued = true;
            if (host.game().shown(FormId::RecordSubmission))
                host.closeForm(FormId::RecordSubmission);
        });
        rescue.start(5'000);
        host.game().showModal(FormId::RecordSubmission);
        rescue.stop();
        EXPECT_FALSE(rescued);
        EXPECT_FALSE(host.game().created(FormId::RecordSubmission));
        // The form is back at its starting values, with "Yes" as the combo's choice, so the next
        // box in the loop begins afresh.
        EXPECT_EQ(host.app().submitRecords().server.text(), "");
        EXPECT_EQ(host.app().submitRecords().onMailingList.text(), "Yes");
        EXPECT_TRUE(mail.calls.empty());
    }
}

}  // namespace
}  // namespace wt
