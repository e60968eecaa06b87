// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// A private database server that ctest starts for the tests that need one
// (tests/support/pgserver.sh and mariadbserver.sh; CV_PGSERVER or CV_MARIADB names its state
// folder, where ODBCSYSINI points as well). Its database "cvtest" holds the tables of
// tests/data/odbc. SpiderHead is the MariaDB server in front of the shards of
// tests/support/spiderserver.sh (CV_SPIDER), reached as any MariaDB server is.
class TestServer {
public:
    enum Kind { PostgreSql, MariaDb, SpiderHead };

    // Reads the server's state; a test fails when the server was not started.
    explicit TestServer(Kind kind = PostgreSql);

    Kind kind() const { return kind_; }
    int port() const { return port_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }
    // The password in braces, as a connection text holds a value with ";" or "}".
    QString bracedPassword() const;
    // "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=...;Database=cvtest;Uid=...;Pwd={...}"
    // ("MariaDB Unicode" for MariaDB) and `extra` after it.
    QString driverText(const QString& extra = {}) const;
    // The same server through the PostgreSQL provider: "Provider=PostgreSQL;Server=127.0.0.1;
    // Port=...;Database=cvtest;Uid=...;Pwd={...}" and `extra` after it.
    QString providerText(const QString& extra = {}) const;

    // Runs `sql` with the server's own client (psql, mariadb), not through the code under test,
    // and gives its output (values separated by tabs for MariaDB, "|" for PostgreSQL; Null is
    // "NULL" and "" respectively), or what the client said when it failed.
    QString query(const QString& sql) const;

private:
    Kind kind_;
    int port_ = 0;
    QString user_;
    QString password_;
    QString database_;
};

} // namespace CorvaneVorlan
