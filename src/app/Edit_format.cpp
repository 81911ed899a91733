/*
 * Builds and runs the dialog in which a part is added or edited: its sizes, quantity, material,
 * grain and banded sides, with a small preview drawn to scale. The constructor creates the
 * controls, connects them, picks the unit and then fills the lists from the current host, so a
 * host has to be installed before the dialog is built. After that the edits' text is the only
 * store of the sizes: each change is checked and read back in millimetres for the captions and the
 * preview. Grain and banded sides live in global variables that creating a dialog resets, and the
 * buttons and preview marks have to be kept in step with them. EditedPartIndex and TargetList are
 * read each time the dialog is shown, so they must be set between construction and showing.
 */
#include "Edit_format.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Klasa_bazowa.h"
#include "Ramka_skalowania.h"
#include "ScreenFit.h"
#include "Slowniki.h"
#include "Utilfunctions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Grain of the part: 0 none, 1 drawn as horizontal lines, 2 drawn as vertical lines. FormCreate
// sets it back to 0, so a value to be kept must be read before another dialog is created.
int PartDialogGrain = 0;
// The four flags tell which sides carry edge banding: L is the left side of the preview, P the
// right, G the top and D the bottom. They are shared by all instances of the dialog and cleared by
// FormCreate.
bool PartDialogEdgeL = false;
bool PartDialogEdgeP = false;
bool PartDialogEdgeG = false;
bool PartDialogEdgeD = false;

// Points to the dialog created last. Once that one is destroyed it is null, even if an earlier
// dialog still exists.
TForm2* Form2 = nullptr;

TPartDialogHost::~TPartDialogHost() = default;

