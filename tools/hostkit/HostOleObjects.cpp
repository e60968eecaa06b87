// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostOleObjects.h"

#include "automation/AutomationError.h"
#include "hostkit/HostOleObject.h"
#include "platform/PictureFile.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

enum : int { DispItem = 0, DispAdd = 1, DispCount = 2 };
// Pictures wider than this are shown at this width; the file keeps its size.
constexpr int InlineWidth = 480;

AutomationError invalidCall() {
    return AutomationError(5, u"Invalid procedure call or argument"_s);
}

// The picture in `file` at the size the text shows it (a wide one read narrower, never whole);
// a null image for a file that is not a picture.
QImage inlinePicture(const QString& file) {
    PictureFile picture(file);
    QImageReader& reader = picture.reader();
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    // A 1920 x 1080 picture is read at 480 x 270. The height limit is the picture's own, so only
    // the width decides the scale. A format that can't tell its size gives width -1 and is read
    // unscaled.
    if (size.width() > InlineWidth)
        reader.setScaledSize(size.scaled(InlineWidth, size.height(), Qt::KeepAspectRatio));
    // If decoding fails, read() gives a null image too, and Add then embeds the file as a link.
    return reader.read();
}

// The text box shows the picture from its file; the saved text refers to it by that file's URL
// and its shown size, so loading the text again shows it again.
void insertPicture(QTextEdit& editor, const QString& file, const QImage& image) {
    const QUrl url = QUrl::fromLocalFile(file);
    // The image is registered under the same URL that the format below names, so the document
    // draws this scaled copy.
    editor.document()->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat format;
    format.setName(url.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    editor.textCursor().insertImage(format);
}

void insertItem(QTextEdit& editor, const QString& file) {
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QUrl::fromLocalFile(file).toString());
    link.setForeground(editor.palette().link());
    link.setFontUnderline(true);
    QTextCursor cursor = editor.textCursor();
    cursor.insertText(QFileInfo(file).fileName(), link);
    // The space in a plain format ends the link, so text typed after the item doesn't join it.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    editor.setTextCursor(cursor);
}

} // namespace

std::shared_ptr<HostOleObject> HostOleObjects::Add(const QString& key, const QString& sourceDoc) {
    if (sourceDoc.isEmpty() || !QFileInfo(sourceDoc).isFile())
        throw AutomationError(53, u"File not found: "_s + sourceDoc);
    const QImage image = inlinePicture(sourceDoc);
    if (editor_) {
        if (image.isNull())
            insertItem(*editor_, sourceDoc);
        else
            insertPicture(*editor_, sourceDoc, image);
    }
    auto item = std::make_shared<HostOleObject>(
        key, sourceDoc, image.isNull() ? QStringLiteral("Package") : QStringLiteral("Picture"));
    items_.append(item);
    return item;
}

QVariant HostOleObjects::Item(const QVariant& indexOrKey) const {
    // A string is always taken as a key: "2" looks for the key 2, not the second item. Items
    // without a key are reached by position only, and of duplicate keys the first added wins.
    if (indexOrKey.typeId() == QMetaType::QString) {
        for (const auto& item : items_)
            if (!item->Key.isEmpty() &&
                item->Key.compare(indexOrKey.toString(), Qt::CaseInsensitive) == 0)
                return Variant::object(item);
        throw invalidCall();
    }
    const int i = coerceArgument(indexOrKey, VarType::Long).toInt();
    if (i < 1 || i > items_.size())
        throw invalidCall();
    return Variant::object(items_[i - 1]);
}

const InterfaceInfo& HostOleObjects::typeInfo() const {
    static const InterfaceInfo info{
        u"OLEObjects"_s,
        {
            {u"Item"_s,
             MemberKind::Method,
             DispItem,
             {{u"Index"_s, VarType::Variant}},
             VarType::Object},
            {u"Add"_s,
             MemberKind::Method,
             DispAdd,
             {{u"Index"_s, VarType::Variant, {}, false, true},
              {u"Key"_s, VarType::Variant, {}, false, true},
              {u"SourceDoc"_s, VarType::Variant, {}, false, true},
              {u"Class"_s, VarType::Variant, {}, false, true}},
             VarType::Object},
            {u"Count"_s, MemberKind::PropertyGet, DispCount, {}, VarType::Long},
        }};
    return info;
}

QVariant HostOleObjects::invokeMember(const MemberInfo& member, QVariantList& params) {
    // An omitted Key becomes an empty string, which gives an item without a key; an omitted
    // SourceDoc makes Add fail with error 53.
    const auto text = [](const QVariant& v) {
        return Variant::isMissing(v) ? QString() : Variant::text(v);
    };
    switch (member.dispId) {
    case DispItem:
        return Item(params[0]);
    case DispAdd:
        return Variant::object(Add(text(params[1]), text(params[2])));
    default:
        return Count();
    }
}

} // namespace CorvaneVorlan
