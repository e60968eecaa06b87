#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

namespace cv {

namespace {

AutomationError malformed(const QString& near) {
    return AutomationError(
        AutomationError::DataSourceError,
        QStringLiteral("The connection text is malformed near \"%1\"").arg(near));
}

// Reads a quoted value starting at text[at] (the quote); `at` ends after the closing quote.
QString quoted(const QString& text, qsizetype& at) {
    const QChar quote = text[at];
    QString value;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != quote) {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            ++i;
        } else {
            at = i + 1;
            return value;
        }
    }
    throw malformed(text.mid(at));
}

// Reads up to the next ";" or the end; `at` ends after the ";".
QString upToSemicolon(const QString& text, qsizetype& at) {
    const qsizetype end = text.indexOf(u';', at);
    const QString part = text.mid(at, end < 0 ? -1 : end - at);
    at = end < 0 ? text.size() : end + 1;
    return part;
}

QString readValue(const QString& text, qsizetype& at) {
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at == text.size() || (text[at] != u'"' && text[at] != u'\''))
        return upToSemicolon(text, at).trimmed();
    const QString value = quoted(text, at);
    const QString rest = upToSemicolon(text, at).trimmed();
    if (!rest.isEmpty())
        throw malformed(rest);
    return value;
}

} // namespace

ConnectionText::ConnectionText(const QString& text) {
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            const QString part = upToSemicolon(text, at).trimmed();
            if (!part.isEmpty())
                throw malformed(part);
            continue;
        }
        const QString keyword = text.mid(at, equals - at).trimmed();
        if (keyword.isEmpty())
            throw malformed(text.mid(at).trimmed());
        at = equals + 1;
        pairs_.append({keyword, readValue(text, at)});
    }
}

QString ConnectionText::value(const QString& keyword) const {
    for (auto it = pairs_.crbegin(); it != pairs_.crend(); ++it)
        if (it->keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return it->value;
    return {};
}

} // namespace cv
