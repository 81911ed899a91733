/*
 * A small dialog in which the user picks or types a material name; on OK the name list and the
 * default index of the caller are changed through references, so both must outlive the dialog, and
 * on cancel neither is touched.
 */
#include "Defaultcolor.h"

#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Slowniki.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* owner, QStringList& materials, int32_t& defaultMaterialIndex)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Materials(materials),
      DefaultMaterialIndex(defaultMaterialIndex) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Domyslny material formatek"));
    Label1 = new QLabel(QStringLiteral("Domyślny kolor formatek"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The field is editable so that a new name can be typed. NoInsert keeps Enter from adding that
    // text to the drop-down by itself.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(8);
    Button1 = DialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"), true);
    Button2 = DialogButton(this, QStringLiteral("Button2"), QStringLiteral("Anuluj"), false);
    if (TLUM) {
        setWindowTitle(TLUM->Translate(146));
        Button2->setText(TLUM->Translate(135));
        Label1->setText(TLUM->Translate(79));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
}

void TForm12::Button1Click() {
    // This has to run before the lookup below, so that a name added to Materials here already has
    // an index.
    ToggleDictionaryEntry(ComboBox1, Materials, true);
    // A negative lookup result becomes 0, so the stored index is never negative.
    DefaultMaterialIndex = std::max(DictionaryIndexOf(ComboBox1->currentText(), Materials), 0);
    accept();
}

void TForm12::Button2Click() {
    reject();
}
