#pragma once

#include "ExtrasStatistics.h"
#include "preview/HtmlListDocument.h"

#include <QString>

#include <vector>

class ListaArkuszy;
class ListaFormatek;

// What the extras window reads of the main window: the part list, the
// results of the last cutting run and the texts of the report. The main
// window installs one; without it the window works on its lists alone.
class TExtrasHost {
public:
    virtual ~TExtrasHost() = default;

    virtual const ListaFormatek& ProjectParts() const = 0;
    // One entry per used sheet of the result last shown in the preview;
    // empty while there is none.
    virtual std::vector<ExtrasStatistics::TUsedSheetSummary> UsedSheets() const = 0;
    // The sheets of the last cutting run.
    virtual const ListaArkuszy& RunSheets() const = 0;

    virtual HtmlList::TOrderTexts OrderTexts() const = 0;
    // The logo of the part list print-outs; empty for none.
    virtual QString LogoPath() const = 0;
    // Today's date and the program's version texts.
    virtual HtmlList::TFooter Footer() const = 0;
};
