#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TForm2;
class TRadioGroup;

// The rules by which a cabinet's part follows the cabinet's dimensions: its
// width and its length may each scale with the cabinet's height, width or
// depth (item 0 none, 1 height, 2 width, 3 depth), with a scaling group and
// a scaling value in whole millimetres. It lives inside the part dialog.
class TFrame1 : public QWidget {
    Q_OBJECT
public:
    // dialog is the part dialog the frame lies in; it gives the frame the
    // bound of its values and the panel the frame covers.
    TFrame1(QWidget* owner, TForm2* dialog);

    // Shows the frame over the dialog's left panel, or hides it again.
    void Button1Click();
    void Edytuj_slownik_Click(QToolButton* sender);
    void edtSzerokoscChange();
    void edtDlugoscChange();

    QFrame* Panel2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    QComboBox* GrpSkalSz = nullptr;
    QToolButton* slownikSz = nullptr;
    QLabel* nieSz = nullptr;
    QLineEdit* edtSzerokosc = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    QComboBox* GrpSkalDl = nullptr;
    QToolButton* slownikDL = nullptr;
    QLabel* nieDL = nullptr;
    QLineEdit* edtDlugosc = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void applyLimit(QLineEdit* edit);
    TForm2* Dialog;
};
