/*
 * Drives the extras window TMagazynDod through its widgets and click methods. Items go from the
 * stock list through the count dialog into the project's list or a cabinet's own list, or are
 * counted from the project data that FakeExtrasHost supplies. Modal dialogs and questions would
 * wait for a user, so OnModal handlers and a Messages responder are set before the click that
 * brings them up. Lists changed directly need their Fill method before the rows on screen follow.
 */
#include "DoubleClick.h"
#include "ExtrasHost.h"
#include "LanguageFileTexts.h"
#include "Magazyndodatkowy.h"
#include "ModalDialog.h"
#include "Odliczanie_liczby.h"
#include "StockFixture.h"

#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "NumberForms.h"
#include "Zestawienie_print.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Stands in for the project behind the window. Tests fill the public fields, also after the window
// exists; parts and run are handed out by reference, so the window reads their present state.
// Order texts and logo path stay empty.
class FakeExtrasHost final : public TExtrasHost {
public:
    ListaFormatek Parts;
    std::vector<ExtrasStatistics::TUsedSheetSummary> Used;
    ListaArkuszy Run;

    const ListaFormatek& ProjectParts() const override { return Parts; }
    std::vector<ExtrasStatistics::TUsedSheetSummary> UsedSheets() const override { return Used; }
    const ListaArkuszy& RunSheets() const override { return Run; }
    HtmlList::TOrderTexts OrderTexts() const override { return {}; }
    QString LogoPath() const override { return {}; }
    HtmlList::TFooter Footer() const override {
        return {QStringLiteral("1.1.2027"), QStringLiteral("Tarnik"), QStringLiteral("4"),
                QStringLiteral("c")};
    }
};

class ExtrasWindowTest : public StockFixture {
protected:
    // The database is started before the window is made, because the window's stock comes from a
    // table. The default locale is saved since several tests replace it.
    void SetUp() override {
        StockFixture::SetUp();
        startDatabase();
        saved_ = QLocale();
        window_ = std::make_unique<TMagazynDod>();
        window_->Host = &host_;
    }
    // The window goes first, while its host and the database still exist; the base class comes
    // last. The locale and separator are put back for every test, whether it changed them or not.
    void TearDown() override {
        window_.reset();
        QLocale::setDefault(saved_);
        NumberForms::SetDecimalSeparator(QString());
        StockFixture::TearDown();
    }

    // The answer holds for all later questions until another one is set. The requests are still
    // recorded in Messages::shown(), so a test can check their texts.
    void answerMessages(int code) {
        Messages::setResponder([code](const Messages::Request&) { return code; });
    }
    // Replaces the earlier selection. The rows must exist: topLevelItem gives null beyond the end,
    // and that is not checked here.
    void selectRows(QTreeWidget* view, std::initializer_list<int> rows) {
        view->clearSelection();
        for (int row : rows)
            view->topLevelItem(row)->setSelected(true);
    }
    // Adds the selected stock rows with the count typed into the count
    // dialog (its cancel button when cancel is set).
    void addSelected(const QString& count, bool cancel = false) {
        // The handler has to exist before the click below, which opens the dialog and comes back
        // only once a button has closed it.
        OnModal<TForm10> dialog([&](TForm10& form) {
            EXPECT_FALSE(form.Label2->isVisibleTo(&form));
            form.Edit1->setText(count);
            (cancel ? form.Button2 : form.Button1)->click();
        });
        window_->SpeedButton4Click();
    }
    // Puts the item into the window's list in memory, not into the database table, and refills the
    // view so that its row can be selected.
    void stockItem(const QString& name, float price, const QString& unit = QStringLiteral("szt."),
                   const QString& remarks = {}) {
        window_->StockList.Add(name, unit, price, remarks, 1.0f);
        window_->FillStockList();
    }
    // One text "name=quantity*price" per item, in list order, as in "Zawias=5*4.5".
    static QStringList quantities(const ListaDodatkow& list) {
        QStringList out;
        for (const Dodatki& item : list.Items)
            out << item.Nazwa + u'=' + QString::number(double(item.Ilosc)) + u'*' +
                       QString::number(double(item.Cena));
        return out;
    }

