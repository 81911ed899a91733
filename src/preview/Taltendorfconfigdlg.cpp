/*
 * Adds a rip fence limit to the common saw dialog and keeps maxRipFence in step with an editable
 * combo box. ShowValues copies the number to the field, and edits bring it back.
 */
#include "Taltendorfconfigdlg.h"

#include "Class_tlumaczenie.h"
#include "ScreenFit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>

// Altendorf1Click does nothing while this is null.
TAltendorfConfigDlg* AltendorfConfigDlg = nullptr;

TAltendorfConfigDlg::TAltendorfConfigDlg(QWidget* parent)
    : TSawConfigDlg(QStringLiteral("Altendorf"), parent) {
    RipFenceLabel = new QLabel(QStringLiteral("Ogranicznik wzdluzny "), GroupBox2);
    RipFenceLabel->setObjectName(QStringLiteral("RipFenceLabel"));
    MaxRipFenceCombo = new QComboBox(GroupBox2);
    MaxRipFenceCombo->setObjectName(QStringLiteral("MaxRipFenceCombo"));
    MaxRipFenceCombo->setEditable(true);
    MaxRipFenceCombo->setFixedWidth(67);
    MaxRipFenceCombo->addItems(
        {QStringLiteral("800"), QStringLiteral("1000"), QStringLiteral("1300"), QStringLiteral("1600")});
    MaxRipFenceCombo->setCurrentIndex(3);

    auto* fence = new QHBoxLayout;
    fence->addWidget(RipFenceLabel);
    fence->addWidget(MaxRipFenceCombo);
    fence->addStretch();
    // The cast is unchecked, so the base class must have given GroupBox2 a box layout.
    static_cast<QBoxLayout*>(GroupBox2->layout())->addLayout(fence);
    ScreenFit::Resize(this, 324, 142);

    if (TLUM) RipFenceLabel->setText(UserText(510));

    // Connected last, so filling the combo box above doesn't run the handler.
    connect(MaxRipFenceCombo, &QComboBox::editTextChanged, this,
            &TAltendorfConfigDlg::MaxRipFenceComboChange);
}

void TAltendorfConfigDlg::ShowValues() {
    const QSignalBlocker blocker(MaxRipFenceCombo);
    MaxRipFenceCombo->setEditText(QString::number(maxRipFence));
}

void TAltendorfConfigDlg::MaxRipFenceComboChange() {
    bool ok = false;
    // Runs on each edit: shortening 1300 to 130 stores 130 at once, while typing "130x" or
    // clearing the field restores the last valid number. The blocker keeps that from calling this
    // handler again.
    const int value = MaxRipFenceCombo->currentText().toInt(&ok);
    if (ok) {
        maxRipFence = value;
        return;
    }
    const QSignalBlocker blocker(MaxRipFenceCombo);
    MaxRipFenceCombo->setEditText(QString::number(maxRipFence));
}
