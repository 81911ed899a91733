/*
 * Implements the small widgets and helpers the dialogs share: a painted rectangle, a radio group
 * addressed by item index, strict number reading, and factories for buttons and lists. The widgets
 * and views are created with a parent, which owns and deletes them. In the radio group the button
 * ids equal the item positions, and reading, setting and refilling all rely on that.
 */
#include "DialogControls.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TShape::TShape(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrushStyle(Fill style) {
    // The repaint is requested here; assigning the public fields directly does not ask for one.
    BrushStyle = style;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TPainterCanvas canvas(painter);
    canvas.Pen = {PenColor, psSolid, PenWidth};
    // Only Solid fills the area. The hatched styles leave it clear, so a hatched shape can lie
    // over another and let its colour show.
    canvas.Brush = {BrushColor, BrushStyle == Fill::Solid ? bsSolid : bsClear};
    canvas.Rectangle(0, 0, width(), height());
    if (BrushStyle != Fill::Horizontal && BrushStyle != Fill::Vertical) return;
    canvas.Pen = {PenColor, psSolid, 1};
    constexpr int step = 8;
    if (BrushStyle == Fill::Horizontal) {
        // The first line is one step in, clear of the outline: a height of 30 gives lines at 8, 16
        // and 24.
        for (int y = step; y < height(); y += step) {
            canvas.MoveTo(0, y);
            canvas.LineTo(width(), y);
        }
    } else {
        for (int x = step; x < width(); x += step) {
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, height());
        }
    }
}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), Group(new QButtonGroup(this)) {
    // Constructing the layout with this widget as parent installs it, and setItems later reaches
    // it through layout().
    new QVBoxLayout(this);
}

void TRadioGroup::setItems(const QStringList& items) {
    // The choice is remembered before the buttons are deleted and restored at the end. If item 2
    // was checked and only two items are given, no button has that id and nothing ends up checked.
    const int index = itemIndex();
    for (QAbstractButton* button : Group->buttons()) {
        Group->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        Group->addButton(button, i);
        layout()->addWidget(button);
    }
    setItemIndex(index);
}

QStringList TRadioGroup::items() const {
    QStringList texts;
    for (QAbstractButton* button : Group->buttons())
        texts.append(button->text());
    return texts;
}

int TRadioGroup::itemIndex() const {
    return Group->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = Group->button(index)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = Group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one call.
        Group->setExclusive(false);
        checked->setChecked(false);
        Group->setExclusive(true);
    }
}

int IntOrDefault(const QString& text, int fallback) {
    bool ok = false;
    // Empty text, stray characters and numbers too large for an int all leave ok false and give
    // the fallback.
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

QPushButton* DialogButton(QWidget* parent, const QString& name, const QString& text, bool isDefault) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (isDefault)
        button->setDefault(true);
    else
        button->setAutoDefault(false);
    return button;
}

QTreeWidget* ReportListView(QWidget* parent, const char* name, int columns) {
    auto* view = new QTreeWidget(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setColumnCount(columns);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAllColumnsShowFocus(true);
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(true);
    return view;
}

void WidenColumnsToHeaders(QTreeWidget* view) {
    for (int column = 0; column + 1 < view->columnCount(); ++column)
        view->setColumnWidth(column,
                             std::max(view->columnWidth(column), view->header()->sectionSizeHint(column)));
}
