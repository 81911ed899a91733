#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

// The default material of new parts. OK adds a new material name to the
// material dictionary and makes the chosen material the default.
class TForm12 : public QDialog {
    Q_OBJECT
public:
    // materials and defaultMaterialIndex are the main window's; they stay
    // the caller's.
    TForm12(QWidget* owner, QStringList& materials, int32_t& defaultMaterialIndex);

    void Button1Click();
    void Button2Click();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    QStringList& Materials;
    int32_t& DefaultMaterialIndex;
};

extern TForm12* Form12;
