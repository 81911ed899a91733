/*
 * Turns the cabinets of an order into parts and extras of a project. CollectOrder takes one
 * cabinet at a time through the working lists of the TBazyVN module: it loads the description or
 * cut list there, writes the order's texts, scales the parts from catalogue to ordered size and
 * copies the active ones into a Collected. Those lists are emptied for each cabinet, so the
 * copying must come before the next load. AddToProject then passes the collected items on to the
 * project's lists, once OfferSubstitution has agreed.
 */
#include "OrderImport.h"

#include "Class_tlumaczenie.h"
#include "CutLists.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace OrderImport {

namespace {

constexpr int UndefinedText = 235;
constexpr int UserBaseText = 330;

// Axes of a part's scaling rule.
constexpr int32_t ByHeight = 1;
constexpr int32_t ByWidth = 2;
constexpr int32_t ByDepth = 3;

QString undefinedSuffix() {
    return QStringLiteral(" (") + UserText(UndefinedText) + u')';
}

// Reads the piece by the rules of the default locale and cuts off the fraction. Text that is no
// number, and values beyond 2e9, which keeps just inside int32_t, become 0.
int32_t wholeNumber(const QString& piece) {
    bool ok = false;
    const double value = QLocale().toDouble(piece, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 2e9) return 0;
    return static_cast<int32_t>(std::trunc(value));
}

struct Axis {
    int32_t delta = 0;
    int32_t catalogue = 0;
};

// An ordered width of 800 against 600 gives a delta of 200. A rule other than the three gives a
// delta of 0, so ScaleSize leaves that side of the part alone.
Axis axisOf(int32_t rule, const CabinetSize& catalogue, const CabinetSize& ordered) {
    switch (rule) {
    case ByHeight:
        return {ordered.height - catalogue.height, catalogue.height};
    case ByWidth:
        return {ordered.width - catalogue.width, catalogue.width};
    case ByDepth:
        return {ordered.depth - catalogue.depth, catalogue.depth};
    default:
        return {};
    }
}

// The folder of the current base; empty without one.
QString currentBaseFolder(const TBazyVN& module) {
    if (module.CurrentBase < 0 || module.CurrentBase >= int(module.Bases.size())) return {};
    return module.Bases[size_t(module.CurrentBase)].folder;
}

void loadCutList(TBazyVN& module, const TBazyVN::TOrderCabinet& cabinet, bool userBase) {
    const int remembered = module.CurrentBase;
    // This must come before the search, because currentBaseFolder depends on CurrentBase. The base
    // selected before is restored at the end if its index is still valid.
    if (userBase) module.ReselectCurrentBase();
    const QString name = CabinetNameOfLine(cabinet.line);
    const QString path = FindCutListOf(currentBaseFolder(module), name);
    if (!path.isEmpty()) module.ReadCutListFile(path, name);
    if (module.CurrentBase != remembered && remembered >= 0 && remembered < int(module.Bases.size()))
        module.SelectBase(remembered);
}

void loadCabinet(TBazyVN& module, const TBazyVN::TOrderCabinet& cabinet,
                 const TImpZlec::struktura_zlecenia& order) {
    // Cabinets of a database order have no BAZA and so use the order's own base.
    const bool userBase = cabinet.property(QStringLiteral("BAZA")).value_or(0) != 0;
    module.DescriptionBaseName = userBase ? UserText(UserBaseText) : order.BaseName;
    // Without this the previous cabinet's items would be collected a second time. The cut list
    // below is only a substitute for a description that does not load.
    module.CabinetParts.Clear();
    module.CabinetExtras.Clear();
    if (!module.LoadCabinetDescription(cabinet.line)) loadCutList(module, cabinet, userBase);
}

} // namespace

CabinetSize ParseDimensionText(const QString& text) {
    const QStringList pieces = text.split(u'x', Qt::SkipEmptyParts);
    auto at = [&pieces](qsizetype i) { return i < pieces.size() ? wholeNumber(pieces[i]) : 0; };
    return {at(0), at(1), at(2)};
}

float ScaleSize(float size, int32_t delta, int32_t catalogue, int32_t fixedPart) {
    // Computed in 64 bits, as the difference of two int32_t values can overflow 32. Size 564 with
    // delta 200, catalogue 600 and fixedPart 36 has the divisor 564 and becomes 764; size 282
    // takes half of the delta and becomes 382. A difference of one millimetre changes nothing.
    const int64_t divisor = int64_t(catalogue) - fixedPart;
    // Nothing of the cabinet scales with this size: leave it as it is rather
    // than divide by zero.
    if (std::llabs(int64_t(delta)) <= 1 || divisor == 0) return size;
    const long double grown = (long double)delta * size / (long double)divisor;
    return static_cast<float>(size + grown);
}

int32_t RoundToMillimetre(float size) {
    return static_cast<int32_t>(RoundToDecimals(size, 0));
}

