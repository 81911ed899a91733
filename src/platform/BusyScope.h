#pragma once

#include <QApplication>
#include <QWidget>

#include <initializer_list>
#include <vector>

// Whatever way a long job (a print-out, a workbook being read) ends, its
// buttons work again and the cursor is back.
class TBusyScope {
public:
    TBusyScope(std::initializer_list<QWidget*> buttons) : buttons_(buttons) {
        for (QWidget* button : buttons_)
            if (button) button->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyScope() {
        for (QWidget* button : buttons_)
            if (button) button->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    std::vector<QWidget*> buttons_;
};
