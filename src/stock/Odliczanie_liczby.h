#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

// The count dialog: how many pieces of a stock row or a project row to move.
// The entry is not checked against the counter; callers clamp it to their
// maximum and take 0 (cancel, empty or not a number) as "move nothing".
class TForm10 : public QDialog {
public:
    explicit TForm10(QWidget* owner = nullptr);

    // Sets the counter's maximum and position to the available quantity and
    // the maximum label to "Max: " + q + " szt.".
    void SetAvailable(int quantity);
    // The entered count; 0 when the text is not a whole number.
    int Count() const;

    // Asks for the count of up to quantity pieces with the given caption and
    // label (the dialog's own when empty); 0 after a cancel.
    static int Ask(QWidget* owner, const QString& caption, const QString& label, int quantity);

    void Button2Click();
    void SpeedButton2Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

// The dialog while it is shown; null otherwise.
extern TForm10* Form10;
