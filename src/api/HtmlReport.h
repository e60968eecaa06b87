// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CorvaneVorlanExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class CvVorlan;
class QAbstractItemModel;
class QSqlDatabase;
class QSqlQuery;

namespace CorvaneVorlan {

struct Report;

/// A paged HTML report of a table of rows, for Qt programs: the rows of a Qt SQL query, of a
/// connection text's query or of any item model become volume files of recordsPerPage() records
/// each, in a folder of the program's choosing (setOutputFolder) or in the Reports folder below
/// the application folder, linked to each other, written as the control's reporter writes them.
///
///     CorvaneVorlan::HtmlReport report = CorvaneVorlan::HtmlReport::fromDatabase(
///         db, QStringLiteral("SELECT * FROM orders WHERE amount > ?"), {100});
///     report.setTitle(QStringLiteral("Orders"));
///     report.setOutputFolder(folder);
///     if (!report.write())
///         qWarning() << report.errorString();
///
/// A report is a value: copies are independent. write() runs in the calling thread;
/// HtmlReportJob runs a report in a worker thread with progress and cancel; showDialog() lets
/// the user choose the fields and options in the report dialog.
class CV_EXPORT HtmlReport {
public:
    /// The advanced settings of a report: a header and footer, notes, a logo and a signature,
    /// links, the font, and the sums and figures under each volume. Without them a report is
    /// its table alone.
    struct AdvancedSettings {
        /// The font of the report's text.
        QString fontName = QStringLiteral("Times New Roman");
        /// A text above the table.
        QString header;
        /// A text below the table.
        QString footer;
        /// Notes, shown when not empty.
        QString notes;
        /// The notes above the table rather than below it.
        bool notesOnTop = true;
        /// A picture file shown as the logo.
        QString logoFile;
        /// A picture file shown as the signature.
        QString signatureFile;
        /// A web address linked under the table.
        QString website;
        /// An e-mail address linked under the table.
        QString email;
        /// Sums over each volume rather than over the whole report.
        bool totalsPerVolume = false;
    };

    /// An empty report: no rows, nothing to write.
    HtmlReport();
    ~HtmlReport();
    /// A copy: the same rows (shared, read through a cursor of its own) and settings.
    HtmlReport(const HtmlReport& other);
    /// Takes a copy of `other`.
    HtmlReport& operator=(const HtmlReport& other);
    /// Takes `other`'s rows and settings; `other` is left for assignment or destruction only.
    HtmlReport(HtmlReport&& other) noexcept;
    /// Takes `other`'s rows and settings.
    HtmlReport& operator=(HtmlReport&& other) noexcept;

    /// The rows of `sql` over a connection text ("Provider=SQLite;Data Source=file.db", or an
    /// ODBC text), opened read-only, with `values` bound to the placeholders ("?") of `sql` in
    /// order: a null QVariant as Null (of its type where the data source types Nulls), numbers,
    /// booleans and byte arrays as such, QDate, QTime and QDateTime as the data source's dates
    /// and times (local time), anything else as text. The rows are read forward once and kept
    /// in a temporary file. On failure (a connection that cannot be opened, a statement the data
    /// source refuses or that gives no rows, a count of values that does not match the
    /// placeholders) the report has no rows and error() is SourceError, with errorString()
    /// saying why.
    static HtmlReport fromQuery(const QString& connection, const QString& sql,
                                const QVariantList& values = {});
    /// A copy of the model's top-level rows: the horizontal header texts are the field names, the
    /// columns' data types give the fields' kinds: numbers may be summed (setSummedFields), dates
    /// are written as dates, QUrl columns as links; every cell is written in the table's cell
    /// style, numbers with no alignment of their own. An invalid QDate, QTime or QDateTime is an
    /// empty cell, a QDateTime in UTC or with an offset shows the date and time it holds (not
    /// converted to local time), a QStringList or QVariantList its items joined by ", ", a NUL
    /// character U+FFFD. Refused, with no rows: a model with a negative row or column count,
    /// more than 10,000,000 rows, 100,000 columns or 50,000,000 cells, one whose canFetchMore()
    /// stays true while fetchMore() adds no rows, and one that changes during the copy. The copy
    /// runs here, in the calling thread. On failure the report has no rows and error() and
    /// errorString() say why.
    static HtmlReport fromModel(const QAbstractItemModel& model);
    /// The rows of an active SELECT query of any Qt SQL driver, from its current position on (all
    /// of them for a query just executed), read forward once: the query has moved past its last
    /// row afterwards. The rows are kept in a temporary file rather than in memory, so a result
    /// of any size can be reported; a forward-only query (QSqlQuery::setForwardOnly before
    /// exec) keeps the driver from holding them too. The fields' kinds come from the query's
    /// record: for QSQLITE the type each column was declared with, read as the library's own
    /// SQLite provider reads it (dates in DATE or DATETIME columns, also texts such as
    /// "2023-06-01T12:00:00.000Z" that QSQLITE stores for a QDateTime in UTC, shown at local
    /// time; BOOLEAN columns as True and False); for QPSQL the PostgreSQL type, as the ODBC
    /// provider reads it through psqlODBC (booleans as True and False); for QODBC the ODBC type;
    /// for any other driver the QSqlField type. On failure (an inactive query, a statement that
    /// gives no rows, a driver error while reading) the report has no rows and error() and
    /// errorString() say why.
    static HtmlReport fromQuery(QSqlQuery& query);
    /// The rows of `sql` on the open database `db`, with `values` bound to its placeholders in
    /// order ("?" or named ones, by position), read as fromQuery(QSqlQuery&) reads them through
    /// a forward-only query; the statement is run with QSql::HighPrecision, so exact decimals
    /// are read from the server's text. On failure (a closed database, a statement the driver
    /// refuses) the report has no rows and error() and errorString() say why.
    static HtmlReport fromDatabase(const QSqlDatabase& db, const QString& sql,
                                   const QVariantList& values = {});
    /// As fromDatabase(), with `namedValues` bound by placeholder name: the key ":id" or "id"
    /// gives the value of the placeholder ":id" of `sql`.
    static HtmlReport fromDatabaseNamed(const QSqlDatabase& db, const QString& sql,
                                        const QVariantMap& namedValues);

