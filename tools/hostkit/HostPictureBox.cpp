// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostPictureBox.h"

#include <QLabel>

namespace CorvaneVorlan {

// Shows a picture stretched over a framed label, which the object creates here and deletes in its
// destructor.
HostPictureBox::HostPictureBox(const QString& name)
    : HostPictureControl(QStringLiteral("PictureBox"), name), view_(new QLabel) {
    view_->setObjectName(name);
    view_->setWindowTitle(name);
    view_->setScaledContents(true);
    view_->setFrameShape(QFrame::Box);
    view_->resize(240, 180);
}

HostPictureBox::~HostPictureBox() {
    // The QPointer is null if a parent widget has deleted the label already, so it is not deleted
    // twice.
    delete view_.data();
}

QWidget* HostPictureBox::widget() const {
    return view_;
}

void HostPictureBox::showPicture(const QImage& image) {
    if (view_)
        view_->setPixmap(QPixmap::fromImage(image));
}

} // namespace CorvaneVorlan
