// Every test program runs under an application object on the offscreen platform, so pictures,
// fonts and text layout behave as in the program. Per-user data (the user's HTML templates, the
// destinations the user agreed to) and the user's configuration (the preferences file) go to
// folders private to the run, for the program's code and for the programs the tests start.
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
    // The program's own names: the per-user folders under them are the ones the program and the
    // ovstool a test starts use, so what one of them keeps for the user the other finds.
    TestApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    TestApplication::setOrganizationName(QStringLiteral("Caldrane"));
    return RUN_ALL_TESTS();
}
