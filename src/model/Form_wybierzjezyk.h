#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// The language dialog: shown before any other window when a language file is
// present and "jezyk.ini" is not; writes "jezyk.ini". No language is chosen
// yet, so its own texts are fixed English texts.
class TWybierzJezyk : public QDialog {
    Q_OBJECT

public:
    explicit TWybierzJezyk(QWidget* parent = nullptr);

    // "jezyk.ini" as OK writes it holds this many language keys.
    static constexpr int IniLanguageCount = 10;

    // The language number of each item is its index.
    static QStringList languageItems();
    // What OK writes into "jezyk.ini" for the item index (-1: none selected).
    static QByteArray iniContent(int index);

    QLabel* Label1 = nullptr;
    QComboBox* Box = nullptr;
    QPushButton* okButton = nullptr;

    // Full path of "jezyk.ini"; set by the caller before showing the dialog.
    QString IniPath;

    // The index of the item chosen when OK was pressed, -1 for none.
    int chosenIndex() const { return ChosenIndex; }
    // True when OK wrote the file.
    bool written() const { return Written; }

    void FormCreate();
    void okButtonClick();

    // OK is the only way out: no cancel, no close button, and Escape does
    // nothing.
    void reject() override {}

private:
    int ChosenIndex = -1;
    bool Written = false;
};

// The dialog while it is shown at start-up, later the program's instance.
extern TWybierzJezyk* WybierzJezyk;
