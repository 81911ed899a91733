/*
 * Shows six customer texts of the project for editing and writes them back when the dialog closes.
 * The constructor builds the fields and calls FormCreate(), which loads them through the caller's
 * pointers; done() calls FormClose(), which stores them the same way. Both use the same order of
 * fields, so a change to one needs the same change in the other.
 */
#include "N_zlecenia.h"

#include "Class_tlumaczenie.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TForm6* Form6 = nullptr;

// Only the pointers are copied. All six must be non-null and stay valid until the dialog has
// closed, because loading and storing both go through them unchecked.
TForm6::TForm6(QWidget* owner, const TCustomerTexts& customer)
    : QDialog(owner, Qt::Tool | Qt::WindowCloseButtonHint), Customer(customer) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Dane o zleceniu"));
    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    Label1 = label("Label1", QStringLiteral("Nazwa zamawiajacego"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(255);
    Label2 = label("Label2", QStringLiteral("Ulica"));
    Edit2 = edit("Edit2", 255);
    Label3 = label("Label3", QStringLiteral("Kod"));
    // Six characters hold a code such as 12-345. The limit also applies to a text set by the
    // program, so a longer stored code is cut when loaded and stored cut on closing.
    Edit3 = edit("Edit3", 6);
    Label4 = label("Label4", QStringLiteral("Miejscowość"));
    Edit4 = edit("Edit4", 255);
    Label5 = label("Label5", QStringLiteral("Telefon / fax"));
    Edit5 = edit("Edit5", 255);
    Label6 = label("Label6", QStringLiteral("Nip"));
    Edit6 = edit("Edit6", 255);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->hide();
    // Without a translation object the Polish captions set above remain.
    if (TLUM) {
        setWindowTitle(TLUM->Translate(139));
        Label1->setText(TLUM->Translate(140));
        Label2->setText(TLUM->Translate(141));
        Label3->setText(TLUM->Translate(142));
        Label4->setText(TLUM->Translate(143));
        Label5->setText(TLUM->Translate(54));
        Label6->setText(TLUM->Translate(55));
    }

    auto* fields = new QFormLayout;
    fields->addRow(Label1, ComboBox1);
    fields->addRow(Label2, Edit2);
    fields->addRow(Label3, Edit3);
    fields->addRow(Label4, Edit4);
    fields->addRow(Label5, Edit5);
    fields->addRow(Label6, Edit6);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Button2, 0, Qt::AlignRight);

    // "OK" is the cancel button: it closes, and every close keeps the texts.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, because it needs the fields to exist.
    FormCreate();
}

void TForm6::FormCreate() {
    ComboBox1->setEditText(*Customer[0]);
    Edit2->setText(*Customer[1]);
    Edit3->setText(*Customer[2]);
    Edit4->setText(*Customer[3]);
    Edit5->setText(*Customer[4]);
    Edit6->setText(*Customer[5]);
}

void TForm6::FormClose() {
    *Customer[0] = ComboBox1->currentText();
    *Customer[1] = Edit2->text();
    *Customer[2] = Edit3->text();
    *Customer[3] = Edit4->text();
    *Customer[4] = Edit5->text();
    *Customer[5] = Edit6->text();
}

// Accepting, rejecting, Escape and the window's close button all end here, which makes it the one
// place to store the texts. They are stored before the base call, so whoever is told that the
// dialog finished already sees the new ones.
void TForm6::done(int result) {
    FormClose();
    QDialog::done(result);
}
