#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// What both saw settings dialogs ask before an export: the folder the
// programs go to and whether the sheet's trims are part of the program. The
// values live in the dialog for the run of the program only.
class TSawConfigDlg : public QDialog {
    Q_OBJECT
public:
    // sawName ends the caption ("Altendorf", "Gabbiani").
    TSawConfigDlg(const QString& sawName, QWidget* parent);

    void FormShow();
    void BrowseBtnClick();
    void OkBtnClick();

    // The folder picker of BrowseBtnClick: returns the chosen folder, empty
    // when cancelled. Tests set it; empty means the real picker.
    using TFolderPicker = std::function<QString(QWidget* parent)>;
    static void SetFolderPicker(TFolderPicker picker);

    // The folder the programs are written into; the current folder at start.
    QString outputFolder;

    QWidget* Panel1 = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QGroupBox* DirBox = nullptr;
    QLabel* DirLabel = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* MarginsCheck = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The saw's own settings go here, above the margins box.
    virtual void ShowValues() {}
};
