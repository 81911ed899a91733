// Where the kitchen product's orders are (price databases of the bases, order
// files with their drawings in the order folders) and the reading of every
// order into the order import window's list.

#include "Class_tlumaczenie.h"
#include "Class_xmldoc.h"
#include "Folders.h"
#include "Lista_zlecen.h"
#include "Logging.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "Utilfunctions.h"
#include "dat_files_reading/Class_storagefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <exception>

namespace {

// The number of the user text that OrderReadingSnapshot fetches once, so that the readers can name
// the user's base without asking for texts themselves.
constexpr int UserBaseText = 330;

// Either kind of slash at the end is left as it is, so "C:/Bazy" becomes "C:/Bazy/" while
// "C:\Bazy\" stays unchanged. An empty text gives "/".
QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// Compares the texts of the paths and does not look at the disk: "C:/Bazy/" equals "c:/bazy",
// because cleaning drops the closing slash and case is ignored.
bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// Carried out on the window's thread, in the order asked for; at once when
// the caller is that thread.
template <typename F> void handOver(TImpZlec* window, F&& request) {
    // A queued request runs after the caller has moved on, so whatever is passed in must capture
    // by value, as the lambdas in ReadOrders do.
    if (QThread::currentThread() == window->thread())
        request();
    else
        QMetaObject::invokeMethod(window, std::forward<F>(request), Qt::QueuedConnection);
}

// The orders may be read on another thread than the window's, so the list grows only under the
// window's lock. The lock is taken per record and must not already be held by the caller.
void appendOrder(TImpZlec* window, TImpZlec::struktura_zlecenia record) {
    const auto guard = window->LockOrders();
    window->Orders.push_back(std::move(record));
}

// Only a to z become capitals; other letters keep their case.
QString asciiUpper(QString text) {
    // "dąb 2a" becomes "DąB 2A": the letter outside a to z is passed over.
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// The short date of the user's locale; midnight shows no time.
QString dateText(const QDateTime& when) {
    const QLocale locale;
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) text += u' ' + locale.toString(when.time(), QLocale::LongFormat);
    return text;
}

// A price database's copy keeps its dates as ISO text; they show as the
// dates of order files do. A value that is no date shows as it is.
QString databaseDateText(const QVariant& value) {
    // A value that already is a date and time skips the parsing. For text that is no date, the
    // start of an invalid day is itself invalid, so the last line falls back to the stored text.
    if (value.typeId() == QMetaType::QDateTime) return dateText(value.toDateTime());
    const QString text = value.toString();
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) when = QDate::fromString(text, Qt::ISODate).startOfDay();
    return when.isValid() ? dateText(when) : text;
}

// Whether a pricing names a cabinet in one of its children of that name.
bool namesCabinet(TXMLElement& pricing, const QString& childName) {
    // FindNext takes no name: the element itself remembers the search, which is why it is not
    // const and why a second search on it must not start inside this loop. The test is for a null
    // attribute, so a name that is empty but not null still counts.
    for (TXMLElement* c = pricing.FindFirst(childName); c; c = pricing.FindNext())
        if (!c->Attribute(QStringLiteral("NAZWASZAFKI")).isNull()) return true;
    return false;
}

} // namespace

