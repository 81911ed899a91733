// The project-wide options of the main window: the side panel (cutting mode,
// kerf, sheet margins, part over-sizes, edge-band parameters) and the check
// items of the "Opcje" menu.
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "DigitsOnlyFilter.h"
#include "Filtr_wlk.h"
#include "Utilfunctions.h"
#include "stock/Magazynform.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// Hands the key presses of one edit to its key-press handler; a handler that
// returns true swallows the key, and a typed character it swallows is
// refused where the user sees it.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit* edit, std::function<bool(QKeyEvent*)> handler, std::function<QString()> why)
        : QObject(edit), edit_(edit), handler_(std::move(handler)), why_(std::move(why)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!handler_(key)) return false;
        if (TDigitsOnlyFilter::TypesCharacter(key)) RefuseTypedKey(edit_, why_ ? why_() : QString());
        return true;
    }

private:
    QLineEdit* edit_;
    std::function<bool(QKeyEvent*)> handler_;
    std::function<QString()> why_;
};

// The text an edit would hold if the typed text went in at the cursor (in
// place of the selection).
QString textAfterTyping(const QLineEdit* edit, const QString& typed) {
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), typed);
    return text.insert(edit->cursorPosition(), typed);
}

// A kerf as it may stand in the edit while typed: digits with at most one
// decimal after a point or a comma.
bool kerfTextAllowed(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]*([.,][0-9]?)?$"));
    return pattern.match(text).hasMatch();
}

void toggleVisible(QWidget* section) {
    section->setVisible(section->isHidden());
}

// Sets a negative whole number in an edit back to "0" (which runs the edit's
// change handler again).
void zeroIfNegative(QLineEdit* edit) {
    if (TForm1::EditInteger(edit) < 0) edit->setText(QStringLiteral("0"));
}

void uncheck(std::initializer_list<QAction*> items) {
    for (QAction* item : items)
        item->setChecked(false);
}

} // namespace

// --- Key filter --------------------------------------------------------------

bool TForm1::SwallowNonDigitKey(const QKeyEvent* event) {
    // Keys that type nothing (arrows, Delete, Home, ...) and focus moves are
    // the edit's own; of the typed characters only digits and backspace pass.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return false;
    return !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9');
}

void TForm1::InstallKeyPressHandler(QLineEdit* edit, std::function<bool(QKeyEvent*)> handler,
                                    std::function<QString()> why) {
    edit->installEventFilter(new KeyPressFilter(edit, std::move(handler), std::move(why)));
}

bool TForm1::CutThickEditKeyPress(QKeyEvent* event) {
    // The kerf takes one decimal: a separator and one digit after it pass
    // where they make a kerf; the rest is as in the other edits.
    const QString typed = event->text();
    const bool separator = typed == u"." || typed == u",";
    if (!separator && SwallowNonDigitKey(event)) return true;
    if (!separator && !(typed.size() == 1 && typed[0].isDigit())) return false;
    return !kerfTextAllowed(textAfterTyping(CutThickEdit, typed));
}

QString TForm1::KerfRefusal() const {
    return WholeNumberRefusal() + QStringLiteral(" (0") + LocaleDecimalSeparator + QStringLiteral("5)");
}

bool TForm1::Amargin_lKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Amargin_pKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Amargin_gKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Amargin_dKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Fmargin_lKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Fmargin_pKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Fmargin_gKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::Fmargin_dKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::EditBorderParametersThicknessKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

bool TForm1::EditBorderParametersInitialCutKeyPress(QKeyEvent* event) {
    return SwallowNonDigitKey(event);
}

// --- Wiring ------------------------------------------------------------------

