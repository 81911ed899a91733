#pragma once

#include "LabelDrawing.h"
#include "LabelPages.h"
#include "Opcje_druku.h"
#include "UpDown.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TForm4;
class TPrintTarget;
class TReportCanvas;

// The label window: which patterns and pieces of the preview's result get
// labels, how the labels lie on the pages, their font, part numbers and
// barcode. Its settings are read once when it is shown and written when it
// closes; 'Drukuj' prints the labels and closes it.
class TFormWydrukEtykietek : public QDialog {
    Q_OBJECT
public:
    // preview: the window whose result gets labels; may be null (then there
    // is nothing to label).
    explicit TFormWydrukEtykietek(TForm4* preview = nullptr, QWidget* parent = nullptr);
    ~TFormWydrukEtykietek() override;

    // Event handlers.
    void FontButtonShow();
    void FormActivate();
    void LoadSettings();
    void SaveSettings();
    void RadioClick();
    void CheckBoxNewPageForEachLabelClick();
    void CheckBoxSeparateLabelForEachPartClick();
    void EditSheetLayoutFirstChange();
    void EditSheetLayoutLastChange();
    void UpDownSheetLayoutFirstChangingEx(int proposed);
    void UpDownSheetLayoutLastChangingEx(int proposed);
    void FontButtonClick();
    void ButtonCloseClick();
    void ButtonPrintTheStuffClick();

    // The patterns that get labels, in the preview's list order.
    TWzorzecArkuszyVec LayoutPages() const;
    // What the window's controls say about the labels.
    TLabelSize LabelSizeChoice() const;
    TLabelRun LabelRunChoice() const;
    TLabelStyle LabelStyleChoice() const;
    // The page of a print target with the window's margins taken off.
    TLabelPage LabelPageOf(const TPrintTarget& target) const;

    TFontDialog FontDialogOne;

    // --- Components -------------------------------------------------------
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelSamplePicture = nullptr;
    QGroupBox* GroupBoxMain = nullptr;
    QLabel* LabelSheetLayoutRange = nullptr;
    QLabel* LabelLayoutRangeFrom = nullptr;
    QLineEdit* EditSheetLayoutFirst = nullptr;
    TUpDown* UpDownSheetLayoutFirst = nullptr;
    QLabel* LabelLayoutRangeTo = nullptr;
    QLineEdit* EditSheetLayoutLast = nullptr;
    TUpDown* UpDownSheetLayoutLast = nullptr;
    QCheckBox* CheckBoxNewPageForEachTemplate = nullptr;
    QCheckBox* CheckBoxNewPageForEachLabel = nullptr;
    QCheckBox* FormLabelingCheck = nullptr;
    QCheckBox* WasteLabelingCheck = nullptr;
    QCheckBox* CheckBoxNumeratingFormatki = nullptr;
    QCheckBox* CheckBoxSeparateLabelForEachPart = nullptr;
    QLabel* LabelOneLabelForHowMany = nullptr;
    QLineEdit* EditOneLabelForHowMany = nullptr;
    TUpDown* UpDownOneLabelForHowMany = nullptr;
    QRadioButton* RadioButtonLabelColsRows = nullptr;
    QLabel* LabelLabelsCountX = nullptr;
    QLineEdit* EditLabelsCountX = nullptr;
    TUpDown* UpDownLabelsCountX = nullptr;
    QLabel* LabelLabelsCountY = nullptr;
    QLineEdit* EditLabelsCountY = nullptr;
    TUpDown* UpDownLabelsCountY = nullptr;
    QRadioButton* RadioButtonLabelMmSize = nullptr;
    QLabel* LabelLabelSizeX = nullptr;
    QLineEdit* EditLabelSizeX = nullptr;
    TUpDown* UpDownLabelSizeX = nullptr;
    QLabel* LabelLabelSizeY = nullptr;
    QLineEdit* EditLabelSizeY = nullptr;
    TUpDown* UpDownLabelSizeY = nullptr;
    QLabel* LabelPrintMargins = nullptr;
    QLabel* LabelPrintMarginLeft = nullptr;
    QLineEdit* EditPrintMarginLeft = nullptr;
    TUpDown* UpDownPrintMarginLeft = nullptr;
    QLabel* LabelPrintMarginRight = nullptr;
    QLineEdit* EditPrintMarginRight = nullptr;
    TUpDown* UpDownPrintMarginRight = nullptr;
    QLabel* LabelPrintMarginTop = nullptr;
    QLineEdit* EditPrintMarginTop = nullptr;
    TUpDown* UpDownPrintMarginTop = nullptr;
    QLabel* LabelPrintMarginBottom = nullptr;
    QLineEdit* EditPrintMarginBottom = nullptr;
    TUpDown* UpDownPrintMarginBottom = nullptr;
    QPushButton* FontButton = nullptr;
    QLabel* BarcodeLabel = nullptr;
    QComboBox* BarcodeCombo = nullptr;
    QWidget* PanelBottom = nullptr;
    QPushButton* ButtonPrintTheStuff = nullptr;
    QPushButton* ButtonClose = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void SetCaptions();
    void ConnectControls();
    enum class TRunEnd { Printed, Refused, Failed };
    TRunEnd PrintLabels(TReportCanvas& canvas);

    TForm4* preview_;
    TFormWydrukEtykietek* previousGlobal_;
    bool shown_ = false;
};

// The newest label window; null when there is none.
extern TFormWydrukEtykietek* FormWydrukEtykietek;
