// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostPictureControl.h"

#include "automation/PictureObject.h"

namespace CorvaneVorlan {

namespace {
enum : int { DispName = 1, DispPicture = 2 };
}

HostPictureControl::HostPictureControl(const QString& className, const QString& name)
    : Name(name),
      info_{className,
            {
                {"Name", MemberKind::PropertyGet, DispName, {}, VarType::String},
                {"Name", MemberKind::PropertyPut, DispName, {{"value", VarType::String}}},
                {"Picture", MemberKind::PropertyGet, DispPicture, {}, VarType::Object},
                {"Picture", MemberKind::PropertyPut, DispPicture, {{"value", VarType::Object}}},
            }} {}

DispatchPtr HostPictureControl::Picture() const {
    return picture_ ? picture_ : std::make_shared<PictureObject>();
}

void HostPictureControl::setPicture(const QVariant& picture) {
    picture_ = Variant::toObject(picture);
    showPicture(PictureObject::imageOf(picture));
}

QVariant HostPictureControl::invokeMember(const MemberInfo& member, QVariantList& params) {
    const bool put = member.kind == MemberKind::PropertyPut;
    if (member.dispId == DispName) {
        if (put)
            Name = params[0].toString();
        return put ? QVariant() : QVariant(Name);
    }
    if (put) {
        setPicture(params[0]);
        return {};
    }
    return Variant::object(Picture());
}

} // namespace CorvaneVorlan
