/*
 * Lets the user choose and order the columns and options of a printed part list, together with a
 * logo path and a font size. The state of an option is kept twice: in a hidden check box found by
 * option number, and as a mark on a list entry that can move. SetOption writes both, while a click
 * in the list is copied to the boxes by CheckListBox1ClickCheck. Option reads the boxes, and
 * Entries reads the list, because only the list knows the order.
 */
#include "View_listaf_params.h"

#include "Class_tlumaczenie.h"
#include "FileDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TForm8* Form8 = nullptr;

namespace {

// The option number kept with a list entry.
constexpr int OptionRole = Qt::UserRole;

// One function object serves all windows of this class. While it is empty, SpeedButton1Click opens
// the Qt file dialog.
TForm8::TPictureDialog& pictureDialog() {
    static TForm8::TPictureDialog dialog;
    return dialog;
}

QString text(int number) {
    return TLUM->Translate(number);
}

// The entry text of each option, in option order.
QString optionText(int number) {
    // The table is indexed by number - 1, so option 8 takes texts[7], which is 224. The two zeros
    // hold the places of options 9 and 10, whose texts are joined from two parts below. The number
    // must lie in 1 to 13; there is no range check here.
    static constexpr int texts[] = {57, 46, 48, 47, 49, 58, 50, 224, 0, 0, 387, 388, 448};
    if (number == 9) return text(60) + u' ' + text(48);
    if (number == 10) return text(60) + u' ' + text(47);
    return text(texts[number - 1]);
}

QToolButton* makeButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

// A spin box whose text only the arrows change.
class TFontSizeBox : public QSpinBox {
public:
    // QSpinBox keeps its line edit protected, so this subclass is needed both to block typing and
    // to hand the editor out through Edit.
    explicit TFontSizeBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
    QLineEdit* Edit() const { return lineEdit(); }
};

} // namespace

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowFlag(Qt::Tool);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // The order matters: the layout, the captions and the connections all use the controls made
    // first. Connecting last also keeps the handlers quiet while the list is being filled and
    // captioned.
    createControls();
    layoutControls();
    setCaptions();
    connectControls();
    setFixedSize(252, 436);
}

