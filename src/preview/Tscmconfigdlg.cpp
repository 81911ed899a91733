/*
 * Adapts the shared saw settings dialog to the Gabbiani export with its name, its untranslated
 * margins caption and its size.
 */
#include "Tscmconfigdlg.h"

#include "Class_tlumaczenie.h"
#include "ScreenFit.h"

#include <QCheckBox>

TScmConfigDlg* ScmConfigDlg = nullptr;

TScmConfigDlg::TScmConfigDlg(QWidget* parent) : TSawConfigDlg(QStringLiteral("Gabbiani"), parent) {
    if (!TLUM) MarginsCheck->setText(QStringLiteral("Uwzglednienie marginesow"));
    ScreenFit::Resize(this, 324, 117);
}
