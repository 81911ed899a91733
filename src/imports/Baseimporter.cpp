/*
 * Lets the user import parts from a table of an Access database. OpenDatabase lists the tables;
 * picking one makes ListBox1Click build a row per field, each with a pick list of part properties,
 * and restore the assignment remembered for that table. A change in a pick list runs
 * VL1StringsChange, which refreshes the lists, updates the preview and saves the assignment.
 * Button2Click adds the checked preview rows to target_ without reading the database again.
 * editorAttached_ is off while code fills the pick lists, so that those changes do not set off the
 * same chain.
 */
#include "Baseimporter.h"

#include "AccessDatabase.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "ImportSettings.h"
#include "Messages.h"
#include "Registry.h"
#include "ScreenFit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <utility>

TBaseImporterForm1* BaseImporterForm1 = nullptr;

namespace {

// The Properties list, the preview columns and the lines stored in the registry must all agree
// with this number.
constexpr int PropertyCount = 8;

// The whole text must be an integer: "12.5" and an empty text both give the fallback.
int32_t IntegerOr(const QString& text, int32_t fallback) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

// Position (1-based) of the first "-", or when there is none of the first
// "="; 0 when neither.
qsizetype MarkPosition(const QString& text) {
    // indexOf gives -1 for no match, so adding 1 yields 0. For "x-ABS" the result is 2, which is
    // also the index where the text after the mark begins, as ReadEdgeNotation needs for mid.
    const qsizetype dash = text.indexOf(u'-');
    if (dash >= 0) return dash + 1;
    return text.indexOf(u'=') + 1;
}

} // namespace

// A number from 0 to 2 is kept and a larger one becomes 0. A negative number or other text falls
// through to the marks, so "-1" gives 1 for its dash, "|" gives 2 and an empty text 0.
int32_t ReadGrainField(const QString& text) {
    const int32_t grain = IntegerOr(text, -1);
    if (grain > 2) return 0;
    if (grain >= 0) return grain;
    if (text.contains(u'-')) return 1;
    if (text.contains(u'|')) return 2;
    return 0;
}

// eL sets L and P, eW sets G and D: "-" means one side, "=" both, and the dash wins if a field
// holds the two. The form with a count is tried when neither field has such a mark: "2*ABS" with
// an empty eW sets L and P, and EdgeText becomes "ABS|".
TEdgeNotation ReadEdgeNotation(const QString& eL, const QString& eW) {
    TEdgeNotation edges;
    if (eL.contains(u'-'))
        edges.L = true;
    else if (eL.contains(u'='))
        edges.L = edges.P = true;
    if (eW.contains(u'-'))
        edges.G = true;
    else if (eW.contains(u'='))
        edges.G = edges.D = true;
    qsizetype pL = MarkPosition(eL);
    qsizetype pW = MarkPosition(eW);
    if (pL == 0 && pW == 0) {
        pL = eL.indexOf(u'*') + 1;
        const int32_t sidesL = pL > 0 ? IntegerOr(eL.left(pL - 1), 0) : 0;
        if (sidesL == 1) edges.L = true;
        if (sidesL == 2) edges.L = edges.P = true;
        pW = eW.indexOf(u'*') + 1;
        const int32_t sidesW = pW > 0 ? IntegerOr(eW.left(pW - 1), 0) : 0;
        if (sidesW == 1) edges.G = true;
        if (sidesW == 2) edges.G = edges.D = true;
    }
    if (pL > 0 || pW > 0) {
        const QString kindL = eL.mid(pL).trimmed();
        const QString kindW = eW.mid(pW).trimmed();
        if (!kindL.isEmpty() || !kindW.isEmpty()) edges.EdgeText = kindL + u'|' + kindW;
    }
    return edges;
}

