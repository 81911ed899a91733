#include "MaterialColours.h"

#include "Codepage.h"

TMaterialColours MaterialColours;

bool AnsiStringLess::operator()(const QString& a, const QString& b) const {
    return Codepage::compareBytes(Codepage::encode(a), Codepage::encode(b)) < 0;
}
