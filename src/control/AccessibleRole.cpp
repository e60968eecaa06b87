// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOption>

namespace CorvaneVorlan {

namespace {

// The widget's property that holds the role it was given.
constexpr const char* RoleProperty = "cvAccessibleRole";

class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return label->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return own;
    }

    QStringList actionNames() const override {
        if (role() != QAccessible::Button && role() != QAccessible::Link)
            return QAccessibleWidget::actionNames();
        return {pressAction()};
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !widget()->isEnabled())
            return;
        if (auto* label = qobject_cast<QLabel*>(widget())) {
            static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
            const QRegularExpressionMatch found = href.match(label->text());
            if (found.hasMatch())
                Q_EMIT label->linkActivated(found.captured(1));
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(widget(), &press);
        QApplication::sendEvent(widget(), &release);
    }
};

QAccessibleInterface* pressableFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new PressableAccessible(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

// The application's style, with a focus ring over buttons that have the focus.
class FocusRingStyle : public QProxyStyle {
public:
    FocusRingStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            drawRing(option->rect, option->palette, painter);
    }

    static void drawRing(const QRect& rect, const QPalette& palette, QPainter* painter) {
        painter->save();
        QPen pen(palette.color(QPalette::Active, QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(rect).adjusted(2, 2, -2, -2));
        painter->restore();
    }
};

} // namespace

void showFocusPlainly(QWidget* widget) {
    if (qobject_cast<QLabel*>(widget)) {
        // A label draws no frame of its own: a style sheet of the one rule is all it needs. The
        // transparent border keeps the text where it is when the ring appears.
        widget->setStyleSheet(QStringLiteral("QLabel { border: 2px solid transparent; }"
                                             "QLabel:focus { border-color: palette(highlight); }"));
        return;
    }
    // One style for every such widget of the thread; widgets do not own the style they are given.
    static QPointer<FocusRingStyle> style;
    if (!style) {
        style = new FocusRingStyle;
        style->setParent(qApp);
    }
    widget->setStyle(style);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, int(role));
}

} // namespace CorvaneVorlan