TBaseImporterForm1::TBaseImporterForm1(ListaFormatek& target, QWidget* owner)
    : QDialog(owner), target_(target) {
    setObjectName(QStringLiteral("BaseImporterForm1"));
    setWindowTitle(UserText(333));
    // The index in this list is the property number used throughout: 0 name, 1 length, 2 width, 3
    // quantity, 4 grain, 5 material, 6 and 7 the edge notations for length and width. Saved
    // assignments are stored in this order, so changing it would make them load wrongly.
    Properties = {UserText(46), UserText(48), UserText(47),  UserText(49),
                  UserText(58), UserText(50), UserText(337), UserText(338)};
    OpenDialog1 = std::make_unique<TFileDialog>(TFileDialog::Kind::Open, FileDialogFolder::AccessDatabases);
    OpenDialog1->Filter = QStringLiteral("MsAccess (*.mdb)|*.mdb");

    Panel5 = new QLabel(UserText(332), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    VL1 = new QTableWidget(0, 2, this);
    VL1->setObjectName(QStringLiteral("VL1"));
    VL1->setHorizontalHeaderLabels({UserText(334), UserText(335)});
    VL1->horizontalHeader()->setStretchLastSection(true);
    // Field names are shown whole ("QuantityPerUnit"), the pick list takes
    // the rest.
    VL1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    VL1->verticalHeader()->hide();
    Panel6 = new QLabel(UserText(336), this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(PropertyCount);
    // The eight preview columns within the window's width: sizes, count and
    // grain are short numbers, the two edge-band titles are the longest.
    for (const auto& [column, width] :
         {std::pair{0, 140}, {1, 60}, {2, 70}, {3, 50}, {4, 70}, {5, 80}, {6, 120}})
        ListView1->setColumnWidth(column, width);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button1 = new QPushButton(UserText(135), this);

    auto* tables = new QWidget(this);
    auto* tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    tablesLayout->addWidget(Panel5);
    tablesLayout->addWidget(ListBox1);
    auto* top = new QSplitter(this);
    top->addWidget(tables);
    top->addWidget(VL1);
    // Table names are short; the field editor gets the room.
    top->setSizes({220, 520});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addWidget(Panel6);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    ScreenFit::Resize(this, 760, 560);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(Button2, &QPushButton::clicked, this, &TBaseImporterForm1::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TBaseImporterForm1::Button1Click);
}

TBaseImporterForm1::~TBaseImporterForm1() = default;

// False when the user cancels, when the file does not open as a database, and when it holds no
// tables.
bool TBaseImporterForm1::OpenDatabase() {
    ListBox1->clear();
    Button2->setEnabled(false);
    ListView1->clear();
    ListView1->setHeaderLabels(Properties);
    if (!OpenDialog1->Execute(this)) return false;
    QString reason;
    database_ = Access::database(OpenDialog1->FileName, &reason);
    if (!database_.isValid()) {
        // A file that is no Access database is named with the reason.
        Messages::show(
            {UserText(28) + QStringLiteral(" !\n") + OpenDialog1->FileName + QStringLiteral(": ") + reason,
             UserText(3), Messages::Icon::Warning, Messages::Ok},
            this);
        return false;
    }
    databasePath_ = OpenDialog1->FileName;
    // Keeps a change of the current row from starting ListBox1Click while the list is being
    // filled.
    const QSignalBlocker block(ListBox1);
    for (const QString& table : database_.tables(QSql::Tables))
        ListBox1->addItem(table);
    return ListBox1->count() > 0;
}

QString TBaseImporterForm1::SelectedTable() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    return item ? item->text() : QString();
}

void TBaseImporterForm1::ListBox1Click() {
    // Another table starts with nothing assigned: nothing to import yet.
    Button2->setEnabled(false);
    ListView1->clear();
    // Filling the new pick lists changes their text. With the editor attached, that would run
    // VL1StringsChange and save an empty assignment over the remembered one before it is loaded.
    editorAttached_ = false;
    VL1->setRowCount(0);
    fieldNames_.clear();
    const QString table = SelectedTable();
    if (!table.isEmpty()) {
        QSqlQuery query(database_);
        // The table's name comes from the database's own list; quoted, it
        // is one identifier whatever it holds.
        if (query.exec(QStringLiteral("SELECT * FROM ") + Access::quoteIdentifier(table) +
                       QStringLiteral(" LIMIT 0"))) {
            // LIMIT 0 returns no rows, but the record still names the fields.
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) {
                const int row = VL1->rowCount();
                VL1->insertRow(row);
                auto* key = new QTableWidgetItem(record.fieldName(i));
                key->setFlags(key->flags() & ~Qt::ItemIsEditable);
                VL1->setItem(row, 0, key);
                auto* pick = new QComboBox(VL1);
                // The empty entry at index 0 stands for a field that is not assigned;
                // RefreshPickLists and SetRowValue fall back to it.
                pick->addItem(QString());
                pick->addItems(Properties);
                VL1->setCellWidget(row, 1, pick);
                connect(pick, &QComboBox::currentTextChanged, this, [this] {
                    if (editorAttached_) VL1StringsChange();
                });
                fieldNames_.append(record.fieldName(i));
            }
        }
    }
    // Runs with the editor still detached. When an assignment is found, it attaches the editor and
    // refreshes the lists itself; the two steps after it are needed when none is.
    LoadAssignment();
    editorAttached_ = true;
    RefreshPickLists();
}

