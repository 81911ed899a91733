// The parts stock: its file byte for byte, the refusal of a damaged file,
// and the window's moves, renaming, merging and closing.

#include "DoubleClick.h"
#include "FakeStockHost.h"
#include "LanguageFileTexts.h"
#include "StockFixture.h"
#include "Zmagazynformatek.h"

#include "Messages.h"
#include "PartListFile.h"
#include "StockListView.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>
#include <vector>

namespace {

// Net and gross sizes are set alike, so the tests do not depend on which pair the code uses. Width
// comes before length. Active is not set here and keeps its default, which the file test expects
// to be written as 1.
formatka makePart(const QString& name, int width, int length, int quantity, const QString& material) {
    formatka part;
    part.Name = name;
    part.NetWidth = width;
    part.NetLength = length;
    part.Width = width;
    part.Length = length;
    part.Quantity = quantity;
    part.Material = material;
    return part;
}

// One text slot: the bytes, zeros up to 256, then the length.
void putSlot(QByteArray& record, int at, const QByteArray& text) {
    // The replaced range is as long as the text, so the record keeps its size. The length goes
    // right behind the 256 bytes, which makes a slot 260 bytes, and the text may have at most 256.
    record.replace(at, text.size(), text);
    qToLittleEndian<qint32>(qint32(text.size()), record.data() + at + 256);
}

void putInt(QByteArray& bytes, int at, qint32 value) {
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

// name=quantity per part.
QStringList rowsOf(const ListaFormatek& list) {
    QStringList out;
    for (const formatka& p : list.Parts)
        out << p.Name + u'=' + QString::number(p.Quantity);
    return out;
}

void writeFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(TForm16::PartsStockFilePath()).absolutePath());
    QFile file(TForm16::PartsStockFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile() {
    QFile file(TForm16::PartsStockFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PartsStockFile, TwoPartsByteForByte) {
    ListaFormatek parts;
    formatka first = makePart(QStringLiteral("Bok"), 560, 720, 4, QStringLiteral("Dąb"));
    first.EdgeText = QStringLiteral("L|G");
    first.EdgeL = 1;
    first.EdgeG = 1;
    first.Grain = 2;
    first.OrderNumber = QStringLiteral("ZL12");
    parts.Parts.push_back(first);
    formatka second = makePart(QStringLiteral("Półka"), 300, 400, 1, QString());
    second.Active = 0;
    second.EdgeD = 1;
    parts.Parts.push_back(second);

    // A count and two records of 2100 bytes make 4204. The array starts as zeros because bytes
    // that no field fills must come out as zero too.
    QByteArray expected(4 + 2 * 2100, '\0');
    putInt(expected, 0, 2);
    // Eight text slots of 260 bytes end at 2080. Width, length and quantity follow as int32, then
    // single bytes for grain at 2092, the edges from 2093 to 2096 and active at 2097; the last two
    // bytes stay zero.
    QByteArray one(2100, '\0');
    putSlot(one, 0, "Bok");
    // The text is in Windows-1250, where ą is the byte B9. The literal is split because the b
    // would otherwise be read as another digit of the hex escape.
    putSlot(one, 260,
            "D\xB9"
            "b");
    putSlot(one, 520, "L|G");
    for (int at : {780, 1040, 1300, 1560})
        putSlot(one, at, QByteArray());
    putSlot(one, 1820, "ZL12");
    putInt(one, 2080, 560);
    putInt(one, 2084, 720);
    putInt(one, 2088, 4);
    one[2092] = 2;
    one[2093] = 1; // left
    one[2095] = 1; // top
    one[2097] = 1; // active
    QByteArray two(2100, '\0');
    // In Windows-1250 ó is F3 and ł is B3, so the five letters take five bytes; in UTF-8 they
    // would take seven.
    putSlot(two, 0, "P\xF3\xB3ka");
    for (int at : {260, 520, 780, 1040, 1300, 1560, 1820})
        putSlot(two, at, QByteArray());
    putInt(two, 2080, 300);
    putInt(two, 2084, 400);
    putInt(two, 2088, 1);
    two[2096] = 1; // bottom
    expected.replace(4, 2100, one);
    expected.replace(4 + 2100, 2100, two);
    EXPECT_EQ(TForm16::FileBytes(parts), expected);

    ListaFormatek read;
    QString why;
    ASSERT_TRUE(TForm16::ReadFileBytes(expected, read, why)) << why.toStdString();
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Parts[0].Name, QStringLiteral("Bok"));
    EXPECT_EQ(read.Parts[0].Material, QStringLiteral("Dąb"));
    EXPECT_EQ(read.Parts[0].OrderNumber, QStringLiteral("ZL12"));
    // The record holds a single length, and reading has to fill NetLength from it.
    EXPECT_EQ(read.Parts[0].NetLength, 720);
    EXPECT_EQ(read.Parts[0].Grain, 2);
    EXPECT_EQ(read.Parts[1].Name, QStringLiteral("Półka"));
    EXPECT_EQ(read.Parts[1].Active, 0);
    EXPECT_NE(read.Parts[1].EdgeD, 0);
}

TEST(PartsStockFile, ACountTheFileCannotHoldIsRefused) {
    ListaFormatek one;
    one.Parts.push_back(makePart(QStringLiteral("A"), 100, 200, 1, QString()));
    // One part takes 2104 bytes. A count of 2 would need 4204, 0x7fffffff times 2100 does not fit
    // 32 bits, three bytes cannot hold the count, and 2103 bytes cut the only record.
    const QByteArray good = TForm16::FileBytes(one);
    QByteArray tooMany = good;
    putInt(tooMany, 0, 2);
    QByteArray negative = good;
    putInt(negative, 0, -1);
    QByteArray huge = good;
    putInt(huge, 0, 0x7fffffff);
    const QByteArray cases[] = {tooMany, negative, huge, good.left(3), good.left(good.size() - 1)};
    for (const QByteArray& bytes : cases) {
        ListaFormatek parts;
        // The list starts with a part to show that a refused file leaves it as it was, neither
        // cleared nor half filled.
        parts.Parts.push_back(makePart(QStringLiteral("kept"), 1, 1, 1, QString()));
        QString why;
        EXPECT_FALSE(TForm16::ReadFileBytes(bytes, parts, why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(rowsOf(parts), QStringList({"kept=1"}));
    }
    ListaFormatek empty;
    QString why;
    EXPECT_TRUE(TForm16::ReadFileBytes(QByteArray(4, '\0'), empty, why));
    EXPECT_EQ(empty.Count(), 0);
}

// A stock window over a FakeHost whose project holds 10 of bok in row 0 and 1 of półka in row 1.
// The stock file is read when the window is shown, so a test writes the file first and calls
// show() afterwards; without a file the stock starts empty.
class PartsStockWindowTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        window_ = std::make_unique<TForm16>();
        window_->Host = &host_;
        host_.Parts.Parts.push_back(makePart(QStringLiteral("bok"), 560, 720, 10, QStringLiteral("MDF")));
        host_.Parts.Parts.push_back(makePart(QStringLiteral("półka"), 300, 500, 1, QStringLiteral("MDF")));
        host_.Parts.Renumber();
    }
    void TearDown() override {
        // With "no" as the standing answer, a question raised while the window is destroyed cannot
        // lead to a save. The window goes before the base fixture is torn down.
        Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
        window_.reset();
        StockFixture::TearDown();
    }
    // The rows must exist, as topLevelItem gives null past the end, so show the window first to
    // have the lists filled.
    void select(QTreeWidget* view, std::initializer_list<int> rows) {
        view->clearSelection();
        for (int row : rows)
            view->topLevelItem(row)->setSelected(true);
    }

    // Declared before window_ and so destroyed after it, because the window keeps a plain pointer
    // to it in Host.
    FakeHost host_;
    std::unique_ptr<TForm16> window_;
};

TEST_F(PartsStockWindowTest, MovesRenameAndMerge) {
    ListaFormatek stored;
    stored.Parts.push_back(makePart(QStringLiteral("ZL12/bok"), 560, 720, 2, QStringLiteral("MDF")));
    writeFile(TForm16::FileBytes(stored));
    // With grouping on, a moved part that equals one in the target list adds its quantity there
    // instead of making a new row.
    host_.Group = true;
    window_->show();
    ASSERT_EQ(rowsOf(window_->StockParts), QStringList({"ZL12/bok=2"}));
    EXPECT_EQ(window_->ViewProjekt->topLevelItemCount(), 2);
    EXPECT_EQ(window_->EditPoprzedz->text(), QStringLiteral("ZL12/"));

    // 4 of 10 with a prefix: they join the identical stock part.
    window_->RadioPoprzedz->setChecked(true);
    select(window_->ViewProjekt, {0});
    // The answer is queued before the click, because the click runs the modal count dialog and
    // returns only after that has closed.
    answerCount(QStringLiteral("4"));
    // The prefix turns bok into ZL12/bok, which matches the stored part in name, sizes and
    // material: 10 - 4 = 6 stay in the project and 2 + 4 = 6 are in stock.
    window_->PrzeniesDoMagazynuClick();
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=6", "półka=1"}));
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"ZL12/bok=6"}));

    // A part of quantity 1 moves without a count, renamed.
    window_->RadioZamien->setChecked(true);
    window_->EditZamien->setText(QStringLiteral("X"));
    select(window_->ViewProjekt, {1});
    window_->PrzeniesDoMagazynuClick();
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=6"}));
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"ZL12/bok=6", "X=1"}));

    // A count at or above the quantity moves the whole part.
    select(window_->ViewMagazyn, {0});
    answerCount(QStringLiteral("60"));
    window_->PrzeniesDoProjektuClick();
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"X=1"}));
    // ZL12/bok gets a row of its own, since its name differs from bok. The replacement name X is
    // not applied on the way to the project.
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=6", "ZL12/bok=6"}));
    EXPECT_TRUE(window_->Changed);

    // Yes writes the file.
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(readFile(), TForm16::FileBytes(window_->StockParts));
}

