// The scripted player fills the mailing-list form and sends it through the
// real component, to the address set in the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "SmtpSink.h"
#include "host/script/ScriptHost.h"

namespace wt {
namespace {

TEST(ScriptedMail, ScriptFillsPrintsAndSendsTheMailingListForm)
{
    // The sink has to exist before the script is put together, because its own server text becomes
    // part of a script line.
    test::SmtpSink sink;
    // Set before the host is made and removed right after the run, ahead of the checks, so a
    // failed assertion cannot leave it set for another test.
    setenv("WILLOWTIDE_MAILING_LIST_ADDRESS", "join@script.example", 1);
    std::istringstream script(
        "click UserControl1.Command4\n"
        "click Form1.Command10\n"
        "set Form3.Text6 " +
        sink.server() +
        "\n"
        "set Form3.Text5 Ann Okafor\n"
        "set Form3.Text4 34567\n"
        "print Form3.Text5 Form3.Text4 Form3.Command1\n"
        "click Form3.Command1\n"
        "close Form3\n"
        "print Form3.Text5\n");
    std::ostringstream out, err;
    ScriptHost host(out, err);
    const int status = host.run(script, 7);
    unsetenv("WILLOWTIDE_MAILING_LIST_ADDRESS");

    // The error stream is printed on failure, as it can tell which part of the script went wrong.
    EXPECT_EQ(status, 0) << err.str();
    // The lines follow the script's order. Of 34567 only 345 is kept in the age box, and the print
    // after the close gives empty text because closing discards the fields.
    EXPECT_EQ(out.str(),
              "{\"event\":\"show\",\"form\":\"Form1\"}\n"
              "{\"event\":\"show\",\"form\":\"Form3\"}\n"
              "{\"event\":\"print\",\"name\":\"Form3.Text5\",\"text\":\"Ann Okafor\"}\n"
              "{\"event\":\"print\",\"name\":\"Form3.Text4\",\"text\":\"345\"}\n"
              "{\"event\":\"print\",\"name\":\"Form3.Command1\",\"value\":true}\n"
              "{\"event\":\"message\",\"title\":\"Willowtide\",\"icon\":\"none\",\"text\":\"Your "
              "Willowtide Mailing List Form Has Been Sent\"}\n"
              "{\"event\":\"hide\",\"form\":\"Form3\"}\n"
              "{\"event\":\"print\",\"name\":\"Form3.Text5\",\"text\":\"\"}\n");
    auto got = sink.messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].recipients, std::vector<std::string>{"join@script.example"});
    // The country, address and message were not set, hence the double blanks and the blank at the
    // end. The age is the shortened 345, so what is sent agrees with what was printed.
    EXPECT_EQ(got[0].body, "Name Ann Okafor Age 345 Country  E-Mail  Messages ");
}

}  // namespace
}  // namespace wt
