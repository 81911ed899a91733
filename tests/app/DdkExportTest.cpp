// The DDK export of the main window: the project's active parts into the
// file named in the save dialog, with its extension replaced.

#include "Codepage.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QFile>

class DdkExportTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // The setter is static, so a dialog hook left in place would outlive this test and answer
        // in later ones; it is emptied before the base class takes the window down.
        TForm1::SetDdkDialog({});
        MainWindowFixture::TearDown();
    }
};

TEST_F(DdkExportTest, WritesTheActivePartsUnderTheChosenNameWithItsExtensionReplaced) {
    addPart(QStringLiteral("Bok, lewy"), 560, 720, 2, QStringLiteral("Biały 18"));
    addPart(QStringLiteral("Off"), 100, 100, 1, QStringLiteral("MDF"));
    // An inactive part must not be exported: the expected text below has a single line, the one
    // for the first part.
    Form1->PartList.Parts[1].Active = 0;
    Form1->PartList.Parts[0].Grain = 2;
    EXPECT_TRUE(Form1->ExporttoDDKfile1->isEnabled());

    // Two dots in the name show that only the last extension is replaced: dane.2024.txt becomes
    // dane.2024.ddk, not dane.ddk.
    const QString chosen = scratch(QStringLiteral("dane.2024.txt"));
    TForm1::SetDdkDialog([&chosen](QWidget*) { return chosen; });
    Form1->ExporttoDDKfile1->trigger();

    QFile written(scratch(QStringLiteral("dane.2024.ddk")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const formatka& part = Form1->PartList.Parts[0];
    // A new part's kind texts read "Nieokreślona" on every side.
    const QString expected =
        QStringLiteral("Biały 18,%1.0,%2.0,Bok  lewy,2,FALSE,0,0,Nieokreślona,0,0,Nieokreślona,Nieokreślona,"
                       "Nieokreślona\r\n")
            .arg(part.Length, 6, 10, QLatin1Char('0'))
            .arg(part.Width, 6, 10, QLatin1Char('0'));
    // Commas separate the fields, so the one in the name "Bok, lewy" comes out as a space, giving
    // two in a row. Sizes are padded to six digits, so 720 reads 000720.0.
    EXPECT_EQ(written.readAll(), Codepage::encode(expected));
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(DdkExportTest, CancellingWritesNothingAndAnUnwritableFileIsReported) {
    addPart(QStringLiteral("Bok"), 560, 720, 1, QStringLiteral("MDF"));
    TForm1::SetDdkDialog([](QWidget*) { return QString(); });
    Form1->ExporttoDDKfile1->trigger();
    EXPECT_TRUE(Messages::shown().empty());

    // The folder "missing" does not exist, so the file cannot be opened. The message must name
    // lista.ddk, with the extension added to a name that had none.
    TForm1::SetDdkDialog([this](QWidget*) { return scratch(QStringLiteral("missing/lista")); });
    Form1->ExporttoDDKfile1->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("lista.ddk")));
}
