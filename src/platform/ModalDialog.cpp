// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace CorvaneVorlan {

namespace {

// Room for the window manager's title bar (above the window) and borders, which Qt learns of
// only once the window is shown.
constexpr int TitleBarAllowance = 40;
constexpr int BorderAllowance = 5;

QWidget* workingWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The size the dialog's layout asks for (what QDialog takes as it shows), no larger than the
// screen leaves room for unless the dialog cannot be smaller.
void fitOnScreen(QDialog& dialog, const QRect& available) {
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QSize room =
        available.size() - QSize(2 * BorderAllowance, TitleBarAllowance + BorderAllowance);
    const QSize fitted = dialog.size().boundedTo(room).expandedTo(dialog.minimumSizeHint());
    if (fitted != dialog.size())
        dialog.resize(fitted);
}

// Centred on the owner, as QDialog centres a child dialog, with its title bar and borders on
// the screen. The position is the window's own, inside the frame the window manager adds.
void centreOver(QDialog& dialog, const QWidget& owner, const QRect& available) {
    const QRect inside =
        available.adjusted(BorderAllowance, TitleBarAllowance, -BorderAllowance, -BorderAllowance);
    QRect window(QPoint(), dialog.size());
    window.moveCenter(owner.geometry().center());
    window.moveRight(qMin(window.right(), inside.right()));
    window.moveBottom(qMin(window.bottom(), inside.bottom()));
    window.moveLeft(qMax(window.left(), inside.left()));
    window.moveTop(qMax(window.top(), inside.top()));
    dialog.move(window.topLeft());
}

} // namespace

int execModal(QDialog& dialog) {
    QWidget* owner = workingWindow();
    if (owner == &dialog)
        owner = nullptr;
    if (owner) {
        owner = owner->window();
        dialog.winId(); // the native window, so that it can name its transient parent
        if (QWindow* handle = dialog.windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        fitOnScreen(dialog, screen->availableGeometry());
    if (owner && screen)
        centreOver(dialog, *owner, screen->availableGeometry());
    return dialog.exec();
}

} // namespace CorvaneVorlan
