/*
 * Starts the program, runs its event loop and takes everything down again. RunTarnik makes the Qt
 * application and hands over to RunTarnikLoop, which calls StartTarnik, shows the main form and
 * calls FinishTarnik when the loop ends or startup throws. StartTarnik works in a fixed order: the
 * application object, the user's data, the language, then the forms. Exceptions from event
 * handlers are caught in notify, and those from startup in RunTarnikLoop; both go to the same
 * exception dialog.
 */
#include "Tarnik.h"

#include "About.h"
#include "Application.h"
#include "Bazaview.h"
#include "Class_tlumaczenie.h"
#include "DesignedFonts.h"
#include "Filtr_wlk.h"
#include "Folders.h"
#include "Form_wybierzjezyk.h"
#include "Importszaf_form.h"
#include "Mainform.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "Obsluga_rejestrow.h"
#include "Optimization2dx_module.h"
#include "PartTexts.h"
#include "ProjectNameDialog.h"
#include "ProjectsManager.h"
#include "ScreenFit.h"
#include "Taltendorfconfigdlg.h"
#include "Tscmconfigdlg.h"
#include "Unit15Form.h"
#include "Unit17.h"
#include "View_listaf_params.h"
#include "Vndbconfform1.h"
#include "Zestawienie_print.h"
#include "imports/Tchangematerialsform.h"
#include "preview/Wydruketykietek_form.h"
#include "stock/Magazyn_formatek.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <exception>
#include <iterator>

namespace {

// Turns what an event handler throws into the exception dialog, so that one
// failed command never ends the program.
class TTarnikApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Qt delivers events through this function and does not support exceptions passing through its
    // event loop, so they have to stop here. A caught exception reports the event as not handled.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            showException(QString::fromUtf8(error.what()));
        } catch (...) {
            showException(QString());
        }
        return false;
    }

private:
    static void showException(const QString& message) {
        // The application object does not exist before StartTarnik creates it or after
        // FinishTarnik deletes it; an exception at such a time is dropped.
        if (Application) Application->ShowException(message);
    }
};

