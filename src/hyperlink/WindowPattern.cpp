// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/WindowPattern.h"

#include <optional>

namespace CorvaneVorlan {

namespace {

struct ListMatch {
    bool matched = false;
    qsizetype end = 0; // index just after the closing "]"
};

// The list starting at `open` (the "[") against `c`; nullopt when the list is malformed.
std::optional<ListMatch> matchList(const QString& pattern, qsizetype open, QChar c) {
    qsizetype i = open + 1;
    const bool negated = i < pattern.size() && pattern[i] == u'!';
    if (negated)
        ++i;
    bool inList = false;
    for (; i < pattern.size() && pattern[i] != u']'; ++i) {
        const QChar low = pattern[i];
        // "a-z" is a range; a "-" first in the list or right before "]" is itself.
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            const QChar high = pattern[i + 2];
            if (high < low)
                return std::nullopt;
            inList = inList || (c >= low && c <= high);
            i += 2;
        } else {
            inList = inList || c == low;
        }
    }
    if (i >= pattern.size())
        return std::nullopt;
    return ListMatch{inList != negated, i + 1};
}

// Backtracking over "*": the position of the last star and the text position it resumes at.
bool matchFrom(const QString& text, const QString& pattern) {
    qsizetype t = 0, p = 0;
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        bool step = false;
        qsizetype nextP = p + 1;
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == u'*') {
                starP = p++;
                starT = t;
                continue;
            }
            if (pc == u'?') {
                step = true;
            } else if (pc == u'#') {
                step = text[t] >= u'0' && text[t] <= u'9';
            } else if (pc == u'[') {
                const auto list = matchList(pattern, p, text[t]);
                if (!list)
                    return false;
                step = list->matched;
                nextP = list->end;
            } else {
                step = pc == text[t];
            }
        }
        if (step) {
            ++t;
            p = nextP;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool WindowPattern::matches(const QString& text, const QString& pattern) {
    return matchFrom(text, pattern);
}

QString WindowPattern::literal(const QString& text) {
    QString out;
    for (QChar c : text)
        out += QStringLiteral("*?#[").contains(c) ? QStringLiteral("[%1]").arg(c) : QString(c);
    return out;
}

QString WindowPattern::anyCase(const QString& text) {
    QString out;
    for (QChar c : text) {
        // Digits, signs and wildcards have no case pair and go through literal, so "a*" becomes
        // "[aA][*]".
        if (c.toLower() != c.toUpper())
            out += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            out += literal(QString(c));
    }
    return out;
}

} // namespace CorvaneVorlan
