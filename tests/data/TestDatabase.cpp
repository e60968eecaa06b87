// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "TestDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

namespace CorvaneVorlan {

// Creates the file with one connection and closes it, then leaves the script to `run`, which opens
// the file anew each time and without the create flag; `dir_` must stay declared before `path_`,
// which is built from it.
TestDatabase::TestDatabase(const char* script) : path_(dir_.filePath("test.db")) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_close(db);
    run(script);
}

void TestDatabase::run(const char* script) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
    // Copied before SQLite's text is freed; the throw waits until the connection is closed too.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message);
}

QString TestDatabase::connectionText() const {
    return QStringLiteral("Provider=SQLite;Data Source=") + path_;
}

} // namespace CorvaneVorlan