// The translator is a child of the Qt application and may be destroyed with it. QPointer then
// turns null by itself, so a later call does not delete it twice.
QPointer<QTranslator>& qtTranslator() {
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslationLocale(int32_t language) {
    // In the order of the language dialog; Serbian has no Qt translation.
    static const char* const names[] = {"pl", "en", "cs", "de", "", "ru", "hr", "hu"};
    // Guards the array against numbers outside 0 to 7. Language 2 gives "cs", while 4 and -1 both
    // give an empty name.
    if (language < 0 || language >= int32_t(std::size(names))) return QString();
    return QString::fromLatin1(names[language]);
}

// The old translator goes first, whatever follows. A false result therefore means that no Qt
// translation of this function is installed, not that the former one is still active.
bool InstallQtTranslations(int32_t language) {
    if (QTranslator* old = qtTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString locale = QtTranslationLocale(language);
    if (locale.isEmpty() || !QCoreApplication::instance()) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is not yet remembered in qtTranslator(), so a failed load must delete it
        // here.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtTranslator() = translator;
    return true;
}

// Begins by finishing any earlier start, so calling it again restarts the program with new forms.
// The language has to be chosen before the title is set and the forms are created, since texts are
// looked up from here on.
void StartTarnik() {
    FinishTarnik();
    Application = new TApplication();
    // Every window, the language choice of the first start included, opens
    // with its frame on the screen.
    ScreenFit::PlaceEveryWindow();
    // Data that an earlier version kept beside the program moves with the
    // user before anything reads it.
    Folders::CopyDataFromProgramFolder();

    // The program's folder without its trailing separator.
    QString folder = Folders::ProgramFolder();
    // The size test keeps a bare "/" whole; "/opt/tarnik/" becomes "/opt/tarnik".
    if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    TLUM.reset(new TXMLTlumaczenie(folder, QStringLiteral("TARNIK")));
    Application->NoteCreated(QStringLiteral("TLUM"));
    TLUM->SelectLanguage();
    InstallQtTranslations(TLUM->language());
    PartTexts::setLookup(&UserText);

    Application->Title = TLUM->Translate(0);
    QApplication::setApplicationDisplayName(Application->Title);
    if (!Folders::DataFolderExists())
        Messages::warning(TLUM->Translate(700).arg(QDir::toNativeSeparators(Folders::DataFolder())),
                          Application->Title);

    // The kitchen-product module looks for the maker's installations as it is
    // created: the product installations, then the kitchen installation.
    TBazyVN::FindInstallations = [] { return FindProductInstallations() << FindKitchenInstallation(); };
    Application->CreateForm(BazyVN, QStringLiteral("BazyVN"));
    Application->CreateForm(Form1, QStringLiteral("Form1"));
    Application->CreateForm(BazaDanych, QStringLiteral("BazaDanych"));
    Application->CreateForm(MagazynWnd, QStringLiteral("MagazynWnd"));
    // The host can be assigned only once CreateForm has filled the pointer. MagazynDod and Form16
    // below follow the same order.
    MagazynWnd->Host = MainWindowStockHost();
    Application->CreateForm(BaseView, QStringLiteral("BaseView"));
    Application->CreateForm(Filtr_wielkosci, QStringLiteral("Filtr_wielkosci"));
    Application->CreateForm(MagazynDod, QStringLiteral("MagazynDod"));
    MagazynDod->Host = MainWindowExtrasHost();
    Application->CreateForm(WybierzJezyk, QStringLiteral("WybierzJezyk"));
    Application->CreateForm(Form14, QStringLiteral("Form14"));
    Application->CreateForm(Form8, QStringLiteral("Form8"));
    Application->CreateForm(Form11, QStringLiteral("Form11"));
    Application->CreateForm(Form13, QStringLiteral("Form13"));
    Application->CreateForm(Form15, QStringLiteral("Form15"));
    Application->CreateForm(Form16, QStringLiteral("Form16"));
    Form16->Host = MainWindowStockHost();
    Application->CreateForm(Form17, QStringLiteral("Form17"));
    Application->CreateForm(ModuleOpt2DX, QStringLiteral("ModuleOpt2DX"));
    Application->CreateForm(FormImportSzaf, QStringLiteral("FormImportSzaf"));
    Application->CreateForm(ChangeMaterialsForm, QStringLiteral("ChangeMaterialsForm"));
    // Form1 is looked up when the choices are collected, not when the function is assigned, so the
    // test covers a main window that has gone by then.
    ChangeMaterialsForm->CollectChoices = [](QStringList& materials, QStringList& edgeKinds) {
        if (Form1) Form1->CollectSubstitutionChoices(materials, edgeKinds);
    };
    Application->CreateForm(ProjectsManagerForm, QStringLiteral("ProjectsManagerForm"));
    Application->CreateForm(ProjectNameDialog, QStringLiteral("ProjectNameDialog"));
    Application->CreateForm(AltendorfConfigDlg, QStringLiteral("AltendorfConfigDlg"));
    Application->CreateForm(ScmConfigDlg, QStringLiteral("ScmConfigDlg"));
    Application->CreateForm(FormWydrukEtykietek, QStringLiteral("FormWydrukEtykietek"));

    Form13->LoadPaths();
}

// Does nothing without an application object, so repeated calls and the first call from
// StartTarnik are harmless. The forms are destroyed while Application still exists, because it is
// the object that destroys them.
void FinishTarnik() {
    if (!Application) return;
    Application->DestroyForms();
    delete Application;
    Application = nullptr;
    // The main window deletes the translation client; without one it is
    // still there.
    PartTexts::setLookup(nullptr);
    TLUM.reset();
    // No language has number -1, so this call just removes the installed Qt translator.
    InstallQtTranslations(-1);
}

// An exception during startup skips the event loop, is shown if Application already exists, and
// still leads to FinishTarnik, which clears a partly made start. The return value is 0 in that
// case too.
int RunTarnikLoop() {
    try {
        StartTarnik();
        if (QWidget* main = Application->MainForm()) main->showMaximized();
        QApplication::exec();
    } catch (const std::exception& error) {
        if (Application) Application->ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        if (Application) Application->ShowException(QString());
    }
    FinishTarnik();
    return 0;
}

// QApplication keeps a reference to argc, so the caller's variable and argv must outlive the
// returned object.
std::unique_ptr<QApplication> MakeTarnikApplication(int& argc, char** argv) {
    auto application = std::make_unique<TTarnikApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnik4"));
    DesignedFonts::InstallSubstitutes();
    return application;
}

int RunTarnik(int argc, char** argv) {
    // Held in a local variable so that the Qt application outlives the loop and FinishTarnik,
    // which still destroys windows. It is destroyed before the parameter argc goes out of scope.
    const std::unique_ptr<QApplication> application = MakeTarnikApplication(argc, argv);
    return RunTarnikLoop();
}
