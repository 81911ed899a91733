/*
 * Keeps a base of stored parts in memory, in one binary file and in a window with a list of sets
 * and a list of parts. Each record writes and reads its own fields; the base functions put a
 * header and a count before the records and move the bytes to and from the file. The window loads
 * the base when it is built, redraws through the OnChange callback and saves once at its end. The
 * load state ties both ends together: a base whose file could not be read is not written back.
 */
#include "Magazyn_formatek.h"

#include "model/Class_tlumaczenie.h"
#include "model/RecordStream.h"
#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "platform/Folders.h"
#include "platform/Logging.h"
#include "platform/Messages.h"
#include "platform/ScreenFit.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm11* Form11 = nullptr;

namespace {

// Stored like the other texts, with its length in front, so a file begins with the integer 7 and
// these seven letters.
const QByteArray kHeader = QByteArrayLiteral("MGF_TN2");
// Four integers and four empty strings: the least a record takes in the file.
constexpr qint64 kSmallestRecord = 8 * 4;

} // namespace

// --- Records ----------------------------------------------------------------------------

std::array<bool, 4> TFormatkaM::GetEdgeFlags() const {
    // The bits stand in the order EdgeText spells them, L, P, G, D: a value of 5 gives true,
    // false, true, false.
    return {(EdgeFlags & 1) != 0, (EdgeFlags & 2) != 0, (EdgeFlags & 4) != 0, (EdgeFlags & 8) != 0};
}

// The order of the fields is the file format and has to match Read. A field added here also
// changes the least size of a record, which the check of the record count relies on.
void TFormatkaM::Write(QByteArray& out) const {
    ByteWriter::appendInt32(out, Length);
    ByteWriter::appendInt32(out, Width);
    ByteWriter::appendInt32(out, Grain);
    ByteWriter::appendInt32(out, EdgeFlags);
    WriteLenString(PartName, out);
    WriteLenString(Text2, out);
    WriteLenString(Text3, out);
    WriteLenString(SetName, out);
}

// Reads into a local record and takes it over only when every field was there. On failure this
// record keeps its old values and the reader goes back to where it started.
bool TFormatkaM::Read(ByteReader& in) {
    const qsizetype start = in.position();
    TFormatkaM record;
    const bool ok = in.readInt32(record.Length) && in.readInt32(record.Width) && in.readInt32(record.Grain) &&
                    in.readInt32(record.EdgeFlags) && ReadLenString(in, record.PartName) &&
                    ReadLenString(in, record.Text2) && ReadLenString(in, record.Text3) &&
                    ReadLenString(in, record.SetName);
    if (!ok) {
        in.seek(start);
        return false;
    }
    *this = std::move(record);
    return true;
}

// The length counts the encoded bytes, not the characters, so the text is encoded before the
// length is written.
void WriteLenString(const QString& text, QByteArray& out) {
    const QByteArray bytes = Codepage::encode(text);
    ByteWriter::appendInt32(out, qint32(bytes.size()));
    out += bytes;
}

bool ReadLenString(ByteReader& in, QString& text) {
    const qsizetype start = in.position();
    qint32 length = 0;
    QByteArray bytes;
    // The length comes from the file, so it is checked against the bytes left before anything is
    // read by it.
    if (!in.readInt32(length) || !in.holds(length, 1) || !in.read(length, bytes)) {
        in.seek(start);
        return false;
    }
    text = Codepage::decode(bytes);
    return true;
}

// --- The base ---------------------------------------------------------------------------

TMagazynF::~TMagazynF() {
    // Taken away first, because Clear would otherwise call the listener while the base is being
    // destroyed.
    OnChange = nullptr;
    Clear();
}

// The base owns the record; the returned pointer stays good while others are added, until the
// records are cleared or replaced. The listener runs before the result is taken from the end of
// the list, so it must not add or remove records.
TFormatkaM* TMagazynF::Add(std::unique_ptr<TFormatkaM> record) {
    if (!record) return nullptr;
    Records.push_back(std::move(record));
    if (OnChange) OnChange();
    return Records.back().get();
}

// Gives no notice through OnChange, unlike Add, so a list drawn from the records does not show the
// blank record until the next redraw.
TFormatkaM* TMagazynF::NewRecord() {
    Records.push_back(std::make_unique<TFormatkaM>());
    return Records.back().get();
}

void TMagazynF::Clear() {
    Records.clear();
    // The window's rows hold pointers to the records just deleted; this call makes it drop them.
    if (OnChange) OnChange();
}

// Each set is listed once, in order of first appearance and in its first spelling; records without
// a set name are passed over.
void TMagazynF::CollectSetNames(QStringList* names) const {
    if (!names) return;
    names->clear();
    for (const auto& record : Records) {
        if (record->SetName.isEmpty() || names->contains(record->SetName, Qt::CaseInsensitive)) continue;
        names->append(record->SetName);
    }
}

