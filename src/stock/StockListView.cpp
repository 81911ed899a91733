#include "StockListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

TStockListView::TStockListView(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

void TStockListView::startDrag(Qt::DropActions) {
    if (selectedItems().isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::CopyAction);
    if (EndDrag) EndDrag();
}

void TStockListView::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void TStockListView::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void TStockListView::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
}
