#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// A small up-down control bound to an edit: its position is the edit's
// number (the minimum when the text is none), and moving it writes the
// edit's text. Before an arrow moves it, OnChanging sees the proposed
// position.
class TUpDown : public QWidget {
public:
    TUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const;
    void SetPosition(int position);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum) { maximum_ = maximum; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    std::function<void(int proposed)> OnChanging;

private:
    void step(int by);

    QLineEdit* associate_;
    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};
