/*
 * Drives the import of a cabinet cut list through the real action and file dialog. It writes a
 * small XML file, picks it in the dialog and checks the parts: the two equal boards of A1 become
 * one part of quantity 2, and the board of B2 with allowcut 0 is left out.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTreeWidget>

class CutListImportTest : public MainWindowFixture {};

TEST_F(CutListImportTest, BoardsOfEveryCabinetJoinTheProjectAndMergeWithTheGrouping) {
    const QString path = scratch(QStringLiteral("k.cxl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<XMLROOT><S name=\"A1\"><P allowcut=\"1\"><NAME>Bok</NAME><WIDTH>560</WIDTH><HEIGHT>720</HEIGHT>"
        "</P><P allowcut=\"1\"><NAME>Bok</NAME><WIDTH>560</WIDTH><HEIGHT>720</HEIGHT></P></S>"
        "<S name=\"B2\"><P allowcut=\"0\"><NAME>x</NAME></P></S></XMLROOT>");
    file.close();
    Form1->DomyslnieGrupujFormatki1->setChecked(true);
    ASSERT_TRUE(Form1->CxlImportAction1->isEnabled());

    bool asked = false;
    // trigger() blocks inside the modal dialog, so the timer is set first and fires in the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        asked = dialog != nullptr;
        if (!dialog) return;
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog*>(dialog)->accept();
    });
    Form1->CxlImportAction1->trigger();
    ASSERT_TRUE(asked);

    ASSERT_EQ(Form1->PartList.Count(), 1);
    const formatka& part = Form1->PartList.Parts[0];
    EXPECT_EQ(part.Name, QStringLiteral("Bok (A1)"));
    EXPECT_EQ(part.Quantity, 2);
    EXPECT_EQ(part.CabinetName, QStringLiteral("A1"));
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 1);
    EXPECT_TRUE(Messages::shown().empty());
}
