// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/CvVorlanTypeLib.h"
#include "reportengine/AdvancedSettingsRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace CorvaneVorlan {

class Recordset;

// Which of the rows' fields hold picture file names, and where those files lie. Column k of
// the rows is field GridFieldNames[k]; PictureFolders[k] is its folder (ending in "/"), empty
// for a field that holds no pictures.
struct ReportPictures {
    bool ContainPictureFilenameField = false;
    QStringList GridFieldNames;
    QStringList PictureFolders;

    // The n-th picture field of the comma list `thePicFields` takes the n-th folder of the comma
    // list `GraphicFolderPath`, a picture field without a folder of its own the last folder
    // given. Names and folders are trimmed of blanks at their ends only ("My Pictures" keeps its
    // name); field names match in any letter case.
    static QStringList foldersOf(const QStringList& GridFieldNames,
                                 const QString& GraphicFolderPath, const QString& thePicFields);
};

// Fields are told apart by position: two columns of the rows may share a name
// ("SELECT a.id, b.id"), and each shows its own values under the name the rows give it. Where
// fields are chosen by name (the report form's lists, the C++ API's output and summed fields,
// an automatic report's field selection), the n-th entry of a name stands for the n-th column
// of that name: each entry of `chosen` takes the first column of `columnNames` of its name
// (compared with `cs`) that no earlier entry took. An entry beyond the columns of its name takes
// the first of them when `repeat` is set (a field may be shown twice), else -1; an entry whose
// name no column has, -1.
QList<int> columnsByName(const QStringList& columnNames, const QStringList& chosen,
                         Qt::CaseSensitivity cs, bool repeat);

// Where the volume being written stands in its report: its number (from 1), the number of
// volumes, its records and the records of the whole report.
struct VolumePlace {
    int CurPage = 0;
    int TotalPage = 0;
    int NumRecsOnPage = 0;
    int CumTotalRecs = 0;
};

// Everything one report run needs, as a value: the rows, what of them goes out and how, and
// where the volumes go. The report form edits one; the doors (the control's entry points, the
// command-line tool, the C++ API) build one; a ReportJob runs it.
struct Report {
    enum class Pages { All, Current };
    // What becomes of an earlier report of the same name. Append: the volumes are added to the
    // files of that name, as the control has always done (a cancel with deletion or a failure
    // cuts them back). Replace: the new volumes take the earlier report's place only once they
    // are written, and the earlier report's other volumes go (see VolumeWriter).
    enum class Writing { Append, Replace };

    // The source rows, left unchanged by a run; pages are views of them. Pages are cut by
    // recordCount (the count when the rows were handed in), not by the rows held.
    std::shared_ptr<Recordset> rows;
    int recordCount = 0;
    // As asked; see paginate for the pages it gives.
    int recordsPerPage = CvVorlanTypeLib::DefaultMaxRecsPerPage;
    // The output fields in column order, and those of them summed (see columnsByName for names
    // that several columns share).
    QStringList fieldNames;
    QStringList summedFields;
    ReportPictures pictures;
    QString title; // as typed; see ReportJob for the title written
    bool insertDate = true;
    QDate date; // the date line's date
    // A name of TableColor (the form's list or the browsers' spelling); any other text gives
    // the table no colour.
    QString tableColor;
    AdvancedSettingsRecord settings;
    Pages pages = Pages::All;
    int currentPage = 1; // the page written alone with Pages::Current
    bool showInBrowser = false;
    bool print = false;
    QString fileName; // as typed; see ReportJob::normalisedFileName
    // The C++ API's names keep their blanks ("Sales report" gives "sales report.htm"); the
    // control's doors look a name with blanks up as a short name instead.
    bool keepBlanksInFileName = false;
    // A report run for a host rather than a user: the file name has a default and the date
    // line starts with the time.
    bool automatic = false;
    // The folder below which the volumes go, into "Reports"; ends in "/".
    QString applicationPath;
    // The C++ API's folder of the caller's choosing: when set, the volumes go into this folder
    // itself (made when missing), not into Reports, under the file name as given, its letter
    // case and blanks kept. Ends in "/".
    QString outputFolder;
    Writing writing = Writing::Append;
};

// How a report's rows are cut into pages: recordsPerPage records to a page (the default for a
// count that is not positive), or LargeRecsPerPage when that would give more than
// MaxPagesBeforeLargePages pages. No rows, no pages.
struct Pagination {
    static constexpr int MaxPagesBeforeLargePages = 100;
    static constexpr int LargeRecsPerPage = 200;

    int recordsPerPage = 0;
    int pageCount = 0;
};
Pagination paginate(int recordCount, int recordsPerPage, bool hasRows);
Pagination paginate(const Report& report);

// Page `page` (from 1) of `rows` as a view of its records; an empty set for a page beyond the
// records the rows hold, null for a page number outside the pagination or when the rows cannot
// be read.
std::shared_ptr<Recordset> pageRows(const Recordset& rows, const Pagination& pages, int page);

} // namespace CorvaneVorlan
