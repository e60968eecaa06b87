// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/HtmlReport.h"

#include "api/HtmlReportJob.h"
#include "api/QtSqlCursor.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "control/CvVorlanFactory.h"
#include "control/LibraryServices.h"
#include "control/StandaloneSite.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/ModelRecords.h"
#include "data/Recordset.h"
#include "reportengine/Report.h"
#include "reportengine/ReportJob.h"
#include "reportengine/TableColor.h"
#include "reporter/ReportThreadState.h"
#include "reporter/ReporterEntryPoints.h"
#include "reporter/VorlanReportForm.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

// Holds the rows and options of one report and passes them either to an HtmlReportJob or to the
// report dialog. The factories copy their source into a static record set and hand it to
// takeRows(); when the source fails they return a report without rows that carries the reason.
// Most setters store what they are given, and refusal() judges the combination once a job is made.
// A run works on a copy of the report, so write() and showDialog() bring its volumes, failure text
// and error code back into this object.
struct HtmlReport::Data {
    Report report;
    // The comma lists the picture columns are made from once the rows are known.
    QString pictureFields;
    QString pictureFolders;
    QStringList volumes;
    // The text of the last run, kept apart from rowsFailure so that a run does not erase why the
    // rows are missing.
    QString failure;
    // Why fromQuery or fromModel gave no rows.
    QString rowsFailure;
    // Also decides which of the two failure texts errorString() returns.
    HtmlReport::Error error = HtmlReport::Error::NoError;
};

namespace {

// The default a Report has not: the report's font when no advanced settings are given.
Report defaultReport() {
    Report r;
    r.settings.ReportFontName = QStringLiteral("Times New Roman");
    r.tableColor = QStringLiteral("WHITE");
    r.date = QDate::currentDate();
    r.fileName = QStringLiteral("report");
    r.keepBlanksInFileName = true;
    // The trailing slash belongs to the value: reportsFolder() appends "Reports" straight to it.
    // The current folder is read here, so a later change of it does not move the report.
    r.applicationPath = QDir::currentPath() + u'/';
    return r;
}

QStringList fieldNamesOf(const Recordset& rows) {
    QStringList names;
    for (int i = 0; i < rows.fieldCount(); ++i)
        names << rows.fieldDefinition(i).name;
    return names;
}

// The rows as the reporter takes them: a static set on its first record; its field names are
// the default output fields.
void takeRows(Report& r, std::shared_ptr<Recordset> rows) {
    // An empty set is at Eof with a count of 0 and is not moved. A set that was read to its end is
    // at Eof too, but its count is above 0, so it is rewound.
    if (!rows->Eof() || rows->RecordCount() > 0)
        rows->MoveFirst();
    // After the move `rows` is null, so the lines below must read through r.rows.
    r.rows = std::move(rows);
    r.recordCount = r.rows->RecordCount();
    r.fieldNames = fieldNamesOf(*r.rows);
}

} // namespace

HtmlReport::HtmlReport() : d(std::make_unique<Data>()) {
    d->report = defaultReport();
}

// Defined here because unique_ptr can only delete Data where the struct is complete; the header
// merely declares it.
HtmlReport::~HtmlReport() = default;

// Copying Data copies the rows pointer as well, so for a moment both reports share one cursor,
// until the clone replaces it. `other` must not be moved from, since its d is then null and is
// dereferenced here.
HtmlReport::HtmlReport(const HtmlReport& other) : d(std::make_unique<Data>(*other.d)) {
    // Copies read the same stored rows through cursors of their own.
    if (d->report.rows)
        d->report.rows = d->report.rows->Clone();
}

// The copy is complete before this object changes, so an exception while cloning leaves the old
// report intact. It also works on a moved-from target, as only d is replaced.
HtmlReport& HtmlReport::operator=(const HtmlReport& other) {
    if (this != &other)
        *this = HtmlReport(other);
    return *this;
}

HtmlReport::HtmlReport(HtmlReport&& other) noexcept = default;
HtmlReport& HtmlReport::operator=(HtmlReport&& other) noexcept = default;

HtmlReport HtmlReport::fromQuery(QSqlQuery& query) {
    HtmlReport result;
    try {
        // Tested before isSelect() because a query whose exec() failed is inactive, and the
        // driver's own error text then says more than "gives no rows".
        if (!query.isActive())
            throw AutomationError(AutomationError::DataSourceError,
                                  query.lastError().isValid()
                                      ? query.lastError().text()
                                      : QStringLiteral("the query has not been executed"));
        if (!query.isSelect())
            throw AutomationError(AutomationError::DataSourceError,
                                  QStringLiteral("the query gives no rows"));
        // Read forward once into a copy whose filled rows live in a file: flat memory for any
        // number of rows.
        auto forward = Recordset::openForwardOnly(std::make_unique<QtSqlCursor>(query));
        // takeRows() is entered only with a finished copy, so an AutomationError while reading
        // leaves the result without rows rather than with some of them.
        takeRows(result.d->report, ReporterEntryPoints::staticCopy(*forward, [] {}));
    } catch (const AutomationError& e) {
        result.d->rowsFailure = e.message();
        result.d->error = Error::SourceError;
    }
    return result;
}

