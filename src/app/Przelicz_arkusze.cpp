/*
 * Asks for the length and width of a reference sheet in two small number fields and leaves the
 * answer there for the caller. The constructor builds the controls, puts in translated texts when
 * a translation client exists, and connects the signals last. Accepting keeps what was typed,
 * while Button2Click puts both fields back to 0 before it closes the dialog.
 */
#include "Przelicz_arkusze.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Obliczanie liczby arkuszy"));
    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(QStringLiteral("0"), this);
        e->setObjectName(QString::fromLatin1(name));
        // Four characters bound an entry at 9999.
        e->setMaxLength(4);
        TDigitsOnlyFilter::install(e, WholeNumberRefusal);
        return e;
    };
    Label4 = label("Label4", QStringLiteral("Wymiary arkusza wzorcowego"));
    Label1 = label("Label1", QStringLiteral("Dlugość"));
    LengthEdit = edit("LengthEdit");
    Label3 = label("Label3", QStringLiteral("x"));
    Label2 = label("Label2", QStringLiteral("Szerokość"));
    WidthEdit = edit("WidthEdit");
    Button1 = DialogButton(this, QStringLiteral("Button1"), QStringLiteral("Przelicz"), true);
    Button2 = DialogButton(this, QStringLiteral("Button2"), QStringLiteral("Anuluj"), false);
    // Without a translation client the Polish texts set above stay in place.
    if (TLUM) {
        setWindowTitle(TLUM->Translate(103));
        Button1->setText(TLUM->Translate(144));
        Button2->setText(TLUM->Translate(135));
        Label1->setText(TLUM->Translate(48));
        Label2->setText(TLUM->Translate(47));
        Label4->setText(TLUM->Translate(145));
    }

    auto* sizes = new QGridLayout;
    sizes->addWidget(Label4, 0, 0, 1, 3);
    sizes->addWidget(Label1, 1, 0);
    sizes->addWidget(Label2, 1, 2);
    sizes->addWidget(LengthEdit, 2, 0);
    sizes->addWidget(Label3, 2, 1);
    sizes->addWidget(WidthEdit, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(LengthEdit, &QLineEdit::textChanged, this, &TForm7::LengthEditChange);
}

// The fields are read after the dialog has closed, so the zeros must be in place before reject;
// otherwise the cancelled sizes would still be found there.
void TForm7::Button2Click() {
    LengthEdit->setText(QStringLiteral("0"));
    WidthEdit->setText(QStringLiteral("0"));
    reject();
}

// Text that is no number counts as 0 through the default and is left as typed. Setting a field to
// 0 sends textChanged again, but that second pass finds 0 and changes nothing.
void TForm7::LengthEditChange() {
    if (IntOrDefault(LengthEdit->text(), 0) < 0) LengthEdit->setText(QStringLiteral("0"));
    if (IntOrDefault(WidthEdit->text(), 0) < 0) WidthEdit->setText(QStringLiteral("0"));
}
