#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class ListaArkuszy;
class ListaFormatek;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The list filter by material: one check box per material of the project's
// parts ("Formatka") or sheets ("Arkusz"); unchecking a material makes its
// records inactive, which hides them from the list and from the cutting run.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);

    // "Formatka" or "Arkusz"; any other text makes the check boxes do nothing.
    QString FilterTarget;
    // The project's lists and the refills of their views, set by the opener.
    ListaFormatek* PartList = nullptr;
    ListaArkuszy* SheetList = nullptr;
    std::function<void()> FillPartListView;
    std::function<void()> FillSheetListView;

    // Adds a line for material unless one is there (letter case ignored),
    // checked when active. True when a line was added.
    bool AddMaterialLine(const QString& material, bool active);

    void CheckListBox1ClickCheck(QListWidgetItem* item);
    void SpeedButton2Click();

    QListWidget* CheckListBox1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

private:
    // Gives every record of the target list of exactly this material the
    // active flag.
    void SetActive(const QString& material, bool active);
    void RefillTarget();
};

extern TForm5* Form5;