// The names of the values "0" .. "n-1" that the key holds, in number order,
// so that a count far beyond the values costs nothing.
std::vector<int> TBazyVN::PresentFolderNumbers(const TRegistry& registry, int n) {
    std::vector<int> numbers;
    for (const QString& name : registry.GetValueNames()) {
        bool ok = false;
        const int j = name.toInt(&ok);
        // Comparing with the number written back refuses other spellings of it. With n = 3 and the
        // names "2", "ile", "01", "0" and "7", the result is 0, 2: "01" is not how 1 is written,
        // and 7 is out of range.
        if (ok && j >= 0 && j < n && name == QString::number(j)) numbers.push_back(j);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Cuts the time down to an even second, the step of DOS file times: 12:30:47.250 becomes
// 12:30:46.000. Both corrections are computed from the unchanged time, so their order does not
// matter.
QDateTime TBazyVN::FileDate(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    return modified.addSecs(-(modified.time().second() % 2)).addMSecs(-modified.time().msec());
}

// Either signal is enough: the shared flag, which may be missing, or an interruption asked of the
// thread that is running this call.
bool TBazyVN::Closing() const {
    return (ClosingFlag && ClosingFlag->load()) || QThread::currentThread()->isInterruptionRequested();
}

// --- Order sources ------------------------------------------------------------

void TBazyVN::CollectOrderSources() {
    Log.append(QStringLiteral("*****"));
    QProgressBar* progress = MainControls.ProgressBar;
    if (progress) {
        progress->setMaximum(static_cast<int>(BasePaths.size()) + 7);
        progress->setValue(0);
        progress->setVisible(true);
    }
    auto step = [&] {
        if (progress) progress->setValue(progress->value() + 1);
    };
    for (qsizetype i = 0; i < BasePaths.size(); ++i) {
        step();
        const QString root = withSeparator(BasePaths[i]);
        const QString projects = withSeparator(KitchenBase::Path(root, KitchenBase::OrderFolder));
        const bool exists = QFileInfo(projects).isDir();
        Log.append(QString::number(i) + QStringLiteral(". ") + projects +
                   (exists ? QStringLiteral(" (OK):") : QStringLiteral(" (NOT OK)")));
        if (exists) CollectOrderFiles(projects);
    }
    TRegistry registry(HKEY_CURRENT_USER);
    for (const char* keyText : ProductDocumentFolderKeys) {
        step();
        const QString key = QString::fromLatin1(keyText);
        // A key that is missing or cannot be opened is logged, and the search goes on with the
        // next one.
        if (!registry.KeyExists(key) || !registry.OpenKeyReadOnly(key)) {
            Log.append(QStringLiteral("Brak informacji o katalogu zlecen w: ") + key);
            continue;
        }
        if (registry.ValueExists(QStringLiteral("ile"))) {
            bool ok = false;
            // A count that is missing or no number becomes 0, and PresentFolderNumbers then
            // returns nothing, so no folder of this key is searched.
            int n = registry.TryReadString(QStringLiteral("ile")).value_or(QString()).trimmed().toInt(&ok);
            if (!ok) n = 0;
            Log.append(QStringLiteral("LICZBA KATALOGOW ZE ZLECENIAMI: ") + QString::number(n));
            for (const int j : PresentFolderNumbers(registry, n)) {
                const QString folder = registry.TryReadString(QString::number(j)).value_or(QString());
                const bool exists = !folder.isEmpty() && QFileInfo(folder).isDir();
                Log.append(QString::number(j) + QStringLiteral(". ") + folder +
                           (exists ? QStringLiteral(" (OK):") : QStringLiteral(" (NOT OK)")));
                if (exists) CollectOrderFiles(withSeparator(folder));
            }
        }
        // The same registry object opens the next key in the following round, so this one is
        // closed first.
        registry.CloseKey();
    }
    if (progress) {
        progress->setVisible(false);
        progress->setValue(0);
    }
}

// Walks the folder and its subfolders, and takes a "dat" file as an order only when a drawing of
// the same name lies beside it. Files without one are logged but not added.
void TBazyVN::CollectOrderFiles(const QString& folder) {
    // Hidden and system entries are searched too. Without NoDotAndDotDot the walk would enter the
    // folder itself and its parent without end. The entries are unsorted, so the order of the
    // sources found is not fixed.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A linked folder may lead back up the tree: links are not walked.
            if (!entry.isSymLink()) CollectOrderFiles(withSeparator(entry.filePath()));
            continue;
        }
        if (entry.suffix().toLower() != QStringLiteral("dat")) continue;
        const QString path = entry.filePath();
        // The complete base name keeps inner dots: "K.12.dat" needs "K.12.dwg", not "K.dwg".
        const bool drawing =
            !Folders::entryPath(entry.path(), entry.completeBaseName() + QStringLiteral(".dwg")).isEmpty();
        Log.append(u'\t' + path + (drawing ? QStringLiteral("(OK)") : QStringLiteral("(NOT OK)")));
        if (drawing && !OrderSources.contains(path, Qt::CaseInsensitive)) OrderSources.append(path);
    }
}

