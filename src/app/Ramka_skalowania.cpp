/*
 * Builds the panel with two alike halves, one for the width and one for the length, each with a
 * rule, an editable group combo and a value field. The two group combos draw on one list owned by
 * the part dialog's host, so an edit made through either is shown in both. Value fields are
 * corrected as they change, against a limit read from the dialog. Showing and hiding is left to
 * the dialog, which Button1Click calls according to the frame's present state.
 */
#include "Ramka_skalowania.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Edit_format.h"
#include "Slowniki.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrame1::TFrame1(QWidget* owner, TForm2* dialog) : QWidget(owner), Dialog(dialog) {
    setObjectName(QStringLiteral("Frame11"));
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window, ColorToQColor(clSilver));
    Panel2->setPalette(palette);

    // Both radio groups take this one list, so an item index means the same rule for the width and
    // for the length.
    const QStringList rules{QStringLiteral("Brak skalowania"), QStringLiteral("Wysokości szafki"),
                            QStringLiteral("Szerokości szafki"), QStringLiteral("Głębokości szafki")};
    RadioGroup1 = new TRadioGroup(Panel2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("Skaluj szerokość przy zmianie:"));
    RadioGroup1->setItems(rules);
    RadioGroup1->setItemIndex(0);
    GrpSkalSz = new QComboBox(Panel2);
    GrpSkalSz->setObjectName(QStringLiteral("GrpSkalSz"));
    GrpSkalSz->setEditable(true);
    slownikSz = new QToolButton(Panel2);
    slownikSz->setObjectName(QStringLiteral("slownikSz"));
    slownikSz->setText(QStringLiteral("..."));
    nieSz = new QLabel(QStringLiteral("Szerokosc (mm)"), Panel2);
    nieSz->setObjectName(QStringLiteral("nieSz"));
    edtSzerokosc = new QLineEdit(QStringLiteral("0"), Panel2);
    edtSzerokosc->setObjectName(QStringLiteral("edtSzerokosc"));
    edtSzerokosc->setMaxLength(6);

    RadioGroup2 = new TRadioGroup(Panel2);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(QStringLiteral("Skaluj długość przy zmianie:"));
    RadioGroup2->setItems(rules);
    RadioGroup2->setItemIndex(0);
    GrpSkalDl = new QComboBox(Panel2);
    GrpSkalDl->setObjectName(QStringLiteral("GrpSkalDl"));
    GrpSkalDl->setEditable(true);
    slownikDL = new QToolButton(Panel2);
    slownikDL->setObjectName(QStringLiteral("slownikDL"));
    slownikDL->setText(QStringLiteral("..."));
    nieDL = new QLabel(QStringLiteral("Dlugosc (mm)"), Panel2);
    nieDL->setObjectName(QStringLiteral("nieDL"));
    edtDlugosc = new QLineEdit(QStringLiteral("0"), Panel2);
    edtDlugosc->setObjectName(QStringLiteral("edtDlugosc"));
    edtDlugosc->setMaxLength(6);
    Button1 = new QPushButton(QStringLiteral("Zastosuj"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    // TLUM is used here without a null test, so the translation client must exist before the frame
    // is built.
    const QString hint = TLUM->Translate(180);
    slownikSz->setToolTip(hint);
    slownikDL->setToolTip(hint);

    auto* panelLayout = new QVBoxLayout(Panel2);
    // The row is created without a parent; addLayout below hands it to the panel's layout, which
    // then owns it. The stretch of 1 gives spare width to the combo and not to the button.
    auto groupRow = [this](QComboBox* combo, QToolButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(combo, 1);
        row->addWidget(button);
        return row;
    };
    panelLayout->addWidget(RadioGroup1);
    panelLayout->addLayout(groupRow(GrpSkalSz, slownikSz));
    panelLayout->addWidget(nieSz);
    panelLayout->addWidget(edtSzerokosc);
    panelLayout->addWidget(RadioGroup2);
    panelLayout->addLayout(groupRow(GrpSkalDl, slownikDL));
    panelLayout->addWidget(nieDL);
    panelLayout->addWidget(edtDlugosc);
    panelLayout->addStretch(1);
    panelLayout->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel2);

    connect(Button1, &QPushButton::clicked, this, &TFrame1::Button1Click);
    // The handler tells the two dictionaries' buttons apart by pointer, so each connection passes
    // its own button.
    connect(slownikSz, &QToolButton::clicked, this, [this] { Edytuj_slownik_Click(slownikSz); });
    connect(slownikDL, &QToolButton::clicked, this, [this] { Edytuj_slownik_Click(slownikDL); });
    connect(edtSzerokosc, &QLineEdit::textChanged, this, &TFrame1::edtSzerokoscChange);
    connect(edtDlugosc, &QLineEdit::textChanged, this, &TFrame1::edtDlugoscChange);
}

void TFrame1::Button1Click() {
    if (!Dialog) return;
    // isHidden reads the frame's own flag. Unlike isVisible, it does not depend on whether the
    // surrounding dialog is on the screen.
    if (!isHidden())
        Dialog->Frame11Panel2Click();
    else
        Dialog->SpeedButton12Click();
}

// Works on the host's list through a reference, so a change takes effect at once. Passing false
// makes an addition ask first.
void TFrame1::Edytuj_slownik_Click(QToolButton* sender) {
    QStringList& groups = PartDialogHost()->ScalingGroups();
    if (sender == slownikDL)
        ToggleDictionaryEntry(GrpSkalDl, groups, false);
    else if (sender == slownikSz)
        ToggleDictionaryEntry(GrpSkalSz, groups, false);
    else
        return;
    // Both combos are refilled even though one was used, because they share the list.
    // SetComboItems keeps the text of the other combo while its items change.
    SetComboItems(GrpSkalSz, groups);
    SetComboItems(GrpSkalDl, groups);
}

// A limit of 0, or no dialog, switches the check off. With a limit of 2000, "2500" becomes "2000"
// and "-5" becomes "0". The default of 1 lies inside a positive limit, so an emptied field is left
// alone while the user types. Each setText that changes the text calls this again through
// textChanged, and the corrected value then passes both tests.
void TFrame1::applyLimit(QLineEdit* edit) {
    const int limit = Dialog ? Dialog->ScaleValueLimit : 0;
    if (limit == 0) return;
    if (IntOrDefault(edit->text(), 1) < 0) {
        edit->setText(QStringLiteral("0"));
        edit->setText(QStringLiteral("0"));
    }
    if (IntOrDefault(edit->text(), 1) > limit) edit->setText(QString::number(limit));
}

void TFrame1::edtSzerokoscChange() {
    applyLimit(edtSzerokosc);
}

void TFrame1::edtDlugoscChange() {
    applyLimit(edtDlugosc);
}
