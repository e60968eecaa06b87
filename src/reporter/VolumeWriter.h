#pragma once

#include "shared/QuotedRecordFile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

// Writes the volume files of one report run into the Reports folder below its application
// folder, each volume's sections in one system call (no host code runs between the sections of a
// volume, so nothing could see it part-written), and undoes what the run wrote when asked: a file
// the run created is deleted, an older one cut back to its old length.
class VolumeWriter {
public:
    VolumeWriter(const QString& applicationPath, int volumeCount);

    // Makes the folder and names volume `volume` (1 for the first) `fileName`; false (with
    // failure()) when the folder cannot be made.
    bool open(int volume, const QString& fileName);
    // Appends `sections`, the volume's sections in the record form, to volume `volume` (no
    // sections: nothing, not even an empty file). A volume that could not be written whole is
    // restored (it is missing, not cut short) and failure() says why.
    bool write(int volume, QByteArrayView sections);
    // Undoes this run's writing to every volume.
    void removeWritten();

    // The full paths of the volumes named so far, index 0 for volume 1.
    const QStringList& VolumeFiles() const { return VolumeFiles_; }
    const QString& failure() const { return failure_; }

private:
    struct FileBefore {
        bool existed = false;
        qint64 size = 0;
    };
    void restoreFile(int index);

    QString folder_;
    QStringList VolumeFiles_;
    QList<FileBefore> filesBefore_;
    QuotedRecordFile file_;
    QString failure_;
    bool folderMade_ = false;
};

} // namespace cv
