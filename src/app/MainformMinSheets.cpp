// The minimum-sheet-count command of the main window: the reference sheet is
// asked for, the count worked out on copies of the parts, the answer shown.

#include "Class_tlumaczenie.h"
#include "Mainform.h"
#include "Messages.h"
#include "MinSheetCount.h"
#include "Przelicz_arkusze.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <memory>

namespace {

QString text(int number) {
    return TLUM->Translate(number);
}

int wholeNumber(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

QString foundText(const TMinSheetCountResult& result, int32_t length, int32_t width) {
    return text(32) + u' ' + QString::number(result.sheets) + u' ' + text(33) + u' ' +
           QString::number(width) + u'x' + QString::number(length) + u'\n' + text(34) + u'.';
}

QString failureText() {
    return text(29) + QStringLiteral(".\n") + text(30) + QStringLiteral("\n*") + text(519);
}

} // namespace

void TForm1::ConnectMinSheetCount() {
    Oblicz_liczbe_arkuszy->setEnabled(true);
    connect(Oblicz_liczbe_arkuszy, &QAction::triggered, this, &TForm1::Oblicz_liczbe_arkuszyExecute);
}

void TForm1::Oblicz_liczbe_arkuszyExecute() {
    if (PartList.Count() == 0) {
        Messages::show({text(21) + QStringLiteral(" !"), text(3), Messages::Icon::Warning, Messages::Ok});
        return;
    }
    auto dialog = std::make_unique<TForm7>(this);
    Form7 = dialog.get();
    dialog->exec();
    TMinSheetCountRequest request;
    request.length = wholeNumber(dialog->LengthEdit);
    request.width = wholeNumber(dialog->WidthEdit);
    Form7 = nullptr;
    dialog.reset();
    if (request.length <= 0 || request.width <= 0) return;

    request.kerf = static_cast<float>(GetKerf());
    request.edgeBandThickness = GetBorderThickness();
    request.initialMilling = GetBorderInitialCut();
    SheetsCalculateButton->setEnabled(false);
    EstimateProgress progress;
    progress.SheetStarting = [] { QApplication::processEvents(); };
    const TMinSheetCountResult result = MinimumSheetCount(PartList, request, progress, [this] { repaint(); });
    switch (result.outcome) {
    case TMinSheetCountResult::Outcome::PartTooLarge:
        Messages::show({text(513), text(492), Messages::Icon::Error, Messages::Ok});
        break;
    case TMinSheetCountResult::Outcome::Found:
        Messages::show({foundText(result, request.length, request.width), text(31),
                        Messages::Icon::Information, Messages::Ok});
        break;
    case TMinSheetCountResult::Outcome::NotFound:
        Messages::show({failureText(), text(3), Messages::Icon::Information, Messages::Ok});
        break;
    }
    SheetsCalculateButton->setEnabled(Oblicz_liczbe_arkuszy->isEnabled());
}
