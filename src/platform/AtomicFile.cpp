#include "AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* errorText) {
    return write(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, errorText);
}

bool write(const QString& path, const std::function<bool(QIODevice&)>& writeContent, QString* errorText) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && writeContent(file);
    // Data that fits the write buffer fails only when it is flushed, so the
    // device's error is checked after the flush and before the rename.
    ok = ok && file.flush() && file.error() == QFileDevice::NoError;
    if (ok && file.commit()) return true;
    if (errorText) *errorText = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace AtomicFile
