/*
 * Checks how TStorageFile reads and extends order storage files: a length with a block of property
 * lines, a count with a directory of chunk headers, then one record for each chunk.
 * StorageFileWriter builds the bytes, and its optional fields let a test state a size, extent or
 * count that does not fit the data. The bytes reach the reader through a memory buffer or a
 * scratch file. Properties and chunks are read by separate calls, ReadProperties and Load, and
 * damaged input goes through both. One layout test pins the writer itself, because the other tests
 * rely on it.
 */
#include "StorageFileWriter.h"
#include "TestEnvironment.h"
#include "dat_files_reading/Class_storagefile.h"

#include <QBuffer>
#include <QFile>

using namespace Qt::StringLiterals;
using StorageFileWriter::Chunk;

namespace {

// A pricing chunk large enough that every chunk's data are read.
Chunk pricing(const QByteArray& data = QByteArray(100, 'w')) {
    // With the default 100 bytes the record's extent is 48 + 100 = 148, above the limit of 140.
    return {"WYCENA", data};
}

// The buffer is gone when this returns, so whatever a test reads from the chunks later must be
// held by the TStorageFile itself.
void loadBytes(TStorageFile& file, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    file.Load(buffer);
}

bool readPropertiesFrom(TStorageFile& file, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return file.ReadProperties(buffer);
}

QList<QByteArray> chunkData(const TStorageFile& file) {
    QList<QByteArray> out;
    for (const auto& c : file.Chunks)
        out.append(c->Data);
    return out;
}

QStringList chunkNames(const TStorageFile& file) {
    QStringList out;
    for (const auto& c : file.Chunks)
        out.append(c->Name());
    return out;
}

class StorageFileTest : public TestEnvironment {
protected:
    QString writeFile(const QByteArray& bytes) {
        const QString path = scratch(u"zlecenie.dat"_s);
        QFile f(path);
        // EXPECT_TRUE rather than ASSERT_TRUE, because the fatal form can only be used in
        // functions that return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The QFile is closed as the function returns, so the bytes are written out before a
        // caller opens the path. The name is fixed: a second call in one test overwrites the first
        // file.
        return path;
    }
};

} // namespace

TEST(StorageFileWriterLayout, WritesTheProductsByteLayout) {
    // The offsets follow from the parts before them: 8 for the length, 3 for the block, 2 for the
    // count and 48 for one directory header put the record at 61 = 0x3d. It ends 48 + 2 bytes
    // later, at 111 = 0x6f.
    const QByteArray expected = QByteArray::fromHex("0300000000000000"
                                                    "413d31"
                                                    "0100"
                                                    // directory header
                                                    "575943454e410000"
                                                    "0200000000000000"
                                                    "3d00000000000000"
                                                    "6f00000000000000"
                                                    "00000000000000000000000000000000"
                                                    // record: header again, data
                                                    "575943454e410000"
                                                    "0200000000000000"
                                                    "3d00000000000000"
                                                    "6f00000000000000"
                                                    "00000000000000000000000000000000"
                                                    "7879");
    EXPECT_EQ(StorageFileWriter::file("A=1", {{"WYCENA", "xy"}}).toHex(), expected.toHex());
}

// The file is just eight bytes of length and two of count, all zero. That is a valid file, so both
// reads succeed with nothing in them.
TEST_F(StorageFileTest, EmptyBlockAndNoChunks) {
    const QString path = writeFile(StorageFileWriter::file("", {}));
    TStorageFile file(path);
    EXPECT_TRUE(file.ReadProperties());
    EXPECT_TRUE(file.Properties.isEmpty());
    EXPECT_TRUE(file.Load());
    EXPECT_TRUE(file.Chunks.empty());
    // Asking for a chunk that is not there gives an empty buffer, not a null pointer.
    EXPECT_EQ(file.GetChunk(u"WYCENA"_s)->size(), 0);
}

