/*
 * Shows the orders of the bases and the cabinets of the selected one, and hands an order or a
 * cabinet name to the main program through callbacks. Orders can be shared with a reader that runs
 * alongside, so it is used under LockOrders, and handlers copy the record they need before longer
 * work. Each row carries its record's index in Orders; rows can therefore be sorted freely, but
 * replaceSourceOrders must renumber them when records move. New sources and refreshes both pass
 * through FillOrderList, and sources that arrive while the reader runs wait until
 * SetReaderRunning(false).
 */
#include "Lista_zlecen.h"

#include "AccessDatabase.h"
#include "Class_tlumaczenie.h"
#include "Logging.h"
#include "Messages.h"
#include "OrderImport.h"
#include "Utilfunctions.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

TImpZlec* ImpZlec = nullptr;

namespace {

constexpr int SourceQuestionText = 134;
constexpr int WarningCaptionText = 3;
constexpr int UserBaseText = 330;
constexpr int DateColumn = 2;
constexpr int RefreshText = 534;
constexpr int UndefinedCabinetText = 235;

QString titled(int number) {
    return UserText(number) + u':';
}

} // namespace

TImpZlec::TImpZlec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImpZlec"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(600, 250);
    // The fixed texts set while building are replaced by setCaptions from the user texts, and
    // showStatus writes to Panel3, so the controls have to come first.
    buildControls();
    setCaptions();
    if (BazyVN) UserCabinetFolder = BazyVN->UdbDir;
    showStatus();
}

TImpZlec::~TImpZlec() {
    // The main window owns the window; the global must not outlive it.
    if (ImpZlec == this) ImpZlec = nullptr;
}

