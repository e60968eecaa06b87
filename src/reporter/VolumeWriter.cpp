#include "reporter/VolumeWriter.h"

#include "data/Recordset.h"
#include "reporter/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cv {

VolumeWriter::VolumeWriter(const Report& report, const VolumePlace& place, int volumeCount)
    : report_(report), place_(place),
      sections_(std::make_unique<SectionWriter>(
          place, report.pictures, report.settings, report.FieldNames,
          report.rows ? SectionWriter::categoriesOf(*report.rows, report.FieldNames)
                      : QStringList(),
          report.summedFields)),
      VolumeFiles_(qMax(volumeCount, 0), QString()), filesBefore_(VolumeFiles_.size()) {}

bool VolumeWriter::open(const QString& fileName) {
    const QString folder = report_.applicationPath + "Reports";
    QDir().mkdir(folder);
    if (!QFileInfo(folder).isDir()) {
        failure_ = QStringLiteral("Cannot create the folder \"%1\"").arg(folder);
        return false;
    }
    const QString path = folder + "/" + fileName;
    const int index = place_.CurPage - 1;
    if (index < 0 || index >= VolumeFiles_.size())
        return true;
    // What the file was before this run, so that only this run's output is ever removed.
    const QFileInfo existing(path);
    filesBefore_[index] = {existing.exists(), existing.exists() ? existing.size() : 0};
    if (existing.exists() && !existing.isSymLink())
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    VolumeFiles_[index] = path;
    return true;
}

bool VolumeWriter::write(const Recordset& page, const QString& heading) {
    const QString path = VolumeFiles_.value(place_.CurPage - 1);
    const int count = page.RecordCount();
    const int SectionCount = count / SectionSize;
    for (int p = 0; p * SectionSize < count; ++p) {
        // Section record sets share the page's stored values instead of copying them.
        const std::shared_ptr<Recordset> section =
            page.copyRecords(p * SectionSize, qMin(SectionSize, count - p * SectionSize));
        if (!sections_->WriteSection(
                path, *section, p > 0 ? QStringLiteral("Section") + QString::number(p) : heading, p,
                SectionCount, report_.TableColour)) {
            failure_ = sections_->failure();
            restoreFile(place_.CurPage - 1);
            return false;
        }
    }
    return true;
}

void VolumeWriter::close() {
    sections_.reset();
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
