#include "platform/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace cv {

namespace {

// Room for the window manager's title bar and borders, which Qt learns of only once the
// window is shown.
constexpr int FrameAllowance = 40;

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
    const QSize room = available.size() - QSize(FrameAllowance / 4, FrameAllowance);
    const QSize fitted = dialog.size().boundedTo(room).expandedTo(dialog.minimumSizeHint());
    if (fitted != dialog.size())
        dialog.resize(fitted);
}

// Centred on the owner, as QDialog centres a child dialog, and kept on the screen.
void centreOver(QDialog& dialog, const QWidget& owner, const QRect& available) {
    QRect frame(QPoint(), dialog.size() + QSize(0, FrameAllowance));
    frame.moveCenter(owner.frameGeometry().center());
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    frame.moveLeft(qMax(frame.left(), available.left()));
    frame.moveTop(qMax(frame.top(), available.top()));
    dialog.move(frame.topLeft());
}

} // namespace

int execModal(QDialog& dialog) {
    QWidget* owner = workingWindow();
    if (owner == &dialog)
        owner = nullptr;
    if (owner)
        owner = owner->window();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        fitOnScreen(dialog, screen->availableGeometry());
    if (owner) {
        if (screen)
            centreOver(dialog, *owner, screen->availableGeometry());
        dialog.winId(); // the native window, so that it can name its transient parent
        if (QWindow* handle = dialog.windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
    return dialog.exec();
}

} // namespace cv
