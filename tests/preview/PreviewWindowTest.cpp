// The preview window over a run's result: the fill, the accept marks and the
// deletion of patterns.

#include "ModalDialog.h"
#include "PreviewFixture.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// Expected in two cases below: the fill finds no accepted sheet, or a deletion leaves none.
const QString kFailure = QStringLiteral(
    "Optymalizacja zakończona niepowodzeniem.\nBrak arkuszy o wymaganych wymiarach lub materiale !");

} // namespace

TEST_F(PreviewTest, FillMergesIdenticalPatternsAndListsTheAcceptedOnes) {
    ListaArkuszy& sheets = *Host.Sheets;
    AddResult(sheets, QStringLiteral("Płyta"), QStringLiteral("Biały"),
              {{QStringLiteral("Bok"), 700, 500, 10, 10}}, {{QStringLiteral("Odpad 1"), 1000, 500, 720, 10}});
    AddResult(sheets, QStringLiteral("Płyta"), QStringLiteral("Biały"),
              {{QStringLiteral("Bok"), 700, 500, 10, 10}}, {{QStringLiteral("Odpad 1"), 1000, 500, 720, 10}});
    // AddResult() hands back the new record, whose mark is cleared here. This pattern must vanish
    // from the result instead of joining the two above.
    AddResult(sheets, QStringLiteral("Płyta"), QStringLiteral("Biały"),
              {{QStringLiteral("Bok"), 700, 500, 10, 10}})
        .Used = 0;
    AddResult(sheets, QStringLiteral("Dąb"), QStringLiteral("Dąb"),
              {{QStringLiteral("Półka"), 800, 300, 10, 10}}, {}, 2070, 2800);

    TForm4* form = MakePreview();
    // The fill returns the number of accepted sheets before merging, 1 + 1 + 1 = 3, or -1 when
    // there are none.
    ASSERT_EQ(ShowOptimisationResult(Host), 3);

    // The unaccepted pattern left the result; the two identical ones are one
    // record of quantity 2, while the header counts sheets before merging.
    ASSERT_EQ(sheets.Count(), 2);
    EXPECT_EQ(sheets.Sheets[0].Quantity, 2);
    EXPECT_EQ(Captions(form->ListView1), QStringList({QStringLiteral("2 x Płyta (2800x2070) Materiał:Biały"),
                                                      QStringLiteral("1 x Dąb (2070x2800) Materiał:Dąb")}));
    EXPECT_EQ(form->ListView1->item(1)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(form->Panel9->text(), QStringLiteral("Wykorzystane arkusze: 3 szt."));
    EXPECT_EQ(form->Panel18->text(), QStringLiteral("Podgląd wzorca rozkroju arkusza: 1"));
    // Pattern 1 is on view although no row is selected. The delete command goes by the selection,
    // so it refuses in this state.
    EXPECT_TRUE(form->ListView1->selectedItems().isEmpty());
    EXPECT_EQ(form->SelectedSheet, 0);
    EXPECT_EQ(form->Image1->size(), QSize(700, 700));
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_TRUE(Host.ProgressHidden);

    // Consumed area per accepted sheet: the usable area less the offcuts.
    ASSERT_EQ(Host.Areas.size(), 3u);
    EXPECT_EQ(Host.Areas[0].Material, QStringLiteral("Biały"));
    // The usable area is 10 mm less on each side: 2780 x 2050 = 5699000 mm2. Less the offcut of
    // 500000 that is 5199000 mm2, or 5.199 m2.
    EXPECT_FLOAT_EQ(Host.Areas[0].Value, float((2780.0 * 2050.0 - 1000.0 * 500.0) * 0.000001));
    EXPECT_FLOAT_EQ(Host.Areas[2].Value, float(2050.0 * 2780.0 * 0.000001));
}

TEST_F(PreviewTest, FillWithoutAnAcceptedSheetReleasesEverythingAndSaysSo) {
    AddResult(*Host.Sheets, QStringLiteral("Płyta"), QStringLiteral("MDF"),
              {{QStringLiteral("A"), 100, 100, 10, 10}})
        .Used = 0;
    // The returned pointer is not kept: the failed fill leaves Form4 null, so the window must not
    // be touched afterwards.
    MakePreview();
    EXPECT_EQ(ShowOptimisationResult(Host), -1);

    EXPECT_EQ(Form4, nullptr);
    EXPECT_EQ(Host.Sheets, nullptr);
    EXPECT_EQ(Host.Releases, 1);
    EXPECT_TRUE(Host.Enabled);
    EXPECT_TRUE(Host.ProgressHidden);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, kFailure);
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("UWAGA"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Warning);
}

