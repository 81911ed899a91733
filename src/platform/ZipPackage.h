#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
struct zip;

// A zip file's entries, read through libzip. What the entries unpack to is
// counted as it comes and bounded, whatever sizes the file states: a damaged
// or hostile package is refused before it fills the memory or the time.
class ZipPackage {
public:
    // More than the parts of any workbook of a million cells unpack to.
    static constexpr int64_t kMaxUnpacked = 256 * 1024 * 1024;

    ZipPackage();
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // False, with the reason, when the file is no zip or is damaged.
    bool open(const QString& path, QString* errorText);
    // Entry names as the package stores them; letter case does not count.
    bool contains(const QString& name) const;
    // The entry to read in turn, or null with the reason. A read fails once
    // the entry turns out damaged or the package has unpacked kMaxUnpacked
    // bytes; failure() then tells which.
    std::unique_ptr<QIODevice> entry(const QString& name, QString* errorText);
    const QString& failure() const { return failure_; }

private:
    QString failure_;
    struct zip* archive_ = nullptr;
    int64_t unpackedLeft_ = kMaxUnpacked;
};

// An XML entry of a package, parsed as it unpacks.
class ZipXml {
public:
    ZipXml(ZipPackage& package, const QString& name);
    ZipXml(const ZipXml&) = delete;
    ZipXml& operator=(const ZipXml&) = delete;

    bool opened() const { return device_ != nullptr; }
    QXmlStreamReader& xml() { return xml_; }
    // True when the entry was read whole and well formed; otherwise false
    // with the reason.
    bool finish(QString* errorText);

private:
    ZipPackage& package_;
    QString name_;
    QString openError_;
    std::unique_ptr<QIODevice> device_;
    QXmlStreamReader xml_;
};

// Reads the element the reader stands at to its end. Each child element is
// handed to child, which reads it whole (or skips it) and says true, or says
// false to have its own children handed on; text goes to characters.
void readChildren(QXmlStreamReader& xml, const std::function<bool()>& child,
                  const std::function<void(QStringView)>& characters = {});