    // Declared before window_, so it is destroyed after it; the window keeps a plain pointer to
    // it.
    FakeExtrasHost host_;
    std::unique_ptr<TMagazynDod> window_;
    QLocale saved_;
};

// The same two additions, 2 and 3, become one item of 5 in the project's list and two separate
// items in the cabinet's.
TEST_F(ExtrasWindowTest, AnItemAddedTwiceIsSummedForTheProjectAndKeptTwiceForACabinet) {
    stockItem(QStringLiteral("Zawias"), 4.5f);
    selectRows(window_->ListaD, {0});
    addSelected(QStringLiteral("2"));
    addSelected(QStringLiteral("3"));
    EXPECT_EQ(quantities(window_->ProjectList), QStringList({"Zawias=5*4.5"}));
    ASSERT_EQ(window_->ListaD1->topLevelItemCount(), 1);
    EXPECT_EQ(window_->ListaD1->topLevelItem(0)->text(2), QStringLiteral("5"));

    ListaDodatkow cabinet;
    // From here on additions go straight into the list passed in, which therefore has to stay
    // alive while the window works on it. The project's list must keep its 5.
    window_->PrepareCabinetMode(cabinet, QStringLiteral("Szafka 60"));
    EXPECT_TRUE(window_->Panel6->text().endsWith(QStringLiteral(": Szafka 60")));
    // The stock came from its table, which this test never filled.
    stockItem(QStringLiteral("Zawias"), 4.5f);
    selectRows(window_->ListaD, {0});
    addSelected(QStringLiteral("2"));
    addSelected(QStringLiteral("3"));
    EXPECT_EQ(quantities(cabinet), QStringList({"Zawias=2*4.5", "Zawias=3*4.5"}));
    EXPECT_EQ(quantities(window_->ProjectList), QStringList({"Zawias=5*4.5"}));
}

TEST_F(ExtrasWindowTest, CancelZeroOrNoNumberAddNothingAndAFractionIsTaken) {
    // The Polish decimal sign is the comma, so the "1.5" typed below shows that a point is read as
    // well.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    stockItem(QStringLiteral("Zawias"), 4.0f);
    selectRows(window_->ListaD, {0});
    addSelected(QStringLiteral("7"), /*cancel=*/true);
    // None of the four is a positive number, so each leaves the list as it was, just like the
    // cancelled 7 before them.
    for (const char* count : {"0", "-2", "abc", ""})
        addSelected(QString::fromLatin1(count));
    EXPECT_EQ(window_->ProjectList.Count(), 0);
    addSelected(QStringLiteral("1.5"));
    EXPECT_EQ(quantities(window_->ProjectList), QStringList({"Zawias=1.5*4"}));
}