namespace {

// Not owned here: whoever installs a host must keep it alive until another one, or null, is
// installed.
TPartDialogHost* installedHost = nullptr;

// The text of a decimal number as the dialog writes it: up to 15 significant
// digits, no trailing zeros, the locale's decimal separator.
QString generalText(double value) {
    // Fifteen digits hide the rounding noise of binary fractions: 3 * 0.1 is held as
    // 0.30000000000000004 but comes out as 0.3, or 0,3 where the decimal separator is a comma.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

// A decimal number with the locale's decimal separator (a point is read as
// well); nullopt when the text is no number.
std::optional<double> readDecimal(const QString& text) {
    QLocale locale;
    // Where the point separates thousands, 1.234 would otherwise be read as 1234. With group
    // separators rejected the first attempt fails, and the C locale below reads the text as 1.234.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    if (!ok) value = QLocale::c().toDouble(text, &ok);
    // A conversion can succeed and still give infinity or not-a-number, for instance from the text
    // inf. Such values count as no number, because the callers floor the result and cast it to
    // int.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QToolButton* makeButton(QWidget* parent, const char* name, const QString& caption, bool checkable = false) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(checkable);
    return button;
}

// A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, int maxLength = 0) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* makeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // An editable combo has a line edit, which ConnectControls needs for its editingFinished
    // signal. With NoInsert a typed text stays in the field and does not enter the list by itself;
    // the lists change through the dictionary buttons.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The dialog keeps its width whatever the longest name in a list: a
    // longer one shows in the open list.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QWidget* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

TShape* makeShape(QWidget* parent, const char* name, TColor brush, TColor pen, int penWidth) {
    auto* shape = new TShape(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->BrushColor = brush;
    shape->PenColor = pen;
    shape->PenWidth = penWidth;
    return shape;
}

} // namespace

// Falls back to a plain TPartDialogHost, built on the first call and kept until the program ends,
// so callers always get a valid pointer. The dialog asks again at each use instead of keeping the
// pointer.
TPartDialogHost* PartDialogHost() {
    static TPartDialogHost own;
    return installedHost ? installedHost : &own;
}

// Null brings the built-in host back. A dialog that is already open keeps the lists it has loaded
// until something reloads them.
void SetPartDialogHost(TPartDialogHost* host) {
    installedHost = host;
}

// The order matters: the handlers need the controls, the unit choice needs the handlers, and
// FormCreate comes last to fill the lists and reset the shared state.
TForm2::TForm2(QWidget* owner) : QDialog(owner, Qt::Tool) {
    Form2 = this;
    CreateControls();
    ConnectControls();
    TargetList = TPartTarget::Project;
    CloseResult = 2;
    NextRequested = false;
    // click() emits clicked and so runs RadioButtonDimsClick, which renews captions and preview
    // for centimetres. setChecked() emits no clicked signal, so the millimetre case just marks the
    // button.
    if (PartDialogHost()->CentimetreFlag())
        RadioButtonDimsCm->click();
    else
        RadioButtonDimsMm->setChecked(true);
    ApplyCaptions();
    FormCreate();
}

TForm2::~TForm2() {
    // A later dialog may have taken over the pointer, and destroying this one must not clear it
    // then.
    if (Form2 == this) Form2 = nullptr;
}

// Creates the controls first and lays them out afterwards. No signal is connected yet, so the
// starting texts set here run no handler. Every control gets a parent, directly or through its
// panel, and is deleted with the dialog.
void TForm2::CreateControls() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Dodaj/edytuj formatki"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    Panel1 = makePanel(this, "Panel1");
    Panel1->setFixedWidth(233);
    auto* entries = makePanel(Panel1, "PartEntries");
    // The scaling frame is a child of Panel1 but is put in no layout: it lies over the entries
    // panel, and SpeedButton12Click gives it its geometry when it opens.
    Frame11 = new TFrame1(Panel1, this);
    Frame11->setFixedWidth(185);
    Frame11->hide();
    // In this dialog the groups come from the openers and from the dialog's
    // own dictionary button beside the material.
    for (QWidget* control : std::initializer_list<QWidget*>{Frame11->GrpSkalSz, Frame11->slownikSz,
                                                            Frame11->GrpSkalDl, Frame11->slownikDL})
        control->setVisible(false);

    Panel9 = makePanel(entries, "Panel9");
    Label7 = makeLabel(Panel9, "Label7", QStringLiteral("Nazwa"));
    Nazwa_formatki = makeCombo(Panel9, "Nazwa_formatki");
    Edytuj_slownik_nf = makeButton(Panel9, "Edytuj_slownik_nf", QStringLiteral("..."));

    Panel10 = makePanel(entries, "Panel10");
    RadioButtonDimsMm = new QRadioButton(QStringLiteral("mm"), Panel10);
    RadioButtonDimsMm->setObjectName(QStringLiteral("RadioButtonDimsMm"));
    RadioButtonDimsCm = new QRadioButton(QStringLiteral("cm"), Panel10);
    RadioButtonDimsCm->setObjectName(QStringLiteral("RadioButtonDimsCm"));
    Label4 = makeLabel(Panel10, "Label4", QStringLiteral("Długość"));
    Dlugosc_formatki = makeEdit(Panel10, "Dlugosc_formatki", QStringLiteral("0"), 6);
    SpeedButton14 = makeButton(Panel10, "SpeedButton14", QStringLiteral("⇅"));
    Label3 = makeLabel(Panel10, "Label3", QStringLiteral("Szerokość"));
    Szerokosc_formatki = makeEdit(Panel10, "Szerokosc_formatki", QStringLiteral("0"), 6);
    Label5 = makeLabel(Panel10, "Label5", QStringLiteral("Ilość"));
    Ilosc_formatek = makeEdit(Panel10, "Ilosc_formatek", QStringLiteral("1"), 8);
    UpDown1Up = makeButton(Panel10, "UpDown1Up", QStringLiteral("▲"));
    UpDown1Down = makeButton(Panel10, "UpDown1Down", QStringLiteral("▼"));

    ColorPanel = makePanel(entries, "ColorPanel");
    ColorPanel->setFixedHeight(56);
    Label1 = makeLabel(ColorPanel, "Label1", QStringLiteral("Materiał"));
    Typ_formatki = makeCombo(ColorPanel, "Typ_formatki");
    Edytuj_slownik_tf = makeButton(ColorPanel, "Edytuj_slownik_tf", QStringLiteral("..."));

    Panel6 = makePanel(entries, "Panel6");
    Label2 = makeLabel(Panel6, "Label2", QStringLiteral("Struktura"));
    SpeedButton3 = makeButton(Panel6, "SpeedButton3", QStringLiteral("Wzdłuż"), true);
    SpeedButton2 = makeButton(Panel6, "SpeedButton2", QStringLiteral("Wszerz"), true);
    SpeedButton1 = makeButton(Panel6, "SpeedButton1", QStringLiteral("Brak"), true);
    // A button group is exclusive by default, so checking one grain button releases the other two.
    // The three grain handlers rely on this and check just their own button.
    auto* grainGroup = new QButtonGroup(this);
    for (QToolButton* button : {SpeedButton3, SpeedButton2, SpeedButton1})
        grainGroup->addButton(button);

    Panel17 = makePanel(entries, "Panel17");
    Panel17->hide();
    SpeedButton12 = makeButton(Panel17, "SpeedButton12", QStringLiteral("Określ skalowanie"));

    // The preview: the outline of the part to scale, its grain and banded
    // sides, or a note while a size is missing.
    Panel5 = makePanel(this, "Panel5");
    Panel8 = makeLabel(Panel5, "Panel8", QStringLiteral("Podgląd formatki"));
    Panel12 = makeLabel(Panel5, "Panel12", QStringLiteral("Szerokość: 0 mm"));
    Panel13 = makeLabel(Panel5, "Panel13", QStringLiteral("0 mm"));
    Label12 = makeLabel(Panel5, "Label12", QStringLiteral("Długość"));
    PreviewBox = makePanel(Panel5, "PreviewBox");
    // The fixed size gives UpdatePreview a constant drawing area: 212 less a margin of 10 leaves
    // 202 in both directions.
    PreviewBox->setFixedSize(212, 212);
    Label8 = makeLabel(PreviewBox, "Label8", QStringLiteral("Podgląd chwilowo niedostępny"));
    Label8->setGeometry(0, 0, 212, 212);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setWordWrap(true);
    Panel14 = makePanel(PreviewBox, "Panel14");
    Panel14->setGeometry(0, 0, 212, 212);
    Panel14->hide();
    // Qt stacks siblings in order of creation, the newest on top. The part outline therefore has
    // to come before the grain shape and the four edge marks, or it would cover them.
    BackShape = makeShape(Panel14, "BackShape", clGreen, clWhite, 2);
    PaintBox1 = makePanel(Panel14, "PaintBox1");
    // Has the size of the whole box, because UpdatePreview takes the drawing area from this
    // widget.
    PaintBox1->setGeometry(0, 0, 212, 212);
    Struktura_shape = makeShape(Panel14, "Struktura_shape", clGreen, clSilver, 1);
    Struktura_shape->BrushStyle = TShape::Fill::Horizontal;
    Struktura_shape->hide();
    Okleina_gshape = makeShape(Panel14, "Okleina_gshape", clBlack, clBlack, 1);
    Okleina_dshape = makeShape(Panel14, "Okleina_dshape", clBlack, clBlack, 1);
    Okleina_lshape = makeShape(Panel14, "Okleina_lshape", clBlack, clBlack, 1);
    Okleina_pshape = makeShape(Panel14, "Okleina_pshape", clBlack, clBlack, 1);
    // The thickness of 3 pixels is set once here. UpdatePreview reads it back from the marks and
    // changes just their position and length.
    for (TShape* mark : {Okleina_gshape, Okleina_dshape})
        mark->resize(mark->width(), 3);
    for (TShape* mark : {Okleina_lshape, Okleina_pshape})
        mark->resize(3, mark->height());
    for (TShape* mark : {Okleina_gshape, Okleina_dshape, Okleina_lshape, Okleina_pshape})
        mark->hide();

    Panel4 = makePanel(this, "Panel4");
    Panel11 = makeLabel(Panel4, "Panel11", QStringLiteral("Okleinowane krawędzie"));
    SpeedButton9 = makeButton(Panel4, "SpeedButton9", QStringLiteral("L"), true);
    Label6 = makeLabel(Panel4, "Label6", QStringLiteral("Rodzaj okleiny"));
    Rodzaj_okleinyL = makeCombo(Panel4, "Rodzaj_okleinyL");
    SpeedButton13 = makeButton(Panel4, "SpeedButton13", QStringLiteral("..."));
    SpeedButton8 = makeButton(Panel4, "SpeedButton8", QStringLiteral("P"), true);
    Label9 = makeLabel(Panel4, "Label9", QStringLiteral("Rodzaj okleiny"));
    Rodzaj_okleinyP = makeCombo(Panel4, "Rodzaj_okleinyP");
    SpeedButton10 = makeButton(Panel4, "SpeedButton10", QStringLiteral("..."));
    SpeedButton4 = makeButton(Panel4, "SpeedButton4", QStringLiteral("G"), true);
    Label10 = makeLabel(Panel4, "Label10", QStringLiteral("Rodzaj okleiny"));
    Rodzaj_okleinyG = makeCombo(Panel4, "Rodzaj_okleinyG");
    Edytuj_slownik_ro = makeButton(Panel4, "Edytuj_slownik_ro", QStringLiteral("..."));
    SpeedButton5 = makeButton(Panel4, "SpeedButton5", QStringLiteral("D"), true);
    Label13 = makeLabel(Panel4, "Label13", QStringLiteral("Rodzaj okleiny"));
    Rodzaj_okleinyD = makeCombo(Panel4, "Rodzaj_okleinyD");
    SpeedButton11 = makeButton(Panel4, "SpeedButton11", QStringLiteral("..."));
    // These hidden edits hold the band width of each side as text. Rodzaj_okleinyEndEdit fills
    // them from the chosen kind, and Edytuj_slownik_roClick reads them when a kind goes to the
    // dictionary.
    EditSzerokoscL = makeEdit(Panel4, "EditSzerokoscL", QStringLiteral("0"));
    EditSzerokoscP = makeEdit(Panel4, "EditSzerokoscP", QStringLiteral("0"));
    EditSzerokoscG = makeEdit(Panel4, "EditSzerokoscG", QStringLiteral("0"));
    EditSzerokoscD = makeEdit(Panel4, "EditSzerokoscD", QStringLiteral("0"));
    for (QLineEdit* edit : {EditSzerokoscL, EditSzerokoscP, EditSzerokoscG, EditSzerokoscD})
        edit->hide();
    Panel18 = makePanel(Panel4, "Panel18");
    SpeedButton7 = makeButton(Panel18, "SpeedButton7", QStringLiteral("Brak"));
    SpeedButton6 = makeButton(Panel18, "SpeedButton6", QStringLiteral("Wszystkie"));

    BottomPanel = makePanel(this, "BottomPanel");
    NextButton = DialogButton(BottomPanel, QStringLiteral("NextButton"), QStringLiteral("Nastepna"), false);
    OkButton = DialogButton(BottomPanel, QStringLiteral("OkButton"), QStringLiteral("OK"), true);
    Button2 = DialogButton(BottomPanel, QStringLiteral("Button2"), QStringLiteral("Anuluj"), false);

    // Layout, top to bottom within each panel.
    auto* nameRow = new QGridLayout(Panel9);
    nameRow->addWidget(Label7, 0, 0, 1, 2);
    nameRow->addWidget(Nazwa_formatki, 1, 0);
    nameRow->addWidget(Edytuj_slownik_nf, 1, 1);

    auto* sizes = new QGridLayout(Panel10);
    sizes->addWidget(RadioButtonDimsMm, 0, 0);
    sizes->addWidget(RadioButtonDimsCm, 0, 1);
    sizes->addWidget(Label4, 1, 0);
    sizes->addWidget(Dlugosc_formatki, 1, 1);
    // Spans rows 1 and 2, beside both sizes that it swaps.
    sizes->addWidget(SpeedButton14, 1, 2, 2, 1);
    sizes->addWidget(Label3, 2, 0);
    sizes->addWidget(Szerokosc_formatki, 2, 1);
    sizes->addWidget(Label5, 3, 0);
    sizes->addWidget(Ilosc_formatek, 3, 1);
    auto* steps = new QVBoxLayout;
    steps->setSpacing(0);
    steps->addWidget(UpDown1Up);
    steps->addWidget(UpDown1Down);
    sizes->addLayout(steps, 3, 2);

    auto* material = new QGridLayout(ColorPanel);
    material->addWidget(Label1, 0, 0, 1, 2);
    material->addWidget(Typ_formatki, 1, 0);
    material->addWidget(Edytuj_slownik_tf, 1, 1);

    auto* grain = new QHBoxLayout(Panel6);
    grain->addWidget(Label2);
    for (QToolButton* button : {SpeedButton3, SpeedButton2, SpeedButton1})
        grain->addWidget(button);

    auto* scaling = new QHBoxLayout(Panel17);
    scaling->addWidget(SpeedButton12);

    auto* entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* panel : {Panel9, Panel10, ColorPanel, Panel6, Panel17})
        entriesLayout->addWidget(panel);
    entriesLayout->addStretch(1);
    auto* leftLayout = new QVBoxLayout(Panel1);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(entries);