QByteArray BazaFormatekBytes(const TMagazynF& base) {
    QByteArray out;
    WriteLenString(QString::fromLatin1(kHeader), out);
    ByteWriter::appendInt32(out, qint32(base.Records.size()));
    for (const auto& record : base.Records)
        record->Write(out);
    return out;
}

// Fills records only after the whole file was read; on failure the list is empty and why holds the
// reason. otherKind becomes true only when the header does not match, which includes a file too
// short to hold one.
bool ReadBazaFormatek(const QByteArray& bytes, std::vector<std::unique_ptr<TFormatkaM>>& records,
                      QString& why, bool* otherKind) {
    records.clear();
    if (otherKind) *otherKind = false;
    ByteReader in(bytes);
    qint32 headerLength = 0;
    QByteArray header;
    // The length is compared before the read, so a foreign file's first four bytes are never used
    // as a size.
    if (!in.readInt32(headerLength) || headerLength != kHeader.size() || !in.read(headerLength, header) ||
        header != kHeader) {
        why = QStringLiteral("the file does not begin with the header MGF_TN2");
        if (otherKind) *otherKind = true;
        return false;
    }
    qint32 count = 0;
    if (!in.readInt32(count)) {
        why = QStringLiteral("the file ends before its record count");
        return false;
    }
    // Checked before the memory is reserved, so a damaged count cannot ask for a huge block: 100
    // records need at least 3200 bytes.
    if (!in.holds(count, kSmallestRecord)) {
        why = QStringLiteral("%1 records cannot fit in the %2 bytes left").arg(count).arg(in.remaining());
        return false;
    }
    std::vector<std::unique_ptr<TFormatkaM>> read;
    read.reserve(size_t(count));
    for (qint32 n = 0; n < count; ++n) {
        auto record = std::make_unique<TFormatkaM>();
        if (!record->Read(in)) {
            why = QStringLiteral("record %1 of %2 is cut short or damaged").arg(n + 1).arg(count);
            return false;
        }
        read.push_back(std::move(record));
    }
    records = std::move(read);
    return true;
}

bool SaveBazaFormatek(const TMagazynF& base, const QString& path, QString* why) {
    return AtomicFile::write(path, BazaFormatekBytes(base), why);
}

bool LoadBazaFormatek(TMagazynF& base, const QString& path, QString* why) {
    QFile file(path);
    // A missing file leaves the records, the state and why untouched; callers tell it from a
    // failed load by the state.
    if (!file.exists()) return false;
    base.Clear();
    QString reason;
    bool otherKind = false;
    std::vector<std::unique_ptr<TFormatkaM>> records;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else if (ReadBazaFormatek(file.readAll(), records, reason, &otherKind)) {
        // Filling Records directly bypasses Add, so the listener is called once here for the whole
        // load instead of once per record.
        base.Records = std::move(records);
        base.State = TMagazynF::LoadState::Loaded;
        if (base.OnChange) base.OnChange();
        return true;
    }
    // A file that exists but cannot be opened counts as damaged, since otherKind is still false.
    base.State = otherKind ? TMagazynF::LoadState::OtherKind : TMagazynF::LoadState::Damaged;
    if (why) *why = path + QStringLiteral(": ") + reason;
    return false;
}

// --- The window -------------------------------------------------------------------------

TForm11::TForm11(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Baza formatek"));
    setSizeGripEnabled(true);

    auto* setsPanel = new QWidget(this);
    auto* setsHeading = new QLabel(QStringLiteral("Zestaw:"), setsPanel);
    ListBox1 = new QListWidget(setsPanel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));

    auto* partsPanel = new QWidget(this);
    auto* partsHeading = new QLabel(QStringLiteral("Formatki:"), partsPanel);
    ListView1 = new QTreeWidget(partsPanel);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setDragEnabled(true);
    ListView1->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Długość"),
                                QStringLiteral("Szerokość"), QStringLiteral("Usłojenie"),
                                QStringLiteral("Okleina")});

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* setsLayout = new QVBoxLayout(setsPanel);
    setsLayout->setContentsMargins(0, 0, 0, 0);
    setsLayout->addWidget(setsHeading);
    setsLayout->addWidget(ListBox1);
    auto* partsLayout = new QVBoxLayout(partsPanel);
    partsLayout->setContentsMargins(0, 0, 0, 0);
    partsLayout->addWidget(partsHeading);
    partsLayout->addWidget(ListView1);
    Splitter1->addWidget(setsPanel);
    Splitter1->addWidget(partsPanel);
    Splitter1->setStretchFactor(1, 3);
    // The set names are short; the parts' five columns get the room.
    Splitter1->setSizes({150, 550});
    // The fifth column gets no width, because the header of a tree view stretches its last section
    // by default.
    ListView1->setColumnWidth(0, 200);
    for (int column = 1; column <= 3; ++column)
        ListView1->setColumnWidth(column, 80);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1);
    layout->addLayout(buttons);
    ScreenFit::Resize(this, 720, 400);

    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);

    MagazynF = std::make_unique<TMagazynF>();
    // Set before loading, so that the load itself fills the lists; the widgets FillList uses have
    // to exist by now.
    MagazynF->OnChange = [this] { FillList(); };
    QString why;
    const QString path = BasePath();
    if (!LoadBazaFormatek(*MagazynF, path, &why) && MagazynF->LoadFailed()) {
        // A file of another kind is left alone without a word; a damaged one
        // is named, and neither is written over at the end.
        qCWarning(lcTarnik) << "parts base not loaded:" << why;
        if (MagazynF->State == TMagazynF::LoadState::Damaged)
            Messages::show({UserText(484) + u' ' + why, UserText(3), Messages::Icon::Error, Messages::Ok});
    }
}

