#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QKeyEvent;
class QPushButton;

// The minimum offcut size dialog: the smallest width and length, in mm, that
// an offcut must have to be kept. OK writes both into the main window.
class TFiltr_wielkosci : public QDialog {
public:
    explicit TFiltr_wielkosci(QWidget* owner = nullptr);

    // Digits and backspace only; true swallows the key.
    bool Edit1KeyPress(QKeyEvent* event);
    bool Edit2KeyPress(QKeyEvent* event);
    // Takes both sizes (0 for a text that is no number) and closes.
    void Button1Click();
    // Closes without change.
    void Button2Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

extern TFiltr_wielkosci* Filtr_wielkosci;
