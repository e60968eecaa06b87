#include "reporter/ReportGenerator.h"

#include "automation/CvVorlanTypeLib.h"
#include "automation/Dispatch.h"
#include "data/Recordset.h"
#include "platform/PlatformServices.h"
#include "reporter/ReportDisplay.h"
#include "reporter/ReportSession.h"
#include "reporter/SectionWriter.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"
#include "shared/Blanks.h"
#include "shared/ControlShared.h"
#include "shared/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace cv {

ReportGenerator::ReportGenerator(VorlanReportForm& form)
    : form_(form), session_(form.session()), run_(session_.run) {}

ReportGenerator::~ReportGenerator() = default;

QString ReportGenerator::normalisedFileName(const QString& typed, bool automatic) {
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

QString ReportGenerator::volumeFileName(const QString& name, int volume) {
    QString result = name;
    const QString number = QString::number(volume);
    if (name.contains(".htm"))
        return result.replace(".htm", number + ".htm");
    if (name.contains(".asp"))
        return result.replace(".asp", number + ".asp");
    return result;
}

// The date line under a volume's heading: the report date in the system's long form, after
// the time of an automatic run; the title again when no date is wanted.
QString ReportGenerator::dateLine(const QString& title) const {
    if (!form_.chkInsert)
        return title;
    QString line = QLocale::system().toString(form_.dtpInsert, QLocale::LongFormat) + " <Br> ";
    if (run_.AutoReport)
        line = QLocale::system().toString(QTime::currentTime(), "hh:mm:ss AP") + " of " + line;
    return line;
}

void ReportGenerator::cmdGenerate_Click() {
    focusRequest_.clear();
    failure_.clear();
    ReportRunState& run = run_;
    if (form_.lstOutput.isEmpty()) {
        focusRequest_ = "lstOutput";
        return;
    }
    QString title = Blanks::trimmed(form_.txtTitle);
    if (title.isEmpty())
        title = " Records ";
    const QString name = normalisedFileName(form_.txtFileName, run.AutoReport);
    if (name.isEmpty()) {
        focusRequest_ = "txtFileName";
        return;
    }
    if (form_.lstOutput.count() > MaxOutputFields) {
        PlatformServices::current().messages->showMessage(
            "Too many fields!", QString::fromLatin1(CvVorlanTypeLib::LibraryName),
            MessagePresenter::NoIcon);
        return;
    }

    form_.Frame1Visible = form_.Frame2Visible = false;
    clock_.start();
    ElapsedSeconds = 0;
    CancelReport = DeletePagesOnCancel = false;
    form_.Frame3Visible = true;
    form_.chkCancel = form_.chkDeleteOnCancel = 0;
    form_.showStatus({});

    const QStringList FieldNames = form_.lstOutput.texts();
    const auto records = std::dynamic_pointer_cast<Recordset>(session_.ReportRecordset);
    VorlanAdvancedSet& advanced = session_.advancedForm();
    writer_ = std::make_unique<SectionWriter>(
        run, session_.settings, FieldNames,
        records ? SectionWriter::categoriesOf(*records, FieldNames) : QStringList(),
        advanced.lstFields.tickedTexts());
    const QString date = dateLine(title);
    const int savedPage = run.CurPage;
    VolumeFiles_ = QStringList(qMax(run.TotalPage, 0), QString());
    filesBefore_ = QList<FileBefore>(VolumeFiles_.size());

    if (advanced.OptPages == 0) {
        for (int i = 1; i <= run.TotalPage && !CancelReport; ++i) {
            form_.setPageSet(form_.PageSets(i));
            run.NumRecsOnPage = form_.PageSet() ? form_.PageSet()->RecordCount() : 0;
            run.CurPage = i;
            writeVolume(run.TotalPage > 1 ? volumeFileName(name, i) : name,
                        QStringLiteral("Vol %1 of %2<Br>%3").arg(i).arg(title, date));
        }
    } else {
        const int totalPage = run.TotalPage;
        run.TotalPage = 1;
        run.CurPage = 1;
        run.NumRecsOnPage = form_.PageSet() ? form_.PageSet()->RecordCount() : 0;
        writeVolume(name, QStringLiteral("Vol %1 of %2<Br>%3").arg(savedPage).arg(title, date));
        run.TotalPage = totalPage;
    }

    writer_.reset(); // closes the last volume before anything is cut back or shown
    run.CurPage = savedPage;
    form_.setPageSet(form_.PageSets(savedPage));
    run.NumRecsOnPage = form_.PageSet() ? form_.PageSet()->RecordCount() : 0;
    if (!CancelReport)
        DeletePagesOnCancel = false;
    if (CancelReport && DeletePagesOnCancel)
        deleteGeneratedFiles();
    if (!failure_.isEmpty())
        reportFailure();
    else if (!DeletePagesOnCancel) {
        if (session_.volumesObserver)
            session_.volumesObserver(VolumeFiles_);
        ReportDisplay::DisplayAndPrint(VolumeFiles_, form_.chkBrowser != 0, form_.chkPrinter != 0);
    }
    form_.Frame1Visible = form_.Frame2Visible = true;
    form_.Frame3Visible = false;
}

// One volume: status reports while its sections are prepared (a cancel there abandons the
// volume before anything of it is written), then one WriteSection per section of five records.
// Section record sets share the page's stored values instead of copying them.
void ReportGenerator::writeVolume(const QString& fileName, const QString& heading) {
    ReportRunState& run = run_;
    const QString folder = ControlShared::forThread().AppPath + "Reports";
    QDir().mkdir(folder);
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    const QString path = folder + "/" + fileName;
    rememberFile(path);
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isSymLink())
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    if (run.CurPage >= 1 && run.CurPage <= VolumeFiles_.size())
        VolumeFiles_[run.CurPage - 1] = path;

    const std::shared_ptr<Recordset> page = form_.PageSet();
    const int count = page ? page->RecordCount() : 0;
    const int SectionCount = count / SectionSize;
    for (int p = 0; p <= SectionCount; ++p) {
        statusReport();
        if (CancelReport)
            return;
    }
    if (!page)
        return;
    for (int p = 0; p * SectionSize < count; ++p) {
        const std::shared_ptr<Recordset> section =
            page->copyRecords(p * SectionSize, qMin(SectionSize, count - p * SectionSize));
        if (!writer_->WriteSection(path, *section,
                                   p > 0 ? QStringLiteral("Section") + QString::number(p) : heading,
                                   p, SectionCount, form_.cboBGcolorText())) {
            // A volume that could not be written whole is missing, not cut short.
            restoreFile(run.CurPage - 1);
            return fail(writer_->failure());
        }
    }
}

