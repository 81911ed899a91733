#pragma once

#include "PreviewHost.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class arkusz;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TForm4;

// The picture of the shown sheet: a square bitmap drawn by the preview and
// shown at its own size. The pointer events go to the preview's handlers.
class TSheetImage : public QWidget {
    Q_OBJECT
public:
    explicit TSheetImage(TForm4* form, QWidget* parent);

    QImage Picture;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TForm4* form_;
};

// The layout preview of a cutting run: the result sheets one pattern at a
// time, the accept marks, the deletion of patterns, the zoom and the picture
// of a layout. The window works on the result sheets of its host and does not
// own them.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TPreviewHost* host, QWidget* parent = nullptr);
    ~TForm4() override;

    // The sizes of the drawing at the five zoom steps, 50 % to 200 %.
    static constexpr int ZoomSizes[5] = {400, 525, 700, 875, 1400};
    // The drawing's size before the first fill.
    static constexpr int DesignImageSize = 925;

    // Event handlers of the window.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Splitter1Moved();
    void Splitter2Moved();
    void FormMouseWheelDown();
    void FormMouseWheelUp();

    // The sheet view.
    void ShowSheetPattern(int size);
    void Redraw();
    void ScrollBar1Change(int position);
    void ScrollBar2Change(int position);
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove1(int x, int y);
    // The pointer information: the part or offcut under (x, y) of the image.
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    bool Dragging() const { return dragging_; }

    // The zoom menu.
    void N2001Click();
    void N1251Click();
    void Wydokuj1Click();
    void N751Click();
    void Przywr1Click();
    // Runs the zoom command of step 0..4; other values do nothing.
    void ApplyZoomIndex(int32_t index);

    // The View menu.
    void Drukujnazwyformatek1Click();
    void Pokaodpady1Click();
    void Zaznaczokleinowaniekrawdzi1Click();
    void Zaznaczrodzajeoklein1Click();
    void Zaciemniajformatkinawydruku1Click();

    // The sheet list, the accept box and the deletion of a pattern.
    void ListView1Click();
    void ListView1SelectItem();
    void ListView1DblClick();
    void CheckBox1Click();
    void DeleteTemplate1Execute();
    void SpeedButton5Click();

    // The optimisation report: the print options over the accepted sheets.
    void SpeedButton1Click();
    void Drukujraportoptymalizacji1Click();

    // The labels of the accepted sheets: a new label window each time.
    void SpeedButtonWydrukEtykietClick();

    // The saw programs: the menu, the two exports over the accepted sheets
    // and the programs of a cut-plan file.
    void CutProgramButtonClick();
    void GabbianiPRG1Click();
    void Altendorf1Click();
    void CutterImport1Click();

    // Small commands.
    void Zapiszobrazrozkroju1Click();
    void ToolButton2Click();
    void Label25MouseEnter();
    void Label25MouseLeave();

    // The lists of the result: the unplaced parts, the offcuts and the parts
    // of the accepted sheets, each shown in a list window.
    void Label25Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // True only when the accounting export's box is shown and checked.
    bool AccountingExportChecked() const;

    // Fills the window from the host's result sheets; the number of
    // accepted sheets before merging, or -1 when there is none (then the
    // result is released, the main window enabled and the window closed).
    int LoadResult();

    // The sheet shown in the view, or null.
    arkusz* ShownSheet() const;
    TPreviewHost* Host() const { return host_; }

    // Writes the shown drawing as JPEG (quality 100) or BMP into path
    // through a temporary file; false when it could not be written.
    bool SavePicture(const QString& path, bool bmp);

    // The save dialog of the picture command: it gets the filter and the
    // default suffix and returns the chosen file and filter (1 JPEG, 2 BMP);
    // an empty name when cancelled. Tests set it; empty means the real
    // dialog.
    using TPictureDialog = std::function<QString(const QString& filter, int& filterIndex)>;
    static void SetPictureDialog(TPictureDialog dialog);
    // The name a picture is saved under: with ".bmp" or ".jpg" as the format.
    static QString PictureFileName(const QString& path, bool bmp);

    // Index in the host's result sheets of the sheet in the view.
    int32_t SelectedSheet = 0;
    bool KreskujFormatki = false;
    bool SortujNumerowanieWierszami = true;
    int DragLastX = 0;
    int DragLastY = 0;

    // --- Components -------------------------------------------------------

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Plik1 = nullptr;
    QAction* Zapiszobrazrozkroju1 = nullptr;
    QAction* Drukujraportoptymalizacji1 = nullptr;
    QMenu* Widok1 = nullptr;
    QAction* Drukujnazwyformatek1 = nullptr;
    QAction* Pokaodpady1 = nullptr;
    QAction* Pokawymiaryodpad1 = nullptr;
    QAction* Zaznaczokleinowaniekrawdzi1 = nullptr;
    QAction* Zaznaczrodzajeoklein1 = nullptr;
    QAction* Zaciemniajformatkinawydruku1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SkalaWidoku1 = nullptr;
    QAction* N2001 = nullptr;
    QAction* N1251 = nullptr;
    QAction* Wydokuj1 = nullptr;
    QAction* N751 = nullptr;
    QAction* Przywr1 = nullptr;

    QSplitter* Splitter1 = nullptr; // between the view and the information
    QSplitter* Splitter2 = nullptr; // between the view and the sheet list
    QLabel* Panel18 = nullptr;
    QWidget* Panel10 = nullptr;
    TSheetImage* Image1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // vertical
    QScrollBar* ScrollBar2 = nullptr; // horizontal

    QLabel* Panel9 = nullptr;
    QAction* DeleteTemplate1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QListWidget* ListView1 = nullptr;
    // Sheet icons: 0 accepted, 2 acceptance cleared.
    std::vector<QIcon> ImageList1;

    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label28 = nullptr;
    QPlainTextEdit* MemoProblemo = nullptr;
    QWidget* Panel13 = nullptr;
    QLabel* Label8 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;

    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButtonWydrukEtykiet = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QToolButton* CutProgramButton = nullptr;
    QMenu* CutProgramMenu = nullptr;
    QAction* GabbianiPRG1 = nullptr;
    QAction* Altendorf1 = nullptr;
    QAction* CutterImport1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateActions();
    void CreateControls();
    void ConnectControls();
    void SetCaptions();
    void ReadViewSettings();
    void WriteViewSettings();
    void PlaceVertically();
    void PlaceHorizontally();
    void SetItemIcon(int32_t sheetIndex, bool accepted);
    // Sets the accept box from the shown sheet without running its handler.
    void ShowAcceptMark();

    TPreviewHost* host_;
    bool dragging_ = false;
    bool closed_ = false;
};

// Fills the preview Form4 from the host's result. With no accepted sheet the
// result and the window are destroyed (Form4 cleared), the main window is
// enabled and text 14 with text 15 is shown; the answer is then -1.
int ShowOptimisationResult(TPreviewHost& host);

// The statistics and information of the preview for the shown sheet.
void FillOptimisationInfo(TForm4* form);

// The preview window of the running optimisation; null when there is none.
extern TForm4* Form4;
