// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "hostkit/HostPictureControl.h"

#include <QPointer>

class QLabel;

namespace CorvaneVorlan {

// A picture box a host places on its form and may hand to the control (the file dialog's
// Background button sets its Picture): the picture is shown stretched over the box.
class HostPictureBox : public HostPictureControl {
public:
    explicit HostPictureBox(const QString& name);
    ~HostPictureBox() override;
    QWidget* widget() const override;

protected:
    void showPicture(const QImage& image) override;

private:
    QPointer<QLabel> view_;
};

} // namespace CorvaneVorlan
