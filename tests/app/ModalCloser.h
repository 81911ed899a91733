#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

// Rejects every modal dialog as soon as its event loop runs, for tests that
// only count which command a key or click starts.
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};
