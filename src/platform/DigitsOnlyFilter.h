#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

// Refuses a typed character where the user sees it: a beep and a tip at the
// field that says why. A separator that vanished unseen would turn "12.5"
// into 125 without a word.
void RefuseTypedKey(QWidget* field, const QString& why);

// The refusals since the last clear (at most the last 100), as tests read the
// messages shown.
struct TKeyRefusal {
    QString field; // the field's object name
    QString why;
};
const std::vector<TKeyRefusal>& RefusedKeys();
void ClearRefusedKeys();

// Lets through only the digits 0 to 9 and backspace as typed characters;
// every other character key is refused (with the reason given at install,
// when there is one). Shortcuts (copy, paste) and keys without a character
// (arrows, Delete) pass.
class TDigitsOnlyFilter : public QObject {
public:
    using Reason = std::function<QString()>;
    TDigitsOnlyFilter(QObject* parent, Reason why) : QObject(parent), why_(std::move(why)) {}
    // Installs one filter, owned by widget, on widget; why gives the reason
    // shown when a character is refused (asked then, in the language then).
    static void install(QWidget* widget, Reason why = {});
    // True when the key types a character other than a digit or backspace.
    static bool Refuses(const QKeyEvent* key);
    // True when the key types a character into a field (not a shortcut, not
    // Enter, Escape or Tab).
    static bool TypesCharacter(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reason why_;
};
