// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

#include <optional>

namespace CorvaneVorlan {

namespace {

// Where a password keyword comes first in `text`; -1 when none does. Keywords are found by their
// letters alone, as isPassword() knows them ("{P W D}"). psqlODBC's "pqopt" counts as one: it
// may hold a URI with the password after the user's name.
qsizetype firstPassword(QStringView text) {
    QString letters;
    QList<qsizetype> positions; // of each letter in `text`
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].isLetterOrNumber()) {
            letters += text[i].toUpper();
            positions.append(i);
        }
    qsizetype first = -1;
    for (const char* keyword : {"PWD", "PASSWORD", "PQOPT"}) {
        const qsizetype at = letters.indexOf(QLatin1String(keyword));
        if (at >= 0 && (first < 0 || positions[at] < first))
            first = positions[at];
    }
    return first;
}

// A fault at `at` in `text`. The message quotes the text from there, but never a password: not
// at all when a password keyword comes before the fault (a value cut short by an unbraced ";"
// leaves its rest there), otherwise up to the next password keyword.
AutomationError malformed(const QString& text, qsizetype at) {
    if (firstPassword(QStringView(text).first(at)) >= 0)
        return AutomationError(AutomationError::DataSourceError,
                               QStringLiteral("The connection text is malformed after its "
                                              "password (a value holding \";\" is written in "
                                              "braces or quotes)"));
    QString near = text.mid(at).trimmed();
    if (const qsizetype password = firstPassword(near); password >= 0)
        near = near.left(password) + QStringLiteral("…");
    return AutomationError(
        AutomationError::DataSourceError,
        QStringLiteral("The connection text is malformed near \"%1\"").arg(near));
}

// Reads a value enclosed by text[at] (a quote or "{") up to its closing character, which is
// doubled inside; `at` ends after the closing character.
QString enclosed(const QString& text, qsizetype& at) {
    const QChar close = text[at] == u'{' ? QChar(u'}') : text[at];
    QString value;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != close) {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == close) {
            value += close;
            ++i;
        } else {
            at = i + 1;
            return value;
        }
    }
    throw malformed(text, at);
}

// Reads up to the next ";" or the end; `at` ends after the ";".
QString upToSemicolon(const QString& text, qsizetype& at) {
    const qsizetype end = text.indexOf(u';', at);
    QString part = text.mid(at, end < 0 ? -1 : end - at);
    at = end < 0 ? text.size() : end + 1;
    return part;
}

bool opensEnclosedValue(QChar c) {
    return c == u'"' || c == u'\'' || c == u'{';
}

// A keyword's letters and digits, upper-cased: what it names however it is quoted or spaced
// ("{PWD}", "'Password'"), since some driver may still read it so.
QString keywordName(const QString& keyword) {
    QString name;
    for (const QChar c : keyword)
        if (c.isLetterOrNumber())
            name += c.toUpper();
    return name;
}

// libpq's secrets among its connection keywords (the server's password, the client key's).
bool isLibpqSecret(QStringView keyword) {
    return keyword.compare(u"password", Qt::CaseInsensitive) == 0 ||
           keyword.compare(u"sslpassword", Qt::CaseInsensitive) == 0;
}

struct Span {
    qsizetype start;
    qsizetype end;
};

// `text` with each span replaced by "****", from the last so the earlier keep their places.
QString withSpansHidden(QString text, const QList<Span>& spans) {
    for (auto it = spans.crbegin(); it != spans.crend(); ++it)
        text.replace(it->start, it->end - it->start, QStringLiteral("****"));
    return text;
}

