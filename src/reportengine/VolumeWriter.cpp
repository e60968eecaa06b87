// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumeWriter.h"

#include "platform/RegularFile.h"
#include "reportengine/ReportJob.h"
#include "shared/HtmlText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// How much of the end of a file is read to tell whose volume it is: the last volume link and
// the end of the section, with room for a link to a name of NAME_MAX bytes escaped.
constexpr qint64 TailBytes = 8192;

QByteArray encoded(const QString& name) {
    return QFile::encodeName(name);
}

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A hidden name in the folder for `name` with `suffix`; a name too long to take them gives its
// digest instead.
QString hiddenName(const QString& name, const QString& suffix) {
    QString hidden = u'.' + name + suffix;
    if (encoded(hidden).size() <= NAME_MAX)
        return hidden;
    return u'.' +
           QString::fromLatin1(
               QCryptographicHash::hash(encoded(name), QCryptographicHash::Sha1).toHex()) +
           suffix;
}

// The volume of report `name` that `file` names: 0 for the name itself, k when it is
// ReportJob::volumeFileName(name, k) with k written as volumes are numbered (no leading zeros),
// -1 for any other file.
int volumeNumber(const QString& name, const QString& file) {
    if (file == name)
        return 0;
    const qsizetype at = name.indexOf(name.contains(".htm"_L1) ? u".htm"_s : u".asp"_s);
    if (at < 0 || !file.startsWith(QStringView(name).left(at)))
        return -1;
    qsizetype end = at;
    while (end < file.size() && end - at < 9 && file[end] >= u'0' && file[end] <= u'9')
        ++end;
    bool ok = false;
    const int volume = QStringView(file).mid(at, end - at).toInt(&ok);
    return ok && volume >= 1 && ReportJob::volumeFileName(name, volume) == file ? volume : -1;
}

// The last link of a volume's last section to another volume of its report: its target as
// written and the volume number it shows; number 0 when the section does not end with one. The
// section ends "<A HRef='sales3.htm'>Vol 3</A>...<P>  </P> </BODY></HTML>" and its record's
// closing quote and line break.
struct VolumeLink {
    QByteArray target;
    int number = 0;
};

VolumeLink lastVolumeLink(QByteArrayView tail) {
    static constexpr QByteArrayView Start("<A HRef='");
    static constexpr QByteArrayView Text("'>Vol ");
    static constexpr QByteArrayView LinkEnd("</A>...");
    static constexpr QByteArrayView SectionEnd("</HTML>\"\r\n");
    const qsizetype at = tail.lastIndexOf(Start);
    if (at < 0 || !tail.endsWith(SectionEnd))
        return {};
    const QByteArrayView link = tail.sliced(at + Start.size());
    const qsizetype quote = link.indexOf('\'');
    if (quote < 0 || !link.sliced(quote).startsWith(Text))
        return {};
    QByteArrayView after = link.sliced(quote + Text.size());
    qsizetype digits = 0;
    while (digits < after.size() && digits < 9 && after[digits] >= '0' && after[digits] <= '9')
        ++digits;
    bool ok = false;
    const int number = after.first(digits).toInt(&ok);
    if (!ok || number < 1 || !after.sliced(digits).startsWith(LinkEnd))
        return {};
    return {link.first(quote).toByteArray(), number};
}

// Whether a link's target names `file`: as the section writer writes a name into an attribute,
// or with the name encoded for a URL first.
bool linksTo(const QByteArray& target, const QString& file) {
    return target == HtmlText::escapedAttribute(file).toUtf8() ||
           target == HtmlText::escapedAttribute(QString::fromLatin1(QUrl::toPercentEncoding(file)))
                         .toUtf8();
}

