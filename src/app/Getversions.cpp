/*
 * Looks up version texts by name from compiled-in constants and can pack a version into one 32-bit
 * number. The getters go through ReadVersionString and trim its result; the short version is then
 * cut from the full file version.
 */
#include "Getversions.h"

#include "Version.h"

#include <cstdlib>

namespace {

constexpr int ValueBufferSize = 260;
constexpr int PackedParts = 4;

QString versionValue(const QString& valueName) {
    if (valueName == u"FileVersion") return QString::fromUtf8(Version::FileVersion);
    if (valueName == u"InternalName") return QStringLiteral("Tarnik4");
    if (valueName == u"LegalCopyright") return QString::fromUtf8(Version::Copyright);
    return QString();
}

QString readTrimmed(const QString& valueName) {
    QString text;
    ReadVersionString(valueName, &text, ValueBufferSize, nullptr);
    return text.trimmed();
}

} // namespace

int ReadVersionString(const QString& valueName, QString* text, int size, uint32_t* packed) {
    if (packed) *packed = 0;
    const QString value = versionValue(valueName);
    if (value.isEmpty()) return 0;
    if (text) *text = size > 0 ? value.left(size - 1) : QString();
    if (packed) *packed = PackVersion(value);
    return int(value.size());
}

uint32_t PackVersion(const QString& version) {
    uint32_t packed = 0;
    int counted = 0;
    const QByteArray bytes = version.toLatin1();
    qsizetype start = 0;
    while (counted < PackedParts && start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '.' && bytes[end] != ',')
            ++end;
        // Base 0 reads as "%i" does, with a defined result on overflow.
        const QByteArray part = bytes.mid(start, end - start);
        char* after = nullptr;
        const long number = std::strtol(part.constData(), &after, 0);
        // No digits were read, so reading ends: "4.x.2" keeps just the 4 and gives 0x04000000. An
        // empty part, as after the dot in "4.", ends it the same way.
        if (after == part.constData()) break;
        // The number is not masked to a byte: "4.300" gives 0x400 | 0x12C = 0x52C, and 0x052C0000
        // after padding.
        packed = (packed << 8) | uint32_t(number);
        ++counted;
        if (end >= bytes.size()) break;
        start = end + 1;
    }
    // Moves the numbers read up to the highest bytes, so "4.1" becomes 0x04010000 and compares
    // correctly with four-part versions.
    for (; counted < PackedParts; ++counted)
        packed <<= 8;
    return packed;
}

QString GetProgramFileVersion() {
    return readTrimmed(QStringLiteral("FileVersion"));
}

QString GetProgramInternalName() {
    return readTrimmed(QStringLiteral("InternalName"));
}

QString GetProgramLegalCopyright() {
    return readTrimmed(QStringLiteral("LegalCopyright"));
}

QString ShortVersionOf(const QString& fileVersion) {
    const qsizetype lastDot = fileVersion.lastIndexOf(u'.');
    // The check is needed because left() with a negative count returns the whole text.
    return lastDot < 0 ? QString() : fileVersion.left(lastDot);
}

QString GetProgramVersionShort() {
    return ShortVersionOf(GetProgramFileVersion());
}
