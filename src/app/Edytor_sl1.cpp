/*
 * Builds a tool window with a toolbar, holding the close button and the list of dictionaries,
 * above a two-column grid, and lets the Delete key remove the grid's current row. The constructor
 * leaves the global pointer alone, so whoever creates the window has to set it; the destructor
 * clears it.
 */
#include "Edytor_sl1.h"
#include "ScreenFit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TEdytor_sl* Edytor_sl = nullptr;

TEdytor_sl::TEdytor_sl(QWidget* owner) : QDialog(owner, Qt::Tool) {
    setObjectName(QStringLiteral("Edytor_sl"));
    setWindowTitle(QStringLiteral("Edycja słowników nazw"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Zamknij"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Słownik nazw formatek"), QStringLiteral("Słownik nazw arkuszy"),
                         QStringLiteral("Słownik materiałów płyty"),
                         QStringLiteral("Słownik rodzajów okleiny")});
    ComboBox1->setCurrentIndex(0);
    ValueListEditor1 = new QTableWidget(0, 2, this);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("LP"), QStringLiteral("Nazwa")});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->verticalHeader()->hide();

    auto* bar = new QToolBar(this);
    bar->addWidget(SpeedButton1);
    bar->addWidget(ComboBox1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(ValueListEditor1);
    ScreenFit::Resize(this, 400, 300);

    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::close);
}

TEdytor_sl::~TEdytor_sl() {
    // Only the instance the global points to resets it, so destroying another one does not lose
    // the window in use.
    if (Edytor_sl == this) Edytor_sl = nullptr;
}

void TEdytor_sl::keyPressEvent(QKeyEvent* event) {
    // Rows of the grid can be deleted by key.
    if (event->key() == Qt::Key_Delete && ValueListEditor1->hasFocus() &&
        ValueListEditor1->currentRow() >= 0) {
        // The current row is -1 while no cell is current, hence the check above. While a cell is
        // being edited the focus is in its editor, so Delete then changes the text and not the
        // grid.
        ValueListEditor1->removeRow(ValueListEditor1->currentRow());
        return;
    }
    // Other keys keep their dialog meaning, such as Escape closing the window.
    QDialog::keyPressEvent(event);
}
