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

// The fallback of -1 lies outside the accepted range, so unreadable text is refused together with
// negative numbers.
int quantityOf(const QLineEdit* edit) {
    return IntOrDefault(edit->text(), -1);
}

// A scaling value is refused when it reads as 0 from anything but "0", or
// below 0.
bool badScaleValue(int value, const QLineEdit* edit) {
    // The text is compared exactly, so when the value reads as 0, an empty field or "00" is
    // refused and only "0" passes.
    return value < 0 || (value == 0 && edit->text() != QStringLiteral("0"));
}

// The two scaling fields share text 527 and are told apart by the width or length caption in
// brackets. A field without a case yields an empty line.
QString fieldLine(TPartField field) {
    switch (field) {
    case TPartField::Width:
        return Bullet + UserText(47);
    case TPartField::Length:
        return Bullet + UserText(48);
    case TPartField::Quantity:
        return Bullet + UserText(49);
    case TPartField::ScaleWidth:
        return Bullet + UserText(527) + QStringLiteral(" (") + UserText(47) + u')';
    case TPartField::ScaleLength:
        return Bullet + UserText(527) + QStringLiteral(" (") + UserText(48) + u')';
    }
    return QString();
}

} // namespace

// This is the single source of the checks: ValidateInput and ListInvalidFields both call it, so
// they cannot disagree. The order of the pushes is the order of the lines in the message.
std::vector<TPartField> TForm2::InvalidFields() const {
    std::vector<TPartField> fields;
    if (GetWidth() <= 0) fields.push_back(TPartField::Width);
    if (GetLength() <= 0) fields.push_back(TPartField::Length);
    // An unreadable quantity reads as -1; more than the files hold is refused
    // here rather than when the project is opened again.
    const int quantity = quantityOf(Ilosc_formatek);
    if (quantity < 0 || quantity > MaxQuantity) fields.push_back(TPartField::Quantity);
    // The scaling fields are checked for every target list, although their values are stored only
    // for a cabinet part.
    if (badScaleValue(GetScaleFrameWidth(), Frame11->edtSzerokosc)) fields.push_back(TPartField::ScaleWidth);
    if (badScaleValue(GetScaleFrameLength(), Frame11->edtDlugosc)) fields.push_back(TPartField::ScaleLength);
    return fields;
}

bool TForm2::ValidateInput() const {
    return InvalidFields().empty();
}

QStringList TForm2::ListInvalidFields() const {
    QStringList lines;
    for (TPartField field : InvalidFields())
        lines.append(fieldLine(field));
    return lines;
}

// The order is L, G, P, D, unlike the L, P, G, D order in which the edge values themselves are
// passed to AddPart.
QString TForm2::EdgeKindsText() const {
    return Rodzaj_okleinyL->currentText() + u'|' + Rodzaj_okleinyG->currentText() + u'|' +
           Rodzaj_okleinyP->currentText() + u'|' + Rodzaj_okleinyD->currentText();
}

void TForm2::NextButtonClick() {
    // Set before confirming, because a successful confirmation closes the dialog. A failed one
    // clears the flag again.
    NextRequested = true;
    SpeedButton10Click();
}

// Confirms the dialog in a fixed order: validate, store the part, bring the owner up to date,
// remember the material, close. Wrong input ends with a message before anything has been stored,
// and the dialog stays open.
void TForm2::SpeedButton10Click() {
    if (!ValidateInput()) {
        QString text = UserText(164) + QStringLiteral("\r\n");
        for (const QString& line : ListInvalidFields())
            text += line + QStringLiteral("\r\n");
        Messages::show({text, UserText(0), Messages::Icon::None, Messages::Ok}, this);
        // Without this, a refused "next" would still be pending when the user corrects the fields
        // and presses plain OK.
        NextRequested = false;
        return;
    }
    ListaFormatek* list = PartDialogHost()->TargetList(TargetList);
    // The commands that open the dialog for a list are enabled only while
    // the list's window is there.
    TN_ASSERT(list, return );
    // StorePart indexes Parts without a check of its own, so an index past the end has to stop
    // here. A negative index means a new part.
    TN_ASSERT(EditedPartIndex < list->Count(), return );
    // The part must be in the list before CatchUpOwner, which consolidates, saves and refreshes
    // from that list.
    StorePart();
    CatchUpOwner();
    // The match is on the whole text and ignores case. A typed material that is not among the
    // combo box items gives -1.
    PartDialogHost()->DefaultMaterialIndex() =
        Typ_formatki->findText(Typ_formatki->currentText(), Qt::MatchFixedString);
    CloseResult = 1;
    accept();
}

