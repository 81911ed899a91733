// The part dialog's confirmation: validation, the list of wrong fields, and
// writing the part into the target list.

#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Edit_format.h"
#include "Messages.h"
#include "Ramka_skalowania.h"
#include "SoftAssert.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// "• " as the list of wrong fields begins each line (0x95 in code page 1250).
const QString Bullet = QStringLiteral("\u2022 ");

int quantityOf(const QLineEdit* edit) {
    return IntOrDefault(edit->text(), -1);
}

} // namespace

bool TForm2::ValidateInput() const {
    const int width = GetWidth();
    const int length = GetLength();
    if (width == 0 || length == 0) return false;
    const int quantity = quantityOf(Ilosc_formatek);
    if (quantity == -1) return false;
    const int scaleWidth = GetScaleFrameWidth();
    const int scaleLength = GetScaleFrameLength();
    if (scaleWidth == 0 && Frame11->edtSzerokosc->text() != QStringLiteral("0")) return false;
    if (scaleLength == 0 && Frame11->edtDlugosc->text() != QStringLiteral("0")) return false;
    if (width < 0 || length < 0 || quantity < 0 || scaleWidth < 0 || scaleLength < 0) return false;
    return true;
}

QStringList TForm2::ListInvalidFields() const {
    QStringList lines;
    if (GetWidth() == 0) lines.append(Bullet + TLUM->Translate(47));
    if (GetLength() == 0) lines.append(Bullet + TLUM->Translate(48));
    if (quantityOf(Ilosc_formatek) == -1) lines.append(Bullet + TLUM->Translate(49));
    if (GetScaleFrameWidth() == 0 && Frame11->edtSzerokosc->text() != QStringLiteral("0"))
        lines.append(Bullet + TLUM->Translate(527) + QStringLiteral(" (") + TLUM->Translate(47) + u')');
    if (GetScaleFrameLength() == 0 && Frame11->edtDlugosc->text() != QStringLiteral("0"))
        lines.append(Bullet + TLUM->Translate(527) + QStringLiteral(" (") + TLUM->Translate(48) + u')');
    return lines;
}

QString TForm2::EdgeKindsText() const {
    return Rodzaj_okleinyL->currentText() + u'|' + Rodzaj_okleinyG->currentText() + u'|' +
           Rodzaj_okleinyP->currentText() + u'|' + Rodzaj_okleinyD->currentText();
}

void TForm2::NextButtonClick() {
    NextRequested = true;
    SpeedButton10Click();
}

void TForm2::SpeedButton10Click() {
    if (!ValidateInput()) {
        QString text = TLUM->Translate(164) + QStringLiteral("\r\n");
        for (const QString& line : ListInvalidFields())
            text += line + QStringLiteral("\r\n");
        Messages::show({text, TLUM->Translate(0), Messages::Icon::None, Messages::Ok}, this);
        NextRequested = false;
        return;
    }
    ListaFormatek* list = PartDialogHost()->TargetList(TargetList);
    // The commands that open the dialog for a list are enabled only while
    // the list's window is there.
    TN_ASSERT(list, return );
    TN_ASSERT(EditedPartIndex < list->Count(), return );
    StorePart();
    CatchUpOwner();
    PartDialogHost()->DefaultMaterialIndex() =
        Typ_formatki->findText(Typ_formatki->currentText(), Qt::MatchFixedString);
    CloseResult = 1;
    accept();
}

void TForm2::StorePart() {
    TPartDialogHost* host = PartDialogHost();
    ListaFormatek& list = *host->TargetList(TargetList);
    const int quantity = std::max(IntOrDefault(Ilosc_formatek->text(), 0), 0);
    if (EditedPartIndex < 0) {
        const bool cabinet = TargetList == 1;
        const int index = list.AddPart(
            Nazwa_formatki->currentText(), GetWidth(), GetLength(), quantity, PartDialogGrain,
            PartDialogEdgeL, PartDialogEdgeP, PartDialogEdgeG, PartDialogEdgeD, Typ_formatki->currentText(),
            EdgeKindsText(), cabinet ? GetScaleFrameWidth() : 0, cabinet ? GetScaleFrameLength() : 0);
        formatka& part = list.Parts[index];
        if (TargetList == 0 || TargetList == 2) host->ClearRunStatistics();
        if (TargetList == 1 || TargetList == 2) {
            part.CabinetName = host->ShownCabinetName();
            part.WidthScaleRule = Frame11->RadioGroup1->itemIndex();
            part.LengthScaleRule = Frame11->RadioGroup2->itemIndex();
        }
        return;
    }
    formatka& part = list.Parts[EditedPartIndex];
    part.Name = Nazwa_formatki->currentText();
    part.SetSize(GetWidth(), GetLength());
    if (PartDialogGrain >= 0 && PartDialogGrain <= 2) part.Grain = static_cast<uint8_t>(PartDialogGrain);
    part.EdgeL = PartDialogEdgeL;
    part.EdgeP = PartDialogEdgeP;
    part.EdgeG = PartDialogEdgeG;
    part.EdgeD = PartDialogEdgeD;
    part.Quantity = IntOrDefault(Ilosc_formatek->text(), 0);
    part.Material = Typ_formatki->currentText();
    part.EdgeText = EdgeKindsText();
    part.EdgeKindL = Rodzaj_okleinyL->currentText();
    part.EdgeKindG = Rodzaj_okleinyG->currentText();
    part.EdgeKindP = Rodzaj_okleinyP->currentText();
    part.EdgeKindD = Rodzaj_okleinyD->currentText();
    if (TargetList == 0 || TargetList == 2) host->ClearRunStatistics();
    if (TargetList == 1 || TargetList == 2) {
        part.WidthScaleRule = Frame11->RadioGroup1->itemIndex();
        part.LengthScaleRule = Frame11->RadioGroup2->itemIndex();
    }
    if (TargetList == 1) {
        part.WidthScaleGroup = Frame11->GrpSkalSz->currentText();
        part.LengthScaleGroup = Frame11->GrpSkalDl->currentText();
        part.WidthScaleOffset = GetScaleFrameWidth();
        part.LengthScaleOffset = GetScaleFrameLength();
    }
}

void TForm2::CatchUpOwner() {
    TPartDialogHost* host = PartDialogHost();
    host->TargetList(TargetList)->Consolidate(host->GroupingOn(), false, false);
    switch (TargetList) {
    case 0:
        host->RefreshProjectParts();
        break;
    case 1:
        host->SaveCabinetParts();
        host->RefreshCabinetLists();
        break;
    case 2:
        // The parts stock is not a cabinet: no cabinet description is written.
        host->RefreshPartsStock();
        break;
    default:
        break;
    }
}
