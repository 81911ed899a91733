// The preview's information: the memos, the unplaced-parts warning with its
// list, the pointer memo and the list commands.

#include "ModalDialog.h"
#include "PreviewFixture.h"
#include "Zestawienie_print.h"

#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// A label has no click() of its own, so the release of the left button is sent to it directly.
// sendEvent returns after the event was handled, so a modal window opened by the click has already
// closed by then.
void clickLabel(QLabel* label) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}

} // namespace

class PreviewInformationTest : public PreviewTest {
protected:
    // Five pieces of "Bok" ordered; each result sheet holds one.
    void SetUp() override {
        PreviewTest::SetUp();
        // Ordering 5 against 3 laid leaves 2 pieces over, the number in the warning, the problems
        // tab and the list.
        Host.Project.AddPart(QStringLiteral("Bok"), 700, 500, 5, 0, true, true, false, false,
                             QStringLiteral("MDF"), QStringLiteral("PCV"), 0, 0);
        // On each sheet the part covers x 10 to 710 and the offcut x 720 to 1720, both y 10 to
        // 510. The pointer test picks its points from these ranges.
        for (int i = 0; i < 3; ++i)
            AddResult(*Host.Sheets, QStringLiteral("S") + QString::number(i), QStringLiteral("MDF"),
                      {{QStringLiteral("Bok"), 700, 500, 10, 10}},
                      {{QStringLiteral("R"), 1000, 500, 720, 10}});
    }
};

TEST_F(PreviewInformationTest, UnplacedPartsShowTheWarningTheProblemsTabAndTheirList) {
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);

    // isHidden asks about the label itself, while isVisible would also depend on whether its
    // parent windows are shown.
    EXPECT_FALSE(form->Label25->isHidden());
    EXPECT_FALSE(form->Label28->isHidden());
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Liczba nierozłożonych formatek: 2"));
    const int problems = form->PageControl1->indexOf(form->MemoProblemo);
    EXPECT_TRUE(form->PageControl1->isTabVisible(problems));
    // The tab is not just made visible but also brought to the front when the result opens with
    // pieces left over.
    EXPECT_EQ(form->PageControl1->currentIndex(), problems);
    EXPECT_EQ(form->MemoProblemo->toPlainText(), QStringLiteral("- Pozostały nierozłożone formatki (2)"));

    QStringList kept;
    {
        // The handler has to be in place before the click, because the click itself opens the
        // window and waits for it.
        const OnModal<TForm14> list([&kept](TForm14& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Lista nierozłożonych formatek"));
            kept = window.KeptDocument();
        });
        clickLabel(form->Label25);
    }
    // The missing pieces with their finished size.
    const qsizetype name = kept.indexOf(QStringLiteral("Bok"));
    // A missing name would give -1, and the slice below would then start at the wrong line.
    ASSERT_GT(name, 0);
    // Every further cell adds three lines: a closing tag, an opening tag and the text. One line
    // for the name plus 3 x 3 makes 10, and these end with the missing quantity of 2.
    EXPECT_EQ(kept.mid(name, 10),
              QStringList({QStringLiteral("Bok"), QStringLiteral("</TD>"), QStringLiteral("<TD>"),
                           QStringLiteral("500"), QStringLiteral("</TD>"), QStringLiteral("<TD>"),
                           QStringLiteral("700"), QStringLiteral("</TD>"), QStringLiteral("<TD>"),
                           QStringLiteral("2")}));
}

