// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "hostkit/HostPictureControl.h"

#include <QPointer>

namespace CorvaneVorlan {

// A host's form as an object the control can be handed: its Picture is the form's background,
// drawn from the top-left corner at its own size.
class HostForm : public HostPictureControl {
public:
    explicit HostForm(const QString& name);
    ~HostForm() override;
    QWidget* widget() const override;

protected:
    void showPicture(const QImage& image) override;

private:
    QPointer<QWidget> view_;
};

} // namespace CorvaneVorlan
