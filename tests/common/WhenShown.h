#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Acts on the next visible modal dialog of type Dialog as soon as its event
// loop runs; gives up after a number of tries so that no stale check acts
// on a later test's dialog.
template <typename Dialog> void whenShown(std::function<void(Dialog&)> act, int tries = 100) {
    QTimer::singleShot(0, [act, tries] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            act(*dialog);
            return;
        }
        if (tries > 0) whenShown<Dialog>(act, tries - 1);
    });
}