void TForm8::createControls() {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckListBox1 = new QListWidget(GroupBox1);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (int number = 1; number <= OptionCount; ++number) {
        auto* entry = new QListWidgetItem(CheckListBox1);
        // The number travels with the entry when it is moved. Code that needs to know which option
        // a row shows must read this role and not the row.
        entry->setData(OptionRole, number);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        auto* box = new QCheckBox(this);
        box->setObjectName(number <= 12 ? QStringLiteral("CheckBox%1").arg(number)
                                        : QStringLiteral("CheckBoxDimsCm"));
        box->setVisible(false);
        boxes_[size_t(number - 1)] = box;
    }
    CheckBox1 = boxes_[0];
    CheckBox2 = boxes_[1];
    CheckBox3 = boxes_[2];
    CheckBox4 = boxes_[3];
    CheckBox5 = boxes_[4];
    CheckBox6 = boxes_[5];
    CheckBox7 = boxes_[6];
    CheckBox8 = boxes_[7];
    CheckBox9 = boxes_[8];
    CheckBox10 = boxes_[9];
    CheckBox11 = boxes_[10];
    CheckBox12 = boxes_[11];
    CheckBoxDimsCm = boxes_[12];
    // Every option starts checked except the edge-banding column.
    for (int number = 1; number <= OptionCount; ++number)
        SetOption(number, number != 8);
    // Makes the first entry current and selected, so the arrow buttons have something to move from
    // the start.
    CheckListBox1->setCurrentRow(0);

    SpeedButton3 = makeButton(GroupBox1, "SpeedButton3", QStyle::SP_ArrowUp);
    SpeedButton4 = makeButton(GroupBox1, "SpeedButton4", QStyle::SP_ArrowDown);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    SpeedButton1 = makeButton(this, "SpeedButton1", QStyle::SP_DialogOpenButton);
    SpeedButton2 = makeButton(this, "SpeedButton2", QStyle::SP_DialogDiscardButton);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* fontSize = new TFontSizeBox(this);
    UpDown1 = fontSize;
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(MinFontSize, MaxFontSize);
    UpDown1->setValue(8);
    // Edit2 is the spin box's own editor and not a second control; it belongs to UpDown1 and shows
    // the same value.
    Edit2 = fontSize->Edit();
    Edit2->setObjectName(QStringLiteral("Edit2"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
}

void TForm8::layoutControls() {
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(CheckListBox1, 1);
    auto* moves = new QHBoxLayout;
    moves->addStretch(1);
    moves->addWidget(SpeedButton3);
    moves->addWidget(SpeedButton4);
    group->addLayout(moves);

    auto* logo = new QHBoxLayout;
    logo->addWidget(Edit1, 1);
    logo->addWidget(SpeedButton1);
    logo->addWidget(SpeedButton2);

    auto* size = new QHBoxLayout;
    size->addWidget(Label2);
    size->addWidget(UpDown1);
    size->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(GroupBox1, 1);
    outer->addWidget(Label1);
    outer->addLayout(logo);
    outer->addLayout(size);
    outer->addLayout(buttons);
}

void TForm8::setCaptions() {
    setWindowTitle(text(118));
    GroupBox1->setTitle(text(245));
    // The caption is looked up by the stored number, so it stays right whatever the order of the
    // rows.
    for (int row = 0; row < CheckListBox1->count(); ++row) {
        QListWidgetItem* entry = CheckListBox1->item(row);
        entry->setText(optionText(entry->data(OptionRole).toInt()));
    }
    for (int number = 1; number <= OptionCount; ++number)
        checkBoxOf(number)->setText(optionText(number));
    Label1->setText(text(329));
    Label2->setText(text(327));
    SpeedButton1->setToolTip(text(328));
    SpeedButton2->setToolTip(text(321));
    Button2->setText(text(135));
}

void TForm8::connectControls() {
    // A click on a mark can raise both signals. That does no harm, because the handler copies all
    // marks and a second run gives the same result.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TForm8::CheckListBox1ClickCheck);
    connect(CheckListBox1, &QListWidget::itemClicked, this, &TForm8::CheckListBox1ClickCheck);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm8::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm8::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm8::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm8::SpeedButton4Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* TForm8::checkBoxOf(int number) const {
    // Valid numbers are 1 to OptionCount. For any other number the caller gets null, which Option
    // reports as false and SetOption ignores.
    if (number < 1 || number > OptionCount) return nullptr;
    return boxes_[size_t(number - 1)];
}

bool TForm8::Option(int number) const {
    const QCheckBox* box = checkBoxOf(number);
    return box && box->isChecked();
}

void TForm8::SetOption(int number, bool checked) {
    QCheckBox* box = checkBoxOf(number);
    if (!box) return;
    box->setChecked(checked);
    // The box is already set, so the list must not report the change: itemChanged would run
    // CheckListBox1ClickCheck and copy all marks back for nothing.
    const QSignalBlocker quiet(CheckListBox1);
    for (int row = 0; row < CheckListBox1->count(); ++row) {
        QListWidgetItem* entry = CheckListBox1->item(row);
        if (entry->data(OptionRole).toInt() == number)
            entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::pair<int, bool>> TForm8::Entries() const {
    std::vector<std::pair<int, bool>> entries;
    for (int row = 0; row < CheckListBox1->count(); ++row) {
        const QListWidgetItem* entry = CheckListBox1->item(row);
        entries.emplace_back(entry->data(OptionRole).toInt(), entry->checkState() == Qt::Checked);
    }
    return entries;
}

QString TForm8::LogoPath() const {
    return Edit1->text();
}

void TForm8::SetLogoPath(const QString& path) {
    Edit1->setText(path);
}

int TForm8::FontSize() const {
    return UpDown1->value();
}

void TForm8::SetFontSize(int points) {
    // The spin box clamps the value to its range of 6 to 30, so 40 becomes 30 and 2 becomes 6.
    UpDown1->setValue(points);
}

void TForm8::CheckListBox1ClickCheck() {
    // The copy goes one way, from the list to the boxes. No box is connected back to the list, so
    // this cannot loop.
    for (const auto& [number, checked] : Entries())
        checkBoxOf(number)->setChecked(checked);
}

void TForm8::SetPictureDialog(TPictureDialog dialog) {
    pictureDialog() = std::move(dialog);
}

void TForm8::SpeedButton1Click() {
    QString path;
    if (pictureDialog()) {
        path = pictureDialog()(this);
    } else {
        QFileDialog dialog(this, QString(), FileDialogs::StartFolder(FileDialogFolder::Pictures));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front();
            // The folder is remembered only after an accepted choice, so a cancelled dialog leaves
            // the next start folder as it was.
            FileDialogs::RememberFolder(FileDialogFolder::Pictures, path);
        }
    }
    // An empty path stands for a cancelled choice and keeps the present logo; SpeedButton2Click is
    // the way to clear it.
    if (!path.isEmpty()) SetLogoPath(path);
}

void TForm8::SpeedButton2Click() {
    SetLogoPath(QString());
}

void TForm8::SpeedButton3Click() {
    moveSelected(-1);
}

void TForm8::SpeedButton4Click() {
    moveSelected(1);
}

void TForm8::moveSelected(int step) {
    const int row = CheckListBox1->currentRow();
    const QListWidgetItem* current = CheckListBox1->currentItem();
    // An entry that is current but no longer selected is not moved, since the user would not see
    // which one it is.
    if (row < 0 || !current || !current->isSelected()) return;
    const int target = row + step;
    // The ends of the list stop the move: row 0 with step -1 gives -1, and row 12 of 13 with step
    // 1 gives 13. Both are refused.
    if (target < 0 || target >= CheckListBox1->count()) return;
    // The entry moves with its text, number and mark, so no option changes.
    const QSignalBlocker quiet(CheckListBox1);
    // takeItem hands the entry to this code until insertItem gives it back to the list. The target
    // needs no correction after the removal: moving row 3 down takes it out, the old row 4 becomes
    // 3, and inserting at 4 puts the entry behind it.
    QListWidgetItem* entry = CheckListBox1->takeItem(row);
    CheckListBox1->insertItem(target, entry);
    // The moved entry stays chosen, so pressing the arrow again moves the same one further.
    CheckListBox1->setCurrentRow(target);
}
