// Every test program runs under an application object on the offscreen platform, so pictures,
// fonts and text layout behave as in the program. Per-user data (the user's HTML templates) and
// the user's configuration (the preferences file) go to folders private to the run, for the
// program's code and for the programs the tests start.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#ifdef ORVENDA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    QTemporaryDir userConfig;
    qputenv("XDG_CONFIG_HOME", userConfig.path().toLocal8Bit());
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
