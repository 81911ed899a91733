// The translated captions of the main window.
#include "Mainform.h"

#include "Class_tlumaczenie.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Tells which of a component's texts a row sets: the visible text or title, or the tooltip.
enum class Property { Caption, Hint };

// One text of one component. The pointer is a plain QObject because menus, actions, buttons and
// labels share no nearer base. The suffix is appended untranslated after the text of the given
// number; "" means none.
struct CaptionRow {
    QObject* component;
    Property property;
    int number;
    const char* suffix;
};

// The component's runtime class picks the setter, so a row needs no type of its own. A caption row
// whose component is neither menu, action, button nor label changes nothing and reports nothing.
void apply(const CaptionRow& row) {
    const QString text = TLUM->Translate(row.number) + QString::fromUtf8(row.suffix);
    QObject* component = row.component;
    if (row.property == Property::Hint) {
        // An action is tried first because QAction is not a widget and would fail the isWidgetType
        // test. That test is also what makes the static_cast below valid. A hint row needs an
        // existing component, as the pointer is followed here.
        if (auto* action = qobject_cast<QAction*>(component))
            action->setToolTip(text);
        else if (component->isWidgetType())
            static_cast<QWidget*>(component)->setToolTip(text);
        // A hint row must end here, or the tooltip text would also become the caption.
        return;
    }
    // QAbstractButton covers tool buttons and radio buttons alike, so one branch serves both.
    if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(text);
}

// The numbers stand in column order, and that order is a contract: the code that fills and sorts
// the lists addresses columns by position.
void setColumns(QTreeWidget* view, std::initializer_list<int> numbers) {
    QStringList titles;
    for (int number : numbers)
        titles.append(TLUM->Translate(number));
    view->setHeaderLabels(titles);
}

} // namespace

