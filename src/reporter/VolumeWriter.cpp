#include "reporter/VolumeWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace cv {

VolumeWriter::VolumeWriter(const QString& applicationPath, int volumeCount)
    : folder_(applicationPath + "Reports"), VolumeFiles_(qMax(volumeCount, 0), QString()),
      filesBefore_(VolumeFiles_.size()) {}

bool VolumeWriter::open(int volume, const QString& fileName) {
    // The folder is made for the first volume; a folder removed during the run fails the next
    // volume's writing, which names the file.
    if (!folderMade_) {
        QDir().mkdir(folder_);
        if (!QFileInfo(folder_).isDir()) {
            failure_ = QStringLiteral("Cannot create the folder \"%1\"").arg(folder_);
            return false;
        }
        folderMade_ = true;
    }
    const QString path = folder_ + "/" + fileName;
    const int index = volume - 1;
    if (index < 0 || index >= VolumeFiles_.size())
        return true;
    // What the file was before this run, so that only this run's output is ever removed; one
    // look at the path (a report opens thousands of volumes).
    struct stat existing {};
    const bool existed = ::lstat(QFile::encodeName(path).constData(), &existing) == 0;
    filesBefore_[index] = {existed, existed ? qint64(existing.st_size) : 0};
    if (existed && !S_ISLNK(existing.st_mode) && !(existing.st_mode & S_IWUSR))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    VolumeFiles_[index] = path;
    return true;
}

bool VolumeWriter::write(int volume, QByteArrayView sections) {
    // A page without records has no sections, and its volume is not made.
    if (sections.isEmpty())
        return true;
    const QString path = VolumeFiles_.value(volume - 1);
    const bool written = file_.open(path) && file_.appendRecords(sections);
    file_.close();
    if (!written) {
        failure_ = QStringLiteral("Cannot write \"%1\": %2").arg(path, file_.errorString());
        restoreFile(volume - 1);
    }
    return written;
}

void VolumeWriter::removeWritten() {
    for (int i = 0; i < VolumeFiles_.size(); ++i)
        restoreFile(i);
}

// Only a regular file was ever written to: a link or anything else at the path is left alone.
void VolumeWriter::restoreFile(int index) {
    const QString path = VolumeFiles_.value(index);
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return;
    if (filesBefore_[index].existed)
        QFile(path).resize(filesBefore_[index].size);
    else
        QFile::remove(path);
}

} // namespace cv
