// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace CorvaneVorlan {

// Reads a running server's port, user, password and database from the key=value lines of
// server.env, then builds connection texts from them or passes SQL to the server's command-line
// client. The environment variable that names the folder depends on the kind of server. If the
// file cannot be read, the constructor records a test failure and returns, leaving port 0 and
// empty texts for the other methods.
TestServer::TestServer(Kind kind) : kind_(kind) {
    const char* variable = kind == PostgreSql ? "CV_PGSERVER"
                           : kind == MariaDb  ? "CV_MARIADB"
                                              : "CV_SPIDER";
    const QString state = qEnvironmentVariable(variable);
    QFile env(QDir(state).filePath("server.env"));
    // QDir takes an empty path as the current folder, so an unset variable must be ruled out
    // before the file is opened.
    if (state.isEmpty() || !env.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no database server in " << variable
                      << ": run the test through ctest, which starts one";
        return;
    }
    for (const QString& line : QString::fromUtf8(env.readAll()).split(u'\n')) {
        // Only the first "=" divides the line, so a value may contain more of them.
        const qsizetype equals = line.indexOf(u'=');
        QString value = line.mid(equals + 1);
        if (value.startsWith(u'\'') && value.endsWith(u'\''))
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(equals);
        if (key == "CV_DB_PORT")
            port_ = value.toInt();
        else if (key == "CV_DB_USER")
            user_ = value;
        else if (key == "CV_DB_PASSWORD")
            password_ = value;
        else if (key == "CV_DB_DATABASE")
            database_ = value;
    }
}

QString TestServer::bracedPassword() const {
    // A closing brace inside is doubled so that it does not end the value: p}q becomes {p}}q}.
    // `replace` changes its text in place, hence the copy.
    return u'{' + QString(password_).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString TestServer::driverText(const QString& extra) const {
    // The last three texts go in with one `arg` call, so a "%1" inside a password is not taken for
    // a placeholder. `extra` follows directly and must bring its own leading ";".
    return QStringLiteral("Driver={%1};Server=127.0.0.1;Port=%2;Database=%3;Uid=%4;Pwd=%5")
               .arg(kind_ == PostgreSql ? "PostgreSQL Unicode" : "MariaDB Unicode")
               .arg(port_)
               .arg(database_, user_, bracedPassword()) +
           extra;
}

QString TestServer::providerText(const QString& extra) const {
    return QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=%1;Database=%2;Uid=%3;Pwd=%4")
               .arg(port_)
               .arg(database_, user_, bracedPassword()) +
           extra;
}

QString TestServer::query(const QString& sql) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString port = QString::number(port_);
    if (kind_ == PostgreSql) {
        // Through the environment the client gets the password without asking for it.
        env.insert("PGPASSWORD", password_);
        process.setProcessEnvironment(env);
        process.start("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1",
                               "-p", port, "-U", user_, "-d", database_, "-c", sql});
    } else {
        env.insert("MYSQL_PWD", password_);
        process.setProcessEnvironment(env);
        // The client accepts --no-defaults only as its first option.
        process.start("mariadb", {"--no-defaults", "--default-character-set=utf8mb4", "-N", "-B",
                                  "--protocol=tcp", "-h", "127.0.0.1", "-P", port, "-u", user_,
                                  database_, "-e", sql});
    }
    // Waits at most a minute; after that, whatever output has arrived is returned.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

} // namespace CorvaneVorlan
