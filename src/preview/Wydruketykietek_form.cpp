/*
 * Lets the user set up a run of labels for the sheets of a preview window and prints it. The
 * constructor builds, captions and then connects the controls; the first showing fills them from
 * the registry, and closing through done() writes them back. For printing, the controls are turned
 * into plain choice structures, from which the label functions make patterns and placed cells, and
 * PrintLabels draws those page by page on a report canvas. The controls and FontDialogOne are the
 * only store of the options, so a run uses whatever they hold at that moment.
 */
#include "Wydruketykietek_form.h"

#include "Barcode.h"
#include "BusyScope.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "DigitsOnlyFilter.h"
#include "Klasa_bazowa.h"
#include "LabelSettings.h"
#include "Messages.h"
#include "PrintTarget.h"
#include "Registry.h"
#include "ReportCanvas.h"
#include "ReportPrintJob.h"
#include "ReportPrinter.h"
#include "Wizualizacja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>
#include <optional>

// Null until a window exists. The constructor stores the new window here and the destructor puts
// back the pointer it found, so a second window opened over the first hands the role back when it
// goes.
TFormWydrukEtykietek* FormWydrukEtykietek = nullptr;

namespace {

// The upper limit of the range arrows.
constexpr int RangeMaximum = 10000;

QString text(int number) {
    return UserText(number);
}

// A number the label run reads from an edit: fallback when the text is none.
double editDecimal(const QLineEdit* edit, double fallback) {
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : fallback;
}

// A small label with a barcode, the picture at the top of the window.
QPixmap samplePicture() {
    // Everything below is laid out for these 180 by 80 pixels: the frame keeps about 6 pixels
    // clear of the edges, and the bars, 132 by 44 from (24, 18), lie inside the frame.
    QPixmap picture(180, 80);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(6, 6, 167, 67));
    const int code128 = 2;
    Barcode::Draw(painter, Barcode::Encode(code128, QStringLiteral("1234")), QRectF(24, 18, 132, 44));
    return picture;
}

} // namespace

// previousGlobal_ takes the old global in the initializer list, before the body overwrites it.
// Connecting comes last, so the initial values set in CreateControls run no handler; the enabled
// states that depend on them are settled later, in FormActivate. The preview may be null, and the
// methods here test it before use.
TFormWydrukEtykietek::TFormWydrukEtykietek(TForm4* preview, QWidget* parent)
    : QDialog(parent), preview_(preview), previousGlobal_(FormWydrukEtykietek) {
    setObjectName(QStringLiteral("FormWydrukEtykietek"));
    FormWydrukEtykietek = this;
    FontDialogOne.Font.Name = QStringLiteral("Arial");
    FontDialogOne.Font.Size = 10;
    CreateControls();
    SetCaptions();
    ConnectControls();
}

TFormWydrukEtykietek::~TFormWydrukEtykietek() {
    // The global is put back only while it still points to this window; if another window has
    // taken it over since, that one keeps it.
    if (FormWydrukEtykietek == this) FormWydrukEtykietek = previousGlobal_;
}

