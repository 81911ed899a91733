/*
 * Asks the user for a number of pieces in a small modal dialog and turns the typed text into a
 * count. Ask is the whole path: it builds the dialog, enters the available quantity, waits for the
 * dialog to close and reads the text only after OK. Whatever was not accepted, or is not a whole
 * number, comes back as 0.
 */
#include "Odliczanie_liczby.h"

#include "model/Class_tlumaczenie.h"
#include "platform/UpDown.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Przenoszenie arkuszy do projektu"));
    Label1 = new QLabel(QStringLiteral("Liczba sztuk przenoszonych z magazynu"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(QStringLiteral("4"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The counter only steps the number; what counts is the edit's text. A
    // spin box squeezed to its arrows would show a clipped second number.
    UpDown1 = new TUpDown(Edit1, 1, 9999, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Edit1, 1, 0);
    layout->addWidget(UpDown1, 1, 1);
    layout->addWidget(Label2, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // Without a translation object the Polish texts set above stay in place.
    if (TLUM) {
        setWindowTitle(TLUM->Translate(147));
        Label1->setText(TLUM->Translate(148));
        Button2->setText(TLUM->Translate(135));
    }

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
}

// For 12 pieces the edit shows 12 and the label reads "Max: 12" with the unit text. The counter
// was built from 1 upwards, so its maximum is kept at 1 or more even for a quantity of 0.
void TForm10::SetAvailable(int quantity) {
    UpDown1->SetMaximum(std::max(1, quantity));
    Edit1->setText(QString::number(quantity));
    Label2->setText(QStringLiteral("Max: ") + QString::number(quantity) + u' ' +
                    (TLUM ? TLUM->Translate(17) : QStringLiteral("szt.")));
}

int TForm10::Count() const {
    bool ok = false;
    // " 7 " gives 7, while an empty text, "7.5" and "abc" give 0. A minus sign parses too: "-3"
    // comes back as -3, so a caller has to test for values below 1.
    const int count = Edit1->text().trimmed().toInt(&ok);
    return ok ? count : 0;
}

// The 0 is written before the dialog closes, so Count gives 0 after this button as well.
void TForm10::Button2Click() {
    Edit1->setText(QStringLiteral("0"));
    reject();
}

void TForm10::SpeedButton2Click() {
    Button2Click();
}

int TForm10::Ask(QWidget* owner, const QString& caption, const QString& label, int quantity) {
    TForm10 dialog(owner);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    if (!label.isEmpty()) dialog.Label1->setText(label);
    dialog.SetAvailable(quantity);
    // The dialog lives on the stack, so the global pointer may only be used while exec runs and is
    // reset before the return.
    Form10 = &dialog;
    // Esc and the title bar end like the cancel button.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    Form10 = nullptr;
    // Esc leaves the typed number in the edit, so the dialog's result decides here and not the
    // text.
    return accepted ? dialog.Count() : 0;
}
