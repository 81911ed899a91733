#pragma once

#include <QDialog>

class ListaArkuszy;
class QPlainTextEdit;
class QPushButton;

// The test window of the program's own layout generator: one button runs it
// over the module's stock, the other turns its layouts into sheets and parts
// and shows them in the layout preview. No command of the program shows it.
class TForm15 : public QDialog {
public:
    explicit TForm15(QWidget* parent = nullptr);

    void Button3Click(); // "optimize"
    void Button2Click(); // "show results"
    // Converts the layouts made since the last conversion into sheets of
    // resultSheets, with their placed parts and offcuts.
    void ConvertLayouts();

    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    int convertedCount = 0;
    // The list whose kerf is taken off each offcut; the project's sheets when
    // not set.
    ListaArkuszy* sourceSheets = nullptr;
    ListaArkuszy* resultSheets = nullptr;
};

extern TForm15* Form15;
