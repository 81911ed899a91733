/*
 * Turns settings values into registry entries and back. The text kinds (flag, whole number,
 * decimal) parse a stored string and swap in the declared fallback when it does not parse, while
 * the other kinds hand the registry's optional result straight to the caller, who decides what a
 * missing value means. The declarations hold no registry state, so the caller passes a TRegistry
 * already opened on the right key.
 */
#include "SettingsValues.h"

#include "Registry.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace SettingsValue {

namespace {

// The whole text must be a decimal int: "12" gives 12, while "3.5", an empty text or a number
// beyond int's range gives null.
std::optional<int> parseWhole(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString flagText(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool FlagText::read(const TRegistry& registry) const {
    return readIfPresent(registry).value_or(fallback);
}

std::optional<bool> FlagText::readIfPresent(const TRegistry& registry) const {
    const std::optional<QString> text = registry.TryReadString(name.toString());
    if (!text) return std::nullopt;
    // Null is reserved for a missing value. A text that is no number still yields the fallback, so
    // "abc" with fallback true reads as true, and "2" does too.
    return parseWhole(*text).value_or(fallback ? 1 : 0) != 0;
}

void FlagText::write(TRegistry& registry, bool checked) const {
    registry.WriteString(name.toString(), flagText(checked));
}

int NumberText::read(const TRegistry& registry) const {
    return parseWhole(registry.TryReadString(name.toString()).value_or(QString())).value_or(fallback);
}

void NumberText::write(TRegistry& registry, int value) const {
    registry.WriteString(name.toString(), QString::number(value));
}

double DecimalText::read(const TRegistry& registry, const QString& decimalSeparator) const {
    const std::optional<QString> stored = registry.TryReadString(name.toString());
    if (!stored) return fallback;
    QString text = stored->trimmed();
    // Only the locale's own separator counts: a kerf written as "3,5" under
    // a decimal comma is no number under a decimal point.
    if (decimalSeparator != QStringLiteral(".")) {
        // This check must come before the replacement, after which "3.5" and "3,5" would look the
        // same.
        if (text.contains(u'.')) return fallback;
        text.replace(decimalSeparator, QStringLiteral("."));
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

void DecimalText::write(TRegistry& registry, double value, const QString& decimalSeparator) const {
    // The shortest digits that read back as the same double, always with a point at first: 3.5
    // becomes "3.5", then "3,5" under a decimal comma.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', decimalSeparator);
    registry.WriteString(name.toString(), text);
}

std::optional<int> Integer::read(const TRegistry& registry) const {
    return registry.TryReadInteger(name.toString());
}

void Integer::write(TRegistry& registry, int value) const {
    registry.WriteInteger(name.toString(), value);
}

std::optional<bool> Boolean::read(const TRegistry& registry) const {
    return registry.TryReadBool(name.toString());
}

void Boolean::write(TRegistry& registry, bool value) const {
    registry.WriteBool(name.toString(), value);
}

std::optional<QString> Text::read(const TRegistry& registry) const {
    return registry.TryReadString(name.toString());
}

void Text::write(TRegistry& registry, const QString& value) const {
    registry.WriteString(name.toString(), value);
}

std::optional<QByteArray> Binary::read(const TRegistry& registry) const {
    return registry.TryReadBinaryData(name.toString());
}

void Binary::write(TRegistry& registry, const QByteArray& value) const {
    registry.WriteBinaryData(name.toString(), value);
}

} // namespace SettingsValue

namespace KitchenProduct {

QString Folder() {
    TRegistry registry(HKEY_CURRENT_USER);
    const QString key = QString::fromLatin1(MainSettingsKey);
    std::optional<QString> folder;
    // If the key is absent or cannot be opened, folder stays unset and the home default below
    // applies.
    if (registry.KeyExists(key) && registry.OpenKeyReadOnly(key)) folder = FolderSetting.read(registry);
    if (folder && !folder->isEmpty()) return *folder;
    return QDir::homePath() + QStringLiteral("/meble");
}

} // namespace KitchenProduct
