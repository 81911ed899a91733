/*
 * Checks a base of part records, its binary file and the window that shows it. A TForm11 reads the
 * file at TForm11::BasePath() when it is constructed and writes MagazynF back when it is
 * destroyed, so tests that check the written file keep the window in an inner block and look only
 * after that block has ended. Expected files are put together by hand and compared as whole byte
 * arrays. The list tests change MagazynF alone and then see whether ListBox1 and ListView1
 * followed.
 */
#include "Magazyn_formatek.h"

#include "Messages.h"
#include "RecordStream.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

namespace {

QByteArray int32(qint32 value) {
    QByteArray out;
    ByteWriter::appendInt32(out, value);
    return out;
}

// The base of one record: Bok, 600 x 300, grain 1, edges l and g.
QByteArray oneRecordFile() {
    // Fields end at these bytes: header length 4, header text 11, count 15, length 19, width 23,
    // grain 27, edges 31, name length 35, name 38, then three zero values up to 50. The cuts in
    // the tests below rely on these positions.
    return int32(7) + QByteArray("MGF_TN2") + int32(1) + int32(600) + int32(300) + int32(1) + int32(5) +
           int32(3) + QByteArray("Bok") + int32(0) + int32(0) + int32(0);
}

std::unique_ptr<TFormatkaM> record(const QString& name, const QString& set, int grain = 0, int edges = 0) {
    auto r = std::make_unique<TFormatkaM>();
    r->PartName = name;
    r->SetName = set;
    r->Length = 600;
    r->Width = 300;
    r->Grain = grain;
    r->EdgeFlags = edges;
    return r;
}

class PartsBaseTest : public TestEnvironment {
protected:
    // A failed ASSERT_TRUE leaves only this method, not the calling test. QFile closes and flushes
    // when it goes out of scope, so a window created next reads the whole file.
    void writeBase(const QByteArray& bytes) {
        QFile file(TForm11::BasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readBase() {
        QFile file(TForm11::BasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(PartsBaseTest, OneRecordIsWrittenByteForByteAndReadsBackToTheSameBytes) {
    TMagazynF base;
    auto bok = std::make_unique<TFormatkaM>();
    bok->Length = 600;
    bok->Width = 300;
    bok->Grain = 1;
    bok->EdgeFlags = 5;
    bok->PartName = QStringLiteral("Bok");
    base.Add(std::move(bok));
    EXPECT_EQ(BazaFormatekBytes(base), oneRecordFile());

    const QString path = scratch(QStringLiteral("magazynf.bin"));
    ASSERT_TRUE(SaveBazaFormatek(base, path));
    TMagazynF again;
    int changes = 0;
    again.OnChange = [&changes] { ++changes; };
    ASSERT_TRUE(LoadBazaFormatek(again, path));
    EXPECT_EQ(changes, 2); // the clear and the load
    ASSERT_EQ(again.Records.size(), 1u);
    EXPECT_EQ(*again.Records[0], *base.Records[0]);
    // 5 is binary 0101: bits 0 and 2 are set, which gives the first and third flag.
    EXPECT_EQ(again.Records[0]->GetEdgeFlags(), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(BazaFormatekBytes(again), oneRecordFile());
}

TEST_F(PartsBaseTest, DamagedFilesAreRefusedWithoutReadingPastTheirEnd) {
    // The whole file has 50 bytes. left(6) ends two characters into the header text, left(11)
    // right after it, left(31) right before the name length, and 50 - 5 = 45 cuts the last but one
    // value.
    const QByteArray good = oneRecordFile();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the header", good.left(6)},
        {"another header", int32(7) + QByteArray("MGF_TN1") + int32(0)},
        {"a huge header length", int32(0x7fffffff) + QByteArray("MGF_TN2")},
        {"no count", good.left(11)},
        {"a negative count", int32(7) + QByteArray("MGF_TN2") + int32(-1)},
        {"a count beyond the data", int32(7) + QByteArray("MGF_TN2") + int32(1000000)},
        {"cut inside a record", good.left(good.size() - 5)},
        {"a string longer than the file", good.left(31) + int32(0x40000000) + QByteArray("Bok")},
        {"a negative string length", good.left(31) + int32(-3) + QByteArray("Bok") + int32(0).repeated(3)},
    };
    // A refusal has to hand back a reason and no records, not even a half-read one. Adding a
    // length such as 0x7fffffff to a position would overflow 32 bits.
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<TFormatkaM>> records;
        QString why;
        EXPECT_FALSE(ReadBazaFormatek(c.bytes, records, why)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
    }
}

TEST_F(PartsBaseTest, AMissingBaseStartsEmptyAndIsCreatedWithNoRecordsAtTheEnd) {
    ASSERT_FALSE(QFile::exists(TForm11::BasePath()));
    {
        TForm11 window;
        EXPECT_TRUE(window.MagazynF->Records.empty());
        EXPECT_TRUE(Messages::shown().empty());
    }
    // A base without records is still a header and a zero count, 15 bytes, not an empty file.
    EXPECT_EQ(readBase(), int32(7) + QByteArray("MGF_TN2") + int32(0));
}

TEST_F(PartsBaseTest, ABaseThatDidNotLoadIsNeverWrittenOver) {
    // 30 bytes end one byte short of the edges field, after a valid header and a count of 1, so
    // the fault shows only inside the record.
    const QByteArray damaged = oneRecordFile().left(30);
    const QByteArray otherKind = int32(7) + QByteArray("XYZ_TN2") + int32(0);
    for (const QByteArray& bytes : {damaged, otherKind}) {
        writeBase(bytes);
        Messages::clearShown();
        {
            TForm11 window;
            EXPECT_TRUE(window.MagazynF->Records.empty());
            // Another kind of file is left alone quietly; a damaged base is
            // reported with its name.
            if (bytes == damaged) {
                ASSERT_EQ(Messages::shown().size(), 1u);
                EXPECT_TRUE(Messages::shown()[0].text.contains(TForm11::BasePath()));
            } else {
                EXPECT_TRUE(Messages::shown().empty());
            }
            // The added record gives the closing window something to save, so the unchanged file
            // below shows that the write was withheld.
            window.MagazynF->Add(record(QStringLiteral("Nowa"), {}));
        }
        EXPECT_EQ(readBase(), bytes);
    }
}

TEST_F(PartsBaseTest, TheBaseIsReadAtStartAndWrittenBackAtTheEnd) {
    writeBase(oneRecordFile());
    {
        TForm11 window;
        ASSERT_EQ(window.MagazynF->Records.size(), 1u);
        EXPECT_EQ(window.ListView1->topLevelItemCount(), 1);
        window.MagazynF->Add(record(QStringLiteral("Półka"), QStringLiteral("Szafka A")));
    }
    TMagazynF again;
    ASSERT_TRUE(LoadBazaFormatek(again, TForm11::BasePath()));
    ASSERT_EQ(again.Records.size(), 2u);
    EXPECT_EQ(again.Records[1]->PartName, QStringLiteral("Półka"));
    EXPECT_EQ(again.Records[1]->SetName, QStringLiteral("Szafka A"));
}

TEST_F(PartsBaseTest, TheListShowsTheFirstSetAndTheTextsOfGrainAndEdges) {
    TForm11 window;
    TMagazynF& base = *window.MagazynF;
    base.Add(record(QStringLiteral("Bez zestawu"), {}));
    base.Add(record(QStringLiteral("Bok"), QStringLiteral("Szafka A"), 2, 15));
    base.Add(record(QStringLiteral("Wieniec"), QStringLiteral("Szafka B"), 1, 0));
    base.Add(record(QStringLiteral("Plecy"), QStringLiteral("szafka a"), 0, 5));

    // Four records give two sets: the empty set name is not listed, and "szafka a" joins "Szafka
    // A" because case is ignored, under the spelling that came first. ListView1 holds just the two
    // parts of the chosen set.
    ASSERT_EQ(window.ListBox1->count(), 2);
    EXPECT_EQ(window.ListBox1->item(0)->text(), QStringLiteral("Szafka A"));
    EXPECT_EQ(window.ListBox1->item(1)->text(), QStringLiteral("Szafka B"));
    EXPECT_EQ(window.ListBox1->currentRow(), 0);
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem* bok = window.ListView1->topLevelItem(0);
    EXPECT_EQ(bok->text(0), QStringLiteral("Bok"));
    EXPECT_EQ(bok->text(3), QStringLiteral("Wszerz"));
    EXPECT_EQ(bok->text(4), QStringLiteral("L P G D"));
    // The text for 5 keeps the space after its last letter, while the text for 15 ends without
    // one.
    EXPECT_EQ(window.ListView1->topLevelItem(1)->text(4), QStringLiteral("L G "));

    // The chosen set stays chosen at the next change.
    window.ListBox1->setCurrentRow(1);
    base.Add(record(QStringLiteral("Drzwi"), QStringLiteral("SZAFKA B")));
    EXPECT_EQ(window.ListBox1->currentRow(), 1);
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(3), QStringLiteral("Wzdłuż"));
    EXPECT_EQ(window.ListView1->topLevelItem(1)->text(3), QStringLiteral("Brak"));
    EXPECT_EQ(window.ListView1->topLevelItem(1)->text(4), QStringLiteral("Brak"));

    base.Clear();
    EXPECT_EQ(window.ListBox1->count(), 0);
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 0);
}

} // namespace

// The short set names leave the parts' five columns the room to show
// without scrolling sideways.
TEST_F(PartsBaseTest, TheWindowShowsAllFiveColumnsBesideANarrowSetList) {
    TForm11 window;
    window.MagazynF->Add(record(QStringLiteral("Drzwi szafy przesuwnej"), QStringLiteral("Szafa"), 1, 15));
    window.show();
    QTreeWidget* parts = window.ListView1;
    EXPECT_LT(window.ListBox1->width(), parts->width() / 2);
    const int lastColumn = parts->columnCount() - 1;
    // The last column passes when its start plus the width of the word fits the viewport; the rest
    // of that column may be cut off.
    EXPECT_LE(parts->header()->sectionPosition(lastColumn) +
                  parts->fontMetrics().horizontalAdvance(QStringLiteral("Okleina")),
              parts->viewport()->width());
    EXPECT_GE(parts->columnWidth(0), parts->fontMetrics().horizontalAdvance(parts->topLevelItem(0)->text(0)));
}
