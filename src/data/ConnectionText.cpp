#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

namespace cv {

namespace {

// Where a password keyword comes first in `text`; -1 when none does.
qsizetype firstPassword(QStringView text) {
    qsizetype first = -1;
    for (const char* keyword : {"pwd", "password"}) {
        const qsizetype at = text.indexOf(QLatin1String(keyword), 0, Qt::CaseInsensitive);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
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
    const QString part = text.mid(at, end < 0 ? -1 : end - at);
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

} // namespace cv