// --- Reading the orders --------------------------------------------------------

TBazyVN::TOrderReading TBazyVN::OrderReadingSnapshot() const {
    // Gathers what the readers need from the module in one value. The overloads that take it use
    // its sources, bases and text instead of the members.
    return {OrderSources, Bases, UserText(UserBaseText)};
}

void TBazyVN::ReadOrders() {
    ReadOrders(ImpZlec, OrderReadingSnapshot());
}

// Adds the orders of one database to the window's list without clearing it, unlike ReadOrders. An
// exception is passed on to the caller, since ReadOrderSource, which catches it, is not involved.
void TBazyVN::ReadDatabaseOrders(const QString& path) {
    if (ImpZlec) ReadDatabaseOrders(ImpZlec, path, OrderReadingSnapshot());
}

void TBazyVN::ReadOrderFile(const QString& path) {
    if (ImpZlec) ReadOrderFile(ImpZlec, path, OrderReadingSnapshot());
}

// Can run on the window's thread or on another: the list is changed under its lock, and everything
// that touches the window's controls goes through handOver. Rows are added after each source, so
// the list fills while reading goes on.
void TBazyVN::ReadOrders(TImpZlec* window, const TOrderReading& from) {
    if (!window) return;
    {
        // The block ends the lock before reading starts, because appendOrder takes the same lock
        // for each record.
        const auto guard = window->LockOrders();
        window->Orders.clear();
    }
    const int count = static_cast<int>(from.sources.size());
    handOver(window, [window, count] { window->ShowProgress(true, count, true); });
    for (const QString& source : from.sources) {
        ReadOrderSource(window, source, from);
        // Tested before the next request is handed over, so once closing has been noticed the
        // window is sent nothing further.
        if (Closing()) return;
        handOver(window, [window] {
            window->AppendNewOrderRows();
            window->StepProgress();
        });
    }
    handOver(window, [window] { window->ShowProgress(false, -1, true); });
}

