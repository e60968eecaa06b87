// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/SimulatedInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

// QtGui's entry to the shortcut map for a key press (QGuiApplication's own key handling and
// QtTest call it): true when a shortcut took the key. It is exported by libQt6Gui and declared
// only in QtTest's headers.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

QT_BEGIN_NAMESPACE
// QEvent befriends this class (for QtTest) as the one way to mark an event spontaneous, as
// events from the window system are.
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};
QT_END_NAMESPACE

namespace CorvaneVorlan {

void sendKeyEvent(QWidget* target, bool press, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const QString& text) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    if (press &&
        qt_sendShortcutOverrideEvent(target, event.timestamp(), key, modifiers, text, false, 1))
        return;
    QApplication::instance()->notify(target, &event);
}

void clickWidget(QWidget* target, Qt::MouseButton button) {
    const QPoint centre = target->rect().center();
    const QPoint global = target->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, centre, global, button, held, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }
}

} // namespace CorvaneVorlan
