#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;
class QToolButton;

// The dictionary editor: a list of the dictionaries and a grid of names. It
// has no function beyond closing yet: the grid starts empty and what is
// entered there is not stored.
class TEdytor_sl : public QDialog {
    Q_OBJECT
public:
    explicit TEdytor_sl(QWidget* owner = nullptr);
    ~TEdytor_sl() override;

    QToolButton* SpeedButton1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QTableWidget* ValueListEditor1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Created on first use by the main window and kept; null until then.
extern TEdytor_sl* Edytor_sl;
