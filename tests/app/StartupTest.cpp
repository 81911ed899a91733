/*
 * Checks the state the program is in right after its start: the forms and their creation order,
 * the caption, the language of Qt's own buttons, the tool bars and the cabinet base menu. The
 * fixture has the program running before a test body begins, so the tests read the global form
 * pointers directly. StartupTest and CabinetBaseMenuTest are two names for that one fixture. The
 * version test uses no fixture because it needs no window.
 */
#include "MainWindowFixture.h"

#include "Bazaview.h"
#include "Class_tlumaczenie.h"
#include "Filtr_wlk.h"
#include "Form_wybierzjezyk.h"
#include "Getversions.h"
#include "Optimization2dx_module.h"
#include "Taltendorfconfigdlg.h"
#include "Tarnik.h"
#include "Tscmconfigdlg.h"
#include "Unit15Form.h"
#include "View_listaf_params.h"
#include "Vndbconfform1.h"
#include "Wydruketykietek_form.h"
#include "Zestawienie_print.h"
#include "imports/Importszaf_form.h"
#include "imports/Tchangematerialsform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

using StartupTest = MainWindowFixture;

TEST_F(StartupTest, TranslationClientThenTheFormsInTheirOrderWithForm1AsMainForm) {
    // The translation client comes first, so it exists before the forms do, and Form1 is the main
    // form although it is third. A form added to the start needs a place in this list and the same
    // relative place in globals below.
    const QStringList expected = {
        QStringLiteral("TLUM"),
        QStringLiteral("BazyVN"),
        QStringLiteral("Form1"),
        QStringLiteral("BazaDanych"),
        QStringLiteral("MagazynWnd"),
        QStringLiteral("BaseView"),
        QStringLiteral("Filtr_wielkosci"),
        QStringLiteral("MagazynDod"),
        QStringLiteral("WybierzJezyk"),
        QStringLiteral("Form14"),
        QStringLiteral("Form8"),
        QStringLiteral("Form11"),
        QStringLiteral("Form13"),
        QStringLiteral("Form15"),
        QStringLiteral("Form16"),
        QStringLiteral("Form17"),
        QStringLiteral("ModuleOpt2DX"),
        QStringLiteral("FormImportSzaf"),
        QStringLiteral("ChangeMaterialsForm"),
        QStringLiteral("ProjectsManagerForm"),
        QStringLiteral("ProjectNameDialog"),
        QStringLiteral("AltendorfConfigDlg"),
        QStringLiteral("ScmConfigDlg"),
        QStringLiteral("FormWydrukEtykietek"),
    };
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->CreationOrder, expected);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Application->Title, QStringLiteral("Tarnik"));

    const QObject* globals[] = {BazyVN,
                                Form1,
                                BazaDanych,
                                MagazynWnd,
                                BaseView,
                                Filtr_wielkosci,
                                MagazynDod,
                                WybierzJezyk,
                                Form14,
                                Form8,
                                Form11,
                                Form13,
                                Form15,
                                Form16,
                                Form17,
                                ModuleOpt2DX,
                                FormImportSzaf,
                                ChangeMaterialsForm,
                                ProjectsManagerForm,
                                ProjectNameDialog,
                                AltendorfConfigDlg,
                                ScmConfigDlg,
                                FormWydrukEtykietek};
    // globals leaves out TLUM, so it runs one place behind expected: globals[0], BazyVN, is
    // compared with expected[1]. The assertion stops on a null pointer before objectName() is
    // called through it.
    for (size_t i = 0; i < std::size(globals); ++i) {
        ASSERT_NE(globals[i], nullptr) << i;
        EXPECT_EQ(globals[i]->objectName(), expected[qsizetype(i) + 1]);
    }
    EXPECT_TRUE(TLUM);

    // Ending the program resets the global variables, but the globals array still holds the old
    // addresses and must not be used from here on.
    FinishTarnik();
    EXPECT_EQ(Application, nullptr);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(BazyVN, nullptr);
    EXPECT_EQ(FormWydrukEtykietek, nullptr);
    EXPECT_EQ(WybierzJezyk, nullptr);
    // The main window's end deletes the translation client.
    EXPECT_FALSE(TLUM);
}

TEST_F(StartupTest, CaptionIsTextZeroTheShortVersionAndTheCopyright) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Tarnik v.4.0.0  Copyright (C) 2026 Tarnik"));
    EXPECT_EQ(Form1->BaseCaption, Form1->windowTitle());
    EXPECT_EQ(Form1->Label6->text(), QStringLiteral("0 formatek na liście rozkroju"));
    EXPECT_EQ(Form1->Label7->text(), QStringLiteral("0 arkuszy w magazynie"));
    EXPECT_EQ(Form1->PreviewZoomIndex, 2);
    EXPECT_FALSE(Form1->TotalsValid);
    EXPECT_FALSE(Form1->RememberedPartValid);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
    EXPECT_EQ(Form1->BuildStamp, QStringLiteral("1612081009"));
    EXPECT_FALSE(Form1->ClosingFlag);
}