QString percentDecoded(QStringView text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// A libpq connection URI, "postgresql://user:password@host:port/db?password=...&...": the
// password after the user's name (the user part ends at the first "@" before any "/", as libpq
// reads it) and the values of secret parameters are hidden.
QString maskedLibpqUri(const QString& uri, QStringList& secrets) {
    QList<Span> spans;
    const qsizetype authority = uri.indexOf(QLatin1String("://")) + 3;
    qsizetype at = authority;
    while (at < uri.size() && uri[at] != u'@' && uri[at] != u'/')
        ++at;
    if (at < uri.size() && uri[at] == u'@') {
        const qsizetype colon = uri.indexOf(u':', authority);
        if (colon >= 0 && colon < at) {
            spans.append({colon + 1, at});
            secrets.append(percentDecoded(QStringView(uri).sliced(colon + 1, at - colon - 1)));
        }
    }
    const qsizetype query = uri.indexOf(u'?', at);
    for (qsizetype start = query + 1; query >= 0 && start <= uri.size();) {
        qsizetype end = uri.indexOf(u'&', start);
        if (end < 0)
            end = uri.size();
        const QStringView parameter = QStringView(uri).sliced(start, end - start);
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals >= 0 && isLibpqSecret(percentDecoded(parameter.first(equals)))) {
            spans.append({start + equals + 1, end});
            secrets.append(percentDecoded(parameter.sliced(equals + 1)));
        }
        start = end + 1;
    }
    return withSpansHidden(uri, spans);
}

// A libpq connection text as psqlODBC's "pqopt" holds it, with the values of its secrets hidden
// and added to `secrets`; nothing when libpq could not read it. Its pairs, "keyword = value",
// are apart by blanks; a value is in single quotes or runs to the next blank, and a "\" takes
// the next character as it is in either. It may be a URI instead.
std::optional<QString> maskedLibpqText(const QString& info, QStringList& secrets) {
    const QString trimmed = info.trimmed();
    if (trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return maskedLibpqUri(info, secrets);
    QList<Span> spans;
    const qsizetype n = info.size();
    const auto skipBlanks = [&](qsizetype& i) {
        while (i < n && info[i].isSpace())
            ++i;
    };
    qsizetype i = 0;
    for (skipBlanks(i); i < n; skipBlanks(i)) {
        const qsizetype keywordStart = i;
        while (i < n && !info[i].isSpace() && info[i] != u'=')
            ++i;
        const QStringView keyword = QStringView(info).sliced(keywordStart, i - keywordStart);
        skipBlanks(i);
        if (i == n || info[i] != u'=')
            return std::nullopt;
        ++i;
        skipBlanks(i);
        const qsizetype valueStart = i;
        const bool quoted = i < n && info[i] == u'\'';
        if (quoted)
            ++i;
        QString value;
        bool closed = !quoted;
        while (i < n && (quoted || !info[i].isSpace())) {
            if (info[i] == u'\\' && i + 1 < n) {
                value += info[i + 1];
                i += 2;
            } else if (quoted && info[i] == u'\'') {
                ++i;
                closed = true;
                break;
            } else {
                value += info[i++];
            }
        }
        if (!closed)
            return std::nullopt;
        if (isLibpqSecret(keyword)) {
            spans.append({valueStart, i});
            secrets.append(value);
        }
    }
    return withSpansHidden(info, spans);
}

} // namespace

ConnectionText::ConnectionText(const QString& text) : text_(text) {
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            const qsizetype partAt = at;
            if (!upToSemicolon(text, at).trimmed().isEmpty())
                throw malformed(text, partAt);
            continue;
        }
        const QString keyword = text.mid(at, equals - at).trimmed();
        if (keyword.isEmpty())
            throw malformed(text, at);
        at = equals + 1;
        while (at < text.size() && text[at].isSpace())
            ++at;
        const qsizetype start = at;
        QString value;
        if (at < text.size() && opensEnclosedValue(text[at])) {
            value = enclosed(text, at);
            const qsizetype end = at;
            if (!upToSemicolon(text, at).trimmed().isEmpty())
                throw malformed(text, end);
            maskValue(keyword, value, start, end - start);
        } else {
            value = upToSemicolon(text, at).trimmed();
            maskValue(keyword, value, start, value.size());
        }
        pairs_.append({keyword, value});
    }
}

