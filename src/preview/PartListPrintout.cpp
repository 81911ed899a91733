/*
 * Turns the project's part list into an HTML list whose columns the user ticks in an options
 * window. RunPartListPrintout drives the steps: stored choices go into the window, the user edits
 * them, and on acceptance the window's state is stored and gathered into a TPartListChoices, from
 * which the document is built and shown. Loading and storing share one numbering, option = group *
 * 4 + bit + 1, so the two loops have to change together.
 */
#include "PartListPrintout.h"

#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "Registry.h"
#include "View_listaf_params.h"
#include "Zestawienie_print.h"

#include <array>

namespace {

// Options 11 and 12 travel in the third flag value, as its bits 4 and 8. Option 13 lies beyond the
// twelve stored flags and reaches the window through sizesInCm instead.
constexpr int SortOption = 11;
constexpr int GroupOption = 12;
constexpr int CentimetreOption = 13;

// The position in this array is the group of the option numbering, so reordering the entries would
// give stored ticks to other options.
const std::array<const SettingsValue::Integer*, 3> flagValues = {&PartListPrintSettings::Flagi_podgladu1,
                                                                 &PartListPrintSettings::Flagi_podgladu2,
                                                                 &PartListPrintSettings::Flagi_podgladu3};

QString text(int number) {
    return HtmlList::Escape(TLUM->Translate(number));
}

bool openMainKey(TRegistry& registry) {
    return registry.OpenKey(QString::fromLatin1(MainSettingsKey), true);
}

} // namespace

TPartListChoices PartListChoicesOf(const TForm8& window) {
    TPartListChoices choices;
    for (const auto& [number, checked] : window.Entries())
        if (checked) choices.Options.push_back(number);
    choices.SortByWidth = window.Option(SortOption);
    choices.Group = window.Option(GroupOption);
    choices.SizesInCm = window.Option(CentimetreOption);
    choices.FontSize = window.FontSize();
    choices.LogoPath = window.LogoPath();
    return choices;
}

QStringList BuildPartListDocument(const ListaFormatek& parts, const TPartListChoices& choices,
                                  const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer) {
    ListaFormatek printed = parts;
    if (choices.SortByWidth) printed.Sort(2, 1);
    if (choices.Group) printed.MergeIdentical(false, true);

    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Adjustable, choices.FontSize);
    HtmlList::WriteLogo(doc, choices.LogoPath);
    HtmlList::WriteOrderParagraphs(doc, order);

    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    for (int option : choices.Options)
        WritePartListCell(doc, option, true, 0, 0, printed, choices.SizesInCm);
    HtmlList::CloseRow(doc);

    int row = 0;
    for (int index = 0; index < printed.Count(); ++index) {
        // An inactive part is passed over before the row is counted, so the printed numbers have
        // no gaps: with parts 0 and 2 active, the rows read 1 and 2, while index still finds the
        // part in the list.
        if (!printed.Parts[size_t(index)].Active) continue;
        ++row;
        HtmlList::OpenDataRow(doc);
        for (int option : choices.Options)
            WritePartListCell(doc, option, false, row, index, printed, choices.SizesInCm);
        HtmlList::CloseRow(doc);
    }

    HtmlList::WriteTotalsRow(doc, text(225) + QStringLiteral(": ") + QString::number(printed.TotalPieces()));
    HtmlList::WriteTotalsRow(doc, text(226) + QStringLiteral(": ") +
                                      HtmlList::AreaText(printed.ActiveAreaTotal()) + QStringLiteral(" m2 "));
    HtmlList::CloseTable(doc);
    doc << QStringLiteral("<BR>");
    HtmlList::WriteFooter(doc, HtmlList::TStyle::Adjustable, TLUM->Translate(51), footer);
    HtmlList::WriteEnd(doc);
    return doc;
}

void LoadPartListChoices(TForm8& window) {
    TRegistry registry(HKEY_CURRENT_USER);
    // Without the key the window simply keeps its state. Storing likewise gives up quietly, and
    // the print-out goes on in both cases.
    if (!openMainKey(registry)) return;
    for (size_t group = 0; group < flagValues.size(); ++group) {
        const std::optional<int> flags = flagValues[group]->read(registry);
        if (!flags || *flags < 0) continue;
        // Clears as well as sets: a second value of 5 ticks options 5 and 7 and unticks 6 and 8.
        for (int bit = 0; bit < 4; ++bit)
            window.SetOption(int(group) * 4 + bit + 1, (*flags >> bit) & 1);
    }
    if (const std::optional<QString> logo = PartListPrintSettings::LogoPath.read(registry))
        window.SetLogoPath(*logo);
    if (const std::optional<int> size = PartListPrintSettings::HtmlFontSize.read(registry))
        window.SetFontSize(*size);
}

void StorePartListChoices(const TForm8& window) {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!openMainKey(registry)) return;
    for (size_t group = 0; group < flagValues.size(); ++group) {
        // The reverse of the loading loop: options 9 and 12 checked, with 10 and 11 clear, store 1
        // + 8 = 9 in the third value.
        int flags = 0;
        for (int bit = 0; bit < 4; ++bit)
            if (window.Option(int(group) * 4 + bit + 1)) flags |= 1 << bit;
        flagValues[group]->write(registry, flags);
    }
    PartListPrintSettings::LogoPath.write(registry, window.LogoPath());
    PartListPrintSettings::HtmlFontSize.write(registry, window.FontSize());
}

bool RunPartListPrintout(TForm8& window, const ListaFormatek& parts, bool& sizesInCm,
                         const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer,
                         QWidget* owner) {
    LoadPartListChoices(window);
    // Loading does not touch this option, so without this line the window would show whatever it
    // held before.
    window.SetOption(CentimetreOption, sizesInCm);
    if (window.exec() != QDialog::Accepted) return false;
    StorePartListChoices(window);
    sizesInCm = window.Option(CentimetreOption);

    auto document =
        std::make_unique<QStringList>(BuildPartListDocument(parts, PartListChoicesOf(window), order, footer));
    // The document is handed over here and must not be used afterwards.
    ShowHtmlList(std::move(document), TLUM->Translate(51), owner);
    return true;
}
