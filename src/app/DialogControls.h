#pragma once

#include "Canvas.h"
#include "DigitsOnlyFilter.h"

#include <QGroupBox>
#include <QObject>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Small controls shared by the dialogs of the main window.

// A rectangle of a given fill and outline drawn at its geometry, as the
// preview of a dialog places it.
class TShape : public QWidget {
public:
    enum class Fill { Solid, Clear, Horizontal, Vertical };
    explicit TShape(QWidget* parent);

    TColor BrushColor = clWhite;
    Fill BrushStyle = Fill::Solid;
    TColor PenColor = clBlack;
    int PenWidth = 1;

    void setBrushStyle(Fill style);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A titled group of radio buttons read and set by item index (-1 none).
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent);
    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);

private:
    QButtonGroup* Group;
};

// Whole number of a text as the program reads one: the integer, or fallback
// when the text is none (surrounding blanks are not allowed).
int IntOrDefault(const QString& text, int fallback);

// A dialog's push button: the default one answers Enter; the others never
// become default when focused, so Enter in an edit still means the default.
QPushButton* DialogButton(QWidget* parent, const QString& name, const QString& text, bool isDefault);

// A list of rows in columns as the program's lists show them: whole rows
// selected (several at once), nothing edited in place, clickable titles.
QTreeWidget* ReportListView(QWidget* parent, const char* name, int columns);
// Widens every column but the last (which takes what is left) to its
// header text, so that a caption in a longer language is not cut.
void WidenColumnsToHeaders(QTreeWidget* view);