TEST_F(ExtrasWindowTest, APriceTypedWithACommaOrAPointReadsAsTwelveAndAHalfUnderBothLocales) {
    for (const QLocale& locale :
         {QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        for (const char* typed : {"12,5", "12.5"}) {
            // Emptied in each of the four rounds, so that Items[0] is the item of this round and
            // not one left from an earlier spelling or locale.
            window_->StockList.Clear();
            window_->Dodawanie_arkuszaClick();
            window_->NazwaEd->setText(QStringLiteral("Cięcie"));
            window_->CenaEd->setText(QString::fromLatin1(typed));
            window_->BitBtn1Click();
            ASSERT_EQ(window_->StockList.Count(), 1) << typed;
            EXPECT_EQ(window_->StockList.Items[0].Cena, 12.5f) << typed << " " << locale.name().toStdString();
            // Confirming a new item also puts the price field back to "0", ready for the next one.
            EXPECT_EQ(window_->CenaEd->text(), QStringLiteral("0"));
        }
    }
}

// Three confirmations with different outcomes: a new item is stored and the panel stays open with
// cleared fields, an empty name closes the panel, and an edited item is changed in place and
// closes it too.
TEST_F(ExtrasWindowTest, ConfirmingANewItemKeepsThePanelReadyAndAnEditClosesIt) {
    window_->Dodawanie_arkuszaClick();
    window_->NazwaEd->setText(QStringLiteral("Transport"));
    window_->JmCombo->setEditText(QStringLiteral("kurs"));
    window_->UwagiEd->setText(QStringLiteral("do 30 km"));
    window_->BitBtn1Click();
    EXPECT_TRUE(window_->PanelEdycyjny->isVisibleTo(window_.get()));
    EXPECT_TRUE(window_->NazwaEd->text().isEmpty());
    EXPECT_EQ(window_->JmCombo->currentIndex(), 0);
    // -1 marks a new item; an index here would make the next confirmation overwrite a stored one.
    EXPECT_EQ(window_->EditIndex, -1);

    // An empty name stores nothing and closes the panel.
    window_->BitBtn1Click();
    EXPECT_FALSE(window_->PanelEdycyjny->isVisibleTo(window_.get()));
    ASSERT_EQ(window_->StockList.Count(), 1);
    EXPECT_EQ(window_->StockList.Items[0].Jm, QStringLiteral("kurs"));

    selectRows(window_->ListaD, {0});
    window_->Edycja_arkuszaClick();
    // The unit "kurs" was typed by hand, and the edit must bring it back as typed.
    EXPECT_EQ(window_->JmCombo->currentText(), QStringLiteral("kurs"));
    window_->NazwaEd->setText(QStringLiteral("Transport mebli"));
    window_->BitBtn1Click();
    EXPECT_FALSE(window_->PanelEdycyjny->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->StockList.Items[0].Nazwa, QStringLiteral("Transport mebli"));
    EXPECT_EQ(window_->ListaD->topLevelItem(0)->text(0), QStringLiteral("Transport mebli"));
}

TEST_F(ExtrasWindowTest, PricesAreTakenFromStockItemsOfTheSameNameWithOnlyAToZFolded) {
    stockItem(QStringLiteral("Zawias"), 6.0f);
    stockItem(QStringLiteral("Łączniki"), 2.0f);
    // "ZAWIAS" matches the stock's "Zawias" and takes the price 6. "łączniki" keeps its 1, as Ł
    // lies outside A to Z and is not folded. The last "Zawias" keeps its 1 because its unit is
    // "kpl." and not "szt.".
    window_->ProjectList.Add(QStringLiteral("ZAWIAS"), QStringLiteral("szt."), 1.0f, QString(), 4.0f);
    window_->ProjectList.Add(QStringLiteral("łączniki"), QStringLiteral("szt."), 1.0f, QString(), 3.0f);
    window_->ProjectList.Add(QStringLiteral("Zawias"), QStringLiteral("kpl."), 1.0f, QString(), 1.0f);
    window_->SpeedButton7Click();
    EXPECT_EQ(quantities(window_->ProjectList), QStringList({"ZAWIAS=4*6", "łączniki=3*1", "Zawias=1*1"}));
    // The value follows the new price at once: 4 * 6 = 24.
    EXPECT_EQ(window_->ProjectList.Items[0].Value, 24.0f);
}

TEST_F(ExtrasWindowTest, UncheckedRowsStayUncheckedAcrossRefillsAndTheReportLeavesThemOut) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    NumberForms::SetDecimalSeparator(QStringLiteral("."));
    window_->ProjectList.Add(QStringLiteral("Zawias"), QStringLiteral("szt."), 2.0f, QString(), 0.5f);
    window_->ProjectList.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 10.0f, QString(), 0.0f);
    window_->FillProjectList();
    QTreeWidget* list = window_->ListaD1;
    // Quantities are shown in the report's form: 0.5 without its leading zero, 0 as an empty text.
    // The sum is 0.5 * 2 + 0 * 10 = 1.00.
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral(".5"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QString());
    EXPECT_EQ(window_->Panel7->text(), QStringLiteral("Wartość elementów dodatkowych i usług wynosi: $1.00"));
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);

    window_->ProjectList.Add(QStringLiteral("Okleina"), QStringLiteral("mb."), 1.0f, QString(), 2.0f);
    // The renamed item is still unchecked after the refill, so the check belongs to the place in
    // the list and not to the name. The item added above starts checked.
    window_->ProjectList.Items[0].Nazwa = QStringLiteral("ZAWIAS");
    window_->FillProjectList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);

    answerMessages(Messages::mrNo);
    QStringList shown;
    {
        // The lines are copied while the report window is open, as the form need not outlive the
        // click.
        OnModal<TForm14> report([&](TForm14& form) { shown = form.KeptDocument(); });
        window_->Zapisz_projektClick();
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("ZAWIAS")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Uchwyt")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Okleina")));
    EXPECT_TRUE(shown.contains(QStringLiteral("2")));
    // contains compares whole lines, and a row number is a line of its own. With two of three
    // items printed the numbering ends at 2.
    EXPECT_FALSE(shown.contains(QStringLiteral("3")));
}

