// The main window's project file commands: a new, an opened, a merged and a
// saved project, the project named on the command line, the order details and
// the test procedure.
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Io_functions.h"
#include "Messages.h"
#include "N_zlecenia.h"
#include "ProjectsManager.h"
#include "Unit17.h"
#include "stock/Magazyndodatkowy.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

void TForm1::ConnectProjectCommands() {
    connect(Nowy_projekt, &QToolButton::clicked, this, &TForm1::Nowy_projektClick);
    // The menu item presses the button.
    connect(Nowyprojekt1, &QAction::triggered, Nowy_projekt, &QToolButton::click);
    connect(Otworz_projekt, &QToolButton::clicked, this, &TForm1::Otworz_projektClick);
    // The menu item and the button share one handler; its returned result is not needed here.
    connect(Otwrzprojekt1, &QAction::triggered, this, &TForm1::Otworz_projektClick);
    connect(MargeProjectButton, &QToolButton::clicked, this, &TForm1::MargeProjectButtonClick);
    connect(SaveProjectButton, &QToolButton::clicked, this, &TForm1::SaveProjectButtonClick);
    connect(Zapiszprojekt1, &QAction::triggered, this, &TForm1::SaveProjectButtonClick);
    connect(Zapiszprojektjako1, &QAction::triggered, this, &TForm1::Zapiszprojektjako1Click);
    connect(SpeedButton21, &QToolButton::clicked, this, &TForm1::SpeedButton21Click);
    connect(Autokonfiguracjanumeruzlecenia1, &QAction::triggered, this,
            &TForm1::Autokonfiguracjanumeruzlecenia1Click);
    Nowyprojekt1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Otwrzprojekt1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Zapiszprojekt1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action :
         {Nowyprojekt1, Otwrzprojekt1, Zapiszprojekt1, Zapiszprojektjako1, Autokonfiguracjanumeruzlecenia1})
        action->setEnabled(true);
    for (QToolButton* button :
         {Nowy_projekt, Otworz_projekt, MargeProjectButton, SaveProjectButton, SpeedButton21})
        button->setEnabled(true);

    Uruchomproceduretestujaca1->setText(QStringLiteral("Uruchom procedure testu"));
    connect(Uruchomproceduretestujaca1, &QAction::triggered, this, &TForm1::Uruchomproceduretestujaca1Click);
    Wielkoscidlaprocedurytestu1->setText(QStringLiteral("Wielkosci dla procedury testu"));
    Wielkoscidlaprocedurytestu1->setEnabled(true);
    // Stays hidden until the test procedure item is checked, see Uruchomproceduretestujaca1Click.
    Wielkoscidlaprocedurytestu1->setVisible(false);
    connect(Wielkoscidlaprocedurytestu1, &QAction::triggered, this,
            &TForm1::Wielkoscidlaprocedurytestu1Click);
    // Makes a test menu entry owned by the window and returns it, so that the caller can keep it
    // in a member and change it further.
    auto testItem = [this](const char* name, const char* caption, void (TForm1::*handler)()) {
        auto* item = new QAction(QString::fromLatin1(caption), this);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
        test1->addAction(item);
        return item;
    };
    duzo1 = testItem("duzo1", "duzo", &TForm1::duzo1Click);
    N4331 = testItem("N4331", "433", &TForm1::N4331Click);
    o1 = testItem("o1", "open !test", &TForm1::o1Click);
    o1->setVisible(false);
}

QWidget* TForm1::CreateTestPanel(QWidget* parent) {
    // The panel is made before its fields, which take it as their parent. It starts hidden and is
    // shown by Wielkoscidlaprocedurytestu1Click.
    Panel24 = new QWidget(parent);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    auto* layout = new QVBoxLayout(Panel24);
    auto edit = [this](const char* name, const char* text) {
        auto* e = new QLineEdit(QString::fromLatin1(text), Panel24);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(60);
        return e;
    };
    // The three fields are read by BitBtn1Click as part count, length and width, in this order.
    Edit2 = edit("Edit2", "1");
    Edit3 = edit("Edit3", "1000");
    Edit4 = edit("Edit4", "1000");
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel24);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    for (QWidget* control : std::initializer_list<QWidget*>{Edit2, Edit3, Edit4, BitBtn1})
        layout->addWidget(control);
    layout->addStretch(1);
    Panel24->setVisible(false);
    return Panel24;
}

