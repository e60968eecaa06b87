// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostForm.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QWidget>

namespace CorvaneVorlan {

namespace {

class FormView : public QWidget {
public:
    QImage background;

protected:
    void paintEvent(QPaintEvent*) override {
        if (background.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, background);
    }
};

// A form shown on its own is a window to a screen reader (Qt's default for a plain widget is a
// "filler"); placed inside another window it stays a pane.
QAccessibleInterface* formAccessible(const QString&, QObject* object) {
    auto* form = dynamic_cast<FormView*>(object);
    if (!form)
        return nullptr;
    return new QAccessibleWidget(form, form->isWindow() ? QAccessible::Window : QAccessible::Pane);
}

} // namespace

HostForm::HostForm(const QString& name)
    : HostPictureControl(QStringLiteral("Form"), name), view_(new FormView) {
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    view_->setObjectName(name);
    view_->setWindowTitle(name);
    view_->resize(320, 240);
}

HostForm::~HostForm() {
    // The QPointer is null if the window was already destroyed elsewhere, so it is not deleted
    // twice.
    delete view_.data();
}

QWidget* HostForm::widget() const {
    return view_;
}

void HostForm::showPicture(const QImage& image) {
    // The cast holds because the constructor stores nothing but a FormView.
    if (auto* view = static_cast<FormView*>(view_.data())) {
        view->background = image;
        view->update();
    }
}

} // namespace CorvaneVorlan
