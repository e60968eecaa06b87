#pragma once

#include "reporter/SectionWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

class Recordset;
struct Report;
struct VolumePlace;

// Writes the volume files of one report run into the Reports folder below its application
// folder, each page of the report as sections of SectionSize records, and undoes what the run
// wrote when asked: a file the run created is deleted, an older one cut back to its old length.
class VolumeWriter {
public:
    // Records per section: fixed, whatever the page size.
    static constexpr int SectionSize = 5;

    // `place` says which volume is being written; it is read as each section is written.
    VolumeWriter(const Report& report, const VolumePlace& place, int volumeCount);

    // Makes the folder and names volume `place.CurPage` `fileName`; false (with failure()) when
    // the folder cannot be made.
    bool open(const QString& fileName);
    // Writes `page` into the volume last opened: the first section headed `heading`, the others
    // "Section" K. A volume that could not be written whole is removed again (it is missing,
    // not cut short) and failure() says why.
    bool write(const Recordset& page, const QString& heading);
    // Closes the last volume written.
    void close();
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

    const Report& report_;
    const VolumePlace& place_;
    std::unique_ptr<SectionWriter> sections_;
    QStringList VolumeFiles_;
    QList<FileBefore> filesBefore_;
    QString failure_;
};

} // namespace cv