// The standard buttons of every message box and dialog speak the chosen
// language (language 0, Polish, when there is no language file).
TEST_F(StartupTest, QtsOwnTextsSpeakTheLanguageOfTheUserInterface) {
    // A new box is built on each call, so its texts come from the translations installed at that
    // moment.
    const auto buttonTexts = [] {
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        return QStringList{box.button(QDialogButtonBox::Yes)->text(),
                           box.button(QDialogButtonBox::No)->text(),
                           box.button(QDialogButtonBox::Cancel)->text()};
    };
    ASSERT_EQ(TLUM->language(), 0);
    EXPECT_EQ(buttonTexts(), (QStringList{"&Tak", "&Nie", "Anuluj"}));
    EXPECT_TRUE(InstallQtTranslations(1));
    EXPECT_EQ(buttonTexts(), (QStringList{"&Yes", "&No", "Cancel"}));
    EXPECT_TRUE(InstallQtTranslations(3));
    EXPECT_EQ(buttonTexts()[0], QStringLiteral("&Ja"));
    // Serbian has none: Qt speaks English.
    EXPECT_FALSE(InstallQtTranslations(4));
    // The text is no longer the "&Ja" of the call before, so a call that finds no translation must
    // still take away the earlier one.
    EXPECT_EQ(buttonTexts()[0], QStringLiteral("&Yes"));
}

// A button with nothing on it shows as an empty patch (a tool bar of them
// as an empty band under the menu): every button of the main window's tool
// bars shows words or a picture.
TEST_F(StartupTest, EveryToolBarButtonShowsSomething) {
    for (QToolBar* bar : Form1->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            // isHidden() is not the opposite of isVisible(): a button that is invisible only
            // because its window is not shown still gets checked. The named button is the one Qt
            // adds itself for actions that do not fit on the bar.
            if (button->isHidden() || button->objectName() == u"qt_toolbar_ext_button") continue;
            EXPECT_TRUE(!button->text().isEmpty() || !button->icon().isNull())
                << button->objectName().toStdString();
        }
    }
}

TEST(Versions, ShortVersionDropsTheLastComponent) {
    // The text is cut at its last dot, however many components it has: "4.1" gives "4", while "4"
    // has no dot and leaves an empty string.
    EXPECT_EQ(ShortVersionOf(QStringLiteral("4.1.0.7")), QStringLiteral("4.1.0"));
    EXPECT_EQ(ShortVersionOf(QStringLiteral("4.1")), QStringLiteral("4"));
    EXPECT_EQ(ShortVersionOf(QStringLiteral("4")), QString());
    EXPECT_EQ(ShortVersionOf(QString()), QString());
    EXPECT_EQ(GetProgramVersionShort(), QStringLiteral("4.0.0"));
}

TEST_F(StartupTest, PrintButtonsStayEnabledWithOrWithoutAPrinter) {
    for (const bool printer : {true, false}) {
        // The lambda copies printer because the query may stay set after the loop variable is
        // gone. FormShow() is then called by hand to run the show handler under each answer.
        TForm1::SetPrinterQuery([printer] { return printer; });
        Form1->FormShow();
        EXPECT_TRUE(Form1->SpeedButton8->isEnabled()) << printer;
        EXPECT_TRUE(Form1->PrintSheetsButton->isEnabled()) << printer;
    }
}

} // namespace

namespace {

using CabinetBaseMenuTest = MainWindowFixture;

TEST_F(CabinetBaseMenuTest, ShowSelectsTheFirstBaseWhenNoneIsSelected) {
    // A menu action is not checkable by default in Qt, so selecting an entry also has to make it
    // checkable, or isChecked() would stay false.
    QAction* first = Form1->DostpneBazyDanych1->addAction(QStringLiteral("C:\\MEBLE"));
    QAction* second = Form1->DostpneBazyDanych1->addAction(QStringLiteral("D:\\BAZA"));
    first->setData(0);
    second->setData(1);
    // No entry is checked yet, so FormShow() falls back to the first.
    Form1->FormShow();
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(first->font().bold());
    // A selection shows as a check mark and a bold font, and both have to leave the old entry when
    // another is selected.
    Form1->SelectCabinetBaseItem(second);
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(first->font().bold());
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(second->font().bold());
}

TEST_F(CabinetBaseMenuTest, ExceptionDialogShowsTheMessage) {
    Application->ShowException(QStringLiteral("Brak pliku"));
    // The exception goes through Messages, which records the request. Stopping unless there is
    // exactly one keeps the [0] reads below in range.
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Brak pliku"));
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("Tarnik"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
}

} // namespace