// A value starts after the first "=" and keeps later ones and its spaces. In the text below, \x64
// is the plain letter d, escaped because a d written directly after \xf3 would be taken as a
// further hex digit.
TEST_F(StorageFileTest, PropertiesAreFoundByNameWithoutRegardToCase) {
    // Code page 1250 text with all three kinds of line end.
    const QByteArray block = "BAZADANYCH_NAZWA=Kuchnie \xa3\xf3\x64\x9f\r\n"
                             "BazaDanych_Path=C:\\Meble\\baza=2\n"
                             "BEZ ROWNOSCI\r"
                             "NAZWARYSUNKU=  Kowalski ==\r\n";
    // The constructor already reads the properties from the path; no ReadProperties call is
    // needed.
    TStorageFile file(writeFile(StorageFileWriter::file(block, {})));
    // The line without "=" counts as a property, while the line end after the last one adds no
    // fifth entry. Value() returns an empty string both for that line and for an unknown name, so
    // it cannot tell them apart.
    EXPECT_EQ(file.Properties.size(), 4);
    const struct {
        const char16_t* name;
        const char16_t* value;
    } cases[] = {
        {u"bazadanych_nazwa", u"Kuchnie \u0141\u00f3d\u017a"},
        {u"BAZADANYCH_PATH", u"C:\\Meble\\baza=2"},
        {u"nazwarysunku", u"  Kowalski =="},
        {u"BEZ ROWNOSCI", u""},
        {u"BRAK", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.Value(QString::fromUtf16(c.name)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.name).toStdString();
}

TEST_F(StorageFileTest, ChunkDataAreReadOnlyWithAPricingChunkOfMoreThan140Bytes) {
    // The extent is the end minus the start stated in the header. The real one would be 48 + 4 =
    // 52, so the case of 141 shows that the stated fields decide, not the bytes present.
    for (const int64_t extent : {140, 141, -5}) {
        SCOPED_TRACE(extent);
        TStorageFile file;
        loadBytes(file,
                  StorageFileWriter::file("", {{"KLIENT", "abc"}, {"WYCENA", "<x/>", std::nullopt, extent}}));
        EXPECT_EQ(chunkNames(file), (QStringList{u"KLIENT"_s, u"WYCENA"_s}));
        if (extent == 141) {
            EXPECT_EQ(chunkData(file), (QList<QByteArray>{"abc", "<x/>"}));
            EXPECT_EQ(file.GetChunk(u"WYCENA"_s)->readAll(), "<x/>");
        } else {
            // The pricing chunk decides for the whole file: KLIENT stays empty too, though its own
            // header is sound. The names are still listed.
            EXPECT_EQ(chunkData(file), (QList<QByteArray>{"", ""}));
            EXPECT_EQ(file.GetChunk(u"WYCENA"_s)->size(), 0);
        }
    }
}

TEST_F(StorageFileTest, ChunkRecordsReplaceTheDirectoryValues) {
    TStorageFile file;
    loadBytes(file, StorageFileWriter::file("P=1", {{"KLIENT", "abc"}, pricing()}));
    ASSERT_EQ(file.Chunks.size(), 2u);
    const TStorageFileChunk& first = *file.Chunks[0];
    // 8 + 3 + 2 + 96 = 109: length field, block "P=1", count and two directory headers.
    const int64_t recordStart = 8 + 3 + 2 + 2 * 48;
    EXPECT_EQ(first.start, recordStart);
    // The end is exclusive, 109 + 48 + 3 = 160, which is also where the next record starts.
    // DataSize() leaves out the 48 header bytes and StoredSize() includes them.
    EXPECT_EQ(first.end, recordStart + 48 + 3);
    EXPECT_EQ(first.size, 3);
    EXPECT_EQ(first.DataSize(), 3);
    EXPECT_EQ(first.StoredSize(), 48 + 3);
    // The stream must stand at its beginning after loading, so that readAll() returns the data
    // without a seek.
    EXPECT_EQ(file.Chunks[0]->Stream.pos(), 0);
}

TEST_F(StorageFileTest, ChunkNamesCompareInTheirFirstEightBytes) {
    TStorageFile file;
    loadBytes(file, StorageFileWriter::file(
                        "", {{"DANE", "first"}, {"DANE", "second"}, {"ABCDEFGH", "eight"}, pricing()}));
    // Duplicates both stay; the first is found.
    EXPECT_EQ(file.GetChunk(u"DANE"_s)->readAll(), "first");
    // GetChunk finds the stored eight-byte name although three more letters were asked for.
    EXPECT_EQ(file.GetChunk(u"ABCDEFGHIJK"_s)->readAll(), "eight");
    EXPECT_EQ(file.AddChunk(u"DANE"_s), nullptr);
    EXPECT_EQ(file.AddChunk(u"ABCDEFGH"_s), nullptr);
    // AddChunk refuses the two names above but accepts this longer one. It is then stored cut to
    // eight bytes, as a second ABCDEFGH, which makes 4 + 1 = 5 chunks.
    QBuffer* longer = file.AddChunk(u"ABCDEFGHIJK"_s);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(file.Chunks.back()->Name(), u"ABCDEFGH"_s);
    EXPECT_EQ(file.Chunks.size(), 5u);

    // A missing name is appended once.
    QBuffer* added = file.GetChunk(u"NOWY"_s);
    EXPECT_EQ(file.GetChunk(u"NOWY"_s), added);
    EXPECT_EQ(file.Chunks.size(), 6u);
    EXPECT_EQ(added->size(), 0);
    // DAN is no match for DANE, so the first of these two calls appends a chunk and the other
    // finds it.
    EXPECT_EQ(file.GetChunk(u"DAN"_s), file.GetChunk(u"DAN"_s));
    EXPECT_EQ(file.Chunks.size(), 7u);
}

TEST_F(StorageFileTest, DamagedCountsAndLengthsNeverReadPastTheFile) {
    const QByteArray good = StorageFileWriter::file("A=1", {{"KLIENT", "abc"}, pricing()});
    // Overwrites the first eight bytes, the block length, in a copy; data() detaches it, so good
    // stays intact.
    auto withLength = [&](int64_t length) {
        QByteArray bytes = good;
        qToLittleEndian<int64_t>(length, bytes.data());
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool properties;
        QStringList names;
        // Only the sizes of these are compared, so '?' can stand for bytes whose content does not
        // matter.
        QList<QByteArray> data;
    };
    // With a count of 3000 the reader runs on from the one directory header into the record, whose
    // header names A again, and stops when only the single data byte is left. A length of size - 7
    // reaches 8 + size - 7 = size + 1, one byte too far. The cut at 60 directory bytes leaves one
    // full header of 48 and 12 bytes that are not used.
    const Case cases[] = {
        {"negative count", StorageFileWriter::file("", {pricing()}, -1), true, {}, {}},
        {"count beyond the directory",
         StorageFileWriter::file("", {{"A", "x"}}, 3000),
         true,
         {u"A"_s, u"A"_s},
         {"", ""}},
        {"negative block length", withLength(-8), false, {}, {}},
        {"oversized block length", withLength(int64_t(1) << 62), false, {}, {}},
        {"block length one past the end", withLength(good.size() - 7), false, {}, {}},
        {"file ends inside the length", good.left(5), false, {}, {}},
        {"file ends inside the count", good.left(12), true, {}, {}},
        {"file ends inside the directory", good.left(8 + 3 + 2 + 60), true, {u"KLIENT"_s}, {""}},
        {"oversized chunk size",
         StorageFileWriter::file("", {{"KLIENT", "abc", INT64_MAX}, {"WYCENA", "<x/>", std::nullopt, 200}}),
         true,
         {u"KLIENT"_s, u"WYCENA"_s}, // The first chunk takes the rest of the file; the second finds nothing.
         {QByteArray(3 + 48 + 4, '?'), ""}},
        {"file ends inside the data",
         good.left(good.size() - 10),
         true,
         {u"KLIENT"_s, u"WYCENA"_s},
         {"abc", QByteArray(90, 'w')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageFile file;
        // Set beforehand so that a failed read can be seen to leave the old properties alone.
        file.Properties = QStringList{u"earlier=1"_s};
        EXPECT_EQ(readPropertiesFrom(file, c.bytes), c.properties);
        if (!c.properties) {
            EXPECT_EQ(file.Properties, QStringList{u"earlier=1"_s});
        }
        loadBytes(file, c.bytes);
        EXPECT_EQ(chunkNames(file), c.names);
        // Guards the indexing below; a wrong number of chunks has already been reported by the
        // comparison of names.
        if (c.data.size() == static_cast<qsizetype>(file.Chunks.size())) {
            for (qsizetype i = 0; i < c.data.size(); ++i)
                EXPECT_EQ(file.Chunks[static_cast<size_t>(i)]->Data.size(), c.data[i].size()) << i;
        }
    }
}

TEST_F(StorageFileTest, EveryCutOfAFileLoadsWithinItsBytes) {
    const QByteArray good =
        StorageFileWriter::file("A=1\r\nB=2", {{"KLIENT", "abc"}, pricing(), {"X", "yz"}});
    // The file has 8 + 8 + 2 + 3 * 48 + 3 * 48 + 105 = 411 bytes, so 412 cuts are tried, from the
    // empty file to the whole one.
    for (qsizetype cut = 0; cut <= good.size(); ++cut) {
        TStorageFile file;
        const QByteArray bytes = good.left(cut);
        readPropertiesFrom(file, bytes);
        loadBytes(file, bytes);
        qint64 held = 0;
        for (const auto& c : file.Chunks)
            held += c->Data.size();
        // Whatever the headers promise, the chunks together cannot hold more bytes than the input
        // had.
        EXPECT_LE(held, cut) << cut;
        if (cut == good.size()) {
            EXPECT_EQ(chunkData(file), (QList<QByteArray>{"abc", QByteArray(100, 'w'), "yz"}));
        }
    }
}

TEST_F(StorageFileTest, MissingFilesAndEmptyNamesChangeNothing) {
    TStorageFile none(u""_s);
    EXPECT_FALSE(none.ReadProperties());
    EXPECT_FALSE(none.Load());

    TStorageFile file(writeFile(StorageFileWriter::file("A=1", {{"KLIENT", "abc"}, pricing()})));
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.Value(u"a"_s), u"1"_s);
    EXPECT_FALSE(file.ReadProperties(scratch(u"brak.dat"_s)));
    // This fails although zlecenie.dat is still there and loaded before: the call with the missing
    // path has an effect on later calls without a path. The properties and chunks already read
    // stay.
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Properties, QStringList{u"A=1"_s});
    EXPECT_EQ(file.Chunks.size(), 2u);
    EXPECT_EQ(file.GetChunk(u"KLIENT"_s)->readAll(), "abc");
}