// Writes the fields into the target list, as a new part when EditedPartIndex is negative and
// otherwise over the existing one. It relies on the checks made by SpeedButton10Click and does not
// test the list pointer again.
void TForm2::StorePart() {
    TPartDialogHost* host = PartDialogHost();
    ListaFormatek& list = *host->TargetList(TargetList);
    const int quantity = std::max(IntOrDefault(Ilosc_formatek->text(), 0), 0);
    if (EditedPartIndex < 0) {
        // Scaling offsets belong to cabinet parts only; parts for the other lists are created with
        // 0.
        const bool cabinet = TargetList == TPartTarget::Cabinet;
        const int index = list.AddPart(
            Nazwa_formatki->currentText(), GetWidth(), GetLength(), quantity, PartDialogGrain,
            PartDialogEdgeL, PartDialogEdgeP, PartDialogEdgeG, PartDialogEdgeD, Typ_formatki->currentText(),
            EdgeKindsText(), cabinet ? GetScaleFrameWidth() : 0, cabinet ? GetScaleFrameLength() : 0);
        // AddPart returns the position of the new part, through which the cabinet name and scaling
        // rules are filled in afterwards.
        formatka& part = list.Parts[index];
        if (TargetList != TPartTarget::Cabinet) host->ClearRunStatistics();
        if (TargetList != TPartTarget::Project) {
            part.CabinetName = host->ShownCabinetName();
            part.WidthScaleRule = Frame11->RadioGroup1->itemIndex();
            part.LengthScaleRule = Frame11->RadioGroup2->itemIndex();
        }
        return;
    }
    formatka& part = list.Parts[EditedPartIndex];
    part.Name = Nazwa_formatki->currentText();
    part.SetSize(GetWidth(), GetLength());
    // A grain outside 0 to 2 leaves the part's old grain in place instead of being squeezed into
    // eight bits.
    if (PartDialogGrain >= 0 && PartDialogGrain <= 2) part.Grain = static_cast<uint8_t>(PartDialogGrain);
    part.EdgeL = PartDialogEdgeL;
    part.EdgeP = PartDialogEdgeP;
    part.EdgeG = PartDialogEdgeG;
    part.EdgeD = PartDialogEdgeD;
    part.Quantity = IntOrDefault(Ilosc_formatek->text(), 0);
    part.Material = Typ_formatki->currentText();
    // The joined text and the four separate kinds below hold the same choices, so they must be
    // changed together.
    part.EdgeText = EdgeKindsText();
    part.EdgeKindL = Rodzaj_okleinyL->currentText();
    part.EdgeKindG = Rodzaj_okleinyG->currentText();
    part.EdgeKindP = Rodzaj_okleinyP->currentText();
    part.EdgeKindD = Rodzaj_okleinyD->currentText();
    // Editing a cabinet description leaves the run statistics alone; a change to the project or
    // the parts stock clears them.
    if (TargetList != TPartTarget::Cabinet) host->ClearRunStatistics();
    if (TargetList != TPartTarget::Project) {
        part.WidthScaleRule = Frame11->RadioGroup1->itemIndex();
        part.LengthScaleRule = Frame11->RadioGroup2->itemIndex();
    }
    if (TargetList == TPartTarget::Cabinet) {
        part.WidthScaleGroup = Frame11->GrpSkalSz->currentText();
        part.LengthScaleGroup = Frame11->GrpSkalDl->currentText();
        part.WidthScaleOffset = GetScaleFrameWidth();
        part.LengthScaleOffset = GetScaleFrameLength();
    }
}

void TForm2::CatchUpOwner() {
    TPartDialogHost* host = PartDialogHost();
    // Consolidation comes first, so that what is saved or shown below is the consolidated list.
    host->TargetList(TargetList)->Consolidate(host->GroupingOn(), false, false);
    switch (TargetList) {
    case TPartTarget::Project:
        host->RefreshProjectParts();
        break;
    case TPartTarget::Cabinet:
        host->SaveCabinetParts();
        host->RefreshCabinetLists();
        break;
    case TPartTarget::PartsStock:
        // The parts stock is not a cabinet: no cabinet description is written.
        host->RefreshPartsStock();
        break;
    }
}
