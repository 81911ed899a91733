// The sheet stock window's export of its rows to a CSV file and its print of
// the stock list.
#include "Magazynform.h"

#include "StockForms.h"

#include "model/Class_tlumaczenie.h"

#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"

#include <QToolButton>
#include <QTreeWidget>

namespace {

// A cell that holds the separator or a quote is quoted, so the line keeps
// its six cells.
QString csvCell(const QString& cell) {
    if (!cell.contains(u';') && !cell.contains(u'"')) return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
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
    TFileDialog dialog(TFileDialog::Kind::Save);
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

void TMagazynWnd::SpeedButtonExportOdpadowClick() {}