    /// False for an empty report and one whose source failed (see error()).
    bool hasRows() const;
    /// The number of rows.
    int rowCount() const;
    /// Every field of the rows, in column order.
    QStringList fieldNames() const;

    /// The fields written, in the order given here (all of them, in column order, unless set),
    /// and those of them summed
    /// (with advanced settings). Columns may share a name (SELECT a.id, b.id): the n-th entry of
    /// a name stands for the n-th column of that name.
    void setOutputFields(const QStringList& fields);
    /// The fields written.
    QStringList outputFields() const;
    /// The output fields whose sums are written under each volume (with advanced settings).
    void setSummedFields(const QStringList& fields);
    /// Records per volume (default 10). Reports of more than 100 volumes are cut into volumes of
    /// 200 records instead.
    void setRecordsPerPage(int records);
    /// The records per volume the report is written with.
    int recordsPerPage() const;
    /// Fields whose values are picture file names, shown as pictures: a comma list of fields and
    /// a comma list of their folders (the last folder serves the fields without one).
    void setPictureFields(const QString& fields, const QString& folders);
    /// The heading of each volume.
    void setTitle(const QString& title);
    /// The date under each volume's heading (today unless set); no date line when `insert` is
    /// false.
    void setDateLine(bool insert, const QDate& date = QDate::currentDate());
    /// The table's background: WHITE (default), RED, BLUE, GREEN, YELLOW, GRAY, SILVER, MAROON
    /// or FUCHSIA (also spelt FUCHIA, as the report dialog lists it), in any letter case. False,
    /// with the colour left as it was, for any other text.
    bool setTableColor(const QString& colour);
    /// Writes the report with these advanced settings.
    void setAdvancedSettings(const AdvancedSettings& settings);
    /// Only page `page` (from 1), written as a report of one volume under its own number. A page
    /// the report does not have (checked when it is written, on the pages its rows then give) is
    /// refused by write().
    void setCurrentPageOnly(int page);
    /// After writing, open the first volume in the desktop's browser and/or print the volumes.
    void setShowInBrowser(bool show);
    /// Prints the volumes after writing.
    void setPrint(bool print);
    /// The volumes' file name ("orders" gives orders1.htm, orders2.htm, ...; default
    /// "report.htm"). Without setOutputFolder, they are written in the Reports folder below the
    /// application folder (default: the current folder), the name cut to the part after its last
    /// folder separator and in lower case, its blanks kept ("Sales report" gives
    /// "sales report.htm"); with it, the name as given. A name that
    /// leaves nothing ("", ".htm", blanks) or holds a NUL character is refused by write().
    void setFileName(const QString& name);
    /// The folder below which the Reports folder is (made absolute).
    void setApplicationPath(const QString& folder);
    /// The folder the volumes are written into, itself: made when missing, under the file name
    /// exactly as given to setFileName (its letter case, blanks and any other characters kept:
    /// "Übersicht" gives "Übersicht1.htm"), numbered as ever. Unset (or set to ""), the volumes
    /// go into the Reports folder below the application folder, the name in lower case.
    void setOutputFolder(const QString& folder);
    /// The folder of setOutputFolder(), without a trailing "/"; "" when unset.
    QString outputFolder() const;
    /// Where the volumes go: outputFolder() when set, else the Reports folder below the
    /// application folder.
    QString reportsFolder() const;

    /// Writes the report in the calling thread, making the application folder when it is
    /// missing. True only when volumes were written. False, with errorString() saying why, when a
    /// volume could not be written, and, with nothing written, for a report that cannot be
    /// written as it stands: no rows (with why fromQuery or fromModel gave none), no output
    /// fields or more than 32000 of them, an output field that is not a field of the rows, an
    /// unusable file name (see setFileName) or a current page the report does not have.
    bool write();
    /// The volume files the last run left, in volume order.
    QStringList volumeFiles() const;

    /// What went wrong last: in making the report's rows (SourceError), or in its last write()
    /// (RefusedError: the report cannot be written as it stands, nothing was written;
    /// WriteError: a volume could not be written). NoError after a write() that wrote.
    enum class Error { NoError, SourceError, RefusedError, WriteError };
    /// What went wrong last (see Error).
    Error error() const;
    /// The text of error(); empty with NoError.
    QString errorString() const;

    /// Shows the report dialog over the rows, modal and centred on the program's active window,
    /// as the control's ShowCvReporter does, opened on this report's fields, title, date line,
    /// colour, browser and printer choices and file name: the user changes them and generates
    /// the report. Needs a QApplication. False when the dialog could not be shown (no rows, or
    /// another report is open on this thread). volumeFiles() then lists what the user's last
    /// Generate wrote.
    bool showDialog();

private:
    friend class HtmlReportJob;
    friend class ::CvVorlan;
    static HtmlReport failedSource(const QString& why);
    /// A cursor of its own over the rows, as the record set object the control's doors take.
    QVariant rowsObject() const;
    /// The report as it runs: these settings with the picture columns of the rows.
    Report report() const;
    /// Why write() refuses the report; empty when it can be written.
    QString refusal() const;
    void setRun(const QStringList& volumes, const QString& failure);

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace CorvaneVorlan