// No handler and no responder are set up: the click has to return by itself without opening
// anything.
TEST_F(ExtrasWindowTest, AnEmptyListGivesNoReportAndNoQuestion) {
    window_->Zapisz_projektClick();
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(ExtrasWindowTest, DeletingRemovesExactlyTheSelectedItemsAfterAYes) {
    for (const char* name : {"A", "B", "C", "D"})
        stockItem(QString::fromLatin1(name), 1.0f);
    // Selected out of order on purpose. Removing by stale places would take the wrong items, as
    // the places behind a removed item move up; only B may be left.
    selectRows(window_->ListaD, {3, 0, 2});
    // Enter takes the question's default answer, which must not delete: all four items are still
    // there.
    answerWithEnter();
    window_->SpeedButton15Click();
    EXPECT_EQ(window_->StockList.Count(), 4);
    answerMessages(Messages::mrYes);
    window_->SpeedButton15Click();
    ASSERT_EQ(window_->StockList.Count(), 1);
    EXPECT_EQ(window_->StockList.Items[0].Nazwa, QStringLiteral("B"));
    // The remaining item is renumbered from 1 to 0, its new place. With the selection gone the
    // delete button is off again.
    EXPECT_EQ(window_->StockList.Items[0].Index, 0);
    EXPECT_FALSE(window_->SpeedButton15->isEnabled());
}

TEST_F(ExtrasWindowTest, StatisticsAskFirstAndReadThePartListOrTheLastRun) {
    // Three pieces of 500 x 1000 mm make the 3 pieces and 1.5 m2 expected below.
    const int index = host_.Parts.AddPartSimple(QStringLiteral("Bok"), 500, 1000, 3);
    host_.Parts.Parts[size_t(index)].NetWidth = 500;
    host_.Parts.Parts[size_t(index)].NetLength = 1000;
    host_.Parts.Parts[size_t(index)].Material = QStringLiteral("Buk");

    // FormShow sets the menu from the host: without used sheets the part statistics are on and the
    // run's are off, and with used sheets it is the other way round. Changed host data therefore
    // needs another FormShow.
    window_->FormShow();
    EXPECT_TRUE(window_->BoardsQuantityMenuItem->isEnabled());
    EXPECT_FALSE(window_->CutCountMenuItem->isEnabled());

    answerMessages(Messages::mrNo);
    window_->BoardsQuantityMenuItemClick();
    EXPECT_EQ(window_->ProjectList.Count(), 0);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Poprzednie wpisy zostaną zgrupowane z nowymi. Należy je najpierw usunąć.\n"
                             "Czy chcesz kontynuować ?"));

    answerMessages(Messages::mrYes);
    // Both items are named "Formatki", yet they stay apart because one is in pieces and the other
    // in square metres.
    window_->BoardsQuantityMenuItemClick();
    window_->PowierzchnianettowykorzystanychformatekClick();
    EXPECT_EQ(quantities(window_->ProjectList), QStringList({"Formatki=3*0", "Formatki=1.5*0"}));

    host_.Used = {{QStringLiteral("Buk"), 2.5f}};
    window_->FormShow();
    EXPECT_FALSE(window_->BoardsQuantityMenuItem->isEnabled());
    EXPECT_TRUE(window_->CutCountMenuItem->isEnabled());
    // Drops the earlier questions, so that index 0 below is the one about the cutting run.
    Messages::clearShown();
    window_->CutCountMenuItemClick();
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("optymalizacji.\nJeśli")));
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("optymalizację! \nCzy")));
    // The host's run has no sheets, but an item with quantity 0 is added all the same, so the last
    // item can be checked.
    EXPECT_EQ(window_->ProjectList.Items.back().Nazwa, UserText(500));

    // A cabinet takes nothing from the project: the whole menu is off and the price button is
    // hidden.
    window_->CabinetMode = 1;
    window_->FormShow();
    for (QAction* action : window_->AddFromProjectMenu->actions())
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(window_->SpeedButton7->isVisibleTo(window_.get()));
    // The report button moves up to where the hidden one was.
    window_->show();
    // Positions are settled only once the window is shown. A gap of 10 pixels or more would mean
    // that the hidden button's place is still kept free.
    EXPECT_LT(window_->Zapisz_projekt->x() - window_->AddFromProjectButton->geometry().right(), 10);
}

} // namespace

