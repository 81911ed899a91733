#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

// Runs then once, queued, after the first event of the application for which
// matches says yes: a smoke step starts when what it needs has happened on
// the screen, not after a guessed delay.
class OnceEvent : public QObject {
public:
    OnceEvent(std::function<bool(QObject*, QEvent*)> matches, std::function<void()> then)
        : matches_(std::move(matches)), then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool happened() const { return happened_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!happened_ && matches_(watched, event)) {
            happened_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QObject*, QEvent*)> matches_;
    std::function<void()> then_;
    bool happened_ = false;
};
