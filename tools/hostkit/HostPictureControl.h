// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QImage>

class QWidget;

namespace CorvaneVorlan {

// What a host's picture box and form share as objects the control can be handed: a Name, and
// a Picture (a picture object, see PictureObject) that each shows in its own way.
class HostPictureControl : public TypedDispatch {
public:
    QString Name;
    // The picture set last; an empty picture when none was.
    DispatchPtr Picture() const;
    void setPicture(const QVariant& picture);
    virtual QWidget* widget() const = 0;

    const InterfaceInfo& typeInfo() const override { return info_; }

protected:
    HostPictureControl(const QString& className, const QString& name);
    virtual void showPicture(const QImage& image) = 0;
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    InterfaceInfo info_;
    DispatchPtr picture_;
};

} // namespace CorvaneVorlan
