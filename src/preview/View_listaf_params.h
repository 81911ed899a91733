#pragma once

#include <QDialog>
#include <QSpinBox>
#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The choices of the main window's part-list print-out: which columns in which
// order, sorting, grouping, centimetres, the logo picture and the cell font
// size. The window only holds them; the print command loads them before
// showing it and reads them back after OK. One window lives for the whole
// program run, so the last choices come back at the next use.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    static constexpr int OptionCount = 13;
    static constexpr int MinFontSize = 6;
    static constexpr int MaxFontSize = 30;

    // The state of option number (1..13), wherever it stands in the list.
    bool Option(int number) const;
    void SetOption(int number, bool checked);
    // The entries in list order: option number and check mark.
    std::vector<std::pair<int, bool>> Entries() const;
    QString LogoPath() const;
    void SetLogoPath(const QString& path);
    int FontSize() const;
    void SetFontSize(int points);

    // Handlers.
    void CheckListBox1ClickCheck();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // The picture choice: returns the chosen file's path, or an empty text
    // when cancelled. Tests set their own; an empty function restores the
    // file dialog.
    using TPictureDialog = std::function<QString(QWidget* parent)>;
    static void SetPictureDialog(TPictureDialog dialog);

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    // The option states by number: options 1 to 12, then centimetres. They
    // stay hidden; the list shows the same states in its own order.
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    QCheckBox* CheckBox11 = nullptr;
    QCheckBox* CheckBox12 = nullptr;
    QCheckBox* CheckBoxDimsCm = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    // The font size: the arrows change it, the text cannot be typed.
    QSpinBox* UpDown1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    void createControls();
    void layoutControls();
    void setCaptions();
    void connectControls();
    QCheckBox* checkBoxOf(int number) const;
    void moveSelected(int step);

    std::array<QCheckBox*, OptionCount> boxes_{};
};

extern TForm8* Form8;
