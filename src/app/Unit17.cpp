/*
 * Builds order numbers from a description, a counter and an optional date kept in the settings
 * store, and provides the dialog that edits them. The read and write functions each open the key
 * anew and hold no copy, so the dialog and BuildOrderNumber work on the same stored values. When
 * the key can't be opened, reads fall back to defaults and writes do nothing. The dialog reloads
 * its fields when the program shows it and stores each edit through its change handlers.
 */
#include "Unit17.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Obsluga_rejestrow.h"
#include "Registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

TForm17* Form17 = nullptr;

namespace {

// The static inside the function is created at the first call, so the source can be set at any
// point of start-up.
std::function<QDate()>& dateSource() {
    static std::function<QDate()> source;
    return source;
}

// The program's key, created when missing.
bool openMainKey(TRegistry& registry) {
    return registry.OpenKey(QString::fromLatin1(MainSettingsKey), true);
}

} // namespace

void SetOrderDateSource(std::function<QDate()> source) {
    dateSource() = std::move(source);
}

QString ReadOrderDescr() {
    TRegistry registry;
    if (!openMainKey(registry)) return {};
    return MainSettings::orderDescr.read(registry).value_or(QString());
}

// Returns the value from before the advance: with 7 stored and useUp set, the result is "7" and 8
// is stored. A missing value counts as 1, and so does a key that can't be opened.
QString ReadOrderCounter(bool useUp) {
    TRegistry registry;
    int counter = 1;
    if (openMainKey(registry)) {
        counter = MainSettings::orderCount.read(registry).value_or(1);
        if (useUp) MainSettings::orderCount.write(registry, counter + 1);
    }
    return QString::number(counter);
}

QString ReadOrderDateText() {
    TRegistry registry;
    if (!openMainKey(registry) || !MainSettings::orderWithDate.read(registry).value_or(false)) return {};
    // An empty function tests false here, which selects the system clock.
    const QDate today = dateSource() ? dateSource()() : QDate::currentDate();
    return QLocale::system().toString(today, QLocale::ShortFormat);
}

void WriteOrderDescr(const QString& text) {
    TRegistry registry;
    if (openMainKey(registry)) MainSettings::orderDescr.write(registry, text);
}

void WriteOrderWithDate(bool withDate) {
    TRegistry registry;
    if (openMainKey(registry)) MainSettings::orderWithDate.write(registry, withDate);
}

// An empty description or date is left out together with its separator: "A" with counter 7 and no
// date gives "A / 7", and without the description just "7".
QString BuildOrderNumber() {
    QString number = ReadOrderDescr();
    if (!number.isEmpty()) number += QStringLiteral(" / ");
    number += ReadOrderCounter(true);
    const QString date = ReadOrderDateText();
    if (!date.isEmpty()) number += QStringLiteral(" / ") + date;
    return number;
}

TForm17::TForm17(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Konfiguracja autonumeracji"));
    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // A field made with enabled false shows a stored value but can't be typed into.
    auto edit = [this](const char* name, bool enabled) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(enabled);
        return e;
    };
    Label1 = label("Label1", QStringLiteral("opis"));
    Edit1 = edit("Edit1", true);
    Label2 = label("Label2", QStringLiteral("/"));
    Label4 = label("Label4", QStringLiteral("nr kolejny"));
    Edit2 = edit("Edit2", false);
    Label3 = label("Label3", QStringLiteral("/"));
    CheckBox1 = new QCheckBox(QStringLiteral("data"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit3 = edit("Edit3", false);
    Button1 = DialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"), true);
    AutoNumResetButton =
        DialogButton(this, QStringLiteral("AutoNumResetButton"), QStringLiteral("Zerowanie"), false);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Label4, 0, 2);
    fields->addWidget(CheckBox1, 0, 4);
    fields->addWidget(Edit1, 1, 0);
    fields->addWidget(Label2, 1, 1);
    fields->addWidget(Edit2, 1, 2);
    fields->addWidget(Label3, 1, 3);
    fields->addWidget(Edit3, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AutoNumResetButton);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(AutoNumResetButton, &QPushButton::clicked, this, &TForm17::AutoNumResetButtonClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm17::Edit1Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm17::CheckBox1Click);
    FormCreate();
}

void TForm17::FormCreate() {
    // Without the translation object the captions set in the constructor stay.
    if (!TLUM) return;
    setWindowTitle(TLUM->Translate(381));
    Label1->setText(TLUM->Translate(382));
    Label4->setText(TLUM->Translate(383));
    CheckBox1->setText(TLUM->Translate(384));
    AutoNumResetButton->setText(TLUM->Translate(455));
}

void TForm17::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the fields are reloaded just for a show the program asked for.
    if (!event->spontaneous()) FormShow();
}

void TForm17::FormShow() {
    Edit1->setText(ReadOrderDescr());
    // Passing false shows the counter without using up a number.
    Edit2->setText(ReadOrderCounter(false));
    Edit3->setText(ReadOrderDateText());
    // The date text is empty when the date is not chosen, so it also tells the state of the box.
    // Edit3 must therefore be filled first.
    CheckBox1->setChecked(!Edit3->text().isEmpty());
}

// Runs on setText too, so loading a different text in FormShow writes the same description back.
void TForm17::Edit1Change() {
    WriteOrderDescr(Edit1->text());
}

void TForm17::CheckBox1Click() {
    WriteOrderWithDate(CheckBox1->isChecked());
    // Read after the write, so the field shows the date or empties according to the new choice.
    Edit3->setText(ReadOrderDateText());
}

// Stores 1, so the next order number built gets counter 1, then reads it back for display.
void TForm17::AutoNumResetButtonClick() {
    TRegistry registry;
    if (openMainKey(registry)) MainSettings::orderCount.write(registry, 1);
    Edit2->setText(ReadOrderCounter(false));
}