// The texts are fetched from TLUM at each call and nothing is kept, so a repeated call sets them
// all again. TLUM and the window's components must exist by then.
void ApplyMainWindowCaptions(TForm1* f) {
    // Short names keep one row of the table on one line. A component may have a row of each kind:
    // SpeedButton2 takes its hint from 110 and its caption from 482.
    constexpr Property C = Property::Caption;
    constexpr Property H = Property::Hint;
    // An action's caption comes before the caption of the button that shows
    // it, so that the button keeps its suffix.
    const CaptionRow rows[] = {
        {f->Plik1, C, 64, ""},
        {f->Nowyprojekt1, C, 65, ""},
        {f->Otwrzprojekt1, C, 66, ""},
        {f->Zapiszprojekt1, C, 67, ""},
        {f->Zapiszprojektjako1, C, 68, "..."},
        {f->Import1, C, 69, ""},
        {f->Eksport1, C, 70, ""},
        {f->Zamknijprogram1, C, 71, ""},
        {f->PlikiTarnik101, C, 72, ""},
        {f->Plikitekstowe1, C, 73, ""},
        {f->Listaformatek1, C, 74, ""},
        {f->Opcje1, C, 75, ""},
        {f->Konfiguracjamagazynu1, C, 76, ""},
        {f->Iinne1, C, 77, ""},
        {f->Domy1, C, 78, ""},
        {f->Domy2, C, 79, ""},
        {f->RememberElemParams1, C, 80, ""},
        {f->Move_odpady, C, 81, ""},
        {f->Move_odpady1, C, 82, ""},
        {f->Automatyczniezdejmujzmagazynuwykorzystanearkusze1, C, 83, ""},
        {f->Minimalnerozmiaryodpadw1, C, 84, ""},
        {f->Min_odpady, C, 84, ""},
        {f->kontr_mat1, C, 85, ""},
        {f->sort_a, C, 86, ""},
        {f->Pogbionaoptymalizacja1, C, 87, ""},
        {f->Wzdu1, C, 88, ""},
        {f->Wszerz1, C, 89, ""},
        {f->Brak1, C, 61, ""},
        {f->BazadanychKolvena1, C, 90, ""},
        {f->Edytujparametryszafek1, C, 91, ""},
        {f->DostpneBazyDanych1, C, 92, ""},
        {f->Informacje1, C, 93, ""},
        {f->Oprogramie1, C, 94, ""},
        {f->Pomoc1, C, 95, ""},
        {f->AddElementAction1, C, 96, ""},
        {f->Dodajformatk1, C, 96, ""},
        {f->Edycja_formatki, C, 97, ""},
        {f->SpeedButton11, C, 98, ""},
        {f->SpeedButton12, C, 99, ""},
        {f->SpeedButtonImpZlecSzafy, H, 439, ""},
        {f->SpeedButtonImpZlecSzafy, C, 483, ""},
        {f->Dodawanie_arkusza, C, 100, ""},
        {f->Edycja_arkusza, C, 101, ""},
        {f->SpeedButton15, C, 102, ""},
        {f->SpeedButton5, C, 99, ""},
        {f->Label5, C, 104, ""},
        {f->SpeedButton21, C, 105, ""},
        {f->Rozkroj, C, 106, ""},
        {f->SpeedButton1, C, 106, " [F9]"},
        {f->MagazynA, C, 107, ""},
        {f->SpeedButton9, C, 107, " [F10]"},
        {f->MagDodatki, C, 108, ""},
        {f->SpeedButton10, C, 108, " [F11]"},
        {f->SpeedButton7, C, 109, ""},
        {f->SpeedButton2, H, 110, ""},
        {f->SpeedButton2, C, 482, ""},
        {f->SpeedButton17, C, 111, ""},
        {f->RadioButton1, C, 112, ""},
        {f->RadioButton2, C, 113, ""},
        {f->RadioButton3, C, 368, ""},
        {f->SpeedButton19, C, 114, ""},
        {f->SpeedButton4, C, 115, ""},
        {f->SpeedButton20, C, 116, ""},
        {f->SpeedButton8, H, 118, ""},
        {f->Nowy_projekt, H, 469, ""},
        {f->Otworz_projekt, H, 120, ""},
        {f->MargeProjectButton, H, 121, ""},
        {f->SaveProjectButton, H, 122, ""},
        {f->Zapisz_projekt, H, 123, ""},
        {f->PrintSheetsButton, H, 124, ""},
        {f->ReadFromXlsMenuItem1, C, 310, ""},
        {f->Usuzerowepozycje1, C, 311, ""},
        {f->Automatyczniepobierajarkuszezmagazynu1, C, 308, ""},
        {f->Automatyczniezdejmujzprojektuwykorzystaneformatki1, C, 309, ""},
        {f->Katalogibazdanych1, C, 317, ""},
        {f->BazyMsAccess1, C, 331, ""},
        {f->CxlImportAction1, C, 339, ""},
        {f->PlikTXTzestanemmagazynu1, C, 367, ""},
        {f->SpeedButton22, C, 344, ""},
        {f->Autokonfiguracjanumeruzlecenia1, C, 381, "..."},
        {f->TnijTylkoOdpady, C, 391, ""},
        {f->TnijTylkoFabryczne, C, 392, ""},
        {f->PreferujOdpady, C, 393, ""},
        {f->Aktualizacjaprogramu1, C, 399, ""},
        {f->Instrukcjaobslugiprogramu1, C, 400, ""},
        {f->ExporttoDDKfile1, C, 412, ""},
        {f->SpeedButtonBorderParameters, C, 440, ""},
        {f->LabelBorderParametersThicknessPrefix, C, 441, ""},
        {f->LabelBorderParametersInitialCutPrefix, C, 442, ""},
        {f->DomyslnieGrupujFormatki1, C, 443, ""},
        {f->SheetsCalculateButton, H, 479, ""},
        {f->chooseBns1, C, 538, ""},
    };
    // Runs strictly from top to bottom. For example, Rozkroj gets text 106 first, and SpeedButton1
    // then gets text 106 with " [F9]" behind it.
    for (const CaptionRow& row : rows)
        apply(row);
    // The parts have eight columns and the sheets seven. The extra one, number 60, stands at
    // position 6 for the edge banding, so the material is column 7 here but column 6 in ListaA.
    setColumns(f->ListaF, {57, 46, 48, 47, 49, 117, 60, 50});
    setColumns(f->ListaA, {57, 46, 48, 47, 49, 117, 50});
    // Only the description before the bar is translated; the pattern after it must stay as it is,
    // since the dialog matches files by it.
    f->OpenDialog1->Filter = TLUM->Translate(127) + QStringLiteral("|*.tnp");
    f->SaveDialog1->Filter = TLUM->Translate(127) + QStringLiteral("|*.tnp");
    f->OpenDialog3->Filter = TLUM->Translate(128) + QStringLiteral(" (*.htm)|*.htm");
}
