/*
 * Runs the report's print options window and holds the helpers that choose a print font and keep
 * it in the registry. The constructor copies the preview's state, makes and connects the controls,
 * then fills them from the registry. From then on the handlers keep the sheet range in order and
 * pass hatching, numbering and unit choices straight to the preview. Cancelling puts the copied
 * state back; otherwise the destructor writes the options. Changing a check box or an edit from
 * code also runs its handler, so the copy must be taken before the options are first read.
 */
#include "Opcje_druku.h"

#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "DigitsOnlyFilter.h"
#include "PrintTarget.h"
#include "Registry.h"
#include "ReportPrinter.h"
#include "SettingsValues.h"
#include "Wizualizacja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

TForm9* Form9 = nullptr;

namespace {

QString text(int number) {
    return TLUM->Translate(number);
}

// The state is set before anything is connected to the box, so the starting value runs no handler.
QCheckBox* makeCheckBox(QWidget* parent, const char* name, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// The starting text goes in through the constructor, before the filter is installed; a later
// setText still reaches the handlers connected to textChanged.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& value) {
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(QString::fromLatin1(name));
    TDigitsOnlyFilter::install(edit, WholeNumberRefusal);
    return edit;
}

TCanvasFont defaultDialogFont() {
    TCanvasFont font;
    font.Name = QStringLiteral("MS Sans Serif");
    font.Size = 8;
    return font;
}

QFont toQFont(const TCanvasFont& font) {
    QFont q(font.Name);
    // Qt accepts only point sizes above 0, so a size of 0 or less becomes 1.
    q.setPointSize(std::max(1, font.Size));
    q.setBold(font.Bold);
    q.setItalic(font.Italic);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    return q;
}

// The printer's unprintable border on each side, in millimetres.
struct TMinimumMargins {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// Turns the pixel gap between paper and printable area into millimetres for each side. At 600 dots
// per inch a pixel is 25.4 / 600 mm, so a left gap of 100 pixels gives about 4.23 mm. A resolution
// of 0 counts as 1 to avoid a division by zero.
TMinimumMargins minimumMargins(const TPrintTarget& target) {
    const QRect paper = target.PaperRect();
    const QRect printable = target.PrintableRect();
    const double perPixel = 25.4 / std::max(1, target.Resolution());
    return {perPixel * (printable.left() - paper.left()), perPixel * (paper.right() - printable.right()),
            perPixel * (printable.top() - paper.top()), perPixel * (paper.bottom() - printable.bottom())};
}

} // namespace

int EditNumber(const QLineEdit* edit, int fallback) {
    bool ok = false;
    // toInt returns 0 both for "0" and for a text it can't read, so ok tells them apart. An empty
    // text, letters or a number beyond the int range all give the fallback.
    const int value = edit->text().toInt(&ok);
    return ok ? value : fallback;
}

// --- Shared helpers of the print-out windows ---------------------------------------

void ReadPrintFont(const TRegistry& registry, const PrintSettings::FontValues& values, TCanvasFont& font) {
    // A value that can't be read leaves that part of the font untouched, so the caller's font
    // serves as the default.
    if (const auto name = values.name.read(registry)) font.Name = *name;
    // A size of 0 or less would print nothing readable.
    if (const auto size = values.size.read(registry)) font.Size = std::max(1, *size);
    if (const auto style = values.style.read(registry)) ApplyFontStyleText(font, *style);
}

// The style comes as ready text because callers build it with FontStyleText; the size is written
// as it stands, and the lower limit of 1 is applied when it is read back.
void WritePrintFont(TRegistry& registry, const PrintSettings::FontValues& values, const TCanvasFont& font,
                    const QString& styleText) {
    values.name.write(registry, font.Name);
    values.style.write(registry, styleText);
    values.size.write(registry, font.Size);
}

// Each word carries its own bar, so bold with italic gives "fsBold|fsItalic|". ApplyFontStyleText
// looks for the bare words, so neither the bars nor the order matter when the text is read.
QString FontStyleText(const TFontDialog& dialog) {
    QString styles;
    if (dialog.Font.Bold) styles += QStringLiteral("fsBold|");
    if (dialog.Font.Italic) styles += QStringLiteral("fsItalic|");
    if (dialog.Font.Underline) styles += QStringLiteral("fsUnderline|");
    if (dialog.Font.StrikeOut) styles += QStringLiteral("fsStrikeOut|");
    return styles;
}

void ApplyFontStyleText(TCanvasFont& font, const QString& styleText) {
    const bool bold = styleText.contains(QStringLiteral("fsBold"));
    const bool italic = styleText.contains(QStringLiteral("fsItalic"));
    const bool underline = styleText.contains(QStringLiteral("fsUnderline"));
    const bool strikeOut = styleText.contains(QStringLiteral("fsStrikeOut"));
    // Once one word is found, all four flags are replaced and not merged: "fsItalic|" applied to a
    // bold font gives italic without bold.
    if (!(bold || italic || underline || strikeOut)) return;
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.StrikeOut = strikeOut;
}

bool ChoosePrintFont(TFontDialog& dialog, bool presetArial, bool limitSizes,
                     const PrintSettings::FontValues& values, const std::function<void()>& saveSettings,
                     QWidget* parent) {
    // The preset face goes into a copy, so cancelling leaves dialog.Font with the face it had.
    TCanvasFont offered = dialog.Font;
    if (presetArial) offered.Name = QStringLiteral("Arial");
    QFontDialog fontDialog(toQFont(offered), parent);
    fontDialog.setObjectName(QStringLiteral("FontDialog"));
    fontDialog.setOption(QFontDialog::ScalableFonts);
    if (fontDialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = fontDialog.selectedFont();
    dialog.Font.Name = chosen.family();
    // pointSize() is -1 for a font whose size was set in pixels; the former size is kept then.
    dialog.Font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : dialog.Font.Size;
    // The limit is applied after the choice: 72 points chosen becomes 50.
    if (limitSizes) dialog.Font.Size = std::clamp(dialog.Font.Size, 1, 50);
    dialog.Font.Bold = chosen.bold();
    dialog.Font.Italic = chosen.italic();
    // No effects are offered: underline and strike-out stay off.
    dialog.Font.Underline = false;
    dialog.Font.StrikeOut = false;
    // The font must already be in dialog.Font here, because the callbacks of this window write the
    // part font's name and size from it. An empty function is skipped.
    if (saveSettings) saveSettings();
    TRegistry registry(HKEY_CURRENT_USER);
    // A key that can't be opened still returns true: the new font is in use by now, it just isn't
    // stored.
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return true;
    WritePrintFont(registry, values, dialog.Font, FontStyleText(dialog));
    registry.CloseKey();
    return true;
}

// Examples: "007" becomes "7", "-5" becomes "5" and "abc" becomes "0". An empty text stays empty
// so that the user can clear the edit before typing a new number.
void NormaliseNumericEdit(QLineEdit* edit) {
    if (edit->text().isEmpty()) return;
    const QString normal = QString::number(std::abs(EditNumber(edit, 0)));
    // setText emits textChanged, which leads back here for the connected edits. The second call
    // finds the text already normal and changes nothing, so the recursion ends.
    if (edit->text() != normal) edit->setText(normal);
}

// --- The window ----------------------------------------------------------------

TForm9::TForm9(TForm4* preview, QWidget* parent) : QDialog(parent), preview_(preview) {
    setObjectName(QStringLiteral("Form9"));
    Form9 = this;
    // Must come before ReadPrintOptions: with the handlers connected, a stored hatching or
    // numbering option that differs from the box's starting state changes the preview at once.
    opened_ = SavePreviewState();
    FontDialog1.Font = defaultDialogFont();
    FontDialog2.Font = defaultDialogFont();
    // The next calls depend on this order: SetCaptions needs the controls and fills the combo
    // boxes, and ReadPrintOptions can select an item only when the boxes hold their items.
    CreateControls();
    SetCaptions();
    ConnectControls();
    ReadPrintOptions();
    // The centimetre choice isn't among the stored options; the host holds it, so the box is set
    // from there.
    if (preview_ && preview_->Host()) CheckBoxDimsCm->setChecked(preview_->Host()->SizesInCentimetres());
    PatternDescriptionKind = 0;
    // toggled is emitted only when a state changes. Both handlers are therefore called once by
    // hand, so that the dependent controls match boxes that kept their starting state.
    CheckBox2Click();
    CheckBox7Click();
}

// The controls are children of this window and are deleted by the base class after this body, so
// their values can still be read here. A window destroyed without being cancelled writes its
// options too.
TForm9::~TForm9() {
    if (!cancelled_) WritePrintOptions();
    // A later window may have taken over Form9; its pointer must not be cleared by this one.
    if (Form9 == this) Form9 = nullptr;
}

// Both accept() and reject() end up here. The flag is set anew on each close and tells the
// destructor whether to store the options. The state put back is the one copied when the window
// was made, not when it was last shown.
void TForm9::done(int result) {
    cancelled_ = result != QDialog::Accepted;
    if (cancelled_) RestorePreviewState(opened_);
    QDialog::done(result);
}

// Without a preview or a host the remaining fields keep their defaults. Each sheet gets one entry,
// an empty one when it has no placed parts, so that the entry number stays equal to the sheet
// number for RestorePreviewState.
TForm9::TPreviewState TForm9::SavePreviewState() const {
    TPreviewState state;
    if (!preview_) return state;
    state.hatch = preview_->KreskujFormatki;
    state.byRows = preview_->SortujNumerowanieWierszami;
    TPreviewHost* host = preview_->Host();
    if (!host) return state;
    state.sizesInCm = host->SizesInCentimetres();
    if (const ListaArkuszy* sheets = host->ResultSheets())
        for (const arkusz& sheet : sheets->Sheets)
            state.placedParts.push_back(sheet.PlacedParts ? sheet.PlacedParts->Parts
                                                          : std::vector<formatka>{});
    return state;
}

// Puts back the flags, the unit and the parts of each sheet, matched by position. The loop stops
// at the shorter of the two lists, so a sheet list that has changed its length meanwhile is not
// overrun.
void TForm9::RestorePreviewState(const TPreviewState& state) {
    if (!preview_) return;
    preview_->KreskujFormatki = state.hatch;
    preview_->SortujNumerowanieWierszami = state.byRows;
    if (TPreviewHost* host = preview_->Host()) {
        host->SetSizesInCentimetres(state.sizesInCm);
        ListaArkuszy* sheets = host->ResultSheets();
        for (size_t i = 0; sheets && i < sheets->Sheets.size() && i < state.placedParts.size(); ++i)
            if (sheets->Sheets[i].PlacedParts) sheets->Sheets[i].PlacedParts->Parts = state.placedParts[i];
    }
    // The view is refreshed last, when flags, unit and parts all have their former values again.
    preview_->FormResize();
    preview_->Redraw();
}

// Makes every control as a child of its group and then arranges them. The German-free literal
// captions are not final: SetCaptions replaces them with translated texts. No handler is connected
// yet, so the starting values set here have no effect on the preview.
void TForm9::CreateControls() {
    setWindowFlag(Qt::Tool);
    RadioGroup1 = new QGroupBox(this);
    CheckBox2 = makeCheckBox(RadioGroup1, "CheckBox2", true);
    StaticText1 = new QLabel(QStringLiteral("Od"), RadioGroup1);
    Edit1 = makeEdit(RadioGroup1, "Edit1", QStringLiteral("1"));
    UpDown1 = new TUpDown(Edit1, 1, 1, RadioGroup1);
    StaticText2 = new QLabel(QStringLiteral("Do"), RadioGroup1);
    Edit2 = makeEdit(RadioGroup1, "Edit2", QStringLiteral("1"));
    UpDown2 = new TUpDown(Edit2, 1, 1, RadioGroup1);
    grpOpisWzorca = new QGroupBox(RadioGroup1);
    cbbNumeracja = new QComboBox(grpOpisWzorca);
    cbbNumeracja->setObjectName(QStringLiteral("cbbNumeracja"));
    CheckBox6 = makeCheckBox(RadioGroup1, "CheckBox6", false);
    CheckBox1 = makeCheckBox(RadioGroup1, "CheckBox1", true);
    CheckBox5 = makeCheckBox(RadioGroup1, "CheckBox5", true);
    // This box is hidden and is not put into the layout, yet its state is still read and written
    // with the other options.
    CheckBox5->setVisible(false);
    CheckBoxKreskowanie = makeCheckBox(RadioGroup1, "CheckBoxKreskowanie", true);
    CheckBoxListaFormatek = makeCheckBox(RadioGroup1, "CheckBoxListaFormatek", true);
    CheckBoxWymOdpadow = makeCheckBox(RadioGroup1, "CheckBoxWymOdpadow", false);
    CheckBox7 = makeCheckBox(RadioGroup1, "CheckBox7", false);
    Edit3 = makeEdit(RadioGroup1, "Edit3", QStringLiteral("0"));
    UpDown3 = new TUpDown(Edit3, 0, 100, RadioGroup1);
    CheckBoxDimsCm = makeCheckBox(RadioGroup1, "CheckBoxDimsCm", false);
    CheckBox8 = makeCheckBox(RadioGroup1, "CheckBox8", false);
    FontFrames = new QPushButton(RadioGroup1);
    FontFrames->setObjectName(QStringLiteral("FontFrames"));
    FontDecriptionButton = new QPushButton(RadioGroup1);
    FontDecriptionButton->setObjectName(QStringLiteral("FontDecriptionButton"));
    GroupBox2 = new QGroupBox(RadioGroup1);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    GroupBox1 = new QGroupBox(this);
    EditMarginLeft = makeEdit(GroupBox1, "EditMarginLeft", QString());
    EditMarginUp = makeEdit(GroupBox1, "EditMarginUp", QString());
    EditMarginRight = makeEdit(GroupBox1, "EditMarginRight", QString());
    EditMarginDown = makeEdit(GroupBox1, "EditMarginDown", QString());
    Button1 = new QPushButton(QStringLiteral("Drukuj"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    // Layouts made without a parent are taken over by the enclosing layout through addLayout, so
    // they need no deletion here.
    auto* range = new QHBoxLayout;
    range->addWidget(StaticText1);
    range->addWidget(Edit1);
    range->addWidget(UpDown1);
    range->addWidget(StaticText2);
    range->addWidget(Edit2);
    range->addWidget(UpDown2);
    auto* description = new QVBoxLayout(grpOpisWzorca);
    description->addWidget(cbbNumeracja);
    auto* rounding = new QHBoxLayout;
    rounding->addWidget(Edit3);
    rounding->addWidget(UpDown3);
    auto* numbering = new QVBoxLayout(GroupBox2);
    numbering->addWidget(ComboBox1);
    auto* options = new QVBoxLayout(RadioGroup1);
    options->addWidget(CheckBox2);
    options->addLayout(range);
    options->addWidget(grpOpisWzorca);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             CheckBox6, CheckBox1, CheckBoxKreskowanie, CheckBoxListaFormatek, CheckBoxWymOdpadow, CheckBox7})
        options->addWidget(widget);
    options->addLayout(rounding);
    for (QWidget* widget : std::initializer_list<QWidget*>{CheckBoxDimsCm, CheckBox8, FontFrames,
                                                           FontDecriptionButton, GroupBox2})
        options->addWidget(widget);

    auto* margins = new QGridLayout(GroupBox1);
    const std::pair<QLineEdit*, const char*> marginEdits[] = {{EditMarginLeft, "Lewy:"},
                                                              {EditMarginUp, "Górny:"},
                                                              {EditMarginRight, "Prawy:"},
                                                              {EditMarginDown, "Dolny:"}};
    int at = 0;
    for (const auto& [edit, caption] : marginEdits) {
        auto* label = new QLabel(QString::fromUtf8(caption), GroupBox1);
        // SetCaptions finds each margin's label by this buddy link and uses the result without a
        // null check, so the link must be set for every margin edit.
        label->setBuddy(edit);
        // Two label and edit pairs stand in each row. The fourth pair, at = 3, goes to row 1 with
        // its label in column 2 and its edit in column 3.
        margins->addWidget(label, at / 2, (at % 2) * 2);
        margins->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        ++at;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* window = new QVBoxLayout(this);
    window->addWidget(RadioGroup1);
    window->addWidget(GroupBox1);
    window->addLayout(buttons);
    // The window takes the size its contents ask for and can't be resized by the user; it adapts
    // when the translated captions are longer.
    window->setSizeConstraint(QLayout::SetFixedSize);
}

// Must run once only, after CreateControls: addItems appends, so a second run would double the
// items of both combo boxes.
void TForm9::SetCaptions() {
    setWindowTitle(text(245));
    RadioGroup1->setTitle(text(246));
    CheckBox2->setText(text(247));
    StaticText1->setText(text(248));
    StaticText2->setText(text(249));
    grpOpisWzorca->setTitle(text(530));
    // The item order carries meaning: the index of an item is stored as PatternDescriptionKind.
    cbbNumeracja->addItems({text(531), text(532), text(61)});
    // Filling an empty combo box selects its first item. Setting -1 leaves nothing selected until
    // the stored options choose an item.
    cbbNumeracja->setCurrentIndex(-1);
    CheckBox6->setText(text(323));
    CheckBox1->setText(text(251));
    CheckBox5->setText(text(250));
    CheckBoxKreskowanie->setText(text(369));
    CheckBoxListaFormatek->setText(text(370));
    CheckBoxWymOdpadow->setText(text(379));
    CheckBox7->setText(text(380));
    CheckBoxDimsCm->setText(text(446));
    CheckBox8->setText(text(520));
    FontFrames->setText(text(515));
    FontDecriptionButton->setText(text(516));
    GroupBox2->setTitle(text(521));
    ComboBox1->addItems({text(522), text(523), text(61)});
    ComboBox1->setCurrentIndex(-1);
    GroupBox1->setTitle(text(372));
    // Searches the edit's group for the label whose buddy is this edit; gives null when there is
    // none.
    const auto labelOf = [](QLineEdit* edit) {
        for (QLabel* label : edit->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == edit) return label;
        return static_cast<QLabel*>(nullptr);
    };
    labelOf(EditMarginLeft)->setText(text(373));
    labelOf(EditMarginUp)->setText(text(375));
    labelOf(EditMarginRight)->setText(text(374));
    labelOf(EditMarginDown)->setText(text(376));
    Button1->setText(text(246));
    Button2->setText(text(135));
}

void TForm9::ConnectControls() {
    // textChanged also reports texts set from code, so the range rules hold for stored values and
    // arrow steps that change the text as well as for typing.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm9::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm9::Edit2Change);
    UpDown1->OnChanging = [this](int proposed) { UpDown1ChangingEx(proposed); };
    UpDown2->OnChanging = [this](int proposed) { UpDown2ChangingEx(proposed); };
    for (QLineEdit* edit : {Edit3, EditMarginLeft, EditMarginUp, EditMarginRight, EditMarginDown})
        connect(edit, &QLineEdit::textChanged, this, [edit] { NormaliseNumericEdit(edit); });
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm9::CheckBox2Click);
    connect(CheckBox7, &QCheckBox::toggled, this, &TForm9::CheckBox7Click);
    connect(CheckBoxDimsCm, &QCheckBox::toggled, this, &TForm9::CheckBoxDimsCmClick);
    connect(CheckBoxKreskowanie, &QCheckBox::toggled, this, &TForm9::CheckBoxKreskowanieClick);
    connect(CheckBox8, &QCheckBox::toggled, this, &TForm9::CheckBox8Click);
    // activated reports the user's choices only. Selecting the stored item in ReadPrintOptions
    // therefore neither sorts nor renumbers the parts.
    connect(cbbNumeracja, &QComboBox::activated, this, &TForm9::cbbNumeracja1Click);
    connect(ComboBox1, &QComboBox::activated, this, &TForm9::ComboBox1Click);
    connect(FontFrames, &QPushButton::clicked, this, &TForm9::FontFramesClick);
    connect(FontDecriptionButton, &QPushButton::clicked, this, &TForm9::FontDecriptionButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TForm9::SpeedButton1Click);
    // Goes through reject() to done(), which restores the preview.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm9::SetSheetCount(int sheetCount) {
    // A range needs one sheet at least.
    sheetCount = std::max(1, sheetCount);
    // The maxima go first because Edit1Change and Edit2Change cut the numbers down to them; a new
    // upper end set earlier could be cut to the old maximum.
    UpDown1->SetMaximum(sheetCount);
    UpDown2->SetMaximum(sheetCount);
    UpDown2->SetPosition(sheetCount);
    UpDown1->SetPosition(UpDown1->Minimum());
}

void TForm9::showEvent(QShowEvent* event) {
    // A restore from minimised is no opening: what the user changed stays.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// Runs at each opening, so the stored options replace whatever the controls held from an earlier
// showing.
void TForm9::FormShow() {
    ReadPrintOptions();
}

// --- Stored options --------------------------------------------------------------

void TForm9::ReadPrintOptions() {
    using namespace PrintSettings;
    TMinimumMargins minimum;
    // Without a printer the borders stay 0.
    if (std::unique_ptr<TReportPrinter> printer = TReportPrinter::Make())
        minimum = minimumMargins(printer->Target());
    // The printer's borders are the starting values; each stored margin then replaces its own
    // side, even when it is smaller than the border.
    double left = minimum.left, right = minimum.right, up = minimum.top, down = minimum.bottom;

    TRegistry registry(HKEY_CURRENT_USER);
    if (registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) {
        if (const auto v = MaterialsList.read(registry)) CheckBox6->setChecked(*v);
        if (const auto v = OptInfo.read(registry)) CheckBox5->setChecked(*v);
        ReadPrintFont(registry, PartFont, FontDialog1.Font);
        ReadPrintFont(registry, DescFont, FontDialog2.Font);
        if (const auto v = LeftMargin.read(registry)) left = *v;
        if (const auto v = RightMargin.read(registry)) right = *v;
        if (const auto v = UpMargin.read(registry)) up = *v;
        if (const auto v = DownMargin.read(registry)) down = *v;
        // The index is read before NumeratingText, whose text has the last word when the two
        // disagree.
        if (const auto v = NumeratingValue.read(registry)) ComboBox1->setCurrentIndex(*v);
        if (const auto v = NextDescValue.read(registry)) {
            cbbNumeracja->setCurrentIndex(*v);
            PatternDescriptionKind = *v;
        }
        // Setting the text runs NormaliseNumericEdit, so a stored "05" shows as "5".
        if (const auto v = RoundingPrecision.read(registry)) Edit3->setText(*v);
        if (const auto v = PartFill.read(registry)) CheckBoxKreskowanie->setChecked(*v);
        if (const auto v = PartList.read(registry)) CheckBoxListaFormatek->setChecked(*v);
        if (const auto v = WasteSizes.read(registry)) CheckBoxWymOdpadow->setChecked(*v);
        if (const auto v = ContinuesPaging.read(registry)) CheckBox8->setChecked(*v);
        // The stored text chooses the item of that text, unless the stored
        // index chose one of that text already.
        if (const auto v = NumeratingText.read(registry); v && ComboBox1->currentText() != *v)
            ComboBox1->setCurrentText(*v);
        if (const auto v = RoundingToMM.read(registry)) CheckBox7->setChecked(*v);
        registry.CloseKey();
    }
    // The edits keep whole millimetres; a printer's border of 4.2 mm shows
    // as 5 so that nothing falls into it.
    EditMarginLeft->setText(QString::number(int(std::ceil(left - 1e-6))));
    EditMarginRight->setText(QString::number(int(std::ceil(right - 1e-6))));
    EditMarginUp->setText(QString::number(int(std::ceil(up - 1e-6))));
    EditMarginDown->setText(QString::number(int(std::ceil(down - 1e-6))));
}

void TForm9::WritePrintOptions() {
    using namespace PrintSettings;
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return;
    // Only the face and size of the part font are written here. Its style and the whole
    // description font are stored by ChoosePrintFont when the user picks a font.
    PartFontName.write(registry, FontDialog1.Font.Name);
    PartFontSize.write(registry, FontDialog1.Font.Size);
    NumeratingText.write(registry, ComboBox1->currentText());
    RoundingPrecision.write(registry, Edit3->text());
    // An empty margin edit is stored as 0.
    LeftMargin.write(registry, EditNumber(EditMarginLeft, 0));
    RightMargin.write(registry, EditNumber(EditMarginRight, 0));
    UpMargin.write(registry, EditNumber(EditMarginUp, 0));
    DownMargin.write(registry, EditNumber(EditMarginDown, 0));
    // With nothing selected this writes -1, which selects nothing again when it is read back.
    NumeratingValue.write(registry, ComboBox1->currentIndex());
    NextDescValue.write(registry, PatternDescriptionKind);
    MaterialsList.write(registry, CheckBox6->isChecked());
    OptInfo.write(registry, CheckBox5->isChecked());
    PartFill.write(registry, CheckBoxKreskowanie->isChecked());
    PartList.write(registry, CheckBoxListaFormatek->isChecked());
    WasteSizes.write(registry, CheckBoxWymOdpadow->isChecked());
    RoundingToMM.write(registry, CheckBox7->isChecked());
    ContinuesPaging.write(registry, CheckBox8->isChecked());
    registry.CloseKey();
}

// --- Range ---------------------------------------------------------------------

void TForm9::Edit1Change() {
    const int n = UpDown1->Maximum();
    const int value = EditNumber(Edit1, 1);
    if (value > n) {
        // setText runs this handler again with the corrected number, and that inner call does the
        // remaining checks. With 5 sheets, "7" becomes "5", and an upper end of 3 is then raised
        // to 5.
        Edit1->setText(QString::number(n));
        return;
    }
    // A lower end above the upper one pushes the upper end along: in a range of 2 to 3, typing 4
    // gives 4 to 4.
    if (value > EditNumber(Edit2, 1)) Edit2->setText(Edit1->text());
    // An empty edit reads as 1 here and is left empty, so the user can clear it while typing; "0"
    // becomes "1".
    if (EditNumber(Edit1, 1) < 1) Edit1->setText(QStringLiteral("1"));
}

void TForm9::Edit2Change() {
    const int n = UpDown2->Maximum();
    const int value = EditNumber(Edit2, 1);
    if (value < 1) {
        Edit2->setText(QStringLiteral("1"));
        return;
    }
    // The mirror of Edit1Change: in a range of 3 to 5, typing 2 as the upper end gives 2 to 2.
    if (value < EditNumber(Edit1, 1)) Edit1->setText(Edit2->text());
    if (EditNumber(Edit2, 1) > n) Edit2->setText(QString::number(n));
}

// Moves the upper end out of the way when the lower arrow would pass it. In a range of 3 to 3 with
// 5 sheets, a step to 4 raises the upper end to 4; at the last sheet nothing is raised.
void TForm9::UpDown1ChangingEx(int proposed) {
    const int to = UpDown2->Position();
    if (proposed > to && to + 1 <= UpDown2->Maximum()) UpDown2->SetPosition(to + 1);
}

// Lowers the lower end when the upper arrow would go below it: from 3 to 3, a step down to 2 gives
// a lower end of 2. It never goes below 1.
void TForm9::UpDown2ChangingEx(int proposed) {
    const int from = UpDown1->Position();
    if (from > proposed && from - 1 > 0) UpDown1->SetPosition(from - 1);
}

// --- Dependencies ------------------------------------------------------------------

void TForm9::CheckBox2Click() {
    const bool on = CheckBox2->isChecked();
    UpDown1->setEnabled(on);
    UpDown2->setEnabled(on);
    CheckBox5->setEnabled(on);
}

void TForm9::CheckBox7Click() {
    Edit3->setEnabled(CheckBox7->isChecked());
    UpDown3->setEnabled(CheckBox7->isChecked());
}

void TForm9::CheckBoxDimsCmClick() {
    if (preview_ && preview_->Host()) preview_->Host()->SetSizesInCentimetres(CheckBoxDimsCm->isChecked());
}

void TForm9::cbbNumeracja1Click(int index) {
    // The field, not the combo box, is what WritePrintOptions stores, so an index outside the
    // three kinds leaves the last valid one in place.
    if (index >= 0 && index <= 2) PatternDescriptionKind = index;
}

void TForm9::CheckBoxKreskowanieClick() {
    if (!preview_) return;
    preview_->KreskujFormatki = CheckBoxKreskowanie->isChecked();
    preview_->FormResize();
    preview_->Redraw();
}

void TForm9::CheckBox8Click() {
    RenumberAndRedraw();
}

// Items 0 and 1 set the numbering direction and sort the parts. Any other item leaves direction
// and order alone, but the parts are still renumbered.
void TForm9::ComboBox1Click(int index) {
    ListaArkuszy* sheets = preview_ && preview_->Host() ? preview_->Host()->ResultSheets() : nullptr;
    if (preview_ && (index == 0 || index == 1)) {
        preview_->SortujNumerowanieWierszami = index == 1;
        // Sorting comes before RenumberAndRedraw so that the renumbering meets the parts in their
        // new order.
        if (sheets) SortPlacedParts(*sheets, index);
    }
    RenumberAndRedraw();
}

// Does nothing without a host. With a host but no result sheets, the hatching flag is still taken
// over and the view redrawn.
void TForm9::RenumberAndRedraw() {
    if (!preview_ || !preview_->Host()) return;
    if (ListaArkuszy* sheets = preview_->Host()->ResultSheets())
        RenumberPlacedParts(*sheets, CheckBox8->isChecked());
    preview_->KreskujFormatki = CheckBoxKreskowanie->isChecked();
    preview_->FormResize();
    preview_->Redraw();
}

// --- Fonts ---------------------------------------------------------------------------

void TForm9::FontFramesClick() {
    // The dialog opens with Arial whatever face the part font has. The callback stores the
    // window's other options along with the new font.
    ChoosePrintFont(
        FontDialog1, true, true, PrintSettings::PartFont, [this] { WritePrintOptions(); }, this);
}

void TForm9::FontDecriptionButtonClick() {
    // Here the dialog opens with the description font's own face.
    ChoosePrintFont(
        FontDialog2, false, true, PrintSettings::DescFont, [this] { WritePrintOptions(); }, this);
}
