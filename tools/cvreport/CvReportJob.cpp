#include "cvreport/CvReportJob.h"

#include "cvreport/ProgressBar.h"

#include "automation/AutomationError.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/EventSink.h"
#include "automation/KeyedCollection.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/ScriptSite.h"
#include "reporter/ReportDisplay.h"
#include "reporter/ReporterEntryPoints.h"
#include "reporter/VorlanReportForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace cv {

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

QVariant optionalText(const std::optional<QString>& value) {
    return value ? QVariant(*value) : Variant::missing();
}

// forFutureUse: the ten settings in ReportAdvSetttings order, or omitted.
QVariant settingsArray(const CvReportOptions& o) {
    if (!o.settingsGiven)
        return Variant::missing();
    return QVariantList{o.header, o.footer,    o.useNotes, o.notesOnTop, o.notes,
                        o.logo,   o.signature, o.website,  o.email,      o.allPages};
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
        message(err, QStringLiteral("the application folder '%1' does not exist").arg(appPath));
        return Failed;
    }
    std::shared_ptr<Recordset> records;
    try {
        const auto connection = Connection::open(o.connect);
        try {
            records = Recordset::open(connection, o.sql,
                                      o.forwardOnly ? adOpenForwardOnly : adOpenStatic);
        } catch (const AutomationError& e) {
            message(err, QStringLiteral("the query failed: %1").arg(e.message()));
            return Failed;
        }
    } catch (const AutomationError& e) {
        message(err, QStringLiteral("cannot connect: %1").arg(e.message()));
        return Failed;
    }
    if (records->State() != adStateOpen) {
        message(err, QStringLiteral("the query gives no rows to report on"));
        return Failed;
    }

    ScriptSite site(QStringLiteral("CvVorlan1"), false);
    const auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();
    control->put("ApplicationPath", appPath);
    control->put("MaxRecsPerPage", o.perPage);
    ProgressBar bar(err, !o.quiet && isatty(fileno(err)));
    control->advise(std::make_shared<StatusSink>(bar));
    QStringList volumes;
    ReportDisplay::setStep([&volumes](const QStringList& files, bool, bool) { volumes = files; });

    // The date box and the table colour are the report form's own: AutoCvReporter keeps what
    // the form holds once it is loaded. So the form is opened first through ShowCvReporter,
    // with this tool as its view that sets them as a user would; AutoCvReporter then finds the
    // form loaded with the same record set (a forward-only one already replaced by its copy).
    QVariantList showArgs{Variant::object(records), optionalText(o.pictures),
                          optionalText(o.pictureFolders)};
    ReporterEntryPoints::setShowReportForm([&o] {
        VorlanReportForm& form = VorlanReportForm::forThread();
        form.Load();
        form.chkInsert = o.noDate ? 0 : 1;
        form.cboBGcolorIndex = o.colorIndex;
    });
    control->call("ShowCvReporter", showArgs);
    ReporterEntryPoints::setShowReportForm({});

    QVariantList autoArgs{
        showArgs[0],           showArgs[1], showArgs[2],      optionalText(o.fileName),
        optionalText(o.title), o.action,    settingsArray(o), fieldSelection(o)};
    const bool written = control->call("AutoCvReporter", autoArgs).toBool();
    bar.finish();
    control->terminate();
    for (const QString& path : volumes)
        if (!path.isEmpty() && QFileInfo::exists(path))
            std::fprintf(out, "%s\n", QFile::encodeName(path).constData());
    std::fflush(out);
    if (!written)
        message(err, QStringLiteral("no report written: the query gave no records, or a step "
                                    "of the report failed"));
    return written ? Written : NotWritten;
}

} // namespace cv
