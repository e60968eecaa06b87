// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/WidgetTarget.h"

#include "automation/AutomationError.h"
#include "automation/PictureObject.h"
#include "automation/Variant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace CorvaneVorlan {

namespace {

// The values are indexes into Names: idOfName gives the index and invoke switches on it, so both
// lists must keep the same order.
enum Member { Picture, BackPicture, OleObject, SelText, Text, SelStart };
const char* const Names[] = {"Picture", "BackPicture", "OLEObject", "SelText", "Text", "SelStart"};

// Being noreturn, it can end functions that must give a value, such as textOf and idOfName.
[[noreturn]] void noSuchMember() {
    throw AutomationError(438, QStringLiteral("Object doesn't support this property or method"));
}

QString textOf(QWidget* w) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    noSuchMember();
}

// Inserts at the end: the log moves the caret there (SelStart) before it sets SelText.
void insertText(QWidget* w, QString text) {
    // The log writes host line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Moving the caret also drops a selection, which the insertion would otherwise replace.
        plain->moveCursor(QTextCursor::End);
        plain->insertPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->moveCursor(QTextCursor::End);
        rich->insertPlainText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->end(false);
        // A line edit holds one line, so breaks become spaces and the outer ones go: "Page
        // 1\r\nDone\r\n" is inserted as "Page 1 Done".
        line->insert(text.replace(u'\n', u' ').trimmed());
    } else {
        noSuchMember();
    }
}

} // namespace

int WidgetTarget::idOfName(const QString& name) const {
    // Case does not matter, as is usual in automation: "seltext" gives 3.
    for (int i = 0; i < int(std::size(Names)); ++i)
        if (name.compare(QLatin1String(Names[i]), Qt::CaseInsensitive) == 0)
            return i;
    noSuchMember();
}

QVariant WidgetTarget::invoke(int dispId, InvokeKind kind, QVariantList& args,
                              QList<NamedArgument>&) {
    // The QPointer turns null when the widget is destroyed, so a late call fails like an unknown
    // member instead of reaching a dead widget.
    QWidget* w = widget_.data();
    if (!w)
        noSuchMember();
    // The new value is the last argument; a put without one counts as no put and ends in the error
    // below.
    const bool put = kind == InvokeKind::PropertyPut && !args.isEmpty();
    switch (dispId) {
    case Picture:
    case BackPicture:
        // Both names set the label's one pixmap, so the later put wins.
        if (auto* label = qobject_cast<QLabel*>(w); label && put) {
            label->setPixmap(QPixmap::fromImage(PictureObject::imageOf(args.last())));
            return {};
        }
        break;
    case OleObject:
        if (put) {
            // "*" and the path: the file is embedded; a Qt text widget gets its path.
            QString path = args.last().toString();
            if (path.startsWith(u'*'))
                path.remove(0, 1);
            insertText(w, path);
            return {};
        }
        break;
    case SelText:
        if (put) {
            insertText(w, args.last().toString());
            return {};
        }
        break;
    case Text:
        // Text can only be read; a put falls through to the error.
        if (kind == InvokeKind::PropertyGet)
            return textOf(w);
        break;
    case SelStart:
        if (put) {
            textOf(w); // a text widget only; insertText goes to the end anyway
            return {};
        }
        break;
    }
    // Reached by an unknown id, a kind of call the member does not take, or a picture for a widget
    // that is no label.
    noSuchMember();
}

} // namespace CorvaneVorlan