// Opens the Reports folder below `parent`; a symbolic link is followed only when it is the
// user's own or root's. The link is read through a descriptor of the link itself, so the link
// whose owner was checked is the one followed.
int openReportsFolder(int parent, bool& refused) {
    refused = false;
    const int fd = ::openat(parent, "Reports", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (errno != ELOOP && errno != ENOTDIR))
        return fd;
    const int link = ::openat(parent, "Reports", O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0)
        return -1;
    int folder = -1;
    struct stat status {};
    if (::fstat(link, &status) == 0 && S_ISLNK(status.st_mode)) {
        refused = status.st_uid != ::geteuid() && status.st_uid != 0;
        char target[PATH_MAX];
        const ssize_t length = refused ? -1 : ::readlinkat(link, "", target, sizeof target - 1);
        if (length > 0) {
            target[length] = '\0';
            folder = ::openat(parent, target, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
    }
    ::close(link);
    return folder;
}

} // namespace

VolumeWriter::VolumeWriter(const QString& applicationPath, const QString& name,
                           Report::Writing writing, const QString& outputFolder)
    : folder_(outputFolder.isEmpty() ? applicationPath + u"Reports"_s : outputFolder),
      ownFolder_(!outputFolder.isEmpty()), name_(name), writing_(writing) {
    if (ownFolder_ && folder_.size() > 1 && folder_.endsWith(u'/'))
        folder_.chop(1);
}

VolumeWriter::~VolumeWriter() {
    if (writing_ == Report::Writing::Replace && !finished_)
        removeTemporaries();
    unlock();
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

QString VolumeWriter::path(const QString& name) const {
    return folder_ + u'/' + name;
}

QString VolumeWriter::failed(const QString& name, int error) const {
    return QStringLiteral("Cannot write \"%1\": %2").arg(path(name), reason(error));
}

bool VolumeWriter::openFolder() {
    // The caller's own folder is theirs to name: made when missing and followed as it is.
    if (ownFolder_) {
        QDir().mkpath(folder_);
        folderFd_ = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd_ < 0)
            failure_ = QStringLiteral("Cannot create the folder \"%1\"").arg(folder_);
        return folderFd_ >= 0;
    }
    const QString application = folder_.chopped(int(qstrlen("Reports")));
    const int parent = ::open(application.isEmpty() ? "." : encoded(application).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool refused = false;
    if (parent >= 0) {
        ::mkdirat(parent, "Reports", 0777);
        folderFd_ = openReportsFolder(parent, refused);
        ::close(parent);
    }
    if (refused)
        failure_ = QStringLiteral("The Reports folder \"%1\" is a symbolic link of another user; "
                                  "it is not followed")
                       .arg(folder_);
    else if (folderFd_ < 0)
        failure_ = QStringLiteral("Cannot create the folder \"%1\"").arg(folder_);
    return folderFd_ >= 0;
}

// The lock file is removed by the run that ends, while it still holds the lock: a run that
// opened the file before then finds another file (or none) under the name once it gets the
// lock, and takes the lock again on the file there.
bool VolumeWriter::lock() {
    lockName_ = hiddenName(name_, QStringLiteral(".lock"));
    const QString busy =
        QStringLiteral("Another run is writing the report \"%1\"; try again when it has ended")
            .arg(path(name_));
    for (int attempt = 0; attempt < 8; ++attempt) {
        QString error;
        const int fd =
            RegularFile::openAt(folderFd_, lockName_, O_RDONLY | O_CREAT | O_NOFOLLOW, error);
        if (fd < 0) {
            failure_ = QStringLiteral("Cannot lock the report \"%1\": %2").arg(path(name_), error);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            failure_ = error == EWOULDBLOCK ? busy
                                            : QStringLiteral("Cannot lock the report \"%1\": %2")
                                                  .arg(path(name_), reason(error));
            return false;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 &&
            ::fstatat(folderFd_, encoded(lockName_).constData(), &named, AT_SYMLINK_NOFOLLOW) ==
                0 &&
            sameFile(held, named)) {
            lockFd_ = fd;
            return true;
        }
        ::close(fd);
    }
    failure_ = busy;
    return false;
}

void VolumeWriter::unlock() {
    if (lockFd_ < 0)
        return;
    struct stat held {
    }, named{};
    const QByteArray name = encoded(lockName_);
    if (::fstat(lockFd_, &held) == 0 &&
        ::fstatat(folderFd_, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(held, named) && named.st_size == 0)
        ::unlinkat(folderFd_, name.constData(), 0);
    ::close(lockFd_);
    lockFd_ = -1;
}

VolumeWriter::Volume* VolumeWriter::find(int volume) {
    const auto at = places_.constFind(volume);
    return at == places_.cend() ? nullptr : &volumes_[*at];
}

bool VolumeWriter::open(int volume, const QString& fileName) {
    // The folder is made and opened for the first volume; a folder removed during the run fails
    // the next volume's writing, which names the file.
    if (folderFd_ < 0 && !openFolder())
        return false;
    if (lockFd_ < 0 && !lock())
        return false;
    Volume v;
    v.number = volume;
    v.name = fileName;
    if (writing_ == Report::Writing::Append) {
        // What the file was before this run, so that only this run's output is ever removed;
        // one look at the name (a report opens thousands of volumes).
        struct stat existing {};
        v.existed = ::fstatat(folderFd_, encoded(fileName).constData(), &existing,
                              AT_SYMLINK_NOFOLLOW) == 0;
        v.size = v.existed ? qint64(existing.st_size) : 0;
        if (v.existed && S_ISREG(existing.st_mode) && !(existing.st_mode & S_IWUSR)) {
            const int fd = ::openat(folderFd_, encoded(fileName).constData(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            struct stat own {};
            if (fd >= 0 && ::fstat(fd, &own) == 0 && S_ISREG(own.st_mode))
                ::fchmod(fd, own.st_mode | S_IWUSR);
            if (fd >= 0)
                ::close(fd);
        }
    }
    const std::lock_guard lock(mutex_);
    places_.insert(volume, volumes_.size()); // a volume opened again is its last opening
    volumes_.append(v);
    return true;
}

// The volume is looked up and marked under the lock, and written outside it: workers write
// volumes side by side. Only the thread that writes a volume changes its entry meanwhile.
bool VolumeWriter::write(int volume, QByteArrayView sections, QString* failure) {
    // A page without records has no sections, and its volume is not made.
    Volume v;
    {
        const std::lock_guard lock(mutex_);
        const Volume* found = find(volume);
        if (sections.isEmpty() || !found)
            return true;
        v = *found;
    }
    QString why;
    const bool written = writing_ == Report::Writing::Append ? appendVolume(v, sections, why)
                                                             : writeTemporary(v, sections, why);
    const std::lock_guard lock(mutex_);
    Volume* entry = find(volume);
    entry->temporary = v.temporary;
    entry->written = written;
    if (written)
        return true;
    if (failure)
        *failure = why;
    else
        failure_ = why;
    return false;
}

bool VolumeWriter::appendVolume(Volume& v, QByteArrayView sections, QString& failure) const {
    QuotedRecordFile file;
    const bool written = file.open(folderFd_, v.name) && file.appendRecords(sections);
    file.close();
    if (!written) {
        failure = QStringLiteral("Cannot write \"%1\": %2").arg(path(v.name), file.errorString());
        restoreFile(v);
    }
    return written;
}

// The hidden file is made anew (O_EXCL: never a file that was there, never through a link). A
// folder where the volume goes, or a name too long, fails the volume as it does when appending.
bool VolumeWriter::writeTemporary(Volume& v, QByteArrayView sections, QString& failure) const {
    struct stat existing {};
    if (::fstatat(folderFd_, encoded(v.name).constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            failure = failed(v.name, EISDIR);
            return false;
        }
    } else if (errno == ENAMETOOLONG) {
        failure = failed(v.name, errno);
        return false;
    }
    int fd = -1;
    while (fd < 0) {
        v.temporary = hiddenName(
            v.name, QStringLiteral(".%1.part")
                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        fd = ::openat(folderFd_, encoded(v.temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            v.temporary.clear();
            failure = failed(v.name, error);
            return false;
        }
    }
    ::close(fd);
    QuotedRecordFile file;
    const bool written = file.open(folderFd_, v.temporary) && file.appendRecords(sections);
    file.close();
    if (!written) {
        failure = QStringLiteral("Cannot write \"%1\": %2").arg(path(v.name), file.errorString());
        ::unlinkat(folderFd_, encoded(v.temporary).constData(), 0);
        v.temporary.clear();
    }
    return written;
}

void VolumeWriter::removeWrittenFrom(int volume) {
    const std::lock_guard lock(mutex_);
    for (Volume& v : volumes_) {
        if (v.number < volume)
            continue;
        if (writing_ == Report::Writing::Replace && !v.temporary.isEmpty())
            ::unlinkat(folderFd_, encoded(v.temporary).constData(), 0);
        else if (writing_ == Report::Writing::Append && v.written)
            restoreFile(v);
        v.temporary.clear();
        v.written = false;
    }
}

void VolumeWriter::removeWritten() {
    if (writing_ == Report::Writing::Replace) {
        removeTemporaries();
        return;
    }
    for (Volume& v : volumes_) {
        if (v.written)
            restoreFile(v);
        v.written = false;
    }
}

// Only a regular file was ever written to: a link or anything else under the name is left alone.
void VolumeWriter::restoreFile(const Volume& v) const {
    const QByteArray name = encoded(v.name);
    struct stat status {};
    if (::fstatat(folderFd_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
        return;
    if (!v.existed) {
        ::unlinkat(folderFd_, name.constData(), 0);
        return;
    }
    const int fd =
        ::openat(folderFd_, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Best effort, as the rest of the undoing: the run has failed already and says so.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, v.size);
    }
    ::close(fd);
}

void VolumeWriter::removeTemporaries() {
    for (Volume& v : volumes_) {
        if (!v.temporary.isEmpty())
            ::unlinkat(folderFd_, encoded(v.temporary).constData(), 0);
        v.temporary.clear();
        v.written = false;
    }
}

namespace {

// Removes the files `names` of the folder `folderFd`, best effort, on up to `threads` threads
// (one for every 32 files at most).
void removeFiles(int folderFd, const QList<QByteArray>& names, int threads) {
    std::atomic<qsizetype> next{0};
    const auto remove = [&] {
        for (qsizetype i = next++; i < names.size(); i = next++)
            ::unlinkat(folderFd, names[i].constData(), 0);
    };
    const auto helpers = std::clamp<qsizetype>(names.size() / 32, 1, std::max(threads, 1)) - 1;
    std::vector<std::thread> pool;
    pool.reserve(size_t(helpers));
    for (qsizetype i = 0; i < helpers; ++i)
        pool.emplace_back(remove);
    remove();
    for (std::thread& t : pool)
        t.join();
}

} // namespace

bool VolumeWriter::finish(int threads) {
    const bool done = finished_;
    finished_ = true;
    if (writing_ == Report::Writing::Append || done)
        return true;
    // A run cancelled before its first volume has nothing to put in the earlier report's place.
    if (std::none_of(volumes_.cbegin(), volumes_.cend(), [](const Volume& v) { return v.written; }))
        return true;
    const QStringList earlier = earlierVolumes();
    QSet<QString> placed;
    for (Volume& v : volumes_) {
        if (!v.written)
            continue;
        if (moveIntoPlace(v)) {
            placed.insert(v.name);
            continue;
        }
        failure_ = QStringLiteral("Cannot replace \"%1\": %2").arg(path(v.name), reason(errno));
        for (Volume& back : volumes_) {
            if (&back == &v)
                break;
            if (back.written)
                moveBack(back);
        }
        removeTemporaries();
        return false;
    }
    QList<QByteArray> removed;
    for (const QString& file : earlier)
        if (!placed.contains(file))
            removed << encoded(file);
    for (Volume& v : volumes_) {
        if (v.exchanged)
            removed << encoded(v.temporary);
        v.temporary.clear();
    }
    removeFiles(folderFd_, removed, threads);
    return true;
}

// The new volume and an earlier file of its name change places, so that the earlier one can
// come back until the run is finished; a file system that cannot exchange names renames over it.
bool VolumeWriter::moveIntoPlace(Volume& v) {
    const QByteArray from = encoded(v.temporary);
    const QByteArray to = encoded(v.name);
    // A name with no file yet (a new report, or one that grew) takes the volume in one call; a
    // name with a file exchanges it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::renameat2(folderFd_, from.constData(), folderFd_, to.constData(), RENAME_NOREPLACE) ==
            0)
            return true;
        if (errno == EEXIST) {
            if (::renameat2(folderFd_, from.constData(), folderFd_, to.constData(),
                            RENAME_EXCHANGE) == 0) {
                v.exchanged = true;
                struct stat earlier {};
                if (::fstatat(folderFd_, from.constData(), &earlier, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISDIR(earlier.st_mode))
                    return true;
                // A folder came under the name since the volume was written: it stays.
                moveBack(v);
                errno = EISDIR;
                return false;
            }
            if (errno == ENOENT)
                continue; // the file went meanwhile
        }
        if (errno == EINVAL)
            return ::renameat(folderFd_, from.constData(), folderFd_, to.constData()) == 0;
        return false;
    }
    return false;
}

void VolumeWriter::moveBack(Volume& v) {
    const QByteArray from = encoded(v.temporary);
    const QByteArray to = encoded(v.name);
    if (v.exchanged)
        ::renameat2(folderFd_, from.constData(), folderFd_, to.constData(), RENAME_EXCHANGE);
    else
        ::renameat(folderFd_, to.constData(), folderFd_, from.constData());
    v.exchanged = false;
}

QStringList VolumeWriter::earlierVolumes() const {
    QStringList found;
    const int fd = ::openat(folderFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!folder) {
        if (fd >= 0)
            ::close(fd);
        return found;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const QString file = QFile::decodeName(entry->d_name);
        const int number = volumeNumber(name_, file);
        if (number >= 0 && isEarlierVolume(file, number))
            found << file;
    }
    ::closedir(folder);
    return found;
}

bool VolumeWriter::isEarlierVolume(const QString& file, int number) const {
    QString error;
    const int fd = RegularFile::openAt(folderFd_, file, O_RDONLY | O_NOFOLLOW, error);
    if (fd < 0)
        return false;
    struct stat status {};
    QByteArray tail;
    if (::fstat(fd, &status) == 0) {
        const qint64 start = qMax<qint64>(0, status.st_size - TailBytes);
        tail.resize(qsizetype(status.st_size - start));
        qsizetype got = 0;
        while (got < tail.size()) {
            const ssize_t n =
                ::pread(fd, tail.data() + got, size_t(tail.size() - got), off_t(start + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        tail.truncate(got);
    }
    ::close(fd);
    const VolumeLink link = lastVolumeLink(tail);
    if (number == 0)
        return link.number == 0;
    return link.number >= 1 && (link.number > number || link.number == number - 1) &&
           linksTo(link.target, ReportJob::volumeFileName(name_, link.number));
}

QStringList VolumeWriter::volumeFiles() const {
    QStringList files;
    for (const Volume& v : volumes_)
        if (v.written)
            files << path(v.name);
    return files;
}

} // namespace CorvaneVorlan
