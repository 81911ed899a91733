#pragma once

#include "HtmlListDocument.h"

#include <QStringList>

class ListaArkuszy;

// The project's sheet list as an HTML list document: the active sheets with
// their usable sizes, numbered from 1, then the piece count and the gross
// area. Built from a copy; the project's list is not touched.
QStringList BuildSheetListDocument(const ListaArkuszy& sheets, const HtmlList::TOrderTexts& order,
                                   const HtmlList::TFooter& footer);
