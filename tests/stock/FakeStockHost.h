#pragma once

#include "StockHost.h"

#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "Odliczanie_liczby.h"

// The main window as far as the stock window sees it.
class FakeHost final : public TStockHost {
public:
    ListaArkuszy Sheets;
    ListaFormatek Parts;
    int SheetRefreshes = 0;
    bool FromStock = false;
    bool Group = false;

    ListaArkuszy& ProjectSheetList() override { return Sheets; }
    void RefreshProjectSheets() override { ++SheetRefreshes; }
    ListaFormatek& ProjectPartList() override { return Parts; }
    void RefreshProjectParts() override {}
    bool SheetsFromStock() const override { return FromStock; }
    bool GroupParts() const override { return Group; }
    QString OrderDescription() const override { return QStringLiteral("ZL12/"); }
    // The edit index of every sheet or stock part dialog asked for.
    std::vector<int> SheetEdits;
    std::vector<int> PartEdits;

    bool EditSheet(QWidget*, ListaArkuszy&, int editIndex, const QStringList&) override {
        SheetEdits.push_back(editIndex);
        return false;
    }
    bool EditStockPart(QWidget*, ListaFormatek&, int editIndex, bool&) override {
        PartEdits.push_back(editIndex);
        return false;
    }
    void ForgetLastStockPart() override {}
};

// Answers the next count dialog with text (OK) or cancels it.
inline void answerCount(const QString& text, bool ok = true) {
    QTimer::singleShot(0, [text, ok] {
        auto* dialog = dynamic_cast<TForm10*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->Edit1->setText(text);
        if (ok)
            dialog->Button1->click();
        else
            dialog->Button2->click();
    });
}
