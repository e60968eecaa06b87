// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QImage>

namespace CorvaneVorlan {

// A picture as it crosses the automation boundary: what LoadPicture gives a script and what a
// control's Picture property takes. Members: Handle (an id of the picture's pixels in this
// process, 0 for the empty picture), Width and Height (in pixels), Type (0 none, 1 bitmap).
// The pixels themselves travel as the hidden member "Image" (a QImage in the variant), so a host
// shows a picture that the library loaded, whichever copy of this class made it.
class PictureObject : public TypedDispatch {
public:
    explicit PictureObject(QImage image = {});

    // The picture in `fileName`, in any format Qt's image readers load. The empty name gives the
    // empty picture; a file that is not a picture (a folder, a text) fails with 481 "Invalid
    // picture", and so does a path that is no regular file (a FIFO, a device), at once and with
    // the reason added.
    static std::shared_ptr<PictureObject> LoadPicture(const QString& fileName);
    // The pixels of any picture object, reached by member name; a null image for Nothing, the
    // empty picture or an object that is no picture.
    static QImage imageOf(const QVariant& picture);

    const QImage& image() const { return image_; }
    int Handle() const;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    QImage image_;
};

} // namespace CorvaneVorlan
