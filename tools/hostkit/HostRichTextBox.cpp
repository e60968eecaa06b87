// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostRichTextBox.h"

#include "automation/AutomationError.h"
#include "hostkit/HostOleObjects.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Gives automation callers a text box that can load and save files, hold embedded items and be
// edited as a user would. Calls arrive in invokeMember, which deals with the name, the text, the
// files and the item collection and leaves the other members to editing. The collection works on
// the same editor widget, so what it adds appears in the text. Clicks go the other way, from the
// view to the box's openItem.
enum : int {
    DispName = 1,
    DispText = 2,
    DispLoadFile = 3,
    DispSaveFile = 4,
    DispOLEObjects = 5,
    DispLocked = 6,
    DispEnabled = 7,
    DispVisible = 8,
    DispSetFocus = 9,
    DispSelStart = 10,
    DispSelText = 11,
};

// An editable text whose links (the embedded items) open on a click.
class RichTextView : public QTextEdit {
public:
    explicit RichTextView(HostRichTextBox& box) : box_(box) {}

protected:
    // Tab is a character of the text; Ctrl+Tab and Ctrl+Shift+Tab leave the box, as in Qt's
    // and GTK's text editors.
    void keyPressEvent(QKeyEvent* event) override {
        const bool control = event->modifiers() & Qt::ControlModifier;
        // Qt reports Shift+Tab as Key_Backtab on most platforms, so both keys are accepted here
        // and either Backtab or the Shift modifier means backwards.
        if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            const bool back =
                event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(!back); // QTextEdit's own refuses while Tab is text
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The link is looked up before the base class handles the release, so it is the one under
        // the pointer at the moment of the click.
        const QString href = anchorAt(event->position().toPoint());
        QTextEdit::mouseReleaseEvent(event);
        // Only the left button opens an item, and an empty openItem turns opening off. The href is
        // a file URL, so it is turned back into a local path first.
        if (!href.isEmpty() && event->button() == Qt::LeftButton && box_.openItem)
            box_.openItem(QUrl(href).toLocalFile());
    }

private:
    HostRichTextBox& box_;
};

AutomationError fileError(const QString& fileName) {
    return AutomationError(75, u"Path/File access error: "_s + fileName);
}

} // namespace

// objects_ is built from view_, so view_ has to be declared before it in the class: members are
// initialised in declaration order.
HostRichTextBox::HostRichTextBox(const QString& name)
    : Name(name), view_(new RichTextView(*this)),
      objects_(std::make_shared<HostOleObjects>(view_)) {
    view_->setObjectName(name);
    view_->setWindowTitle(name);
    view_->resize(480, 320);
    // The default opener hands the file to the desktop's own application; assigning another
    // function to openItem replaces it.
    openItem = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

HostRichTextBox::~HostRichTextBox() {
    delete view_.data();
}

QWidget* HostRichTextBox::widget() const {
    return view_;
}

QString HostRichTextBox::Text() const {
    // Once the widget is gone the text reads as empty instead of failing.
    return view_ ? view_->toPlainText() : QString();
}

void HostRichTextBox::LoadFile(const QString& fileName, int fileType) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(53, u"File not found: "_s + fileName);
    const QString text = QString::fromUtf8(file.readAll());
    // The file is read as HTML only if the caller asks for rtfRTF and the content looks like
    // markup. A plain "hello" loaded as rtfRTF is therefore shown as plain text, and with any
    // other type the tags of an HTML file appear literally.
    if (fileType == rtfRTF && Qt::mightBeRichText(text))
        view_->setHtml(text);
    else
        view_->setPlainText(text);
}

void HostRichTextBox::SaveFile(const QString& fileName, int fileType) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(fileName);
    // Any type but rtfText writes HTML, the form LoadFile recognises under rtfRTF.
    const QString text = fileType == rtfText ? view_->toPlainText() : view_->toHtml();
    // QFile buffers its writes, so an error such as a full disk may show up only at the flush;
    // checking both reports it to the caller.
    if (file.write(text.toUtf8()) < 0 || !file.flush())
        throw fileError(fileName);
}