TEST_F(PreviewInformationTest, TheWarningFollowsTheAcceptMarks) {
    // Exactly as many as the three sheets hold, so the preview opens without a warning.
    Host.Project.Parts[0].Quantity = 3;
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);
    const int problems = form->PageControl1->indexOf(form->MemoProblemo);
    EXPECT_TRUE(form->Label25->isHidden());
    EXPECT_FALSE(form->PageControl1->isTabVisible(problems));

    form->ListView1->item(1)->setSelected(true);
    // Takes the accept mark from the second sheet: two pieces remain placed and 3 - 2 = 1 is
    // missing. The run totals still count 3 patterns, but 2 sheets used.
    form->CheckBox1->click();
    EXPECT_FALSE(form->Label25->isHidden());
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Liczba nierozłożonych formatek: 1"));
    EXPECT_TRUE(form->PageControl1->isTabVisible(problems));
    EXPECT_TRUE(form->Memo2->toPlainText().startsWith(
        QStringLiteral("Liczba wzorców cięcia: 3\nIlość wykorzystanych arkuszy: 2 szt.")));

    // The second click accepts the sheet again, and everything the warning switched on must be
    // switched off.
    form->CheckBox1->click();
    EXPECT_TRUE(form->Label25->isHidden());
    EXPECT_TRUE(form->Label28->isHidden());
    EXPECT_FALSE(form->PageControl1->isTabVisible(problems));
}

TEST_F(PreviewInformationTest, TheMemosDescribeTheShownSheetAndThePieceUnderThePointer) {
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);
    form->ListView1->item(2)->setSelected(true);
    EXPECT_EQ(form->Memo1->toPlainText().split(u'\n').value(1), QStringLiteral("Nazwa arkusza: S2"));

    const arkusz* sheet = form->ShownSheet();
    ASSERT_NE(sheet, nullptr);
    const float scale = sheet->Scale;
    // The pixels below are sheet millimetres times this scale; at 0 all three points would fall
    // together in the corner.
    ASSERT_GT(scale, 0.0f);
    // The cast drops the fraction of a pixel, so the points lie well inside or outside the pieces
    // and not near an edge.
    form->Image1MouseMove(int(300 * scale), int(300 * scale));
    EXPECT_TRUE(form->Memo3->toPlainText().startsWith(QStringLiteral("Nazwa formatki: Bok\n")));
    form->Image1MouseMove(int(1000 * scale), int(300 * scale));
    EXPECT_TRUE(form->Memo3->toPlainText().startsWith(QStringLiteral("Nazwa formatki: Odpad 1 z R\n")));
    // To the right of x = 1720 and below y = 510, so on no piece: the memo must be emptied and not
    // keep the last description.
    form->Image1MouseMove(int(2790 * scale), int(2000 * scale));
    EXPECT_TRUE(form->Memo3->toPlainText().isEmpty());
}

TEST_F(PreviewInformationTest, TheListButtonsShowTheOffcutAndPartLists) {
    Host.Facts.MinOffcutWidth = 1000;
    // The offcut's width of 1000 just meets the minimum, so it is the length, 500 against 600,
    // that keeps it off the list.
    Host.Facts.MinOffcutLength = 600;
    TForm4* form = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);
    {
        const OnModal<TForm14> list([](TForm14& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Lista odpadów"));
            // 1000 x 500 offcuts are below a minimum length of 600.
            EXPECT_FALSE(window.KeptDocument().contains(QStringLiteral("Odpad")));
        });
        form->SpeedButton3->click();
    }
    {
        const OnModal<TForm14> list([](TForm14& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Lista formatek"));
            // Counts the pieces laid on the sheets, one on each of the three, and not the 5
            // ordered.
            EXPECT_TRUE(window.KeptDocument().contains(QStringLiteral("Razem formatek: 3")));
        });
        form->SpeedButton4->click();
    }
    // The part list recomputed the run totals: 3 x (500 + 700) mm banded.
    EXPECT_DOUBLE_EQ(Host.Totals.EdgeLengthByKind.at(QStringLiteral("PCV")), 3.6);
}

TEST_F(PreviewInformationTest, TheAccountingChoiceIsOfferedWhereTheTemplateLies) {
    // The file is made before the preview, so that it is there when the box is looked at. It stays
    // empty, since its presence is enough for the choice to be offered.
    QFile templateFile(programFolder() + QStringLiteral("SymfoniaExporter.txt"));
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    templateFile.close();
    TForm4* form = MakePreview();
    EXPECT_FALSE(form->CheckBox2->isHidden());
    form->CheckBox2->setChecked(true);
    EXPECT_TRUE(form->AccountingExportChecked());
}