// Item names are the long texts of both lists; they are shown whole, check
// box included, and the short columns beside them still fit.
TEST_F(ExtrasWindowTest, LongItemNamesAreShownWholeInBothLists) {
    const QString hinge = QStringLiteral("Zawias puszkowy 110° z cichym domykiem");
    stockItem(hinge, 7.5f);
    window_->ProjectList.Add(hinge, QStringLiteral("szt."), 7.5f, {}, 16.0f);
    window_->FillProjectList();
    window_->show();
    for (QTreeWidget* view : {window_->ListaD, window_->ListaD1}) {
        // Only the project's list has check boxes; 30 pixels are allowed for the box beside the
        // text.
        const int checkBox = view == window_->ListaD1 ? 30 : 0;
        EXPECT_GE(view->columnWidth(0), view->fontMetrics().horizontalAdvance(hinge) + checkBox)
            << view->objectName().toStdString();
        const int lastColumn = view->columnCount() - 1;
        // The last column has to start inside the viewport, which means that all columns before it
        // fit without scrolling.
        EXPECT_LE(view->header()->sectionPosition(lastColumn), view->viewport()->width())
            << view->objectName().toStdString();
    }
    // And in the editing panel.
    selectRows(window_->ListaD, {0});
    window_->Edycja_arkusza->click();
    ASSERT_TRUE(window_->PanelEdycyjny->isVisible());
    EXPECT_EQ(window_->NazwaEd->text(), hinge);
    // The frame and the text margins take some pixels of the edit.
    EXPECT_GE(window_->NazwaEd->width(), window_->NazwaEd->fontMetrics().horizontalAdvance(hinge) + 10);
}

