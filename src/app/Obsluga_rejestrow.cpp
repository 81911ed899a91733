/*
 * Moves the main window's settings between its controls and the registry, and finds the folders of
 * the cabinet bases. Writing and reading share the same value declarations; reading follows an
 * order of its own, because some commands it runs change other controls. The folder search fills
 * BazyVN->BasePaths from the installations and the stored paths, and WriteSettings() stores that
 * list again, so the list has to be built before settings are written. Registry errors that arrive
 * as exceptions are logged and returned as false by the reading, writing and path-list functions.
 */
#include "Obsluga_rejestrow.h"

#include "Codepage.h"
#include "FileAssociation.h"
#include "Folders.h"
#include "Logging.h"
#include "Mainform.h"
#include "Modul_bazvn.h"
#include "Registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <set>
#include <utility>

namespace {

using namespace MainSettings;

QString mainKey() {
    return QString::fromLatin1(MainSettingsKey);
}

// Writes through the declarations and notes each name when asked to.
class Writer {
public:
    Writer(TRegistry& registry, QStringList* written) : registry_(registry), written_(written) {}
    // The further arguments go to the declaration's own write(), since some values need more than
    // one, as the kerf does with its decimal separator. The name is noted after the write, so a
    // write that throws is not listed.
    template <typename Value, typename... Args> void operator()(const Value& value, Args&&... args) {
        value.write(registry_, std::forward<Args>(args)...);
        if (written_) written_->append(value.name.toString());
    }

private:
    TRegistry& registry_;
    QStringList* written_;
};

// 1, 2 or 3 for the first checked of three items (menu items or radio
// buttons), else 0.
template <typename Item> int firstChecked(Item* first, Item* second, Item* third) {
    // The order decides if several are checked: with the first and the third checked the result is
    // 1.
    if (first->isChecked()) return 1;
    if (second->isChecked()) return 2;
    if (third->isChecked()) return 3;
    return 0;
}

// A stored choice of 1, 2 or 3 checks that item and runs its command, as a
// user's click would; a missing value or any other number changes nothing.
template <typename Item>
void choose(TForm1& form, std::optional<int> stored,
            const std::array<std::pair<Item*, void (TForm1::*)()>, 3>& choices) {
    // A missing value becomes 0 and is refused by the range check, like a stored 4. A valid 2
    // picks entry 1 of the array.
    const int choice = stored.value_or(0);
    if (choice < 1 || choice > 3) return;
    const auto& [item, command] = choices[size_t(choice - 1)];
    // Checking an item in code does not send the signal of a click, so the command is called
    // explicitly, and after the check mark, so that it finds the new state.
    item->setChecked(true);
    (form.*command)();
}

QString chosenCabinetBase(const TForm1& form) {
    for (QAction* item : form.DostpneBazyDanych1->actions())
        if (item->isChecked()) return item->text();
    // With no base checked an empty text is stored.
    return QString();
}

void writeMainValues(TRegistry& registry, const TForm1& f, QStringList* written) {
    Writer w(registry, written);
    w(Name, f.windowTitle());
    w(Odpady1, f.Move_odpady->isChecked());
    w(Odpady2, f.Move_odpady1->isChecked());
    w(Odpady3, f.Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked());
    w(Odpady4, f.Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
    w(Odpady_szer, f.MinOffcutWidth);
    w(Odpady_dl, f.MinOffcutLength);
    w(Kontrola_materialow, f.kontr_mat1->isChecked());
    w(DomyslneSortowanieFormatek, f.DomyslnieGrupujFormatki1->isChecked());
    w(Sortowanie_arkuszy, f.sort_a->isChecked());
    // The separator given here has to be the one used for reading, or the fraction could not be
    // read back.
    w(Rzaz, f.GetKerf(), f.LocaleDecimalSeparator);
    w(GruboscOkleiny, f.GetBorderThickness());
    w(FrezWstepny, f.GetBorderInitialCut());
    w(MAL, TForm1::EditInteger(f.Amargin_l));
    w(MAP, TForm1::EditInteger(f.Amargin_p));
    w(MAG, TForm1::EditInteger(f.Amargin_g));
    w(MAD, TForm1::EditInteger(f.Amargin_d));
    w(FAL, TForm1::EditInteger(f.Fmargin_l));
    w(FAP, TForm1::EditInteger(f.Fmargin_p));
    w(FAG, TForm1::EditInteger(f.Fmargin_g));
    w(FAD, TForm1::EditInteger(f.Fmargin_d));
    w(REMEMBER, f.RememberElemParams1->isChecked());
    // The same check box as Odpady4, under a second name. readMainValues() reads this one first
    // and lets Odpady4 win if it is present.
    w(ELEMENTSOUT, f.Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
    // Written as 0 whatever the window shows, so a value set from elsewhere, which makes the test
    // command visible, lasts only until the next write.
    w(tryb_testu, 0);
    w(AutoMagazyn, f.Automatyczniepobierajarkuszezmagazynu1->isChecked());
    w(OpcjeAutoMagazynu, firstChecked(f.TnijTylkoOdpady, f.TnijTylkoFabryczne, f.PreferujOdpady));
    w(WyborStruktury, firstChecked(f.Wzdu1, f.Wszerz1, f.Brak1));
    w(WybranaBazaSzafek, chosenCabinetBase(f));
    // The advanced mode is stored as 0.
    w(RodzajOptymalizacji, firstChecked(f.RadioButton1, f.RadioButton2, f.RadioButton3));
}

// The folders are stored as the user or the scan gave them: a path is never
// changed in case, so that it opens again on a case-sensitive file system.
void writeCabinetBasePaths(TRegistry& registry) {
    // The key is removed whole before writing. If five paths were stored and three remain, path3
    // and path4 would otherwise survive, and BuildBasePathList() would bring them back.
    const QString key = QString::fromLatin1(CabinetBasePathsKey);
    if (registry.KeyExists(key)) registry.DeleteKey(key);
    if (!registry.OpenKey(key, true)) return;
    if (BazyVN) {
        // Numbered from 0 without gaps, because the reader stops at the first missing number.
        for (qsizetype i = 0; i < BazyVN->BasePaths.size(); ++i)
            registry.WriteString(QStringLiteral("path") + QString::number(i), BazyVN->BasePaths[i]);
    }
    registry.CloseKey();
}

void setCheckedFromFlag(QAction* item, const FlagText& value, const TRegistry& registry) {
    item->setChecked(value.read(registry));
}

void setEditFromNumber(QLineEdit* edit, const NumberText& value, const TRegistry& registry) {
    // A changed text runs the edit's change handler, as a user's edit would.
    edit->setText(QString::number(value.read(registry)));
}

// The order of the reads matters: commands run in the middle change controls that were set before
// them, so the values that must prevail are read last.
void readMainValues(const TRegistry& registry, TForm1& f) {
    setCheckedFromFlag(f.Move_odpady, Odpady1, registry);
    setCheckedFromFlag(f.Move_odpady1, Odpady2, registry);
    f.MinOffcutWidth = Odpady_szer.read(registry);
    f.MinOffcutLength = Odpady_dl.read(registry);
    setCheckedFromFlag(f.kontr_mat1, Kontrola_materialow, registry);
    setCheckedFromFlag(f.sort_a, Sortowanie_arkuszy, registry);
    f.Uruchomproceduretestujaca1->setVisible(tryb_testu.read(registry) != 0);
    // The check mark only: the parts already listed are not merged here.
    setCheckedFromFlag(f.DomyslnieGrupujFormatki1, DomyslneSortowanieFormatek, registry);
    // Comes after both minimum offcut sizes are read, since the caption has to show the new ones.
    f.UpdateMinOffcutCaption();

    f.SetKerf(float(Rzaz.read(registry, f.LocaleDecimalSeparator)));
    // A missing value puts 0 into the edit instead of leaving its old text.
    f.EditBorderParametersThickness->setText(QString::number(GruboscOkleiny.read(registry).value_or(0)));
    f.EditBorderParametersInitialCut->setText(QString::number(FrezWstepny.read(registry).value_or(0)));

    setEditFromNumber(f.Amargin_l, MAL, registry);
    setEditFromNumber(f.Amargin_p, MAP, registry);
    setEditFromNumber(f.Amargin_g, MAG, registry);
    setEditFromNumber(f.Amargin_d, MAD, registry);
    setEditFromNumber(f.Fmargin_l, FAL, registry);
    setEditFromNumber(f.Fmargin_p, FAP, registry);
    setEditFromNumber(f.Fmargin_g, FAG, registry);
    setEditFromNumber(f.Fmargin_d, FAD, registry);

    f.RememberElemParams1->setChecked(REMEMBER.read(registry).value_or(false));
    f.Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(
        ELEMENTSOUT.read(registry).value_or(false));

    // The stock command sets the take-off items and the offcut targets; the
    // values read after it (Odpady3, Odpady4) win over what it set.
    if (const std::optional<bool> automatic = AutoMagazyn.read(registry)) {
        f.Automatyczniepobierajarkuszezmagazynu1->setChecked(*automatic);
        // Called directly, because setChecked() does not trigger the action. With no stored value
        // neither the mark nor the command is touched.
        f.Automatyczniepobierajarkuszezmagazynu1Click();
    }
    choose<QAction>(f, OpcjeAutoMagazynu.read(registry),
                    {{{f.TnijTylkoOdpady, &TForm1::TnijTylkoOdpadyClick},
                      {f.TnijTylkoFabryczne, &TForm1::TnijTylkoFabryczneClick},
                      {f.PreferujOdpady, &TForm1::PreferujOdpadyClick}}});
    choose<QAction>(f, WyborStruktury.read(registry),
                    {{{f.Wzdu1, &TForm1::Wzdu1Click},
                      {f.Wszerz1, &TForm1::Wszerz1Click},
                      {f.Brak1, &TForm1::Brak1Click}}});
    // The text has to match exactly, including case. If the stored base is no longer in the menu,
    // the current choice stays.
    if (const std::optional<QString> base = WybranaBazaSzafek.read(registry)) {
        for (QAction* item : f.DostpneBazyDanych1->actions()) {
            if (item->text() == *base) {
                f.SelectCabinetBaseItem(item);
                break;
            }
        }
    }
    choose<QRadioButton>(f, RodzajOptymalizacji.read(registry),
                         {{{f.RadioButton1, &TForm1::RadioButton1Click},
                           {f.RadioButton2, &TForm1::RadioButton2Click},
                           {f.RadioButton3, &TForm1::RadioButton3Click}}});

    setCheckedFromFlag(f.Automatyczniezdejmujzmagazynuwykorzystanearkusze1, Odpady3, registry);
    // Only a value that is present is applied. Without it the box keeps what ELEMENTSOUT and the
    // stock command made of it.
    if (const std::optional<bool> partsOff = Odpady4.readIfPresent(registry))
        f.Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(*partsOff);
}

} // namespace

bool WriteSettings() {
    return WriteSettings(nullptr);
}

// Returns false without a main window or after an exception. A main key that does not open only
// skips its values: the paths are still written and the result is true. Names noted before an
// exception stay in the list.
bool WriteSettings(QStringList* written) {
    if (!Form1) return false;
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKey(mainKey(), true)) {
            writeMainValues(registry, *Form1, written);
            registry.CloseKey();
        }
        writeCabinetBasePaths(registry);
        return true;
    } catch (const std::exception& error) {
        OutputDebugString(QStringLiteral("WriteSettings: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

bool ReadSettings() {
    if (!Form1) return false;
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        // Opening with true creates a missing key, so after this call the key no longer shows
        // whether the program has run before. WriteDefaultSettingsOnFirstRun() therefore has to
        // come first. A key that does not open leaves the controls as they are and still counts as
        // success.
        if (!registry.OpenKey(mainKey(), true)) return true;
        readMainValues(registry, *Form1);
        registry.CloseKey();
        return true;
    } catch (const std::exception& error) {
        OutputDebugString(QStringLiteral("ReadSettings: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

// The two boxes are checked at each call, not only on a first run; a later ReadSettings() replaces
// them with the stored values. Only the writing depends on the missing key.
void WriteDefaultSettingsOnFirstRun() {
    if (!Form1) return;
    Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(true);
    Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(true);
    bool exists;
    {
        // The inner block ends this registry object before WriteSettings() opens its own.
        TRegistry registry(HKEY_CURRENT_USER);
        exists = registry.KeyExists(mainKey());
    }
    if (!exists) WriteSettings();
}

// --- Installations and the project file type ---------------------------------

namespace {

// Opens an existing key for reading; a missing key is not created.
bool openExisting(TRegistry& registry, const QString& key) {
    // The existence test comes first, so a missing key ends the expression without an attempt to
    // open it.
    return registry.KeyExists(key) && registry.OpenKeyReadOnly(key);
}

bool holdsKitchenProduct(const QString& folder) {
    // Entries of removed installations stay in the registry, so the folder and the library in it
    // are checked on disk.
    return QFileInfo(folder).isDir() && !Folders::entryPath(folder, QStringLiteral("Sorvinel.dll")).isEmpty();
}

// Texts in ascending order of their code-page bytes, exact duplicates once.
struct ByteOrder {
    bool operator()(const QString& a, const QString& b) const {
        // Different texts can encode to the same bytes when the code page lacks a character. The
        // second comparison keeps them apart; otherwise the set would take them for duplicates and
        // drop one.
        const int bytes = Codepage::compareBytes(Codepage::encode(a), Codepage::encode(b));
        return bytes != 0 ? bytes < 0 : a < b;
    }
};
using TextSet = std::set<QString, ByteOrder>;

void addNonEmpty(TextSet& set, const std::optional<QString>& text) {
    if (text && !text->isEmpty()) set.insert(*text);
}

void addUnlessListed(QStringList& list, const QString& folder) {
    // The comparison ignores case, so C:\Bases and c:\bases count as one folder, and the spelling
    // added first is kept.
    if (!list.contains(folder, Qt::CaseInsensitive)) list.append(folder);
}

} // namespace

// In this key the value names are the folders and the data holds a date-time as a double. The
// folder with the highest number wins among those that still hold the product; the result is empty
// if none qualifies.
QString FindKitchenInstallation() {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!openExisting(registry, QString::fromLatin1(KitchenInstallationsKey))) return QString();
    QString chosen;
    double latest = 0.0;
    for (const QString& folder : registry.GetValueNames()) {
        if (!holdsKitchenProduct(folder)) continue;
        // A value that is no 8-byte date-time tells nothing about its age.
        const std::optional<QByteArray> data = registry.TryReadBinaryData(folder);
        if (!data || data->size() != qsizetype(sizeof(double))) continue;
        double stamp;
        // Copied byte by byte, because the data of a byte array need not be aligned for a double.
        std::memcpy(&stamp, data->constData(), sizeof stamp);
        // The empty test lets the first usable folder in even with a stamp of 0 or below. After
        // that 45000.5 replaces 45000.25, while an equal stamp keeps the folder found earlier.
        if (chosen.isEmpty() || stamp > latest) {
            chosen = folder;
            latest = stamp;
        }
    }
    return chosen;
}

// Works in two steps for each registry root: it collects product identifiers from the main key,
// then reads the folder from the subkey named after each one. The sets drop duplicates and give
// the result a fixed order.
QStringList FindProductInstallations() {
    TextSet identifiers;
    TextSet folders;
    const QString key = QString::fromLatin1(ProductInstallationsKey);
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        TRegistry registry(root);
        if (!openExisting(registry, key)) continue;
        addNonEmpty(identifiers, registry.TryReadString(QStringLiteral("VN")));
        addNonEmpty(identifiers, registry.TryReadString(QStringLiteral("QDRO")));
        registry.CloseKey();
        // The set is kept across both roots, so an identifier found under the local machine is
        // also looked up under the current user, provided the main key exists there.
        for (const QString& identifier : identifiers) {
            // The identifier stays one key name, whatever it holds.
            if (!openExisting(registry, key + u'\\' + TRegistry::escapeName(identifier))) continue;
            addNonEmpty(folders, registry.TryReadString(QStringLiteral("PATH")));
            registry.CloseKey();
        }
    }
    return QStringList(folders.begin(), folders.end());
}

// Rebuilds the list from scratch, in the order kitchen product, latest kitchen installation, other
// products, stored paths. After an exception the folders found so far stay in the list, although
// the result is false.
bool BuildBasePathList() {
    if (!BazyVN) return false;
    QStringList& list = BazyVN->BasePaths;
    list.clear();
    try {
        // Folders keep the case they were given in, so that they open on a
        // case-sensitive file system; only the look-ups ignore it.
        const QString kitchen = KitchenProduct::Folder();
        if (!Folders::entryPath(kitchen, QStringLiteral("Kolvena.dll")).isEmpty()) list.append(kitchen);
        const QString installation = FindKitchenInstallation();
        if (!installation.isEmpty()) list.append(installation);
        for (const QString& folder : FindProductInstallations())
            addUnlessListed(list, folder);
        TRegistry registry(HKEY_CURRENT_USER);
        if (openExisting(registry, QString::fromLatin1(CabinetBasePathsKey))) {
            for (int i = 0;; ++i) {
                const std::optional<QString> folder =
                    registry.TryReadString(QStringLiteral("path") + QString::number(i));
                // The first missing number ends the list: with path0, path1 and path3 stored, only
                // the first two are read.
                if (!folder) break;
                addUnlessListed(list, *folder);
            }
        }
        return true;
    } catch (const std::exception& error) {
        OutputDebugString(QStringLiteral("BuildBasePathList: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

bool RegisterProjectFileType() {
    QString error;
    // The path of the running program is registered, so a program moved to another folder has to
    // register again. A failure is logged and returned, without a message to the user.
    const bool registered = FileAssociation::registerProjectFileType(
        QCoreApplication::applicationFilePath(), QStringLiteral("Tarnik4"),
        QStringLiteral("Projekty Tarnik v.2"), &error);
    if (!registered) OutputDebugString(QStringLiteral("RegisterProjectFileType: ") + error);
    return registered;
}