// A write that fails ends the generation like a cancel: the volumes written whole stay, nothing
// is shown or printed, and the reason goes to the user (a message) or the host (a last status
// report whose sixth argument carries it).
void ReportGenerator::fail(const QString& reason) {
    failure_ = reason;
    CancelReport = true;
}

void ReportGenerator::reportFailure() {
    if (!run_.AutoReport) {
        PlatformServices::current().messages->showMessage(
            QStringLiteral("The report could not be written.\n") + failure_,
            QString::fromLatin1(CvVorlanTypeLib::LibraryName), MessagePresenter::Warning);
        return;
    }
    StatusExtra = failure_;
    statusReport();
}

// What a file was before this run, so that a cancel with deletion, or a volume that fails,
// removes only this run's output: a file the run created is deleted, an older one is cut back
// to its old length.
void ReportGenerator::rememberFile(const QString& path) {
    const int run = run_.CurPage;
    if (run < 1 || run > filesBefore_.size())
        return;
    QFileInfo info(path);
    filesBefore_[run - 1] = {info.exists(), info.exists() ? info.size() : 0};
}

void ReportGenerator::deleteGeneratedFiles() {
    for (int i = 0; i < VolumeFiles_.size(); ++i)
        restoreFile(i);
}

// Undoes this run's writing to the volume at `index`. Only a regular file was ever written to:
// a link or anything else at the path is left alone.
void ReportGenerator::restoreFile(int index) {
    const QString path = VolumeFiles_.value(index);
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return;
    if (filesBefore_[index].existed)
        QFile(path).resize(filesBefore_[index].size);
    else
        QFile::remove(path);
}

void ReportGenerator::statusReport() {
    QCoreApplication::processEvents();
    ReportRunState& run = run_;
    ElapsedSeconds = int(std::lround(clock_.elapsed() / 1000.0));
    if (run.AutoReport) {
        if (!run.ReporterControl)
            return;
        // The event's page numbers are 16-bit: past 32767 pages they stay at 32767 rather than
        // overflowing, which would lose the status report and with it the host's cancel.
        QVariantList args{qMin(run.TotalPage, MaxEventPage),
                          ElapsedSeconds,
                          qMin(run.CurPage, MaxEventPage),
                          CancelReport,
                          DeletePagesOnCancel,
                          StatusExtra};
        try {
            // The member is looked up once per generation: a report raises thousands of reports.
            if (!statusId_)
                statusId_ = run.ReporterControl->idOfName(QStringLiteral("RaiseCvReportStatus"));
            QList<NamedArgument> none;
            run.ReporterControl->invoke(*statusId_, InvokeKind::Method, args, none);
        } catch (...) {
            return; // a failing status report is skipped like every other step
        }
        CancelReport = args[3].toBool();
        DeletePagesOnCancel = args[4].toBool();
        StatusExtra = args[5];
        return;
    }
    CancelReport = form_.chkCancel != 0;
    DeletePagesOnCancel = form_.chkDeleteOnCancel != 0;
    form_.showStatus({run.TotalPage, run.CurPage, ElapsedSeconds});
}

} // namespace cv
