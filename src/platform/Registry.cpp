/*
 * Keeps registry-style keys and values in two INI files through QSettings, one for the user and
 * one for the machine. A key path is resolved against the open key, escaped segment by segment and
 * turned into a settings group under the name of its root; a value is stored there as text with a
 * prefix that tells its type. Reads go through rawValue() and the typed TryRead methods, writes
 * through writeRaw() into the store that writeStore() picks. Changes are saved explicitly by
 * CloseKey(), DeleteKey() and the destructor.
 */
#include "Registry.h"

#include "Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Shared by both store paths. A TRegistry looks at it only in its constructor, so the folder must
// be set before the object is built.
QString& storageFolder() {
    static QString folder;
    return folder;
}

const QString kString = QStringLiteral("sz:");
const QString kInteger = QStringLiteral("dw:");
const QString kBool = QStringLiteral("bool:");
const QString kBinary = QStringLiteral("bin:");

QString rootName(HKEY root) {
    switch (root) {
    case HKEY::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return {};
}

QStringList splitKey(const QString& key) {
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    return parts;
}

// The stored value is plain text, so the prefix is the only record of its type: "dw:5" is an
// integer, "sz:5" a text. Text without a known prefix, such as the empty key marker, is unknown
// and counts as no value.
TRegDataType typeOf(const QString& raw) {
    if (raw.startsWith(kString)) return TRegDataType::rdString;
    if (raw.startsWith(kInteger)) return TRegDataType::rdInteger;
    if (raw.startsWith(kBool)) return TRegDataType::rdBoolean;
    if (raw.startsWith(kBinary)) return TRegDataType::rdBinary;
    return TRegDataType::rdUnknown;
}

ERegistryException missing(const QString& name) {
    return ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name).toStdString());
}

// Writes the store's changes to its file and tells the user when that
// fails (a full disk, a folder that cannot be written). One failing file is
// reported once, not at every window that saves into it; once a save to it
// succeeds again, a later failure is reported anew.
void saveStore(QSettings& store) {
    static QSet<QString> failing;
    // sync() does the writing and sets the status, so it has to come before the check.
    store.sync();
    const QString file = store.fileName();
    if (store.status() == QSettings::NoError) {
        failing.remove(file);
        return;
    }
    if (failing.contains(file)) return;
    // Marked before the warning is shown: the box is modal and runs an event loop, and a save made
    // meanwhile must not raise a second one.
    failing.insert(file);
    Messages::warning(
        QStringLiteral("The settings cannot be saved to \"%1\".").arg(QDir::toNativeSeparators(file)));
}

} // namespace

TRegistry::TRegistry(HKEY root) : root_(root) {
    user_ = std::make_unique<QSettings>(userStoreFile(), QSettings::IniFormat);
    system_ = std::make_unique<QSettings>(systemStoreFile(), QSettings::IniFormat);
}

TRegistry::~TRegistry() {
    CloseKey();
    // Values written without an open key are saved here, not silently by
    // the stores' own destructors.
    saveStore(*user_);
    if (root_ == HKEY::LocalMachine) saveStore(*system_);
}

void TRegistry::SetRootKey(HKEY root) {
    // Closed under the old root, because CloseKey() looks at root_ to decide whether the system
    // store is saved too.
    CloseKey();
    root_ = root;
}

void TRegistry::setStorageFolder(const QString& path) {
    storageFolder() = path;
}

QString TRegistry::userStoreFile() {
    if (!storageFolder().isEmpty()) return QDir(storageFolder()).filePath(QStringLiteral("user.ini"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tarnik4/registry.ini"));
}

QString TRegistry::systemStoreFile() {
    if (!storageFolder().isEmpty()) return QDir(storageFolder()).filePath(QStringLiteral("system.ini"));
    return QStringLiteral("/etc/xdg/Tarnik4/registry.ini");
}

// The % itself is escaped as well, or unescapeName() would turn a literal "%2F" into "/". For
// example "a/b%" becomes "a%2Fb%25".
QString TRegistry::escapeName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'%' || c == u'/' || c == u'\\')
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString TRegistry::unescapeName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Two characters must follow the %; one without two hex digits after it is kept as it
        // stands.
        if (name.at(i) == u'%' && i + 2 < name.size()) {
            bool ok = false;
            const int code = name.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 2;
                continue;
            }
        }
        out += name.at(i);
    }
    return out;
}

