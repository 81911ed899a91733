#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

// Acts on a modal dialog the way a user would, for code that shows it with
// exec(): create it before the command that opens the dialog. When a dialog
// of type Dialog is shown modally, act runs from the dialog's own event loop
// (queued, nothing waits for a time), and a dialog that act leaves open is
// rejected so that exec() returns.
//
// Once: acts on the first such dialog only; going out of scope without one
// having come fails the test. Every: acts on each one and fails nothing;
// count() tells how many came.
template <typename Dialog = QDialog> class OnModal : public QObject {
public:
    enum Mode { Once, Every };
    enum After { RejectIfOpen, LeaveOpen };

    explicit OnModal(std::function<void(Dialog&)> act, Mode mode = Once, After after = RejectIfOpen)
        : act_(std::move(act)), mode_(mode), after_(after) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OnModal() override {
        if (mode_ == Once && count_ == 0)
            ADD_FAILURE() << "no modal " << typeid(Dialog).name() << " was shown";
    }
    OnModal(const OnModal&) = delete;
    OnModal& operator=(const OnModal&) = delete;

    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system may report a showing again (spontaneously); the
        // show() of exec() is the one that counts, and a dialog is acted on
        // once per showing.
        if (event->type() != QEvent::Show || event->spontaneous() || claimed_) return false;
        auto* dialog = dynamic_cast<Dialog*>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal()) return false;
        if (pending_.contains(dialog)) return false;
        pending_.append(dialog);
        claimed_ = mode_ == Once;
        QMetaObject::invokeMethod(
            this,
            [this, dialog, guard = QPointer<Dialog>(dialog)] {
                pending_.removeAll(dialog);
                actOn(guard);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void actOn(const QPointer<Dialog>& dialog) {
        if (!dialog || !dialog->isVisible()) {
            ADD_FAILURE() << "the modal " << typeid(Dialog).name() << " closed before the test acted on it";
            return;
        }
        ++count_;
        act_(*dialog);
        if (after_ == RejectIfOpen && dialog && dialog->isVisible()) dialog->reject();
    }

    std::function<void(Dialog&)> act_;
    Mode mode_;
    After after_;
    QList<QObject*> pending_;
    bool claimed_ = false;
    int count_ = 0;
};