// Creates the controls first and arranges them afterwards, because the layout code needs the
// pointers. Widgets are children of their group box or panel and are deleted with it by Qt. The
// order of creation is also the order in which the Tab key visits them.
void TFormWydrukEtykietek::CreateControls() {
    const auto checkBox = [](QWidget* parent, const char* name, bool checked) {
        auto* box = new QCheckBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(checked);
        return box;
    };
    const auto label = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Makes an edit together with its arrows. The edit gets its text before the TUpDown is built
    // on it, and the arrows come back through the reference, which is the member itself. The
    // filter limits what can be typed; minimum and maximum are given to the arrows.
    const auto number = [](QWidget* parent, const char* name, int minimum, int maximum, int value,
                           TUpDown*& upDown) {
        auto* edit = new QLineEdit(QString::number(value), parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(70);
        TDigitsOnlyFilter::install(edit);
        upDown = new TUpDown(edit, minimum, maximum, parent);
        return edit;
    };

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The selector relies on the object name set just above. It limits the white background to
    // this box, so the other group box keeps its normal colour.
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox#GroupBox1 { background: white; }"));
    LabelSamplePicture = label(GroupBox1, "LabelSamplePicture");
    LabelSamplePicture->setPixmap(samplePicture());
    LabelSamplePicture->setAlignment(Qt::AlignCenter);

    GroupBoxMain = new QGroupBox(this);
    GroupBoxMain->setObjectName(QStringLiteral("GroupBoxMain"));
    QWidget* m = GroupBoxMain;
    LabelSheetLayoutRange = label(m, "LabelSheetLayoutRange");
    LabelLayoutRangeFrom = label(m, "LabelLayoutRangeFrom");
    EditSheetLayoutFirst = number(m, "EditSheetLayoutFirst", 1, RangeMaximum, 1, UpDownSheetLayoutFirst);
    LabelLayoutRangeTo = label(m, "LabelLayoutRangeTo");
    EditSheetLayoutLast = number(m, "EditSheetLayoutLast", 1, RangeMaximum, 100, UpDownSheetLayoutLast);
    CheckBoxNewPageForEachTemplate = checkBox(m, "CheckBoxNewPageForEachTemplate", true);
    CheckBoxNewPageForEachLabel = checkBox(m, "CheckBoxNewPageForEachLabel", false);
    FormLabelingCheck = checkBox(m, "FormLabelingCheck", true);
    WasteLabelingCheck = checkBox(m, "WasteLabelingCheck", false);
    CheckBoxNumeratingFormatki = checkBox(m, "CheckBoxNumeratingFormatki", false);
    CheckBoxNumeratingFormatki->setText(QStringLiteral("Drukuj numer formatki"));
    CheckBoxSeparateLabelForEachPart = checkBox(m, "CheckBoxSeparateLabelForEachPart", false);
    LabelOneLabelForHowMany = label(m, "LabelOneLabelForHowMany");
    EditOneLabelForHowMany = number(m, "EditOneLabelForHowMany", 1, 10000, 10, UpDownOneLabelForHowMany);
    RadioButtonLabelColsRows = new QRadioButton(m);
    RadioButtonLabelColsRows->setObjectName(QStringLiteral("RadioButtonLabelColsRows"));
    // Both radio buttons have GroupBoxMain as parent, which makes Qt treat them as one exclusive
    // pair. Giving one of them another parent would break the switching that RadioClick and
    // LoadSettings count on.
    RadioButtonLabelColsRows->setChecked(true);
    LabelLabelsCountX = label(m, "LabelLabelsCountX");
    EditLabelsCountX = number(m, "EditLabelsCountX", 1, 10000, 3, UpDownLabelsCountX);
    LabelLabelsCountY = label(m, "LabelLabelsCountY");
    EditLabelsCountY = number(m, "EditLabelsCountY", 1, 10000, 6, UpDownLabelsCountY);
    RadioButtonLabelMmSize = new QRadioButton(m);
    RadioButtonLabelMmSize->setObjectName(QStringLiteral("RadioButtonLabelMmSize"));
    LabelLabelSizeX = label(m, "LabelLabelSizeX");
    EditLabelSizeX = number(m, "EditLabelSizeX", 1, 10000, 57, UpDownLabelSizeX);
    LabelLabelSizeY = label(m, "LabelLabelSizeY");
    EditLabelSizeY = number(m, "EditLabelSizeY", 1, 10000, 32, UpDownLabelSizeY);
    LabelPrintMargins = label(m, "LabelPrintMargins");
    LabelPrintMarginLeft = label(m, "LabelPrintMarginLeft");
    EditPrintMarginLeft = number(m, "EditPrintMarginLeft", 0, 1000, 0, UpDownPrintMarginLeft);
    LabelPrintMarginRight = label(m, "LabelPrintMarginRight");
    EditPrintMarginRight = number(m, "EditPrintMarginRight", 0, 1000, 0, UpDownPrintMarginRight);
    LabelPrintMarginTop = label(m, "LabelPrintMarginTop");
    EditPrintMarginTop = number(m, "EditPrintMarginTop", 0, 1000, 0, UpDownPrintMarginTop);
    LabelPrintMarginBottom = label(m, "LabelPrintMarginBottom");
    EditPrintMarginBottom = number(m, "EditPrintMarginBottom", 0, 1000, 0, UpDownPrintMarginBottom);
    FontButton = new QPushButton(m);
    FontButton->setObjectName(QStringLiteral("FontButton"));
    BarcodeLabel = label(m, "BarcodeLabel");
    BarcodeCombo = new QComboBox(m);
    BarcodeCombo->setObjectName(QStringLiteral("BarcodeCombo"));
    // Rows are added in the order of Symbologies(), and LabelStyleChoice passes the row index on
    // as the symbology. Sorting the list or putting an extra entry in front would shift that
    // index.
    for (const Barcode::TSymbology& symbology : Barcode::Symbologies())
        BarcodeCombo->addItem(symbology.Name);
    // A filled combo box selects its first row by itself, so the selection is cleared here. Until
    // the user picks a row, currentIndex() is -1 and goes into the label style as such.
    BarcodeCombo->setCurrentIndex(-1);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    ButtonPrintTheStuff = new QPushButton(PanelBottom);
    ButtonPrintTheStuff->setObjectName(QStringLiteral("ButtonPrintTheStuff"));
    // Enter in the dialog starts printing.
    ButtonPrintTheStuff->setDefault(true);
    ButtonClose = new QPushButton(PanelBottom);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));

    auto* pictureLayout = new QVBoxLayout(GroupBox1);
    pictureLayout->addWidget(LabelSamplePicture);

    auto* grid = new QGridLayout(GroupBoxMain);
    // Twenty-six rows of options: tight rows keep the window on a 768-pixel
    // screen.
    grid->setVerticalSpacing(2);
    // Both lambdas below capture this counter by reference and advance it, so the order of the
    // calls is the order of the rows on the screen. To insert a row, insert a call; no other
    // number changes.
    int row = 0;
    const auto numberRow = [&](QLabel* caption, QLineEdit* edit, TUpDown* upDown, int indent) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addSpacing(indent);
        // The caption takes all the spare width, which lines up the edits and arrows of these rows
        // at the right side. The indent marks a value that belongs to the option above it.
        line->addWidget(caption, 1);
        line->addWidget(edit);
        line->addWidget(upDown);
        grid->addLayout(line, row++, 0, 1, 2);
    };
    const auto whole = [&](QWidget* widget) { grid->addWidget(widget, row++, 0, 1, 2); };
    whole(LabelSheetLayoutRange);
    {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(LabelLayoutRangeFrom);
        line->addWidget(EditSheetLayoutFirst);
        line->addWidget(UpDownSheetLayoutFirst);
        line->addSpacing(6);
        line->addWidget(LabelLayoutRangeTo);
        line->addWidget(EditSheetLayoutLast);
        line->addWidget(UpDownSheetLayoutLast);
        line->addStretch(1);
        grid->addLayout(line, row++, 0, 1, 2);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{
             CheckBoxNewPageForEachTemplate, CheckBoxNewPageForEachLabel, FormLabelingCheck,
             WasteLabelingCheck, CheckBoxNumeratingFormatki, CheckBoxSeparateLabelForEachPart})
        whole(widget);
    numberRow(LabelOneLabelForHowMany, EditOneLabelForHowMany, UpDownOneLabelForHowMany, 16);
    whole(RadioButtonLabelColsRows);
    numberRow(LabelLabelsCountX, EditLabelsCountX, UpDownLabelsCountX, 16);
    numberRow(LabelLabelsCountY, EditLabelsCountY, UpDownLabelsCountY, 16);
    whole(RadioButtonLabelMmSize);
    numberRow(LabelLabelSizeX, EditLabelSizeX, UpDownLabelSizeX, 16);
    numberRow(LabelLabelSizeY, EditLabelSizeY, UpDownLabelSizeY, 16);
    whole(LabelPrintMargins);
    numberRow(LabelPrintMarginLeft, EditPrintMarginLeft, UpDownPrintMarginLeft, 16);
    numberRow(LabelPrintMarginRight, EditPrintMarginRight, UpDownPrintMarginRight, 16);
    numberRow(LabelPrintMarginTop, EditPrintMarginTop, UpDownPrintMarginTop, 16);
    numberRow(LabelPrintMarginBottom, EditPrintMarginBottom, UpDownPrintMarginBottom, 16);
    whole(FontButton);
    whole(BarcodeLabel);
    whole(BarcodeCombo);

    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(ButtonPrintTheStuff);
    buttons->addWidget(ButtonClose);

    auto* window = new QVBoxLayout(this);
    window->addWidget(GroupBox1);
    window->addWidget(GroupBoxMain);
    window->addWidget(PanelBottom);
    // The window takes the size its contents ask for and cannot be resized by the user; longer
    // captions make it larger.
    window->setSizeConstraint(QLayout::SetFixedSize);
}

