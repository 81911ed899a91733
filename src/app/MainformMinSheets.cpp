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

#include <algorithm>
#include <memory>

namespace {

// Empty text, text that is no whole number and a number too large for an int all give 0, which the
// command takes as no usable size.
int wholeNumber(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

// The width goes before the length: 2 sheets with length 2800 and width 2070 read "2070x2800"
// after the count.
QString foundText(const TMinSheetCountResult& result, int32_t length, int32_t width) {
    return UserText(32) + u' ' + QString::number(result.sheets) + u' ' + UserText(33) + u' ' +
           QString::number(width) + u'x' + QString::number(length) + u'\n' + UserText(34) + u'.';
}

QString failureText() {
    return UserText(29) + QStringLiteral(".\n") + UserText(30) + QStringLiteral("\n*") + UserText(519);
}

} // namespace

void TForm1::ConnectMinSheetCount() {
    Oblicz_liczbe_arkuszy->setEnabled(true);
    connect(Oblicz_liczbe_arkuszy, &QAction::triggered, this, &TForm1::Oblicz_liczbe_arkuszyExecute);
}

void TForm1::Oblicz_liczbe_arkuszyExecute() {
    if (PartList.Count() == 0) {
        Messages::show(
            {UserText(21) + QStringLiteral(" !"), UserText(3), Messages::Icon::Warning, Messages::Ok});
        return;
    }
    // Form7 points at the dialog only while it runs; it is cleared before the dialog is destroyed,
    // so it never dangles.
    auto dialog = std::make_unique<TForm7>(this);
    Form7 = dialog.get();
    dialog->exec();
    TMinSheetCountRequest request;
    // The edits belong to the dialog, so they are read before the reset below. The result of
    // exec() is not looked at: a size of 0 or less is what ends the command.
    request.length = wholeNumber(dialog->LengthEdit);
    request.width = wholeNumber(dialog->WidthEdit);
    Form7 = nullptr;
    dialog.reset();
    if (request.length <= 0 || request.width <= 0) return;

    request.kerf = static_cast<float>(GetKerf());
    request.edgeBandThickness = GetBorderThickness();
    request.initialMilling = GetBorderInitialCut();
    // Stays disabled during the count, because processEvents() below delivers clicks while this
    // method is still running.
    SheetsCalculateButton->setEnabled(false);
    // The bar counts the placed pieces of each attempt; it goes back to how
    // it was once the answer has been read.
    const bool barHidden = PasekPostepu->isHidden();
    const int pieces = PartList.TotalPieces();
    EstimateProgress progress;
    progress.SheetStarting = [] { QApplication::processEvents(); };
    // repaint() draws the bar at once; update() would wait for the event loop, which runs only as
    // a sheet starts.
    progress.PartPlaced = [this] {
        PasekPostepu->setValue(PasekPostepu->value() + 1);
        PasekPostepu->repaint();
    };
    const TMinSheetCountResult result = MinimumSheetCount(PartList, request, progress, [this, pieces] {
        // At least 1, since a QProgressBar with the range 0 to 0 turns into a busy indicator.
        PasekPostepu->setRange(0, std::max(pieces, 1));
        PasekPostepu->setValue(0);
        PasekPostepu->setVisible(true);
        repaint();
    });
    switch (result.outcome) {
    case TMinSheetCountResult::Outcome::PartTooLarge:
        Messages::show({UserText(513), UserText(492), Messages::Icon::Error, Messages::Ok});
        break;
    case TMinSheetCountResult::Outcome::Found:
        Messages::show({foundText(result, request.length, request.width), UserText(31),
                        Messages::Icon::Information, Messages::Ok});
        break;
    case TMinSheetCountResult::Outcome::NotFound:
        Messages::show({failureText(), UserText(3), Messages::Icon::Information, Messages::Ok});
        break;
    }
    PasekPostepu->setVisible(!barHidden);
    // Follows the action's state instead of going back to enabled unconditionally.
    SheetsCalculateButton->setEnabled(Oblicz_liczbe_arkuszy->isEnabled());
}
