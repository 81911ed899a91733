#pragma once

// Turning the cabinets of a kitchen-product order into project parts: each
// cabinet's parts from its description or cut list, the order's texts in
// every part, the parts scaled to the size the order gives the cabinet, and
// the extra items, all handed to the project only when the user confirms the
// material substitution.

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "Lista_zlecen.h"
#include "Modul_bazvn.h"
#include "TextImports.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace OrderImport {

// Width, depth and height of a cabinet in whole millimetres.
struct CabinetSize {
    int32_t width = 0;
    int32_t depth = 0;
    int32_t height = 0;
    bool operator==(const CabinetSize&) const = default;
};

// "WxDxH": pieces split at "x" (empty pieces skipped), each a decimal number
// in the user's locale cut towards zero; what is missing or no number is 0.
CabinetSize ParseDimensionText(const QString& text);

// A size of a part grown by delta millimetres of the cabinet on its axis:
// only the part of the cabinet dimension beyond fixedPart scales with it. A
// difference of 1 mm is ignored, and so is any difference when the fixed
// part leaves nothing to scale (fixedPart equal to the cabinet dimension).
float ScaleSize(float size, int32_t delta, int32_t catalogue, int32_t fixedPart);
// Half away from zero to whole millimetres.
int32_t RoundToMillimetre(float size);

// Scales every part of one cabinet from the catalogue size to the order's
// size, when both texts are given and differ in a dimension; the scaled
// parts carry the order's text as their cabinet dimensions. True when the
// parts were scaled.
bool ScaleCabinetParts(ListaFormatek& parts, const QString& catalogueText, const QString& orderText);

// Texts 1 to 5 of every part: the customer's first name and surname, the
// designer's name and id, the order number.
void WriteOrderTexts(ListaFormatek& parts, const TImpZlec::struktura_zlecenia& order);

// The catalogue and order dimension texts of a cabinet of the order; the
// order text is empty when the cabinet is not to be scaled.
std::pair<QString, QString> DimensionTexts(TBazyVN& module, const TBazyVN::TOrderCabinet& cabinet,
                                           const TImpZlec::struktura_zlecenia& order);

// The cabinet name of a list line, without the mark of an undefined cabinet.
QString CabinetNameOfLine(const QString& line);

// What an order brings: the parts of every cabinet and their extra items.
struct Collected {
    ListaFormatek parts;
    ListaDodatkow extras;
};

// Loads, marks and scales the parts of every cabinet of the order in list
// order; the module's shown-cabinet lists hold the last cabinet's afterwards.
Collected CollectOrder(TBazyVN& module, const std::vector<TBazyVN::TOrderCabinet>& cabinets,
                       const TImpZlec::struktura_zlecenia& order, bool withSource);

// Where the project takes the order: its part list and extras, whether
// equal parts merge, and the substitution the user confirms (false: cancel).
struct ProjectTarget {
    ListaFormatek* parts = nullptr;
    ListaDodatkow* extras = nullptr;
    bool group = false;
    std::function<bool(TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap& edgeKinds)>
        substitute;
};

// Offers the substitution for what was collected; on confirmation adds the
// parts and the extra items to the project. Cancel leaves the project as it
// was, and so does an order that brought nothing. True when the project
// took the order.
bool AddToProject(Collected& collected, const ProjectTarget& target);

} // namespace OrderImport
