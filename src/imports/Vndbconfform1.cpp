/*
 * Runs one dialog whose list serves two jobs: editing the root folders of the bases, and picking
 * the user base. LoadPaths fills the list for the first job; ChooseUserBase borrows the same list
 * for the second, runs the dialog itself and then puts the folder entries back. Both jobs end in
 * done, where FormClose tells them apart by whether Button4 is hidden, writes the result to BazyVN
 * and has the bases rescanned. The add and remove buttons can already change BazyVN->UdbDir while
 * the window is open.
 */
#include "Vndbconfform1.h"

#include "AccessDatabase.h"
#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "ScreenFit.h"
#include "SettingsValues.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TForm13* Form13 = nullptr;

const QString TForm13::DefaultMark = QStringLiteral(" (DEFAULT)");

std::function<QString(QWidget*, const QString&)> TForm13::BrowseForFolder = [](QWidget* owner,
                                                                               const QString& title) {
    QString folder = QFileDialog::getExistingDirectory(owner, title, FileDialogs::StartFolder({}),
                                                       QFileDialog::ShowDirsOnly);
    // A lone "/" is left whole, or the root of the file system would turn into the empty text that
    // means the user cancelled.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
};

namespace {

QString withoutDefault(const QString& entry) {
    const qsizetype mark = entry.indexOf(TForm13::DefaultMark);
    return mark < 0 ? entry : entry.left(mark);
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString withoutSeparator(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Compares the texts only, without asking the disk: "C:/Bazy/" and "c:/bazy" are the same folder
// here.
bool sameFolder(const QString& a, const QString& b) {
    return withoutSeparator(a).compare(withoutSeparator(b), Qt::CaseInsensitive) == 0;
}

bool holdsFolder(const QStringList& folders, const QString& folder) {
    for (const QString& each : folders)
        if (sameFolder(each, folder)) return true;
    return false;
}

// The existing folders that the maker's products name as document folders.
QStringList documentFolders() {
    QStringList folders;
    TRegistry registry(HKEY_CURRENT_USER);
    for (const char* key : ProductDocumentFolderKeys) {
        const QString path = QString::fromLatin1(key);
        if (!registry.KeyExists(path) || !registry.OpenKeyReadOnly(path)) continue;
        // The value "ile" holds the count, and the folders are named "0" to count - 1. A missing
        // or unreadable count reads as 0, and a number without a usable folder is passed over
        // without ending the loop.
        const std::optional<QString> count = registry.TryReadString(QStringLiteral("ile"));
        const int n = count ? count->trimmed().toInt() : 0;
        for (int j = 0; j < n; ++j) {
            const std::optional<QString> folder = registry.TryReadString(QString::number(j));
            if (folder && !folder->isEmpty() && QFileInfo(*folder).isDir()) folders.append(*folder);
        }
        registry.CloseKey();
    }
    return folders;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and the focused one would
    // then take Enter away from Button2.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm13::TForm13() {
    // Without a translation object the window falls back to the built-in Polish captions.
    const bool translated = static_cast<bool>(TLUM);
    auto caption = [&](int number, const QString& builtIn) {
        return translated ? TLUM->Translate(number) : builtIn;
    };
    setWindowTitle(caption(319, QStringLiteral("Konfiguracja (sciezki katalogow)")));

    GroupBox1 = new QGroupBox(caption(320, QStringLiteral("\u015aciezki baz danych programu Kolvena")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button3 = button(GroupBox1, "Button3", caption(151, QStringLiteral("Dodaj")));
    Button4 = button(GroupBox1, "Button4", caption(321, QStringLiteral("Usu\u0144")));
    Button2 = button(this, "Button2", QStringLiteral("OK"));
    Button2->setDefault(true);
    // Every way of closing applies the list, so the button says it closes.
    Button1 = button(this, "Button1", caption(221, QStringLiteral("Zamknij")));

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(ListBox1);
    auto* edit = new QHBoxLayout;
    edit->addWidget(Button3);
    edit->addWidget(Button4);
    edit->addStretch();
    group->addLayout(edit);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(Button2);
    closing->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(closing);
    ScreenFit::Resize(this, 520, 320);

    connect(Button3, &QPushButton::clicked, this, &TForm13::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm13::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TForm13::Entries() const {
    QStringList entries;
    for (int i = 0; i < ListBox1->count(); ++i)
        entries.append(ListBox1->item(i)->text());
    return entries;
}

// Compares whole entries, the default mark included, unlike holdsFolder, which needs the mark
// stripped first.
bool TForm13::ListHolds(const QString& entry) const {
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->text().compare(entry, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Walks past every entry that sorts before or equal to the new one, so it relies on the list being
// in order already and puts equals last.
void TForm13::AddSorted(const QString& entry) {
    int row = 0;
    while (row < ListBox1->count() && Access::compareText(ListBox1->item(row)->text(), entry) <= 0)
        ++row;
    ListBox1->insertItem(row, entry);
}

void TForm13::LoadPaths() {
    ListBox1->clear();
    const QStringList documents = documentFolders();
    if (BazyVN) {
        for (const QString& root : BazyVN->BasePaths) {
            QString item = withoutDefault(root);
            // A root whose folder does not exist now is not listed, and since FormClose writes
            // BasePaths from the list, closing the window drops it there too.
            if (!QFileInfo(item).isDir()) continue;
            if (holdsFolder(BazyVN->InstallationFolders, item) || holdsFolder(documents, item))
                item += DefaultMark;
            if (!ListHolds(item)) AddSorted(item);
        }
    }
    SavedFolders.clear();
    LastUserBases.clear();
}

// UdbDir is set before the callback runs, so a listener that reads it from BazyVN finds the new
// folder.
void TForm13::SetUserBase(const QString& folder) {
    if (!BazyVN) return;
    BazyVN->UdbDir = folder;
    if (UserBaseChanged) UserBaseChanged(folder);
}

void TForm13::Button3Click() {
    const QString folder =
        BrowseForFolder ? BrowseForFolder(this, TLUM ? TLUM->Translate(322) + u':' : QString()) : QString();
    if (folder.isEmpty()) return;
    const QString entry = withSeparator(folder);
    // The marks are stripped before comparing, so that a folder already listed as a default counts
    // as a duplicate as well.
    QStringList listed;
    for (const QString& each : Entries())
        listed.append(withoutDefault(each));
    if (!QFileInfo(folder).isDir() || holdsFolder(listed, folder)) return;
    AddSorted(entry);
    const QString users = KitchenBase::Find(entry, KitchenBase::UserBaseFolder);
    // The entry has just been added, so a count below 2 means it is the only one; its user base,
    // when the folder exists, then becomes the current one.
    if (ListBox1->count() < 2 && !users.isEmpty() && QFileInfo(users).isDir()) {
        if (BazyVN) BazyVN->UdbDir = withSeparator(users);
        ListBox1->setCurrentRow(0);
    }
}

void TForm13::Button4Click() {
    const int k = ListBox1->currentRow();
    // Does nothing without a selection, where currentRow is -1, or on a default entry.
    if (k < 0 || ListBox1->item(k)->text().contains(DefaultMark)) return;
    // The text is copied first because the item is deleted next; takeItem hands its ownership to
    // the caller.
    const QString removed = ListBox1->item(k)->text();
    delete ListBox1->takeItem(k);
    if (k > 0)
        ListBox1->setCurrentRow(k - 1);
    else if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    // Goes on only when the removed root held the current user base; otherwise UdbDir stays valid
    // as it is.
    if (!BazyVN || !sameFolder(withSeparator(removed) + KitchenBase::UserBaseFolder, BazyVN->UdbDir)) return;
    if (ListBox1->count() == 0) {
        // "0" stands for no user base; ChooseUserBase tests for the same text before it looks for
        // a row to select.
        BazyVN->UdbDir = QStringLiteral("0");
        return;
    }
    ListBox1->setCurrentRow(0);
    const QString first = withoutDefault(ListBox1->item(0)->text());
    // The first remaining root takes over, with the mark cut off so that the path is built from
    // the plain folder.
    SetUserBase(withSeparator(KitchenBase::Path(first, KitchenBase::UserBaseFolder)));
}

void TForm13::ChooseUserBase() {
    // Kept with their marks, so that the entries can go back unchanged and in the same order after
    // the choice.
    SavedFolders = Entries();
    ListBox1->clear();
    if (BazyVN) {
        for (const TBazyVN::pli1& base : BazyVN->Bases)
            if (base.user) ListBox1->addItem(base.folder);
        if (BazyVN->UdbDir != QStringLiteral("0")) {
            for (int i = 0; i < ListBox1->count(); ++i) {
                // Looks for UdbDir anywhere within the entry, ignoring case, and the first match
                // wins; with no match no row is selected here.
                if (ListBox1->item(i)->text().contains(BazyVN->UdbDir, Qt::CaseInsensitive)) {
                    ListBox1->setCurrentRow(i);
                    break;
                }
            }
        }
    }
    // Hiding Button4 is also what switches FormClose to the user base choice, so it has to happen
    // before exec.
    Button3->hide();
    Button4->hide();
    setWindowTitle(TLUM ? TLUM->Translate(537) : QString());
    // Returns only after done has run FormClose on the list of user bases; restoring the folders
    // any earlier would make FormClose take a root folder for the chosen base.
    exec();
    LastUserBases = Entries();
    ListBox1->clear();
    ListBox1->addItems(SavedFolders);
    setWindowTitle(TLUM ? TLUM->Translate(319) : QStringLiteral("Konfiguracja (sciezki katalogow)"));
    // Showing the buttons again ends the choice mode, so the next close writes the root folders.
    Button3->show();
    Button4->show();
}

bool TForm13::ChoiceMode() const {
    // Asks isHidden because isVisible would also be false for a button whose window is not on
    // screen.
    return Button4->isHidden();
}

// FormClose comes first, while the list still holds what the user saw and exec has not yet
// returned to ChooseUserBase.
void TForm13::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TForm13::FormClose() {
    if (!BazyVN) return;
    if (!ChoiceMode()) {
        QStringList roots;
        for (const QString& entry : Entries())
            roots.append(withoutDefault(entry));
        // Set before the rescan, with the marks removed, so that BazyVN holds plain folder paths
        // by then.
        BazyVN->BasePaths = roots;
        // Copied before the rescan so that the callback can compare the old order sources with the
        // new ones.
        const QStringList before = BazyVN->OrderSources;
        BazyVN->RescanBases();
        if (BasesRescanned) BasesRescanned(before);
        return;
    }
    // With no user base to choose from, UdbDir stays as it was and nothing is rescanned.
    if (ListBox1->count() == 0) return;
    // Closing without a selection takes the first row, which also keeps currentItem below from
    // being null.
    if (ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
    SetUserBase(ListBox1->currentItem()->text());
    BazyVN->RescanBases();
}
