// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcCommandText.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"

#include <QList>

namespace CorvaneVorlan {

namespace {

enum Reading : unsigned {
    BackslashEscapes = 1,
    NestedComments = 2,
    BracketNames = 4,
    BackquoteNames = 8,
    DollarQuotes = 16, // fixed by the server, not tried both ways
};
// Every combination of the four readings below DollarQuotes.
constexpr unsigned ReadingCombinations = 16;

struct Scan {
    qsizetype end = 0;           // after the last character of the first statement
    qsizetype semicolon = -1;    // the ";" that ends it, -1 when none does
    bool moreAfterwards = false; // something other than blanks, comments and ";" follows
};

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The position after a quoted part that starts at `at` and ends with `close`, doubled inside;
// with backslash escapes a backslash takes the next character with it. The end of the text
// when it is not closed.
qsizetype afterQuoted(QStringView sql, qsizetype at, QChar close, bool backslash) {
    for (qsizetype i = at + 1; i < sql.size(); ++i) {
        if (backslash && sql[i] == u'\\') {
            ++i;
        } else if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close)
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

qsizetype afterBlockComment(QStringView sql, qsizetype at, bool nested) {
    int depth = 0;
    for (qsizetype i = at; i + 1 < sql.size(); ++i) {
        if (sql[i] == u'/' && sql[i + 1] == u'*' && (nested || depth == 0)) {
            ++depth;
            ++i;
        } else if (sql[i] == u'*' && sql[i + 1] == u'/') {
            ++i;
            if (--depth == 0)
                return i + 1;
        }
    }
    return sql.size();
}

// A dollar quote's opening tag at `at` ("$$" or "$name$"), or an empty view when there is none
// (a parameter "$1", or "$" inside a name).
QStringView dollarTag(QStringView sql, qsizetype at) {
    if (at > 0 && isNameCharacter(sql[at - 1]))
        return {};
    qsizetype i = at + 1;
    if (i < sql.size() && sql[i].isDigit())
        return {};
    while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
        ++i;
    if (i < sql.size() && sql[i] == u'$')
        return sql.sliced(at, i + 1 - at);
    return {};
}

// Where the part starting at `at` ends when it hides what is in it (a string, a quoted name or
// a comment); -1 when the character at `at` starts no such part.
qsizetype afterHidden(QStringView sql, qsizetype at, unsigned reading) {
    const QChar c = sql[at];
    const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
    const bool backslash = reading & BackslashEscapes;
    if (c == u'\'' || c == u'"')
        return afterQuoted(sql, at, c, backslash);
    if (c == u'`' && (reading & BackquoteNames))
        return afterQuoted(sql, at, c, false);
    if (c == u'[' && (reading & BracketNames))
        return afterQuoted(sql, at, u']', false);
    if (c == u'-' && next == u'-') {
        const qsizetype newline = sql.indexOf(u'\n', at);
        return newline < 0 ? sql.size() : newline + 1;
    }
    if (c == u'/' && next == u'*')
        return afterBlockComment(sql, at, reading & NestedComments);
    if (c == u'$' && (reading & DollarQuotes)) {
        const QStringView tag = dollarTag(sql, at);
        if (!tag.isEmpty()) {
            const qsizetype close = sql.indexOf(tag, at + tag.size());
            return close < 0 ? sql.size() : close + tag.size();
        }
    }
    return -1;
}

bool isComment(QStringView sql, qsizetype at) {
    return sql.sliced(at).startsWith(u"--") || sql.sliced(at).startsWith(u"/*");
}

Scan scan(QStringView sql, unsigned reading) {
    Scan result;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const bool comment = isComment(sql, i);
        if (result.semicolon < 0 && c == u';') {
            result.semicolon = i++;
            continue;
        }
        if (result.semicolon >= 0 && !comment && c != u';') {
            result.moreAfterwards = true;
            return result;
        }
        const qsizetype after = afterHidden(sql, i, reading);
        i = after < 0 ? i + 1 : after;
        if (result.semicolon < 0 && !comment)
            result.end = i;
    }
    return result;
}

struct Word {
    QString text;  // upper-cased
    bool topLevel; // outside parentheses
};

// The words of `sql` (keywords, names and numbers) outside strings, quoted names and comments,
// in order.
QList<Word> words(QStringView sql, unsigned reading) {
    QList<Word> words;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        if (const qsizetype after = afterHidden(sql, i, reading); after >= 0) {
            i = after;
        } else if (!isNameCharacter(sql[i])) {
            if (sql[i] == u'(')
                ++depth;
            else if (sql[i] == u')' && depth > 0)
                --depth;
            ++i;
        } else {
            const qsizetype start = i;
            while (i < sql.size() && isNameCharacter(sql[i]))
                ++i;
            words.append({sql.sliced(start, i - start).toString().toUpper(), depth == 0});
        }
    }
    return words;
}

bool copiesOrUnloads(const QList<Word>& words) {
    if (!words.isEmpty() && words.first().text == QLatin1String("COPY"))
        return true;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == QLatin1String("INTO") &&
            (words[i + 1].text == QLatin1String("OUTFILE") ||
             words[i + 1].text == QLatin1String("DUMPFILE")))
            return true;
    return false;
}

// COPY's direction is its first word outside parentheses (which hold a query or column
// names) that is TO or FROM; its target the word after it.
bool streamsWithTheClient(const QList<Word>& words) {
    if (words.isEmpty() || words.first().text != QLatin1String("COPY"))
        return false;
    for (qsizetype i = 1; i + 1 < words.size(); ++i)
        if (words[i].topLevel &&
            (words[i].text == QLatin1String("TO") || words[i].text == QLatin1String("FROM")))
            return words[i + 1].text == QLatin1String("STDOUT") ||
                   words[i + 1].text == QLatin1String("STDIN");
    return false;
}

// True when `test` holds for the words of any reading of quotes and comments.
bool anyReading(const QString& statement, bool dollarQuotes,
                bool (*test)(const QList<Word>& words)) {
    const unsigned fixed = dollarQuotes ? unsigned{DollarQuotes} : 0u;
    for (unsigned reading = 0; reading < ReadingCombinations; ++reading)
        if (test(words(statement, reading | fixed)))
            return true;
    return false;
}

} // namespace

QString OdbcCommandText::statement(const QString& command, bool dollarQuotes) {
    const unsigned fixed = dollarQuotes ? unsigned{DollarQuotes} : 0u;
    for (unsigned reading = 0; reading < ReadingCombinations; ++reading)
        if (scan(command, reading | fixed).moreAfterwards)
            throw AutomationError(adErrCommand,
                                  QStringLiteral("Only one SQL statement can be run at a time"));
    // The statement as PostgreSQL and the SQL standard read it.
    const Scan standard = scan(command, NestedComments | fixed);
    if (standard.end == 0)
        throw AutomationError(adErrCommand, QStringLiteral("The command text is empty"));
    return command.left(standard.end);
}

bool OdbcCommandText::sendsRowsElsewhere(const QString& statement, bool dollarQuotes) {
    return anyReading(statement, dollarQuotes, copiesOrUnloads);
}

bool OdbcCommandText::copiesWithTheClient(const QString& statement, bool dollarQuotes) {
    return anyReading(statement, dollarQuotes, streamsWithTheClient);
}

} // namespace CorvaneVorlan
