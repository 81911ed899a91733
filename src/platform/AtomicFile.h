#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program writes goes through here: the bytes go to a
// temporary file beside the target, which replaces the target only when
// every byte reached the disk. A failed write leaves the old file whole.
namespace AtomicFile {

// Writes bytes to path. On failure returns false and, when errorText is
// given, the reason (the path is not part of it; callers name the file).
bool write(const QString& path, const QByteArray& bytes, QString* errorText = nullptr);

// The same for content produced by a writer, for large or streamed files:
// writeContent writes to the device and returns false to abandon the file.
bool write(const QString& path, const std::function<bool(QIODevice&)>& writeContent,
           QString* errorText = nullptr);

} // namespace AtomicFile
