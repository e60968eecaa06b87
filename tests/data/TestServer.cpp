#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace cv {

TestServer::TestServer() {
    const QString state = qEnvironmentVariable("CV_PGSERVER");
    QFile env(QDir(state).filePath("server.env"));
    if (state.isEmpty() || !env.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no PostgreSQL server: run the test through ctest, which starts one";
        return;
    }
    for (const QString& line : QString::fromUtf8(env.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        QString value = line.mid(equals + 1);
        if (value.startsWith(u'\'') && value.endsWith(u'\''))
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(equals);
        if (key == "CV_PG_PORT")
            port_ = value.toInt();
        else if (key == "CV_PG_USER")
            user_ = value;
        else if (key == "CV_PG_PASSWORD")
            password_ = value;
        else if (key == "CV_PG_DATABASE")
            database_ = value;
    }
}

QString TestServer::bracedPassword() const {
    return u'{' + QString(password_).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString TestServer::driverText(const QString& extra) const {
    return QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=%2;"
                          "Uid=%3;Pwd=%4")
               .arg(port_)
               .arg(database_, user_, bracedPassword()) +
           extra;
}

QString TestServer::psql(const QString& sql) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", password_);
    process.setProcessEnvironment(env);
    process.start("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                           QString::number(port_), "-U", user_, "-d", database_, "-c", sql});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

} // namespace cv