// Splitting and joining drops empty segments, so "\Software\\App\" becomes "Software\App". An
// empty key gives the open key itself, or the root when none is open.
QString TRegistry::resolve(const QString& key) const {
    if (key.startsWith(u'\\') || !open_) return splitKey(key).join(u'\\');
    const QString joined = current_ + u'\\' + key;
    return splitKey(joined).join(u'\\');
}

// Under the current user, "Software\App" gives "HKEY_CURRENT_USER/Software/App". The root name
// comes first, so the result is not empty even for an empty path; QSettings::remove() would take
// an empty name as everything.
QString TRegistry::groupFor(const QString& keyPath) const {
    QStringList segments{escapeName(rootName(root_))};
    for (const QString& s : splitKey(keyPath))
        segments << escapeName(s);
    return segments.join(u'/');
}

bool TRegistry::keyIn(QSettings& store, const QString& group) const {
    // A key exists when it holds a value or a subkey, or was created empty.
    const QStringList all = store.allKeys();
    // The slash keeps "App" from being found through a key named "Apple".
    const QString prefix = group + u'/';
    for (const QString& k : all) {
        if (k.startsWith(prefix)) return true;
    }
    return false;
}

QSettings& TRegistry::writeStore() const {
    // Machine-wide keys are written to the system scope only where it can be
    // written (tests seed it); otherwise they stay with the user.
    if (root_ == HKEY::LocalMachine) {
        // Until the file exists its folder decides; a missing folder counts as not writable.
        QFileInfo info(system_->fileName());
        const bool writable = info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
        if (writable) return *system_;
    }
    return *user_;
}

bool TRegistry::KeyExists(const QString& key) const {
    const QString group = groupFor(resolve(key));
    if (root_ == HKEY::LocalMachine && keyIn(*system_, group)) return true;
    return keyIn(*user_, group);
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    const QString path = resolve(key);
    // The root itself needs no entry and can always be opened. When a key is not found, the key
    // that was open before stays open.
    if (!canCreate && !path.isEmpty()) {
        const QString group = groupFor(path);
        const bool exists = (root_ == HKEY::LocalMachine && keyIn(*system_, group)) || keyIn(*user_, group);
        if (!exists) return false;
    }
    if (canCreate && !path.isEmpty()) {
        // An empty marker value keeps a created key visible while it is empty.
        QSettings& store = writeStore();
        const QString marker = groupFor(path) + QStringLiteral("/.key");
        if (!keyIn(store, groupFor(path))) store.setValue(marker, QString());
    }
    current_ = path;
    open_ = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key) {
    return OpenKey(key, false);
}

void TRegistry::CloseKey() {
    if (open_) {
        // The user store is saved for every root, since machine-wide writes can land there as
        // well.
        saveStore(*user_);
        if (root_ == HKEY::LocalMachine) saveStore(*system_);
    }
    open_ = false;
    current_.clear();
}

bool TRegistry::DeleteKey(const QString& key) {
    const QString group = groupFor(resolve(key));
    QSettings& store = writeStore();
    if (!keyIn(store, group)) return false;
    // Takes the key's values and all its subkeys with it.
    store.remove(group);
    saveStore(store);
    return true;
}

// For machine-wide keys a system value hides the user's value of the same name, even when its type
// is not the one asked for.
std::optional<QString> TRegistry::rawValue(const QString& name) const {
    const QString full = groupFor(current_) + u'/' + escapeName(name);
    if (root_ == HKEY::LocalMachine && system_->contains(full)) return system_->value(full).toString();
    if (user_->contains(full)) return user_->value(full).toString();
    return std::nullopt;
}

void TRegistry::writeRaw(const QString& name, const QString& encoded) {
    QSettings& store = writeStore();
    const QString group = groupFor(current_);
    store.setValue(group + u'/' + escapeName(name), encoded);
    // The value now keeps the key visible, so the marker can go.
    store.remove(group + QStringLiteral("/.key"));
}

