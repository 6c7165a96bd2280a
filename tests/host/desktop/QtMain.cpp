// GoogleTest inside a QApplication: the windows need one.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // The windows need no display: Qt's offscreen platform, unless the
    // caller chose one (listing the tests at build time sets none).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A test closes windows one after the other; the last one closing must
    // not end the event loops the next test runs.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
