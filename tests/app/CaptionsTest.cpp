/*
 * Checks the texts and starting states of the main window once the fixture has set it up: menu
 * titles, action texts, button captions, tool tips, column headers and file dialog filters. The
 * tests read the global Form1 and compare it with literal text, without changing anything in the
 * window. Most controls are reached through members of the form; one test looks actions up by
 * object name instead, so a lost or misspelt name shows up there even when the member still
 * compiles.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using CaptionsTest = MainWindowFixture;

// Collects the header texts by logical column index, so one comparison with a whole list checks
// the number, the order and the wording of the columns together.
QStringList headers(const QTreeWidget* view) {
    QStringList titles;
    for (int i = 0; i < view->columnCount(); ++i)
        titles.append(view->headerItem()->text(i));
    return titles;
}

TEST_F(CaptionsTest, MenusActionsAndButtonsTakeTheirTexts) {
    TForm1* f = Form1;
    // Menus carry their caption in title(), actions and buttons in text(), which is why the
    // accessor changes from line to line.
    EXPECT_EQ(f->Plik1->title(), QStringLiteral("Plik"));
    EXPECT_EQ(f->Zapiszprojektjako1->text(), QStringLiteral("Zapisz projekt jako..."));
    EXPECT_EQ(f->Autokonfiguracjanumeruzlecenia1->text(),
              QStringLiteral("Konfiguracja autonumeracji zlecenia..."));
    EXPECT_EQ(f->Brak1->text(), QStringLiteral("Brak"));
    EXPECT_EQ(f->Opcje1->title(), QStringLiteral("Opcje"));
    EXPECT_EQ(f->Informacje1->title(), QStringLiteral("Informacje"));
    // Two separate controls share this caption, so a change of the text has to reach both.
    EXPECT_EQ(f->Min_odpady->text(), QStringLiteral("Minimalne rozmiary odpadów"));
    EXPECT_EQ(f->Minimalnerozmiaryodpadw1->text(), QStringLiteral("Minimalne rozmiary odpadów"));
    // The button keeps its key suffix; the action it runs does not have one.
    EXPECT_EQ(f->Rozkroj->text(), QStringLiteral("Optymalizuj rozkroj"));
    EXPECT_EQ(f->SpeedButton1->text(), QStringLiteral("Optymalizuj rozkroj [F9]"));
    EXPECT_EQ(f->SpeedButton9->text(), QStringLiteral("Magazyn arkuszy [F10]"));
    EXPECT_EQ(f->SpeedButton10->text(), QStringLiteral("Elementy dodatkowe [F11]"));
    EXPECT_EQ(f->RadioButton3->text(), QStringLiteral("Rozkrój mieszany"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("Opis zlecenia"));
    EXPECT_EQ(f->SpeedButton8->toolTip(), QStringLiteral("Wydruk listy formatek projektu"));
    // The line break belongs to the tool tip text; replacing it with a space would fail here.
    EXPECT_EQ(f->SpeedButton2->toolTip(), QStringLiteral("Pobierz zlecenie\nz Kolvena / Ormisto PRO"));
    EXPECT_EQ(f->DomyslnieGrupujFormatki1->text(), QStringLiteral("Domyślne grupowanie formatek"));
    EXPECT_EQ(f->LabelBorderParametersInitialCutPrefix->text(), QStringLiteral("Frez wstępny"));
}

TEST_F(CaptionsTest, TextsAboveTheBuiltInTableComeOnlyFromTheLanguageFile) {
    // No language file in the test's program folder.
    EXPECT_EQ(Form1->SpeedButton2->text(), QStringLiteral("No translation"));
    // The fallback is the same fixed English phrase for an action text, a button text and a tool
    // tip.
    EXPECT_EQ(Form1->chooseBns1->text(), QStringLiteral("No translation"));
    EXPECT_EQ(Form1->Nowy_projekt->toolTip(), QStringLiteral("No translation"));
}

TEST_F(CaptionsTest, ColumnsAndFileDialogFilters) {
    EXPECT_EQ(headers(Form1->ListaF),
              (QStringList{QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Długość"),
                           QStringLiteral("Szerokość"), QStringLiteral("Ilość"), QStringLiteral("Struktura"),
                           QStringLiteral("Okleina"), QStringLiteral("Materiał")}));
    // This list has no "Okleina" column, so "Materiał" is column 6 here but column 7 in ListaF.
    // Code that fills or reads both views cannot share one column number for the material.
    EXPECT_EQ(headers(Form1->ListaA),
              (QStringList{QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Długość"),
                           QStringLiteral("Szerokość"), QStringLiteral("Ilość"), QStringLiteral("Struktura"),
                           QStringLiteral("Materiał")}));
    // Filter holds a description and a pattern separated by a bar. QtFilter() turns that into the
    // form that Qt file dialogs expect, with the pattern in brackets after the description.
    EXPECT_EQ(Form1->OpenDialog1->Filter, QStringLiteral("Projekty programu Tarnik|*.tnp"));
    EXPECT_EQ(Form1->SaveDialog1->Filter, QStringLiteral("Projekty programu Tarnik|*.tnp"));
    EXPECT_EQ(Form1->OpenDialog3->Filter, QStringLiteral("Pliki HTML (*.htm)|*.htm"));
    EXPECT_EQ(Form1->OpenDialog1->QtFilter(), QStringLiteral("Projekty programu Tarnik (*.tnp)"));
    // The description already ends with "(*.htm)", and the converted filter must not repeat the
    // pattern after it.
    EXPECT_EQ(Form1->OpenDialog3->QtFilter(), QStringLiteral("Pliki HTML (*.htm)"));
}

TEST_F(CaptionsTest, ActionsAreFoundByObjectName) {
    // findChild matches the type as well as the object name, so a widget with the right name but
    // of another class also gives null. The name is streamed into the failure, since the loop
    // would otherwise not tell which one is missing.
    for (const char* name : {"Rozkroj", "MagazynA", "MagDodatki", "AddElementAction1", "About", "HelpMe",
                             "Action1", "Zamknijprogram1", "Aktualizacjaprogramu1",
                             "Instrukcjaobslugiprogramu1", "DomyslnieGrupujFormatki1", "kontr_mat1", "Wzdu1"})
        EXPECT_NE(Form1->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // Design states of the option items.
    EXPECT_TRUE(Form1->kontr_mat1->isChecked());
    EXPECT_TRUE(Form1->Wzdu1->isChecked());
    EXPECT_TRUE(Form1->DomyslnieGrupujFormatki1->isChecked());
    EXPECT_FALSE(Form1->Automatyczniepobierajarkuszezmagazynu1->isChecked());
    // For an action isVisible() is a flag of its own, so the check does not depend on the window
    // being on the screen.
    EXPECT_FALSE(Form1->TnijTylkoOdpady->isVisible());
    EXPECT_FALSE(Form1->Action1->isEnabled());
    // The first start checks both take-off items.
    EXPECT_TRUE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
    EXPECT_TRUE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked());
}

} // namespace