    auto* preview = new QGridLayout(Panel5);
    preview->addWidget(Panel8, 0, 0, 1, 2);
    preview->addWidget(Panel12, 1, 1);
    auto* lengthCaption = new QVBoxLayout;
    lengthCaption->addStretch(1);
    lengthCaption->addWidget(Label12);
    lengthCaption->addWidget(Panel13);
    lengthCaption->addStretch(1);
    preview->addLayout(lengthCaption, 2, 0);
    preview->addWidget(PreviewBox, 2, 1);

    auto* edges = new QGridLayout(Panel4);
    edges->addWidget(Panel11, 0, 0, 1, 4);
    int row = 1;
    // Ties each side's toggle to its label, its kind combo and its dictionary button, in the order
    // left, right, top, bottom. The same pairing of combos and buttons is repeated in
    // Edytuj_slownik_roClick and has to stay equal to this one.
    const std::initializer_list<std::tuple<QToolButton*, QLabel*, QComboBox*, QToolButton*>> sides{
        {SpeedButton9, Label6, Rodzaj_okleinyL, SpeedButton13},
        {SpeedButton8, Label9, Rodzaj_okleinyP, SpeedButton10},
        {SpeedButton4, Label10, Rodzaj_okleinyG, Edytuj_slownik_ro},
        {SpeedButton5, Label13, Rodzaj_okleinyD, SpeedButton11}};
    // Each side takes two grid rows, the label above the controls: labels go to rows 1, 3, 5 and
    // 7, controls to 2, 4, 6 and 8. After the loop row is 9, which takes Panel18, and the empty
    // row 10 absorbs spare height.
    for (const auto& [toggle, label, combo, dictionary] : sides) {
        edges->addWidget(label, row, 1, 1, 3);
        edges->addWidget(toggle, row + 1, 0);
        edges->addWidget(combo, row + 1, 1, 1, 2);
        edges->addWidget(dictionary, row + 1, 3);
        row += 2;
    }
    auto* allOrNone = new QHBoxLayout(Panel18);
    allOrNone->addWidget(SpeedButton7);
    allOrNone->addWidget(SpeedButton6);
    edges->addWidget(Panel18, row, 0, 1, 4);
    edges->setRowStretch(row + 1, 1);

    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->addStretch(1);
    bottom->addWidget(NextButton);
    bottom->addWidget(OkButton);
    bottom->addWidget(Button2);

