#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "imports/Tchangematerialsform.h"
#include "imports/Xlsimportform1_unit1.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>

#include <map>

using namespace Qt::StringLiterals;

namespace {

class ImportCommandsTest : public MainWindowFixture {
protected:
    QString writeText(const QString& name, const QByteArray& bytes) {
        const QString path = scratch(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Answers the boxes in turn (the last answer repeats).
    void answers(std::vector<int> codes) {
        Messages::setResponder([codes, next = size_t(0)](const Messages::Request&) mutable {
            const int code = codes[std::min(next, codes.size() - 1)];
            ++next;
            return code;
        });
    }
    static QStringList partNames() {
        QStringList names;
        for (const formatka& p : Form1->PartList.Parts)
            names.append(p.Name);
        return names;
    }
};

auto chooseFile(const QString& path) {
    return std::make_unique<OnModal<QFileDialog>>([path](QFileDialog& d) {
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();
    });
}

} // namespace

TEST_F(ImportCommandsTest, TextPartsReplaceOrJoinThePartList) {
    const OnModal<TChangeMaterialsForm> confirm([](TChangeMaterialsForm& form) { form.OkButton->click(); },
                                                OnModal<TChangeMaterialsForm>::Every);
    addPart(u"Stara"_s, 100, 100, 1);
    const QString file = writeText(u"lista.txt"_s, QByteArray("\xEF\xBB\xBF") +
                                                       u"Bok;720;560;2\r\nDąb;1;1;1;V;Dąb\r\n"_s.toUtf8());
    answers({Messages::mrYes, Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    EXPECT_EQ(partNames(), (QStringList{u"Bok"_s, u"Dąb"_s}));
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Information);
    EXPECT_TRUE(Messages::shown()[0].text.startsWith(u"Akceptowany format pliku tekstowego\r\n"_s));
    EXPECT_EQ(Messages::shown()[1].icon, Messages::Icon::Question);

    // No keeps the parts and adds the file's.
    answers({Messages::mrYes, Messages::mrNo});
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    EXPECT_EQ(Form1->PartList.TotalPieces(), 6);

    // So does Enter at the replace question; Enter at the first question
    // imports nothing.
    Messages::clearShown();
    Messages::setResponder([](const Messages::Request& asked) {
        return asked.icon == Messages::Icon::Information ? Messages::mrYes
                                                         : Messages::codeOf(Messages::defaultButtonOf(asked));
    });
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    EXPECT_EQ(Form1->PartList.TotalPieces(), 9);
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[1].defaultButton, unsigned(Messages::No));
    answerWithEnter();
    Form1->ImportTxtExecute();
    EXPECT_EQ(Form1->PartList.TotalPieces(), 9);
}

TEST_F(ImportCommandsTest, AFailedOrCancelledTextImportLeavesThePartsAsTheyWere) {
    addPart(u"Stara"_s, 100, 100, 1);
    EXPECT_FALSE(Form1->ImportPartTextFile(scratch(u"brak.txt"_s), false, true));
    EXPECT_FALSE(Form1->ImportPartTextFile(u"  "_s, false, true));
    const QString file = writeText(u"lista.txt"_s, "Bok;720;560;2\r\n");
    Form1->SubstituteMaterials = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) {
        return false;
    };
    EXPECT_TRUE(Form1->ImportPartTextFile(file, false, true));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
    // An empty file changes nothing either.
    Form1->SubstituteMaterials = {};
    EXPECT_TRUE(Form1->ImportPartTextFile(writeText(u"pusty.txt"_s, ""), false, true));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});

    // The command says the import failed.
    answers({Messages::mrYes, Messages::mrYes, Messages::mrOk});
    {
        // The file goes between its choice and its reading.
        const OnModal<QFileDialog> chooseAndRemove([&](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
            QFile::remove(file);
        });
        Form1->ImportTxtExecute();
    }
    ASSERT_EQ(Messages::shown().size(), 3u);
    EXPECT_EQ(Messages::shown()[2].text, u"Błąd importu pliku!"_s);
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
}

TEST_F(ImportCommandsTest, SheetFilesReplaceTheProjectsSheetsOrJoinThemWhenKept) {
    Form1->SheetList.Add(u"Stary"_s, 1000, 1000, 1, 0, u"Buk"_s, true, false);
    const QString file = writeText(u"arkusze.txt"_s, "Arkusz1;1830;2750;10;H;Buk\r\nP\xb3yta;0;0;5;;D\xb9"
                                                     "b\r\n");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->PlikTXTzestanemmagazynu1Click();
    }
    ASSERT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Name, u"Arkusz1"_s);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Grain, 1);
    EXPECT_EQ(Form1->SheetList.Sheets[1].Name, u"Płyta"_s);
    EXPECT_EQ(Form1->SheetList.Sheets[1].Width, 0);
    // Appending a file that repeats a sheet raises its count.
    EXPECT_TRUE(Form1->ImportStockTextFile(file, true));
    ASSERT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 20);
}

