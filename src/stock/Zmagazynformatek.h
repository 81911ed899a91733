#pragma once

#include "model/Class_formatki.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class TStockHost;

// The parts stock: finished or cut parts kept between projects in the file
// "magazyn_formatek.dat" (a 32-bit count, then that many 2100-byte part
// records). The window shows the stock above the project's parts; parts move
// both ways, and parts moved into the stock may be renamed.
class TForm16 : public QDialog {
public:
    explicit TForm16(QWidget* owner = nullptr);
    ~TForm16() override;

    // The file's path in the program's data folder.
    static QString PartsStockFilePath();
    // The file's bytes for a list.
    static QByteArray FileBytes(const ListaFormatek& parts);
    // Reads the file's bytes into parts (replacing them) only when they hold
    // the whole stock; otherwise parts stay and the reason is returned.
    static bool ReadFileBytes(const QByteArray& bytes, ListaFormatek& parts, QString& why);

    ListaFormatek StockParts;
    bool Changed = false;
    // The main window; null leaves the project out.
    TStockHost* Host = nullptr;

    QToolButton* AddBoardButton = nullptr;
    QToolButton* EditBoardButton = nullptr;
    QToolButton* DeleteBoardButton = nullptr;
    QLabel* MagazynLabel = nullptr;
    QTreeWidget* ViewMagazyn = nullptr;
    QPushButton* SelectAllWarehouseButton = nullptr;
    QPushButton* PrzeniesDoProjektu = nullptr;
    QLabel* ProjectLabel = nullptr;
    QTreeWidget* ViewProjekt = nullptr;
    QGroupBox* ChangeNameGroup = nullptr;
    QRadioButton* RadioZostaw = nullptr;
    QRadioButton* RadioPoprzedz = nullptr;
    QLineEdit* EditPoprzedz = nullptr;
    QRadioButton* RadioZamien = nullptr;
    QLineEdit* EditZamien = nullptr;
    QPushButton* SelectAllProjectButton = nullptr;
    QPushButton* PrzeniesDoMagazynu = nullptr;
    QPushButton* CloseButton = nullptr;

    void FormShow();
    // False keeps the window open.
    bool FormClose();

    void PrzeniesDoMagazynuClick();
    void PrzeniesDoProjektuClick();
    void DeleteBoardButtonClick();
    void ViewMagazynColumnClick(int column);
    void ViewProjektColumnClick(int column);

    void FillViews(QTreeWidget* view, const ListaFormatek& list);
    bool MoveParts(QTreeWidget* sourceView, ListaFormatek& source, ListaFormatek& target);
    void EditPart();
    void UpdateButtons();
    void FillMaterialCombo(QStringList& list) const;
    void FillEdgeBandCombo(QStringList& list) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Captions and column titles, set again at every showing.
    void ApplyCaptions();
    ListaFormatek& projectParts();
    void RefreshViews();
    void SortView(ListaFormatek& list, int column, QTreeWidget* view);
    bool LoadFile();
    bool SaveFile();

    ListaFormatek ownProject_;
    // The count dialog's caption and label for the move in progress.
    QString Form10Caption;
    QString Form10Label;
    // As the window opened: "no" at closing brings these back.
    ListaFormatek stockBackup_;
    ListaFormatek projectBackup_;
    // A file that could not be read is never written over.
    bool loadFailed_ = false;
};

extern TForm16* Form16;