namespace {

// A forward-only query of `sql` on `db`, prepared; `bind` binds its values.
HtmlReport reportOf(const QSqlDatabase& db, const QString& sql,
                    const std::function<void(QSqlQuery&)>& bind,
                    const std::function<HtmlReport(const QString&)>& failed) {
    // isValid() tells the two cases apart: a database with a driver that was not opened, and one
    // that has no driver at all.
    if (!db.isOpen())
        return failed(db.isValid() ? QStringLiteral("the database is not open")
                                   : QStringLiteral("the database has no driver"));
    QSqlQuery query(db);
    // Both modes are set while the query is idle, as Qt does not apply them to a query that is
    // already active.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql))
        return failed(query.lastError().text());
    // Binding has to follow prepare(), which sets up the placeholders and drops earlier values.
    bind(query);
    if (!query.exec())
        return failed(query.lastError().text());
    // The query is local to this function; that is enough because fromQuery() has copied its rows
    // by the time it returns.
    return HtmlReport::fromQuery(query);
}

} // namespace

HtmlReport HtmlReport::fromDatabase(const QSqlDatabase& db, const QString& sql,
                                    const QVariantList& values) {
    // failedSource() is private, so the free helper reaches it through a lambda made in this
    // member.
    return reportOf(
        db, sql,
        [&](QSqlQuery& q) {
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values[i]);
        },
        [](const QString& why) { return failedSource(why); });
}

HtmlReport HtmlReport::fromDatabaseNamed(const QSqlDatabase& db, const QString& sql,
                                         const QVariantMap& namedValues) {
    return reportOf(
        db, sql,
        [&](QSqlQuery& q) {
            // The keys "id" and ":id" both bind ":id". If the map holds both, ":id" sorts first
            // and the value under "id" is bound last, so that one counts.
            for (auto it = namedValues.begin(); it != namedValues.end(); ++it)
                q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
        },
        [](const QString& why) { return failedSource(why); });
}

QVariant HtmlReport::rowsObject() const {
    // Needs a report with rows: the pointer is dereferenced unchecked.
    return Variant::object(d->report.rows->Clone());
}

HtmlReport HtmlReport::failedSource(const QString& why) {
    HtmlReport result;
    result.d->rowsFailure = why;
    result.d->error = Error::SourceError;
    return result;
}

HtmlReport HtmlReport::fromQuery(const QString& connection, const QString& sql,
                                 const QVariantList& values) {
    HtmlReport result;
    try {
        // The connection stays in scope until staticCopy() has read the forward-only set to its
        // end.
        const auto open = Connection::open(connection, Connection::Access::ReadOnly);
        auto forward = Recordset::openForwardOnly(open->openCursor(sql, values));
        // A statement can run without error and still leave no open record set; that is reported
        // as a source failure too.
        if (forward->State() != adStateOpen)
            throw AutomationError(AutomationError::DataSourceError,
                                  QStringLiteral("the query gives no rows"));
        takeRows(result.d->report, ReporterEntryPoints::staticCopy(*forward, [] {}));
    } catch (const AutomationError& e) {
        result.d->rowsFailure = e.message();
        result.d->error = Error::SourceError;
    }
    return result;
}

HtmlReport HtmlReport::fromModel(const QAbstractItemModel& model) {
    HtmlReport result;
    try {
        takeRows(result.d->report, ModelRecords::read(model));
    } catch (const AutomationError& e) {
        result.d->rowsFailure = e.message();
        result.d->error = Error::SourceError;
    }
    return result;
}

// True also for a source that worked but gave zero records; refusal() catches that case by its
// count.
bool HtmlReport::hasRows() const {
    return d->report.rows != nullptr;
}

int HtmlReport::rowCount() const {
    return d->report.recordCount;
}

// Read from the rows themselves, so setOutputFields() does not change the answer.
QStringList HtmlReport::fieldNames() const {
    return d->report.rows ? fieldNamesOf(*d->report.rows) : QStringList();
}

// Not checked here. An empty list does not mean all fields: refusal() turns it down.
void HtmlReport::setOutputFields(const QStringList& fields) {
    d->report.fieldNames = fields;
}

QStringList HtmlReport::outputFields() const {
    return d->report.fieldNames;
}

void HtmlReport::setSummedFields(const QStringList& fields) {
    d->report.summedFields = fields;
}