// A property is left out when another row holds it, which keeps two fields from sharing one. The
// row's own choice stays in its list, or RefreshPickLists could not select it again.
QStringList TBaseImporterForm1::VL1GetPickList(int row) const {
    QStringList offered;
    const QString key = VL1->item(row, 0) ? VL1->item(row, 0)->text() : QString();
    for (const QString& property : Properties) {
        bool taken = false;
        for (int other = 0; other < VL1->rowCount() && !taken; ++other) {
            const QString otherKey = VL1->item(other, 0) ? VL1->item(other, 0)->text() : QString();
            if (otherKey.compare(key, Qt::CaseInsensitive) == 0) continue;
            const auto* pick = qobject_cast<QComboBox*>(VL1->cellWidget(other, 1));
            taken = pick && pick->currentText().compare(property, Qt::CaseInsensitive) == 0;
        }
        if (!taken) offered.append(property);
    }
    return offered;
}

void TBaseImporterForm1::RefreshPickLists() {
    // Rebuilding a list emits text changes that would lead through VL1StringsChange back here.
    // Each row gets its value back before the next is handled, because VL1GetPickList reads the
    // current text of the other rows.
    const bool attached = editorAttached_;
    editorAttached_ = false;
    for (int row = 0; row < VL1->rowCount(); ++row) {
        auto* pick = qobject_cast<QComboBox*>(VL1->cellWidget(row, 1));
        if (!pick) continue;
        const QString value = pick->currentText();
        pick->clear();
        pick->addItem(QString());
        pick->addItems(VL1GetPickList(row));
        pick->setCurrentIndex(std::max(0, pick->findText(value)));
    }
    editorAttached_ = attached;
}

void TBaseImporterForm1::SetRowValue(int row, const QString& value) {
    auto* pick = qobject_cast<QComboBox*>(VL1->cellWidget(row, 1));
    if (pick) pick->setCurrentIndex(std::max(0, pick->findText(value)));
}

// A single space stands for no field. VL1StringsChange and RefillPreview compare with it and
// SaveAssignment stores it, so the marker has to be the same in all of them.
QString TBaseImporterForm1::AssignedField(int property) const {
    for (int row = 0; row < VL1->rowCount(); ++row) {
        const auto* pick = qobject_cast<QComboBox*>(VL1->cellWidget(row, 1));
        if (pick && pick->currentText().compare(Properties[property], Qt::CaseInsensitive) == 0)
            return VL1->item(row, 0)->text();
    }
    return QStringLiteral(" ");
}

void TBaseImporterForm1::VL1StringsChange() {
    RefreshPickLists();
    // Length, width and quantity need a field before anything can be imported; the other
    // properties may stay open. An incomplete assignment is saved all the same.
    const bool sizesAssigned =
        AssignedField(1) != u" " && AssignedField(2) != u" " && AssignedField(3) != u" ";
    Button2->setEnabled(sizesAssigned);
    if (sizesAssigned)
        RefillPreview();
    else
        ListView1->clear();
    SaveAssignment();
}

void TBaseImporterForm1::RefillPreview() {
    ListView1->clear();
    std::array<QString, PropertyCount> fields;
    for (int k = 0; k < PropertyCount; ++k)
        fields[size_t(k)] = AssignedField(k);
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("SELECT * FROM ") + Access::quoteIdentifier(SelectedTable()))) return;
    while (query.next()) {
        const QSqlRecord record = query.record();
        auto* item = new QTreeWidgetItem(ListView1);
        bool usable = true;
        for (int k = 0; k < PropertyCount; ++k) {
            const QString& field = fields[size_t(k)];
            QString text = field != u" " ? record.value(field).toString().trimmed() : QString();
            if (k >= 1 && k <= 3) {
                // A size or count that is not a whole number shows as 0 and leaves the row
                // unchecked. The user can still check it, so Button2Click tests the numbers again.
                const int32_t number = IntegerOr(text, 0);
                text = QString::number(number);
                usable = usable && number > 0;
            }
            item->setText(k, text);
        }
        item->setCheckState(0, usable ? Qt::Checked : Qt::Unchecked);
    }
}

