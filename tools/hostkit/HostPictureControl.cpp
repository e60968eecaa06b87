// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostPictureControl.h"

#include "automation/PictureObject.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
// Serves the Name and Picture properties shared by host controls. A call comes in through
// invokeMember, which picks the property by id and reading or writing by member kind; a new
// Picture is stored and then passed to the derived class's showPicture.
enum : int { DispName = 1, DispPicture = 2 };
}

HostPictureControl::HostPictureControl(const QString& className, const QString& name)
    : Name(name),
      info_{
          className,
          {
              {u"Name"_s, MemberKind::PropertyGet, DispName, {}, VarType::String},
              {u"Name"_s, MemberKind::PropertyPut, DispName, {{u"value"_s, VarType::String}}},
              {u"Picture"_s, MemberKind::PropertyGet, DispPicture, {}, VarType::Object},
              {u"Picture"_s, MemberKind::PropertyPut, DispPicture, {{u"value"_s, VarType::Object}}},
          }} {}

DispatchPtr HostPictureControl::Picture() const {
    // With none set, each call makes a fresh empty picture and does not store it, so callers get
    // an object rather than null.
    return picture_ ? picture_ : std::make_shared<PictureObject>();
}

void HostPictureControl::setPicture(const QVariant& picture) {
    picture_ = Variant::toObject(picture);
    // Runs on every put, even of the same picture.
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