TEST_F(PreviewTest, ChoosingAndAcceptingFollowTheSheetList) {
    // Different names keep the three patterns from being merged, so each list row has its own
    // record.
    for (const char* name : {"A", "B", "C"})
        AddResult(*Host.Sheets, QString::fromLatin1(name), QStringLiteral("MDF"),
                  {{QString::fromLatin1(name), 300, 200, 10, 10}});
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);

    // The pointer information of one sheet does not stay under another.
    form->Memo3->setPlainText(QStringLiteral("Nazwa formatki: A"));
    form->ListView1->item(1)->setSelected(true);
    EXPECT_EQ(form->SelectedSheet, 1);
    EXPECT_EQ(form->Panel18->text(), QStringLiteral("Podgląd wzorca rozkroju arkusza: 2"));
    EXPECT_TRUE(form->Memo3->toPlainText().isEmpty());

    // click() acts as a user would and writes the mark to the chosen sheet only; sheet 0 keeps its
    // 1.
    form->CheckBox1->click();
    EXPECT_EQ(Host.Sheets->Sheets[1].Used, 0);
    // QIcon has no comparison operator, so the cache keys tell which picture is shown: index 2 for
    // a cleared sheet, 0 for an accepted one.
    EXPECT_EQ(form->ListView1->item(1)->icon().cacheKey(), form->ImageList1[2].cacheKey());
    EXPECT_EQ(Host.Sheets->Sheets[0].Used, 1);

    // Choosing another sheet shows its own mark without changing anything.
    form->ListView1->item(0)->setSelected(true);
    // The window itself sets the box here, and that must not run back into the sheet as if the
    // user had clicked.
    EXPECT_TRUE(form->CheckBox1->isChecked());
    form->ListView1->item(1)->setSelected(true);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(Host.Sheets->Sheets[1].Used, 0);

    // A double click turns the mark of the chosen sheet over, here from 0 to 1.
    form->ListView1DblClick();
    EXPECT_EQ(Host.Sheets->Sheets[1].Used, 1);
    EXPECT_EQ(form->ListView1->item(1)->icon().cacheKey(), form->ImageList1[0].cacheKey());
}

TEST_F(PreviewTest, DeletingAPatternAsksAndKeepsTheNeighboursMark) {
    for (const char* name : {"A", "B", "C"})
        AddResult(*Host.Sheets, QString::fromLatin1(name), QStringLiteral("MDF"),
                  {{QString::fromLatin1(name), 300, 200, 10, 10}});
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);

    // No selection: text 307.
    form->DeleteTemplate1->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Nie zaznaczono wzorca rozkroju do usunięcia !"));

    // Enter answers No: nothing changes.
    form->ListView1->item(1)->setSelected(true);
    // The earlier message is removed, so the count of 1 below speaks of the question alone.
    Messages::clearShown();
    answerWithEnter();
    form->DeleteTemplate1->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Czy na pewno chcesz usunąć zaznaczony wzorzec rozkroju ?"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
    EXPECT_EQ(Host.Sheets->Count(), 3);

    // Yes: "B" goes, "A" before it is chosen and stays accepted.
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    form->DeleteTemplate1->trigger();
    ASSERT_EQ(Host.Sheets->Count(), 2);
    EXPECT_EQ(Host.Sheets->Sheets[0].Name, QStringLiteral("A"));
    EXPECT_EQ(Host.Sheets->Sheets[1].Name, QStringLiteral("C"));
    ASSERT_EQ(form->ListView1->selectedItems().size(), 1);
    EXPECT_EQ(form->ListView1->row(form->ListView1->selectedItems().front()), 0);
    // A takes over the selection from the deleted row, and its own mark must survive that.
    EXPECT_EQ(Host.Sheets->Sheets[0].Used, 1);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->Panel9->text(), QStringLiteral("Wykorzystane arkusze: 2 szt."));

    // A pattern whose mark was cleared goes with the next deletion.
    form->CheckBox1->click();
    ASSERT_EQ(Host.Sheets->Sheets[0].Used, 0);
    form->ListView1->item(1)->setSelected(true);
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    // "C" is the last accepted one: deleting it empties the result.
    form->show();
    // Only A would be left and its mark is cleared, so no accepted sheet remains and the result is
    // released. The form can still be read afterwards, unlike after a failed fill.
    form->DeleteTemplate1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(Host.Sheets, nullptr);
    EXPECT_EQ(Host.Releases, 1);
    // The question was shown before it, so the last message is the one to compare.
    EXPECT_EQ(Messages::shown().back().text, kFailure);
}

TEST_F(PreviewTest, OnePatternCannotBeDeleted) {
    AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("A"), 300, 200, 10, 10}});
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 1);
    form->ListView1->item(0)->setSelected(true);
    // The refusal takes the place of the question: one message in all, and the single record
    // stays.
    form->DeleteTemplate1->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Dostępny jest tylko jeden wzorzec rozkroju. Nie mozna go usunąć !"));
    EXPECT_EQ(Host.Sheets->Count(), 1);
}

TEST_F(PreviewTest, LaterCommandsStayDisabledAndTheExportIsNotOffered) {
    AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("A"), 300, 200, 10, 10}});
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 1);
    // exec() blocks, so the user's steps have to be in place before it and must end by closing the
    // window.
    const OnModal<TForm4> user([](TForm4& shown) {
        for (QWidget* button : std::initializer_list<QWidget*>{shown.CutProgramButton})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(shown.SpeedButton3->isEnabled());
        EXPECT_TRUE(shown.SpeedButton4->isEnabled());
        // The report and the labels print into a PDF file where no printer
        // is installed.
        EXPECT_TRUE(shown.SpeedButton1->isEnabled());
        EXPECT_TRUE(shown.SpeedButtonWydrukEtykiet->isEnabled());
        EXPECT_TRUE(shown.Drukujraportoptymalizacji1->isEnabled());
        EXPECT_FALSE(shown.CheckBox2->isVisible());
        // Even a ticked box must not switch the export on while it is hidden.
        shown.CheckBox2->setChecked(true);
        EXPECT_FALSE(shown.AccountingExportChecked());
        shown.OkButton->click();
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
}

TEST_F(PreviewTest, EscapeAloneDoesNotThrowTheResultAway) {
    AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("A"), 300, 200, 10, 10}});
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 1);
    const OnModal<TForm4> user([](TForm4& shown) {
        // QDialog rejects on Escape by default. The key goes to the window and to the list, since
        // a key that a child leaves alone passes on to its parent.
        QTest::keyClick(&shown, Qt::Key_Escape);
        QTest::keyClick(shown.ListView1, Qt::Key_Escape);
        EXPECT_TRUE(shown.isVisible());
        shown.OkButton->click();
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
}
