#pragma once

#include "Tsawconfigdlg.h"

// The settings of the SCM/Gabbiani export: the folder and the margins flag.
class TScmConfigDlg : public TSawConfigDlg {
    Q_OBJECT
public:
    explicit TScmConfigDlg(QWidget* parent = nullptr);
};

extern TScmConfigDlg* ScmConfigDlg;
