/*
 * Asks for two whole numbers of millimetres and hands them to the main window when confirmed. Both
 * fields pass their key presses to the main form's shared digit filter, and its shared conversion
 * turns the texts into numbers. Cancelling closes the dialog without touching the main window.
 */
#include "Filtr_wlk.h"

#include "Class_tlumaczenie.h"
#include "Mainform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFiltr_wielkosci* Filtr_wielkosci = nullptr;

TFiltr_wielkosci::TFiltr_wielkosci(QWidget* owner) : QDialog(owner, Qt::Tool) {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Both fields start at 0 here; the constructor does not read the sizes the main window
    // currently holds.
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button, OK is also pressed by Enter in either field.
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Label2);
    layout->addWidget(Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    if (TLUM) {
        setWindowTitle(TLUM->Translate(84));
        Label1->setText(TLUM->Translate(47) + QStringLiteral(" (mm)"));
        Label2->setText(TLUM->Translate(48) + QStringLiteral(" (mm)"));
        Button2->setText(TLUM->Translate(135));
    }

    // The handler's result decides whether the key still reaches the field: true swallows it.
    TForm1::InstallKeyPressHandler(Edit1, [this](QKeyEvent* event) { return Edit1KeyPress(event); });
    TForm1::InstallKeyPressHandler(Edit2, [this](QKeyEvent* event) { return Edit2KeyPress(event); });
    connect(Button1, &QPushButton::clicked, this, &TFiltr_wielkosci::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFiltr_wielkosci::Button2Click);
}

bool TFiltr_wielkosci::Edit1KeyPress(QKeyEvent* event) {
    return TForm1::SwallowNonDigitKey(event);
}

bool TFiltr_wielkosci::Edit2KeyPress(QKeyEvent* event) {
    return TForm1::SwallowNonDigitKey(event);
}

void TFiltr_wielkosci::Button1Click() {
    // Edit1 is the width and Edit2 the length, matching the order of the labels. Without a main
    // window nothing is stored, but the dialog still closes as accepted. The values are written
    // before accept(), so they are in place when a modal call returns.
    if (Form1) {
        Form1->MinOffcutWidth = TForm1::EditInteger(Edit1);
        Form1->MinOffcutLength = TForm1::EditInteger(Edit2);
    }
    accept();
}

void TFiltr_wielkosci::Button2Click() {
    reject();
}