// Returns false with the parts untouched when a text is missing or both give the same sizes. true
// means that the sizes differ, not that some part has changed.
bool ScaleCabinetParts(ListaFormatek& parts, const QString& catalogueText, const QString& orderText) {
    if (catalogueText.isEmpty() || orderText.isEmpty() || catalogueText == orderText) return false;
    const CabinetSize catalogue = ParseDimensionText(catalogueText);
    const CabinetSize ordered = ParseDimensionText(orderText);
    if (catalogue == ordered) return false;
    for (formatka& part : parts.Parts) {
        part.CabinetInfo = orderText;
        // Width and length follow separate rules, so one part can take its width from the
        // cabinet's depth and its length from the height.
        const Axis across = axisOf(part.WidthScaleRule, catalogue, ordered);
        const Axis along = axisOf(part.LengthScaleRule, catalogue, ordered);
        const float w = ScaleSize(float(part.Width), across.delta, across.catalogue, part.WidthScaleOffset);
        const float l = ScaleSize(float(part.Length), along.delta, along.catalogue, part.LengthScaleOffset);
        part.SetSize(RoundToMillimetre(w), RoundToMillimetre(l));
    }
    return true;
}

void WriteOrderTexts(ListaFormatek& parts, const TImpZlec::struktura_zlecenia& order) {
    for (formatka& part : parts.Parts) {
        part.Customer2 = order.ClientFirstName;
        part.Customer1 = order.ClientSurname;
        part.Designer = order.PersonName;
        part.DesignerNote = order.DesignerId;
        part.OrderNumber = order.OrderNumber;
    }
}

std::pair<QString, QString> DimensionTexts(TBazyVN& module, const TBazyVN::TOrderCabinet& cabinet,
                                           const TImpZlec::struktura_zlecenia& order) {
    // The catalogue text comes first, the ordered one second. A database order looks both up by
    // name, while a file order already has them in its properties.
    if (!order.IsFile) {
        const QString handle = cabinet.handle.value_or(QString());
        return {module.CabinetBaseDimensions(cabinet.line, order.BaseFolder, false),
                module.OrderCabinetDimensions(cabinet.line, order.Number, handle, order.SourcePath)};
    }
    if (cabinet.properties.size() < 3) return {};
    auto size = [&cabinet](const QString& w, const QString& d, const QString& h) {
        auto value = [&cabinet](const QString& name) { return cabinet.property(name).value_or(0); };
        return QString::number(value(w)) + u'x' + QString::number(value(d)) + u'x' +
               QString::number(value(h));
    };
    return {size(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("H")),
            size(QStringLiteral("SX"), QStringLiteral("SY"), QStringLiteral("SH"))};
}

QString CabinetNameOfLine(const QString& line) {
    const QString suffix = undefinedSuffix();
    // Lines without the suffix pass unchanged, so described cabinets can go through here too.
    return line.contains(suffix) ? line.left(line.size() - suffix.size()) : line;
}

Collected CollectOrder(TBazyVN& module, const std::vector<TBazyVN::TOrderCabinet>& cabinets,
                       const TImpZlec::struktura_zlecenia& order, bool withSource) {
    Collected collected;
    for (const TBazyVN::TOrderCabinet& cabinet : cabinets) {
        loadCabinet(module, cabinet, order);
        WriteOrderTexts(module.CabinetParts, order);
        const auto [catalogueText, orderText] = DimensionTexts(module, cabinet, order);
        ScaleCabinetParts(module.CabinetParts, catalogueText, orderText);
        // Copied after scaling, so the collected parts have their final sizes. The extras go over
        // as they are, since scaling concerns parts only.
        module.CabinetParts.CopyActiveWithSourceTo(collected.parts, withSource);
        for (const Dodatki& item : module.CabinetExtras.Items)
            collected.extras.Add(item.Nazwa, item.Jm, item.Cena, item.Uwagi, item.Ilosc);
    }
    return collected;
}

bool AddToProject(Collected& collected, const ProjectTarget& target) {
    // Both exits with false come before either target is touched. The substitution works on the
    // collected parts, so it has to precede the copying. A null target is skipped and the result
    // is still true.
    if (collected.parts.Count() == 0 && collected.extras.Count() == 0) return false;
    if (!TextImport::OfferSubstitution(collected.parts, target.substitute)) return false;
    if (target.parts && collected.parts.Count() > 0) {
        collected.parts.CopyActiveTo(*target.parts);
        // Consolidate, like Compact below, runs after the copying so that it meets the new items
        // together with those the project already had.
        target.parts->Consolidate(target.group, false, false);
    }
    if (target.extras) {
        for (const Dodatki& item : collected.extras.Items)
            target.extras->Add(item.Nazwa, item.Jm, item.Cena, item.Uwagi, item.Ilosc);
        target.extras->Compact();
    }
    return true;
}

} // namespace OrderImport
