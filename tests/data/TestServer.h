#pragma once

#include <QString>

namespace cv {

// The private PostgreSQL server that ctest starts for the tests that need one
// (tests/support/pgserver.sh; CV_PGSERVER names its state folder, where ODBCSYSINI and ODBCINI
// point as well). Its database "cvtest" holds the tables of tests/data/odbc.
class TestServer {
public:
    // Reads the server's state; a test fails when the server was not started.
    TestServer();

    int port() const { return port_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }
    // The password in braces, as a connection text holds a value with ";" or "}".
    QString bracedPassword() const;
    // "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=...;Database=cvtest;Uid=...;Pwd={...}"
    // and `extra` after it.
    QString driverText(const QString& extra = {}) const;

    // Runs `sql` with psql (not through the code under test) and gives its unaligned output,
    // or what psql said when it failed.
    QString psql(const QString& sql) const;

private:
    int port_ = 0;
    QString user_;
    QString password_;
    QString database_;
};

} // namespace cv
