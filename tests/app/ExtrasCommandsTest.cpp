// The main window's F11: the extras window over the project's extra items,
// and the parts base made at start-up.

#include "MainWindowFixture.h"

#include "Class_tlumaczenie.h"
#include "ModalDialog.h"

#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace {

using ExtrasCommandsTest = MainWindowFixture;

TEST_F(ExtrasCommandsTest, F11CompactsTheProjectsItemsAndOpensTheWindowInProjectMode) {
    ASSERT_TRUE(Form1->MagDodatki->isEnabled());
    // Set to the other mode beforehand, so that the 0 seen inside the window shows that the
    // command itself switches it.
    MagazynDod->CabinetMode = 1;
    ListaDodatkow& items = MagazynDod->ProjectList;
    // The two hinge rows agree in name, unit and price, so they become one with 4 + 1 = 5. The row
    // between them has an amount of 0 and is dropped, which leaves one item.
    items.Add(QStringLiteral("Zawias"), QStringLiteral("szt."), 2.0f, QString(), 4.0f);
    items.Add(QStringLiteral("Transport"), QStringLiteral("kpl."), 50.0f, QString(), 0.0f);
    items.Add(QStringLiteral("Zawias"), QStringLiteral("szt."), 2.0f, QString(), 1.0f);
    {
        OnModal<TMagazynDod> shown([](TMagazynDod& window) {
            EXPECT_EQ(window.CabinetMode, 0);
            EXPECT_EQ(window.SpeedButton4->text(), UserText(42));
            EXPECT_EQ(window.Panel6->text(), UserText(43));
            ASSERT_EQ(window.ListaD1->topLevelItemCount(), 1);
            EXPECT_EQ(window.ListaD1->topLevelItem(0)->text(2), QStringLiteral("5"));
            EXPECT_TRUE(window.SpeedButton7->isVisible());
        });
        Form1->MagDodatki->trigger();
    }
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Items[0].Ilosc, 5.0f);
}

TEST_F(ExtrasCommandsTest, ThePartsBaseIsWrittenAtTheEndOfTheRun) {
    const QString path = TForm11::BasePath();
    ASSERT_NE(Form11, nullptr);
    // The file is read only after the program has ended, since the end of the run is what writes
    // it.
    FinishTarnik();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length is given because the expected bytes contain zeros, at which a plain literal would
    // end.
    EXPECT_EQ(file.readAll(), QByteArray("\x07\0\0\0MGF_TN2\0\0\0\0", 15));
}

} // namespace