TForm11::~TForm11() {
    FormDestroy();
}

QString TForm11::BasePath() {
    return Folders::DataPath(QStringLiteral("magazynf.bin"));
}

// Only 0 and 1 have a text of their own; any other value reads as "Wszerz".
QString TForm11::GrainText(int32_t grain) {
    if (grain == 0) return QStringLiteral("Brak");
    return grain == 1 ? QStringLiteral("Wzdłuż") : QStringLiteral("Wszerz");
}

// Only the four lowest bits count: 9 gives "L D", and 16 gives "Brak".
QString TForm11::EdgeText(int32_t flags) {
    QString text;
    if (flags & 1) text += QStringLiteral("L ");
    if (flags & 2) text += QStringLiteral("P ");
    if (flags & 4) text += QStringLiteral("G ");
    if (flags & 8) text += QStringLiteral("D");
    return text.isEmpty() ? QStringLiteral("Brak") : text;
}

void TForm11::FillList() {
    // The text is copied because clearing the list box deletes its items.
    const QListWidgetItem* selected = ListBox1->currentItem();
    const QString remembered = selected ? selected->text() : QString();

    QStringList names;
    MagazynF->CollectSetNames(&names);
    ListBox1->clear();
    ListBox1->addItems(names);
    int row = remembered.isEmpty() ? -1 : int(names.indexOf(remembered));
    // An exact match is tried first, then one without regard to case, since a set is listed in the
    // spelling of its first record and that record may have gone: "Kitchen" is then found again as
    // "KITCHEN". Failing both, the first set is chosen.
    for (int i = 0; row < 0 && !remembered.isEmpty() && i < names.size(); ++i)
        if (names[i].compare(remembered, Qt::CaseInsensitive) == 0) row = i;
    if (row < 0 && !names.isEmpty()) row = 0;
    if (row >= 0) ListBox1->setCurrentRow(row);
    const QString set = row >= 0 ? names[row] : QString();

    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    for (const auto& record : MagazynF->Records) {
        // With no set names at all, every record is shown; once a set is chosen, records without a
        // set name are left out.
        if (!set.isEmpty() && record->SetName.compare(set, Qt::CaseInsensitive) != 0) continue;
        const auto orBrak = [](const QString& text) {
            return text.isEmpty() ? QStringLiteral("Brak") : text;
        };
        auto* item = new QTreeWidgetItem(ListView1, {record->PartName, QString::number(record->Length),
                                                     QString::number(record->Width), GrainText(record->Grain),
                                                     EdgeText(record->EdgeFlags), orBrak(record->Text2),
                                                     orBrak(record->Text3)});
        // The row keeps a bare pointer to a record the base owns, so rows have to be rebuilt
        // whenever records are deleted.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record.get())));
    }
    ListView1->setUpdatesEnabled(true);
}

void TForm11::FormDestroy() {
    // The destructor calls this too, so an earlier call must not lead to a second save.
    if (saved_ || !MagazynF) return;
    saved_ = true;
    const QString path = BasePath();
    if (MagazynF->LoadFailed()) {
        qCWarning(lcTarnik) << "parts base" << path << "was not loaded, so it is not written over";
    } else if (QString why; !SaveBazaFormatek(*MagazynF, path, &why)) {
        Messages::show({QStringLiteral("Creating file ") + path + QStringLiteral(" failed: ") + why,
                        UserText(3), Messages::Icon::Error, Messages::Ok});
    }
    // By the time the base is destroyed MagazynF is already null, so FillList could not run; the
    // base drops its listener before clearing itself.
    MagazynF.reset();
}

void TForm11::Button2Click() {
    close();
}
