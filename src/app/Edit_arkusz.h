#pragma once

#include "UpDown.h"
#include "model/Class_lista_arkuszy.h"

#include <QDialog>
#include <QRect>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TShape;

// The grain chosen in the sheet dialog (0 none, 1 across, 2 along). One
// value for every sheet dialog, reset to 0 whenever a dialog is created.
extern int SheetDialogGrain;

// The dialog in which a sheet is added to a sheet list or one sheet of it is
// edited. It works on its own copy of the list: the caller copies its list
// into SheetList, sets EditIndex (-1 adds a new sheet), shows the dialog and
// copies SheetList back afterwards. The dialog always closes as rejected;
// Cancelled is false only when OK stored a valid sheet.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
    ~TForm3() override;

    std::unique_ptr<ListaArkuszy> SheetList;
    int EditIndex = -1;
    bool Cancelled = true;

    // Sizes in whole millimetres, whatever unit the edits show.
    int GetLength() const;
    int GetWidth() const;
    void SetLength(int millimetres);
    void SetWidth(int millimetres);

    // Controls, under the names the rest of the program uses.
    QPushButton* Pobierz_button;
    QLabel* Label7;
    QComboBox* Nazwa_arkusza;
    QToolButton* Edytuj_slownik_nf;
    QRadioButton* RadioButtonDimsMm;
    QRadioButton* RadioButtonDimsCm;
    QLabel* Label4;
    QLineEdit* Dlugosc_arkusza;
    QLabel* Label3;
    QLineEdit* Szerokosc_arkusza;
    QToolButton* SpeedButton14;
    QLabel* Label5;
    QLineEdit* Ilosc_arkuszy;
    TUpDown* UpDown1;
    QCheckBox* jestOdpadem;
    QLabel* Label6;
    QComboBox* Typ_arkusza;
    QToolButton* Edytuj_slownik_tf;
    QCheckBox* Aktywny;
    QLabel* Panel8;
    QLabel* Label8;
    QLabel* Panel12;
    QLabel* Label2;
    QLabel* Panel13;
    QWidget* Panel14;
    QWidget* PaintBox1;
    TShape* BackShape;
    TShape* Struktura_shape;
    QLabel* Label1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // Event handlers.
    void FormCreate();
    void FormShow();
    void SpeedButton10Click();
    void Pobierz_buttonClick();
    void Edytuj_slownik_nfClick();
    void Edytuj_slownik_tfClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton14Click();
    void RadioButtonDimsClick();
    void Dlugosc_arkuszaChange();
    void Szerokosc_arkuszaChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyCaptions();
    void UpdatePreview();
    void UpdateLengthLabel();
    void UpdateWidthLabel();
    int ReadSize(const QLineEdit* edit) const;
    void WriteSize(QLineEdit* edit, int millimetres);
};

// The dialog while a command shows it; null otherwise.
extern TForm3* Form3;
