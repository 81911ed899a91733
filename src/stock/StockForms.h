#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

// What the stock windows build their forms from.
namespace StockForms {

QToolButton* ToolButton(QToolBar* bar, const char* name);
QPushButton* PushButton(QWidget* parent, const char* name, const QString& caption = QString());

// A report-style list of the stock windows: multi-select, whole rows,
// read-only, sortable by a click on a column title.
void SetUpListView(QTreeWidget* view, int columns);

// Gives each view the column titles of the text numbers.
void SetColumnTitles(std::initializer_list<QTreeWidget*> views, std::span<const int> numbers);

// Runs handler on every double click in the view, on a row or on the empty
// part below the rows; the first click has already set the selection (a click
// on the empty part clears it).
void OnDoubleClick(QTreeWidget* view, std::function<void()> handler);

// The data words of the selected rows of a view, in row order.
std::vector<int> SelectedWords(const QTreeWidget* view);

} // namespace StockForms