// The caption is built from BaseCaption each time, so names do not pile up. For "a.v2.tnp" an
// opened project shows "a.v2" after "; ", while a started one shows the full "a.v2.tnp" after " ;
// ".
void TForm1::ShowProjectFile(const QString& path, TProjectCaption form) {
    const QFileInfo file(path);
    const QString separator = form == TProjectCaption::Opened ? QStringLiteral("; ") : QStringLiteral(" ; ");
    const QString name = form == TProjectCaption::Started ? file.fileName() : file.completeBaseName();
    setWindowTitle(BaseCaption + separator + TLUM->Translate(11) + QStringLiteral(": ") + name);
    ProjectFileName = path;
}

void TForm1::ResetProject() {
    setWindowTitle(BaseCaption);
    ProjectFileName.clear();
    PartList.Clear();
    SheetList.Clear();
    // The cutting settings are filled in after Clear, from the values now set in the window, so a
    // new project starts with what the user sees there.
    SheetList.Kerf = float(GetKerf());
    SheetList.EdgeBandThickness = GetBorderThickness();
    SheetList.InitialMilling = GetBorderInitialCut();
    // The first checked button decides the mode through its Tag property. With none checked, the
    // mode stays as it is after Clear.
    for (const QRadioButton* mode : {RadioButton1, RadioButton2, RadioButton3, RadioButtonAdvanced}) {
        if (!mode->isChecked()) continue;
        SheetList.CuttingMode = mode->property("Tag").toInt();
        break;
    }
    UsedSheetAreas.clear();
    if (MagazynDod) MagazynDod->ProjectList.Clear();
    // The new order number is built before the field below shows it.
    OrderDescription = BuildOrderNumber();
    ClearCustomer();
    N_zlecenia->setText(OrderDescription);
    // The first part of the new project is then not preset from the previous project.
    RememberedPartValid = false;
    FillPartListView();
    FillSheetListView();
    // Comes last, so that the changes made by the reset itself do not count as unsaved work.
    MarkProjectSaved();
}

bool TForm1::OpenProject() {
    // Cancelling the manager leaves the project alone. The list buttons are updated on every way
    // out of this method, failed or not.
    if (!ProjectsManagerForm || ProjectsManagerForm->ShowForOpen() != QDialog::Accepted) {
        UpdateListButtons();
        return false;
    }
    const QString path = ProjectsManagerForm->SelectedPath;
    // A file that could not be read leaves the project, its caption and its
    // file name as they were.
    if (!LoadProject(path)) {
        UpdateListButtons();
        return false;
    }
    // The areas belong to a run of the previous project, so they are dropped, but only once the
    // new one has loaded.
    UsedSheetAreas.clear();
    ShowProjectFile(path, TProjectCaption::Opened);
    UpdateListButtons();
    return true;
}

namespace {
// Holds the replacement for the program's arguments. Being a static inside a function, it is
// constructed at first use, whichever caller comes first.
std::function<QStringList()>& commandLineQuery() {
    static std::function<QStringList()> query;
    return query;
}
} // namespace

QStringList TForm1::CommandLine() {
    return commandLineQuery() ? commandLineQuery()() : QCoreApplication::arguments();
}

// Passing an empty function brings back the application's own arguments, since CommandLine tests
// the query before calling it.
void TForm1::SetCommandLineQuery(std::function<QStringList()> query) {
    commandLineQuery() = std::move(query);
}

void TForm1::OpenCommandLineProject(const QStringList& arguments) {
    // The first argument is the program itself, so a project needs at least two. Those after the
    // second are ignored.
    if (arguments.size() < 2) return;
    const QString path = arguments.at(1);
    // A path that does not exist or names a folder is passed over without a message.
    if (!QFileInfo(path).isFile()) return;
    if (LoadProject(path)) ShowProjectFile(path, TProjectCaption::Started);
}

void TForm1::Nowy_projektClick() {
    // Saving the current project is offered first, and if that step or the creation of the new one
    // returns false, the caption and file name stay as they are.
    if (!ProjectsManagerForm || !ProjectsManagerForm->AskSaveCurrent()) return;
    if (!ProjectsManagerForm->NewProject()) return;
    ShowProjectFile(ProjectsManagerForm->SelectedPath, TProjectCaption::Opened);
}

