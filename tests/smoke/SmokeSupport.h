#pragma once

// What the runs of the program on a real display share: their own folders
// and settings, the answer to the closing question, and a time limit.

#include "Folders.h"
#include "Registry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// Points the program's folders and settings into a temporary folder.
class SmokeSandbox {
public:
    bool install() {
        if (!dir_.isValid()) return false;
        Folders::setProgramFolderOverride(dir_.filePath(QStringLiteral("program")) + u'/');
        Folders::setUserDataFolderOverride(dir_.filePath(QStringLiteral("userdata")));
        TRegistry::setStorageFolder(dir_.filePath(QStringLiteral("registry")));
        return true;
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Presses the button of the message box that is up, printing its text; true
// when there was one with that button.
inline bool pressMessageBoxButton(QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QAbstractButton* button = box ? box->button(which) : nullptr;
    if (!button) return false;
    std::printf("question: %s\n", qPrintable(box->text()));
    button->click();
    return true;
}

// Ends the process with code 2 when the program has not ended by then.
inline void endProcessAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, [] {
        std::fprintf(stderr, "the program did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });
}
