/*
 * Runs the dialog that adds a sheet or edits one in SheetList, with a scaled preview. A negative
 * EditIndex means a new sheet; otherwise that sheet is loaded when the dialog is shown and
 * overwritten on OK. The constructor resets SheetList and EditIndex and the show event reads them,
 * so they have to be set between the two. The size fields hold text in the chosen unit, but
 * labels, preview and OK all read them through ReadSize as whole millimetres. The grain is kept in
 * a global that the grain buttons set. Success is reported by Cancelled being false, not by the
 * dialog result.
 */
#include "Edit_arkusz.h"

#include "DialogControls.h"
#include "SheetDialogSupport.h"
#include "model/Class_tlumaczenie.h"
#include "platform/Messages.h"
#include "platform/SoftAssert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The grain of the sheet in the dialog: 0 none, 1 across, 2 along. It is global, so its value
// outlasts the dialog until the next one resets it.
int SheetDialogGrain = 0;
TForm3* Form3 = nullptr;

namespace {

// The preview box: its size decides the scale of the outline.
constexpr int PreviewBoxSize = 230;
constexpr TColor PreviewSheetColour = 0x00C8E6F0; // light board, BGR
constexpr TColor PreviewGrainColour = 0x00306080;

// Limits what the user types to length characters. Unlike a maximum length,
// this never cuts a text the dialog writes itself, such as a stock of 12000
// sheets.
void limitTypedLength(QLineEdit* edit, int length) {
    const QRegularExpression pattern(QStringLiteral(".{0,%1}").arg(length),
                                     QRegularExpression::DotMatchesEverythingOption);
    // The edit is the validator's parent and so deletes it.
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

} // namespace

// ---------------------------------------------------------------------------
// TForm3: construction

TForm3::TForm3(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Dodaj/edytuj arkusze"));
    setModal(true);

    Pobierz_button = new QPushButton(QStringLiteral("Pobierz z magazynu"), this);
    Label7 = new QLabel(QStringLiteral("Nazwa"), this);
    Nazwa_arkusza = new QComboBox(this);
    Nazwa_arkusza->setEditable(true);
    // Text typed here is not added to the drop-down on Enter; changing the name dictionary is left
    // to the button beside it.
    Nazwa_arkusza->setInsertPolicy(QComboBox::NoInsert);
    Edytuj_slownik_nf = new QToolButton(this);
    Edytuj_slownik_nf->setText(QStringLiteral("..."));
    Edytuj_slownik_nf->setToolTip(QStringLiteral("Dodaj/usuń nazwę w słowniku"));
    RadioButtonDimsMm = new QRadioButton(QStringLiteral("mm"), this);
    RadioButtonDimsCm = new QRadioButton(QStringLiteral("cm"), this);
    Label4 = new QLabel(QStringLiteral("Długość"), this);
    Dlugosc_arkusza = new QLineEdit(QStringLiteral("0"), this);
    limitTypedLength(Dlugosc_arkusza, 6);
    Label3 = new QLabel(QStringLiteral("Szerokość"), this);
    Szerokosc_arkusza = new QLineEdit(QStringLiteral("0"), this);
    limitTypedLength(Szerokosc_arkusza, 6);
    SpeedButton14 = new QToolButton(this);
    SpeedButton14->setText(QStringLiteral("⇅"));
    Label5 = new QLabel(QStringLiteral("Ilość"), this);
    Ilosc_arkuszy = new QLineEdit(QStringLiteral("1"), this);
    limitTypedLength(Ilosc_arkuszy, 4);
    UpDown1 = new TUpDown(Ilosc_arkuszy, 1, 9999, this);
    jestOdpadem = new QCheckBox(QStringLiteral("Odpad"), this);
    Label6 = new QLabel(QStringLiteral("Materiał"), this);
    Typ_arkusza = new QComboBox(this);
    Typ_arkusza->setEditable(true);
    Typ_arkusza->setInsertPolicy(QComboBox::NoInsert);
    Edytuj_slownik_tf = new QToolButton(this);
    Edytuj_slownik_tf->setText(QStringLiteral("..."));
    Edytuj_slownik_tf->setToolTip(QStringLiteral("Dodaj/usuń nazwę w słowniku"));
    Aktywny = new QCheckBox(QStringLiteral("Arkusz jest dostępny"), this);
    Aktywny->setChecked(true);
    Panel8 = new QLabel(QStringLiteral("Podgląd arkusza"), this);
    Panel8->setAlignment(Qt::AlignCenter);
    Panel12 = new QLabel(QStringLiteral("Szerokość: 0 mm"), this);
    Panel12->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Długość:"), this);
    Panel13 = new QLabel(this);

    // The "not available" label lies behind the preview panel, so it is seen
    // exactly while the panel is hidden.
    auto* previewArea = new QWidget(this);
    previewArea->setFixedSize(PreviewBoxSize, PreviewBoxSize);
    Label8 = new QLabel(QStringLiteral("Podgląd chwilowo niedostępny"), previewArea);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setWordWrap(true);
    Label8->setGeometry(0, 0, PreviewBoxSize, PreviewBoxSize);
    Panel14 = new QWidget(previewArea);
    Panel14->setGeometry(0, 0, PreviewBoxSize, PreviewBoxSize);
    // The filled background is what covers the label behind. Without it the "not available" text
    // would show through around the outline.
    Panel14->setAutoFillBackground(true);
    PaintBox1 = new QWidget(Panel14);
    PaintBox1->setGeometry(0, 0, PreviewBoxSize, PreviewBoxSize);
    // Sibling widgets stack in the order they are created, so the grain shape made next lies over
    // the board. Its hatched style has no fill, which keeps the board colour visible.
    BackShape = new TShape(PaintBox1);
    BackShape->BrushColor = PreviewSheetColour;
    Struktura_shape = new TShape(PaintBox1);
    Struktura_shape->BrushStyle = TShape::Fill::Vertical;
    Struktura_shape->PenColor = PreviewGrainColour;

    Label1 = new QLabel(QStringLiteral("Struktura"), this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("Brak"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("Wszerz"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setText(QStringLiteral("Wzdłuż"));
    // A button group is exclusive by default, so pressing one grain button releases the other two.
    auto* grainGroup = new QButtonGroup(this);
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setCheckable(true);
        grainGroup->addButton(button);
    }
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Anuluj"), this);

    auto* unitGroup = new QButtonGroup(this);
    unitGroup->addButton(RadioButtonDimsMm);
    unitGroup->addButton(RadioButtonDimsCm);

    // Layout: the fields on the left, the preview on the right, the buttons
    // below.
    auto* fields = new QGridLayout;
    // The row number advances with the last item placed in each grid row, so an added row must
    // keep its increment on its last item.
    int row = 0;
    fields->addWidget(Pobierz_button, row++, 0, 1, 3);
    fields->addWidget(Label7, row, 0);
    fields->addWidget(Nazwa_arkusza, row, 1);
    fields->addWidget(Edytuj_slownik_nf, row++, 2);
    auto* units = new QHBoxLayout;
    units->addWidget(RadioButtonDimsMm);
    units->addWidget(RadioButtonDimsCm);
    units->addStretch();
    fields->addLayout(units, row++, 1);
    fields->addWidget(Label4, row, 0);
    fields->addWidget(Dlugosc_arkusza, row, 1);
    // The swap button spans two rows, beside both the length and the width.
    fields->addWidget(SpeedButton14, row++, 2, 2, 1);
    fields->addWidget(Label3, row, 0);
    fields->addWidget(Szerokosc_arkusza, row++, 1);
    fields->addWidget(Label5, row, 0);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(Ilosc_arkuszy);
    quantity->addWidget(UpDown1);
    fields->addLayout(quantity, row++, 1);
    fields->addWidget(jestOdpadem, row++, 1);
    fields->addWidget(Label6, row, 0);
    fields->addWidget(Typ_arkusza, row, 1);
    fields->addWidget(Edytuj_slownik_tf, row++, 2);
    fields->addWidget(Aktywny, row++, 1);
    fields->addWidget(Label1, row, 0);
    auto* grains = new QHBoxLayout;
    grains->addWidget(SpeedButton1);
    grains->addWidget(SpeedButton2);
    grains->addWidget(SpeedButton3);
    grains->addStretch();
    fields->addLayout(grains, row++, 1);
    fields->setRowStretch(row, 1);

    auto* preview = new QGridLayout;
    preview->addWidget(Panel8, 0, 0, 1, 2);
    preview->addWidget(Panel12, 1, 1);
    auto* lengthLabels = new QVBoxLayout;
    lengthLabels->addStretch();
    lengthLabels->addWidget(Label2);
    lengthLabels->addWidget(Panel13);
    lengthLabels->addStretch();
    preview->addLayout(lengthLabels, 2, 0);
    preview->addWidget(previewArea, 2, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(preview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);

    // These two are hidden but still in use. The state of Aktywny is loaded from an edited sheet
    // and written back on OK, so the flag survives although the user cannot see it.
    Edytuj_slownik_tf->hide();
    Aktywny->hide();

    connect(OkButton, &QPushButton::clicked, this, &TForm3::SpeedButton10Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Pobierz_button, &QPushButton::clicked, this, &TForm3::Pobierz_buttonClick);
    connect(Edytuj_slownik_nf, &QToolButton::clicked, this, &TForm3::Edytuj_slownik_nfClick);
    connect(Edytuj_slownik_tf, &QToolButton::clicked, this, &TForm3::Edytuj_slownik_tfClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm3::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm3::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm3::SpeedButton3Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TForm3::SpeedButton14Click);
    // The clicked signal comes from the user only, so the setChecked calls further down do not run
    // the handler or write the unit setting.
    connect(RadioButtonDimsMm, &QRadioButton::clicked, this, &TForm3::RadioButtonDimsClick);
    connect(RadioButtonDimsCm, &QRadioButton::clicked, this, &TForm3::RadioButtonDimsClick);
    // textChanged also fires when the program sets the text, so loading a sheet or swapping the
    // sizes updates the labels and the preview too.
    connect(Dlugosc_arkusza, &QLineEdit::textChanged, this, &TForm3::Dlugosc_arkuszaChange);
    connect(Szerokosc_arkusza, &QLineEdit::textChanged, this, &TForm3::Szerokosc_arkuszaChange);
    for (QLineEdit* edit : {Dlugosc_arkusza, Szerokosc_arkusza, Ilosc_arkuszy})
        TDigitsOnlyFilter::install(edit, WholeNumberRefusal);

    // Taking sheets from the stock needs the stock window; without it the
    // button stays disabled.
    Pobierz_button->setEnabled(SheetStockAvailable());

    if (TLUM) ApplyCaptions();
    // The dialog counts as cancelled until OK succeeds, whichever way it is closed.
    Cancelled = true;
    // The unit has to be chosen before FormCreate, whose label and preview updates read the sizes
    // in that unit.
    if (SheetDialogCentimetres())
        RadioButtonDimsCm->setChecked(true);
    else
        RadioButtonDimsMm->setChecked(true);
    FormCreate();
}

TForm3::~TForm3() {
    // FormDestroy: the unit choice outlives the dialog.
    SetSheetDialogCentimetres(RadioButtonDimsCm->isChecked());
    // The global is cleared only if it still points at this dialog, so destroying an older one
    // does not drop a newer one.
    if (Form3 == this) Form3 = nullptr;
}

// Called only when translations are loaded; otherwise the texts given in the constructor stay. It
// must run before FormCreate, which replaces the "0 mm" written here with the size actually read.
void TForm3::ApplyCaptions() {
    setWindowTitle(UserText(162));
    Pobierz_button->setText(UserText(159));
    Label7->setText(UserText(46));
    Edytuj_slownik_nf->setToolTip(UserText(180));
    Edytuj_slownik_tf->setToolTip(UserText(180));
    Label4->setText(UserText(48));
    Label3->setText(UserText(47));
    Label5->setText(UserText(49));
    jestOdpadem->setText(UserText(366));
    Label6->setText(UserText(50));
    Panel8->setText(UserText(161));
    Label8->setText(UserText(165));
    Panel12->setText(UserText(47) + QStringLiteral(": 0 mm"));
    Label2->setText(UserText(48) + QStringLiteral(":"));
    Label1->setText(UserText(58));
    SpeedButton1->setText(UserText(61));
    SpeedButton2->setText(UserText(89));
    SpeedButton3->setText(UserText(88));
    CancelButton->setText(UserText(135));
}

void TForm3::FormCreate() {
    // The dialog starts with an empty list of its own, so SheetList is not null when OK adds a
    // sheet.
    SheetList = std::make_unique<ListaArkuszy>();
    SheetDialogGrain = 0;
    EditIndex = -1;
    // Grain 0 is what a new sheet gets until a grain button is pressed, so
    // that is the button shown down.
    SpeedButton1->setChecked(true);
    Struktura_shape->hide();

    Nazwa_arkusza->clear();
    Nazwa_arkusza->addItems(SheetNameDictionary());
    Nazwa_arkusza->setCurrentIndex(Nazwa_arkusza->count() > 0 ? 0 : -1);

    Typ_arkusza->clear();
    Typ_arkusza->addItems(SheetMaterialChoices());
    // The stored default may not fit the current choices, so it is checked against them. An index
    // out of range selects the first material, and an empty list selects nothing.
    const int index = DefaultMaterialIndex();
    if (index >= 0 && index < Typ_arkusza->count())
        Typ_arkusza->setCurrentIndex(index);
    else if (Typ_arkusza->count() > 0)
        Typ_arkusza->setCurrentIndex(0);

    UpdateWidthLabel();
    UpdateLengthLabel();
    UpdatePreview();
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading the sheet again then would overwrite what the user has typed.
    if (!event->spontaneous()) FormShow();
}

// Fills the fields from the sheet being edited. For a new sheet only the title changes, and the
// defaults from FormCreate stay.
void TForm3::FormShow() {
    if (EditIndex < 0) {
        setWindowTitle(UserText(466));
        return;
    }
    // An index past the end turns the dialog into one for a new sheet, so that OK adds a sheet
    // instead of reaching outside the list.
    TN_ASSERT(SheetList && EditIndex < SheetList->Count(), {
        setWindowTitle(UserText(466));
        EditIndex = -1;
        return;
    });
    const arkusz& sheet = SheetList->Sheets[static_cast<std::size_t>(EditIndex)];
    Nazwa_arkusza->setEditText(sheet.Name);
    Typ_arkusza->setEditText(sheet.Material);
    // The setters write in the unit chosen at construction: 2070 mm appears as 207 when
    // centimetres are on.
    SetWidth(sheet.Width);
    SetLength(sheet.Length);
    // The quantity as it is: the up-down's range (1 to 9999) would turn a
    // row of 0 into 1 and cap a larger stock, changing a sheet the user only
    // meant to look at.
    Ilosc_arkuszy->setText(QString::number(sheet.Quantity));
    SheetDialogGrain = sheet.Grain;
    switch (sheet.Grain) {
    case 0:
        SpeedButton1->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to set the grain and
        // update the hatching.
        SpeedButton1Click();
        break;
    case 1:
        SpeedButton2->setChecked(true);
        SpeedButton2Click();
        break;
    case 2:
        SpeedButton3->setChecked(true);
        SpeedButton3Click();
        break;
    // A grain outside 0 to 2 leaves the buttons as they were. OK then skips the grain as well, so
    // the sheet keeps its value.
    default:
        break;
    }
    Aktywny->setChecked(sheet.Active != 0);
    UpdatePreview();
    jestOdpadem->setChecked(sheet.IsOffcut != 0);
    setWindowTitle(UserText(467));
}

// ---------------------------------------------------------------------------
// Sizes

int TForm3::ReadSize(const QLineEdit* edit) const {
    QLocale locale;
    // Text with a group separator is rejected instead of being read as a larger number.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(edit->text().trimmed(), &ok);
    // Unreadable or empty text counts as 0, which hides the preview and is refused on OK.
    if (!ok) value = 0.0;
    if (RadioButtonDimsCm->isChecked()) value *= 10.0;
    // A text the dialog wrote itself must read back as the same millimetres,
    // so a product a hair below a whole number counts as that number.
    return static_cast<int>(std::floor(value + 1e-9));
}

void TForm3::WriteSize(QLineEdit* edit, int millimetres) {
    QLocale locale;
    // Group separators are left out because ReadSize would refuse them.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double value = RadioButtonDimsCm->isChecked() ? millimetres / 10.0 : millimetres;
    // The shortest form that reads back as the same number is written, so 1234 mm in centimetres
    // becomes 123.4 with the decimal sign of the locale.
    edit->setText(locale.toString(value, 'g', QLocale::FloatingPointShortest));
}

int TForm3::GetLength() const {
    return ReadSize(Dlugosc_arkusza);
}

int TForm3::GetWidth() const {
    return ReadSize(Szerokosc_arkusza);
}

void TForm3::SetLength(int millimetres) {
    WriteSize(Dlugosc_arkusza, millimetres);
}

void TForm3::SetWidth(int millimetres) {
    WriteSize(Szerokosc_arkusza, millimetres);
}

// The label is in millimetres in both unit modes, so it shows how the typed text was understood.
void TForm3::UpdateWidthLabel() {
    Panel12->setText(UserText(47) + QStringLiteral(": ") + QString::number(GetWidth()) +
                     QStringLiteral(" mm"));
}

void TForm3::UpdateLengthLabel() {
    Panel13->setText(QString::number(GetLength()) + QStringLiteral(" mm"));
}

void TForm3::Szerokosc_arkuszaChange() {
    UpdateWidthLabel();
    UpdatePreview();
}

void TForm3::Dlugosc_arkuszaChange() {
    UpdateLengthLabel();
    UpdatePreview();
}

// The texts are exchanged as they stand, since both fields use the same unit. The preview is not
// updated here because each setText reaches it through the change handlers.
void TForm3::SpeedButton14Click() {
    const QString length = Dlugosc_arkusza->text();
    Dlugosc_arkusza->setText(Szerokosc_arkusza->text());
    Szerokosc_arkusza->setText(length);
    UpdateWidthLabel();
    UpdateLengthLabel();
}

// Changing the unit keeps the typed digits and reads them anew: "120" means 120 mm before the
// switch to centimetres and 1200 mm after it.
void TForm3::RadioButtonDimsClick() {
    UpdateWidthLabel();
    UpdateLengthLabel();
    SetSheetDialogCentimetres(RadioButtonDimsCm->isChecked());
    UpdatePreview();
}

// ---------------------------------------------------------------------------
// Grain and preview

void TForm3::SpeedButton1Click() {
    SheetDialogGrain = 0;
    Struktura_shape->hide();
}

// The preview draws the sheet's length from top to bottom, so grain across the sheet appears as
// horizontal lines and grain along it as vertical ones.
void TForm3::SpeedButton2Click() {
    SheetDialogGrain = 1;
    Struktura_shape->setBrushStyle(TShape::Fill::Horizontal);
    Struktura_shape->show();
}

void TForm3::SpeedButton3Click() {
    SheetDialogGrain = 2;
    Struktura_shape->setBrushStyle(TShape::Fill::Vertical);
    Struktura_shape->show();
}

// Fits the outline into the box with the longer side filling it. In the 230 pixel box w and h are
// 220, so a sheet 2800 long and 2070 wide gives a height of 210 and a width of 220 * 2070 / 2800 =
// 162, less 5, which is 157. Its corner lies at 37, 10.
void TForm3::UpdatePreview() {
    const int w = PaintBox1->width() - 10;
    const int h = PaintBox1->height() - 10;
    const int length = GetLength();
    const int width = GetWidth();
    // Hiding the panel uncovers the "not available" label. This also keeps a size of 0 out of the
    // divisions below.
    if (length < 1 || width < 1) {
        Panel14->hide();
        return;
    }
    Panel14->show();
    int outlineWidth = 0;
    int outlineHeight = 0;
    // 64-bit products: six-digit sizes times the box would overflow int.
    if (length >= width) {
        outlineWidth = static_cast<int>(int64_t{h} * width / length) - 5;
        outlineHeight = h - 10;
    } else {
        // A sheet wider than long fills the width instead: 1000 long by 2000 wide gives 215 by 100
        // pixels.
        outlineWidth = w - 5;
        outlineHeight = static_cast<int>(int64_t{length} * w / width) - 10;
    }
    const QRect outline(w / 2 - outlineWidth / 2 + 5, h / 2 - outlineHeight / 2 + 5, outlineWidth,
                        outlineHeight);
    BackShape->setGeometry(outline);
    // Both shapes take the same rectangle, so the grain lines cover exactly the drawn board.
    Struktura_shape->setGeometry(outline);
}

// ---------------------------------------------------------------------------
// Commands

void TForm3::SpeedButton10Click() {
    const int width = GetWidth();
    const int length = GetLength();
    bool quantityOk = false;
    int quantity = Ilosc_arkuszy->text().trimmed().toInt(&quantityOk);
    // Unreadable text is turned into -1, so one test refuses it together with negative numbers. A
    // quantity of 0 is accepted.
    if (!quantityOk) quantity = -1;

    if (width > 0 && length > 0 && quantity >= 0) {
        if (EditIndex < 0) {
            // A new sheet is always added as available, whatever the hidden check box says.
            SheetList->Add(Nazwa_arkusza->currentText(), width, length, quantity, SheetDialogGrain,
                           Typ_arkusza->currentText(), true, jestOdpadem->isChecked());
        } else {
            // The index is checked again here because the element below is reached without a
            // bounds check.
            TN_ASSERT(EditIndex < SheetList->Count(), return );
            arkusz& sheet = SheetList->Sheets[static_cast<std::size_t>(EditIndex)];
            sheet.Name = Nazwa_arkusza->currentText();
            sheet.Width = width;
            sheet.Length = length;
            // Area and perimeter are stored, not computed on demand, so they must follow every
            // change of size. The cast makes the product a double: 100000 by 100000 would overflow
            // an int.
            sheet.Area = static_cast<double>(width) * length;
            sheet.Perimeter = 2.0 * width + 2.0 * length;
            sheet.SetMargins(sheet.MarginL, sheet.MarginP, sheet.MarginG, sheet.MarginD);
            // The range is tested before the cast to eight bits, so an unexpected grain leaves the
            // stored one unchanged.
            if (SheetDialogGrain >= 0 && SheetDialogGrain <= 2)
                sheet.Grain = static_cast<uint8_t>(SheetDialogGrain);
            sheet.Quantity = quantity;
            sheet.Active = Aktywny->isChecked() ? 1 : 0;
            sheet.Material = Typ_arkusza->currentText();
            sheet.IsOffcut = jestOdpadem->isChecked() ? 1 : 0;
        }
        // Both adding and editing change the list, so the summary of used sheets is cleared in
        // either case.
        ClearUsedSheetSummary();
        // The dialog closes through reject even on success, so a caller must look at Cancelled and
        // not at the result of exec.
        Cancelled = false;
        reject();
        return;
    }

    // One message lists every wrong field. The dialog stays open with the input as typed, and
    // Cancelled stays true.
    QString message = UserText(164);
    const QString bullet = QStringLiteral("\u2022 ");
    if (width <= 0) message += QStringLiteral("\n") + bullet + UserText(47);
    if (length <= 0) message += QStringLiteral("\n") + bullet + UserText(48);
    if (quantity < 0) message += QStringLiteral("\n") + bullet + UserText(49);
    Messages::show({message, UserText(0), Messages::Icon::None, Messages::Ok}, this);
}

void TForm3::Pobierz_buttonClick() {
    TakeSheetsFromStock(*this);
}

void TForm3::Edytuj_slownik_nfClick() {
    ToggleSheetNameEntry(*Nazwa_arkusza);
}

void TForm3::Edytuj_slownik_tfClick() {
    ToggleSheetMaterialEntry(*Typ_arkusza);
}
