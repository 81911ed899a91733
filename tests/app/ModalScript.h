#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Plays steps on the modal dialogs that a command opens, one step per
// dialog, in order: each step waits until a dialog of its type is the active
// modal widget, then fills, checks, accepts or rejects it. The next step is
// queued before a step acts, so that a step which opens a nested dialog is
// served from that dialog's event loop. Nothing waits on the clock.
class ModalScript {
public:
    template <typename Dialog> ModalScript& then(std::function<void(Dialog*)> step) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
                          [step](QWidget* w) { step(qobject_cast<Dialog*>(w)); }});
        return *this;
    }

    // Queues the first step; call before the command that opens the dialogs.
    void start() { schedule(); }

    bool finished() const { return steps_.empty(); }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> run;
    };

    void schedule() {
        if (!steps_.empty()) QTimer::singleShot(0, [this] { tryStep(); });
    }
    void tryStep() {
        QWidget* modal = QApplication::activeModalWidget();
        if (steps_.empty()) return;
        if (!modal || !modal->isVisible() || !steps_.front().matches(modal)) {
            schedule();
            return;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        schedule();
        step.run(modal);
    }

    std::deque<Step> steps_;
};
