// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/CvVorlanTypeLib.h"
#include "reportengine/TableColor.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace CorvaneVorlan {

struct CvReportParse;

// The command line of cvreport, checked: every value an option needs is there and well formed,
// and the colour is one of the report form's table colours.
struct CvReportOptions {
    QString connect;
    QString sql;
    QString appPath; // empty: the current folder
    bool forwardOnly = false;
    int recordsPerPage = CvVorlanTypeLib::DefaultMaxRecsPerPage;
    std::optional<QString> fileName;
    std::optional<QString> title;
    int action = 0;
    bool noDate = false;
    QString tableColor = TableColor::listName(TableColor::White); // as the list names it
    std::optional<QString> pictures;
    std::optional<QString> pictureFolders;

    // The advanced settings of this report; passed as forFutureUse only when any was given.
    bool settingsGiven = false;
    QString header;
    QString footer;
    bool useNotes = false;
    QString notes;
    bool notesOnTop = true;
    QString logo;
    QString signature;
    QString website;
    QString email;
    bool allPages = true;

    // The field selection, in the order given; passed as ObjReserved only when not empty.
    QList<QPair<QString, int>> fields;
    bool quiet = false;
    // Appends to an earlier report of the same name, as the library does; by default the new
    // report replaces it once it is written whole (Report::Writing::Replace).
    bool append = false;
    // A message for the application's message log, written before the report is made.
    std::optional<QString> logMessage;
    QString company; // the control's DeveloperCompany
    // Seconds a server statement may run, as the connection text's "Query Timeout" (which it
    // overrides); the library's default when not given.
    std::optional<int> queryTimeout;

    // `arguments` as the program got them, the program name first.
    static CvReportParse parse(const QStringList& arguments);
    static QString usage();
    // The long name of every option the parser knows, without the dashes; the manual page and
    // the shell completion list exactly these (a test holds them to it).
    static QStringList optionNames();
};

// What the command line asked for: the options, or a usage error, or the help text.
struct CvReportParse {
    std::optional<CvReportOptions> options; // empty on a usage error and for --help
    QString error;                          // the usage error, for standard error
    bool help = false;
};

} // namespace CorvaneVorlan