// Looks the captions up by number in the user texts. CheckBoxNumeratingFormatki is not among them:
// it keeps the fixed text given in CreateControls.
void TFormWydrukEtykietek::SetCaptions() {
    setWindowTitle(text(418));
    GroupBoxMain->setTitle(text(419));
    LabelSheetLayoutRange->setText(text(420));
    LabelLayoutRangeFrom->setText(text(248));
    LabelLayoutRangeTo->setText(text(249));
    CheckBoxNewPageForEachTemplate->setText(text(421));
    CheckBoxNewPageForEachLabel->setText(text(422));
    FormLabelingCheck->setText(text(451));
    WasteLabelingCheck->setText(text(452));
    CheckBoxSeparateLabelForEachPart->setText(text(423));
    LabelOneLabelForHowMany->setText(text(424));
    RadioButtonLabelColsRows->setText(text(425));
    LabelLabelsCountX->setText(text(426));
    LabelLabelsCountY->setText(text(427));
    RadioButtonLabelMmSize->setText(text(428));
    LabelLabelSizeX->setText(text(429));
    LabelLabelSizeY->setText(text(430));
    LabelPrintMargins->setText(text(372));
    LabelPrintMarginLeft->setText(text(373));
    LabelPrintMarginRight->setText(text(374));
    LabelPrintMarginTop->setText(text(375));
    LabelPrintMarginBottom->setText(text(376));
    FontButton->setText(text(371));
    BarcodeLabel->setText(text(462));
    ButtonPrintTheStuff->setText(text(246));
    ButtonClose->setText(text(221));
}