QString ConnectionText::value(const QString& keyword) const {
    for (auto it = pairs_.crbegin(); it != pairs_.crend(); ++it)
        if (it->keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return it->value;
    return {};
}

bool ConnectionText::contains(const QString& keyword) const {
    return std::any_of(pairs_.cbegin(), pairs_.cend(), [&](const Pair& p) {
        return p.keyword.compare(keyword, Qt::CaseInsensitive) == 0;
    });
}

void ConnectionText::maskValue(const QString& keyword, const QString& value, qsizetype start,
                               qsizetype length) {
    const QString hidden = QStringLiteral("****");
    if (isPassword(keyword)) {
        masks_.append({start, length, hidden});
        passwords_.append(value);
        return;
    }
    if (keywordName(keyword) == QLatin1String("PQOPT")) {
        QStringList secrets;
        const std::optional<QString> shown = maskedLibpqText(value, secrets);
        if (!shown) {
            // libpq refuses it; whatever it holds stays unseen.
            masks_.append({start, length, hidden});
            passwords_.append(value);
        } else if (!secrets.isEmpty()) {
            masks_.append(
                {start, length, u'{' + QString(*shown).replace(u'}', QStringLiteral("}}")) + u'}'});
            passwords_.append(secrets);
        }
        return;
    }
    if (keywordName(keyword) != QLatin1String("EXTENDEDPROPERTIES"))
        return;
    try {
        const ConnectionText inner(value);
        if (inner.passwords_.isEmpty())
            return;
        passwords_.append(inner.passwords_);
        masks_.append(
            {start, length, u'"' + inner.masked().replace(u'"', QStringLiteral("\"\"")) + u'"'});
    } catch (const AutomationError&) {
        // Not a connection text: whatever it holds stays unseen.
        masks_.append({start, length, hidden});
    }
}

QString ConnectionText::masked() const {
    QString text = text_;
    // From the last, so that the earlier ones keep their places.
    for (auto it = masks_.crbegin(); it != masks_.crend(); ++it)
        text.replace(it->start, it->length, it->shown);
    return text;
}

bool ConnectionText::readOnly() const {
    if (readOnlyRequired_)
        return true;
    bool read = false;
    bool write = false;
    for (const QString& part : value(QStringLiteral("Mode")).split(u'|')) {
        const QString mode = part.trimmed();
        bool isNumber = false;
        const int bits = mode.toInt(&isNumber);
        if (isNumber) {
            read |= (bits & 1) != 0;
            write |= (bits & 2) != 0;
        } else if (mode.compare(QStringLiteral("Read"), Qt::CaseInsensitive) == 0) {
            read = true;
        } else if (mode.compare(QStringLiteral("Write"), Qt::CaseInsensitive) == 0 ||
                   mode.compare(QStringLiteral("ReadWrite"), Qt::CaseInsensitive) == 0) {
            write = true;
        }
    }
    return read && !write;
}

bool ConnectionText::isPassword(const QString& keyword) {
    const QString name = keywordName(keyword);
    return name == QLatin1String("PWD") || name == QLatin1String("PASSWORD");
}

QString ConnectionText::withoutPasswords(QString message) const {
    const auto isWordCharacter = [&](qsizetype at) {
        return at >= 0 && at < message.size() && message[at].isLetterOrNumber();
    };
    for (const QString& password : passwords_) {
        if (password.isEmpty())
            continue;
        for (qsizetype at = message.indexOf(password); at >= 0;
             at = message.indexOf(password, at + 1)) {
            if (isWordCharacter(at - 1) || isWordCharacter(at + password.size()))
                continue;
            message.replace(at, password.size(), QStringLiteral("****"));
        }
    }
    return message;
}

} // namespace CorvaneVorlan
