/*
 * Builds a small box with one edit field and two buttons that checks nothing itself. The buttons
 * only end the dialog as accepted or rejected, and the text stays in the edit, so the caller reads
 * it afterwards and can show the same box again when it refuses the name.
 */
#include "ProjectNameDialog.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TProjectNameDialog* ProjectNameDialog = nullptr;

TProjectNameDialog::TProjectNameDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ProjectNameDialog"));
    ProjectNameLabel = new QLabel(QStringLiteral("Nazwa projektu:"), this);
    ProjectNameLabel->setObjectName(QStringLiteral("ProjectNameLabel"));
    ProjectNameEdit = new QLineEdit(this);
    ProjectNameEdit->setObjectName(QStringLiteral("ProjectNameEdit"));
    ProjectNameLabel->setBuddy(ProjectNameEdit);
    OkButton = DialogButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"), true);
    CancelButton = DialogButton(this, QStringLiteral("CancelButton"), QStringLiteral("Anuluj"), false);
    // Translation happens once, at construction: TLUM must exist by then, or the label and
    // CancelButton keep the Polish texts set above.
    if (TLUM) {
        ProjectNameLabel->setText(TLUM->Translate(501));
        CancelButton->setText(TLUM->Translate(135));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProjectNameLabel);
    layout->addWidget(ProjectNameEdit);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
