// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/MessageLog.h"

#include "automation/Dispatch.h"
#include "reportengine/ValueText.h"
#include "shared/ControlThreadState.h"
#include "shared/HtmlText.h"
#include "shared/QuotedRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvaneVorlan {

namespace {

const QString LogFileName = QStringLiteral("CvMessages.htm");

// A missing folder is made one level at a time, so an application folder that does not exist is
// not conjured up by the log.
void ensureFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

// Makes a read-only log writable again, then archives it when it is too long. The log is removed
// only once the archive copy exists: when copying fails the new entry goes to the old log.
// The log is copied to a temporary file beside the archive, which is renamed over it once
// complete: an earlier archive of the same day stays until its replacement is whole, and a copy
// that fails (a full disk) leaves the archive and the log as they were.
// The temporary file is made for its owner alone (0600); the archive gets the log's mode, as
// the log had it, before it takes the archive's name.
void rollOver(const QString& logFile) {
    QFile log(logFile);
    struct stat found {};
    const bool known = ::stat(QFile::encodeName(logFile).constData(), &found) == 0;
    log.setPermissions(log.permissions() | QFileDevice::WriteOwner);
    const QFileInfo info(logFile);
    if (info.size() <= MessageLog::RollOverSize)
        return;
    const QString archive =
        info.path() + u'/' + MessageLog::archiveName(info.lastModified().date());
    QTemporaryFile copy(archive + QStringLiteral(".XXXXXX"));
    if (!log.open(QIODevice::ReadOnly) || !copy.open())
        return;
    char buffer[65536];
    for (qint64 n; (n = log.read(buffer, sizeof buffer)) > 0;)
        if (copy.write(buffer, n) != n)
            return;
    if (!copy.flush() || (known && ::fchmod(copy.handle(), found.st_mode & 0777) != 0) ||
        ::fsync(copy.handle()) != 0 ||
        std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(archive).constData()) != 0)
        return;
    copy.setAutoRemove(false);
    QFile::remove(logFile);
}

// Processes that log into one folder take turns: a roll-over and an append never run at the
// same time, so no entry is written to a log that is being archived. An advisory lock on a
// file of its own, which roll-overs never move.
class LogLock {
public:
    explicit LogLock(const QString& logFolder)
        : fd_(::open(QFile::encodeName(logFolder + QStringLiteral("/.CvMessages.lock")).constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)) {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~LogLock() {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;

private:
    int fd_;
};

// A text control member access whose failure is skipped.
void tryAccess(const std::function<void()>& access) {
    try {
        access();
    } catch (const std::exception&) {
    }
}

void appendToTextControl(Dispatch& box, const QString& message) {
    QVariant locked;
    QVariant enabled;
    tryAccess([&] { locked = box.get(QStringLiteral("Locked")); });
    tryAccess([&] { enabled = box.get(QStringLiteral("Enabled")); });
    tryAccess([&] { box.put(QStringLiteral("Locked"), false); });
    tryAccess([&] { box.put(QStringLiteral("Enabled"), true); });
    bool visible = false;
    tryAccess([&] { visible = box.get(QStringLiteral("Visible")).toBool(); });
    if (visible) {
        tryAccess([&] { box.call(QStringLiteral("SetFocus")); });
        tryAccess([&] {
            box.put(QStringLiteral("SelStart"), box.get(QStringLiteral("Text")).toString().size());
        });
    }
    tryAccess([&] { box.put(QStringLiteral("SelText"), QStringLiteral("\r\n") + message); });
    if (locked.isValid())
        tryAccess([&] { box.put(QStringLiteral("Locked"), locked); });
    if (enabled.isValid())
        tryAccess([&] { box.put(QStringLiteral("Enabled"), enabled); });
}

} // namespace

void MessageLog::LogMessage(const QString& applicationPath, const QVariant& strMessage,
                            const DispatchPtr& TextHandlingBox) {
    const QString message = Variant::text(strMessage);
    QString ignored; // the host is never told
    writeEntry(applicationPath, message, ignored);
    if (TextHandlingBox)
        appendToTextControl(*TextHandlingBox, message);
}

bool MessageLog::writeEntry(const QString& applicationPath, const QString& message,
                            QString& error) {
    const QString logFolder = applicationPath + QStringLiteral("Reports/Log");
    ensureFolder(applicationPath + QStringLiteral("Reports"));
    ensureFolder(logFolder);
    const QString log = logFile(applicationPath);
    const LogLock lock(logFolder);
    if (QFileInfo::exists(log))
        rollOver(log);
    return QuotedRecord::append(log,
                                entryText(ControlThreadState::forThread().DeveloperCompanyName,
                                          QDateTime::currentDateTime(), message),
                                error);
}

QString MessageLog::logFile(const QString& applicationPath) {
    return applicationPath + QStringLiteral("Reports/Log/") + LogFileName;
}

QString MessageLog::archiveName(const QDate& modified) {
    return QStringLiteral("CvMessages_Of_%1_%2_%3.htm")
        .arg(modified.month())
        .arg(modified.day())
        .arg(modified.year());
}

QString MessageLog::entryText(const QString& companyName, const QDateTime& now,
                              const QString& message) {
    // Each entry declares its bytes UTF-8, as report sections do: a log served without a
    // character set is otherwise read as windows-1252. An entry stays one record of its own.
    return QStringLiteral("<HTML><HEAD><META CHARSET=\"utf-8\"><TITLE>") + companyName +
           QStringLiteral(" : Appended CvVorlan Message Log </TITLE></HEAD><BODY><H2> At ") +
           ValueText::of(now) + QStringLiteral(" </H2>") + QStringLiteral("<P> ") +
           HtmlText::TextToHtml(message) + QStringLiteral(" </P>") +
           QStringLiteral("</BODY></HTML>");
}

} // namespace CorvaneVorlan