TEST_F(PartsStockWindowTest, NoAtClosingRestoresTheStockAndTheProject) {
    window_->show();
    // With two rows selected both parts move whole and no count is asked, though bok has a
    // quantity of 10.
    select(window_->ViewProjekt, {0, 1});
    window_->PrzeniesDoMagazynuClick();
    EXPECT_EQ(host_.Parts.Count(), 0);
    EXPECT_EQ(window_->StockParts.Count(), 2);
    Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
    // The moves have already changed the host's own list, so a "no" must put the project back as
    // well as the stock.
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10", "półka=1"}));
    EXPECT_EQ(window_->StockParts.Count(), 0);
    EXPECT_FALSE(QFile::exists(TForm16::PartsStockFilePath()));
}

TEST_F(PartsStockWindowTest, ADamagedFileIsReportedAndNeverWrittenOver) {
    QByteArray damaged = TForm16::FileBytes(host_.Parts);
    // The count still says 2, but only 4194 of the 4204 bytes are left.
    damaged.chop(10);
    writeFile(damaged);
    Messages::clearShown();
    window_->show();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(TForm16::PartsStockFilePath()));
    // Changed is forced on so that closing asks and "yes" tries to save. The save is refused and
    // the window stays open.
    window_->Changed = true;
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    window_->reject();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(readFile(), damaged);
    window_->Changed = false;
    window_->reject();
}