// Chooses the reader by the file's suffix in any case; a source with another suffix brings
// nothing. Records appended before an exception stay in the list.
void TBazyVN::ReadOrderSource(TImpZlec* window, const QString& source, const TOrderReading& from) {
    const QString suffix = QFileInfo(source).suffix();
    // One source that cannot be read leaves the others to be read.
    try {
        if (suffix.compare(QStringLiteral("mdb"), Qt::CaseInsensitive) == 0)
            ReadDatabaseOrders(window, source, from);
        else if (suffix.compare(QStringLiteral("dat"), Qt::CaseInsensitive) == 0)
            ReadOrderFile(window, source, from);
    } catch (const std::exception& e) {
        OutputDebugString(source + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
    }
}

void TBazyVN::ReadDatabaseOrders(TImpZlec* window, const QString& path, const TOrderReading& from) {
    const int64_t written = static_cast<int64_t>(FileWriteTime64(path));
    const QString folder = withSeparator(QFileInfo(path).path());
    // The given path supplies the folder, the write time and SourcePath; the database opened is
    // the one KitchenBase names within that folder.
    QSqlDatabase db = OpenCabinetBase(KitchenBase::Path(folder, KitchenBase::OrderFile));
    if (!db.isOpen()) {
        OutputDebugString(path + QStringLiteral(": cannot be opened"));
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM zlecenia"))) {
        OutputDebugString(path + QStringLiteral(": ") + query.lastError().text());
        return;
    }
    const QSqlRecord columns = query.record();
    const QStringList names{QStringLiteral("Autonumer"), QStringLiteral("id_zlecenia"),
                            QStringLiteral("Imie"), QStringLiteral("Nazwisko"),
                            QStringLiteral("Data_projektu")};
    // The positions follow the order of the names, so at[0] is Autonumer and at[4] the project
    // date. They are looked up before the first row, so a table lacking a column adds no orders at
    // all.
    std::vector<int> at;
    for (const QString& name : names) {
        at.push_back(columns.indexOf(name));
        if (at.back() < 0) {
            OutputDebugString(path + QStringLiteral(": zlecenia has no column ") + name);
            return;
        }
    }
    QString baseName, userBaseName;
    // Both names stay empty when the folder belongs to no known base. If several bases share the
    // folder, the last one in the list gives the name.
    for (const pli1& base : from.bases) {
        if (!sameFolder(base.folder, folder)) continue;
        baseName = base.name;
        userBaseName = from.userBaseName;
    }
    // The rows of one database share its write time, folder and base names. The client, designer
    // and order number fields are not set here; ReadOrderFile fills them.
    while (query.next()) {
        TImpZlec::struktura_zlecenia record;
        record.Number = query.value(at[0]).toString();
        record.Name = query.value(at[1]).toString();
        record.PersonName = query.value(at[2]).toString() + u' ' + query.value(at[3]).toString();
        record.ProjectDate = databaseDateText(query.value(at[4]));
        record.FileTime = written;
        record.BaseFolder = folder;
        record.BaseName = baseName;
        record.UserBaseName = userBaseName;
        record.SourcePath = path;
        record.IsFile = 0;
        appendOrder(window, std::move(record));
    }
}

// Adds at most one order per file. A file without pricing data, without an XML root or without a
// named cabinet is left out silently.
void TBazyVN::ReadOrderFile(TImpZlec* window, const QString& path, const TOrderReading& from) {
    const int64_t written = static_cast<int64_t>(FileWriteTime64(path));
    TStorageFile file(path);
    file.Load();
    QBuffer* pricing = file.GetChunk(QStringLiteral("WYCENA"));
    if (!pricing || pricing->data().isEmpty()) return;
    TXMLDoc document;
    document.Parse(pricing->data());
    if (!document.RootFound) return;

    bool qualifies = false;
    for (TXMLElement& element : document.Children) {
        if (element.Name.compare(QStringLiteral("WYCENA"), Qt::CaseInsensitive) != 0) continue;
        // One SZ or NSZ child with a cabinet name in any of the pricings is enough. Closing drops
        // the order even if it has already qualified.
        if (namesCabinet(element, QStringLiteral("SZ")) || namesCabinet(element, QStringLiteral("NSZ")))
            qualifies = true;
        if (Closing()) return;
    }
    if (!qualifies) return;

    TImpZlec::struktura_zlecenia record;
    // An order file has no Autonumer, so its Number is "-1", and IsFile 1 tells it from a database
    // row.
    record.Number = QStringLiteral("-1");
    record.Name = file.Value(QStringLiteral("NAZWARYSUNKU"));
    record.PersonName = file.Value(QStringLiteral("NPROJEKTANTA"));
    record.ProjectDate = dateText(TBazyVN::FileDate(path));
    record.FileTime = written;
    // The closing separator gives the folder the same form as the BaseFolder of database orders.
    record.BaseFolder = withSeparator(file.Value(QStringLiteral("BAZADANYCH_PATH")));
    record.BaseName = asciiUpper(file.Value(QStringLiteral("BAZADANYCH_NAZWA")));
    record.UserBaseName = from.userBaseName;
    record.SourcePath = path;
    record.IsFile = 1;
    record.ClientFirstName = file.Value(QStringLiteral("KlientImie"));
    record.ClientSurname = file.Value(QStringLiteral("KlientNazwisko"));
    record.DesignerId = file.Value(QStringLiteral("IDProjektanta"));
    record.OrderNumber = file.Value(QStringLiteral("NrZlecenia"));
    appendOrder(window, std::move(record));
}
