// Pictures of the stock, import, list and label windows as a user meets them,
// in Polish on a 1366 x 768 display (Xvfb), each with some content: the extras
// window, the parts base, the label window and the part, offcut and
// unplaced-parts lists over a cutting run, both workbook
// imports (with their column settings open), the Access table import and
// the database folders. They go to the folder TARNIK_SCREENSHOT_DIR names;
// without it the run is skipped (exit code 77). Exit code 0 when every
// window was photographed. The sheet dialog and the print options come
// along for their number arrows.
#include "AccessDatabase.h"
#include "Baseimporter.h"
#include "Edit_arkusz.h"
#include "Magazyn_formatek.h"
#include "Magazyndodatkowy.h"
#include "Mainform.h"
#include "ModalDialog.h"
#include "Modul_bazvn.h"
#include "Moduldanych.h"
#include "OnceEvent.h"
#include "Opcje_druku.h"
#include "Optimization2dx_module.h"
#include "SmokeProject.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
#include "TestData.h"
#include "Vndbconfform1.h"
#include "Wizualizacja.h"
#include "Wydruketykietek_form.h"
#include "Xlsimportform1_unit1.h"
#include "Xlsimportform1_unit2.h"
#include "Zestawienie_print.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

QString pictureFolder;
QStringList taken;
QStringList missed;

void save(QWidget& window, const char* name) {
    const QString picture = pictureFolder + u'/' + QString::fromLatin1(name);
    if (window.grab().save(picture)) {
        taken << QString::fromLatin1(name);
        std::printf("picture: %s, title \"%s\", %d x %d\n", qPrintable(picture),
                    qPrintable(window.windowTitle()), window.width(), window.height());
    } else {
        missed << QString::fromLatin1(name);
    }
}

// A window shown without a modal loop, photographed once it is on the
// screen and laid out.
void showAndSave(QWidget& window, const char* name) {
    window.show();
    QApplication::processEvents();
    save(window, name);
}

// The extras stock in its table and a few of them in the project.
void extras() {
    ListaDodatkow stock;
    LoadExtrasStockTable(stock); // the stock table is written only after it was read
    stock.Add(QStringLiteral("Zawias puszkowy 110° z cichym domykiem"), QStringLiteral("szt."), 7.5f,
              QStringLiteral("Blum"), 1.0f);
    stock.Add(QStringLiteral("Uchwyt meblowy 128 mm"), QStringLiteral("szt."), 12.9f, {}, 1.0f);
    stock.Add(QStringLiteral("Obrzeże PCV 22 x 2 białe"), QStringLiteral("mb."), 1.2f, {}, 1.0f);
    stock.Add(QStringLiteral("Transport"), QStringLiteral("kpl."), 150.0f, QStringLiteral("do 30 km"), 1.0f);
    stock.Add(QStringLiteral("Cięcie płyty"), QStringLiteral("mb."), 2.5f, {}, 1.0f);
    SaveExtrasStockTable(stock);
    MagazynDod->ProjectList.Add(QStringLiteral("Zawias puszkowy 110° z cichym domykiem"),
                                QStringLiteral("szt."), 7.5f, QStringLiteral("Blum"), 16.0f);
    MagazynDod->ProjectList.Add(QStringLiteral("Uchwyt meblowy 128 mm"), QStringLiteral("szt."), 12.9f, {},
                                8.0f);
    MagazynDod->ProjectList.Add(QStringLiteral("Transport"), QStringLiteral("kpl."), 150.0f,
                                QStringLiteral("do 30 km"), 1.0f);
}

