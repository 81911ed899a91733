#include "Getversions.h"

#include "Version.h"

QString GetProgramFileVersion() {
    return QString::fromUtf8(Version::FileVersion).trimmed();
}

QString GetProgramInternalName() {
    return QStringLiteral("Tarnik4");
}

QString GetProgramLegalCopyright() {
    return QString::fromUtf8(Version::Copyright).trimmed();
}

QString ShortVersionOf(const QString& fileVersion) {
    const qsizetype lastDot = fileVersion.lastIndexOf(u'.');
    return lastDot < 0 ? QString() : fileVersion.left(lastDot);
}

QString GetProgramVersionShort() {
    return ShortVersionOf(GetProgramFileVersion());
}
