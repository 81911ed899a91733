#include "Lista_zlecen.h"

#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "OrderImport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

TImpZlec* ImpZlec = nullptr;

namespace {

constexpr int SourceQuestionText = 134;
constexpr int WarningCaptionText = 3;
constexpr int UserBaseText = 330;
constexpr int DateColumn = 2;

QString titled(int number) {
    return UserText(number) + u':';
}

} // namespace

TImpZlec::TImpZlec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImpZlec"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(600, 250);
    buildControls();
    setCaptions();
    if (BazyVN) UserCabinetFolder = BazyVN->UdbDir;
    showStatus();
}

void TImpZlec::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Pobierz zlecenie na listę rozkroju"));
    top->addWidget(SpeedButton1);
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
    ListaZ->header()->setSectionsClickable(true);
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
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TImpZlec::setCaptions() {
    setWindowTitle(UserText(39));
    SpeedButton1->setText(UserText(129));
    Panel4->setText(titled(130));
    Panel5->setText(titled(131));
    ListaZ->setHeaderLabels({UserText(46), UserText(132), UserText(133), UserText(90)});
    ListaZ->headerItem()->setTextAlignment(DateColumn, Qt::AlignCenter);
    Button1->setText(UserText(221));
}

void TImpZlec::showStatus() {
    Panel3->setText(ProgressVisible ? QString()
                                    : UserText(UserBaseText) + QStringLiteral(": ") + UserCabinetFolder);
}

void TImpZlec::ShowProgress(bool visible, int maximum, bool reset) {
    ProgressVisible = visible;
    if (maximum != -1) ProgressMaximum = maximum;
    if (reset) ProgressPosition = 0;
    ImportProgressBar->setMaximum(ProgressMaximum);
    ImportProgressBar->setValue(ProgressPosition);
    ImportProgressBar->setVisible(visible);
    showStatus();
}

void TImpZlec::StepProgress() {
    ++ProgressPosition;
    ImportProgressBar->setValue(ProgressPosition);
}

std::unique_lock<std::mutex> TImpZlec::LockOrders() const {
    return OrderListLock ? std::unique_lock<std::mutex>(*OrderListLock) : std::unique_lock<std::mutex>();
}

// Called with the order list locked.
QTreeWidgetItem* TImpZlec::makeRow(size_t index) const {
    const struktura_zlecenia& order = Orders[index];
    auto* row = new QTreeWidgetItem({order.Name, order.PersonName, order.ProjectDate, order.BaseName});
    row->setData(0, Qt::UserRole, qulonglong(index));
    row->setTextAlignment(DateColumn, Qt::AlignCenter);
    return row;
}

void TImpZlec::AppendNewOrderRows() {
    const auto guard = LockOrders();
    for (size_t i = size_t(ListaZ->topLevelItemCount()); i < Orders.size(); ++i)
        ListaZ->addTopLevelItem(makeRow(i));
    ShownRows = Orders.size();
}

int TImpZlec::SelectedOrder() const {
    const QTreeWidgetItem* row = ListaZ->currentItem();
    if (!row || !row->isSelected()) return -1;
    const auto guard = LockOrders();
    const qulonglong index = row->data(0, Qt::UserRole).toULongLong();
    return index < Orders.size() ? int(index) : -1;
}

void TImpZlec::ShowOrderCabinets() {
    ListSzafki->clear();
    Cabinets.clear();
    const int index = SelectedOrder();
    if (index < 0 || !BazyVN) return;
    struktura_zlecenia order;
    {
        const auto guard = LockOrders();
        order = Orders[size_t(index)];
    }
    if (order.IsFile)
        BazyVN->ListFileOrderCabinets(Cabinets, order.SourcePath);
    else
        BazyVN->ListDatabaseOrderCabinets(Cabinets, order.Number, order.SourcePath);
    for (const TBazyVN::TOrderCabinet& cabinet : Cabinets)
        ListSzafki->addItem(cabinet.line);
}

void TImpZlec::ListaZColumnClick(int column) {
    const auto guard = LockOrders();
    ListaZ->clear();
    auto place = [this](QTreeWidgetItem* row) {
        if (SortToggle)
            ListaZ->addTopLevelItem(row);
        else
            ListaZ->insertTopLevelItem(0, row);
    };
    if (column == DateColumn) {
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
    const int index = SelectedOrder();
    if (index < 0) return;
    struktura_zlecenia order;
    {
        const auto guard = LockOrders();
        order = Orders[size_t(index)];
    }
    OrderImport::Collected collected = OrderImport::CollectOrder(*BazyVN, Cabinets, order, withSource);
    if (AddOrderToProject) AddOrderToProject(collected);
}
