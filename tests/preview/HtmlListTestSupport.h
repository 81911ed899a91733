#pragma once

#include "HtmlListDocument.h"

#include <QStringList>

#include <initializer_list>

// Document lines written as UTF-8 literals.
inline QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// A footer that does not depend on the day or the build.
inline const HtmlList::TFooter testFooter{QStringLiteral("17.12.2026"), QStringLiteral("Tarnik4"),
                                          QStringLiteral("4.0.0.0"), QStringLiteral("(C) T")};
