/*
 * Checks the user's dictionaries from the text level up to the combo box that edits them:
 * splitting a string into pieces, reading and writing the dictionary files, loading and saving the
 * whole set, adding or removing one entry, and looking an entry up. The tests on the whole set
 * fill it with defaults first, then load or save it in the data folder of the test environment,
 * and compare raw bytes on disk as well as the lists. Message boxes are not shown but recorded, so
 * each test can tell whether the user was asked or warned.
 */
#include "FileSizeLimit.h"
#include "Folders.h"
#include "Messages.h"
#include "Slowniki.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives "<missing>", so a test can tell it from an empty file, which
// gives an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the folder first, so a test can write into one that is not there yet. A failed ASSERT
// leaves only this helper; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Owns one list for each dictionary. The set it hands out holds pointers into this object, so the
// object must outlive every use of the set, and changes made to the lists are seen by the next
// call.
struct Dictionaries {
    QStringList lists[DictionaryCount];
    TDictionarySet set() {
        TDictionarySet s{};
        for (int i = 0; i < DictionaryCount; ++i)
            s[i] = &lists[i];
        return s;
    }
};

} // namespace

class DictionaryTest : public TestEnvironment {};

TEST_F(DictionaryTest, SplitToStringsKeepsInnerEmptyPiecesButNoTrailingOne) {
    struct Case {
        const char* text;
        char separator;
        bool skipEmpty;
        QStringList expected;
    };
    // An empty piece is kept when a separator follows it: "a;;b;" gives a, empty, b, and ";" gives
    // one empty piece, while an empty text gives none. With skipEmpty set, the empty pieces go as
    // well.
    const Case cases[] = {
        {"a;;b;", ';', false, {"a", "", "b"}},
        {"a;;b;", ';', true, {"a", "b"}},
        {";a", ';', false, {"", "a"}},
        {";a", ';', true, {"a"}},
        {"a;0", ';', false, {"a", "0"}},
        {"plain", ';', false, {"plain"}},
        {"600x400x18", 'x', false, {"600", "400", "18"}},
        {"x600", 'x', true, {"600"}},
        {"", ';', false, {}},
        {";", ';', false, {""}},
        {"1+2,5+", '+', false, {"1", "2,5"}},
    };
    for (const Case& c : cases) {
        // The list starts with an entry of its own to show that the pieces are appended and what
        // it held before is not cleared.
        QStringList list{QStringLiteral("kept")};
        SplitToStrings(QString::fromUtf8(c.text), QChar::fromLatin1(c.separator), list, c.skipEmpty);
        EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.expected)
            << c.text << " skip=" << c.skipEmpty;
    }
}

