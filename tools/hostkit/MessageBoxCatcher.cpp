// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/MessageBoxCatcher.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace CorvaneVorlan {

// Watches the whole application's events from construction to destruction, reports each message
// box being shown, then answers it from a zero timer.
MessageBoxCatcher::MessageBoxCatcher(Report report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {
    qApp->installEventFilter(this);
}

MessageBoxCatcher::~MessageBoxCatcher() {
    qApp->removeEventFilter(this);
}

bool MessageBoxCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            report_(box->text(), box->windowTitle());
            // Answer once the box's own event loop runs, as a user's click would.
            QPointer<QMessageBox> guard(box);
            // With the box as context, the timer's call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [guard] {
                if (!guard)
                    return;
                // A box with no default button set is accepted instead, so it still closes.
                if (QPushButton* b = guard->defaultButton())
                    b->click();
                else
                    guard->accept();
            });
        }
    }
    // The show event is passed on, so the box still appears normally.
    return QObject::eventFilter(watched, event);
}

} // namespace CorvaneVorlan
