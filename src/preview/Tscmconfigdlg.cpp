#include "Tscmconfigdlg.h"

#include "Class_tlumaczenie.h"

#include <QCheckBox>

TScmConfigDlg* ScmConfigDlg = nullptr;

TScmConfigDlg::TScmConfigDlg(QWidget* parent) : TSawConfigDlg(QStringLiteral("Gabbiani"), parent) {
    if (!TLUM) MarginsCheck->setText(QStringLiteral("Uwzglednienie marginesow"));
    resize(324, 117);
}
