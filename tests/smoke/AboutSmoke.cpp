// The about box on a real display (Xvfb): the command opens it modally over
// the main window with its picture, and its close button closes it. The test
// leaves a picture of the box in the pictures folder.
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "TestFolders.h"

#include "About.h"

#include <QGuiApplication>
#include <QLabel>

#include <cstdio>

namespace {

class AboutUnderXvfb : public MainWindowFixture {};

TEST_F(AboutUnderXvfb, OpensOverTheMainWindowAndClosesWithItsCloseButton) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    bool seen = false;
    const OnModal<TAbout1> box([&seen](TAbout1& about) {
        EXPECT_EQ(About1, &about);
        EXPECT_EQ(about.parentWidget(), Form1);
        EXPECT_EQ(about.size(), QSize(498, 313));
        EXPECT_FALSE(about.Image1->pixmap().isNull());
        const QString picture = PictureFolder() + QStringLiteral("about_smoke.png");
        if (about.grab().save(picture)) std::printf("picture: %s\n", qPrintable(picture));
        seen = about.isVisible();
        about.close();
    });
    Form1->Oprogramie1->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(About1, nullptr);
}

} // namespace
