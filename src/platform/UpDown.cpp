#include "UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TUpDown::TUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), associate_(associate), minimum_(minimum), maximum_(maximum) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    // The pair of arrows stands as high as its edit, so that rows of numbers
    // keep the spacing of their edits.
    const int half = std::max(8, (associate ? associate->sizeHint().height() : 22) / 2);
    for (QToolButton* button : {up_, down_})
        button->setFixedSize(16, half);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

int TUpDown::Position() const {
    bool ok = false;
    const int value = associate_->text().toInt(&ok);
    return ok ? std::clamp(value, minimum_, std::max(minimum_, maximum_)) : minimum_;
}

void TUpDown::SetPosition(int position) {
    associate_->setText(QString::number(std::clamp(position, minimum_, std::max(minimum_, maximum_))));
}

void TUpDown::step(int by) {
    const int from = Position();
    const int proposed = std::clamp(from + by, minimum_, std::max(minimum_, maximum_));
    if (proposed != from && OnChanging) OnChanging(proposed);
    // A number outside the range shows the nearest end after a step.
    SetPosition(proposed);
}
