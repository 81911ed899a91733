#pragma once

#include "AccountingExport.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "imports/TextImports.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QAction;
class TForm2;
class TStockHost;
class QKeyEvent;
class QLabel;
class QRect;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThread;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct TCuttingRunOptions;

// What a close handler decides: caNone keeps the window open.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Data kept on the rows of the two list views.
namespace ListViewRole {
// The record's index in its list (the row's data word).
inline constexpr int Data = Qt::UserRole;
// The sub-item that has no column of its own.
inline constexpr int ExtraSubItem = Qt::UserRole + 1;
// Index of the row's state image in the stock window's image list; -1 none.
inline constexpr int StateImage = Qt::UserRole + 2;
} // namespace ListViewRole

// The main window: it holds the project (parts, sheets, order texts and the
// results of the last cutting run) and every command of the program. Other
// windows reach the project through the global Form1.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Event handlers of the window.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose(TCloseAction& action);
    void FormDestroy();

    // "Zamknij program" (Ctrl+Q).
    void Zamknijprogram1Click();

    // The commands of "Informacje".
    void AboutExecute();
    void HelpMeExecute();
    void Aktualizacjaprogramu1Click();
    void Instrukcjaobslugiprogramu1Click();
    void Action1Execute();

    // Adds the boards of a cabinet cut list (".cxl") to the project's parts.
    void CxlImportAction1Execute();

    // Marks one item of the cabinet-base menu and selects that base.
    void SelectCabinetBaseItem(QAction* item);
    // The folders of the kitchen product's databases, and the choice of the
    // user's own cabinet base.
    void Katalogibazdanych1Click();
    void chooseBns1Click();

    // True when at least one printer is installed. Tests set the answer; an
    // empty function restores the printer query.
    static bool PrinterAvailable();
    static void SetPrinterQuery(std::function<bool()> query);

    // The widths of the lists and the window's rectangle
    // (VisualSettings\Columns).
    void SaveVisualSettings();
    // Whether a window rectangle lies wholly inside the available area of a
    // screen.
    static bool FitsAvailableScreen(const QRect& rect);
    void LoadVisualSettings();

    // The two list views.
    void FillPartListView();
    void FillSheetListView();
    void UpdateListButtons();
    void ListaFColumnClick(int column);
    void ListaAColumnClick(int column);
    void ListaFDblClick();
    void ListaADblClick();
    // The hidden button: the saw programs of a cut-plan file.
    void CutterImportBtnClick();
    bool ListaFKeyDown(QKeyEvent* event);
    bool ListaFKeyPress(QKeyEvent* event);
    bool ListaFKeyUp(QKeyEvent* event);
    bool ListaAKeyDown(QKeyEvent* event);
    bool ListaAKeyPress(QKeyEvent* event);
    bool ListaAKeyUp(QKeyEvent* event);
    void IncrementSelectedPartQuantity();
    void DecrementSelectedPartQuantity();

    // The kerf and edge-band values of the side panel.
    double GetKerf() const;
    void SetKerf(float kerf);
    int32_t GetBorderThickness() const;
    int32_t GetBorderInitialCut() const;

    // Whole number of an edit's text; 0 when it is no whole number.
    static int32_t EditInteger(const QLineEdit* edit);

    // --- Sheet commands (MainformSheets.cpp) ------------------------------
    void Dodawanie_arkuszaClick();
    void Edycja_arkuszaClick();
    void SpeedButton15Click();
    void SpeedButton5Click();
    void ConnectSheetCommands();
    // --- End of sheet commands ----------------------------------------------

    // --- Stock commands (MainformStock.cpp) ----------------------------------
    // F10: the sheet stock window over the project's sheets.
    void MagazynAExecute();
    // The parts stock window; the part list view is refreshed afterwards.
    void SpeedButton22Click();
    // F11: the extras window over the project's extra items.
    void MagDodatkiExecute();
    void ConnectStockCommands();
    // --- End of stock commands -----------------------------------------------

    // Whether the settings have been read at an activation yet.
    bool SettingsRead() const { return settingsRead_; }

    // --- Part commands and name dictionaries (MainformParts.cpp) ------------
    // Add parts through the part dialog, one after another while the dialog
    // is left with Next; one pass returns its Next flag.
    void AddElementAction1Execute();
    bool ShowAddPartDialog();
    void Edycja_formatkiClick();
    // Delete the selected parts, filter by material, remove zero rows.
    void SpeedButton11Click();
    void SpeedButton12Click();
    void Usuzerowepozycje1Click();
    void ListaformatekdoExcell1Click() {}
    // Add to list the texts of the project's parts it lacks (letter case
    // ignored): materials, or edge-band kinds of sides l, p, g, d.
    void CollectPartMaterials(QStringList& list);
    void CollectPartEdgeBandKinds(QStringList& list);
    // The names offered as replacements of imported materials and edge-band
    // kinds: the dictionaries, then what the project and the stocks hold.
    void CollectSubstitutionChoices(QStringList& materials, QStringList& edgeKinds);
    // Refills the part dialog's material and edge-band kind choices; list is
    // a work list holding the items of its material combo.
    void FillPartDialogCombos(QStringList& list);
    // Presets the part dialog with a part's values and choices; the main
    // window's own add and edit also offer the parts stock's materials and
    // edge-band kinds.
    void PresetPartDialog(TForm2& dialog, const formatka& part, bool partsStockChoices = false);
    // Runs the part dialog on the parts stock (editIndex -1 adds); true when
    // it stored a part, next when the user asked for a further part.
    bool EditStockPartDialog(QWidget* owner, ListaFormatek& stock, int editIndex, bool& next);
    // The six dictionaries in their file order.
    std::array<QStringList*, 6> NameDictionaries();
    // Connects the part commands; run once by the constructor.
    void ConnectPartCommands();
    // Creation and destruction of the dictionaries (and the unit choice of
    // the size dialogs): a failed save is reported, never thrown.
    void LoadNameDictionaries();
    void SaveNameDictionaries();
    // Whether the part and sheet dialogs take sizes in centimetres (registry
    // value InterfejsProgramuCm).
    bool SizesInCentimetres = false;
    // The default material of new parts, and the dictionary editor.
    void Domy2Click();
    void Edycja_slownikowExecute();
    // --- end of part commands ------------------------------------------------

    // --- Options: side panel and "Opcje" menu (MainformOptions.cpp) --------

    // Section buttons of the side panel: show or hide their section.
    void SpeedButton17Click();
    void SpeedButton19Click();
    void SpeedButton4Click();
    void SpeedButton20Click();
    void SpeedButtonBorderParametersClick();
    // Cutting mode: the checked button's Tag becomes the sheet list's mode.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButtonAdvancedClick();
    // Changes of the number edits.
    void Amargin_dChange();
    void Fmargin_dChange();
    void CutThickEditChange();
    void EditBorderParametersChange();
    // Key filters of the number edits: true swallows the key. Only digits
    // and backspace are typed.
    bool CutThickEditKeyPress(QKeyEvent* event);
    bool Amargin_lKeyPress(QKeyEvent* event);
    bool Amargin_pKeyPress(QKeyEvent* event);
    bool Amargin_gKeyPress(QKeyEvent* event);
    bool Amargin_dKeyPress(QKeyEvent* event);
    bool Fmargin_lKeyPress(QKeyEvent* event);
    bool Fmargin_pKeyPress(QKeyEvent* event);
    bool Fmargin_gKeyPress(QKeyEvent* event);
    bool Fmargin_dKeyPress(QKeyEvent* event);
    bool EditBorderParametersThicknessKeyPress(QKeyEvent* event);
    bool EditBorderParametersInitialCutKeyPress(QKeyEvent* event);
    static bool SwallowNonDigitKey(const QKeyEvent* event);
    // Hands the key presses of an edit to a key-press handler.
    // A typed character the handler swallows is refused visibly, with why.
    static void InstallKeyPressHandler(QLineEdit* edit, std::function<bool(QKeyEvent*)> handler,
                                       std::function<QString()> why = WholeNumberRefusal);
    // Menu commands.
    void Automatyczniepobierajarkuszezmagazynu1Click();
    void TnijTylkoOdpadyClick();
    void TnijTylkoFabryczneClick();
    void PreferujOdpadyClick();
    void Move_odpadyClick();
    void Move_odpady1Click();
    void Wzdu1Click();
    void Wszerz1Click();
    void Brak1Click();
    void DomyslnieGrupujFormatki1Click();
    // The minimum offcut size dialog.
    void Min_odpadyExecute();
    // "Minimalne rozmiary odpadów (Aktualnie: WxL)" on its menu item.
    void UpdateMinOffcutCaption();
    // The text the kerf edit shows for a kerf: one decimal after separator,
    // a finer fraction rounded up; "4" for a kerf that cannot be shown.
    static QString KerfText(double kerf, const QString& separator);
    // Why the kerf edit refused a typed character.
    QString KerfRefusal() const;

    // --- End of options -----------------------------------------------------

    // --- Components -------------------------------------------------------

    // Menus.
    QMenu* Plik1 = nullptr;
    QMenu* Import1 = nullptr;
    QMenu* Eksport1 = nullptr;
    QMenu* Opcje1 = nullptr;
    QMenu* Konfiguracjamagazynu1 = nullptr;
    QMenu* Iinne1 = nullptr;
    QMenu* Domy1 = nullptr;
    QMenu* BazadanychKolvena1 = nullptr;
    QMenu* DostpneBazyDanych1 = nullptr;
    QMenu* Informacje1 = nullptr;
    QMenu* test1 = nullptr;
    QMenu* PartListPopupMenu = nullptr;
    QAction* Dodajformatk1 = nullptr;

    // Menu items.
    QAction* Nowyprojekt1 = nullptr;
    QAction* Otwrzprojekt1 = nullptr;
    QAction* Zapiszprojekt1 = nullptr;
    QAction* Zapiszprojektjako1 = nullptr;
    QAction* PlikiTarnik101 = nullptr;
    QAction* Plikitekstowe1 = nullptr;
    QAction* ReadFromXlsMenuItem1 = nullptr;
    QAction* BazyMsAccess1 = nullptr;
    QAction* PlikTXTzestanemmagazynu1 = nullptr;
    QAction* Listaformatek1 = nullptr;
    QAction* ExporttoDDKfile1 = nullptr;
    QAction* Zamknijprogram1 = nullptr;
    QAction* Automatyczniepobierajarkuszezmagazynu1 = nullptr;
    QAction* TnijTylkoOdpady = nullptr;
    QAction* TnijTylkoFabryczne = nullptr;
    QAction* PreferujOdpady = nullptr;
    QAction* Move_odpady = nullptr;
    QAction* Move_odpady1 = nullptr;
    QAction* Automatyczniezdejmujzmagazynuwykorzystanearkusze1 = nullptr;
    QAction* Automatyczniezdejmujzprojektuwykorzystaneformatki1 = nullptr;
    QAction* Minimalnerozmiaryodpadw1 = nullptr;
    QAction* kontr_mat1 = nullptr;
    QAction* sort_a = nullptr;
    QAction* Pogbionaoptymalizacja1 = nullptr;
    QAction* Wzdu1 = nullptr;
    QAction* Wszerz1 = nullptr;
    QAction* Brak1 = nullptr;
    QAction* Domy2 = nullptr;
    QAction* RememberElemParams1 = nullptr;
    QAction* DomyslnieGrupujFormatki1 = nullptr;
    QAction* Autokonfiguracjanumeruzlecenia1 = nullptr;
    QAction* Edytujsownikinazw1 = nullptr;
    QAction* Edytujparametryszafek1 = nullptr;
    QAction* N7 = nullptr;
    QAction* chooseBns1 = nullptr;
    QAction* Katalogibazdanych1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    QAction* Pomoc1 = nullptr;
    QAction* Aktualizacjaprogramu1 = nullptr;
    QAction* Instrukcjaobslugiprogramu1 = nullptr;
    QAction* Uruchomproceduretestujaca1 = nullptr;
    QAction* Wielkoscidlaprocedurytestu1 = nullptr;
    QAction* Usuzerowepozycje1 = nullptr;
    // The parts base entries (MainformPartsBase.cpp), hidden.
    QAction* Dodajdobazy1 = nullptr;
    QMenu* Bazaformatek1 = nullptr;
    QAction* Poka1 = nullptr;

    // Actions.
    QAction* Rozkroj = nullptr;
    QAction* MagazynA = nullptr;
    QAction* MagDodatki = nullptr;
    QAction* AddElementAction1 = nullptr;
    QAction* About = nullptr;
    QAction* HelpMe = nullptr;
    QAction* Action1 = nullptr;
    QAction* Min_odpady = nullptr;
    QAction* CxlImportAction1 = nullptr;
    QAction* Edycja_slownikow = nullptr;
    QAction* EksportLF1 = nullptr;
    QAction* XLSRead1 = nullptr;
    QAction* Oblicz_liczbe_arkuszy = nullptr;

    // Project buttons.
    QToolBar* ToolBar3 = nullptr;
    QToolButton* Nowy_projekt = nullptr;
    QToolButton* Otworz_projekt = nullptr;
    QToolButton* MargeProjectButton = nullptr;
    QToolButton* SaveProjectButton = nullptr;
    QToolButton* Zapisz_projekt = nullptr;

    // Part list.
    QWidget* Panel2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* AddElementButton = nullptr;
    QToolButton* Edycja_formatki = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton22 = nullptr;
    QWidget* Panel_Kolvena = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButtonImpZlecSzafy = nullptr;
    QLabel* Label6 = nullptr;
    QTreeWidget* ListaF = nullptr;
    QLabel* Panel21 = nullptr;

    // Sheet list.
    QWidget* Panel6 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* Dodawanie_arkusza = nullptr;
    QToolButton* Edycja_arkusza = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* PrintSheetsButton = nullptr;
    QToolButton* SheetsCalculateButton = nullptr;
    QToolButton* CutterImportBtn = nullptr;
    QLabel* Label7 = nullptr;
    QTreeWidget* ListaA = nullptr;
    QLabel* Panel22 = nullptr;

    // Side panel.
    QWidget* Panel23 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* N_zlecenia = nullptr;
    QToolButton* SpeedButton21 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QWidget* Panel9 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButtonAdvanced = nullptr;
    QToolButton* SpeedButton19 = nullptr;
    QWidget* Panel13 = nullptr;
    QLineEdit* CutThickEdit = nullptr;
    QLabel* KerfRoundingLabel = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QWidget* Panel15 = nullptr;
    QLineEdit* Amargin_l = nullptr;
    QLineEdit* Amargin_p = nullptr;
    QLineEdit* Amargin_g = nullptr;
    QLineEdit* Amargin_d = nullptr;
    QToolButton* SpeedButton20 = nullptr;
    QWidget* Panel19 = nullptr;
    QLineEdit* Fmargin_l = nullptr;
    QLineEdit* Fmargin_p = nullptr;
    QLineEdit* Fmargin_g = nullptr;
    QLineEdit* Fmargin_d = nullptr;
    QToolButton* SpeedButtonBorderParameters = nullptr;
    QWidget* PanelBorderParameters = nullptr;
    QLabel* LabelBorderParametersThicknessPrefix = nullptr;
    QLineEdit* EditBorderParametersThickness = nullptr;
    QLabel* LabelBorderParametersInitialCutPrefix = nullptr;
    QLineEdit* EditBorderParametersInitialCut = nullptr;
    QProgressBar* PasekPostepu = nullptr;
    QProgressBar* MainProgressBar = nullptr;

    // File dialogs, kept between uses.
    std::unique_ptr<TFileDialog> OpenDialog1;
    std::unique_ptr<TFileDialog> SaveDialog1;
    std::unique_ptr<TFileDialog> OpenDialog2;
    std::unique_ptr<TFileDialog> OpenDialog3;
    std::unique_ptr<TFileDialog> XLSOpenDialog1;
    std::unique_ptr<TFileDialog> CutterImportDlg;

    // --- The project and the window's state ---------------------------------

    // Decimal separator of the system's locale ("," when it gives none).
    QString LocaleDecimalSeparator;

    // The last part added through the part dialog.
    struct TRememberedPart {
        QString Name;
        int32_t Width = 0;
        int32_t Length = 0;
        int32_t Quantity = 0;
        QString Material;
        QString EdgeKindL, EdgeKindG, EdgeKindP, EdgeKindD;
        double EdgeWidthL = 0, EdgeWidthG = 0, EdgeWidthP = 0, EdgeWidthD = 0;
        bool EdgeL = false, EdgeP = false, EdgeG = false, EdgeD = false;
        int32_t Grain = 0;
    };
    TRememberedPart RememberedPart;
    bool RememberedPartValid = false;
    // The same for the parts stock, for one showing of its window.
    TRememberedPart StockPart;
    bool StockPartRemembered = false;
    // Prepares the part dialog for a new part: its choices, the default
    // material, and the remembered part while parts are remembered (true
    // when that preset was applied).
    bool PresetNewPartDialog(TForm2& dialog, const TRememberedPart* remembered,
                             bool partsStockChoices = false);
    void RememberPartDialog(const TForm2& dialog, TRememberedPart& remembered) const;

    const QString BuildStamp = QStringLiteral("1612081009");

    ListaArkuszy SheetList;
    // A copy of the stock window's list, taken when it opens from here.
    ListaArkuszy StockBackup;
    ListaFormatek PartList;
    // Working copy of the parts of a cutting run; made by the run.
    std::unique_ptr<ListaFormatek> RunPartList;
    // The result sheets of the last cutting run; null while there is none.
    std::unique_ptr<ListaArkuszy> ResultSheets;
    // Filled by the cutting run for the project statistics.
    ListaArkuszy RunStatisticsSheets;

    // The two reader threads of the kitchen product's orders, made by their
    // commands on first use. They stop when they see ClosingFlag and are
    // joined before the window's lists go.
    QThread* OrderReaderThread = nullptr;
    QThread* WardrobeReaderThread = nullptr;
    // Set once the close of the window is confirmed; never cleared.
    std::atomic<bool> ClosingFlag{false};
    // Guards the order list between the order reader and this window.
    std::mutex OrderListLock;

    // The six name dictionaries: scaling groups, part names, materials, sheet
    // names, edge-band kinds and the edge-band widths parallel to the kinds.
    QStringList ScalingGroupDictionary;
    QStringList PartNameDictionary;
    QStringList MaterialDictionary;
    QStringList SheetNameDictionary;
    QStringList EdgeKindDictionary;
    QStringList EdgeWidthDictionary;

    // The order description (the text of N_zlecenia) and the customer texts.
    QString OrderDescription;
    QString CustomerName;
    QString CustomerStreet;
    QString CustomerPostalCode;
    QString CustomerTown;
    QString CustomerPhone;
    QString CustomerTaxId;
    // Empties the customer's details of the order.
    void ClearCustomer();

    // The smallest offcut a cutting run keeps, in mm.
    int32_t MinOffcutWidth = 0;
    int32_t MinOffcutLength = 0;

    // Sizes of the generated parts of the test procedure.
    int32_t TestPartCount = 0;
    int32_t TestPartLength = 0;
    int32_t TestPartWidth = 0;

    // One entry per used sheet of the result last shown in the preview.
    struct TUsedSheetArea {
        QString Material;
        int32_t Reserved = 0;
        float Area = 0.0f; // m2
    };
    std::vector<TUsedSheetArea> UsedSheetAreas;

    // The caption built at creation; the project name is appended to it.
    QString BaseCaption;
    // The open project file; empty while no project file is open.
    QString ProjectFileName;
    // Position of the default material of new parts in the material
    // dictionary.
    int32_t LastMaterialIndex = 0;
    // Zoom of the layout preview: 0..4 for 50, 75, 100, 125 and 200 percent.
    int32_t PreviewZoomIndex = 2;

    // Running totals of the accounting export and whether they are current.
    bool TotalsValid = false;
    TAccountingTotals AccountingTotals;

    // ==== Project files: MainformProject.cpp =========================
    // Makes the window hold an empty project with a new order number.
    void ResetProject();
    // Lets the user choose a project in the projects manager and opens it;
    // true when one was opened.
    bool OpenProject();
    // How the caption names the project file: a new or opened project by its
    // name after "; ", a saved one by its name after " ; ", the project of the
    // command line and of the test command by its file name after " ; ".
    enum class TProjectCaption { Opened, Saved, Started };
    // Takes path as the open project's file: caption and file name.
    void ShowProjectFile(const QString& path, TProjectCaption form = TProjectCaption::Saved);
    // The new, open and merge commands and the order details.
    void Nowy_projektClick();
    void Otworz_projektClick();
    void MargeProjectButtonClick();
    void SpeedButton21Click();
    // The test procedure: its switch, the sizes of its generated parts and
    // the hidden test projects.
    void Uruchomproceduretestujaca1Click();
    void Wielkoscidlaprocedurytestu1Click();
    void BitBtn1Click();
    void duzo1Click();
    void N4331Click();
    void o1Click();
    QAction* duzo1 = nullptr;
    QAction* N4331 = nullptr;
    QAction* o1 = nullptr;
    QWidget* Panel24 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Makes the test size panel in parent; it stays hidden until asked for.
    QWidget* CreateTestPanel(QWidget* parent);
    // Opens the project that the first argument after the program names,
    // when it names a file that can be read.
    void OpenCommandLineProject(const QStringList& arguments);
    // The program's arguments; tests give their own, an empty function
    // restores the real ones.
    static QStringList CommandLine();
    static void SetCommandLineQuery(std::function<QStringList()> query);
    void SaveProjectButtonClick();
    void Zapiszprojektjako1Click();
    void Autokonfiguracjanumeruzlecenia1Click();
    void ConnectProjectCommands();
    // ==== End of project files ==============================================

    // ==== Minimum sheet count: MainformMinSheets.cpp =========================
    // Asks for a reference sheet and tells how many of them the parts need
    // at least; the project does not change.
    void Oblicz_liczbe_arkuszyExecute();
    void ConnectMinSheetCount();

    // ==== Cutting run (F9): MainformRozkroj.cpp =============================
    // Checks the project, lays the parts out on the sheets, shows the result
    // in the preview and applies an accepted result.
    void RozkrojExecute();
    // Makes Rozkroj run the cutting run.
    void ConnectCuttingRun();
    // ==== End of the cutting run ==============================================

    // ==== Exports: MainformExports.cpp =======================================
    // The run totals of the accepted result sheets; false (reported) when
    // the accounting template is unreadable, the totals then stay as they
    // were.
    bool ExportAccountingTotals();
    // Writes the accounting file of the accepted result sheets from the
    // totals last computed.
    void ExportdoSymfonii1Click();
    // Writes the project's active parts as a DDK file.
    void ExporttoDDKfile1Click();
    void ConnectExports();
    // The save dialog of the DDK export: the chosen name, or an empty text
    // when cancelled. Tests set it; empty means the real dialog.
    static void SetDdkDialog(std::function<QString(QWidget*)> dialog);
    // ==== End of the exports ==================================================

    // ==== HTML lists of the project: MainformPrintLists.cpp =================
    // The part-list print-out with its column choice, and its export command,
    // which runs the same print-out whether or not a printer is installed.
    void SpeedButton8Click();
    void EksportLF1Execute();
    // The sheet-list print-out.
    void PrintSheetsButtonClick();
    void ConnectListPrintouts();
    // ==== End of the HTML lists ================================================

    // ==== Imports of parts and sheets from files: MainformImports.cpp =======
    // Text files of parts (";"), of sheets, and the older ".dae" part files.
    void ImportTxtExecute();
    void PlikTXTzestanemmagazynu1Click();
    void ImportCad1Execute();
    // Reads a part file into the project's part list (emptied first unless
    // keep); false for a missing or unreadable file. The project's parts
    // change only when the import completes with at least one part; outcome
    // tells whether it did, found no part or was cancelled by the user at
    // the substitution of materials.
    bool ImportPartTextFile(const QString& fileName, const bool& keep, const bool& group,
                            TextImport::Outcome* outcome = nullptr);
    // Reads a sheet file into the sheet stock or the project's sheets
    // (emptied first unless keep, and only when the file holds a sheet).
    bool ImportStockTextFile(const QString& fileName, const bool& keep,
                             TextImport::Outcome* outcome = nullptr);
    // The substitution of materials and edge-band kinds offered before
    // imported parts join the project; false when the user cancels.
    std::function<bool(TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap& edgeKinds)>
        SubstituteMaterials;
    // Excel workbooks of parts, and parts from any table of an Access file.
    void XLSRead1Execute();
    void BazyMsAccess1Click();
    void ConnectImportCommands();
    // The cabinet base window: one cabinet into the project, and the
    // cabinets' descriptions.
    void SpeedButton7Click();
    void Edytujparametryszafek1Click();
    void ConnectCabinetBaseCommands();
    // ==== End of the imports ===================================================

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps of the cutting run (MainformRozkroj.cpp). The checks before the
    // run and their messages; with no sheet the sheet dialog (or the stock
    // window) is offered first. False: no run.
    bool CheckCuttingRun();
    // The run's options as the window's controls set them.
    TCuttingRunOptions CuttingRunOptions() const;
    // Shows the result in the preview; true when the user accepted sheets.
    bool ShowCuttingResult();
    // Asks, and applies the accepted result to the project and the stock.
    void ApplyCuttingResult();

    void CreateActions();
    void CreateMenus();
    void CreateControls();
    void ConnectControls();
    // Options (MainformOptions.cpp).
    void ConnectOptions();
    void CuttingModeClick(const QRadioButton* button);
    void ApplyKerfToLists();
    // The whole millimetres the cutting run takes for a kerf with a fraction,
    // beside the kerf edit.
    void ShowKerfRounding();
    // Asks a reader thread that exists to stop.
    void StopReaderThreads(bool wait);
    // The answer to the save question when closing with parts: the projects
    // manager's save of the current project.
    int SaveCurrentProject();
    // The part and sheet counts and areas below the lists.
    void UpdatePartTotals();
    void UpdateSheetTotals();
    QString FormatTotal(double value) const;

    // Reads the settings and the view settings, once.
    void ApplySettingsOnce();

    bool shown_ = false;
    bool settingsRead_ = false;
    // The projects manager has been offered at the first activation without
    // a project; closing it leaves the user in the window, free to quit.
    bool projectOfferedAtStart_ = false;
    bool destroyed_ = false;
};

// "Tak" when the record's active flag is set, else "Nie".
QString ActiveFlagText(const Plyta& record);

// The decimal separator of the system's default locale.
QString GetSystemDecimalSeparator();

// Sets the translated captions, hints and dialog filters of the main window.
void ApplyMainWindowCaptions(TForm1* form);

// The main window as the stock windows see it.
TStockHost* MainWindowStockHost();
// The main window as the extras window sees it.
class TExtrasHost;
TExtrasHost* MainWindowExtrasHost();

// The customer and order texts and the footer of the project's HTML lists.
namespace HtmlList {
struct TOrderTexts;
struct TFooter;
} // namespace HtmlList
HtmlList::TOrderTexts ProjectOrderTexts(const TForm1& form);
HtmlList::TFooter ProjectListFooter();

// The program's main window; null before start-up and after it has gone.
extern TForm1* Form1;
