#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class QSettings;

// Raised by the Read* operations for a value that is missing or of another type.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class HKEY { CurrentUser, LocalMachine, ClassesRoot };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;
inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;

enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary, rdBoolean };

// The settings store that stands where the registry would be: key paths and
// value names as the program names them, kept in INI files, each value with
// its type. The current user's keys live in the user's configuration folder;
// machine-wide keys are read from the system scope first, then the user scope.
//
// A value whose stored type differs from the one asked for counts as missing:
// TryRead* give nullopt, Read* raise ERegistryException as for a missing value
// (ReadString gives an empty text). Windows read through TryRead* so that one
// bad value never stops the rest of a read.
class TRegistry {
public:
    explicit TRegistry(HKEY root = HKEY_CURRENT_USER);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);

    // An absolute key starts with "\"; any other key is below the open one.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    QString CurrentPath() const { return current_; }
    bool KeyExists(const QString& key) const;
    bool DeleteKey(const QString& key);

    bool ValueExists(const QString& name) const;
    TRegDataType GetDataType(const QString& name) const;
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;
    bool HasSubKeys() const { return !GetKeyNames().isEmpty(); }
    bool DeleteValue(const QString& name);

    std::optional<QString> TryReadString(const QString& name) const;
    std::optional<int> TryReadInteger(const QString& name) const;
    std::optional<bool> TryReadBool(const QString& name) const;
    std::optional<QByteArray> TryReadBinaryData(const QString& name) const;

    QString ReadString(const QString& name) const;
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    QByteArray ReadBinaryData(const QString& name) const;

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteBinaryData(const QString& name, const QByteArray& value);

    // Tests keep the store in a folder of their own ("user.ini", "system.ini").
    // An empty path restores the default locations.
    static void setStorageFolder(const QString& path);
    static QString userStoreFile();
    static QString systemStoreFile();

    // Escaping of one value name or key segment, so that "/" and "\" stay
    // inside the name.
    static QString escapeName(const QString& name);
    static QString unescapeName(const QString& name);

private:
    QString groupFor(const QString& keyPath) const;
    QString resolve(const QString& key) const;
    std::optional<QString> rawValue(const QString& name) const;
    void writeRaw(const QString& name, const QString& encoded);
    QSettings& writeStore() const;
    bool keyIn(QSettings& store, const QString& group) const;
    QStringList childNames(bool keys) const;

    HKEY root_;
    QString current_; // absolute key path without leading "\", "" when closed
    bool open_ = false;
    std::unique_ptr<QSettings> user_;
    std::unique_ptr<QSettings> system_;
};