TEST_F(ImportCommandsTest, OlderDaeFilesReplaceThePartList) {
    addPart(u"Stara"_s, 100, 100, 1);
    const QString file = writeText(u"stary.dae"_s, "Bok,720,560,2,0,PION,x\r\nZle\r\n");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->ImportCad1Execute();
    }
    EXPECT_EQ(partNames(), QStringList{u"Bok"_s});
    EXPECT_EQ(Form1->PartList.Parts[0].Grain, 2);
    // An empty file says so and keeps the parts.
    answers({Messages::mrYes, Messages::mrOk});
    {
        const auto choose = chooseFile(writeText(u"pusty.dae"_s, ""));
        Form1->ImportCad1Execute();
    }
    EXPECT_EQ(Messages::shown().back().text, u"Błąd importu pliku !"_s);
    EXPECT_EQ(partNames(), QStringList{u"Bok"_s});
}

TEST_F(ImportCommandsTest, ExcelPartsJoinTheProjectOrStartANewOne) {
    addPart(u"Stara"_s, 100, 100, 1);
    Form1->SheetList.Add(u"Arkusz"_s, 2800, 2070, 1, 0, u"Buk"_s, true, false);
    const QString workbook = QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/parts.xls");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(workbook);
        const OnModal<TXLSImportForm1> importRows([](TXLSImportForm1& form) { form.accept(); });
        Form1->XLSRead1Execute();
    }
    EXPECT_EQ(XLSImportForm1, nullptr);
    ASSERT_EQ(Form1->PartList.Count(), 6);
    EXPECT_EQ(Form1->PartList.Parts[1].Name, u"Bok/K12 /3"_s);
    EXPECT_EQ(Form1->PartList.Parts[1].Material, u"Buk"_s);
    EXPECT_EQ(Form1->PartList.Parts[1].Commission, u"K12 /"_s);
    EXPECT_EQ(Form1->SheetList.Count(), 1);

    // No: a new project of the read parts.
    answers({Messages::mrNo});
    {
        const auto choose = chooseFile(workbook);
        const OnModal<TXLSImportForm1> importRows([](TXLSImportForm1& form) { form.accept(); });
        Form1->XLSRead1Execute();
    }
    EXPECT_EQ(Form1->PartList.Count(), 5);
    EXPECT_EQ(Form1->SheetList.Count(), 0);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
}

TEST_F(ImportCommandsTest, ImportedMaterialsAreReplacedThroughTheSubstitutionWindow) {
    Form1->MaterialDictionary = {u"Płyta słownik"_s};
    Form1->EdgeKindDictionary = {u"ABS słownik"_s};
    addPart(u"Stara"_s, 100, 100, 1, u"Buk projekt"_s);
    const QString file = writeText(u"lista.txt"_s, "A;10;20;1;;buk;PCV;{};;PCV\r\nB;10;20;1;;Buk\r\n");
    QStringList offered;
    const OnModal<TChangeMaterialsForm> substitute([&](TChangeMaterialsForm& form) {
        auto* pick = qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1));
        ASSERT_NE(pick, nullptr);
        for (int i = 0; i < pick->count(); ++i)
            offered.append(pick->itemText(i));
        pick->setEditText(u"Buk 18"_s);
        qobject_cast<QComboBox*>(form.VeneerMaterialChangeEditor->cellWidget(0, 1))->setEditText(u"PCV 2"_s);
        form.OkButton->click();
    });
    ASSERT_TRUE(Form1->ImportPartTextFile(file, true, false));
    EXPECT_EQ(offered, (QStringList{u"Płyta słownik"_s, u"Buk projekt"_s}));
    std::map<QString, const formatka*> parts;
    for (const formatka& part : Form1->PartList.Parts)
        parts[part.Name] = &part;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[u"Stara"_s]->Material, u"Buk projekt"_s);
    // Only the row changed is replaced: names differing in case are apart.
    EXPECT_EQ(parts[u"A"_s]->Material, u"buk"_s);
    EXPECT_EQ(parts[u"B"_s]->Material, u"Buk 18"_s);
    // Unbanded sides keep their kind; the edge text carries all four.
    EXPECT_EQ(parts[u"A"_s]->EdgeText, u"PCV 2|PCV 2||{}"_s);
}

TEST_F(ImportCommandsTest, CancellingTheSubstitutionWindowAddsNothing) {
    addPart(u"Stara"_s, 100, 100, 1);
    const QString file = writeText(u"lista.txt"_s, "A;10;20;1;;Buk\r\n");
    const OnModal<TChangeMaterialsForm> cancel([](TChangeMaterialsForm& form) {
        qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1))->setEditText(u"Dąb"_s);
        form.CancelButton->click();
    });
    EXPECT_TRUE(Form1->ImportPartTextFile(file, true, false));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
}