void TForm1::Otworz_projektClick() {
    OpenProject();
}

// The project keeps its caption and file name, as only the contents of the chosen file are passed
// on for merging.
void TForm1::MargeProjectButtonClick() {
    if (ProjectsManagerForm && ProjectsManagerForm->ShowForMerge() == QDialog::Accepted)
        MergeProject(ProjectsManagerForm->SelectedPath);
}

void TForm1::SpeedButton21Click() {
    // The form gets the addresses of the six customer fields, so these must outlive it. It exists
    // only during exec, and the pointer is null again afterwards.
    Form6 = new TForm6(this, {&CustomerName, &CustomerStreet, &CustomerPostalCode, &CustomerTown,
                              &CustomerPhone, &CustomerTaxId});
    Form6->exec();
    delete Form6;
    Form6 = nullptr;
}

// --- Test procedure ------------------------------------------------------------

void TForm1::Uruchomproceduretestujaca1Click() {
    Wielkoscidlaprocedurytestu1->setVisible(Uruchomproceduretestujaca1->isChecked());
}

void TForm1::Wielkoscidlaprocedurytestu1Click() {
    Panel24->setVisible(true);
}

void TForm1::BitBtn1Click() {
    Panel24->setVisible(false);
    // Text that is not a whole number, such as "" or "2.5", counts as 1. Numbers are taken as
    // typed, including 0 and negative ones.
    auto number = [](const QLineEdit* edit) {
        bool ok = false;
        const int value = edit->text().toInt(&ok);
        return ok ? value : 1;
    };
    TestPartCount = number(Edit2);
    TestPartLength = number(Edit3);
    TestPartWidth = number(Edit4);
}

void TForm1::duzo1Click() {
    // The test data is added to the current project; nothing is cleared first.
    SheetList.Add(QStringLiteral("arkusz"), 3000, 2000, 100, 0, QString(), true, false);
    // A fixed seed gives the same test project every time.
    std::srand(0);
    for (int i = 0; i < 100; ++i) {
        // Lengths run from 100 to 599 and widths from 100 to 1099: a random 1234 gives a length of
        // 1234 % 500 + 100 = 334. The length is drawn before the width, and swapping the two draws
        // would change the test project.
        const int length = std::rand() % 500 + 100;
        const int width = std::rand() % 1000 + 100;
        PartList.AddPartSimple(QStringLiteral("f1"), width, length, 10);
    }
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    FillPartListView();
    FillSheetListView();
}

void TForm1::N4331Click() {
    SheetList.Add(QStringLiteral("arkusz"), 100, 100, 100, 0, QString(), true, false);
    // One d1 and two d2 side by side take 40 + 30 + 30 = 100, the full side of the sheet when no
    // kerf is counted. The 10 and 20 keep that ratio of one to two.
    PartList.AddPartSimple(QStringLiteral("d1"), 40, 100, 10);
    PartList.AddPartSimple(QStringLiteral("d2"), 30, 100, 20);
    PartList.MergeIdentical(false, false);
    FillPartListView();
    FillSheetListView();
}

void TForm1::o1Click() {
    // The test project lies with the program's data.
    const QString path = Folders::DataPath(QStringLiteral("!test.tnp"));
    if (LoadProject(path)) ShowProjectFile(path, TProjectCaption::Started);
}

void TForm1::SaveProjectButtonClick() {
    if (ProjectsManagerForm) ProjectsManagerForm->SaveCurrent();
}

void TForm1::Zapiszprojektjako1Click() {
    if (ProjectsManagerForm) ProjectsManagerForm->SaveAs();
}

void TForm1::Autokonfiguracjanumeruzlecenia1Click() {
    if (Form17) Form17->exec();
}

// Clears the same six fields that SpeedButton21Click hands to its form. The order description is
// not among them; ResetProject sets it separately.
void TForm1::ClearCustomer() {
    CustomerName.clear();
    CustomerStreet.clear();
    CustomerPostalCode.clear();
    CustomerTown.clear();
    CustomerPhone.clear();
    CustomerTaxId.clear();
}
