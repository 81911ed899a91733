/*
 * Lets rows be dragged between lists without Qt moving any row itself. A drag carries a key made
 * from its source list, the target compares that key with its DropSource, and the callbacks do the
 * actual work on the data.
 */
#include "StockListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

const QString SourceFormat = QStringLiteral("application/x-tarnik-stock-list");

QByteArray sourceKey(const TStockListView* view) {
    // The key is the view's address as decimal text, so it means something only inside this
    // process and while the view exists.
    return QByteArray::number(reinterpret_cast<quintptr>(view));
}

} // namespace

TStockListView::TStockListView(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData* TStockListView::DragData(const TStockListView* view) {
    auto* data = new QMimeData;
    data->setData(SourceFormat, sourceKey(view));
    return data;
}

void TStockListView::startDrag(Qt::DropActions) {
    if (selectedItems().isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(this));
    // Blocks until the drag ends, so a target's Dropped has already run when EndDrag is called.
    // Only copying is offered, so no target can ask for the rows to be removed.
    drag->exec(Qt::CopyAction);
    if (EndDrag) EndDrag();
}

bool TStockListView::takes(const QMimeData* data) const {
    if (!DropSource) return true;
    // Data without this format gives an empty array, which never equals a key, so foreign drags
    // are refused.
    return data && data->data(SourceFormat) == sourceKey(DropSource);
}

void TStockListView::dragEnterEvent(QDragEnterEvent* event) {
    if (takes(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TStockListView::dragMoveEvent(QDragMoveEvent* event) {
    if (takes(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TStockListView::dropEvent(QDropEvent* event) {
    if (!takes(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (DropSource && Dropped) Dropped();
}