bool TRegistry::ValueExists(const QString& name) const {
    const auto raw = rawValue(name);
    return raw && typeOf(*raw) != TRegDataType::rdUnknown;
}

TRegDataType TRegistry::GetDataType(const QString& name) const {
    const auto raw = rawValue(name);
    return raw ? typeOf(*raw) : TRegDataType::rdUnknown;
}

QStringList TRegistry::childNames(bool keys) const {
    QStringList names;
    auto collect = [&](QSettings& store) {
        store.beginGroup(groupFor(current_));
        for (const QString& k : keys ? store.childGroups() : store.childKeys()) {
            if (k == u".key") continue;
            const QString n = unescapeName(k);
            // A name present in both stores is listed once.
            if (!names.contains(n)) names << n;
        }
        // The group must be left again: the other methods pass full paths, which would otherwise
        // be taken as lying below it.
        store.endGroup();
    };
    if (root_ == HKEY::LocalMachine) collect(*system_);
    collect(*user_);
    return names;
}

QStringList TRegistry::GetValueNames() const {
    return childNames(false);
}

QStringList TRegistry::GetKeyNames() const {
    return childNames(true);
}

// Unlike DeleteKey() this does not save at once; that is left to CloseKey() or the destructor.
bool TRegistry::DeleteValue(const QString& name) {
    QSettings& store = writeStore();
    const QString full = groupFor(current_) + u'/' + escapeName(name);
    if (!store.contains(full)) return false;
    store.remove(full);
    return true;
}

std::optional<QString> TRegistry::TryReadString(const QString& name) const {
    const auto raw = rawValue(name);
    if (!raw || typeOf(*raw) != TRegDataType::rdString) return std::nullopt;
    return raw->mid(kString.size());
}

std::optional<int> TRegistry::TryReadInteger(const QString& name) const {
    const auto raw = rawValue(name);
    if (!raw) return std::nullopt;
    // Integers and booleans share one stored kind on the original platform.
    bool ok = false;
    int value = 0;
    // "bool:1" reads as 1. Other types, and digits that do not fit an int, leave ok false and give
    // nullopt.
    if (typeOf(*raw) == TRegDataType::rdInteger)
        value = raw->mid(kInteger.size()).toInt(&ok);
    else if (typeOf(*raw) == TRegDataType::rdBoolean)
        value = raw->mid(kBool.size()).toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<bool> TRegistry::TryReadBool(const QString& name) const {
    const auto value = TryReadInteger(name);
    if (!value) return std::nullopt;
    // A stored integer serves as well: "dw:5" reads as true.
    return *value != 0;
}

std::optional<QByteArray> TRegistry::TryReadBinaryData(const QString& name) const {
    const auto raw = rawValue(name);
    if (!raw || typeOf(*raw) != TRegDataType::rdBinary) return std::nullopt;
    // "bin:0aff" gives the bytes 0x0A and 0xFF; a bare "bin:" gives an empty array, which is not
    // the same as nullopt.
    return QByteArray::fromHex(raw->mid(kBinary.size()).toLatin1());
}

QString TRegistry::ReadString(const QString& name) const {
    return TryReadString(name).value_or(QString());
}

int TRegistry::ReadInteger(const QString& name) const {
    const auto v = TryReadInteger(name);
    if (!v) throw missing(name);
    return *v;
}

bool TRegistry::ReadBool(const QString& name) const {
    const auto v = TryReadBool(name);
    if (!v) throw missing(name);
    return *v;
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const {
    const auto v = TryReadBinaryData(name);
    if (!v) throw missing(name);
    return *v;
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    writeRaw(name, kString + value);
}

void TRegistry::WriteInteger(const QString& name, int value) {
    writeRaw(name, kInteger + QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value) {
    writeRaw(name, kBool + (value ? u'1' : u'0'));
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& value) {
    // Hex keeps zero bytes and line breaks out of the stored text, at two digits a byte.
    writeRaw(name, kBinary + QString::fromLatin1(value.toHex()));
}
