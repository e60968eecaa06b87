// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvreport/CvReportJob.h"

#include "cvreport/ProgressBar.h"

#include "automation/AutomationError.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/EventSink.h"
#include "automation/KeyedCollection.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "control/LibraryServices.h"
#include "control/MessageLog.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/MemoryPropertyBag.h"
#include "hostkit/ScriptSite.h"
#include "platform/PlatformServices.h"
#include "reporter/ReporterEntryPoints.h"
#include "shared/ControlThreadState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

class StatusSink : public EventSink {
public:
    explicit StatusSink(ProgressBar& bar) : bar_(bar) {}
    void invokeEvent(int dispId, QVariantList& args) override {
        if (dispId == CvVorlanTypeLib::EventReportStatus && args.size() >= 3)
            bar_.report(args[2].toInt(), args[0].toInt(), args[1].toInt());
    }

private:
    ProgressBar& bar_;
};

// The library's messages (there are no message boxes in a shell) go to standard error.
class StderrMessages : public MessagePresenter {
public:
    explicit StderrMessages(std::FILE* err) : err_(err) {}
    void showMessage(const QString& text, const QString& caption, Icon) override {
        std::fprintf(err_, "cvreport: %s: %s\n", qPrintable(caption),
                     qPrintable(QString(text).replace(u'\n', u' ')));
    }

private:
    std::FILE* err_;
};

QVariant optionalText(const std::optional<QString>& value) {
    return value ? QVariant(*value) : Variant::missing();
}

// forFutureUse: the ten settings in ReportAdvSetttings order, or omitted.
QVariant settingsArray(const CvReportOptions& o) {
    if (!o.settingsGiven)
        return Variant::missing();
    using T = CvVorlanTypeLib;
    QVariantList settings(T::ReportAdvSettingCount);
    settings[T::Tv_Header] = o.header;
    settings[T::Tv_Footer] = o.footer;
    settings[T::Tv_UseNotes] = o.useNotes;
    settings[T::Tv_NotesOnTop] = o.notesOnTop;
    settings[T::Tv_Notes] = o.notes;
    settings[T::Tv_Logo] = o.logo;
    settings[T::Tv_Signature] = o.signature;
    settings[T::Tv_Website] = o.website;
    settings[T::Tv_Email] = o.email;
    settings[T::Tv_AllPages] = o.allPages;
    return settings;
}

// ObjReserved: a collection whose item 1 is the field selection keyed by field name, or omitted.
QVariant fieldSelection(const CvReportOptions& o) {
    if (o.fields.isEmpty())
        return Variant::missing();
    auto selection = std::make_shared<KeyedCollection>();
    for (const auto& [name, value] : o.fields)
        selection->Add(value, name);
    auto reserved = std::make_shared<KeyedCollection>();
    reserved->Add(Variant::object(selection));
    return Variant::object(reserved);
}

void message(std::FILE* err, const QString& text) {
    std::fprintf(err, "cvreport: %s\n", qPrintable(text));
}

} // namespace

CvReportJob::Status CvReportJob::run(std::FILE* out, std::FILE* err) {
    const CvReportOptions& o = options_;
    const QString appPath =
        QFileInfo(o.appPath.isEmpty() ? QDir::currentPath() : o.appPath).absoluteFilePath();
    if (!QFileInfo(appPath).isDir()) {
        message(err, QCoreApplication::translate("cvreport",
                                                 "the application folder '%1' does not exist")
                         .arg(appPath));
        return Failed;
    }
    std::shared_ptr<Recordset> records;
    try {
        // A report never changes its source, whatever the connection text asks. The last
        // value of a keyword counts: --query-timeout wins over the text's own.
        const QString connect =
            o.connect +
            (o.queryTimeout ? QStringLiteral(";Query Timeout=%1").arg(*o.queryTimeout) : QString());
        const auto connection = Connection::open(connect, Connection::Access::ReadOnly);
        try {
            // The rows of a static set are read while the report is written where the
            // provider can count them in the same read.
            records = o.forwardOnly ? Recordset::open(connection, o.sql, adOpenForwardOnly)
                                    : Recordset::openReadWhileUsed(connection, o.sql);
        } catch (const AutomationError& e) {
            message(
                err,
                QCoreApplication::translate("cvreport", "the query failed: %1").arg(e.message()));
            return Failed;
        }
    } catch (const AutomationError& e) {
        message(err,
                QCoreApplication::translate("cvreport", "cannot connect: %1").arg(e.message()));
        return Failed;
    }
    if (records->State() != adStateOpen) {
        message(err,
                QCoreApplication::translate("cvreport", "the query gives no rows to report on"));
        return Failed;
    }

    // Messages go to standard error; no form is shown. A report to be shown or printed (--action)
    // goes to the desktop's browser and the default print queue; with no display it is not shown.
    PlatformServices services = LibraryServices::desktop();
    services.messages = std::make_shared<StderrMessages>(err);
    services.forms = nullptr;
    PlatformServices::install(std::move(services));

    ScriptSite site(QStringLiteral("CvVorlan1"), false);
    const auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    // The company is a design-time property: the control takes it as a host form loads it.
    if (o.company.isEmpty()) {
        control->initProperties();
    } else {
        MemoryPropertyBag bag({{QStringLiteral("DeveloperCompany"), o.company}});
        control->readProperties(bag);
    }
    control->put(u"ApplicationPath"_s, appPath);
    ProgressBar bar(err, !o.quiet && isatty(fileno(err)));
    control->advise(std::make_shared<StatusSink>(bar));
    // The log line is written as the control's LogMessage writes it, but a scheduled job must
    // say when it was lost, which LogMessage never tells.
    const QString applicationPath =
        ControlThreadState::forThread().AppPath; // as the control has it
    QString error;
    if (o.logMessage && !MessageLog::writeEntry(applicationPath, *o.logMessage, error))
        error = QCoreApplication::translate("cvreport", "cannot add to the message log '%1': %2")
                    .arg(MessageLog::logFile(applicationPath), error);
    if (!error.isEmpty()) {
        control->terminate();
        message(err, error);
        return Failed;
    }
    QVariantList args{
        Variant::object(records), optionalText(o.pictures), optionalText(o.pictureFolders),
        optionalText(o.fileName), optionalText(o.title),    o.action,
        settingsArray(o),         fieldSelection(o)};
    // The entry point is called as the control calls it, with this job's records per page and
    // form options; the control raises the status events the progress bar shows. Unless asked
    // to append, the report replaces an earlier one of its name once it is written whole.
    bool busy = false;
    DispatchPtr lastRecordset;
    ReporterEntryPoints::Caller caller{busy,    lastRecordset,    QStringLiteral("CvVorlan1"),
                                       control, o.recordsPerPage, applicationPath};
    const ReporterEntryPoints::AutomaticResult result =
        ReporterEntryPoints::AutoCvReporter(caller, args, {!o.noDate, o.tableColor, !o.append});
    bar.finish();
    control->terminate();
    // The volumes the run left on disk, as it knows them: asking the file system for each of
    // thousands of files again costs more than the printing.
    for (const QString& path : result.volumes)
        if (!path.isEmpty())
            std::fprintf(out, "%s\n", QFile::encodeName(path).constData());
    std::fflush(out);
    if (!result.written && !result.failure.isEmpty()) {
        message(
            err,
            QCoreApplication::translate("cvreport", "the report failed: %1").arg(result.failure));
        return Failed;
    }
    const bool written = result.written;
    if (!written)
        message(err, QCoreApplication::translate("cvreport",
                                                 "no report written: the query gave no records"));
    return written ? Written : NotWritten;
}

} // namespace CorvaneVorlan
