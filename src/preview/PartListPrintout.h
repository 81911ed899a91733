#pragma once

// The main window's part-list print-out: the column choice in the options
// window, remembered in the settings store, and the part list as an HTML list
// document. The document is built from a copy of the project's part list;
// sorting and grouping for the print-out never reach the project.

#include "HtmlListDocument.h"
#include "SettingsValues.h"

#include <QString>
#include <QStringList>

#include <vector>

class ListaFormatek;
class TForm8;
class QWidget;

// The values the print-out keeps under the program's main key.
namespace PartListPrintSettings {
using namespace SettingsValue;
// Bits 1, 2, 4, 8: options 1-4, 5-8 and 9-12 checked. A negative value
// counts as missing; higher bits are ignored.
inline constexpr Integer Flagi_podgladu1{u"Flagi_podgladu1"};
inline constexpr Integer Flagi_podgladu2{u"Flagi_podgladu2"};
inline constexpr Integer Flagi_podgladu3{u"Flagi_podgladu3"};
// The logo picture; empty for none.
inline constexpr Text LogoPath{u"LogoPath"};
// Point size of the table cells.
inline constexpr Integer HtmlFontSize{u"HtmlFontSize"};
} // namespace PartListPrintSettings

// The print-out's options as the options window holds them.
struct TPartListChoices {
    // The checked options in list order; numbers above 10 give no column.
    std::vector<int> Options;
    bool SortByWidth = false;
    bool Group = false;
    bool SizesInCm = false;
    int FontSize = 8;
    QString LogoPath;
};

TPartListChoices PartListChoicesOf(const TForm8& window);

// The document of the part list: one row per active part of a copy of
// parts, sorted and grouped as chosen.
QStringList BuildPartListDocument(const ListaFormatek& parts, const TPartListChoices& choices,
                                  const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer);

// The stored choices applied to the window; values that are missing keep
// the window's own state.
void LoadPartListChoices(TForm8& window);
void StorePartListChoices(const TForm8& window);

// The whole command: the options window, then the list window with the
// document. sizesInCm is the program-wide centimetre setting, which option 13
// shows and sets. False when the options window was cancelled: then nothing
// is stored and no document is made.
bool RunPartListPrintout(TForm8& window, const ListaFormatek& parts, bool& sizesInCm,
                         const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer, QWidget* owner);
