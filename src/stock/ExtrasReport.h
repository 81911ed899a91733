#pragma once

#include "preview/HtmlListDocument.h"

#include <QString>
#include <QStringList>

#include <functional>

class ListaDodatkow;

// The report of a project's extra items and services for the customer: the
// logo, the customer and order paragraphs, the table of the printed items
// (with prices, values and their total when asked) and the footer.
struct TExtrasReport {
    bool Prices = false;
    QString LogoPath;
    HtmlList::TOrderTexts Order;
    HtmlList::TFooter Footer;
    // Whether the item at an index goes into the table; every item when
    // empty.
    std::function<bool(int index)> Printed;
};

// The document's lines. Every text of the items, the order and the language
// file is escaped.
QStringList ExtrasReportLines(const ListaDodatkow& items, const TExtrasReport& report);
