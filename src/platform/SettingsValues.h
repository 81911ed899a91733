#pragma once

// The kinds of values the program keeps in its settings store, and the key
// paths they live under. Each window declares every value it keeps once, with
// its name, its stored type and what a read gives when it is missing, and
// reads and writes through those declarations only.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

class TRegistry;

inline constexpr char MainSettingsKey[] = "\\SOFTWARE\\Bertolan\\Tarnik2";

// A key path under a root, joined at compile time: root, a backslash, then
// the subkey. SubkeyOf<SettingsSubkey(root, "name")> is the path as text.
template <std::size_t Size> struct TSettingsKeyPath {
    char Text[Size] = {};
};
template <std::size_t RootSize, std::size_t SubkeySize>
consteval TSettingsKeyPath<RootSize + SubkeySize> SettingsSubkey(const char (&root)[RootSize],
                                                                 const char (&subkey)[SubkeySize]) {
    TSettingsKeyPath<RootSize + SubkeySize> path;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < RootSize; ++i)
        path.Text[at++] = root[i];
    path.Text[at++] = '\\';
    for (std::size_t i = 0; i + 1 < SubkeySize; ++i)
        path.Text[at++] = subkey[i];
    return path;
}
template <TSettingsKeyPath Path> inline constexpr const char* SubkeyOf = Path.Text;
// The cabinet-base folders: string values "path0", "path1", ... without gaps.
inline constexpr const char* CabinetBasePathsKey = "\\SOFTWARE\\Bertolan\\Tarnik2\\dbpaths";
// The main window's view: its list columns and its rectangle.
inline constexpr const char* MainViewSettingsKey = "\\SOFTWARE\\Bertolan\\Tarnik2\\VisualSettings";
// The design products' own key, which may list document folders as the
// keys below do; the wardrobe scan reads it first.
inline constexpr const char* ProductManagerKey = "\\SOFTWARE\\Bertolan\\MANAGER\\";
// The document folders of the maker's products, one key a product: the text
// value "ile" counts the folders, the text values "0", "1", ... name them.
inline constexpr const char* ProductDocumentFolderKeys[] = {
    "\\SOFTWARE\\Bertolan\\MANAGER\\Kolvena6KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\Kolvena7KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\Kolvena8KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\Ormisto2KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\Ormisto3KatalogiDokumentow",
    "\\SOFTWARE\\Bertolan\\MANAGER\\Ormisto4KatalogiDokumentow",
};

// The maker's installation lists, as its installers keep them: under the
// current user one value per installation of the kitchen product (the name is
// the folder, the data an 8-byte date-time); under the machine and the user
// the text values VN and QDRO naming installation identifiers, and per
// identifier a subkey with the text value PATH, its folder.
inline constexpr const char* KitchenInstallationsKey = "\\SOFTWARE\\Bertolan\\Kolvena\\INSTALLATIONS";
inline constexpr const char* ProductInstallationsKey = "\\SOFTWARE\\Bertolan\\INSTALLATIONS";

namespace SettingsValue {

// A value stored with another type than its declaration counts as missing:
// the read takes the declared fallback (or reports it missing) and goes on.

// A check mark as the flag text "1" or "0"; any non-zero number reads as
// checked.
struct FlagText {
    QStringView name;
    bool fallback;
    // Missing or not a number: the fallback.
    bool read(const TRegistry& registry) const;
    std::optional<bool> readIfPresent(const TRegistry& registry) const;
    void write(TRegistry& registry, bool checked) const;
};

// A whole number kept as its decimal text.
struct NumberText {
    QStringView name;
    int fallback;
    // Missing or not a whole number: the fallback.
    int read(const TRegistry& registry) const;
    void write(TRegistry& registry, int value) const;
};

// A decimal number kept as text with the decimal separator of the user's
// locale; a text with another separator does not parse.
struct DecimalText {
    QStringView name;
    double fallback;
    // Missing or not parsable: the fallback.
    double read(const TRegistry& registry, const QString& decimalSeparator) const;
    void write(TRegistry& registry, double value, const QString& decimalSeparator) const;
};

struct Integer {
    QStringView name;
    std::optional<int> read(const TRegistry& registry) const;
    void write(TRegistry& registry, int value) const;
};

struct Boolean {
    QStringView name;
    std::optional<bool> read(const TRegistry& registry) const;
    void write(TRegistry& registry, bool value) const;
};

struct Text {
    QStringView name;
    std::optional<QString> read(const TRegistry& registry) const;
    void write(TRegistry& registry, const QString& value) const;
};

struct Binary {
    QStringView name;
    std::optional<QByteArray> read(const TRegistry& registry) const;
    void write(TRegistry& registry, const QByteArray& value) const;
};

} // namespace SettingsValue

// The folder each kind of file was last opened from or saved to, one text
// value a kind, so that a file dialog opens where the user keeps such files.
inline constexpr const char* FileDialogFoldersKey = "\\SOFTWARE\\Bertolan\\Tarnik2\\FileDialogs";
namespace FileDialogFolder {
inline constexpr SettingsValue::Text ProjectFiles{u"ProjectFiles"};
inline constexpr SettingsValue::Text TextImports{u"TextImports"};
inline constexpr SettingsValue::Text Workbooks{u"Workbooks"};
inline constexpr SettingsValue::Text AccessDatabases{u"AccessDatabases"};
inline constexpr SettingsValue::Text SawPlans{u"SawPlans"};
inline constexpr SettingsValue::Text Exports{u"Exports"};
inline constexpr SettingsValue::Text Lists{u"Lists"};
inline constexpr SettingsValue::Text Pictures{u"Pictures"};
inline constexpr SettingsValue::Text PdfFiles{u"PdfFiles"};
} // namespace FileDialogFolder

namespace KitchenProduct {
// The kitchen product's own fixed folder: the text value KitchenFolder of the
// program's key; missing or empty, the folder "meble" in the user's home. A
// folder that does not exist means the product is not installed there.
inline constexpr SettingsValue::Text FolderSetting{u"KitchenFolder"};
// Reads the value without creating the key.
QString Folder();
} // namespace KitchenProduct
