// The built-in wardrobes of the design products' projects: the scan of the
// document folders for projects whose wardrobes left their part and sheet
// files in an installation, the lists the wardrobe import window shows, and
// the import of one wardrobe into the project.

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Logging.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "Utilfunctions.h"
#include "dat_files_reading/Class_storagefile.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace {

constexpr int WardrobeItemText = 417;

// The design products' key first, then each product's own.
QStringList wardrobeDocumentKeys() {
    QStringList keys{QString::fromLatin1(ProductManagerKey)};
    for (const char* key : ProductDocumentFolderKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

// The "SzafyWnekowe/rozkroj" folder of a root, its fixed names in any
// letter case; empty when there is none.
QString wardrobeFolder(const QString& root) {
    const QString wardrobes = Folders::entryPath(root, QStringLiteral("SzafyWnekowe"));
    return wardrobes.isEmpty() ? QString() : Folders::entryPath(wardrobes, QStringLiteral("rozkroj"));
}

// The file of that name in folder; empty when it is not there.
QString wardrobeFile(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return QString();
    const QString file = Folders::entryPath(folder, name);
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

// The label and the number in place of the text's two "%s" marks.
QString wardrobeItemText(int number, const QString& label) {
    QString text = UserText(WardrobeItemText);
    for (const QString& value : {QString::number(number), label}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

QStringList TBazyVN::DocumentFolders(const QString& key) {
    TRegistry registry(HKEY_CURRENT_USER);
    QStringList folders;
    if (!registry.KeyExists(key) || !registry.OpenKeyReadOnly(key)) return folders;
    if (registry.ValueExists(QStringLiteral("ile"))) {
        bool ok = false;
        const int n = registry.TryReadString(QStringLiteral("ile")).value_or(QString()).trimmed().toInt(&ok);
        for (const int j : PresentFolderNumbers(registry, ok ? n : 0))
            folders.append(registry.TryReadString(QString::number(j)).value_or(QString()));
    }
    registry.CloseKey();
    return folders;
}

QStringList TBazyVN::WardrobeProjectFiles(const QString& folder) {
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList({QStringLiteral("*.dat")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void TBazyVN::ScanWardrobeProjects(const QStringList& roots, const TWardrobeScanReport& report) {
    WardrobeProjects.clear();
    const QStringList keys = wardrobeDocumentKeys();
    int total = 0;
    for (const QString& key : keys)
        for (const QString& folder : DocumentFolders(key))
            total += static_cast<int>(WardrobeProjectFiles(folder).size());
    if (report.ShowProgress) report.ShowProgress(true, total);
    for (const QString& key : keys) {
        if (Closing()) return;
        for (const QString& folder : DocumentFolders(key)) {
            for (const QString& name : WardrobeProjectFiles(folder)) {
                const QString path = QDir(folder).filePath(name);
                if (!QFileInfo(path).isFile()) continue;
                // One project that cannot be read leaves the others to be read.
                try {
                    ImportWardrobeProject(path, roots);
                } catch (const std::exception& e) {
                    OutputDebugString(path + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
                }
                if (!Closing() && report.StepProgress) report.StepProgress();
            }
        }
    }
    if (!Closing() && report.ShowProgress) report.ShowProgress(false, -1);
}

void TBazyVN::ImportWardrobeProject(const QString& path, const QStringList& roots) {
    const auto written = static_cast<int64_t>(FileWriteTime64(path));
    const TStorageFile file(path);
    QString name = file.Value(QStringLiteral("NAZWARYSUNKU"));
    if (name.isEmpty()) name = QFileInfo(path).completeBaseName();
    TProjektZSzafami project{
        FileDateText(path), written, name, path, file.Value(QStringLiteral("NPROJEKTANTA")), {}};
    bool ok = false;
    int count = file.Value(QStringLiteral("SzafyRCount")).trimmed().toInt(&ok);
    // Beyond the file's own lines a label can only be missing: a count far
    // beyond them would only repeat one wardrobe, and take ages doing it.
    count = ok ? std::min(count, static_cast<int>(file.Properties.size())) : 0;
    QStringList folders;
    for (const QString& root : roots)
        folders.append(wardrobeFolder(root));
    for (int n = 0; n < count; ++n) {
        const QString label = file.Value(QStringLiteral("SzafyR") + QString::number(n));
        const QString stem = name + u'_' + label;
        // Names from the project file stay inside the wardrobe folder.
        if (!Folders::isSafeFileName(stem)) {
            OutputDebugString(path + QStringLiteral(": wardrobe name refused: ") + stem);
            continue;
        }
        for (const QString& folder : folders) {
            const QString parts = wardrobeFile(folder, stem + QStringLiteral("_base.csv"));
            const QString sheets = wardrobeFile(folder, stem + QStringLiteral("_mag.csv"));
            if (parts.isEmpty() || sheets.isEmpty()) continue;
            project.Wardrobes.push_back({label, parts, sheets});
            break;
        }
    }
    if (!project.Wardrobes.empty()) WardrobeProjects[path.toLower()] = std::move(project);
}

void TBazyVN::FillWardrobeProjectList(QTreeWidget* list) {
    if (!list || Closing()) return;
    for (const auto& [key, project] : WardrobeProjects)
        list->addTopLevelItem(WardrobeProjectRow(project));
}

QTreeWidgetItem* TBazyVN::WardrobeProjectRow(const TProjektZSzafami& project) {
    return new QTreeWidgetItem({project.Name, project.Designer, project.Path, project.DateText});
}

void TBazyVN::FillWardrobeList(QListWidget* list, const QString& path) {
    list->clear();
    const auto found = WardrobeProjects.find(path.toLower());
    if (found == WardrobeProjects.end()) return;
    const auto& wardrobes = found->second.Wardrobes;
    for (size_t i = 0; i < wardrobes.size(); ++i) {
        auto* item = new QListWidgetItem(wardrobeItemText(static_cast<int>(i) + 1, wardrobes[i].Label), list);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
}

void TBazyVN::ImportWardrobe(const QString& path, int index) {
    const auto found = WardrobeProjects.find(path.toLower());
    if (found == WardrobeProjects.end() || index < 0) return;
    const auto& wardrobes = found->second.Wardrobes;
    if (static_cast<size_t>(index) >= wardrobes.size()) return;
    const TSzafaZProjektu& wardrobe = wardrobes[static_cast<size_t>(index)];
    // A cancelled substitution leaves the project as it was, sheets too.
    if (ImportWardrobeParts && !ImportWardrobeParts(wardrobe.PartsFile)) return;
    if (ImportWardrobeSheets) ImportWardrobeSheets(wardrobe.SheetsFile);
}
