// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// An ADO-style connection text: "Keyword=Value" pairs separated by ";", for example
// "Provider=SQLite; Data Source=/data/sales.db;" or
// "Driver={PostgreSQL Unicode};Server=db;Database=sales;Uid=report;Pwd={a;b}". Keywords compare
// without regard to letter case; blanks around keywords and values, empty pairs and a final ";"
// are ignored. A value holding ";" is written in double or single quotes, a quote inside doubled
// ("a""b" is a"b), or, as ODBC writes it, in braces, a "}" inside doubled ({a}}b} is a}b).
// When a keyword is given twice, the last value counts.
//
// Passwords (the values of "PWD" and "Password", also inside "Extended Properties", whose
// value is a connection text of its own, and inside psqlODBC's "pqopt", a libpq connection text:
// "password" and "sslpassword" there, in single quotes or not, or the password of a
// "postgresql://user:password@host" URI and its query) are secrets: a connection text is shown,
// in messages as anywhere else, only as masked() gives it. These keywords are recognised by
// their letters alone, however they are quoted or spaced ("{PWD}", "'Password'"). A "pqopt" or
// "Extended Properties" value that cannot be read is hidden whole.
class ConnectionText {
public:
    struct Pair {
        QString keyword;
        QString value;
    };

    // Throws AutomationError(DataSourceError) for a pair without "=" or an unclosed quote or
    // brace; the message shows the text near the fault only when no password is in it.
    explicit ConnectionText(const QString& text);

    // The value of a keyword; empty when it is not given.
    QString value(const QString& keyword) const;
    bool contains(const QString& keyword) const;
    // Every pair in the order given (a keyword given twice appears twice).
    const QList<Pair>& pairs() const { return pairs_; }

    // The text as given, each password value (with its quotes or braces) replaced by "****";
    // a "pqopt" that holds one is shown in braces, an "Extended Properties" in double quotes.
    // The one form in which a connection text is ever shown.
    QString masked() const;
    // Every password value given, for taking them out of what others say.
    const QStringList& passwords() const { return passwords_; }
    // `message` with each password given replaced by "****" where it stands apart from the
    // letters and digits around it (a short password does not cut up the words that hold it).
    QString withoutPasswords(QString message) const;
    // True when "Mode" asks for reading only, as ADO's adModeRead: "Read", or a number whose
    // read bit (1) is set and write bit (2) is not. "|"-joined parts combine; the share modes
    // ("Share Deny None" and the like) say nothing about writing.
    bool readOnly() const;
    // Makes readOnly() True whatever "Mode" says: a caller that only ever reads (a report)
    // opens every data source that way.
    void requireReadOnly() { readOnlyRequired_ = true; }

    // True for "PWD" and "Password" in any letter case, quoting or spacing.
    static bool isPassword(const QString& keyword);

private:
    QString text_;
    bool readOnlyRequired_ = false;
    QList<Pair> pairs_;
    struct Mask {
        qsizetype start; // in text_
        qsizetype length;
        QString shown;
    };
    // Records that the value at `start` of `length` characters is a password, or (for
    // "Extended Properties") holds some.
    void maskValue(const QString& keyword, const QString& value, qsizetype start, qsizetype length);

    QList<Mask> masks_;
    QStringList passwords_;
};

} // namespace CorvaneVorlan
