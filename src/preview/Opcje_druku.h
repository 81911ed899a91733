#pragma once

#include "Canvas.h"
#include "Class_formatki.h"
#include "PrintSettings.h"
#include "ReportPrintJob.h"
#include "UpDown.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TForm4;
class TRegistry;

// A font as a font dialog holds it between choices.
struct TFontDialog {
    TCanvasFont Font;
};

// The words of the styles set in the dialog's font: "fsBold|", "fsItalic|",
// "fsUnderline|", "fsStrikeOut|" in this order; empty for a regular font.
QString FontStyleText(const TFontDialog& dialog);
// Sets the styles named in a stored style text; a text naming none of them
// leaves the font as it is.
void ApplyFontStyleText(TCanvasFont& font, const QString& styleText);

// Reads a stored print font over font: each value only when it is stored
// with its own type. Writes the three values of a font.
void ReadPrintFont(const TRegistry& registry, const PrintSettings::FontValues& values, TCanvasFont& font);
void WritePrintFont(TRegistry& registry, const PrintSettings::FontValues& values, const TCanvasFont& font,
                    const QString& styleText);

// The print-font choice of the print-out windows: offers every scalable font
// with sizes of 1 to 50 points (when limited), offers the face "Arial" first
// when asked, and on OK takes the font, runs saveSettings and stores the
// face, style and size under the values given. Cancelled (false), the font
// stays as it was.
bool ChoosePrintFont(TFontDialog& dialog, bool presetArial, bool limitSizes,
                     const PrintSettings::FontValues& values, const std::function<void()>& saveSettings,
                     QWidget* parent);

// The whole number an edit shows, or fallback when its text is none.
int EditNumber(const QLineEdit* edit, int fallback);

// Replaces a non-empty edit text by the decimal text of the absolute value
// of its whole-number reading (0 for a text that is no number).
void NormaliseNumericEdit(QLineEdit* edit);

// The print options of the optimisation report: what the report holds, its
// fonts and margins, and the numbering of the parts on the preview's result
// sheets. The options are read when the window is made and shown, and written
// when it goes after printing. Cancelling changes nothing: neither the stored
// options nor the preview's numbering, order and view flags.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    // preview: the window whose result the report prints; its sheets are
    // renumbered and its view redrawn by the numbering choices. May be null.
    explicit TForm9(TForm4* preview, QWidget* parent = nullptr);
    ~TForm9() override;

    // Sets the range to 1 .. sheetCount and the arrows' maximum to it.
    void SetSheetCount(int sheetCount);

    void ReadPrintOptions();
    void WritePrintOptions();
    void FormShow();

    // Handlers.
    void Edit1Change();
    void Edit2Change();
    void UpDown1ChangingEx(int proposed);
    void UpDown2ChangingEx(int proposed);
    void CheckBox2Click();
    void CheckBox7Click();
    void CheckBoxDimsCmClick();
    void cbbNumeracja1Click(int index);
    void CheckBoxKreskowanieClick();
    void CheckBox8Click();
    void ComboBox1Click(int index);
    void FontFramesClick();
    void FontDecriptionButtonClick();

    // The print job and its helpers (ReportPrintJob.cpp).
    void SpeedButton1Click();
    // The length in mm, rounded up to the rounding step when rounding is on.
    double RoundLength(double length) const;
    void DefaultEmptyMargins();
    bool FontsTooLarge(int width, TCanvas& canvas) const;

    // The report's choices as the window shows them now.
    TReportSettings ReportSettings() const;

    TForm4* Preview() const { return preview_; }

    // The pattern-description kind: 0 under the drawing, 1 on its own page,
    // 2 none.
    int PatternDescriptionKind = 0;
    TFontDialog FontDialog1; // the part font of the drawings
    TFontDialog FontDialog2; // the description font of every text

    // --- Components -------------------------------------------------------
    QGroupBox* RadioGroup1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    QGroupBox* grpOpisWzorca = nullptr;
    QComboBox* cbbNumeracja = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBoxKreskowanie = nullptr;
    QCheckBox* CheckBoxListaFormatek = nullptr;
    QCheckBox* CheckBoxWymOdpadow = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QLineEdit* Edit3 = nullptr;
    TUpDown* UpDown3 = nullptr;
    QCheckBox* CheckBoxDimsCm = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QPushButton* FontFrames = nullptr;
    QPushButton* FontDecriptionButton = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* EditMarginLeft = nullptr;
    QLineEdit* EditMarginUp = nullptr;
    QLineEdit* EditMarginRight = nullptr;
    QLineEdit* EditMarginDown = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void SetCaptions();
    void ConnectControls();
    void RenumberAndRedraw();

    // What the window may change on the preview, as it was when it opened.
    struct TPreviewState {
        std::vector<std::vector<formatka>> placedParts;
        bool hatch = false;
        bool byRows = true;
        bool sizesInCm = false;
    };
    TPreviewState SavePreviewState() const;
    void RestorePreviewState(const TPreviewState& state);

    TForm4* preview_;
    TPreviewState opened_;
    bool cancelled_ = false;
};

// The print options window while it is open; null otherwise.
extern TForm9* Form9;