void TFormWydrukEtykietek::ConnectControls() {
    // One connection serves both radio buttons: they exclude each other, so choosing either one
    // toggles this one.
    connect(RadioButtonLabelColsRows, &QRadioButton::toggled, this, &TFormWydrukEtykietek::RadioClick);
    connect(CheckBoxNewPageForEachLabel, &QCheckBox::toggled, this,
            &TFormWydrukEtykietek::CheckBoxNewPageForEachLabelClick);
    connect(CheckBoxSeparateLabelForEachPart, &QCheckBox::toggled, this,
            &TFormWydrukEtykietek::CheckBoxSeparateLabelForEachPartClick);
    connect(CheckBoxNumeratingFormatki, &QCheckBox::toggled, this,
            &TFormWydrukEtykietek::CheckBoxSeparateLabelForEachPartClick);
    connect(EditSheetLayoutFirst, &QLineEdit::textChanged, this,
            &TFormWydrukEtykietek::EditSheetLayoutFirstChange);
    connect(EditSheetLayoutLast, &QLineEdit::textChanged, this,
            &TFormWydrukEtykietek::EditSheetLayoutLastChange);
    // The arrows report the value they are about to take, which lets the other end of the range
    // move along. Typed values are handled by the textChanged handlers above instead.
    UpDownSheetLayoutFirst->OnChanging = [this](int proposed) { UpDownSheetLayoutFirstChangingEx(proposed); };
    UpDownSheetLayoutLast->OnChanging = [this](int proposed) { UpDownSheetLayoutLastChangingEx(proposed); };
    // The two range edits are left out of this list, since their own handlers correct them and
    // also keep first and last in order.
    for (QLineEdit* edit :
         {EditOneLabelForHowMany, EditLabelsCountX, EditLabelsCountY, EditLabelSizeX, EditLabelSizeY,
          EditPrintMarginLeft, EditPrintMarginRight, EditPrintMarginTop, EditPrintMarginBottom})
        connect(edit, &QLineEdit::textChanged, this, [edit] { NormaliseNumericEdit(edit); });
    connect(FontButton, &QPushButton::clicked, this, &TFormWydrukEtykietek::FontButtonClick);
    connect(ButtonPrintTheStuff, &QPushButton::clicked, this,
            &TFormWydrukEtykietek::ButtonPrintTheStuffClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormWydrukEtykietek::ButtonCloseClick);
}

// --- Showing and the stored settings ------------------------------------------------

