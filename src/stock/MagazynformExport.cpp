// The sheet stock window's export of its rows to a CSV file and its print of
// the stock list.
#include "Magazynform.h"

#include "StockForms.h"

#include "model/Class_tlumaczenie.h"

#include "preview/PrintTable.h"
#include "preview/ReportCanvas.h"
#include "preview/ReportPrinter.h"

#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// A cell that holds the separator or a quote is quoted, so the line keeps
// its six cells.
QString csvCell(const QString& cell) {
    if (!cell.contains(u';') && !cell.contains(u'"')) return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The column boundaries in percent of the table: where each column of the
// list ends, measured by the widths the user sees.
QList<int> columnStops(const QTreeWidget& list) {
    QList<int> stops{0};
    const int total = std::max(1, list.viewport()->width());
    int sum = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        sum += list.columnWidth(column);
        stops.append(100 * sum / total);
    }
    return stops;
}

QStringList rowCells(const QTreeWidgetItem& row, int columns) {
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells.append(row.text(column));
    return cells;
}

QStringList captionCells(const QTreeWidget& list) {
    return rowCells(*list.headerItem(), list.columnCount());
}

// Every row of the list, page by page, each page with the header line and
// the column titles. A page takes at least one row, so a row taller than a
// page cannot stop the print-out.
void printStockList(TReportCanvas& canvas, const QTreeWidget& list, const QString& header) {
    const int W = canvas.PaperWidth();
    const int H = canvas.PaperHeight();
    const int m = int(std::lround(canvas.Resolution() * 15 / 25.4));
    const QList<int> stops = columnStops(list);
    const QStringList captions = captionCells(list);
    int next = 0;
    for (bool first = true; next < list.topLevelItemCount(); first = false) {
        if (!first) canvas.NewPage();
        canvas.TextOut(m, H / 20, header);
        canvas.MoveTo(m, H / 10);
        PrintTable(canvas, captions, stops, W - 2 * m);
        while (canvas.PenPos.y() < 9 * H / 10 && next < list.topLevelItemCount())
            PrintTable(canvas, rowCells(*list.topLevelItem(next++), list.columnCount()), stops, W - 2 * m);
    }
}

} // namespace

QByteArray TMagazynWnd::CsvLines(int* lineCount) const {
    const bool onlySelected = !ListaA->selectedItems().isEmpty();
    QString lines;
    int count = 0;
    for (int i = 0; i < ListaA->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListaA->topLevelItem(i);
        if (onlySelected && !row->isSelected()) continue;
        for (int column = 1; column <= 6; ++column)
            lines += csvCell(row->text(column)) + u';';
        lines += QStringLiteral("\r\n");
        ++count;
    }
    if (lineCount) *lineCount = count;
    return Codepage::encode(lines);
}

QString TMagazynWnd::CsvFileName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? chosen
                                                                        : chosen + QStringLiteral(".csv");
}

void TMagazynWnd::SpeedButton4Click() {
    TFileDialog dialog(TFileDialog::Kind::Save, FileDialogFolder::Exports);
    dialog.Title = UserText(497);
    dialog.Filter = QStringLiteral("CSV text files (*.csv)|*.csv");
    if (!dialog.Execute(this)) return;
    int count = 0;
    const QByteArray bytes = CsvLines(&count);
    const QString path = CsvFileName(dialog.FileName);
    QString error;
    if (!AtomicFile::write(path, bytes, &error)) {
        Messages::show(
            {path + QStringLiteral(": ") + error, UserText(3), Messages::Icon::Error, Messages::Ok}, this);
        return;
    }
    Messages::show({UserText(365) + u' ' + QString::number(count), UserText(93), Messages::Icon::Information,
                    Messages::Ok},
                   this);
}

void TMagazynWnd::SpeedButtonExportOdpadowClick() {
    if (ListaA->topLevelItemCount() == 0) return;
    std::unique_ptr<TReportPrinter> printer = TReportPrinter::Make();
    if (!printer->Choose(this, UserText(326))) return;
    printer->Prepare(UserText(326));
    TReportCanvas canvas(printer->Target());
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString header = UserText(107) + u' ' + locale.toString(now.time(), QLocale::LongFormat) + u' ' +
                           locale.toString(now.date(), QLocale::ShortFormat);
    bool printed = canvas.Begin();
    if (printed) {
        canvas.SetOrigin(0, 0);
        printStockList(canvas, *ListaA, header);
        printed = canvas.End();
    }
    if (!printed) Messages::show({UserText(652), UserText(3), Messages::Icon::Error, Messages::Ok}, this);
}
