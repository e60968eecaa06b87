// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/PictureObject.h"

#include "automation/AutomationError.h"
#include "platform/PictureFile.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
// Serves a QImage as a dispatch object. typeInfo describes the members as property gets and
// invokeMember answers them by the same DispIDs, so the two must change together. LoadPicture
// makes such an object from a file, and imageOf takes the pixels back out by member name. No
// method here changes the image once the constructor has stored it.
enum : int { DispHandle = 0, DispWidth = 1, DispHeight = 2, DispType = 3, DispImage = 4 };
enum : int { PictureTypeNone = 0, PictureTypeBitmap = 1 };
} // namespace

PictureObject::PictureObject(QImage image) : image_(std::move(image)) {}

std::shared_ptr<PictureObject> PictureObject::LoadPicture(const QString& fileName) {
    if (fileName.isEmpty())
        return std::make_shared<PictureObject>();
    PictureFile file(fileName);
    QImage image = file.reader().read();
    // Tested before the null image so that a reason the file gives reaches the message; an
    // unreadable image without one gets the plain text below.
    if (!file.errorString().isEmpty())
        throw AutomationError(AutomationError::InvalidPicture,
                              QStringLiteral("Invalid picture: %1").arg(file.errorString()));
    if (image.isNull())
        throw AutomationError(AutomationError::InvalidPicture, u"Invalid picture"_s);
    return std::make_shared<PictureObject>(std::move(image));
}

QImage PictureObject::imageOf(const QVariant& picture) {
    const DispatchPtr object = Variant::toObject(picture);
    if (!object)
        return {};
    // An object that answers with an AutomationError counts as no picture; any other exception
    // passes through to the caller.
    try {
        return object->get(QStringLiteral("Image")).value<QImage>();
    } catch (const AutomationError&) {
        return {};
    }
}

// The serial half of the cache key: Qt numbers every image's pixels once per process, so two
// pictures with the same handle show the same pixels.
int PictureObject::Handle() const {
    // The shift drops the low 32 bits: a key of 0x500000002 gives 5.
    return image_.isNull() ? 0 : int(image_.cacheKey() >> 32);
}

const InterfaceInfo& PictureObject::typeInfo() const {
    static const InterfaceInfo info{
        u"Picture"_s,
        {
            {u"Handle"_s, MemberKind::PropertyGet, DispHandle, {}, VarType::Long},
            {u"Width"_s, MemberKind::PropertyGet, DispWidth, {}, VarType::Long},
            {u"Height"_s, MemberKind::PropertyGet, DispHeight, {}, VarType::Long},
            {u"Type"_s, MemberKind::PropertyGet, DispType, {}, VarType::Integer},
            {u"Image"_s, MemberKind::PropertyGet, DispImage, {}, VarType::Variant, {}, {}, true},
        }};
    return info;
}

QVariant PictureObject::invokeMember(const MemberInfo& member, QVariantList&) {
    switch (member.dispId) {
    case DispHandle:
        return Handle();
    case DispWidth:
        return image_.width();
    case DispHeight:
        return image_.height();
    case DispType:
        return image_.isNull() ? PictureTypeNone : PictureTypeBitmap;
    // DispImage has no case of its own and is answered here, as a QVariant holding the QImage.
    default:
        return image_;
    }
}

} // namespace CorvaneVorlan