void TFormWydrukEtykietek::showEvent(QShowEvent* event) {
    // Read once: the print and font dialogs activate the window again and
    // must not undo what the user has changed since.
    if (!shown_) {
        shown_ = true;
        // Sets the default face before FormActivate, whose LoadSettings may replace it with the
        // stored font. The other way round the stored face would be lost.
        FontButtonShow();
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFormWydrukEtykietek::FontButtonShow() {
    FontDialogOne.Font.Name = QStringLiteral("Arial");
}

// Starts with the whole list of the preview as the range, or 1 to 1 without a preview, and then
// lays the stored settings over the defaults. The range itself is not stored.
void TFormWydrukEtykietek::FormActivate() {
    UpDownSheetLayoutFirst->SetPosition(1);
    UpDownSheetLayoutLast->SetPosition(preview_ ? preview_->ListView1->count() : 1);
    LoadSettings();
    // The handlers are called directly because toggled is emitted only on a change: a stored false
    // for an unchecked box would leave its dependent edits enabled. This one must follow
    // LoadSettings, which reads the automatic size after the page-per-label option and could
    // otherwise leave columns and rows selected for single-label pages.
    CheckBoxNewPageForEachLabelClick();
    RadioClick();
    CheckBoxSeparateLabelForEachPartClick();
}

// Values are read one by one, and one that is absent leaves its control as it was. If the key
// cannot be opened, all defaults stay. The part, offcut and part number boxes and the barcode
// choice are neither read here nor written by SaveSettings, so they start from their defaults in a
// new window.
void TFormWydrukEtykietek::LoadSettings() {
    using namespace LabelSettings;
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), false)) return;
    const auto setPosition = [&registry](const Integer& value, TUpDown* upDown) {
        if (const auto v = value.read(registry)) upDown->SetPosition(*v);
    };
    if (const auto v = PatternsOnSeparatePages.read(registry)) CheckBoxNewPageForEachTemplate->setChecked(*v);
    if (const auto v = LabelsOnSeparatePages.read(registry)) CheckBoxNewPageForEachLabel->setChecked(*v);
    ReadPrintFont(registry, Font, FontDialogOne.Font);
    if (const auto v = OneLabelPerGroup.read(registry)) CheckBoxSeparateLabelForEachPart->setChecked(*v);
    setPosition(PartsInGroup, UpDownOneLabelForHowMany);
    if (const auto v = AutomaticSize.read(registry)) {
        // Both lines are needed. Qt does not let the checked button of an exclusive pair be
        // unchecked directly, so for a stored false the first call has no effect, and checking the
        // other button makes the switch.
        RadioButtonLabelColsRows->setChecked(*v);
        RadioButtonLabelMmSize->setChecked(!*v);
    }
    setPosition(LabelsAcross, UpDownLabelsCountX);
    setPosition(LabelsDown, UpDownLabelsCountY);
    setPosition(LabelWidth, UpDownLabelSizeX);
    setPosition(LabelHeight, UpDownLabelSizeY);
    setPosition(MarginLeft, UpDownPrintMarginLeft);
    setPosition(MarginRight, UpDownPrintMarginRight);
    setPosition(MarginTop, UpDownPrintMarginTop);
    setPosition(MarginBottom, UpDownPrintMarginBottom);
    registry.CloseKey();
}

// Mirrors LoadSettings, so a setting added to one belongs in the other too. Here the key is opened
// with true, to be created when absent. Numbers are taken from the arrows' positions, while the
// print run reads the text of the edits.
void TFormWydrukEtykietek::SaveSettings() {
    using namespace LabelSettings;
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return;
    PatternsOnSeparatePages.write(registry, CheckBoxNewPageForEachTemplate->isChecked());
    LabelsOnSeparatePages.write(registry, CheckBoxNewPageForEachLabel->isChecked());
    WritePrintFont(registry, Font, FontDialogOne.Font, FontStyleText(FontDialogOne));
    OneLabelPerGroup.write(registry, CheckBoxSeparateLabelForEachPart->isChecked());
    PartsInGroup.write(registry, UpDownOneLabelForHowMany->Position());
    AutomaticSize.write(registry, RadioButtonLabelColsRows->isChecked());
    LabelsAcross.write(registry, UpDownLabelsCountX->Position());
    LabelsDown.write(registry, UpDownLabelsCountY->Position());
    LabelWidth.write(registry, UpDownLabelSizeX->Position());
    LabelHeight.write(registry, UpDownLabelSizeY->Position());
    MarginLeft.write(registry, UpDownPrintMarginLeft->Position());
    MarginRight.write(registry, UpDownPrintMarginRight->Position());
    MarginTop.write(registry, UpDownPrintMarginTop->Position());
    MarginBottom.write(registry, UpDownPrintMarginBottom->Position());
    registry.CloseKey();
}

