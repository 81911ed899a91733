#include "FileDialog.h"

#include <QFileDialog>
#include <QStringList>

QString TFileDialog::QtFilter() const {
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString& description = parts[i];
        // A description that already names its patterns keeps its wording.
        filters.append(description.contains(patterns) ? description
                                                      : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute(QWidget* parent) {
    const QString start = FileName.isEmpty() ? InitialDir : FileName;
    const QString chosen = kind_ == Kind::Open
                               ? QFileDialog::getOpenFileName(parent, Title, start, QtFilter())
                               : QFileDialog::getSaveFileName(parent, Title, start, QtFilter());
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}
