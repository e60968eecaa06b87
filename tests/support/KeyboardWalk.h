// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace CorvaneVorlan::test {

// What the widget with the focus is called in a walk: its object name, else its parent's with
// its class (a combo box's entry, a tab widget's bar).
inline QString focusName(const QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QString parent = w->parentWidget() ? focusName(w->parentWidget()) : QString();
    return parent + '/' + QLatin1String(w->metaObject()->className());
}

// The Tab stops of a window, walked with the Tab key from the widget that has the focus until
// the focus is back there. A widget may keep the focus for a few presses (a date box steps
// through its day, month and year); `trap` names one that keeps it longer (it takes Tab as text,
// or steps through cells), or the first stop when the walk went round without it.
struct TabWalk {
    QStringList stops;
    QString trap;
    int presses = 0; // Tab presses the round took: more than the stops where one kept the focus
};

inline TabWalk walkTabs(int limit = 100) {
    constexpr int SectionsAtMost = 4;
    TabWalk walk;
    QWidget* first = QApplication::focusWidget();
    QWidget* now = first;
    int kept = 0;
    walk.stops << focusName(first);
    for (int i = 0; i < limit && now; ++i) {
        QTest::keyClick(now, Qt::Key_Tab);
        ++walk.presses;
        QWidget* next = QApplication::focusWidget();
        if (next == first && next != now)
            return walk;
        if (next == now) {
            if (++kept > SectionsAtMost) {
                walk.trap = focusName(now);
                return walk;
            }
            continue;
        }
        kept = 0;
        now = next;
        walk.stops << focusName(now);
    }
    walk.trap = focusName(first);
    return walk;
}

// Whether a widget shows that it has the focus at its edge: its outer `ring` pixels as drawn
// with the focus and without differ (a caret inside does not count).
inline bool focusShowsAtTheEdge(QWidget* widget, int ring = 3) {
    widget->setFocus(Qt::TabFocusReason);
    const QImage focused = widget->grab().toImage();
    widget->clearFocus();
    const QImage unfocused = widget->grab().toImage();
    const qreal ratio = focused.devicePixelRatio();
    const int r = qMax(1, int(ring * ratio));
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const bool edge =
                x < r || y < r || x >= focused.width() - r || y >= focused.height() - r;
            if (edge && focused.pixel(x, y) != unfocused.pixel(x, y))
                return true;
        }
    return false;
}

} // namespace CorvaneVorlan::test
