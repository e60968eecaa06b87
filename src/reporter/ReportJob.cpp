#include "reporter/ReportJob.h"

#include "data/Recordset.h"
#include "reporter/ReportDisplay.h"
#include "reporter/VolumeWriter.h"
#include "shared/Blanks.h"
#include "shared/FileNames.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace cv {

ReportJob::ReportJob(Report report) : report_(std::move(report)) {}

ReportJob::~ReportJob() = default;

QString ReportJob::normalisedFileName(const QString& typed, bool automatic) {
    QString name = Blanks::trimmed(typed);
    // A typed path is cut to its name: volumes are always written into the Reports folder.
    if (name.contains(':') || name.contains('\\') || name.contains('/'))
        name = FileNames::justFileName(name);
    if (name.contains(' '))
        name = FileNames::ShortFileName(name);
    // Case-sensitive on purpose: a name upper-cased above gets a second ".htm", as it always has.
    if (!name.contains(".htm") && !name.contains(".asp"))
        name += ".htm";
    if (name.isEmpty() || name == ".htm") {
        if (!automatic)
            return {};
        name = "CvReport.htm";
    }
    return name.toLower();
}

QString ReportJob::volumeFileName(const QString& name, int volume) {
    QString result = name;
    const QString number = QString::number(volume);
    if (name.contains(".htm"))
        return result.replace(".htm", number + ".htm");
    if (name.contains(".asp"))
        return result.replace(".asp", number + ".asp");
    return result;
}

ReportJob::Refusal ReportJob::refusal(const Report& report) {
    if (report.FieldNames.isEmpty())
        return Refusal::NoOutputFields;
    if (normalisedFileName(report.fileName, report.automatic).isEmpty())
        return Refusal::NoFileName;
    if (report.FieldNames.count() > MaxOutputFields)
        return Refusal::TooManyFields;
    return Refusal::None;
}

// The date line under a volume's heading: the report date in the system's long form, after
// the time of an automatic run; the title again when no date is wanted.
QString ReportJob::dateLine(const QString& title) const {
    if (!report_.insertDate)
        return title;
    QString line = QLocale::system().toString(report_.date, QLocale::LongFormat) + " <Br> ";
    if (report_.automatic)
        line = QLocale::system().toString(QTime::currentTime(), "hh:mm:ss AP") + " of " + line;
    return line;
}

QString ReportJob::heading(int volume, const QString& title, const QString& date) const {
    return QStringLiteral("Vol %1 of %2<Br>%3").arg(volume).arg(title, date);
}

bool ReportJob::run(Progress& progress) {
    failure_.clear();
    VolumeFiles_.clear();
    if (refusal(report_) != Refusal::None)
        return true;
    progress_ = &progress;
    QString title = Blanks::trimmed(report_.title);
    if (title.isEmpty())
        title = " Records ";
    const QString name = normalisedFileName(report_.fileName, report_.automatic);
    clock_.start();
    status_ = {};

    const Pagination pages = paginate(report_);
    const QString date = dateLine(title);
    place_.CumTotalRecs = report_.CumTotalRecs;
    VolumeWriter writer(report_, place_, pages.TotalPage);
    if (report_.pages == Report::Pages::All) {
        place_.TotalPage = pages.TotalPage;
        for (int i = 1; i <= pages.TotalPage && !status_.CancelReport; ++i) {
            place_.CurPage = i;
            writeVolume(writer, pages.TotalPage > 1 ? volumeFileName(name, i) : name,
                        heading(i, title, date), pageRows(*report_.rows, pages, i));
        }
    } else {
        // The page alone is a report of one volume under the page's own number.
        place_.TotalPage = place_.CurPage = 1;
        writeVolume(writer, name, heading(report_.currentPage, title, date),
                    report_.rows ? pageRows(*report_.rows, pages, report_.currentPage) : nullptr);
    }
    writer.close(); // the last volume is closed before anything is cut back or shown

    const bool deleted = status_.CancelReport && status_.DeletePagesOnCancel;
    if (deleted)
        writer.removeWritten();
    if (!failure_.isEmpty()) {
        status_.ElapsedSeconds = int(std::lround(clock_.elapsed() / 1000.0));
        progress.failed(failure_, status_);
    } else if (!deleted) {
        VolumeFiles_ = writer.VolumeFiles();
        ReportDisplay::DisplayAndPrint(VolumeFiles_, report_.showInBrowser, report_.print);
    }
    progress_ = nullptr;
    return failure_.isEmpty();
}

// One volume: status reports while its sections are prepared (a cancel there abandons the
// volume before anything of it is written), then its sections.
void ReportJob::writeVolume(VolumeWriter& writer, const QString& fileName, const QString& heading,
                            const std::shared_ptr<Recordset>& page) {
    place_.NumRecsOnPage = page ? page->RecordCount() : 0;
    if (!writer.open(fileName)) {
        failure_ = writer.failure();
        status_.CancelReport = true;
        return;
    }
    for (int p = 0; p <= place_.NumRecsOnPage / VolumeWriter::SectionSize; ++p) {
        statusReport();
        if (status_.CancelReport)
            return;
    }
    if (page && !writer.write(*page, heading)) {
        failure_ = writer.failure();
        status_.CancelReport = true;
    }
}

void ReportJob::statusReport() {
    QCoreApplication::processEvents();
    status_.TotalPage = place_.TotalPage;
    status_.CurPage = place_.CurPage;
    status_.ElapsedSeconds = int(std::lround(clock_.elapsed() / 1000.0));
    progress_->report(status_);
}

} // namespace cv
