#pragma once

#include <QTreeWidget>

#include <functional>

// A list view of the stock windows that rows are dragged out of: a drag
// carries no data, and its end runs the list's move command whatever the
// drop landed on. Drops are accepted everywhere and change nothing.
class TStockListView : public QTreeWidget {
public:
    explicit TStockListView(QWidget* parent = nullptr);

    std::function<void()> EndDrag;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
