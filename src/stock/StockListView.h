#pragma once

#include <QTreeWidget>

#include <functional>

class QMimeData;

// A list view of the stock windows that rows are dragged out of. A drag
// carries only which list it left. Either the end of every drag out of this
// list runs EndDrag, whatever the drop landed on; or, with DropSource set,
// this list takes only drops of a drag out of DropSource and runs Dropped
// for them. Without DropSource drops are accepted everywhere and change
// nothing.
class TStockListView : public QTreeWidget {
public:
    explicit TStockListView(QWidget* parent = nullptr);

    std::function<void()> EndDrag;
    TStockListView* DropSource = nullptr;
    std::function<void()> Dropped;

    // The drag data of a drag out of view.
    static QMimeData* DragData(const TStockListView* view);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takes(const QMimeData* data) const;
};
