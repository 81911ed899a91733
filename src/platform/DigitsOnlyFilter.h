#pragma once

#include <QObject>

class QWidget;

// Lets through only the digits 0 to 9 and backspace as typed characters;
// every other character key is dropped. Shortcuts (copy, paste) and keys
// without a character (arrows, Delete) pass.
class TDigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;
    // Installs one filter, owned by widget, on widget.
    static void install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