    auto* body = new QHBoxLayout;
    body->addWidget(Panel1);
    body->addWidget(Panel5);
    // The stretch of 1 gives spare width to the edge panel, so the entries and the preview keep
    // theirs when the dialog grows.
    body->addWidget(Panel4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(BottomPanel);
    ScreenFit::Resize(this, 724, 447);
}

// Without a translation object the Polish texts set in CreateControls stay. The window title set
// here lasts until FormShow replaces it with the one for adding or editing.
void TForm2::ApplyCaptions() {
    if (!TLUM) return;
    setWindowTitle(UserText(181));
    Button2->setText(UserText(135));
    NextButton->setText(UserText(411));
    Frame11->RadioGroup1->setTitle(UserText(166));
    const QStringList rules{UserText(167), UserText(168), UserText(169), UserText(170)};
    Frame11->RadioGroup1->setItems(rules);
    Frame11->RadioGroup2->setItems(rules);
    Frame11->RadioGroup2->setTitle(UserText(171));
    Frame11->Button1->setText(UserText(502));
    Frame11->nieSz->setText(UserText(527) + QStringLiteral("\n (") + UserText(47) + QStringLiteral("):"));
    Frame11->nieDL->setText(UserText(527) + QStringLiteral("\n  (") + UserText(48) + QStringLiteral("):"));
    Label7->setText(UserText(46));
    Label4->setText(UserText(48));
    Label3->setText(UserText(47));
    Label5->setText(UserText(49));
    Label1->setText(UserText(50));
    SpeedButton1->setText(UserText(61));
    SpeedButton2->setText(UserText(89));
    SpeedButton3->setText(UserText(88));
    SpeedButton12->setText(UserText(172));
    SpeedButton12->setToolTip(UserText(504));
    Panel12->setText(UserText(47) + QStringLiteral(": 0 ") + UnitText());
    Panel12->setToolTip(UserText(504));
    Label12->setText(UserText(48));
    Panel11->setText(UserText(59));
    for (QLabel* label : {Label9, Label10, Label6, Label13})
        label->setText(UserText(173));
    Label2->setText(UserText(58));
    SpeedButton7->setText(UserText(61));
    SpeedButton6->setText(UserText(174));
    SpeedButton4->setText(UserText(177));
    SpeedButton5->setText(UserText(178));
    SpeedButton8->setText(UserText(176));
    SpeedButton9->setText(UserText(175));
    Panel8->setText(UserText(179));
    Label8->setText(UserText(165));
    Edytuj_slownik_nf->setToolTip(UserText(180));
    Edytuj_slownik_tf->setToolTip(UserText(180));
    for (QToolButton* button : {Edytuj_slownik_ro, SpeedButton13, SpeedButton10, SpeedButton11})
        button->setToolTip(UserText(445));
    Frame11->GrpSkalDl->setCurrentIndex(0);
    Frame11->GrpSkalSz->setCurrentIndex(0);
}

void TForm2::ConnectControls() {
    // SpeedButton10Click handles the OK button. The button named SpeedButton10 is something else,
    // the dictionary button of the right side, and is connected to Edytuj_slownik_roClick below.
    connect(OkButton, &QPushButton::clicked, this, &TForm2::SpeedButton10Click);
    connect(NextButton, &QPushButton::clicked, this, &TForm2::NextButtonClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // clicked reports the user's clicks and click(), not setChecked(). Code that changes the unit
    // with setChecked() must renew captions, host flag and preview itself.
    connect(RadioButtonDimsMm, &QRadioButton::clicked, this, &TForm2::RadioButtonDimsClick);
    connect(RadioButtonDimsCm, &QRadioButton::clicked, this, &TForm2::RadioButtonDimsClick);
    connect(Dlugosc_formatki, &QLineEdit::textChanged, this, &TForm2::Dlugosc_formatkiChange);
    connect(Szerokosc_formatki, &QLineEdit::textChanged, this, &TForm2::Szerokosc_formatkiChange);
    connect(Ilosc_formatek, &QLineEdit::textChanged, this, &TForm2::Ilosc_formatekChange);
    for (QWidget* field :
         {static_cast<QWidget*>(Dlugosc_formatki), static_cast<QWidget*>(Szerokosc_formatki),
          static_cast<QWidget*>(Ilosc_formatek), static_cast<QWidget*>(Frame11->edtDlugosc),
          static_cast<QWidget*>(Frame11->edtSzerokosc), static_cast<QWidget*>(Frame11->GrpSkalDl->lineEdit()),
          static_cast<QWidget*>(Frame11->GrpSkalSz->lineEdit())})
        TDigitsOnlyFilter::install(field, WholeNumberRefusal);
    connect(UpDown1Up, &QToolButton::clicked, this, &TForm2::UpDown1UpClick);
    connect(UpDown1Down, &QToolButton::clicked, this, &TForm2::UpDown1DownClick);
    connect(SpeedButton14, &QToolButton::clicked, this, &TForm2::SpeedButton14Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm2::SpeedButton3Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm2::SpeedButton9Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm2::SpeedButton8Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm2::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm2::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm2::SpeedButton7Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm2::SpeedButton6Click);
    for (QComboBox* combo : {Rodzaj_okleinyL, Rodzaj_okleinyP, Rodzaj_okleinyG, Rodzaj_okleinyD}) {
        // activated covers a choice from the list, editingFinished a typed text once Enter is
        // pressed or the focus leaves. Both may fire for one entry, which does no harm because the
        // handler just looks the current text up again.
        connect(combo, &QComboBox::activated, this, [this, combo] { Rodzaj_okleinyEndEdit(combo); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, combo] { Rodzaj_okleinyEndEdit(combo); });
    }
    connect(Edytuj_slownik_nf, &QToolButton::clicked, this, &TForm2::Edytuj_slownik_nfClick);
    connect(Edytuj_slownik_tf, &QToolButton::clicked, this, &TForm2::Edytuj_slownik_tfClick);
    for (QToolButton* button : {Edytuj_slownik_ro, SpeedButton13, SpeedButton10, SpeedButton11})
        connect(button, &QToolButton::clicked, this, [this, button] { Edytuj_slownik_roClick(button); });
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm2::SpeedButton12Click);
    // These widgets have no clicked signal connected here, so their mouse events are caught in
    // eventFilter.
    Frame11->Panel2->installEventFilter(this);
    Label6->installEventFilter(this);
    Label9->installEventFilter(this);
}

// A click on the frame's Panel2 closes the scaling frame, and a double click on either of two edge
// labels acts like OK. Returning true ends the handling of the event, while everything else goes
// on to QDialog.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame11->Panel2 && event->type() == QEvent::MouseButtonRelease) {
        Frame11Panel2Click();
        return true;
    }
    if ((watched == Label6 || watched == Label9) && event->type() == QEvent::MouseButtonDblClick) {
        SpeedButton10Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the shared grain and edge state back to none and loads every list from the host. The edge
// flags become false while the new dialog's toggles are unchecked and its marks hidden, and
// ToggleEdge depends on that agreement.
void TForm2::FormCreate() {
    PartDialogGrain = 0;
    PartDialogEdgeL = PartDialogEdgeP = PartDialogEdgeG = PartDialogEdgeD = false;
    // A negative index means a new part. An opener that edits a part must set the index after
    // construction, since this line overwrites it.
    EditedPartIndex = -1;
    TPartDialogHost* host = PartDialogHost();
    SetComboItems(Nazwa_formatki, host->PartNames());
    Nazwa_formatki->setCurrentIndex(0);
    SetComboItems(Typ_formatki, host->Materials());
    const int material = host->DefaultMaterialIndex();
    // A host index outside the list falls back to the first material: with three materials, index
    // 5 or -1 gives 0.
    Typ_formatki->setCurrentIndex(material >= 0 && material < Typ_formatki->count() ? material : 0);
    const std::initializer_list<std::pair<QComboBox*, QLineEdit*>> sides{{Rodzaj_okleinyL, EditSzerokoscL},
                                                                         {Rodzaj_okleinyG, EditSzerokoscG},
                                                                         {Rodzaj_okleinyP, EditSzerokoscP},
                                                                         {Rodzaj_okleinyD, EditSzerokoscD}};
    for (const auto& [combo, width] : sides) {
        SetComboItems(combo, host->EdgeKinds());
        combo->setCurrentIndex(0);
        // setCurrentIndex emits no activated signal, so Rodzaj_okleinyEndEdit does not run and the
        // width has to be set here as well.
        width->setText(QStringLiteral("0"));
    }
    SetComboItems(Frame11->GrpSkalDl, host->ScalingGroups());
    SetComboItems(Frame11->GrpSkalSz, host->ScalingGroups());
    Frame11->GrpSkalDl->setCurrentIndex(0);
    Frame11->GrpSkalSz->setCurrentIndex(0);
}

// Adapts the dialog to its task: a new part gets the Next button, an edited one does not. The
// material panel is designed 95 pixels high just for editing a part of the project and 52 in all
// other cases.
void TForm2::FormShow() {
    const bool adding = EditedPartIndex < 0;
    NextButton->setVisible(adding);
    // The designed heights fit the designed font; a taller font keeps the
    // material field whole.
    const int designed = adding || TargetList != TPartTarget::Project ? 52 : 95;
    ColorPanel->setFixedHeight(std::max(designed, ColorPanel->layout()->minimumSize().height()));
    setWindowTitle(TLUM->Translate(adding ? 464 : 465));
}

// Show events may arrive more than once for the same dialog. FormShow can be repeated, as it
// derives everything from EditedPartIndex, TargetList and the layout.
void TForm2::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Returns whole millimetres whatever the unit, rounded down: in centimetres 70,5 gives 705 and
// 70,56 also gives 705. The added 1e-9 saves a millimetre when the multiplication lands just below
// a whole number. Text that is no number counts as 0.
int TForm2::GetLength() const {
    const double value = readDecimal(Dlugosc_formatki->text()).value_or(0.0);
    return static_cast<int>(std::floor(value * (RadioButtonDimsCm->isChecked() ? 10.0 : 1.0) + 1e-9));
}

int TForm2::GetWidth() const {
    const double value = readDecimal(Szerokosc_formatki->text()).value_or(0.0);
    return static_cast<int>(std::floor(value * (RadioButtonDimsCm->isChecked() ? 10.0 : 1.0) + 1e-9));
}

// Writes the size in the unit now selected, 705 becoming 70,5 in centimetres under a comma locale,
// so the unit must be chosen first. A changed text runs Dlugosc_formatkiChange, which renews
// caption and preview.
void TForm2::SetLength(int mm) {
    Dlugosc_formatki->setText(generalText(RadioButtonDimsCm->isChecked() ? mm * 0.1 : mm));
}

void TForm2::SetWidth(int mm) {
    Szerokosc_formatki->setText(generalText(RadioButtonDimsCm->isChecked() ? mm * 0.1 : mm));
}

// Takes the number as it stands, without the factor of 10 that GetLength applies in centimetres,
// and rounds it down. Text that is no number gives 0.
int TForm2::GetScaleFrameLength() const {
    return static_cast<int>(std::floor(readDecimal(Frame11->edtDlugosc->text()).value_or(0.0)));
}

int TForm2::GetScaleFrameWidth() const {
    return static_cast<int>(std::floor(readDecimal(Frame11->edtSzerokosc->text()).value_or(0.0)));
}

void TForm2::SetScaleFrameLength(int value) {
    Frame11->edtDlugosc->setText(QString::number(value));
}

void TForm2::SetScaleFrameWidth(int value) {
    Frame11->edtSzerokosc->setText(QString::number(value));
}

// Sets the text itself rather than an index, so a group that is not in the host's list is shown
// too.
void TForm2::SetLengthScaleGroup(const QString& text) {
    Frame11->GrpSkalDl->setEditText(text);
}

void TForm2::SetWidthScaleGroup(const QString& text) {
    Frame11->GrpSkalSz->setEditText(text);
}

void TForm2::SetSizeCaptions() {
    Panel12->setText(TLUM->Translate(47) + QStringLiteral(": ") + QString::number(GetWidth()) + u' ' +
                     UnitText());
    Panel13->setText(QString::number(GetLength()) + u' ' + UnitText());
}

// Replaces an entry that is no acceptable number with 0: -5 and abc both become 0, and 70,5 stays
// only where decimals are allowed. An accepted text is left exactly as typed.
void TForm2::CorrectEntry(QLineEdit* edit, bool decimalAllowed) {
    const QString text = edit->text();
    if (IntOrDefault(text, 0) < 0) {
        edit->setText(QStringLiteral("0"));
        return;
    }
    // Negative numbers have been dealt with above, so -1 can stand here for text that is no whole
    // number.
    if (IntOrDefault(text, -1) != -1 || text == QStringLiteral("0")) return;
    // In centimetres a size that is no whole number of centimetres is shown
    // with a decimal ("70,5" for 705 mm); it stays as it is.
    if (decimalAllowed) {
        const std::optional<double> value = readDecimal(text);
        if (value && *value >= 0) return;
    }
    edit->setText(QStringLiteral("0"));
}

// When CorrectEntry writes 0, textChanged fires again and this handler runs a second time inside
// the first. That inner run renews the caption, and 0 passes the check unchanged, which ends the
// recursion.
void TForm2::Dlugosc_formatkiChange() {
    Panel13->setText(QString::number(GetLength()) + u' ' + UnitText());
    CorrectEntry(Dlugosc_formatki, RadioButtonDimsCm->isChecked());
    UpdatePreview();
}

void TForm2::Szerokosc_formatkiChange() {
    Panel12->setText(TLUM->Translate(47) + QStringLiteral(": ") + QString::number(GetWidth()) + u' ' +
                     UnitText());
    CorrectEntry(Szerokosc_formatki, RadioButtonDimsCm->isChecked());
    UpdatePreview();
}

// Quantities are whole pieces in either unit, so 2,5 is replaced with 0.
void TForm2::Ilosc_formatekChange() {
    CorrectEntry(Ilosc_formatek, false);
}

// Text that is no number starts again at 1; otherwise the quantity rises by one and stops at
// MaxQuantity.
void TForm2::UpDown1UpClick() {
    const int quantity = IntOrDefault(Ilosc_formatek->text(), -1);
    Ilosc_formatek->setText(quantity == -1 ? QStringLiteral("1")
                                           : QString::number(std::min(quantity + 1, int(MaxQuantity))));
}

// The lower limit is 1, so stepping down from 1 or from 0 gives 1.
void TForm2::UpDown1DownClick() {
    const int quantity = IntOrDefault(Ilosc_formatek->text(), -1);
    Ilosc_formatek->setText(quantity == -1 ? QStringLiteral("1")
                                           : QString::number(std::max(quantity - 1, 1)));
}

// The typed texts are not converted, just read in the new unit: 70 means 70 mm before a switch to
// centimetres and 700 mm after it. The choice is also stored in the host, from which the next
// dialog takes its unit.
void TForm2::RadioButtonDimsClick() {
    SetSizeCaptions();
    PartDialogHost()->CentimetreFlag() = RadioButtonDimsCm->isChecked();
    UpdatePreview();
}

void TForm2::SpeedButton14Click() {
    // Kept aside because the next line overwrites the width. Both edits have the same length
    // limit, so neither text is cut by the swap.
    const QString width = Szerokosc_formatki->text();
    Szerokosc_formatki->setText(Dlugosc_formatki->text());
    Dlugosc_formatki->setText(width);
    SetSizeCaptions();
}

// Scales the part so that its longer side fills the 202 pixels available, with the length drawn
// vertically. For 1000 by 500 mm h is 202 and w is 202 * 500 / 1000 = 101, which gives an outline
// of 96 by 192 at x 58, y 10.
void TForm2::UpdatePreview() {
    const int W = PaintBox1->width() - 10;
    const int H = PaintBox1->height() - 10;
    const int L = GetLength();
    const int B = GetWidth();
    // Leaving here when a size is missing also protects the divisions below from a zero divisor.
    // Hiding Panel14 hides the grain and the marks with it, but each keeps its own shown or hidden
    // state for later.
    if (L < 1 || B < 1) {
        Panel14->hide();
        Label8->show();
        return;
    }
    Panel14->show();
    Label8->hide();
    int w = 0;
    int h = 0;
    if (L >= B) {
        h = H;
        // The product is formed in 64 bits, so large sizes cannot overflow int before the
        // division.
        w = static_cast<int>(static_cast<int64_t>(H) * B / L);
    } else {
        w = W;
        h = static_cast<int>(static_cast<int64_t>(W) * L / B);
    }
    const int bw = w - 5;
    const int bh = h - 10;
    const int x = W / 2 - bw / 2 + 5;
    const int y = H / 2 - bh / 2 + 5;
    BackShape->setGeometry(x, y, bw, bh);
    Struktura_shape->setGeometry(x, y, bw, bh);
    // The marks lie just outside the outline. In the example above the top one starts at y 5 and
    // the bottom one at 10 + 192 + 3 = 205, the left one at x 53 and the right one at 58 + 96 + 3
    // = 157.
    Okleina_gshape->setGeometry(x, y - 5, w - 5, Okleina_gshape->height());
    Okleina_dshape->setGeometry(x, y + bh + 3, w - 5, Okleina_dshape->height());
    Okleina_lshape->setGeometry(x - 5, y - 5, Okleina_lshape->width(), h - 5);
    Okleina_pshape->setGeometry(x + bw + 3, y - 5, Okleina_pshape->width(), h - 5);
}

void TForm2::SpeedButton1Click() {
    PartDialogGrain = 0;
    SpeedButton1->setChecked(true);
    Struktura_shape->hide();
}

// The grain handlers can also be called from code without a click: they set the variable, the
// button and the hatching together, so that the three agree.
void TForm2::SpeedButton2Click() {
    PartDialogGrain = 1;
    SpeedButton2->setChecked(true);
    Struktura_shape->setBrushStyle(TShape::Fill::Horizontal);
    Struktura_shape->show();
}

void TForm2::SpeedButton3Click() {
    PartDialogGrain = 2;
    SpeedButton3->setChecked(true);
    Struktura_shape->setBrushStyle(TShape::Fill::Vertical);
    Struktura_shape->show();
}

// The button follows the flag, while the mark is flipped on its own, so flag and mark have to
// agree beforehand or they stay opposite from then on.
void TForm2::ToggleEdge(bool& flag, QToolButton* button, TShape* mark) {
    flag = !flag;
    button->setChecked(flag);
    // isHidden() tells the mark's own state. isVisible() would also be false whenever Panel14 is
    // hidden for lack of a size, and a mark that is switched on would then not be switched off.
    mark->setHidden(!mark->isHidden());
}

void TForm2::SpeedButton9Click() {
    ToggleEdge(PartDialogEdgeL, SpeedButton9, Okleina_lshape);
}

void TForm2::SpeedButton8Click() {
    ToggleEdge(PartDialogEdgeP, SpeedButton8, Okleina_pshape);
}

void TForm2::SpeedButton4Click() {
    ToggleEdge(PartDialogEdgeG, SpeedButton4, Okleina_gshape);
}

void TForm2::SpeedButton5Click() {
    ToggleEdge(PartDialogEdgeD, SpeedButton5, Okleina_dshape);
}

// Sets flags, marks and buttons to on instead of toggling them, so it works from any mixture of
// sides and leaves them in the agreement that ToggleEdge needs.
void TForm2::SpeedButton6Click() {
    PartDialogEdgeL = PartDialogEdgeP = PartDialogEdgeG = PartDialogEdgeD = true;
    QPalette palette = SpeedButton7->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    SpeedButton7->setPalette(palette);
    for (TShape* mark : {Okleina_gshape, Okleina_dshape, Okleina_lshape, Okleina_pshape})
        mark->show();
    for (QToolButton* button : {SpeedButton9, SpeedButton8, SpeedButton4, SpeedButton5})
        button->setChecked(true);
}

void TForm2::SpeedButton7Click() {
    for (QComboBox* combo : {Rodzaj_okleinyL, Rodzaj_okleinyG, Rodzaj_okleinyP, Rodzaj_okleinyD}) {
        combo->setCurrentIndex(0);
        combo->update();
    }
    PartDialogEdgeL = PartDialogEdgeP = PartDialogEdgeG = PartDialogEdgeD = false;
    for (TShape* mark : {Okleina_gshape, Okleina_dshape, Okleina_lshape, Okleina_pshape})
        mark->hide();
    for (QToolButton* button : {SpeedButton9, SpeedButton8, SpeedButton4, SpeedButton5})
        button->setChecked(false);
}

// Looks up the band width that belongs to the kind in the sender's field. Kinds and widths are
// parallel lists matched by position; an unknown kind, or one without a width at its position,
// gives 0.
void TForm2::Rodzaj_okleinyEndEdit(QComboBox* sender) {
    QLineEdit* width = sender == Rodzaj_okleinyL   ? EditSzerokoscL
                       : sender == Rodzaj_okleinyP ? EditSzerokoscP
                       : sender == Rodzaj_okleinyG ? EditSzerokoscG
                       : sender == Rodzaj_okleinyD ? EditSzerokoscD
                                                   : nullptr;
    if (!width) return;
    TPartDialogHost* host = PartDialogHost();
    const int n = host->EdgeKinds().indexOf(sender->currentText());
    width->setText(n >= 0 && n < host->EdgeWidths().size() ? host->EdgeWidths()[n] : QStringLiteral("0"));
}

void TForm2::Edytuj_slownik_nfClick() {
    // A reference, so that changes made to the dictionary reach the host's own list and not a
    // copy. The combo is then reloaded from it.
    QStringList& names = PartDialogHost()->PartNames();
    ToggleDictionaryEntry(Nazwa_formatki, names, false);
    SetComboItems(Nazwa_formatki, names);
}

// Works on the scaling groups, taking the texts from the frame's two group fields. Both fields
// share one list in the host, so both are reloaded after the change.
void TForm2::Edytuj_slownik_tfClick() {
    QStringList& groups = PartDialogHost()->ScalingGroups();
    ToggleDictionaryEntry(Frame11->GrpSkalDl, groups, true);
    ToggleDictionaryEntry(Frame11->GrpSkalSz, groups, true);
    SetComboItems(Frame11->GrpSkalDl, groups);
    SetComboItems(Frame11->GrpSkalSz, groups);
}

void TForm2::Edytuj_slownik_roClick(QToolButton* sender) {
    QComboBox* combo = sender == SpeedButton13       ? Rodzaj_okleinyL
                       : sender == SpeedButton10     ? Rodzaj_okleinyP
                       : sender == Edytuj_slownik_ro ? Rodzaj_okleinyG
                       : sender == SpeedButton11     ? Rodzaj_okleinyD
                                                     : nullptr;
    // The last case also catches an unknown sender, but then combo is null and the method returns
    // before width is used.
    QLineEdit* width = sender == SpeedButton13       ? EditSzerokoscL
                       : sender == SpeedButton10     ? EditSzerokoscP
                       : sender == Edytuj_slownik_ro ? EditSzerokoscG
                                                     : EditSzerokoscD;
    if (!combo) return;
    TPartDialogHost* host = PartDialogHost();
    // The widths go along with the kinds so that the two parallel lists can be changed together.
    // The width text is first read as a number and written again in the dialog's usual form.
    ToggleDictionaryEntry(combo, host->EdgeKinds(), false, &host->EdgeWidths(),
                          generalText(StrToDoubleAnyLocale(width->text(), QLocale().decimalPoint())));
    // All four sides offer the same kinds, so a change made from one side is carried to every
    // combo. Each side's text is saved before its list is replaced and then looked up again; if it
    // is gone, the first entry is selected.
    for (QComboBox* side : {Rodzaj_okleinyL, Rodzaj_okleinyG, Rodzaj_okleinyP, Rodzaj_okleinyD}) {
        const QString text = side->currentText();
        // A copy, so that whatever CollectEdgeBandKinds does to the items stays in this combo's
        // list and out of the host's dictionary.
        QStringList items = host->EdgeKinds();
        host->CollectEdgeBandKinds(items);
        SetComboItems(side, items);
        side->setCurrentIndex(std::max(DictionaryFind(text, items), 0));
    }
}

// Opens the scaling frame over the entries. No layout manages the frame, so its height is taken
// from Panel1 at this moment, and raise() puts it above the entries panel. Panel1 is narrowed to
// the frame's width of 185.
void TForm2::SpeedButton12Click() {
    Frame11->setGeometry(0, 0, 185, Panel1->height());
    Frame11->raise();
    Panel1->setFixedWidth(185);
    Frame11->show();
}

// Closes the scaling frame and widens Panel1 so that the entries have room again. What was entered
// in the frame stays in its controls, where the GetScaleFrame methods still read it.
void TForm2::Frame11Panel2Click() {
    Panel1->setFixedWidth(232);
    Frame11->hide();
}
