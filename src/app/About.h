#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's picture; a click on it opens the maker's web
// page.
class TAbout1 : public QDialog {
    Q_OBJECT
public:
    explicit TAbout1(QWidget* owner = nullptr);

    void Image1Click();

    QLabel* Image1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAbout1* About1;
