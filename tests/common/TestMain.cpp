// Shared main of every test executable: a QApplication on the offscreen
// platform, so widget tests run without a display.
#include "DesignedFonts.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application exists, so that nothing it sets up reads the
    // real home folder.
    TestEnvironment::installProcessSandbox();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnik4-tests"));
    // Windows and print-outs are tested with the faces the program uses.
    DesignedFonts::InstallSubstitutes();
    return RUN_ALL_TESTS();
}