// The extras window as the cabinet base opens it for one cabinet.
void extrasOfACabinet() {
    ListaDodatkow cabinet;
    cabinet.Add(QStringLiteral("Zawias puszkowy 110° z cichym domykiem"), QStringLiteral("szt."), 7.5f,
                QStringLiteral("Blum"), 2.0f);
    cabinet.Add(QStringLiteral("Nóżka meblowa regulowana 100 mm"), QStringLiteral("szt."), 1.8f, {}, 4.0f);
    MagazynDod->PrepareCabinetMode(cabinet, QStringLiteral("D60 szafka dolna zlewowa"));
    MagazynDod->exec();
    MagazynDod->CabinetMode = 0;
    MagazynDod->CabinetList = nullptr;
}

void partsBase() {
    struct Row {
        const char* name;
        int length, width, grain, edges;
        const char* set;
    };
    for (const Row& row :
         {Row{"Bok szafki dolnej", 720, 560, 1, 0b0101, "Kuchnia"},
          Row{"Wieniec dolny", 564, 510, 1, 0b0001, "Kuchnia"}, Row{"Półka", 562, 480, 2, 0b0001, "Kuchnia"},
          Row{"Drzwi szafy przesuwnej", 2400, 900, 1, 0b1111, "Szafa"}}) {
        auto record = std::make_unique<TFormatkaM>();
        record->PartName = QString::fromUtf8(row.name);
        record->Length = row.length;
        record->Width = row.width;
        record->Grain = row.grain;
        record->EdgeFlags = row.edges;
        record->SetName = QString::fromUtf8(row.set);
        Form11->MagazynF->Add(std::move(record));
    }
}

// A workbook import window over a sample, then its column settings, which
// open as a tool window of their own.
template <typename Window>
void workbookImport(const char* workbook, const char* picture, const char* columns) {
    Window window(Form1);
    if (!window.LoadWorkbook(QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/") +
                             QString::fromLatin1(workbook)))
        return;
    showAndSave(window, picture);
    window.Ustawieniakolumn1->trigger();
    showAndSave(*window.Panel5, columns);
    window.hide();
}

void workbookImports() {
    workbookImport<TXLSImportForm1>("parts.xls", "look_xls_parts.png", "look_xls_parts_columns.png");
    workbookImport<TXLSImportForm2>("stock.xls", "look_xls_stock.png", "look_xls_stock_columns.png");
}

// Gives fields of the shown table part properties, as picked in the editor.
void assignFields(TBaseImporterForm1& form, std::initializer_list<std::pair<const char*, int>> fields) {
    for (const auto& [field, property] : fields) {
        for (int row = 0; row < form.VL1->rowCount(); ++row) {
            if (form.VL1->item(row, 0)->text() != QString::fromLatin1(field)) continue;
            if (auto* pick = qobject_cast<QComboBox*>(form.VL1->cellWidget(row, 1)))
                pick->setCurrentIndex(pick->findText(form.Properties[property]));
        }
    }
}

void accessForm() {
    const QString database = AccessSample("nwind.mdb");
    TBaseImporterForm1 form(Form1->PartList);
    const OnModal<QFileDialog> choose([&](QFileDialog& dialog) {
        dialog.selectFile(database);
        static_cast<QDialog&>(dialog).accept();
    });
    if (form.OpenDatabase()) {
        const auto found = form.ListBox1->findItems(QStringLiteral("Products"), Qt::MatchExactly);
        if (!found.isEmpty()) {
            form.ListBox1->setCurrentItem(found[0]);
            form.ListBox1Click();
            assignFields(form,
                         {{"ProductName", 0}, {"UnitsInStock", 1}, {"UnitsOnOrder", 2}, {"ReorderLevel", 3}});
        }
        showAndSave(form, "look_access_import.png");
        form.hide();
    }
}

// The window lets its database go only when it is gone.
void accessImport() {
    accessForm();
    Access::releaseDatabases();
}

// Two other windows with number arrows beside their edits.
void arrowWindows() {
    TForm3 sheet(Form1);
    showAndSave(sheet, "look_sheet_dialog.png");
    sheet.hide();
    TForm9 options(nullptr);
    options.SetSheetCount(3);
    showAndSave(options, "look_print_options.png");
    options.hide();
}

