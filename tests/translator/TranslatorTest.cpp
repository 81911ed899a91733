// The translator library through its five exports, as the program calls them.

#include "translator.h"
#include "LanguageFileFixture.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <cstring>
#include <stdexcept>

using LanguageFileFixture::packet;
using LanguageFileFixture::Row;

namespace {

// Common start of the load failures. The tests append the part that differs, which begins with
// "\n\nException : ".
const QString LoadError = QStringLiteral(
    "Unable to recognize file format!\nThis may be an incompatibile Bertolan translation file...");

// One client's descriptor, owning the texts it points to.
class View {
public:
    // The descriptor takes raw pointers into the two UTF-8 arrays, so File and Module must not
    // change while the descriptor is in use.
    View(const QString& file, const QString& module, int language)
        : File(file.toUtf8()),
          Module(module.toUtf8()), Descriptor{File.constData(), Module.constData(), language, nullptr} {}
    // A copied descriptor would still point into the byte arrays of the object it was copied from.
    View(const View&) = delete;

    // Only the low byte of the result decides, so 0x100 would count as false.
    bool open() { return (TranslatorOpenDB(&Descriptor) & 0xFF) != 0; }
    void close() { TranslatorCloseDB(&Descriptor); }
    int length(int number) { return TranslatorGetTextLength(&Descriptor, number); }
    int count() { return TranslatorGetCount(&Descriptor); }
    // The text as the program reads it: length first, then the text.
    QString text(int number) {
        // Sizes of zero and below become "<0>" for a null text and "<-1>" for a missing one, so
        // one string comparison can check these cases as well.
        const int size = length(number);
        if (size <= 0) return QStringLiteral("<%1>").arg(size);
        // The spare zero byte keeps the buffer terminated even if all of the reported size were
        // filled.
        QByteArray buffer(size + 1, '\0');
        TranslatorGetText(&Descriptor, buffer.data(), number);
        return QString::fromUtf8(buffer.constData());
    }
    TDBTransDescriptor* descriptor() { return &Descriptor; }

private:
    // Both arrays must stay declared before Descriptor: members are initialised in declaration
    // order, and the descriptor takes their addresses.
    QByteArray File;
    QByteArray Module;
    TDBTransDescriptor Descriptor;
};

// Opens and closes a view and returns the message of the runtime_error thrown on the way, or a
// null string if none was. The result of open is not looked at, so an empty answer means only that
// nothing was thrown.
QString openError(const QString& file) {
    View view(file, QStringLiteral("TARNIK"), 0);
    try {
        view.open();
        view.close();
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

bool writeGzip(const QString& path, const QByteArray& content) {
    gzFile gz = gzopen(QFile::encodeName(path).constData(), "wb");
    if (!gz) return false;
    const int written = gzwrite(gz, content.constData(), static_cast<unsigned>(content.size()));
    // gzclose writes out the remaining compressed data, so its result matters as much as the count
    // from gzwrite. It stands first in the condition so that the file is closed after a short
    // write too.
    return gzclose(gz) == Z_OK && written == content.size();
}

// Language 0 of TARNIK has texts 3, 17, 23, 40 and 41, where 40 is null and 41 is empty. Language
// 1 spells the module differently and has 3 and 17, and number 18 exists only under OTHER.
const std::vector<Row> TwoLanguages = {
    {0, QStringLiteral("TARNIK"), 3, QStringLiteral("UWAGA")},
    {0, QStringLiteral("TARNIK"), 17, QStringLiteral("szt.")},
    {0, QStringLiteral("TARNIK"), 23, QStringLiteral("Łódź\nżółć & <ok> \"cytat\"")},
    {1, QStringLiteral("Tarnik"), 3, QStringLiteral("WARNING")},
    {1, QStringLiteral("Tarnik"), 17, QStringLiteral("pcs.")},
    {1, QStringLiteral("OTHER"), 18, QStringLiteral("other module")},
    {0, QStringLiteral("TARNIK"), 40, std::nullopt},
    {0, QStringLiteral("TARNIK"), 41, QString()},
};

class TranslatorTest : public TestEnvironment {
protected:
    // Writes the rows in the form the extension asks for, gzip for .xgz in any case and plain XML
    // otherwise. An existing file of that name is replaced, which tests use to change a file
    // behind an open view.
    QString languageFile(const QString& name, const std::vector<Row>& rows = TwoLanguages) {
        const QString path = scratch(name);
        const QByteArray xml = packet(rows);
        const bool written = name.endsWith(QStringLiteral(".xgz"), Qt::CaseInsensitive)
                                 ? writeGzip(path, xml)
                                 : LanguageFileFixture::write(path, xml);
        EXPECT_TRUE(written) << path.toStdString();
        return path;
    }
};

TEST_F(TranslatorTest, ServesTextsPerLanguageAndModuleInBothFileForms) {
    for (const QString& name : {QStringLiteral("texts.xml"), QStringLiteral("texts.xgz"),
                                QStringLiteral("T.XML"), QStringLiteral("t.Xgz")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = languageFile(name);
        View polish(file, QStringLiteral("TARNIK"), 0);
        View english(file, QStringLiteral("tarnik"), 1); // the module is compared without case
        View other(file, QStringLiteral("Other"), 1);
        View none(file, QStringLiteral("TARNIK"), 7); // no texts: an empty view, not an error
        ASSERT_TRUE(polish.open());
        ASSERT_TRUE(english.open());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(none.open());

        EXPECT_EQ(polish.text(3), QStringLiteral("UWAGA"));
        EXPECT_EQ(english.text(3), QStringLiteral("WARNING"));
        EXPECT_EQ(polish.text(17), QStringLiteral("szt."));
        EXPECT_EQ(english.text(17), QStringLiteral("pcs."));
        EXPECT_EQ(polish.text(23), QStringLiteral("Łódź\nżółć & <ok> \"cytat\""));
        // Number 18 exists in this language but in another module, so it must count as missing
        // here.
        EXPECT_EQ(english.text(18), QStringLiteral("<-1>"));
        EXPECT_EQ(other.text(18), QStringLiteral("other module"));
        EXPECT_EQ(none.text(3), QStringLiteral("<-1>"));
        // The null text 40 and the empty text 41 are counted too, giving 3, 17, 23, 40 and 41.
        EXPECT_EQ(polish.count(), 5);
        EXPECT_EQ(english.count(), 2);
        EXPECT_EQ(other.count(), 1);
        EXPECT_EQ(none.count(), 0);

        for (View* view : {&polish, &english, &other, &none})
            view->close();
    }
}

TEST_F(TranslatorTest, NullAndMissingTextsLeaveTheBufferUntouched) {
    const QString file = languageFile(QStringLiteral("texts.xml"));
    View view(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.length(40), 0);                          // null
    EXPECT_EQ(view.length(999), -1);                        // missing
    EXPECT_EQ(view.length(41), translator::TextBufferSize); // empty, not null
    for (int number : {40, 999}) {
        // The word and its terminator fill the eight bytes exactly, so any write into the buffer
        // shows in the comparison.
        char buffer[8] = "unknown";
        TranslatorGetText(view.descriptor(), buffer, number);
        EXPECT_STREQ(buffer, "unknown") << number;
    }
    char buffer[8] = "unknown";
    // Eight bytes are enough although the reported length is far larger: an empty text must write
    // its terminator and not fill the whole reported size.
    TranslatorGetText(view.descriptor(), buffer, 41);
    EXPECT_STREQ(buffer, "");
    view.close();
}

TEST_F(TranslatorTest, TextColumnHoldsAtMost512CharactersAndTheBufferIsNeverOverrun) {
    // One such character is a surrogate pair, two QChar units. Cutting by UTF-16 units would
    // therefore keep 256 of them instead of 512.
    const QString fourByte = QString::fromUtf8("\xF0\x9F\xAA\xB5"); // takes four bytes in UTF-8
    const QString file =
        languageFile(QStringLiteral("wide.xml"), {{0, QStringLiteral("TARNIK"), 1, QStringLiteral("x")},
                                                  {0, QStringLiteral("TARNIK"), 2, QString(512, u'ż')},
                                                  {0, QStringLiteral("TARNIK"), 3, fourByte.repeated(600)},
                                                  {0, QStringLiteral("TARNIK"), 4, QString(700, u'a')}});
    View view(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(view.open());
    // The length is the same for each text that is present, whatever its own size: 512 characters
    // of up to four bytes plus the terminator, 512 * 4 + 1 = 2049.
    for (int number : {1, 2, 3, 4})
        EXPECT_EQ(view.length(number), 2049) << number;

    EXPECT_EQ(view.text(1), QStringLiteral("x"));
    EXPECT_EQ(view.text(2), QString(512, u'ż'));
    EXPECT_EQ(view.text(3), fourByte.repeated(512));
    EXPECT_EQ(view.text(4), QString(512, u'a'));

    // Exactly the size the library asked for, with guard bytes behind it.
    QByteArray buffer(translator::TextBufferSize + 16, '#');
    // Text 3 is the worst case: 512 characters of four bytes fill indexes 0 to 2047, and the
    // terminator takes the last byte at 2048.
    TranslatorGetText(view.descriptor(), buffer.data(), 3);
    EXPECT_EQ(buffer[translator::TextBufferSize - 1], '\0');
    EXPECT_EQ(buffer.mid(translator::TextBufferSize), QByteArray(16, '#'));
    view.close();
}

TEST_F(TranslatorTest, TwoViewsOfOneFileKeepTheirOwnCurrentRow) {
    const QString file = languageFile(QStringLiteral("texts.xml"));
    View polish(file, QStringLiteral("TARNIK"), 0);
    View english(file, QStringLiteral("TARNIK"), 1);
    ASSERT_TRUE(polish.open());
    ASSERT_TRUE(english.open());
    // Both lengths are asked before either text is read. If the views shared one position, the
    // second call would move it away from the row the first view is about to read.
    EXPECT_EQ(polish.length(3), 2049);
    EXPECT_EQ(english.length(17), 2049);
    char buffer[2049] = {};
    TranslatorGetText(polish.descriptor(), buffer, 3);
    EXPECT_STREQ(buffer, "UWAGA");
    TranslatorGetText(english.descriptor(), buffer, 17);
    EXPECT_STREQ(buffer, "pcs.");
    polish.close();
    english.close();
}

TEST_F(TranslatorTest, FileNamesDifferingInCaseShareOneStoreLoadedOnce) {
    const QString file = languageFile(QStringLiteral("Texts.xml"));
    const QString sameInCapitals = QFileInfo(file).path() + QStringLiteral("/TEXTS.XML"); // not on disk
    View first(file, QStringLiteral("TARNIK"), 0);
    View second(sameInCapitals, QStringLiteral("TARNIK"), 1);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open()); // served from the loaded store
    EXPECT_EQ(second.text(3), QStringLiteral("WARNING"));

    // Loaded once: a change on disk is not seen while a view is open...
    languageFile(QStringLiteral("Texts.xml"), {{0, QStringLiteral("TARNIK"), 3, QStringLiteral("NOWY")}});
    // Opened after the rewrite while two views still hold the store, so it must get the old text.
    View third(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(third.open());
    EXPECT_EQ(third.text(3), QStringLiteral("UWAGA"));
    first.close();
    second.close();
    third.close();

    // ...and the last close frees the store, so the next open reads again.
    View again(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.text(3), QStringLiteral("NOWY"));
    again.close();
    // With the store gone, the name in capitals has to be found on disk and fails. This shows that
    // the earlier open under that name was served from memory, and it needs a file system that
    // tells case apart.
    EXPECT_TRUE(openError(sameInCapitals).startsWith(LoadError));
}

TEST_F(TranslatorTest, CloseThatFindsNoViewLeavesTheStoreToItsViews) {
    const QString file = languageFile(QStringLiteral("texts.xml"));
    View open(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(open.open());

    // Same file, module and language as the open view, but a descriptor of its own that was never
    // opened. Closing it twice would use up the other view's hold on the store if closes were
    // merely counted per file.
    View neverOpened(file, QStringLiteral("TARNIK"), 0);
    neverOpened.close();
    neverOpened.close();
    View unknownFile(scratch(QStringLiteral("other.xml")), QStringLiteral("TARNIK"), 0);
    unknownFile.close();

    EXPECT_EQ(open.text(3), QStringLiteral("UWAGA"));
    // The new content on disk makes a reload visible: NOWY would mean that the stray closes had
    // freed the store.
    languageFile(QStringLiteral("texts.xml"), {{0, QStringLiteral("TARNIK"), 3, QStringLiteral("NOWY")}});
    View second(file, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(second.open());
    EXPECT_EQ(second.text(3), QStringLiteral("UWAGA")); // still the store loaded first
    second.close();
    // Closing the second view must not take the store from the first.
    EXPECT_EQ(open.text(3), QStringLiteral("UWAGA"));
    open.close();
    // A closed view serves nothing.
    EXPECT_EQ(open.length(3), -1);
    EXPECT_EQ(open.count(), 0);
}

TEST_F(TranslatorTest, UnreadableFilesGiveTheLoadErrorAndAreNotKept) {
    const QString damaged = scratch(QStringLiteral("damaged.xgz"));
    QByteArray gzip;
    ASSERT_TRUE(writeGzip(damaged, packet(TwoLanguages)));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        gzip = file.readAll();
        // The gzip header written by zlib takes ten bytes, so the damage starts just behind it.
        // The replacement has the same length as the bytes it covers, so writing from position 0
        // overwrites the file exactly.
        gzip.replace(12, 40, QByteArray(40, '\xAA')); // header intact, deflate data broken
        file.seek(0);
        file.write(gzip);
    }
    const QString notGzip = scratch(QStringLiteral("plain.xgz"));
    LanguageFileFixture::write(notGzip, "this is neither gzip nor a data packet");
    const QString binaryPacket = scratch(QStringLiteral("binary.xml"));
    // The length is given explicitly because the data contains zero bytes, which would otherwise
    // end the string.
    LanguageFileFixture::write(binaryPacket, QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8));
    const QString duplicate = scratch(QStringLiteral("duplicate.xml"));
    // The two rows collide because modules are compared without case, so language, module and
    // number are all equal.
    LanguageFileFixture::write(duplicate, packet({{0, QStringLiteral("TARNIK"), 3, QStringLiteral("a")},
                                                  {0, QStringLiteral("tarnik"), 3, QStringLiteral("b")}}));

    const QString damagedError = openError(damaged);
    // Only the minus sign of the error code is fixed here, while the missing file below must
    // report exactly -2.
    EXPECT_TRUE(damagedError.startsWith(LoadError + QStringLiteral("\n\nException : File : ") + damaged +
                                        QStringLiteral(" format Error.\nGZErrorCode:-")))
        << damagedError.toStdString();
    const QString missingError = openError(scratch(QStringLiteral("missing.xgz")));
    EXPECT_TRUE(missingError.endsWith(QStringLiteral("GZErrorCode:-2"))) << missingError.toStdString();
    for (const QString& file : {notGzip, binaryPacket, duplicate, scratch(QStringLiteral("missing.xml"))}) {
        const QString error = openError(file);
        EXPECT_TRUE(error.startsWith(LoadError + QStringLiteral("\n\nException : "))) << error.toStdString();
    }
    // Another extension loads nothing and cannot give a view.
    const QString text = languageFile(QStringLiteral("texts.txt"));
    // The content is a valid packet, so the extension alone causes the error.
    EXPECT_FALSE(openError(text).isEmpty());

    // A file that failed is read again on the next open.
    languageFile(QStringLiteral("plain.xgz"));
    // The same path as notGzip now holds a real gzip packet. An empty message shows that the
    // earlier failure left nothing behind for this name.
    EXPECT_EQ(openError(notGzip), QString());
}

TEST_F(TranslatorTest, FilesBeyondAnyRealLanguageFileGiveTheLoadErrorInBothForms) {
    // A valid packet followed by white space: a few hundred kilobytes of gzip
    // that inflate past the limit must not be taken into memory whole.
    const qsizetype limit = 16 * 1024 * 1024;
    const QByteArray xml = packet(TwoLanguages);
    // The padding brings the total to limit + 1 bytes, one too many, while largest below ends
    // exactly on the limit of 16777216 and must still load.
    const QByteArray tooLarge = xml + QByteArray(limit - xml.size() + 1, ' ');
    const QByteArray largest = xml + QByteArray(limit - xml.size(), ' ');
    for (const QString& name : {QStringLiteral("large.xgz"), QStringLiteral("large.xml")}) {
        const QString path = scratch(name);
        const bool compressed = name.endsWith(QStringLiteral(".xgz"));
        ASSERT_TRUE(compressed ? writeGzip(path, tooLarge) : LanguageFileFixture::write(path, tooLarge));
        EXPECT_EQ(openError(path), LoadError + QStringLiteral("\n\nException : File : ") + path +
                                       QStringLiteral(" holds more than 16777216 bytes of data."));
        // Reuses the path that has just failed, so this open also depends on a failed load not
        // being kept.
        ASSERT_TRUE(compressed ? writeGzip(path, largest) : LanguageFileFixture::write(path, largest));
        View view(path, QStringLiteral("TARNIK"), 0);
        ASSERT_TRUE(view.open()) << name.toStdString();
        EXPECT_EQ(view.text(3), QStringLiteral("UWAGA"));
        view.close();
    }
}

TEST_F(TranslatorTest, ReadsAnUncompressedXgzAndWindows1250Packets) {
    const QString plain = scratch(QStringLiteral("plain.xgz"));
    // Plain XML under the .xgz name, without gzip around it, must load like a compressed file.
    ASSERT_TRUE(LanguageFileFixture::write(plain, packet(TwoLanguages)));
    const QString cp1250 = scratch(QStringLiteral("cp1250.xml"));
    ASSERT_TRUE(LanguageFileFixture::write(
        cp1250, packet({{0, QStringLiteral("TARNIK"), 48, QStringLiteral("Długość ŁĄCZNA źdźbła")}},
                       QStringLiteral("windows-1250"))));
    // Checks that the file can be read at all, so that a later failure points to the decoding. The
    // temporary QFile closes again at the end of the statement.
    ASSERT_TRUE(QFile(cp1250).open(QIODevice::ReadOnly));

    View fromPlain(plain, QStringLiteral("TARNIK"), 0);
    View fromCp1250(cp1250, QStringLiteral("TARNIK"), 0);
    ASSERT_TRUE(fromPlain.open());
    ASSERT_TRUE(fromCp1250.open());
    EXPECT_EQ(fromPlain.text(3), QStringLiteral("UWAGA"));
    // The file holds single-byte characters, but View::text decodes the buffer as UTF-8, so the
    // library has to convert from the encoding named in the XML declaration.
    EXPECT_EQ(fromCp1250.text(48), QStringLiteral("Długość ŁĄCZNA źdźbła"));
    fromPlain.close();
    fromCp1250.close();
}

} // namespace
