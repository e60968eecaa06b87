// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/KeystrokeNotation.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

const QHash<QString, QString>& keyNames() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> n;
        for (const char* k : {"ENTER", "ESC", "TAB", "BACKSPACE", "DELETE", "INSERT", "HOME", "END",
                              "PGUP", "PGDN", "UP", "DOWN", "LEFT", "RIGHT"})
            n.insert(QString::fromLatin1(k), QString::fromLatin1(k));
        for (int f = 1; f <= 16; ++f)
            n.insert(QStringLiteral("F%1").arg(f), QStringLiteral("F%1").arg(f));
        n.insert(u"RETURN"_s, u"ENTER"_s);
        n.insert(u"ESCAPE"_s, u"ESC"_s);
        n.insert(u"BS"_s, u"BACKSPACE"_s);
        n.insert(u"BKSP"_s, u"BACKSPACE"_s);
        n.insert(u"DEL"_s, u"DELETE"_s);
        n.insert(u"INS"_s, u"INSERT"_s);
        return n;
    }();
    return names;
}

class Parser {
public:
    explicit Parser(const QString& text) : text_(text) {}

    std::optional<QList<Keystroke>> all() {
        QList<Keystroke> keys;
        // Each successful item consumes at least one character, so this loop ends.
        while (pos_ < text_.size())
            if (!item(0, keys))
                return std::nullopt;
        return keys;
    }

private:
    // One key, one braced key or one group, with the modifiers in front of it.
    bool item(int held, QList<Keystroke>& keys) {
        int mods = held;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == u'+')
                mods |= Keystroke::Shift;
            else if (c == u'^')
                mods |= Keystroke::Control;
            else if (c == u'%')
                mods |= Keystroke::Alt;
            else
                break;
            ++pos_;
        }
        if (pos_ >= text_.size())
            return false;
        const QChar c = text_[pos_++];
        if (c == u'(')
            return group(mods, keys);
        if (c == u'{')
            return braced(mods, keys);
        if (c == u')' || c == u'}')
            return false;
        keys.append({mods, c == u'~' ? QStringLiteral("ENTER") : QString(c)});
        return true;
    }

    bool group(int mods, QList<Keystroke>& keys) {
        while (pos_ < text_.size() && text_[pos_] != u')')
            if (!item(mods, keys))
                return false;
        if (pos_ >= text_.size())
            return false;
        ++pos_;
        return true;
    }

    // After "{": a name or one character (which may itself be "}"), an optional count, "}".
    bool braced(int mods, QList<Keystroke>& keys) {
        // The first character is taken whatever it is, which lets "{}}" name the brace itself;
        // "{TAB 3}" captures "TAB" and "3".
        static const QRegularExpression form(QStringLiteral("(.[^} ]*)(?: (\\d+))?\\}"));
        const auto m = form.match(text_, pos_, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        pos_ = m.capturedEnd();
        const QString name = m.captured(1);
        QString key;
        if (name.size() == 1)
            key = name; // a character of the notation typed as itself
        else if (keyNames().contains(name.toUpper()))
            key = keyNames().value(name.toUpper());
        else
            return false;
        // A count of 0 adds no key yet still parses, as does one too large for an int, which toInt
        // turns into 0.
        const int count = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        for (int i = 0; i < count; ++i)
            keys.append({mods, key});
        return true;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

std::optional<QList<Keystroke>> KeystrokeNotation::parse(const QString& text) {
    return Parser(text).all();
}

} // namespace CorvaneVorlan
