#pragma once

#include "Tsawconfigdlg.h"

#include <cstdint>

class QComboBox;

// The settings of the Altendorf export: the folder, the margins flag and
// the rip fence limit.
class TAltendorfConfigDlg : public TSawConfigDlg {
    Q_OBJECT
public:
    explicit TAltendorfConfigDlg(QWidget* parent = nullptr);

    // Every edit and every choice: a whole number becomes the limit, any
    // other text is put back to the last limit.
    void MaxRipFenceComboChange();

    int32_t maxRipFence = 1600;

    QLabel* RipFenceLabel = nullptr;
    QComboBox* MaxRipFenceCombo = nullptr;

protected:
    void ShowValues() override;
};

extern TAltendorfConfigDlg* AltendorfConfigDlg;