const InterfaceInfo& HostRichTextBox::typeInfo() const {
    static const InterfaceInfo info{
        u"RichTextBox"_s,
        {
            {u"Name"_s, MemberKind::PropertyGet, DispName, {}, VarType::String},
            {u"Name"_s, MemberKind::PropertyPut, DispName, {{u"value"_s, VarType::String}}},
            {u"Text"_s, MemberKind::PropertyGet, DispText, {}, VarType::String},
            {u"Text"_s, MemberKind::PropertyPut, DispText, {{u"value"_s, VarType::String}}},
            {u"LoadFile"_s,
             MemberKind::Method,
             DispLoadFile,
             {{u"bstrFilename"_s, VarType::String},
              {u"vFileType"_s, VarType::Long, {}, false, true, 0}}},
            {u"SaveFile"_s,
             MemberKind::Method,
             DispSaveFile,
             {{u"bstrFilename"_s, VarType::String},
              {u"vFlags"_s, VarType::Long, {}, false, true, 0}}},
            {u"OLEObjects"_s, MemberKind::PropertyGet, DispOLEObjects, {}, VarType::Object},
            {u"Locked"_s, MemberKind::PropertyGet, DispLocked, {}, VarType::Boolean},
            {u"Locked"_s, MemberKind::PropertyPut, DispLocked, {{u"value"_s, VarType::Boolean}}},
            {u"Enabled"_s, MemberKind::PropertyGet, DispEnabled, {}, VarType::Boolean},
            {u"Enabled"_s, MemberKind::PropertyPut, DispEnabled, {{u"value"_s, VarType::Boolean}}},
            {u"Visible"_s, MemberKind::PropertyGet, DispVisible, {}, VarType::Boolean},
            {u"Visible"_s, MemberKind::PropertyPut, DispVisible, {{u"value"_s, VarType::Boolean}}},
            {u"SetFocus"_s, MemberKind::Method, DispSetFocus, {}},
            {u"SelStart"_s, MemberKind::PropertyGet, DispSelStart, {}, VarType::Long},
            {u"SelStart"_s, MemberKind::PropertyPut, DispSelStart, {{u"value"_s, VarType::Long}}},
            {u"SelText"_s, MemberKind::PropertyGet, DispSelText, {}, VarType::String},
            {u"SelText"_s, MemberKind::PropertyPut, DispSelText, {{u"value"_s, VarType::String}}},
        }};
    return info;
}

QVariant HostRichTextBox::invokeMember(const MemberInfo& member, QVariantList& params) {
    const bool put = member.kind == MemberKind::PropertyPut;
    switch (member.dispId) {
    case DispName:
        if (put)
            Name = params[0].toString();
        return put ? QVariant() : QVariant(Name);
    case DispText:
        if (put && view_)
            view_->setPlainText(params[0].toString());
        return put ? QVariant() : QVariant(Text());
    case DispLoadFile:
        LoadFile(params[0].toString(), params[1].toInt());
        return {};
    case DispSaveFile:
        SaveFile(params[0].toString(), params[1].toInt());
        return {};
    case DispOLEObjects:
        // Every read returns the same collection, so items added through one reference are seen
        // through the others.
        return Variant::object(objects_);
    default:
        // A get has no parameter, so params[0] is touched only for a put.
        return editing(member.dispId, put, put ? params[0] : QVariant());
    }
}

// What a host (and the control's message log) does to the text as a user would: the caret,
// the selection, and the box's state.
QVariant HostRichTextBox::editing(int dispId, bool put, const QVariant& value) {
    if (!view_)
        throw AutomationError(91, QStringLiteral("Object variable not set"));
    // textCursor() returns a copy: moving it changes nothing on screen until setTextCursor below
    // hands it back.
    QTextCursor cursor = view_->textCursor();
    switch (dispId) {
    case DispLocked:
        if (put)
            view_->setReadOnly(value.toBool());
        return put ? QVariant() : QVariant(view_->isReadOnly());
    case DispEnabled:
        if (put)
            view_->setEnabled(value.toBool());
        return put ? QVariant() : QVariant(view_->isEnabled());
    case DispVisible:
        if (put)
            view_->setVisible(value.toBool());
        // isHidden tells whether the box itself was hidden. isVisible would also be false while
        // the window around it is not shown, so a box set to visible could read back as False.
        return put ? QVariant() : QVariant(!view_->isHidden());
    case DispSetFocus:
        view_->setFocus(Qt::OtherFocusReason);
        return {};
    case DispSelStart:
        if (!put)
            return cursor.selectionStart();
        // characterCount includes the final paragraph separator, so "abc" counts 4 and the last
        // caret position is 3: a put of 10 ends at 3 and one of -5 at 0. setPosition moves the
        // anchor too, which drops any selection.
        cursor.setPosition(qBound(0, value.toInt(), int(view_->document()->characterCount() - 1)));
        break;
    default: // SelText: a put replaces the selection; a line break is CR LF or LF
        // Qt separates paragraphs in selectedText with U+2029, which callers would not recognise
        // as a line break.
        if (!put)
            return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        // Each CR LF becomes one LF first, so "a\r\nb" gives two paragraphs, not three. With
        // nothing selected the text goes in at the caret.
        cursor.insertText(value.toString().replace(QLatin1String("\r\n"), QLatin1String("\n")));
        break;
    }
    // Only puts of SelStart and SelText get here; the caret ends at the new position or after the
    // inserted text.
    view_->setTextCursor(cursor);
    return {};
}

} // namespace CorvaneVorlan