void TForm1::ConnectOptions() {
    connect(SpeedButton17, &QToolButton::clicked, this, &TForm1::SpeedButton17Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TForm1::SpeedButton19Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton20, &QToolButton::clicked, this, &TForm1::SpeedButton20Click);
    connect(SpeedButtonBorderParameters, &QToolButton::clicked, this,
            &TForm1::SpeedButtonBorderParametersClick);

    connect(RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TForm1::RadioButton3Click);
    connect(RadioButtonAdvanced, &QRadioButton::clicked, this, &TForm1::RadioButtonAdvancedClick);

    for (QLineEdit* edit : {Amargin_l, Amargin_p, Amargin_g, Amargin_d})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::Amargin_dChange);
    for (QLineEdit* edit : {Fmargin_l, Fmargin_p, Fmargin_g, Fmargin_d})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::Fmargin_dChange);
    connect(CutThickEdit, &QLineEdit::textChanged, this, &TForm1::CutThickEditChange);
    for (QLineEdit* edit : {EditBorderParametersThickness, EditBorderParametersInitialCut})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EditBorderParametersChange);

    const std::pair<QLineEdit*, bool (TForm1::*)(QKeyEvent*)> filters[] = {
        {CutThickEdit, &TForm1::CutThickEditKeyPress},
        {Amargin_l, &TForm1::Amargin_lKeyPress},
        {Amargin_p, &TForm1::Amargin_pKeyPress},
        {Amargin_g, &TForm1::Amargin_gKeyPress},
        {Amargin_d, &TForm1::Amargin_dKeyPress},
        {Fmargin_l, &TForm1::Fmargin_lKeyPress},
        {Fmargin_p, &TForm1::Fmargin_pKeyPress},
        {Fmargin_g, &TForm1::Fmargin_gKeyPress},
        {Fmargin_d, &TForm1::Fmargin_dKeyPress},
        {EditBorderParametersThickness, &TForm1::EditBorderParametersThicknessKeyPress},
        {EditBorderParametersInitialCut, &TForm1::EditBorderParametersInitialCutKeyPress},
    };
    for (const auto& [edit, handler] : filters)
        InstallKeyPressHandler(
            edit, [this, handler = handler](QKeyEvent* event) { return (this->*handler)(event); },
            edit == CutThickEdit ? std::function<QString()>([this] { return KerfRefusal(); })
                                 : std::function<QString()>(WholeNumberRefusal));

    connect(Automatyczniepobierajarkuszezmagazynu1, &QAction::triggered, this,
            &TForm1::Automatyczniepobierajarkuszezmagazynu1Click);
    connect(TnijTylkoOdpady, &QAction::triggered, this, &TForm1::TnijTylkoOdpadyClick);
    connect(TnijTylkoFabryczne, &QAction::triggered, this, &TForm1::TnijTylkoFabryczneClick);
    connect(PreferujOdpady, &QAction::triggered, this, &TForm1::PreferujOdpadyClick);
    connect(Move_odpady, &QAction::triggered, this, &TForm1::Move_odpadyClick);
    connect(Move_odpady1, &QAction::triggered, this, &TForm1::Move_odpady1Click);
    connect(Wzdu1, &QAction::triggered, this, &TForm1::Wzdu1Click);
    connect(Wszerz1, &QAction::triggered, this, &TForm1::Wszerz1Click);
    connect(Brak1, &QAction::triggered, this, &TForm1::Brak1Click);
    connect(DomyslnieGrupujFormatki1, &QAction::triggered, this, &TForm1::DomyslnieGrupujFormatki1Click);
    Min_odpady->setEnabled(true);
    connect(Min_odpady, &QAction::triggered, this, &TForm1::Min_odpadyExecute);
}

// --- Side panel --------------------------------------------------------------

void TForm1::SpeedButton17Click() {
    toggleVisible(Panel9);
}

void TForm1::SpeedButton19Click() {
    toggleVisible(Panel13);
}

void TForm1::SpeedButton4Click() {
    toggleVisible(Panel15);
}

void TForm1::SpeedButton20Click() {
    toggleVisible(Panel19);
}

void TForm1::SpeedButtonBorderParametersClick() {
    toggleVisible(PanelBorderParameters);
}

void TForm1::CuttingModeClick(const QRadioButton* button) {
    if (button->isChecked()) SheetList.CuttingMode = button->property("Tag").toInt();
    TotalsValid = false;
}

void TForm1::RadioButton1Click() {
    CuttingModeClick(RadioButton1);
}

void TForm1::RadioButton2Click() {
    CuttingModeClick(RadioButton2);
}

