// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvreport/CvReportOptions.h"

#include "automation/CvVorlanTypeLib.h"
#include "data/OdbcProvider.h"
#include "reportengine/TableColor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

namespace CorvaneVorlan {

namespace {

// Options that take a value, and the switches; each is known to the parser under its own name.
const QStringList valueOptions = {
    "connect",   "sql",      "app-path",        "per-page", "file",   "title",   "action",
    "color",     "pictures", "picture-folders", "header",   "footer", "notes",   "logo",
    "signature", "website",  "email",           "field",    "log",    "company", "query-timeout"};
const QStringList switches = {"forward-only", "no-date",         "use-notes",
                              "notes-on-top", "notes-at-bottom", "all-pages",
                              "current-page", "quiet",           "append"};
// The options that make up forFutureUse.
const QStringList settingOptions = {"header",       "footer",          "use-notes", "notes",
                                    "notes-on-top", "notes-at-bottom", "logo",      "signature",
                                    "website",      "email",           "all-pages", "current-page"};

std::optional<int> integer(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> given(const QCommandLineParser& parser, const QString& name) {
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// Reads the checked values into `o`; returns the usage error, or an empty text.
QString readValues(const QCommandLineParser& parser, CvReportOptions& o) {
    if (!parser.positionalArguments().isEmpty())
        return QCoreApplication::translate("cvreport", "unexpected argument '%1'")
            .arg(parser.positionalArguments().first());
    o.connect = parser.value("connect").trimmed();
    o.sql = parser.value("sql").trimmed();
    if (o.connect.isEmpty())
        return QCoreApplication::translate("cvreport", "--connect is required");
    if (o.sql.isEmpty())
        return QCoreApplication::translate("cvreport", "--sql is required");
    if (parser.isSet("per-page")) {
        const auto recordsPerPage = integer(parser.value("per-page"));
        if (!recordsPerPage || *recordsPerPage < 1)
            return QCoreApplication::translate(
                       "cvreport", "--per-page needs a whole number of at least 1, not '%1'")
                .arg(parser.value("per-page"));
        // Every section of a volume links to every other section of it: a volume grows with
        // the square of its records (163 MB at 10,000), so the control's largest page is the
        // limit.
        if (*recordsPerPage > CvVorlanTypeLib::LargestMaxRecsPerPage)
            return QCoreApplication::translate(
                       "cvreport", "--per-page takes at most %1 records, not '%2': each section of "
                                   "a volume links to every other, so a volume grows with the "
                                   "square of its records")
                .arg(CvVorlanTypeLib::LargestMaxRecsPerPage)
                .arg(parser.value("per-page"));
        o.recordsPerPage = *recordsPerPage;
    }
    if (parser.isSet("action")) {
        const auto action = integer(parser.value("action"));
        if (!action)
            return QCoreApplication::translate("cvreport",
                                               "--action needs a whole number, not '%1'")
                .arg(parser.value("action"));
        o.action = *action;
    }
    if (parser.isSet("color")) {
        // FUCHSIA, as browsers spell it, or FUCHIA, as the report form's list does.
        const int color = TableColor::indexOf(parser.value("color"));
        if (color < 0)
            return QCoreApplication::translate(
                       "cvreport", "unknown colour '%1'; use one of %2 (in any letter case)")
                .arg(parser.value("color"), TableColor::htmlNames().join(", "));
        o.tableColor = TableColor::listName(color);
    }
    if (parser.isSet("notes-on-top") && parser.isSet("notes-at-bottom"))
        return QCoreApplication::translate(
            "cvreport", "--notes-on-top and --notes-at-bottom exclude each other");
    if (parser.isSet("all-pages") && parser.isSet("current-page"))
        return QCoreApplication::translate("cvreport",
                                           "--all-pages and --current-page exclude each other");
    if (parser.isSet("query-timeout")) {
        o.queryTimeout = OdbcProvider::queryTimeoutSeconds(parser.value("query-timeout"));
        if (!o.queryTimeout)
            return QCoreApplication::translate(
                       "cvreport", "--query-timeout needs a whole number of seconds, not '%1'")
                .arg(parser.value("query-timeout"));
    }
    for (const QString& field : parser.values("field")) {
        const qsizetype equals = field.lastIndexOf('=');
        const QString name = field.left(equals).trimmed();
        const auto value = equals < 0 ? std::nullopt : integer(field.mid(equals + 1));
        if (name.isEmpty() || !value)
            return QCoreApplication::translate(
                       "cvreport", "--field needs NAME=N with a whole number N, not '%1'")
                .arg(field);
        o.fields.append({name, *value});
    }
    o.appPath = parser.value("app-path");
    o.forwardOnly = parser.isSet("forward-only");
    o.fileName = given(parser, "file");
    o.title = given(parser, "title");
    o.noDate = parser.isSet("no-date");
    o.pictures = given(parser, "pictures");
    o.pictureFolders = given(parser, "picture-folders");
    o.settingsGiven = std::any_of(settingOptions.begin(), settingOptions.end(),
                                  [&](const QString& name) { return parser.isSet(name); });
    o.header = parser.value("header");
    o.footer = parser.value("footer");
    o.useNotes = parser.isSet("use-notes");
    o.notes = parser.value("notes");
    o.notesOnTop = !parser.isSet("notes-at-bottom");
    o.logo = parser.value("logo");
    o.signature = parser.value("signature");
    o.website = parser.value("website");
    o.email = parser.value("email");
    o.allPages = !parser.isSet("current-page");
    o.quiet = parser.isSet("quiet");
    o.append = parser.isSet("append");
    o.logMessage = given(parser, "log");
    o.company = parser.value("company");
    return {};
}

} // namespace

CvReportParse CvReportOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& name : valueOptions)
        parser.addOption(QCommandLineOption(name, QString(), "value"));
    for (const QString& name : switches)
        parser.addOption(QCommandLineOption(name));
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    CvReportParse result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet("help")) {
        result.help = true;
        return result;
    }
    CvReportOptions options;
    result.error = readValues(parser, options);
    if (result.error.isEmpty())
        result.options = std::move(options);
    return result;
}

