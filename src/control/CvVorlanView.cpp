// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/CvVorlanView.h"

#include "automation/Twips.h"
#include "control/AccessibleRole.h"
#include "control/CvVorlan.h"
#include "control/LibraryTranslations.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace CorvaneVorlan {

CvVorlanView::CvVorlanView(CvVorlan& control, QWidget* parent)
    : QWidget(parent), control_(control), Label1(new QLabel(this)) {
    installLibraryTranslations();
    setObjectName(control.site().ambientDisplayName());
    // A windowed control: it has a window of its own from the start, so hWnd names the same
    // window all its life and the desktop (window search, synthetic input) sees it.
    setAttribute(Qt::WA_NativeWindow);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(SizeTwips, logicalDpiX()), twipsToPixels(SizeTwips, logicalDpiY()));
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 0, twipsToPixels(344, logicalDpiX()), twipsToPixels(344, logicalDpiY()));
    Label1->setFrameStyle(QFrame::NoFrame);
    Label1->installEventFilter(this);
    // A screen reader meets a button named as the host names the control, with a press action.
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(control.site().ambientDisplayName());
    setAccessibleDescription(tr("CvVorlan control; Space or Enter clicks it"));
}

bool CvVorlanView::isClickKey(const QKeyEvent& key) {
    return key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier
               ? key.key() == Qt::Key_Space || key.key() == Qt::Key_Return ||
                     key.key() == Qt::Key_Enter
               : false;
}

// Space and Enter are the focused control's click, as a button's: a host's shortcut or
// default button on the same keys does not take them away.
bool CvVorlanView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isClickKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CvVorlanView::keyPressEvent(QKeyEvent* event) {
    if (!isClickKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat() && isEnabled())
        control_.click();
}

// The face is a fixed 345 twips (23 pixels at 96 dpi) whatever the desktop's font: the label's
// font shrinks until the raised " Cv", with the indent a framed label gives its text, fits.
// Worked out when the text first shows: measuring loads the desktop's fonts, which a control
// that is never focused (a scheduled report's) has no use for.
void CvVorlanView::fitFaceText() {
    if (faceTextFitted_)
        return;
    faceTextFitted_ = true;
    Label1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1->setText(QString::fromLatin1(FaceText));
    QFont font = Label1->font();
    for (qreal size = font.pointSizeF(); size > 1; size -= 0.5) {
        font.setPointSizeF(size);
        Label1->setFont(font);
        const QSize needed = Label1->sizeHint();
        if (needed.width() <= Label1->width() && needed.height() <= Label1->height())
            break;
    }
    Label1->setText(QString());
}

// The fixed size keeps hosts from resizing the control: it stays 345 x 345 twips.
void CvVorlanView::showBackColor(quint32 color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    setPalette(p);
}

void CvVorlanView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    fitFaceText();
    Label1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1->setText(QString::fromLatin1(FaceText));
}

void CvVorlanView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Label1->setFrameStyle(QFrame::NoFrame);
    Label1->setText(QString());
}

// A double click arrives as press, release, double click, release: only the first release is
// the user's click.
bool CvVorlanView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label1)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        doubleClickPending_ = true;
        return true;
    }
    // Event filters see input before the disabled check does: a disabled control ignores it.
    if (event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        if (doubleClickPending_) {
            doubleClickPending_ = false;
            return true;
        }
        if (Label1->rect().contains(mouse->position().toPoint())) {
            control_.click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace CorvaneVorlan