void HtmlReport::setRecordsPerPage(int records) {
    d->report.recordsPerPage = records;
}

// Asks paginate() instead of returning the stored number, because the row count can change the
// volume size, as it does for very long reports.
int HtmlReport::recordsPerPage() const {
    return paginate(d->report).recordsPerPage;
}

void HtmlReport::setPictureFields(const QString& fields, const QString& folders) {
    // A list of blanks trims to "", which report() takes as no picture column.
    d->pictureFields = fields.trimmed();
    d->pictureFolders = folders.trimmed();
}

void HtmlReport::setTitle(const QString& title) {
    d->report.title = title;
}

void HtmlReport::setDateLine(bool insert, const QDate& date) {
    d->report.insertDate = insert;
    d->report.date = date;
}

bool HtmlReport::setTableColor(const QString& colour) {
    const int index = TableColor::indexOf(colour);
    if (index < 0)
        return false;
    // Stores the list's own spelling for that index, not the caller's text.
    d->report.tableColor = TableColor::listName(index);
    return true;
}

void HtmlReport::setAdvancedSettings(const AdvancedSettings& s) {
    AdvancedSettingsRecord& r = d->report.settings;
    // Each call replaces the whole set, so a member left at its default overwrites an earlier
    // value. None of the setters here turns the flag off again.
    r.AdvSettings = true;
    r.ReportFontName = s.fontName;
    r.HeaderText = s.header;
    r.FooterText = s.footer;
    // The record takes numbers for the flags: the notes "Paid" with notesOnTop false give UseNotes
    // 1 and NotesPosition 1, while empty notes give UseNotes 0 whatever the position.
    r.UseNotes = s.notes.isEmpty() ? 0 : 1;
    r.NotesPosition = s.notesOnTop ? 0 : 1;
    r.NotesText = s.notes;
    r.LogoFile = s.logoFile;
    r.SignatureFile = s.signatureFile;
    r.WebsiteAddress = s.website;
    r.EmailAddress = s.email;
    r.TotalsScope = s.totalsPerVolume ? 1 : 0;
}

// The page is not checked here, since the page count still depends on the records per page, which
// may be set later.
void HtmlReport::setCurrentPageOnly(int page) {
    d->report.pages = Report::Pages::Current;
    d->report.currentPage = page;
}

void HtmlReport::setShowInBrowser(bool show) {
    d->report.showInBrowser = show;
}

void HtmlReport::setPrint(bool print) {
    d->report.print = print;
}

void HtmlReport::setFileName(const QString& name) {
    d->report.fileName = name;
}

void HtmlReport::setApplicationPath(const QString& folder) {
    // A relative folder is resolved against the current folder at the time of this call: "data"
    // under "/srv" becomes "/srv/data/".
    QString path = QFileInfo(folder).absoluteFilePath();
    if (!path.endsWith(u'/'))
        path += u'/';
    d->report.applicationPath = path;
}

void HtmlReport::setOutputFolder(const QString& folder) {
    // "" means unset and is caught before it could be made an absolute path.
    if (folder.isEmpty()) {
        d->report.outputFolder.clear();
        return;
    }
    QString path = QFileInfo(folder).absoluteFilePath();
    if (!path.endsWith(u'/'))
        path += u'/';
    d->report.outputFolder = path;
}

QString HtmlReport::outputFolder() const {
    // chopped(1) relies on setOutputFolder() having stored the path with a slash at its end.
    return d->report.outputFolder.isEmpty() ? QString() : d->report.outputFolder.chopped(1);
}

QString HtmlReport::reportsFolder() const {
    return d->report.outputFolder.isEmpty() ? d->report.applicationPath + QStringLiteral("Reports")
                                            : outputFolder();
}

// The picture columns follow the rows' field names, known only once the rows are.
Report HtmlReport::report() const {
    // This copy does not clone the rows, so it shares their cursor. HtmlReportJob therefore calls
    // it on a temporary HtmlReport, whose copy constructor has already made a separate cursor.
    Report r = d->report;
    r.pictures.ContainPictureFilenameField = !d->pictureFields.isEmpty();
    r.pictures.GridFieldNames = fieldNames();
    // Must follow the line above, as the folders are matched against GridFieldNames: all fields of
    // the rows, not just the output fields.
    r.pictures.PictureFolders =
        ReportPictures::foldersOf(r.pictures.GridFieldNames, d->pictureFolders, d->pictureFields);
    return r;
}

// Leaves d->error alone; both callers set it right after.
void HtmlReport::setRun(const QStringList& volumes, const QString& failure) {
    d->volumes = volumes;
    d->failure = failure;
}