void TForm1::RadioButton3Click() {
    CuttingModeClick(RadioButton3);
}

void TForm1::RadioButtonAdvancedClick() {
    CuttingModeClick(RadioButtonAdvanced);
}

void TForm1::Amargin_dChange() {
    for (QLineEdit* edit : {Amargin_l, Amargin_p, Amargin_g, Amargin_d})
        zeroIfNegative(edit);
    const int32_t l = EditInteger(Amargin_l), p = EditInteger(Amargin_p), g = EditInteger(Amargin_g),
                  d = EditInteger(Amargin_d);
    SheetList.SetMarginsAll(l, p, g, d);
    if (MagazynWnd) MagazynWnd->StockSheets.SetMarginsAll(l, p, g, d);
    TotalsValid = false;
}

void TForm1::Fmargin_dChange() {
    for (QLineEdit* edit : {Fmargin_l, Fmargin_p, Fmargin_g, Fmargin_d})
        zeroIfNegative(edit);
    PartList.SetOversizeAll(EditInteger(Fmargin_l), EditInteger(Fmargin_p), EditInteger(Fmargin_g),
                            EditInteger(Fmargin_d));
    PartList.ApplyEdgeAllowanceAll(GetBorderThickness(), GetBorderInitialCut());
    TotalsValid = false;
    FillPartListView();
}

QString TForm1::KerfText(double kerf, const QString& separator) {
    // The edit takes one decimal (at most four characters). A finer kerf,
    // from a project file or the settings, is shown rounded up to it: a plan
    // with too thin a cut would leave the last part of a strip short, one a
    // fraction too thick only wastes that fraction.
    if (!std::isfinite(kerf) || kerf < 0 || kerf > 9999) return QStringLiteral("4");
    // Hundredths first, so that 2.04 stored as 2.0399999 is not taken up.
    const auto tenths = static_cast<long long>(std::ceil(std::round(kerf * 100.0) / 10.0));
    if (tenths % 10 == 0 || tenths >= 1000) return QString::number((tenths + 9) / 10);
    return QString::number(tenths / 10) + separator + QString::number(tenths % 10);
}

void TForm1::ApplyKerfToLists() {
    const float kerf = float(GetKerf());
    SheetList.Kerf = kerf;
    if (MagazynWnd) MagazynWnd->StockSheets.Kerf = kerf;
    ShowKerfRounding();
}

void TForm1::ShowKerfRounding() {
    // The cutting run lays out in whole millimetres: a kerf with a fraction
    // is cut as the next whole millimetre, and the panel says so.
    const double kerf = GetKerf();
    const int32_t cut = KerfForCutting(kerf);
    const bool fraction = kerf >= 0.001 && std::abs(kerf - cut) > 1e-6;
    KerfRoundingLabel->setText(
        fraction ? QStringLiteral("\u2192 ") + QString::number(cut) + QStringLiteral(" mm") : QString());
    KerfRoundingLabel->setVisible(fraction);
}

void TForm1::CutThickEditChange() {
    const double kerf = GetKerf();
    if (kerf < 0.001) {
        // An empty, zero or unreadable text brings the previous kerf back.
        CutThickEdit->setText(KerfText(SheetList.Kerf, LocaleDecimalSeparator));
        return;
    }
    // A sign or a second decimal (pasted, set) is no kerf as the edit shows
    // one: the edit shows the kerf rounded as it is taken (which runs this
    // handler again).
    if (!kerfTextAllowed(CutThickEdit->text())) {
        CutThickEdit->setText(KerfText(kerf, LocaleDecimalSeparator));
        return;
    }
    ApplyKerfToLists();
    TotalsValid = false;
}

double TForm1::GetKerf() const {
    // The edit takes a point or a comma whatever the locale: "3,5" typed
    // under an English locale is 3.5, never 3.
    QString text = CutThickEdit->text();
    return StrToDoubleAnyLocale(text.replace(u',', u'.'), QStringLiteral("."));
}