QString TBaseImporterForm1::AssignmentValueName(const QString& databasePath, const QString& table) {
    // The path's bytes, taken as signed, are summed and multiplied by its length: "a.mdb" gives
    // 450 * 5 = 2250, so table Parts gets "2250_a_Parts". A byte of 0xE6 counts as -26. Unsigned
    // arithmetic lets a large result wrap in a defined way. With a changed formula, assignments
    // saved earlier would no longer be found.
    const QByteArray bytes = Codepage::encode(databasePath);
    uint32_t sum = 0;
    for (const char byte : bytes)
        sum += uint32_t(int32_t(static_cast<signed char>(byte)));
    const auto checksum = int32_t(sum * uint32_t(databasePath.size()));
    return QString::number(checksum) + u'_' + QFileInfo(databasePath).completeBaseName() + u'_' + table;
}

void TBaseImporterForm1::SaveAssignment() {
    const QString table = SelectedTable();
    if (table.isEmpty()) return;
    const QByteArray name = Codepage::encode(table);
    // The data holds the length of the encoded table name in four little-endian bytes, the name,
    // then one line per property, each ended by CR LF. For Parts it starts with 5, 0, 0, 0.
    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(qint32(name.size()), data.data());
    data += name;
    for (int k = 0; k < PropertyCount; ++k)
        data += Codepage::encode(AssignedField(k)) + "\r\n";
    TRegistry registry;
    if (registry.OpenKey(QString::fromLatin1(ImportSettings::DatabaseImportKey), true))
        registry.WriteBinaryData(AssignmentValueName(databasePath_, table), data);
}

void TBaseImporterForm1::LoadAssignment() {
    const QString table = SelectedTable();
    if (table.isEmpty()) return;
    TRegistry registry;
    if (!registry.OpenKey(QString::fromLatin1(ImportSettings::DatabaseImportKey), true)) return;
    const std::optional<QByteArray> data =
        registry.TryReadBinaryData(AssignmentValueName(databasePath_, table));
    if (!data || data->size() < 4) return;
    // The stored length is checked against what the data still holds.
    const qint64 length = qFromLittleEndian<qint32>(data->constData());
    // A negative length becomes 0, and 5000 in 60 bytes of data becomes 56, so both calls of mid
    // start within the data or at its end.
    const qint64 available = std::clamp<qint64>(length, 0, data->size() - 4);
    const QString stored = Codepage::decode(data->mid(4, available));
    if (stored.compare(table, Qt::CaseInsensitive) != 0) return;
    const QStringList lines = Codepage::decode(data->mid(4 + available)).split(QStringLiteral("\r\n"));
    // Fields are found again by name, not by position, so columns may move within the table. A
    // stored name that matches no field is passed over.
    for (int k = 0; k < PropertyCount && k < lines.size(); ++k) {
        for (int row = 0; row < VL1->rowCount(); ++row) {
            if (VL1->item(row, 0)->text().compare(lines[k], Qt::CaseInsensitive) != 0) continue;
            SetRowValue(row, Properties[k]);
            break;
        }
    }
    // The rows were set with the editor detached, so this one direct call does the refreshing and
    // saving that each of them would otherwise have set off.
    editorAttached_ = true;
    VL1StringsChange();
}

void TBaseImporterForm1::Button2Click() {
    SaveAssignment();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked) continue;
        QString name = row->text(0);
        // i starts at 0 and counts unchecked rows too, so the numbers in these names can have
        // gaps.
        if (name.isEmpty()) name = UserText(27) + QString::number(i);
        const int32_t length = IntegerOr(row->text(1), 0);
        const int32_t width = IntegerOr(row->text(2), 0);
        const int32_t quantity =
            CappedQuantity(IntegerOr(row->text(3), 0), QStringLiteral("table row ") + name);
        const int32_t grain = ReadGrainField(row->text(4));
        const TEdgeNotation edges = ReadEdgeNotation(row->text(6), row->text(7));
        QString material = row->text(5);
        if (material.isEmpty()) material = UserText(26);
        // Drops rows that were checked by hand although a size or the quantity is missing.
        if (quantity <= 0 || width <= 0 || length <= 0) continue;
        // The width is passed before the length, the reverse of the preview columns.
        target_.AddPart(name, width, length, quantity, grain, edges.L, edges.P, edges.G, edges.D, material,
                        edges.EdgeText, 0, 0);
    }
    done(QDialog::Accepted);
}

// Nothing is added to target_, but assignments saved while the pick lists changed stay in the
// registry.
void TBaseImporterForm1::Button1Click() {
    done(QDialog::Rejected);
}