void TImpZlec::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Pobierz zlecenie na listę rozkroju"));
    refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setText(QStringLiteral("Odśwież"));
    top->addWidget(SpeedButton1);
    top->addWidget(refreshButton);
    top->addStretch();
    layout->addLayout(top);

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QLabel(QStringLiteral("Lista zleceń w bazie:"), left);
    ListaZ = new QTreeWidget(left);
    ListaZ->setObjectName(QStringLiteral("ListaZ"));
    ListaZ->setRootIsDecorated(false);
    ListaZ->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaZ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaZ->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Imię i nazwisko"),
                             QStringLiteral("Data projektu"), QStringLiteral("Baza danych")});
    ListaZ->headerItem()->setTextAlignment(DateColumn, Qt::AlignCenter);
    // Without clickable sections the header emits no sectionClicked, and ListaZColumnClick would
    // not be reached.
    ListaZ->header()->setSectionsClickable(true);
    // Order names are the longest texts; the base name takes what is left.
    for (const auto& [column, width] : {std::pair{0, 140}, {1, 110}, {2, 100}})
        ListaZ->setColumnWidth(column, width);
    leftLayout->addWidget(Panel4);
    leftLayout->addWidget(ListaZ);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QLabel(QStringLiteral("Lista szafek zawartych w zleceniu:"), right);
    ListSzafki = new QListWidget(right);
    ListSzafki->setObjectName(QStringLiteral("ListSzafki"));
    rightLayout->addWidget(Panel5);
    rightLayout->addWidget(ListSzafki);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    Panel3 = new QLabel(this);
    ImportProgressBar = new QProgressBar(this);
    ImportProgressBar->setRange(0, 100);
    ImportProgressBar->setVisible(false);
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    bottom->addWidget(Panel3, 1);
    bottom->addWidget(ImportProgressBar, 1);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    connect(SpeedButton1, &QToolButton::clicked, this, &TImpZlec::SpeedButton1Click);
    connect(ListaZ, &QTreeWidget::itemSelectionChanged, this, &TImpZlec::ShowOrderCabinets);
    connect(ListaZ->header(), &QHeaderView::sectionClicked, this, &TImpZlec::ListaZColumnClick);
    connect(refreshButton, &QToolButton::clicked, this, &TImpZlec::refreshButtonClick);
    connect(ListSzafki, &QListWidget::itemDoubleClicked, this, &TImpZlec::ListSzafkiDblClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TImpZlec::setCaptions() {
    setWindowTitle(UserText(39));
    SpeedButton1->setText(UserText(129));
    refreshButton->setText(UserText(RefreshText));
    Panel4->setText(titled(130));
    Panel5->setText(titled(131));
    ListaZ->setHeaderLabels({UserText(46), UserText(132), UserText(133), UserText(90)});
    ListaZ->headerItem()->setTextAlignment(DateColumn, Qt::AlignCenter);
    Button1->setText(UserText(221));
}

void TImpZlec::showStatus() {
    // The label gives way to the progress bar beside it: it is emptied while progress is shown and
    // names the user's base folder otherwise.
    Panel3->setText(ProgressVisible ? QString()
                                    : UserText(UserBaseText) + QStringLiteral(": ") + UserCabinetFolder);
}

void TImpZlec::ShowProgress(bool visible, int maximum, bool reset) {
    ProgressVisible = visible;
    // -1 keeps the maximum of the last call, which lets FillOrderList hide the bar without knowing
    // the count.
    if (maximum != -1) ProgressMaximum = maximum;
    if (reset) ProgressPosition = 0;
    // The maximum goes in before the value, because QProgressBar ignores a value outside its
    // range: position 120 would be lost while the maximum was still 100.
    ImportProgressBar->setMaximum(ProgressMaximum);
    ImportProgressBar->setValue(ProgressPosition);
    ImportProgressBar->setVisible(visible);
    showStatus();
}

void TImpZlec::SetUserCabinetFolder(const QString& folder) {
    UserCabinetFolder = folder;
    showStatus();
    ShowOrderCabinets();
}

void TImpZlec::StepProgress() {
    ++ProgressPosition;
    ImportProgressBar->setValue(ProgressPosition);
}

std::unique_lock<std::mutex> TImpZlec::LockOrders() const {
    // Without a mutex the lock returned is empty and owns nothing, so callers need no case of
    // their own. The result must be kept in a named variable, or the lock ends with the statement.
    // The mutex is not recursive: a method that locks must not be called with the lock held.
    return OrderListLock ? std::unique_lock<std::mutex>(*OrderListLock) : std::unique_lock<std::mutex>();
}

// Called with the order list locked.
QTreeWidgetItem* TImpZlec::makeRow(size_t index) const {
    auto* row = new QTreeWidgetItem;
    fillRow(row, index);
    row->setTextAlignment(DateColumn, Qt::AlignCenter);
    return row;
}

// Called with the order list locked.
void TImpZlec::fillRow(QTreeWidgetItem* row, size_t index) const {
    const struktura_zlecenia& order = Orders[index];
    row->setText(0, order.Name);
    row->setText(1, order.PersonName);
    row->setText(2, order.ProjectDate);
    row->setText(3, order.BaseName);
    // The index is the only tie between row and record. Whatever moves records in Orders has to
    // rewrite it, as replaceSourceOrders does.
    row->setData(0, Qt::UserRole, qulonglong(index));
}

void TImpZlec::AppendNewOrderRows() {
    const auto guard = LockOrders();
    // Relies on one row for each record shown so far: with 5 rows and 7 orders, records 5 and 6
    // are added. Just the count matters, so it also works after a sort; the new rows then stand at
    // the end until the next sort.
    for (size_t i = size_t(ListaZ->topLevelItemCount()); i < Orders.size(); ++i)
        ListaZ->addTopLevelItem(makeRow(i));
    ShownRows = Orders.size();
}

int TImpZlec::SelectedOrder() const {
    const QTreeWidgetItem* row = ListaZ->currentItem();
    // The current item can remain after its selection was taken away, so both are required.
    if (!row || !row->isSelected()) return -1;
    const auto guard = LockOrders();
    const qulonglong index = row->data(0, Qt::UserRole).toULongLong();
    // The index is checked against the present size, as the list may have become shorter than when
    // the row was made.
    return index < Orders.size() ? int(index) : -1;
}

void TImpZlec::ShowOrderCabinets() {
    // Both are emptied before anything can return, so no selection means no cabinets. They are
    // filled in step below: row i of ListSzafki belongs to Cabinets[i], which ListSzafkiDblClick
    // depends on.
    ListSzafki->clear();
    Cabinets.clear();
    const int index = SelectedOrder();
    if (index < 0 || !BazyVN) return;
    // A copy, because records appended by the reader can move the vector's storage, and the lock
    // should not be held while the cabinets are read.
    struktura_zlecenia order;
    {
        const auto guard = LockOrders();
        order = Orders[size_t(index)];
    }
    if (order.IsFile) {
        BazyVN->ListFileOrderCabinets(Cabinets, order.SourcePath);
    } else {
        PreparePriceDatabase(KitchenBase::Path(QFileInfo(order.SourcePath).path(), KitchenBase::OrderFile));
        BazyVN->ListDatabaseOrderCabinets(Cabinets, order.Number, order.SourcePath);
    }
    for (const TBazyVN::TOrderCabinet& cabinet : Cabinets)
        ListSzafki->addItem(cabinet.line);
}

// A large price database takes seconds to copy; the window must not stop
// answering meanwhile.
void TImpZlec::PreparePriceDatabase(const QString& path) {
    // A database that already has a copy returns here, so selecting further orders of the same
    // base does not copy it again.
    if (!QFileInfo(path).isFile() || Access::hasCopy(path)) return;
    Access::TCopyImage image;
    QEventLoop loop;
    std::unique_ptr<QThread> copier(QThread::create([&image, path] { image = Access::copyImage(path); }));
    // The loop lives in the window's thread, so the signal reaches it as a queued call. A copier
    // that finishes before exec starts therefore still ends the loop.
    connect(copier.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    copier->start();
    // User input is held back meanwhile, so no click can start another action in the middle of
    // this one; repainting and timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread has really ended; after wait, image can be
    // read and the thread object destroyed.
    copier->wait();
    QApplication::restoreOverrideCursor();
    QString error;
    // A failed copy is only logged, and the caller goes on to list the cabinets regardless.
    if (!Access::adoptCopy(path, image, &error)) OutputDebugString(path + QStringLiteral(": ") + error);
}

void TImpZlec::ListaZColumnClick(int column) {
    const auto guard = LockOrders();
    ListaZ->clear();
    // Rows arrive in ascending order; putting each at the top turns them round. As SortToggle is
    // shared by the columns, a click on another column also changes direction.
    auto place = [this](QTreeWidgetItem* row) {
        if (SortToggle)
            ListaZ->addTopLevelItem(row);
        else
            ListaZ->insertTopLevelItem(0, row);
    };
    if (column == DateColumn) {
        // Equal times keep the order of Orders, and descending reverses them as well: times 10,
        // 20, 20 of records 0, 1, 2 show as 2, 1, 0.
        std::multimap<int64_t, size_t> byTime;
        for (size_t i = 0; i < Orders.size(); ++i)
            byTime.emplace(Orders[i].FileTime, i);
        for (const auto& [key, index] : byTime)
            place(makeRow(index));
    } else {
        std::multimap<QString, size_t, AnsiLess> byText;
        for (size_t i = 0; i < Orders.size(); ++i) {
            const struktura_zlecenia& order = Orders[i];
            byText.emplace(column == 0 ? order.Name : column == 1 ? order.PersonName : order.BaseName, i);
        }
        for (const auto& [key, index] : byText)
            place(makeRow(index));
    }
    SortToggle = !SortToggle;
}

void TImpZlec::SpeedButton1Click() {
    if (SelectedOrder() < 0 || !BazyVN) return;
    const bool withSource =
        Messages::show({UserText(SourceQuestionText) + QStringLiteral(" ?"), UserText(WarningCaptionText),
                        Messages::Icon::Question, Messages::YesNo},
                       this) == Messages::mrYes;
    // Asked again after the question, since the selection or the orders may have changed while it
    // was open.
    const int index = SelectedOrder();
    if (index < 0) return;
    struktura_zlecenia order;
    {
        const auto guard = LockOrders();
        order = Orders[size_t(index)];
    }
    OrderImport::Collected collected = OrderImport::CollectOrder(*BazyVN, Cabinets, order, withSource);
    // An order without parts brings a notice, yet it is still handed to AddOrderToProject
    // afterwards.
    if (collected.parts.Count() == 0)
        TextImport::SayNothingRead(TextImport::NoPartsInOrderText, order.Name, this);
    if (AddOrderToProject) AddOrderToProject(collected);
}

// --- Refresh --------------------------------------------------------------------

QStringList TImpZlec::NewOrderFiles(const QStringList& old, const QStringList& current) {
    QStringList added;
    // Letter case is ignored, so a path that differs from a known one only in case is not new. The
    // result keeps the order of current.
    for (const QString& path : current)
        if (!old.contains(path, Qt::CaseInsensitive)) added.append(path);
    return added;
}

void TImpZlec::CollectChangedOrderFiles(const QStringList& sources, QStringList& result) const {
    for (const QString& path : sources) {
        if (!QFileInfo(path).isFile()) continue;
        // Before the first refresh LastRefresh is invalid and every existing file counts as
        // changed; later only files with a newer date do.
        if (!LastRefresh.isValid() || TBazyVN::FileDate(path) > LastRefresh) result.append(path);
    }
}

void TImpZlec::FillOrderList(const QStringList& files, bool reread) {
    if (files.isEmpty() || !BazyVN) return;
    // Taken once, so that all files of this run are read with the same settings.
    const TBazyVN::TOrderReading from = BazyVN->OrderReadingSnapshot();
    ShowProgress(true, int(files.size()), true);
    for (const QString& path : files) {
        bool found = false;
        size_t before = 0;
        {
            // The lock covers only the look-up and the count and is released before
            // ReadOrderSource. The size noted here marks where the records of the new reading
            // begin.
            const auto guard = LockOrders();
            found = std::any_of(Orders.begin(), Orders.end(), [&path](const struktura_zlecenia& order) {
                return order.SourcePath == path;
            });
            before = Orders.size();
        }
        // A known source is read again only on a refresh. One that is not yet known is read in
        // both cases, and its records simply get new rows at the end.
        if (!found || reread) BazyVN->ReadOrderSource(this, path, from);
        if (found && reread) {
            replaceSourceOrders(path, before);
            ShowOrderCabinets();
        }
        // The program is closing, so the window is not touched further.
        if (BazyVN->ClosingFlag && BazyVN->ClosingFlag->load()) return;
        AppendNewOrderRows();
        StepProgress();
    }
    ShowProgress(false, -1, true);
}

// The orders that a source gave before take, in their order, the places of
// the orders it gives now (rows follow their records by index, never by
// caption). Orders it no longer gives go with their rows; further new ones
// stay at the end for AppendNewOrderRows.
void TImpZlec::replaceSourceOrders(const QString& source, size_t firstNew) {
    const auto guard = LockOrders();
    // Positions of the source's earlier records, in rising order; the erasing and the search below
    // rely on that order.
    std::vector<size_t> places;
    for (size_t i = 0; i < firstNew; ++i)
        if (Orders[i].SourcePath == source) places.push_back(i);
    // The new records are taken off the end first, so that Orders has its former length and the
    // old indexes fit again.
    std::vector<struktura_zlecenia> fresh(std::make_move_iterator(Orders.begin() + qsizetype(firstNew)),
                                          std::make_move_iterator(Orders.end()));
    Orders.resize(firstNew);
    const size_t kept = std::min(places.size(), fresh.size());
    for (size_t k = 0; k < kept; ++k)
        Orders[places[k]] = std::move(fresh[k]);
    for (size_t k = kept; k < fresh.size(); ++k)
        Orders.push_back(std::move(fresh[k]));

    // Where each record now is; -1 for the ones that went.
    std::vector<qlonglong> moved(firstNew, 0);
    // Say B holds places 1 and 2 of the records A, B1, B2, C and now gives one order. Then kept is
    // 1, moved starts as 0, 0, -1, 0 and is numbered to 0, 1, -1, 2: B1 is replaced in place, B2
    // goes, and the row of C changes from index 3 to 2.
    for (size_t k = kept; k < places.size(); ++k)
        moved[places[k]] = -1;
    qlonglong next = 0;
    for (qlonglong& place : moved)
        if (place >= 0) place = next++;
    // Erased from the highest place down, so that the places still to be erased stay correct.
    for (size_t k = places.size(); k-- > kept;)
        Orders.erase(Orders.begin() + qsizetype(places[k]));

    // Runs backwards because deleting a row shifts those after it. The rows may be sorted, so each
    // is matched by its stored index and not by its position.
    for (int r = ListaZ->topLevelItemCount(); r-- > 0;) {
        QTreeWidgetItem* row = ListaZ->topLevelItem(r);
        const qulonglong index = row->data(0, Qt::UserRole).toULongLong();
        if (index >= firstNew) continue;
        if (moved[index] < 0) {
            delete row;
            continue;
        }
        const bool replaced = std::find(places.begin(), places.begin() + qsizetype(kept), index) !=
                              places.begin() + qsizetype(kept);
        // A replaced record needs new texts as well as its index; for the others the index alone
        // is rewritten.
        if (replaced)
            fillRow(row, size_t(moved[index]));
        else
            row->setData(0, Qt::UserRole, moved[index]);
    }
}

void TImpZlec::refreshButtonClick() {
    // While the reader runs, no refresh starts, since both would add to Orders and
    // replaceSourceOrders takes everything beyond the noted size for its own source.
    if (readerRunning_ || !BazyVN) return;
    BazyVN->RescanBases();
    QStringList changed;
    CollectChangedOrderFiles(BazyVN->OrderSources, changed);
    FillOrderList(changed, true);
    LastRefresh = QDateTime::currentDateTime();
}

void TImpZlec::ReadNewOrderSources(const QStringList& files) {
    // Kept for later instead of dropped; SetReaderRunning reads them when the reader ends.
    if (readerRunning_)
        pendingSources_.append(files);
    else
        FillOrderList(files, false);
}

void TImpZlec::SetReaderRunning(bool running) {
    readerRunning_ = running;
    refreshButton->setEnabled(!running);
    if (running || pendingSources_.isEmpty()) return;
    // The list is emptied before the reading starts, so a source is not handed over twice.
    // FillOrderList also skips those the reader has meanwhile delivered.
    const QStringList files = std::exchange(pendingSources_, {});
    FillOrderList(files, false);
}

// --- Opening a cabinet ------------------------------------------------------------

// Makes the order's base current; false when no base of its name exists.
bool TImpZlec::selectOrderBase(const struktura_zlecenia& order, bool userBase) {
    // A cabinet marked as the user's own does not depend on the order's base name, so this case
    // cannot fail.
    if (userBase) {
        BazyVN->ReselectCurrentBase();
        return true;
    }
    const QString wanted = TrimBlanks(order.BaseName);
    // Blanks around the names do not count, but letter case does. A base that is already described
    // is not selected again.
    if (TrimBlanks(BazyVN->DescriptionBaseName) == wanted) return true;
    for (size_t i = 0; i < BazyVN->Bases.size(); ++i) {
        if (TrimBlanks(BazyVN->Bases[i].name) != wanted) continue;
        BazyVN->SelectBase(int(i));
        return true;
    }
    return false;
}

void TImpZlec::ListSzafkiDblClick() {
    const int index = SelectedOrder();
    if (index < 0 || !BazyVN) return;
    struktura_zlecenia order;
    {
        const auto guard = LockOrders();
        order = Orders[size_t(index)];
    }
    // A list line may end with this marker, which is not part of the cabinet's name and is cut off
    // before the name is passed on.
    const QString suffix = QStringLiteral(" (") + UserText(UndefinedCabinetText) + u')';
    QString name;
    bool userBase = false;
    int chosen = -1;
    for (int i = 0; i < ListSzafki->count() && chosen < 0; ++i)
        if (ListSzafki->item(i)->isSelected()) chosen = i;
    if (chosen >= 0) {
        name = ListSzafki->item(chosen)->text();
        if (name.endsWith(suffix)) name.chop(suffix.size());
        // A non-zero BAZA makes selectOrderBase stay with the current base; a missing property
        // counts as 0.
        if (size_t(chosen) < Cabinets.size())
            userBase = Cabinets[size_t(chosen)].property(QStringLiteral("BAZA")).value_or(0) != 0;
    }
    // Noted before selectOrderBase can change it, so that opening a cabinet from another base
    // leaves the user's choice as it was.
    const int remembered = BazyVN->CurrentBase;
    if (!selectOrderBase(order, userBase)) {
        Messages::show({QStringLiteral("Nie znaleziono bazy: ") + order.BaseName, QStringLiteral("Brak bazy"),
                        Messages::Icon::Error, Messages::Ok},
                       this);
        return;
    }
    if (OpenCabinet) OpenCabinet(name);
    // The base is put back only after OpenCabinet has returned, because the cabinet is opened from
    // the order's base. The range is checked in case the list of bases has changed meanwhile.
    if (BazyVN->CurrentBase != remembered && remembered >= 0 && remembered < int(BazyVN->Bases.size()))
        BazyVN->SelectBase(remembered);
    ShowOrderCabinets();
}
