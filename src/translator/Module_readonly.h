#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One text row of a language file.
struct TTextRecord {
    int32_t Lang = 0;
    QString Modul;
    int32_t TextNr = 0;
    std::optional<QByteArray> Text; // UTF-8, at most 512 characters; empty optional for a null text
};

// The rows of a loaded language file, ordered by language, module (case
// ignored) and text number. Views share it and keep it alive.
using TTextTable = std::vector<TTextRecord>;

// A language store: one language file in memory, shared by every view of that
// file. It only reads.
class TReadOnlyDM {
public:
    TReadOnlyDM();

    // The language file, set before OpenFile.
    QString fileName;
    // True after an edit; nothing in the library edits, so it stays false.
    bool modified = false;
    // The number of open views on the store, kept by the manager.
    int useCount = 0;

    // Loads fileName: ".xml" as a data packet, ".xgz" as a gzip-compressed one
    // (or an uncompressed one under that name), extensions compared without
    // case. Any other extension loads nothing and leaves the store closed.
    // Throws std::runtime_error with the load-error text on failure.
    void OpenFile();

    bool isOpen() const { return DataSet != nullptr; }
    std::shared_ptr<const TTextTable> data() const { return DataSet; }

    virtual ~TReadOnlyDM() = default;
    virtual void SaveChanges() {}

    // The load-error text of a file that cannot be read.
    static QString loadErrorText(const QString& cause);

private:
    void close();
    void afterOpen();
    void LockDBFile();

    QString lockedFileName;
    std::shared_ptr<const TTextTable> DataSet;
};

// Reads a data packet in its XML form (UTF-8, or a single-byte encoding that
// the XML declaration names, windows-1250 in particular) into text rows.
// Throws std::runtime_error with the reader's message on failure.
TTextTable readDataPacket(const QByteArray& xml);
