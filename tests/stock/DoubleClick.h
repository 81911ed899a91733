#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// A double click of the left button at a point of a list's viewport as a user
// gives it: a click, then the double click.
inline void DoubleClickAt(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}