// --- Dependencies and the range ------------------------------------------------------

void TFormWydrukEtykietek::RadioClick() {
    // Exactly one of the two groups is enabled: the counts across and down, or the width and
    // height in millimetres. Disabled edits keep their values, which are still saved.
    const bool automatic = RadioButtonLabelColsRows->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditLabelsCountX, UpDownLabelsCountX, LabelLabelsCountX,
                                         EditLabelsCountY, UpDownLabelsCountY, LabelLabelsCountY})
        w->setEnabled(automatic);
    for (QWidget* w : std::initializer_list<QWidget*>{EditLabelSizeX, UpDownLabelSizeX, LabelLabelSizeX,
                                                      EditLabelSizeY, UpDownLabelSizeY, LabelLabelSizeY})
        w->setEnabled(!automatic);
}

// Disables the options that a page per label rules out. The disabled template box keeps its tick,
// so LabelRunChoice can pass both page options as true. Clearing this box enables columns and rows
// again but leaves millimetres selected.
void TFormWydrukEtykietek::CheckBoxNewPageForEachLabelClick() {
    const bool each = CheckBoxNewPageForEachLabel->isChecked();
    RadioButtonLabelColsRows->setEnabled(!each);
    CheckBoxNewPageForEachTemplate->setEnabled(!each);
    // A label to a page always has its size in millimetres.
    if (each) {
        RadioButtonLabelMmSize->setChecked(true);
        RadioClick();
    }
}

void TFormWydrukEtykietek::CheckBoxSeparateLabelForEachPartClick() {
    const bool group = CheckBoxSeparateLabelForEachPart->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{EditOneLabelForHowMany, UpDownOneLabelForHowMany,
                                                      LabelOneLabelForHowMany})
        w->setEnabled(group);
}

// Runs on each change of the text, including those made by code, so every setText below enters a
// handler again. This ends by itself: a value within the limits and in order causes no further
// change, and Qt emits nothing when the text stays the same.
void TFormWydrukEtykietek::EditSheetLayoutFirstChange() {
    if (EditNumber(EditSheetLayoutFirst, 1) > RangeMaximum)
        EditSheetLayoutFirst->setText(QString::number(RangeMaximum));
    // The last number is pulled up to the first. With a range of 1 to 100, entering 150 as first
    // makes last 150 as well; the handler of the other edit then finds 150 and 150 in order and
    // changes nothing.
    if (EditNumber(EditSheetLayoutFirst, 1) > EditNumber(EditSheetLayoutLast, 1))
        EditSheetLayoutLast->setText(EditSheetLayoutFirst->text());
    if (EditNumber(EditSheetLayoutFirst, 1) < 1) EditSheetLayoutFirst->setText(QStringLiteral("1"));
}

void TFormWydrukEtykietek::EditSheetLayoutLastChange() {
    if (EditNumber(EditSheetLayoutLast, 1) < 1) EditSheetLayoutLast->setText(QStringLiteral("1"));
    // The opposite direction: with a range of 40 to 100, setting last to 25 brings first down to
    // 25.
    if (EditNumber(EditSheetLayoutLast, 1) < EditNumber(EditSheetLayoutFirst, 1))
        EditSheetLayoutFirst->setText(EditSheetLayoutLast->text());
    if (EditNumber(EditSheetLayoutLast, 1) > RangeMaximum)
        EditSheetLayoutLast->setText(QString::number(RangeMaximum));
}

// Moves the last number one step ahead of an arrow click that would pass it. With 100 and 100, a
// proposed 101 makes last 101; at the maximum of the last arrows nothing moves.
void TFormWydrukEtykietek::UpDownSheetLayoutFirstChangingEx(int proposed) {
    const int last = UpDownSheetLayoutLast->Position();
    if (last < proposed && last + 1 <= UpDownSheetLayoutLast->Maximum())
        UpDownSheetLayoutLast->SetPosition(last + 1);
}