TEST_F(DictionaryTest, FilesReadEveryLineEndAndWriteCrLfInCodePage1250) {
    const QStringList expected{QStringLiteral("Nieokreślony"), QString(), QStringLiteral("Dąb sonoma")};
    const QByteArray entry0 = QByteArray("Nieokre\x9Clony");
    // The literal is split in two because the letter b is a hexadecimal digit: written in one
    // piece, it would be read as part of the \xB9 escape.
    const QByteArray entry2 = QByteArray("D\xB9"
                                         "b sonoma");
    // A lone "\r" ends a line too, so "\r\n" has to count as one break. Counted as two, the blank
    // line between the entries would turn into several empty ones.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const QByteArray eol(end);
        EXPECT_EQ(ParseDictionaryText(entry0 + eol + eol + entry2 + eol), expected)
            << eol.toHex().constData();
        EXPECT_EQ(ParseDictionaryText(entry0 + eol + eol + entry2), expected) << "no final break";
    }
    EXPECT_EQ(ParseDictionaryText("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    // The length is passed because the array would otherwise end at the zero byte inside the
    // literal. Nothing from that byte on is read, so "c" is missing from the result.
    EXPECT_EQ(ParseDictionaryText(QByteArray("a\r\nb\0c\r\n", 9)), (QStringList{"a", "b"}));
    EXPECT_EQ(ParseDictionaryText(""), QStringList());

    const QString path = scratch(QStringLiteral("sl_mat.slk"));
    ASSERT_TRUE(WriteDictionaryFile(path, expected));
    EXPECT_EQ(readAll(path), entry0 + "\r\n\r\n" + entry2 + "\r\n");
    QStringList back;
    ASSERT_TRUE(ReadDictionaryFile(path, back));
    EXPECT_EQ(back, expected);
    // An empty list leaves an empty file, not a single line break, which would be read back as one
    // empty entry.
    ASSERT_TRUE(WriteDictionaryFile(path, {}));
    EXPECT_EQ(readAll(path), QByteArray());
}

TEST_F(DictionaryTest, LoadReplacesOnlyDictionariesWithAFileAndSaveWritesAllSix) {
    Dictionaries d;
    CreateDictionaries(d.set());
    EXPECT_EQ(d.lists[dictScalingGroups], QStringList{QStringLiteral("Nieokreślona")});
    EXPECT_EQ(d.lists[dictPartNames], QStringList{QStringLiteral("Formatka")});
    EXPECT_EQ(d.lists[dictMaterials], QStringList{QStringLiteral("Nieokreślony")});
    EXPECT_EQ(d.lists[dictSheetNames], QStringList{QStringLiteral("Arkusz")});
    EXPECT_EQ(d.lists[dictEdgeKinds], QStringList{QStringLiteral("Nieokreślona")});
    EXPECT_EQ(d.lists[dictEdgeWidths], QStringList{QStringLiteral("0")});

    const QString folder = Folders::DataPath(QStringLiteral("slowniki")) + u'/';
    EXPECT_EQ(DictionaryFolder(), folder);
    // The file is written with bare "\n" breaks; the save further down must turn them into "\r\n".
    writeAll(folder + QStringLiteral("sl_nf.slk"), "Bok\nWieniec\n");
    LoadDictionaries(d.set());
    EXPECT_EQ(d.lists[dictPartNames], (QStringList{"Bok", "Wieniec"})); // no default kept
    EXPECT_EQ(d.lists[dictMaterials], QStringList{QStringLiteral("Nieokreślony")});

    // With the folder gone, the save has to make it again, and the bytes read afterwards can only
    // come from that save.
    QDir(folder).removeRecursively();
    d.lists[dictEdgeKinds].append(QStringLiteral("PCV 2mm"));
    EXPECT_TRUE(SaveDictionaries(d.set()));
    EXPECT_EQ(readAll(folder + QStringLiteral("sl_nf.slk")), QByteArray("Bok\r\nWieniec\r\n"));
    EXPECT_EQ(readAll(folder + QStringLiteral("sl_ro.slk")), QByteArray("Nieokre\x9Clona\r\nPCV 2mm\r\n"));
    EXPECT_EQ(readAll(folder + QStringLiteral("sl_rop.slk")), QByteArray("0\r\n"));
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(DictionaryTest, AFailedSaveIsReportedAndTheOtherFilesAreStillWritten) {
    Dictionaries d;
    CreateDictionaries(d.set());
    const QString folder = DictionaryFolder();
    // A folder where the materials file should be cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("sl_mat.slk")));
    // One file that cannot be written makes the whole call return false, but it costs one message
    // only, and the dictionaries checked below still reach the disk.
    EXPECT_FALSE(SaveDictionaries(d.set()));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("sl_mat.slk")));
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("UWAGA"));
    EXPECT_EQ(readAll(folder + QStringLiteral("sl_rop.slk")), QByteArray("0\r\n"));
    EXPECT_EQ(readAll(folder + QStringLiteral("sl_tf.slk")), QByteArray("Nieokre\x9Clona\r\n"));
}

TEST_F(DictionaryTest, AFullDiskKeepsEveryOldFileAndNamesEachOneThatFailed) {
    Dictionaries d;
    CreateDictionaries(d.set());
    ASSERT_TRUE(SaveDictionaries(d.set()));
    const QString folder = DictionaryFolder();
    // The contents after a first good save are kept here, as each file that fails later must still
    // match them byte for byte.
    QByteArray old[DictionaryCount];
    for (int i = 0; i < DictionaryCount; ++i)
        old[i] = readAll(folder + DictionaryFileName(TDictionary(i)));
    d.lists[dictMaterials] << QStringLiteral("Płyta wiórowa 18 mm") << QStringLiteral("MDF 19 mm");
    d.lists[dictPartNames] << QStringLiteral("Bok szafki dolnej, lewy");
    // Every file is small enough to sit in the write buffer: the disk refuses
    // it only at the flush.
    const qsizetype room = 24;
    // Collected in index order and compared as a list below, so the messages must come in that
    // order too. The materials take 14 + 21 + 11 = 46 bytes and the part names 10 + 25 = 35, both
    // above 24; a default entry such as "Nieokreślona" with its line break takes 14 and fits.
    QStringList tooLarge;
    for (int i = 0; i < DictionaryCount; ++i)
        if (DictionaryFileBytes(d.lists[i]).size() > room) tooLarge << DictionaryFileName(TDictionary(i));
    ASSERT_TRUE(tooLarge.contains(QStringLiteral("sl_mat.slk")));
    {
        // The limit lives in a block of its own so that it covers the save alone and not the
        // checks after it.
        FileSizeLimit fullDisk(room);
        EXPECT_FALSE(SaveDictionaries(d.set()));
    }
    QStringList named;
    // The path stands between the first two double quotes of the message, which is the section
    // with index 1.
    for (const Messages::Request& message : Messages::shown())
        named << QFileInfo(message.text.section(u'"', 1, 1)).fileName();
    EXPECT_EQ(named, tooLarge);
    for (int i = 0; i < DictionaryCount; ++i) {
        const QString name = DictionaryFileName(TDictionary(i));
        const QByteArray expected = tooLarge.contains(name) ? old[i] : DictionaryFileBytes(d.lists[i]);
        EXPECT_EQ(readAll(folder + name), expected) << name.toStdString();
    }
}