QStringList CvReportOptions::optionNames() {
    return valueOptions + switches + QStringList{"help"};
}

QString CvReportOptions::usage() {
    return QCoreApplication::translate("cvreport",
                                       R"(usage: cvreport --connect TEXT --sql QUERY [options]
Runs an automatic report of the rows of QUERY and prints the path of every volume file written.

  --connect TEXT         connection text, e.g. "Provider=SQLite;Data Source=sales.db"
  --sql QUERY            the query whose rows are reported
  --app-path DIR         application folder; reports go to DIR/Reports/ (default: current folder)
  --forward-only         open the query forward-only
  --per-page N           records per volume, 1 to 1000 (default 10)
  --file NAME            report file name          --title TEXT   report title
  --action N             0 neither show nor print (default), 1 print, 10 show, 11 both
  --no-date              no date under the volume heading: the title is repeated instead
  --color NAME           table colour: %1 (default WHITE)
  --pictures FIELDS      comma list of fields holding picture file names
  --picture-folders LIST comma list of their folders
  --header T --footer T --use-notes --notes T --notes-on-top --notes-at-bottom --logo F
  --signature F --website U --email E --all-pages --current-page
                         this report's advanced settings; without any of them the report
                         has no header, footer or notes, and the saved logo, signature,
                         website and e-mail
  --field NAME=N         N > 0 puts NAME in the report, N = 2 also sums it; fields not named
                         are output and summed (repeatable)
  --append               add to an earlier report of the same name; without it the new
                         report replaces it once written whole
  --log TEXT             first add TEXT to the message log, DIR/Reports/Log/CvMessages.htm
  --company NAME         the developer's company, as a host sets it: the log's title
  --quiet                no progress output
  --query-timeout S      seconds a server database may run a statement before it is cancelled
                         (default %2; 0: no limit); the connection text's "Query Timeout"
  -h, --help             this text; the manual page is cvreport(1)

The database is only read: a query that would change it is refused.

Exit status: 0 report written, 1 no report (for example no rows), 2 usage, connection or query
error, or a report or log line that could not be written (the reason is on standard error).
)")
        .arg(TableColor::htmlNames().join(", "))
        .arg(OdbcProvider::DefaultQueryTimeout);
}

} // namespace CorvaneVorlan