void TFormWydrukEtykietek::UpDownSheetLayoutLastChangingEx(int proposed) {
    const int first = UpDownSheetLayoutFirst->Position();
    // With 5 and 5, a proposed 4 takes first down to 4. When first is 1 it stays, because the
    // range starts at 1.
    if (first > proposed && first - 1 > 0) UpDownSheetLayoutFirst->SetPosition(first - 1);
}

// --- Font and closing -------------------------------------------------------------------

void TFormWydrukEtykietek::FontButtonClick() {
    // The dialog offers "Arial", and the face stays so when it is cancelled.
    FontDialogOne.Font.Name = QStringLiteral("Arial");
    // The callback is the full SaveSettings, so it stores the other options along with the font.
    ChoosePrintFont(
        FontDialogOne, true, false, LabelSettings::Font, [this] { SaveSettings(); }, this);
}

void TFormWydrukEtykietek::ButtonCloseClick() {
    // reject() ends in done(), so closing with this button saves the settings too.
    reject();
}

// The common way out: accept(), reject(), the Escape key and the window's close box all arrive
// here. The disabled Close button serves as the sign of a running print, so the settings are saved
// and the window closed only when it is enabled.
void TFormWydrukEtykietek::done(int result) {
    // While labels are printing the window stays.
    if (!ButtonClose->isEnabled()) return;
    SaveSettings();
    QDialog::done(result);
}

// --- The print run -------------------------------------------------------------------------

TWzorzecArkuszyVec TFormWydrukEtykietek::LayoutPages() const {
    // Without a preview, a host or result sheets there is nothing to label, and the result is
    // empty. Otherwise PreviewListOrder supplies the order of the preview list along with the
    // chosen range.
    const ListaArkuszy* sheets = preview_ && preview_->Host() ? preview_->Host()->ResultSheets() : nullptr;
    if (!sheets) return {};
    TLabelChoice choice;
    choice.First = EditNumber(EditSheetLayoutFirst, 1);
    choice.Last = EditNumber(EditSheetLayoutLast, 1);
    choice.Parts = FormLabelingCheck->isChecked();
    choice.Offcuts = WasteLabelingCheck->isChecked();
    return LabelPatterns(*sheets, PreviewListOrder(preview_), choice);
}

// Fills in both ways of giving the size; Automatic tells which one counts. An edit without a
// number stands for one column or row, but for a size of 0 mm, which is left to LabelSizeRefusal
// to judge.
TLabelSize TFormWydrukEtykietek::LabelSizeChoice() const {
    TLabelSize size;
    size.Automatic = RadioButtonLabelColsRows->isChecked();
    size.Across = editDecimal(EditLabelsCountX, 1);
    size.Down = editDecimal(EditLabelsCountY, 1);
    size.WidthMm = editDecimal(EditLabelSizeX, 0);
    size.HeightMm = editDecimal(EditLabelSizeY, 0);
    return size;
}

TLabelRun TFormWydrukEtykietek::LabelRunChoice() const {
    TLabelRun run;
    run.PatternsOnSeparatePages = CheckBoxNewPageForEachTemplate->isChecked();
    run.LabelsOnSeparatePages = CheckBoxNewPageForEachLabel->isChecked();
    run.OneLabelPerGroup = CheckBoxSeparateLabelForEachPart->isChecked();
    run.GroupSize = editDecimal(EditOneLabelForHowMany, 1);
    return run;
}

TLabelStyle TFormWydrukEtykietek::LabelStyleChoice() const {
    TLabelStyle style;
    style.Font = FontDialogOne.Font;
    // A label with a page to itself gets no cell frame.
    style.CellFrame = !CheckBoxNewPageForEachLabel->isChecked();
    style.PartNumbers = CheckBoxNumeratingFormatki->isChecked();
    style.Symbology = BarcodeCombo->currentIndex();
    style.SizesInCm = preview_ && preview_->Host() && preview_->Host()->SizesInCentimetres();
    return style;
}

