/*
 * Checks the conversion of a cutting plan into two machine programs. It picks a small plan in the
 * file dialog and compares the start or end of the written files with fixed text.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

class CutterImportButtonTest : public MainWindowFixture {};

TEST_F(CutterImportButtonTest, HiddenButtonWritesBothProgramsBesideTheChosenFile) {
    bool hidden = false;
    // A toolbar wraps each added widget in an action, and visibility is controlled by that action,
    // so the test looks for the one that holds the button.
    for (QAction* action : Form1->ToolBar2->actions())
        hidden = hidden ||
                 (Form1->ToolBar2->widgetForAction(action) == Form1->CutterImportBtn && !action->isVisible());
    EXPECT_TRUE(hidden);

    const QString plan = scratch(QStringLiteral("plan.txt"));
    QFile file(plan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SHEET;1000;500;0;0;0;0;4;\r\nCUT;600;0;600;500;0;1;\r\nUSEFUL;0;0;600;500;\r\nUSEFUL;604;0;"
               "396;500;\r\n");
    file.close();

    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        asked = dialog != nullptr;
        if (!dialog) return;
        dialog->selectFile(plan);
        static_cast<QDialog*>(dialog)->accept();
    });
    // Calls the handler directly, since a hidden button cannot be clicked by a user.
    Form1->CutterImportBtnClick();
    ASSERT_TRUE(asked);

    // The extensions are added to the full name, giving plan.txt.saw and plan.txt.prg.
    QFile saw(plan + QStringLiteral(".saw"));
    ASSERT_TRUE(saw.open(QIODevice::ReadOnly));
    const QByteArray program = saw.readAll();
    EXPECT_TRUE(program.startsWith("VER (%0)\r\n"));
    EXPECT_TRUE(program.endsWith("LINE (0;2;0;0;0;500;1;1;1;1;1;1)\r\n\r\n"));
    QFile prg(plan + QStringLiteral(".prg"));
    ASSERT_TRUE(prg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prg.readAll().startsWith("[Intestazione]\r\nDescrizione=\r\nLunghezza=1000\r\n"));
    EXPECT_TRUE(Messages::shown().empty());
}
