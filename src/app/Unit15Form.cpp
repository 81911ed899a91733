/*
 * Starts the layout generator over the stock and turns its layouts into sheets for the preview.
 * The second button creates a temporary result list in Form1, has ConvertLayouts fill it, and
 * drops it once the preview closes. ConvertLayouts pairs each entry of layouts with the usedStock
 * entry of the same index, and convertedCount records how far it has come.
 */
#include "Unit15Form.h"

#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "MainWindowPreviewHost.h"
#include "Mainform.h"
#include "Unit15.h"
#include "Wizualizacja.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <memory>

TForm15* Form15 = nullptr;

namespace {

// Drops the fraction, so 30.7 becomes 30 and a positive size is not rounded up.
int32_t truncated(float value) {
    return static_cast<int32_t>(std::trunc(value));
}

// Works on a copy with quantity 1, so a part cut several times gives one entry per piece. Piece
// positions start inside the margins: a left margin of 10 and x of 20.7 place it at 30.
formatka placedPart(const Slat& piece, const arkusz& sheet) {
    formatka part = *piece.part;
    part.Quantity = 1;
    if (piece.rotated) part.Rotate();
    part.LayAt(truncated(float(sheet.MarginL) + piece.x), truncated(float(sheet.MarginG) + piece.y));
    return part;
}

formatka offcut(const Waste& waste, float kerf, const arkusz& sheet, int32_t index) {
    formatka part;
    // Copies just the Plyta portion of the sheet, so the offcut takes over the board's data but
    // not its sheet members.
    static_cast<Plyta&>(part) = static_cast<const Plyta&>(sheet);
    part.SetOversize(0, 0, 0, 0);
    part.Index = index;
    // The kerf comes off both sides: waste 100.5 wide with a kerf of 4 gives 96.
    part.SetSize(truncated(waste.w - kerf), truncated(waste.h - kerf));
    part.Quantity = 1;
    part.LayAt(truncated(float(sheet.MarginL) + waste.x), truncated(float(sheet.MarginG) + waste.y));
    return part;
}

} // namespace

TForm15::TForm15(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("---Nie wiem co to jest----"));
    setGeometry(192, 103, 870, 382);
    Button3 = new QPushButton(QStringLiteral("optimize"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(16, 8, 75, 25);
    Button2 = new QPushButton(QStringLiteral("show results"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(120, 8, 75, 25);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 40, 849, 305);
    setTabOrder(Memo1, Button2);
    setTabOrder(Button2, Button3);
    connect(Button3, &QPushButton::clicked, this, &TForm15::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
}

void TForm15::Button3Click() {
    OptimiseAllStock([] {
        if (!Form1) return;
        Form1->PasekPostepu->setValue(Form1->PasekPostepu->value() + 1);
        Form1->PasekPostepu->repaint();
        QApplication::processEvents();
    });
}

void TForm15::ConvertLayouts() {
    if (!resultSheets) return;
    const float kerf = sourceSheets ? sourceSheets->Kerf : 0.0f;
    for (size_t i = size_t(convertedCount); i < layouts.size(); ++i) {
        arkusz sheet = usedStock[i].sheet ? *usedStock[i].sheet : arkusz();
        // Each result sheet gets its own new pair of lists, which placedPartLists and offcutLists
        // hold as well.
        placedPartLists.push_back(std::make_shared<ListaFormatek>());
        offcutLists.push_back(std::make_shared<ListaFormatek>());
        sheet.PlacedParts = placedPartLists.back();
        sheet.Offcuts = offcutLists.back();
        sheet.Used = 1;
        sheet.Quantity = 1;
        // Taken before the sheet is appended below.
        sheet.Index = resultSheets->Count();

        std::vector<Slat> pieces;
        layouts[i]->CollectPieces(pieces, 0, 0, demands);
        for (const Slat& piece : pieces)
            if (piece.part) sheet.PlacedParts->Parts.push_back(placedPart(piece, sheet));

        std::vector<Waste> wastes;
        layouts[i]->CollectWaste(wastes, 0, 0, demands);
        for (const Waste& waste : wastes) {
            // Waste no larger than the kerf in either direction leaves no offcut.
            if (waste.w - kerf <= 0.0f || waste.h - kerf <= 0.0f) continue;
            sheet.Offcuts->Parts.push_back(offcut(waste, kerf, sheet, sheet.Offcuts->Count()));
        }
        resultSheets->Sheets.push_back(sheet);
    }
    convertedCount = int(layouts.size());
}

void TForm15::Button2Click() {
    if (!Form1) return;
    Form1->ResultSheets = std::make_unique<ListaArkuszy>();
    resultSheets = Form1->ResultSheets.get();
    if (!sourceSheets) sourceSheets = &Form1->SheetList;
    ConvertLayouts();
    TMainWindowPreviewHost host(*Form1);
    Form4 = new TForm4(&host, Form1);
    if (ShowOptimisationResult(host) > 0) Form4->exec();
    // The form was given a pointer to the local host, so it must go before this function returns.
    delete Form4;
    Form4 = nullptr;
    Form1->ResultSheets.reset();
    resultSheets = nullptr;
}
