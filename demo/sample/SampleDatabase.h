// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

namespace CorvaneVorlan {

// The demo's SQLite database, made from the SQL script kept in the repository, and the pictures
// its table Test names. Errors throw std::runtime_error with a message for the build log.
class SampleDatabase {
public:
    SampleDatabase() = delete;

    // Runs `sqlFile` (any number of statements) in one transaction on a new database file
    // `dbFile`; an existing file is replaced. On any error the file is removed, so a half-made
    // database is never left behind.
    static void create(const QString& sqlFile, const QString& dbFile);

    // A picture file named in a column of Test, with the first record (by SerialNo) naming it.
    struct Picture {
        QString fileName; // trimmed of blanks, as the report trims it
        qint64 serialNo;
        QString name; // the record's Name
    };
    // The distinct non-blank file names of `column` (Picname1 or Picname2) in order of first
    // use. Throws for a name that is not a plain file name (a folder part, "." or "..").
    static QList<Picture> pictures(const QString& dbFile, const QString& column);
};

} // namespace CorvaneVorlan