TLabelPage TFormWydrukEtykietek::LabelPageOf(const TPrintTarget& target) const {
    TLabelPage page;
    // Keeps the resolution at 1 or more, so the conversion below never works with zero or a
    // negative value.
    page.DotsPerInch = std::max(1, target.Resolution());
    const auto pixels = [&page](const QLineEdit* edit) {
        // Millimetres to device pixels, at 25.4 mm to the inch: a margin of 10 mm at 600 dpi is 10
        // * 600 / 25.4 = 236.2, so 236 pixels. An empty edit means no margin.
        return int(RoundToDecimals(float(editDecimal(edit, 0) * page.DotsPerInch / 25.4), 0));
    };
    page.Left = pixels(EditPrintMarginLeft);
    page.Top = pixels(EditPrintMarginTop);
    // Right and Bottom are positions, not widths: on a page 4960 pixels wide, a right margin of
    // 236 puts the right edge at 4724.
    page.Right = target.PageWidth() - pixels(EditPrintMarginRight);
    page.Bottom = target.PageHeight() - pixels(EditPrintMarginBottom);
    return page;
}

// Checks the size first, then opens the document, draws and closes it. Refused means the user has
// already seen the reason; Failed leaves the message to the caller. A refusal comes before
// Begin(), so no document has been started by then.
TFormWydrukEtykietek::TRunEnd TFormWydrukEtykietek::PrintLabels(TReportCanvas& canvas) {
    const TWzorzecArkuszyVec patterns = LayoutPages();
    TPrintTarget& target = canvas.Target();
    const TLabelPage page = LabelPageOf(target);
    const QSize cell = LabelCellSize(page, LabelSizeChoice());
    if (const std::optional<QString> refusal = LabelSizeRefusal(page, cell)) {
        Messages::show({*refusal, text(3), Messages::Icon::Warning, Messages::Ok}, this);
        return TRunEnd::Refused;
    }
    // The pages are measured from the corner of what the printer prints.
    canvas.SetOrigin(target.PrintableRect().left() - target.PaperRect().left(),
                     target.PrintableRect().top() - target.PaperRect().top());
    if (!canvas.Begin()) return TRunEnd::Failed;
    const TLabelStyle style = LabelStyleChoice();
    int pageNumber = 0;
    bool ok = true;
    // The placed labels refer to patterns and records by index, so they must be drawn from the
    // same vector they were placed with.
    for (const TPlacedLabel& label : PlaceLabels(patterns, page, cell, LabelRunChoice())) {
        // Page numbers count from 0, the page that is current after Begin(). The loop turns as
        // many pages as the next label is ahead: from page 0 to a label on page 2 it calls
        // NewPage() twice. It only goes forward, so labels have to come in page order.
        for (; ok && pageNumber < label.Page; ++pageNumber)
            ok = canvas.NewPage();
        if (!ok) break;
        const TWzorzecArkuszy& pattern = patterns[label.Pattern];
        DrawLabel(canvas, *pattern.Records[label.Record], *pattern.Sheet, pattern.Number, label.Cell, style);
    }
    // End() stands on the left so that it runs even after a failed page; with ok first, the short
    // circuit would skip it and leave the document open.
    ok = canvas.End() && ok;
    return ok ? TRunEnd::Printed : TRunEnd::Failed;
}

void TFormWydrukEtykietek::ButtonPrintTheStuffClick() {
    std::unique_ptr<TReportPrinter> printer = TReportPrinter::Make();
    // Cancelling the printer choice leaves the dialog open with nothing changed.
    if (!printer->Choose(this, text(438))) return;
    TRunEnd end = TRunEnd::Failed;
    {
        // This block must end before the result is handled. While the scope lasts the Close button
        // is disabled, and done() would ignore accept(). The canvas also lives only inside it, and
        // so goes before the printer whose target it draws on.
        const TBusyScope busy{ButtonPrintTheStuff, ButtonClose,
                              preview_ ? preview_->SpeedButtonWydrukEtykiet : nullptr};
        printer->Prepare(text(438));
        TReportCanvas canvas(printer->Target());
        end = PrintLabels(canvas);
    }
    // Only a complete print closes the window. After a refusal or a failure it stays open, so the
    // user can change the settings and try again.
    if (end == TRunEnd::Printed)
        accept();
    else if (end == TRunEnd::Failed)
        Messages::show({text(651), text(3), Messages::Icon::Error, Messages::Ok}, this);
}