void TForm1::SetKerf(float kerf) {
    const QString text = KerfText(kerf, LocaleDecimalSeparator);
    if (CutThickEdit->text() != text) {
        CutThickEdit->setText(text); // the change handler takes it over
        return;
    }
    // An unchanged text runs no change handler; the lists still follow the
    // kerf the edit shows.
    if (GetKerf() >= 0.001) ApplyKerfToLists();
}

int32_t TForm1::GetBorderThickness() const {
    return EditInteger(EditBorderParametersThickness);
}

int32_t TForm1::GetBorderInitialCut() const {
    return EditInteger(EditBorderParametersInitialCut);
}

void TForm1::EditBorderParametersChange() {
    zeroIfNegative(EditBorderParametersThickness);
    zeroIfNegative(EditBorderParametersInitialCut);
    const int32_t thickness = GetBorderThickness();
    const int32_t milling = GetBorderInitialCut();
    SheetList.EdgeBandThickness = thickness;
    SheetList.InitialMilling = milling;
    if (MagazynWnd) {
        MagazynWnd->StockSheets.EdgeBandThickness = thickness;
        MagazynWnd->StockSheets.InitialMilling = milling;
    }
    // The part view shows the new cutting sizes at its next refill.
    PartList.ApplyEdgeAllowanceAll(thickness, milling);
    TotalsValid = false;
}

// --- "Opcje" menu ------------------------------------------------------------

void TForm1::Automatyczniepobierajarkuszezmagazynu1Click() {
    const bool fromStock = Automatyczniepobierajarkuszezmagazynu1->isChecked();
    // The project's sheets are not used while the stock supplies them: the
    // sheet panel goes (its splitter handle goes with it).
    Panel6->setVisible(!fromStock);
    Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(fromStock);
    Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setVisible(!fromStock);
    if (fromStock) {
        Move_odpady1->setChecked(false);
        kontr_mat1->setChecked(true);
    }
    Move_odpady1->setVisible(!fromStock);
    kontr_mat1->setVisible(!fromStock);
    Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(fromStock);
    for (QAction* item : {TnijTylkoOdpady, TnijTylkoFabryczne, PreferujOdpady})
        item->setVisible(fromStock);
}

void TForm1::TnijTylkoOdpadyClick() {
    uncheck({TnijTylkoFabryczne, PreferujOdpady});
}

void TForm1::TnijTylkoFabryczneClick() {
    uncheck({TnijTylkoOdpady, PreferujOdpady});
}

void TForm1::PreferujOdpadyClick() {
    uncheck({TnijTylkoOdpady, TnijTylkoFabryczne});
}

void TForm1::Move_odpadyClick() {
    if (Move_odpady->isChecked()) Move_odpady1->setChecked(false);
}

void TForm1::Move_odpady1Click() {
    if (Move_odpady1->isChecked()) Move_odpady->setChecked(false);
}

void TForm1::UpdateMinOffcutCaption() {
    if (!TLUM) return;
    Minimalnerozmiaryodpadw1->setText(TLUM->Translate(40) + QStringLiteral(" (") + TLUM->Translate(41) +
                                      QStringLiteral(": ") + QString::number(MinOffcutWidth) + u'x' +
                                      QString::number(MinOffcutLength) + u')');
}

void TForm1::Min_odpadyExecute() {
    // A copy of the dialog for this command alone.
    TFiltr_wielkosci dialog(this);
    dialog.Edit1->setText(QString::number(MinOffcutWidth));
    dialog.Edit2->setText(QString::number(MinOffcutLength));
    dialog.exec();
    UpdateMinOffcutCaption();
}

// The default grain: "Brak" is the choice when neither direction is.
void TForm1::Wzdu1Click() {
    if (Wzdu1->isChecked())
        uncheck({Brak1, Wszerz1});
    else
        Brak1->setChecked(true);
}

void TForm1::Wszerz1Click() {
    if (Wszerz1->isChecked())
        uncheck({Wzdu1, Brak1});
    else
        Brak1->setChecked(true);
}

void TForm1::Brak1Click() {
    if (Brak1->isChecked())
        uncheck({Wzdu1, Wszerz1});
    else
        Brak1->setChecked(true);
}

void TForm1::DomyslnieGrupujFormatki1Click() {
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    FillPartListView();
}