// A double click on the empty part of the stock list adds a part, on a row
// it edits that part; "Dodaj" edits the selected part as well.
TEST_F(PartsStockWindowTest, DoubleClickAndAddButtonEditTheSelectedPartOrAdd) {
    ListaFormatek stored;
    stored.Parts.push_back(makePart(QStringLiteral("a"), 100, 100, 1, QStringLiteral("MDF")));
    stored.Parts.push_back(makePart(QStringLiteral("b"), 200, 100, 1, QStringLiteral("MDF")));
    writeFile(TForm16::FileBytes(stored));
    window_->show();
    QWidget* viewport = window_->ViewMagazyn->viewport();
    // Five pixels above the bottom edge lies below both rows, and the host then gets -1, the index
    // for a new part. FakeHost answers false, so the stock keeps its two rows.
    DoubleClickAt(viewport, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(host_.PartEdits, std::vector<int>{-1});
    const QRect second = window_->ViewMagazyn->visualItemRect(window_->ViewMagazyn->topLevelItem(1));
    DoubleClickAt(viewport, second.center());
    EXPECT_EQ(host_.PartEdits, (std::vector<int>{-1, 1}));
    select(window_->ViewMagazyn, {0});
    window_->AddBoardButton->click();
    EXPECT_EQ(host_.PartEdits, (std::vector<int>{-1, 1, 0}));
}

// Parts move only when a drag out of one list is dropped on the other: a
// drop back on the list it came from, or of anything else, moves nothing.
TEST_F(PartsStockWindowTest, OnlyADropOnTheOtherListMovesParts) {
    window_->show();
    auto* stockView = static_cast<TStockListView*>(window_->ViewMagazyn);
    auto* projectView = static_cast<TStockListView*>(window_->ViewProjekt);
    // Row 1 has a quantity of 1, so the accepted drop moves it without a count dialog, which
    // nothing here would answer.
    select(window_->ViewProjekt, {1});
    // A drag that enters the list, moves over it and is dropped there.
    const auto drop = [](TStockListView* target, QMimeData* data) {
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &move);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &event);
        // sendEvent does not take over the data, and the drop has been handled by now, so it is
        // freed here.
        delete data;
        return event.isAccepted();
    };
    // DragData carries the list the drag came from, which lets a target refuse its own rows; a
    // bare QMimeData names no source.
    EXPECT_FALSE(drop(projectView, TStockListView::DragData(projectView)));
    EXPECT_FALSE(drop(stockView, new QMimeData));
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10", "półka=1"}));
    EXPECT_EQ(window_->StockParts.Count(), 0);

    EXPECT_TRUE(drop(stockView, TStockListView::DragData(projectView)));
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10"}));
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"półka=1"}));
    EXPECT_FALSE(stockView->EndDrag);
    EXPECT_FALSE(projectView->EndDrag);
}

