#include "DigitsOnlyFilter.h"

#include <QKeyEvent>
#include <QWidget>

void TDigitsOnlyFilter::install(QWidget* widget) {
    widget->installEventFilter(new TDigitsOnlyFilter(widget));
}

bool TDigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QChar c = text.front();
    if ((c >= u'0' && c <= u'9') || c == u'\b') return false;
    // Control characters other than backspace come with keys that have an
    // action of their own (Enter, Escape, Tab): let them act.
    if (c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}
