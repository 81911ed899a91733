#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The order and customer data of the project. Every close keeps what was
// typed: the dialog has no way to discard changes.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    // The main window's customer texts in the order name, street, postal
    // code, town, phone/fax, tax id; they stay the caller's.
    using TCustomerTexts = std::array<QString*, 6>;
    TForm6(QWidget* owner, const TCustomerTexts& customer);

    void FormCreate();
    void FormClose();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* Button2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

    void done(int result) override;

private:
    TCustomerTexts Customer;
};

extern TForm6* Form6;
