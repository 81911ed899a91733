#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The size of the reference sheet for the minimum-sheet-count command. The
// command reads the two fields after the dialog has closed.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner = nullptr);

    void Button2Click();
    void LengthEditChange();

    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* LengthEdit = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* WidthEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

extern TForm7* Form7;
