#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Order auto-numbering: a new project's order description is made of the
// stored description, a running counter and, when chosen, the date of the
// day. The three live in the settings store, so the counter goes on between
// runs of the program.
QString ReadOrderDescr();
// The counter as decimal text; useUp advances the stored counter by one.
QString ReadOrderCounter(bool useUp);
// The day's date in the system's short format when the date is chosen,
// else "".
QString ReadOrderDateText();
void WriteOrderDescr(const QString& text);
void WriteOrderWithDate(bool withDate);
// The next order number "description / counter / date"; uses up one counter
// value per call.
QString BuildOrderNumber();

// Where the day's date comes from; tests fix it. An empty function restores
// the system clock.
void SetOrderDateSource(std::function<QDate()> source);

// The configuration of the auto-numbering. It keeps nothing of its own:
// every change is written at once.
class TForm17 : public QDialog {
    Q_OBJECT
public:
    explicit TForm17(QWidget* owner = nullptr);

    void FormCreate();
    void FormShow();
    void Edit1Change();
    void CheckBox1Click();
    void AutoNumResetButtonClick();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* AutoNumResetButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm17* Form17;