TEST_F(DictionaryTest, ToggleAddsAndRemovesAfterTheQuestionAndNeverTouchesEntryZero) {
    QComboBox combo;
    combo.setEditable(true);
    QStringList kinds{QStringLiteral("Nieokreślona"), QStringLiteral("A"), QStringLiteral("B"),
                      QStringLiteral("C")};
    QStringList widths{QStringLiteral("0"), QStringLiteral("1")};
    int answer = Messages::mrYes;
    // The responder holds answer by reference, so assigning to it later changes the reply without
    // setting a new responder.
    Messages::setResponder([&](const Messages::Request&) { return answer; });

    // Blank texts and entry zero must pass without a question. The last text has a capital Ś,
    // which DictionaryIndexOf would not match with ś, yet it still has to be taken for entry zero.
    for (const char* text : {"", "   ", "NIEOKREŚLONA"}) {
        combo.setEditText(QString::fromUtf8(text));
        ToggleDictionaryEntry(&combo, kinds, false, &widths, QStringLiteral("2"));
    }
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(kinds.size(), 4);

    // Removing entry 3 of the kinds: the widths hold only two entries.
    combo.setEditText(QStringLiteral("c"));
    // The entry is found although its case differs, and removed at index 3. The widths have no
    // index 3 and stay as they are; the combo box is filled again with the three kinds left and
    // goes back to the first.
    ToggleDictionaryEntry(&combo, kinds, false, &widths, QString());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Czy chcesz usunąć pozycję ze słownika ?"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Nieokreślona"), "A", "B"}));
    EXPECT_EQ(widths.size(), 2);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 0);

    combo.setEditText(QStringLiteral("a"));
    // Here the index is 1, which both lists have, so the width "1" goes together with the kind
    // "A".
    ToggleDictionaryEntry(&combo, kinds, false, &widths, QString());
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Nieokreślona"), "B"}));
    EXPECT_EQ(widths, QStringList{QStringLiteral("0")});

    // Present and silent: nothing.
    combo.setEditText(QStringLiteral("B"));
    ToggleDictionaryEntry(&combo, kinds, true, &widths, QString());
    EXPECT_EQ(kinds.size(), 2);

    // Adding keeps the blanks; "no" adds nothing.
    Messages::clearShown();
    answer = Messages::mrNo;
    combo.setEditText(QStringLiteral(" PCV 1 "));
    ToggleDictionaryEntry(&combo, kinds, false, &widths, QStringLiteral("1,5"));
    EXPECT_EQ(kinds.size(), 2);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Czy chcesz dodać pozycję do słownika ?"));
    answer = Messages::mrYes;
    // The refused call left the text in the combo box, so the same call now adds it, and its last
    // argument becomes the last width.
    ToggleDictionaryEntry(&combo, kinds, false, &widths, QStringLiteral("1,5"));
    EXPECT_EQ(kinds.last(), QStringLiteral(" PCV 1 "));
    EXPECT_EQ(widths.last(), QStringLiteral("1,5"));
    Messages::clearShown();
    combo.setEditText(QStringLiteral("ABS"));
    // In silent mode a new entry is added without a question, and the list of widths may be null.
    ToggleDictionaryEntry(&combo, kinds, true, nullptr, QString());
    EXPECT_EQ(kinds.last(), QStringLiteral("ABS"));
    EXPECT_TRUE(Messages::shown().empty());
}

// Case is ignored for plain Latin letters only: "BIAłY" finds "biały", but "BIAŁY" does not,
// because Ł and ł count as different letters. An empty text is never found in this list and gives
// -1.
TEST_F(DictionaryTest, IndexOfFoldsOnlyTheLettersAToZ) {
    const QStringList materials{QStringLiteral("Nieokreślony"), QStringLiteral("biały"),
                                QStringLiteral("Łososiowy")};
    EXPECT_EQ(DictionaryIndexOf(QStringLiteral("BIAłY"), materials), 1);
    EXPECT_EQ(DictionaryIndexOf(QStringLiteral("BIAŁY"), materials), -1);
    EXPECT_EQ(DictionaryIndexOf(QStringLiteral("łososiowy"), materials), -1);
    EXPECT_EQ(DictionaryIndexOf(QStringLiteral("ŁOSOSIOWY"), materials), 2);
    EXPECT_EQ(DictionaryIndexOf(QString(), materials), -1);
}
