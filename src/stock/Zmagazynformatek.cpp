/*
 * Runs the window that moves parts between the parts stock, kept in a file, and the project's part
 * list. Showing it loads the file and takes backups of both lists; moves, edits and deletions then
 * change the lists in memory and set Changed. Closing asks whether to keep the changes: yes writes
 * the file, no restores both backups, cancel keeps the window open. The rows carry positions in
 * the lists, so the views are filled again after each change. A file that failed to load blocks
 * changes to the stock and saving until a later load succeeds.
 */
#include "Zmagazynformatek.h"

#include "Magazynform.h"
#include "Odliczanie_liczby.h"
#include "ScreenFit.h"
#include "StockHost.h"
#include "StockListView.h"

#include "StockForms.h"

#include "model/Class_tlumaczenie.h"

#include "model/PartListFile.h"
#include "model/RecordStream.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Messages.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TForm16* Form16 = nullptr;

namespace {

const int kColumnTexts[] = {57, 46, 48, 47, 49, 117, 60, 50, 57};

// The part list sort key of a column; 0 for none.
int sortKeyOf(int column) {
    // The list's sort keys do not follow the column order: column 2, the length, has key 3 and
    // column 3, the width, has key 2. The columns for position, grain, edges and index do not
    // sort.
    switch (column) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

void addAbsent(QStringList& list, const QString& text) {
    // Differences in case do not count and the first spelling stays: with "Buk" in the list, "BUK"
    // is not added.
    if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

} // namespace

TForm16::TForm16(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form16"));
    auto* toolBar = new QToolBar(this);
    AddBoardButton = StockForms::ToolButton(toolBar, "AddBoardButton");
    EditBoardButton = StockForms::ToolButton(toolBar, "EditBoardButton");
    DeleteBoardButton = StockForms::ToolButton(toolBar, "DeleteBoardButton");
    MagazynLabel = new QLabel(this);
    auto* stockView = new TStockListView(this);
    ViewMagazyn = stockView;
    ViewMagazyn->setObjectName(QStringLiteral("ViewMagazyn"));
    SelectAllWarehouseButton = StockForms::PushButton(this, "SelectAllWarehouseButton", QStringLiteral("*"));
    PrzeniesDoProjektu = StockForms::PushButton(this, "PrzeniesDoProjektu", QStringLiteral("\u25BC"));
    ProjectLabel = new QLabel(this);
    auto* projectView = new TStockListView(this);
    ViewProjekt = projectView;
    // Parts move only when a drag out of one list is dropped on the other.
    stockView->DropSource = projectView;
    // A drop runs the same handler as the move button, so dragging asks for the count, renames and
    // merges just as a click does.
    stockView->Dropped = [this] { PrzeniesDoMagazynuClick(); };
    projectView->DropSource = stockView;
    projectView->Dropped = [this] { PrzeniesDoProjektuClick(); };
    ViewProjekt->setObjectName(QStringLiteral("ViewProjekt"));
    ChangeNameGroup = new QGroupBox(this);
    // Radio buttons with the same parent exclude each other, so the common group box is what makes
    // these three one choice.
    RadioZostaw = new QRadioButton(ChangeNameGroup);
    RadioZostaw->setObjectName(QStringLiteral("RadioZostaw"));
    RadioPoprzedz = new QRadioButton(ChangeNameGroup);
    RadioPoprzedz->setObjectName(QStringLiteral("RadioPoprzedz"));
    EditPoprzedz = new QLineEdit(ChangeNameGroup);
    EditPoprzedz->setObjectName(QStringLiteral("EditPoprzedz"));
    RadioZamien = new QRadioButton(ChangeNameGroup);
    RadioZamien->setObjectName(QStringLiteral("RadioZamien"));
    EditZamien = new QLineEdit(ChangeNameGroup);
    EditZamien->setObjectName(QStringLiteral("EditZamien"));
    SelectAllProjectButton = StockForms::PushButton(this, "SelectAllProjectButton", QStringLiteral("*"));
    PrzeniesDoMagazynu = StockForms::PushButton(this, "PrzeniesDoMagazynu", QStringLiteral("\u25B2"));
    CloseButton = StockForms::PushButton(this, "CloseButton", QString());
    // The other push buttons have auto-default switched off, so Enter goes to this one.
    CloseButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto* stockBar = new QHBoxLayout;
    stockBar->addWidget(MagazynLabel, 1);
    stockBar->addWidget(SelectAllWarehouseButton);
    stockBar->addWidget(PrzeniesDoProjektu);
    layout->addLayout(stockBar);
    layout->addWidget(ViewMagazyn, 1);
    auto* names = new QGridLayout(ChangeNameGroup);
    names->addWidget(RadioZostaw, 0, 0);
    names->addWidget(RadioPoprzedz, 1, 0);
    names->addWidget(EditPoprzedz, 1, 1);
    names->addWidget(RadioZamien, 2, 0);
    names->addWidget(EditZamien, 2, 1);
    layout->addWidget(ChangeNameGroup);
    auto* projectBar = new QHBoxLayout;
    projectBar->addWidget(ProjectLabel, 1);
    projectBar->addWidget(SelectAllProjectButton);
    projectBar->addWidget(PrzeniesDoMagazynu);
    layout->addLayout(projectBar);
    layout->addWidget(ViewProjekt, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    ScreenFit::Resize(this, 900, 640);

    // The column count comes from the title table, so a column added there also needs its text in
    // FillViews and, if it is to sort, its key in sortKeyOf.
    for (QTreeWidget* view : {ViewMagazyn, ViewProjekt})
        StockForms::SetUpListView(view, int(std::size(kColumnTexts)));

    connect(AddBoardButton, &QToolButton::clicked, this, &TForm16::EditPart);
    connect(EditBoardButton, &QToolButton::clicked, this, &TForm16::EditPart);
    // Only the stock list reacts to a double click; project parts cannot be edited from this
    // window.
    StockForms::OnDoubleClick(ViewMagazyn, [this] { EditPart(); });
    connect(DeleteBoardButton, &QToolButton::clicked, this, &TForm16::DeleteBoardButtonClick);
    connect(PrzeniesDoMagazynu, &QPushButton::clicked, this, &TForm16::PrzeniesDoMagazynuClick);
    connect(PrzeniesDoProjektu, &QPushButton::clicked, this, &TForm16::PrzeniesDoProjektuClick);
    connect(SelectAllWarehouseButton, &QPushButton::clicked, this, [this] {
        ViewMagazyn->setFocus();
        ViewMagazyn->selectAll();
    });
    connect(SelectAllProjectButton, &QPushButton::clicked, this, [this] {
        ViewProjekt->setFocus();
        ViewProjekt->selectAll();
    });
    connect(ViewMagazyn->header(), &QHeaderView::sectionClicked, this, &TForm16::ViewMagazynColumnClick);
    connect(ViewProjekt->header(), &QHeaderView::sectionClicked, this, &TForm16::ViewProjektColumnClick);
    connect(ViewMagazyn, &QTreeWidget::itemSelectionChanged, this, &TForm16::UpdateButtons);
    connect(ViewProjekt, &QTreeWidget::itemSelectionChanged, this, &TForm16::UpdateButtons);
    // Goes through reject and so through done, where the question about unsaved changes is asked.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    ApplyCaptions();
}

TForm16::~TForm16() {
    // The global pointer is cleared only if it still points to this window, so another instance
    // that has taken it over keeps it.
    if (Form16 == this) Form16 = nullptr;
}

QString TForm16::PartsStockFilePath() {
    return Folders::DataPath(QStringLiteral("baza_danych/magazyn_formatek.dat"));
}

// Without a host the window works on its own empty project list, so the other methods need no null
// check to reach the project parts.
ListaFormatek& TForm16::projectParts() {
    return Host ? Host->ProjectPartList() : ownProject_;
}

// --- The file ----------------------------------------------------------------------

QByteArray TForm16::FileBytes(const ListaFormatek& parts) {
    QByteArray bytes;
    // The layout is a 32-bit count followed by the records one after another; ReadFileBytes
    // expects the same order, so both have to change together.
    ByteWriter::appendInt32(bytes, qint32(parts.Count()));
    for (const formatka& part : parts.Parts)
        WriteRecord(part, bytes);
    return bytes;
}

bool TForm16::ReadFileBytes(const QByteArray& bytes, ListaFormatek& parts, QString& why) {
    ByteReader in(bytes);
    qint32 count = 0;
    if (!in.readInt32(count)) {
        why = QStringLiteral("the file ends before its count");
        return false;
    }
    // The count must match what the file holds before anything is read.
    if (!in.holds(count, PartListFile::PartRecordSize)) {
        why = QStringLiteral("the count %1 does not match the file's length of %2 bytes")
                  .arg(count)
                  .arg(bytes.size());
        return false;
    }
    // The records go into a local list first. A failure halfway leaves parts as it was, and why
    // tells the caller the reason.
    ListaFormatek read;
    const ReadStatus status = LoadFromStream(read, count, in, true, true);
    if (!status) {
        why = status.detail;
        return false;
    }
    parts = std::move(read);
    return true;
}

bool TForm16::LoadFile() {
    QFile file(PartsStockFilePath());
    // No file yet: the stock is empty until the first save makes one.
    if (!file.exists()) {
        // Clears what an earlier showing may have left in memory, and lifts the block of an
        // earlier failed load.
        StockParts.Clear();
        loadFailed_ = false;
        return true;
    }
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else if (ReadFileBytes(file.readAll(), StockParts, why)) {
        loadFailed_ = false;
        return true;
    }
    // Stays set until a later load succeeds. StockParts still holds its former content here, and
    // FormShow clears it.
    loadFailed_ = true;
    Messages::show({UserText(484) + QStringLiteral(" ") + file.fileName() + QStringLiteral(": ") + why,
                    UserText(3), Messages::Icon::Error, Messages::Ok},
                   this);
    return false;
}

bool TForm16::SaveFile() {
    const QString path = PartsStockFilePath();
    // A file that could not be read is never overwritten: the list in memory does not hold its
    // parts, and saving would lose them.
    if (loadFailed_) {
        Messages::show({UserText(499), UserText(3), Messages::Icon::Error, Messages::Ok}, this);
        return false;
    }
    QString error;
    // A part with a quantity beyond the limit stops the save before the file is touched, and the
    // message then gives that part's text as the reason.
    if (const Plyta* beyond = FirstBeyondMaxQuantity(StockParts))
        error = BeyondMaxQuantityText(*beyond);
    else if (AtomicFile::write(path, FileBytes(StockParts), &error))
        return true;
    Messages::show({QStringLiteral("Creating file ") + path + QStringLiteral(" failed: ") + error,
                    UserText(3), Messages::Icon::Error, Messages::Ok},
                   this);
    return false;
}

// --- Lifecycle ------------------------------------------------------------------------

void TForm16::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from minimised is shown again by the window system:
    // that is no opening, and loading again would drop what was moved since.
    if (!event->spontaneous()) FormShow();
}

// Called by the constructor and again by each FormShow, so the texts are read anew whenever the
// window opens.
void TForm16::ApplyCaptions() {
    setWindowTitle(UserText(344));
    AddBoardButton->setText(UserText(151));
    EditBoardButton->setText(UserText(152));
    DeleteBoardButton->setText(UserText(153));
    MagazynLabel->setText(UserText(347));
    ProjectLabel->setText(UserText(348));
    ChangeNameGroup->setTitle(UserText(353));
    RadioZostaw->setText(UserText(354));
    RadioPoprzedz->setText(UserText(356));
    RadioZamien->setText(UserText(355));
    CloseButton->setText(UserText(221));
    SelectAllWarehouseButton->setToolTip(UserText(463));
    SelectAllProjectButton->setToolTip(UserText(463));
    PrzeniesDoProjektu->setToolTip(UserText(345));
    PrzeniesDoMagazynu->setToolTip(UserText(346));
    StockForms::SetColumnTitles({ViewMagazyn, ViewProjekt}, kColumnTexts);
}

// The order of steps matters: the backups are taken and the project is shown before the load, so a
// failed load still leaves a usable project view. Changed is reset here, so only what happens
// after opening leads to the question at closing.
void TForm16::FormShow() {
    RadioZostaw->setChecked(true);
    ApplyCaptions();
    const QString order = Host ? Host->OrderDescription() : QString();
    // Only empty fields are preset with the order description, so a name typed in an earlier
    // showing stays.
    if (EditZamien->text().isEmpty()) EditZamien->setText(order);
    if (EditPoprzedz->text().isEmpty()) EditPoprzedz->setText(order);
    if (Host) Host->ForgetLastStockPart();

    // What "no" at closing brings back, taken before anything can fail.
    stockBackup_ = StockParts;
    projectBackup_ = projectParts();
    Changed = false;
    FillViews(ViewProjekt, projectParts());
    if (!LoadFile()) {
        // Nothing of the stock is shown or can be changed until it loads.
        StockParts.Clear();
        ViewMagazyn->clear();
        UpdateButtons();
        return;
    }
    // Taken again after the load and before parts are merged, so answering "no" brings back the
    // parts as the file holds them. The merging itself does not set Changed, so it alone causes no
    // question at closing.
    stockBackup_ = StockParts;
    StockParts.Consolidate(Host && Host->GroupParts(), false, false);
    FillViews(ViewMagazyn, StockParts);
    UpdateButtons();
}

// OK, Esc and the title bar's close button all end in done, so this one check covers every way
// out. A hidden window is not asked about, and a refusal from FormClose leaves the window open.
void TForm16::done(int result) {
    if (isVisible() && !FormClose()) return;
    QDialog::done(result);
}

bool TForm16::FormClose() {
    if (!Changed) return true;
    const int answer =
        Messages::show({UserText(314), UserText(3), Messages::Icon::Question, Messages::YesNoCancel}, this);
    if (answer == Messages::mrCancel) return false;
    if (answer == Messages::mrYes) {
        // A failed save keeps the window open with Changed still set, so the user can try again or
        // answer "no".
        if (!SaveFile()) return false;
        Changed = false;
        return true;
    }
    // Parts moved while the window was open go back to where they were.
    StockParts = stockBackup_;
    // The whole project list is put back, not only the moved parts, and the host has to redraw its
    // own view of it.
    projectParts() = projectBackup_;
    if (Host) Host->RefreshProjectParts();
    return true;
}

// --- Views ------------------------------------------------------------------------------

void TForm16::FillViews(QTreeWidget* view, const ListaFormatek& list) {
    // Clearing also drops the selection, which EditPart relies on in its loop.
    view->clear();
    for (int i = 0; i < list.Count(); ++i) {
        const formatka& part = list.Parts[size_t(i)];
        // Inactive parts get no row, so row numbers and list positions can differ. With the second
        // of three parts inactive, the two rows show 1 and 3 and carry 0 and 2.
        if (!part.Active) continue;
        auto* row = new QTreeWidgetItem(view);
        row->setText(0, QString::number(i + 1));
        row->setText(1, part.Name);
        row->setText(2, QString::number(part.NetLength));
        row->setText(3, QString::number(part.NetWidth));
        row->setText(4, QString::number(part.Quantity));
        row->setText(5, GrainText(part));
        row->setText(6, EdgeBandingText(part));
        row->setText(7, part.Material);
        row->setText(8, QString::number(part.Index + 1));
        // This is the position in Parts that SelectedWords returns. It goes stale as soon as parts
        // are erased or sorted, so each such change has to be followed by a refill.
        row->setData(0, Qt::UserRole, i);
        // Marks stock rows with nothing left, using an icon owned by the sheet stock window;
        // without that window the row stays plain.
        if (view == ViewMagazyn && part.Quantity < 1 && MagazynWnd)
            row->setIcon(0, MagazynWnd->ImageList1[1]);
    }
}

void TForm16::RefreshViews() {
    FillViews(ViewMagazyn, StockParts);
    FillViews(ViewProjekt, projectParts());
    UpdateButtons();
}

void TForm16::UpdateButtons() {
    // A stock that failed to load can be neither changed nor saved.
    const bool loaded = !loadFailed_;
    const bool stockRow = loaded && !ViewMagazyn->selectedItems().isEmpty();
    AddBoardButton->setEnabled(loaded);
    EditBoardButton->setEnabled(stockRow);
    DeleteBoardButton->setEnabled(stockRow);
    PrzeniesDoProjektu->setEnabled(stockRow);
    // Moving into the stock needs a loaded stock as well as a selected project row, because the
    // moved parts are added to the stock list.
    PrzeniesDoMagazynu->setEnabled(loaded && !ViewProjekt->selectedItems().isEmpty());
}

void TForm16::FillMaterialCombo(QStringList& list) const {
    // Adds to what the list already holds and keeps its order; parts without a row in the view
    // count as well.
    for (const formatka& part : StockParts.Parts)
        addAbsent(list, part.Material);
}

void TForm16::FillEdgeBandCombo(QStringList& list) const {
    for (const formatka& part : StockParts.Parts) {
        // Each part has four separate edge kinds, and each of them is offered once.
        for (const QString* kind : {&part.EdgeKindL, &part.EdgeKindP, &part.EdgeKindG, &part.EdgeKindD})
            addAbsent(list, *kind);
    }
}

// --- Moves ---------------------------------------------------------------------------------

bool TForm16::MoveParts(QTreeWidget* sourceView, ListaFormatek& source, ListaFormatek& target) {
    // Dragging moves too, with the move buttons disabled.
    if (loadFailed_) return false;
    std::vector<int> selected = StockForms::SelectedWords(sourceView);
    // Positions outside the list are dropped before they are used as indexes.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&source](int word) { return word < 0 || word >= source.Count(); }),
                   selected.end());
    if (selected.empty()) return false;
    // Only a single selected row of more than one piece asks for a count; several rows, or a row
    // with one piece, move whole without a question.
    if (selected.size() == 1 && source.Parts[size_t(selected.front())].Quantity > 1) {
        formatka& part = source.Parts[size_t(selected.front())];
        const int32_t q = part.Quantity;
        const int32_t n = TForm10::Ask(this, Form10Caption, Form10Label, q);
        if (n <= 0) return false;
        // With 10 pieces and an answer of 3, the target gets a copy with 3 and the source row
        // keeps 7. An answer of 10 or more falls through and moves the whole row.
        if (n < q) {
            formatka copy = part;
            copy.Quantity = n;
            copy.Index = target.Count();
            target.Parts.push_back(copy);
            part.Quantity -= n;
            return true;
        }
    }
    for (int word : selected) {
        formatka copy = source.Parts[size_t(word)];
        // Index is set to the position the copy is about to take: in a target of 5 parts the first
        // copy gets 5, the next 6.
        copy.Index = target.Count();
        target.Parts.push_back(copy);
    }
    // Erasing runs from the highest position down. For positions 1 and 4, erasing 1 first would
    // shift the other part to 3, and the wrong one would go.
    std::sort(selected.begin(), selected.end());
    for (auto word = selected.rbegin(); word != selected.rend(); ++word)
        source.Parts.erase(source.Parts.begin() + *word);
    source.Renumber();
    return true;
}

// Caption and label have to be set before MoveParts, which passes them to the count dialog. A
// cancelled move returns false, and the |= then leaves an earlier Changed as it was.
void TForm16::PrzeniesDoMagazynuClick() {
    Form10Caption = UserText(349);
    Form10Label = UserText(350);
    const int first = StockParts.Count();
    Changed |= MoveParts(ViewProjekt, projectParts(), StockParts);
    // New parts are appended, so they start at first, the count before the move. With the prefix
    // "A-" a part "Bok" becomes "A-Bok", and older stock parts keep their names. This has to come
    // before the merging, which may change the positions.
    for (int i = first; i < StockParts.Count(); ++i) {
        formatka& part = StockParts.Parts[size_t(i)];
        if (RadioZamien->isChecked())
            part.Name = EditZamien->text();
        else if (RadioPoprzedz->isChecked())
            part.Name = EditPoprzedz->text() + part.Name;
    }
    StockParts.MergeIdentical(true, false);
    if (Host) Host->RefreshProjectParts();
    RefreshViews();
}

// The reverse move; the naming choices apply only on the way into the stock, so names stay as they
// are here.
void TForm16::PrzeniesDoProjektuClick() {
    Form10Caption = UserText(351);
    Form10Label = UserText(352);
    Changed |= MoveParts(ViewMagazyn, StockParts, projectParts());
    projectParts().MergeIdentical(true, false);
    if (Host) Host->RefreshProjectParts();
    RefreshViews();
}

// --- Editing -----------------------------------------------------------------------------

void TForm16::EditPart() {
    if (!Host || loadFailed_) return;
    // Starts as true so that the body runs at least once; after that the host decides through next
    // whether a further part follows.
    bool next = true;
    while (next) {
        next = false;
        const std::vector<int> selected = StockForms::SelectedWords(ViewMagazyn);
        if (selected.empty() && ViewMagazyn->topLevelItemCount() == 0) StockParts.Clear();
        // The selection decides: the first selected row is edited, and -1 adds a part. The refill
        // below drops the selection, so a further round passes -1 and adds.
        const int index = selected.empty() ? -1 : selected.front();
        if (Host->EditStockPart(this, StockParts, index, next)) Changed = true;
        FillViews(ViewMagazyn, StockParts);
        UpdateButtons();
    }
}

void TForm16::DeleteBoardButtonClick() {
    if (Messages::show({UserText(489), UserText(488), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    std::vector<int> selected = StockForms::SelectedWords(ViewMagazyn);
    std::sort(selected.begin(), selected.end());
    // Backwards, as in MoveParts, so the positions still to come stay valid. Only the list in
    // memory changes; the file keeps the parts until the window is closed with "yes".
    for (auto word = selected.rbegin(); word != selected.rend(); ++word) {
        if (*word >= 0 && *word < StockParts.Count())
            StockParts.Parts.erase(StockParts.Parts.begin() + *word);
    }
    StockParts.Renumber();
    UpdateButtons();
    FillViews(ViewMagazyn, StockParts);
    Changed = true;
    ViewMagazyn->setFocus();
}

// --- Sorting -------------------------------------------------------------------------------

void TForm16::SortView(ListaFormatek& list, int column, QTreeWidget* view) {
    const int key = sortKeyOf(column);
    if (key == 0) return;
    // A new column starts with flag 1 and a repeated click flips it: from key 1, a click on the
    // material column sorts with key 5 and flag 1, the next click on it with flag 0.
    const uint8_t flag = (key != list.SortKey || list.SortFlag == 0) ? 1 : 0;
    // The list itself is reordered, not just its view, so the positions in the refilled rows match
    // it again.
    list.Sort(key, flag);
    FillViews(view, list);
}

void TForm16::ViewMagazynColumnClick(int column) {
    SortView(StockParts, column, ViewMagazyn);
}

void TForm16::ViewProjektColumnClick(int column) {
    SortView(projectParts(), column, ViewProjekt);
    // The project list belongs to the host when there is one, so its own view has to follow the
    // new order. Sorting does not set Changed.
    if (Host) Host->RefreshProjectParts();
}
