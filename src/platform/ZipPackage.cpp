/*
 * Opens a zip archive through libzip and streams its entries as devices, which an XML reader can
 * parse while they unpack. The entries of a package draw on one shared budget of unpacked bytes
 * and record a failed read in the package. A caller parses through ZipXml and then asks finish()
 * whether what it got was complete.
 */
#include "ZipPackage.h"

#include <QFile>
#include <QIODevice>

#include <zip.h>

#include <algorithm>

namespace {

QString tooLarge() {
    // Shifting by 20 turns bytes into megabytes: 256 * 1024 * 1024 gives 256.
    return QStringLiteral("damaged file: unpacks to more than %1 MB").arg(ZipPackage::kMaxUnpacked >> 20);
}

// One entry, unpacked as it is read.
class ZipEntry : public QIODevice {
public:
    // Takes over file and closes it on destruction. The budget and the failure text are references
    // into the package, so an entry must not outlive it.
    ZipEntry(zip_file_t* file, int64_t& unpackedLeft, QString& failure)
        : file_(file), unpackedLeft_(unpackedLeft), failure_(failure) {
        open(QIODevice::ReadOnly);
    }
    ~ZipEntry() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Capped to zero bytes, a read could pass for the end of the entry, so an exhausted budget
        // fails instead.
        if (unpackedLeft_ <= 0) return fail(tooLarge());
        const zip_int64_t n =
            zip_fread(file_, data, static_cast<zip_uint64_t>(std::min<int64_t>(maxSize, unpackedLeft_)));
        if (n < 0)
            return fail(QStringLiteral("damaged file: %1").arg(QString::fromUtf8(zip_file_strerror(file_))));
        // Counted over the whole package, so reading the same entry twice uses the budget twice.
        unpackedLeft_ -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& reason) {
        failure_ = reason;
        setErrorString(reason);
        return -1;
    }
    zip_file_t* file_;
    int64_t& unpackedLeft_;
    QString& failure_;
};

} // namespace

ZipPackage::ZipPackage() = default;

ZipPackage::~ZipPackage() {
    // Closes the archive without writing; there is nothing to discard when open() failed.
    if (archive_) zip_discard(archive_);
}

bool ZipPackage::open(const QString& path, QString* errorText) {
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive_) return true;
    if (errorText) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        *errorText =
            error == ZIP_ER_NOZIP
                ? QStringLiteral("not a workbook")
                : QStringLiteral("damaged file: %1").arg(QString::fromUtf8(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
    }
    return false;
}

bool ZipPackage::contains(const QString& name) const {
    return archive_ && zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::unique_ptr<QIODevice> ZipPackage::entry(const QString& name, QString* errorText) {
    const QByteArray utf8 = name.toUtf8();
    // Without an open archive the index is -1, which is reported below as a missing part.
    const zip_int64_t index = archive_ ? zip_name_locate(archive_, utf8.constData(), ZIP_FL_NOCASE) : -1;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        if (errorText) *errorText = QStringLiteral("damaged file: no part %1").arg(name);
        return nullptr;
    }
    // What the file states is checked first, what it holds as it unpacks.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(unpackedLeft_)) {
        if (errorText) *errorText = tooLarge();
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        if (errorText)
            *errorText = QStringLiteral("damaged file: %1").arg(QString::fromUtf8(zip_strerror(archive_)));
        return nullptr;
    }
    return std::make_unique<ZipEntry>(file, unpackedLeft_, failure_);
}

// openError_ is declared before device_, so it already exists when entry() writes to it. xml_
// comes last and is destroyed before the device it reads.
ZipXml::ZipXml(ZipPackage& package, const QString& name)
    : package_(package), name_(name), device_(package.entry(name, &openError_)) {
    if (device_) xml_.setDevice(device_.get());
}

bool ZipXml::finish(QString* errorText) {
    QString failure;
    // The order matters: a failed read also looks to the parser like XML that ends too early, so
    // the package's reason is preferred. That reason stays, so later entries of the package fail
    // here too.
    if (!device_)
        failure = openError_;
    else if (!package_.failure().isEmpty())
        failure = package_.failure();
    else if (xml_.hasError())
        failure = QStringLiteral("damaged file: %1, line %2: %3")
                      .arg(name_)
                      .arg(xml_.lineNumber())
                      .arg(xml_.errorString());
    if (failure.isEmpty()) return true;
    if (errorText) *errorText = failure;
    return false;
}

void readChildren(QXmlStreamReader& xml, const std::function<bool()>& child,
                  const std::function<void(QStringView)>& characters) {
    // depth counts the open elements whose end is still to come. In a string item, a run answered
    // with false raises it to 2 and its end returns it to 1; the item's own end gives 0. A child
    // answered with true has consumed its end already. atEnd() also stops the loop on broken XML.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Characters && characters)
            characters(xml.text());
        else if (token == QXmlStreamReader::StartElement && !child())
            ++depth;
    }
}
