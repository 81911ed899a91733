/*
 * Builds and reads the plain widgets that the stock windows share: buttons, lists, column titles
 * and double clicks. A window sets up its list once, fills the rows itself and stores a number in
 * each row's first column. SelectedWords later hands those numbers back, so selected rows can be
 * traced to the entries they show.
 */
#include "StockForms.h"

#include "model/Class_tlumaczenie.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Watches a list's viewport for double clicks of the left button.
class DoubleClickWatch : public QObject {
public:
    // The viewport becomes the parent, so the watch is deleted together with it and needs no other
    // owner.
    DoubleClickWatch(QObject* viewport, std::function<void()> handler)
        : QObject(viewport), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            handler_();
        // The base filter lets the event pass, so the list still handles the double click itself
        // after handler_ has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

} // namespace

namespace StockForms {

QToolButton* ToolButton(QToolBar* bar, const char* name) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

QPushButton* PushButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog push buttons are auto-default and would take the Enter key when focused; a
    // window picks its default button explicitly.
    button->setAutoDefault(false);
    return button;
}

void SetUpListView(QTreeWidget* view, int columns) {
    view->setColumnCount(columns);
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without clickable sections the header sends no sectionClicked, which column sorting relies
    // on.
    view->header()->setSectionsClickable(true);
}

void SetColumnTitles(std::initializer_list<QTreeWidget*> views, std::span<const int> numbers) {
    QStringList titles;
    for (int number : numbers)
        titles << UserText(number);
    for (QTreeWidget* view : views)
        view->setHeaderLabels(titles);
}

void OnDoubleClick(QTreeWidget* view, std::function<void()> handler) {
    // Item views receive mouse events on their viewport, so a filter on the view itself would miss
    // them. Each call adds a further watch, and a second handler runs beside the first.
    view->viewport()->installEventFilter(new DoubleClickWatch(view->viewport(), std::move(handler)));
}

std::vector<int> SelectedWords(const QTreeWidget* view) {
    std::vector<int> words;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = view->topLevelItem(i);
        // The number comes from the user data of column 0, not from the row's position; a row
        // without it would read as 0.
        if (row->isSelected()) words.push_back(row->data(0, Qt::UserRole).toInt());
    }
    return words;
}

} // namespace StockForms
