/*
 * Stops key presses that would type something other than a digit and tells the user about it. The
 * event filter asks Refuses about a key press and hands a refused one to RefuseTypedKey, which
 * notes it in a list shared by the whole process, beeps and shows the tip when there is a field
 * and a reason.
 */
#include "DigitsOnlyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

namespace {

std::vector<TKeyRefusal>& refusals() {
    static std::vector<TKeyRefusal> list;
    return list;
}

} // namespace

const std::vector<TKeyRefusal>& RefusedKeys() {
    return refusals();
}

void ClearRefusedKeys() {
    refusals().clear();
}

void RefuseTypedKey(QWidget* field, const QString& why) {
    // The oldest refusal gives way once 100 are held, so the newest is last.
    if (refusals().size() >= 100) refusals().erase(refusals().begin());
    refusals().push_back({field ? field->objectName() : QString(), why});
    QApplication::beep();
    if (!field || why.isEmpty()) return;
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), why, field);
}

void TDigitsOnlyFilter::install(QWidget* widget, Reason why) {
    widget->installEventFilter(new TDigitsOnlyFilter(widget, std::move(why)));
}

bool TDigitsOnlyFilter::TypesCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // Control characters come with keys that have an action of their own
    // (Enter, Escape, Tab).
    const QChar c = text.front();
    // Backspace arrives as character 8 and so counts as no typed character, which is how it gets
    // past Refuses.
    return c.unicode() >= 32 && c.unicode() != 127;
}

bool TDigitsOnlyFilter::Refuses(const QKeyEvent* key) {
    if (!TypesCharacter(key)) return false;
    const QChar c = key->text().front();
    // A plain range, as QChar::isDigit would also accept the decimal digits of other scripts.
    return !(c >= u'0' && c <= u'9');
}

bool TDigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    if (!Refuses(static_cast<QKeyEvent*>(event))) return false;
    RefuseTypedKey(qobject_cast<QWidget*>(watched), why_ ? why_() : QString());
    // True ends the event here, so the character does not reach the field.
    return true;
}