TEST_F(PartsStockWindowTest, DeleteAsksWithThePartsTexts) {
    window_->show();
    Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
    Messages::clearShown();
    {
        const LanguageFileTexts polish(programFolder(), 0);
        window_->DeleteBoardButtonClick();
    }
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Usuwanie formatek"));
    EXPECT_EQ(Messages::shown()[0].caption,
              QStringLiteral("Czy na pewno chcesz usunąć zaznaczone pozycje ?"));
}

// Restoring the window from minimised is no new opening: the stock is not
// read again over the moves, and closing still asks about them.
TEST_F(PartsStockWindowTest, MinimiseAndRestoreKeepTheMoves) {
    // An empty stock file on disk makes a second reading visible: it would replace the moved part
    // with an empty list.
    writeFile(TForm16::FileBytes(ListaFormatek()));
    window_->show();
    select(window_->ViewProjekt, {1});
    window_->PrzeniesDoMagazynuClick();
    ASSERT_EQ(rowsOf(window_->StockParts), QStringList({"półka=1"}));

    window_->setWindowState(Qt::WindowMinimized);
    window_->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window_->Changed);
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"półka=1"}));
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10"}));
    EXPECT_EQ(window_->ViewMagazyn->topLevelItemCount(), 1);

    Messages::clearShown();
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    window_->reject();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(readFile(), TForm16::FileBytes(window_->StockParts));
}

// A stock that failed to load can be neither changed nor saved, and the
// project keeps every part whatever the closing brings.
TEST_F(PartsStockWindowTest, ADamagedFileLeavesTheProjectWhole) {
    // A count of 5 with no records behind it. The length 4 is passed because the literal would
    // otherwise end at its first zero byte.
    writeFile(QByteArray("\x05\x00\x00\x00", 4));
    window_->show();
    EXPECT_FALSE(window_->Changed);
    EXPECT_EQ(window_->ViewMagazyn->topLevelItemCount(), 0);
    EXPECT_EQ(window_->ViewProjekt->topLevelItemCount(), 2);
    select(window_->ViewProjekt, {0, 1});
    const QWidget* commands[] = {window_->AddBoardButton, window_->EditBoardButton,
                                 window_->DeleteBoardButton, window_->PrzeniesDoProjektu,
                                 window_->PrzeniesDoMagazynu};
    for (const QWidget* command : commands)
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // A drop moves through the same handler as the button.
    window_->PrzeniesDoMagazynuClick();
    // The direct call goes past the disabled button, so the handler itself has to refuse;
    // otherwise the parts would leave the project for a stock that cannot be saved.
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10", "półka=1"}));
    EXPECT_EQ(window_->StockParts.Count(), 0);

    Messages::clearShown();
    Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10", "półka=1"}));

    // Changed left set by an earlier "no" does not outlive that opening.
    window_->Changed = true;
    // Showing the window after it was closed is a new opening, unlike a restore from minimised,
    // and has to reset Changed.
    window_->show();
    EXPECT_FALSE(window_->Changed);
    window_->reject();
    EXPECT_EQ(rowsOf(host_.Parts), QStringList({"bok=10", "półka=1"}));
}

TEST_F(PartsStockWindowTest, EnterAtTheDeleteQuestionDeletesNothing) {
    ListaFormatek stored;
    stored.Parts.push_back(makePart(QStringLiteral("A"), 100, 200, 1, QString()));
    writeFile(TForm16::FileBytes(stored));
    window_->show();
    select(window_->ViewMagazyn, {0});
    // Queued before the click, which does not return until the question is answered. Enter takes
    // the default button, so that has to be the one that deletes nothing.
    answerWithEnter();
    window_->DeleteBoardButton->click();
    EXPECT_EQ(rowsOf(window_->StockParts), QStringList({"A=1"}));
    EXPECT_FALSE(window_->Changed);
}
