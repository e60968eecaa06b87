// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace CorvaneVorlan {

// The child of `parent` with the object name `name`; a test that asks for a missing one fails
// (and gets a null pointer).
template <typename T> T* child(const QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named "
                      << name.toStdString();
    return found;
}

// Runs `act` from the event loop of the modal dialog named `name` as soon as it is open (the
// dialog blocks the test's call until it closes). A dialog that never opens fails the test at
// the end of the call that should have opened it, through `opened`. When the test has failed
// by then, the dialog is closed, so that a failing test never hangs in it.
class WhenModal {
public:
    WhenModal(const QString& name, std::function<void(QDialog&)> act) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, name, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != name)
                return;
            timer_.stop();
            opened = true;
            const QPointer<QDialog> open(dialog);
            act(*dialog);
            if (::testing::Test::HasFailure() && open && open->isVisible())
                open->reject();
        });
        timer_.start();
    }
    bool opened = false;

private:
    QTimer timer_;
};

} // namespace CorvaneVorlan