void databaseFolders(const QTemporaryDir& sandbox) {
    for (const char* name : {"Bazy szafek", "Bazy szafek/Kuchnie klasyczne", "Moje bazy"}) {
        const QString folder = sandbox.filePath(QString::fromUtf8(name));
        QDir().mkpath(folder);
        BazyVN->BasePaths << folder + u'/';
    }
    BazyVN->InstallationFolders << BazyVN->BasePaths.first();
    Form13->LoadPaths();
    const OnModal<TForm13> folders([](TForm13& form) { save(form, "look_database_folders.png"); });
    Form13->exec();
}

} // namespace

int main(int argc, char** argv) {
    pictureFolder = qEnvironmentVariable("TARNIK_SCREENSHOT_DIR");
    if (pictureFolder.isEmpty()) {
        std::printf("no TARNIK_SCREENSHOT_DIR: no pictures taken\n");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "the windows did not come in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });
    QTemporaryDir sandbox;
    if (!PrepareProgramSandbox(sandbox)) return 3;

    SmokeProgram program;
    SmokeKitchenProject(sandbox.filePath(QStringLiteral("Kuchnia.tnp")));
    extras();
    partsBase();

    const OnModal<TMagazynDod> extrasWindow(
        [](TMagazynDod& form) {
            if (form.CabinetMode == 1) {
                QApplication::processEvents(); // the tool bar closes the hidden button's gap
                save(form, "look_extras_cabinet.png");
                return;
            }
            form.ListaD->topLevelItem(0)->setSelected(true);
            save(form, "look_extras.png");
            // The editing panels open beside their lists.
            form.Edycja_arkusza->click();
            form.ListaD1->topLevelItem(0)->setSelected(true);
            form.SpeedButton5->click();
            QApplication::processEvents();
            save(form, "look_extras_editing.png");
        },
        OnModal<TMagazynDod>::Every);
    const OnModal<QMessageBox> boxes(
        [](QMessageBox& box) {
            if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->click(); // take the run's result
        },
        OnModal<QMessageBox>::Every);
    const OnModal<TFormWydrukEtykietek> labels(
        [](TFormWydrukEtykietek& form) { save(form, "look_labels.png"); });
    // The part, offcut and unplaced-parts lists of the run, one window each.
    const char* const listPictures[] = {"look_list_parts.png", "look_list_offcuts.png",
                                        "look_list_unplaced.png"};
    int listsShown = 0;
    const OnModal<TForm14> lists(
        [&](TForm14& form) {
            if (listsShown < 3) save(form, listPictures[listsShown++]);
        },
        OnModal<TForm14>::Every);
    const OnModal<TForm4> preview(
        [](TForm4& form) {
            form.SpeedButtonWydrukEtykiet->click();
            form.SpeedButton4->click();
            form.SpeedButton3->click();
            form.Label25Click();
            form.OkButton->click();
        },
        OnModal<TForm4>::Once, OnModal<TForm4>::LeaveOpen);

    const OnceEvent shown(
        [](QObject* watched, QEvent* event) { return watched == Form1 && event->type() == QEvent::Paint; },
        [&] {
            Form1->MagDodatki->trigger();
            extrasOfACabinet();
            showAndSave(*Form11, "look_parts_base.png");
            Form11->hide();
            Form1->Rozkroj->trigger();
            workbookImports();
            accessImport();
            arrowWindows();
            databaseFolders(sandbox);
            QCoreApplication::exit(0);
        });
    Form1->show();
    QApplication::exec();

    program.End();
    std::printf("taken: %s\n", qPrintable(taken.join(QStringLiteral(", "))));
    if (!missed.isEmpty()) std::printf("NOT taken: %s\n", qPrintable(missed.join(QStringLiteral(", "))));
    return taken.size() == 16 && missed.isEmpty() ? 0 : 1;
}
