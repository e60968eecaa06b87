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

namespace CorvaneVorlan {

namespace {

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
        const QString href = anchorAt(event->position().toPoint());
        QTextEdit::mouseReleaseEvent(event);
        if (!href.isEmpty() && event->button() == Qt::LeftButton && box_.openItem)
            box_.openItem(QUrl(href).toLocalFile());
    }

private:
    HostRichTextBox& box_;
};

AutomationError fileError(const QString& fileName) {
    return AutomationError(75, "Path/File access error: " + fileName);
}

} // namespace

HostRichTextBox::HostRichTextBox(const QString& name)
    : Name(name), view_(new RichTextView(*this)),
      objects_(std::make_shared<HostOleObjects>(view_)) {
    view_->setObjectName(name);
    view_->setWindowTitle(name);
    view_->resize(480, 320);
    openItem = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

HostRichTextBox::~HostRichTextBox() {
    delete view_.data();
}

QWidget* HostRichTextBox::widget() const {
    return view_;
}

QString HostRichTextBox::Text() const {
    return view_ ? view_->toPlainText() : QString();
}

void HostRichTextBox::LoadFile(const QString& fileName, int fileType) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(53, "File not found: " + fileName);
    const QString text = QString::fromUtf8(file.readAll());
    if (fileType == rtfRTF && Qt::mightBeRichText(text))
        view_->setHtml(text);
    else
        view_->setPlainText(text);
}

void HostRichTextBox::SaveFile(const QString& fileName, int fileType) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(fileName);
    const QString text = fileType == rtfText ? view_->toPlainText() : view_->toHtml();
    if (file.write(text.toUtf8()) < 0 || !file.flush())
        throw fileError(fileName);
}

const InterfaceInfo& HostRichTextBox::typeInfo() const {
    static const InterfaceInfo info{
        "RichTextBox",
        {
            {"Name", MemberKind::PropertyGet, DispName, {}, VarType::String},
            {"Name", MemberKind::PropertyPut, DispName, {{"value", VarType::String}}},
            {"Text", MemberKind::PropertyGet, DispText, {}, VarType::String},
            {"Text", MemberKind::PropertyPut, DispText, {{"value", VarType::String}}},
            {"LoadFile",
             MemberKind::Method,
             DispLoadFile,
             {{"bstrFilename", VarType::String}, {"vFileType", VarType::Long, {}, false, true, 0}}},
            {"SaveFile",
             MemberKind::Method,
             DispSaveFile,
             {{"bstrFilename", VarType::String}, {"vFlags", VarType::Long, {}, false, true, 0}}},
            {"OLEObjects", MemberKind::PropertyGet, DispOLEObjects, {}, VarType::Object},
            {"Locked", MemberKind::PropertyGet, DispLocked, {}, VarType::Boolean},
            {"Locked", MemberKind::PropertyPut, DispLocked, {{"value", VarType::Boolean}}},
            {"Enabled", MemberKind::PropertyGet, DispEnabled, {}, VarType::Boolean},
            {"Enabled", MemberKind::PropertyPut, DispEnabled, {{"value", VarType::Boolean}}},
            {"Visible", MemberKind::PropertyGet, DispVisible, {}, VarType::Boolean},
            {"Visible", MemberKind::PropertyPut, DispVisible, {{"value", VarType::Boolean}}},
            {"SetFocus", MemberKind::Method, DispSetFocus, {}},
            {"SelStart", MemberKind::PropertyGet, DispSelStart, {}, VarType::Long},
            {"SelStart", MemberKind::PropertyPut, DispSelStart, {{"value", VarType::Long}}},
            {"SelText", MemberKind::PropertyGet, DispSelText, {}, VarType::String},
            {"SelText", MemberKind::PropertyPut, DispSelText, {{"value", VarType::String}}},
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
        return Variant::object(objects_);
    default:
        return editing(member.dispId, put, put ? params[0] : QVariant());
    }
}

// What a host (and the control's message log) does to the text as a user would: the caret,
// the selection, and the box's state.
QVariant HostRichTextBox::editing(int dispId, bool put, const QVariant& value) {
    if (!view_)
        throw AutomationError(91, QStringLiteral("Object variable not set"));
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
        return put ? QVariant() : QVariant(!view_->isHidden());
    case DispSetFocus:
        view_->setFocus(Qt::OtherFocusReason);
        return {};
    case DispSelStart:
        if (!put)
            return cursor.selectionStart();
        cursor.setPosition(qBound(0, value.toInt(), int(view_->document()->characterCount() - 1)));
        break;
    default: // SelText: a put replaces the selection; a line break is CR LF or LF
        if (!put)
            return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        cursor.insertText(value.toString().replace(QLatin1String("\r\n"), QLatin1String("\n")));
        break;
    }
    view_->setTextCursor(cursor);
    return {};
}

} // namespace CorvaneVorlan
