// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/Report.h"
#include "shared/QuotedRecordFile.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <mutex>

namespace CorvaneVorlan {

// Writes the volume files of one report run into the Reports folder below its application
// folder, each volume's sections in one system call (no host code runs between the sections of a
// volume, so nothing could see it part-written), and undoes what the run wrote when asked.
//
// The folder is opened once, when the first volume is named, and every file of the run is
// opened, renamed and removed relative to it: a folder or link swapped meanwhile changes nothing.
// A Reports folder that is a symbolic link is followed only when the link belongs to the user
// who runs the report or to root (the rule the kernel applies to links in sticky folders), so a
// link another user planted cannot send the report, or its removals, elsewhere. Volumes are only
// ever opened as regular files, never through a link.
//
// One run at a time writes a report name, across processes: the run holds an exclusive flock on
// the hidden file ".<name>.lock" in the folder from its first volume to its end, and a second run
// of the name fails at once (waiting would hold up a program's user-interface thread, and then
// replace or add to the report just written). The lock file is removed when the run ends.
//
// Appending: the sections are appended to the files of the volume names; undoing them deletes a
// file the run created and cuts an older one back to its old length.
//
// Replacing: each volume is written to a hidden file of its own (".<volume>.<random>.part") in
// the folder, where no reader looks for it. Only when the run has written all it should (or was
// cancelled without deletion after writing a volume) are they renamed onto the volume names, and
// then the earlier report's volumes that the new one does not replace are removed. Undoing, or a
// run that fails, removes the hidden files: the earlier report stays as it was.
//
// Which files are the earlier report's: report "p.htm" of one volume is the file p.htm; a
// report of N volumes (N >= 2) names them p1.htm to pN.htm, and the last section of each links
// the others, ending with the link to volume N ("<A HRef='pN.htm'>Vol N</A>"; the last volume
// ends with volume N-1's). So a file pk.htm is volume k of an earlier report p only when its
// last section ends with a link to volume n of report p whose number fits (n > k, or n = k-1):
// the file p11.htm of report "p1" (it links p12.htm, "Vol 2") or the one-volume report
// p2020.htm (no links) is never taken for a volume of p. p.htm goes unless its last section
// links other volumes (it is then a volume of another report, as x1.htm is volume 1 of "x").
// Only the last few kilobytes of each candidate are read. Anything but a regular file is left
// alone, unless a new volume takes its name.
class VolumeWriter {
public:
    // `name`: the report's file name (ReportJob::normalisedFileName).
    // `outputFolder`: the folder itself to write into instead of Reports (Report::outputFolder).
    VolumeWriter(const QString& applicationPath, const QString& name, Report::Writing writing,
                 const QString& outputFolder = {});
    // A replacement that was not finished leaves nothing of it; the lock is released.
    ~VolumeWriter();
    VolumeWriter(const VolumeWriter&) = delete;
    VolumeWriter& operator=(const VolumeWriter&) = delete;

    // Names volume `volume` (1 for the first) `fileName`; for the first volume the folder is
    // made (one level) and opened and the report's lock taken. False (with failure()) when the
    // folder cannot be made or opened, or another run holds the lock.
    bool open(int volume, const QString& fileName);
    // Writes `sections`, the volume's sections in the record form, as volume `volume` (no
    // sections: nothing, not even an empty file). A volume that could not be written whole is
    // restored (it is missing, not cut short) and failure() says why. Volumes opened before may
    // be written from several threads at once (each volume from one), while the run's thread
    // opens further volumes; `failure`, when given, gets this volume's reason instead.
    bool write(int volume, QByteArrayView sections, QString* failure = nullptr);
    // Undoes this run's writing to volumes `volume` and after, for a run that wrote volumes
    // ahead of the one it was cancelled at.
    void removeWrittenFrom(int volume);
    // Ends a run that is not undone: a replacement puts its volumes in place of the earlier
    // report's. False (with failure()) when that could not be done; the earlier report then
    // stays and nothing of the run does. The earlier report's files are removed by `threads`
    // threads at once: the kernel frees a removed file's pages and blocks outside the folder's
    // lock, which is most of the time a replacement of a large report takes at its end.
    bool finish(int threads = 1);
    // Undoes this run's writing to every volume.
    void removeWritten();

    // The full paths of the volumes the run has on disk, in volume order.
    QStringList volumeFiles() const;
    const QString& failure() const { return failure_; }

private:
    struct Volume {
        int number = 0;
        QString name;
        // Appending: what the file was before this run (only this run's output is removed).
        bool existed = false;
        qint64 size = 0;
        // Replacing: the hidden file the volume is written to until the run is finished; after
        // an exchange it holds the earlier file of the name until that is removed.
        QString temporary;
        bool exchanged = false;
        bool written = false;
    };

    bool openFolder();
    bool lock();
    void unlock();
    QString path(const QString& name) const;
    Volume* find(int volume);
    bool appendVolume(Volume& v, QByteArrayView sections, QString& failure) const;
    bool writeTemporary(Volume& v, QByteArrayView sections, QString& failure) const;
    QString failed(const QString& name, int error) const;
    void restoreFile(const Volume& v) const;
    void removeTemporaries();
    bool moveIntoPlace(Volume& v);
    void moveBack(Volume& v);
    QStringList earlierVolumes() const;
    bool isEarlierVolume(const QString& file, int number) const;

    QString folder_;
    bool ownFolder_ = false;
    QString name_;
    Report::Writing writing_;
    int folderFd_ = -1;
    int lockFd_ = -1;
    QString lockName_;
    // Guards volumes_ (and failure_ while volumes are written): open() adds to it on the run's
    // thread while workers write the volumes opened before.
    mutable std::mutex mutex_;
    QList<Volume> volumes_;
    QHash<int, qsizetype> places_; // where each volume number was last opened in volumes_
    QString failure_;
    bool finished_ = false;
};

} // namespace CorvaneVorlan