// Returns the first reason found. The order matters: the later checks, paginate() among them, run
// only on a report known to have rows and output fields. HtmlReportJob asks once, in its
// constructor, so later changes to this report do not reach that job.
QString HtmlReport::refusal() const {
    const Report& r = d->report;
    if (!r.rows)
        return d->rowsFailure.isEmpty()
                   ? QStringLiteral("There are no rows to report.")
                   : QStringLiteral("There are no rows to report: %1").arg(d->rowsFailure);
    if (r.recordCount <= 0)
        return QStringLiteral("There are no rows to report: the rows are empty.");
    if (r.fieldNames.isEmpty())
        return QStringLiteral("There are no output fields: a report needs at least one.");
    if (r.fieldNames.size() > ReportJob::MaxOutputFields)
        return QStringLiteral("There are %1 output fields: a report takes at most %2.")
            .arg(r.fieldNames.size())
            .arg(ReportJob::MaxOutputFields);
    // Names match in any letter case, and only presence is checked: a name listed more often than
    // the rows have it still passes.
    const QStringList fields = fieldNames();
    for (const QString& name : r.fieldNames)
        if (!fields.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("The output field '%1' is not a field of the rows.").arg(name);
    // A NUL would end the name where the system reads it: every volume in one file "x".
    if (r.fileName.contains(QChar(0)))
        return QStringLiteral("The file name holds a NUL character.");
    // Tests the name derived for the files, not the one given, so a text such as ".htm" is refused
    // although it is not empty.
    if (ReportJob::fileNameOf(r).isEmpty())
        return QStringLiteral("The file name '%1' leaves no name for the volume files.")
            .arg(r.fileName);
    if (r.pages == Report::Pages::Current) {
        // With a pageCount of 3, pages 1 to 3 pass, and page 4 gives "There is no page 4: the
        // report has 3 pages."; a count of 1 drops the "s".
        const int pages = paginate(r).pageCount;
        if (r.currentPage < 1 || r.currentPage > pages)
            return QStringLiteral("There is no page %1: the report has %2 page%3.")
                .arg(r.currentPage)
                .arg(pages)
                .arg(pages == 1 ? u""_s : u"s"_s);
    }
    return {};
}

bool HtmlReport::write() {
    // The job works on its own copy, so its outcome has to be fetched back below. Writing a report
    // whose source failed changes error() from SourceError to RefusedError, and errorString() then
    // gives the source's reason behind "There are no rows to report: ".
    HtmlReportJob job(*this);
    const bool written = job.run() == HtmlReportJob::Result::Written;
    setRun(job.volumeFiles(), job.errorString());
    d->error = job.error();
    return written;
}

QStringList HtmlReport::volumeFiles() const {
    return d->volumes;
}

HtmlReport::Error HtmlReport::error() const {
    return d->error;
}

QString HtmlReport::errorString() const {
    switch (d->error) {
    case Error::NoError:
        return {};
    case Error::SourceError:
        return d->rowsFailure;
    // RefusedError and WriteError share the text that setRun() stored.
    default:
        return d->failure;
    }
}

bool HtmlReport::showDialog() {
    ReportThreadState& session = ReportThreadState::forThread();
    // Returns without touching error() or volumeFiles(), so they still describe what came before.
    if (!hasRows() || session.busy())
        return false;
    LibraryServices::installOnThisThread();
    // As for write(): the application folder is made when missing (the control takes only a
    // folder that exists).
    QDir().mkpath(d->report.applicationPath);
    // The dialog's Save As and picture buttons ask a control for file names: a control of the
    // library's own stands behind it, in the report's application folder.
    StandaloneSite site(QStringLiteral("HtmlReport"), true);
    // The control is handed a pointer to `site`, which is declared first and so is destroyed after
    // `control`.
    const auto control =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site));
    control->initProperties();
    // Put after initProperties(), so that initialising cannot replace the folder.
    control->put(u"ApplicationPath"_s, d->report.applicationPath);
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, site.ambientDisplayName(), control,
                                       d->report.recordsPerPage};
    // The dialog opens on this report's choices.
    session.reportForm().setChoices(d->report);
    // The dialog gets a cursor of its own, so moving through the rows there leaves this report's
    // cursor in place.
    QVariantList params{Variant::object(d->report.rows->Clone()), d->pictureFields,
                        d->pictureFolders};
    const bool shown = ReporterEntryPoints::ShowCvReporter(caller, params);
    // The form is looked up again because it may be gone once the dialog has closed. Only its
    // volumes and failure text are read back here, and if the dialog was not shown the earlier
    // outcome stays.
    if (shown && session.hasReportForm()) {
        setRun(session.reportForm().GeneratedVolumes, session.reportForm().GenerateFailure);
        d->error = d->failure.isEmpty() ? Error::NoError : Error::WriteError;
    }
    // Reached whether or not the dialog was shown, and while the site still exists.
    control->terminate();
    return shown;
}

} // namespace CorvaneVorlan