// The lower editing panel names its item by place in the list shown then; a
// window opened again over another list does not keep it, so the cabinet's
// first item cannot take the project item's count and price.
TEST_F(ExtrasWindowTest, TheLowerEditingPanelDoesNotOutliveTheOpeningOfTheWindow) {
    window_->ProjectList.Add(QStringLiteral("Zawias"), QStringLiteral("szt."), 7.5f, {}, 16.0f);
    window_->FillProjectList();
    window_->show();
    selectRows(window_->ListaD1, {0});
    window_->SpeedButton5Click();
    ASSERT_TRUE(window_->PanelEdycyjny1->isVisible());
    // While the panel is open SpeedButton6 is off, although a row is selected.
    EXPECT_FALSE(window_->SpeedButton6->isEnabled());
    // A restore from minimised is no new opening: the edit stays.
    window_->setWindowState(Qt::WindowMinimized);
    window_->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window_->PanelEdycyjny1->isVisible());
    window_->Button1->click();

    ListaDodatkow cabinet;
    // Its numbers differ from the project's item in both count and price, so a mix-up would show
    // in either.
    cabinet.Add(QStringLiteral("Nóżka"), QStringLiteral("szt."), 1.8f, {}, 4.0f);
    window_->PrepareCabinetMode(cabinet, QStringLiteral("D60"));
    window_->show();
    EXPECT_FALSE(window_->PanelEdycyjny1->isVisible());
    EXPECT_FALSE(window_->SpeedButton6->isEnabled()) << "nothing is selected in the cabinet's list";
    // A confirmation that still came would change nothing.
    window_->BitBtn2Click();
    // A kept edit would have turned this into "Nóżka=16*7.5".
    EXPECT_EQ(quantities(cabinet), QStringList({"Nóżka=4*1.8"}));

    // Within one opening the panel stays until it is confirmed or cancelled.
    selectRows(window_->ListaD1, {0});
    window_->SpeedButton5Click();
    // Only the count is typed; the price of 1.8 was loaded by the edit and must come back
    // unchanged.
    window_->IloscEd1->setText(QStringLiteral("6"));
    window_->BitBtn2->click();
    EXPECT_EQ(quantities(cabinet), QStringList({"Nóżka=6*1.8"}));
}

// A double click on the empty part of the stock list opens the panel for a
// new item; on a row it edits that item. Deleting asks with the extras' own
// text under the question.
TEST_F(ExtrasWindowTest, DoubleClickAddsOnTheEmptyPartAndDeleteAsksWithItsTexts) {
    window_->show();
    // Tall enough to leave free space below the single row, where the first double click has to
    // land. The events are processed before the viewport is measured, so that its size is the
    // final one.
    window_->resize(1000, 800);
    stockItem(QStringLiteral("Zawias"), 2.0f);
    QApplication::processEvents();
    QWidget* viewport = window_->ListaD->viewport();
    DoubleClickAt(viewport, QPoint(20, viewport->height() - 5));
    ASSERT_TRUE(window_->PanelEdycyjny->isVisible());
    EXPECT_TRUE(window_->NazwaEd->text().isEmpty());
    window_->SpeedButton3Click();
    QApplication::processEvents();
    const QRect row = window_->ListaD->visualItemRect(window_->ListaD->topLevelItem(0));
    // Without this check a row outside the visible part would let the click miss it, and the
    // failure would look like a fault of the editing panel.
    ASSERT_TRUE(viewport->rect().contains(row.center()));
    DoubleClickAt(viewport, row.center());
    ASSERT_TRUE(window_->PanelEdycyjny->isVisible());
    EXPECT_EQ(window_->NazwaEd->text(), QStringLiteral("Zawias"));

    answerMessages(Messages::mrNo);
    Messages::clearShown();
    {
        // The texts come from the language file, which the tests otherwise do without. The scope
        // keeps it loaded just for this question.
        const LanguageFileTexts polish(programFolder(), 0);
        window_->SpeedButton15Click();
    }
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Usuwanie pozycji"));
    EXPECT_EQ(Messages::shown()[0].caption,
              QStringLiteral("Czy na pewno chcesz usunąć zaznaczone pozycje ?"));
}
