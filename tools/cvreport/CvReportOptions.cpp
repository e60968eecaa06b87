// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvreport/CvReportOptions.h"

#include "automation/CvVorlanTypeLib.h"
#include "data/OdbcProvider.h"
#include "reportengine/TableColor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Options that take a value, and the switches; each is known to the parser under its own name.
const QStringList valueOptions = {
    u"connect"_s, u"sql"_s,     u"app-path"_s,     u"per-page"_s,        u"file"_s,   u"title"_s,
    u"action"_s,  u"color"_s,   u"pictures"_s,     u"picture-folders"_s, u"header"_s, u"footer"_s,
    u"notes"_s,   u"logo"_s,    u"signature"_s,    u"website"_s,         u"email"_s,  u"field"_s,
    u"log"_s,     u"company"_s, u"query-timeout"_s};
// A name that readValues() asks for must be in this list or in valueOptions. For an option it was
// never given, the parser only logs a warning and answers "not set", so a misspelt name would
// silently do nothing.
const QStringList switches = {u"forward-only"_s, u"no-date"_s,         u"use-notes"_s,
                              u"notes-on-top"_s, u"notes-at-bottom"_s, u"all-pages"_s,
                              u"current-page"_s, u"quiet"_s,           u"append"_s};
// The options that make up forFutureUse.
const QStringList settingOptions = {u"header"_s, u"footer"_s,       u"use-notes"_s,
                                    u"notes"_s,  u"notes-on-top"_s, u"notes-at-bottom"_s,
                                    u"logo"_s,   u"signature"_s,    u"website"_s,
                                    u"email"_s,  u"all-pages"_s,    u"current-page"_s};

// Spaces around the number are dropped, so " 12 " gives 12. Empty text, "1.5" and a number too
// large for int all give no value, which lets callers tell a bad number from a real 0.
std::optional<int> integer(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Keeps "not given" apart from "given as empty": --title "" yields an empty text, while leaving
// --title out yields no value, which CvReportJob passes on as a missing argument. If an option is
// repeated, the parser returns its last value.
std::optional<QString> given(const QCommandLineParser& parser, const QString& name) {
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// Reads the checked values into `o`; returns the usage error, or an empty text.
QString readValues(const QCommandLineParser& parser, CvReportOptions& o) {
    // Mostly catches a value that was not quoted: with --sql SELECT 1 the query would be just
    // "SELECT", and the error names the stray "1".
    if (!parser.positionalArguments().isEmpty())
        return QCoreApplication::translate("cvreport", "unexpected argument '%1'")
            .arg(parser.positionalArguments().first());
    // Trimmed before the tests below, so a value of spaces alone counts as not given.
    o.connect = parser.value(u"connect"_s).trimmed();
    o.sql = parser.value(u"sql"_s).trimmed();
    if (o.connect.isEmpty())
        return QCoreApplication::translate("cvreport", "--connect is required");
    if (o.sql.isEmpty())
        return QCoreApplication::translate("cvreport", "--sql is required");
    if (parser.isSet(u"per-page"_s)) {
        const auto recordsPerPage = integer(parser.value(u"per-page"_s));
        // The empty case is tested first because reading the number is only valid when there is
        // one. "abc", "0" and a number beyond int all end in this one message.
        if (!recordsPerPage || *recordsPerPage < 1)
            return QCoreApplication::translate(
                       "cvreport", "--per-page needs a whole number of at least 1, not '%1'")
                .arg(parser.value(u"per-page"_s));
        // Every section of a volume links to every other section of it: a volume grows with
        // the square of its records (163 MB at 10,000), so the control's largest page is the
        // limit.
        if (*recordsPerPage > CvVorlanTypeLib::LargestMaxRecsPerPage)
            return QCoreApplication::translate(
                       "cvreport", "--per-page takes at most %1 records, not '%2': each section of "
                                   "a volume links to every other, so a volume grows with the "
                                   "square of its records")
                .arg(CvVorlanTypeLib::LargestMaxRecsPerPage)
                .arg(parser.value(u"per-page"_s));
        o.recordsPerPage = *recordsPerPage;
    }
    if (parser.isSet(u"action"_s)) {
        // Only the form is checked, not the range: every whole number, even a negative one, goes
        // on to the report call as it is.
        const auto action = integer(parser.value(u"action"_s));
        if (!action)
            return QCoreApplication::translate("cvreport",
                                               "--action needs a whole number, not '%1'")
                .arg(parser.value(u"action"_s));
        o.action = *action;
    }
    if (parser.isSet(u"color"_s)) {
        // FUCHSIA, as browsers spell it, or FUCHIA, as the report form's list does.
        const int color = TableColor::indexOf(parser.value(u"color"_s));
        if (color < 0)
            return QCoreApplication::translate(
                       "cvreport", "unknown colour '%1'; use one of %2 (in any letter case)")
                .arg(parser.value(u"color"_s), TableColor::htmlNames().join(u", "_s));
        // The list's own spelling is stored, not the user's, so letter case and the alternative
        // spelling end here.
        o.tableColor = TableColor::listName(color);
    }
    // Each pair is kept as a single flag further down, which cannot hold both answers, so a
    // contradiction is refused instead of letting one switch win.
    if (parser.isSet(u"notes-on-top"_s) && parser.isSet(u"notes-at-bottom"_s))
        return QCoreApplication::translate(
            "cvreport", "--notes-on-top and --notes-at-bottom exclude each other");
    if (parser.isSet(u"all-pages"_s) && parser.isSet(u"current-page"_s))
        return QCoreApplication::translate("cvreport",
                                           "--all-pages and --current-page exclude each other");
    if (parser.isSet(u"query-timeout"_s)) {
        o.queryTimeout = OdbcProvider::queryTimeoutSeconds(parser.value(u"query-timeout"_s));
        // Tests whether there is a number, not whether it is zero, so a parsed 0 is no error. When
        // the option is absent the field stays unset, and CvReportJob adds nothing to the
        // connection text.
        if (!o.queryTimeout)
            return QCoreApplication::translate(
                       "cvreport", "--query-timeout needs a whole number of seconds, not '%1'")
                .arg(parser.value(u"query-timeout"_s));
    }
    for (const QString& field : parser.values(u"field"_s)) {
        // The last "=" divides name and number, so a field name may itself contain one: "a=b=2"
        // selects the field "a=b" with 2.
        const qsizetype equals = field.lastIndexOf(u'=');
        const QString name = field.left(equals).trimmed();
        // Without a "=" the position is -1 and the name above is the whole text, so the missing
        // value is what gets "Qty" refused. "Qty=" fails because empty text is no number, and "=2"
        // because its name is empty.
        const auto value = equals < 0 ? std::nullopt : integer(field.mid(equals + 1));
        if (name.isEmpty() || !value)
            return QCoreApplication::translate(
                       "cvreport", "--field needs NAME=N with a whole number N, not '%1'")
                .arg(field);
        o.fields.append({name, *value});
    }
    // Left empty when absent; CvReportJob then takes the current folder.
    o.appPath = parser.value(u"app-path"_s);
    o.forwardOnly = parser.isSet(u"forward-only"_s);
    o.fileName = given(parser, u"file"_s);
    o.title = given(parser, u"title"_s);
    o.noDate = parser.isSet(u"no-date"_s);
    o.pictures = given(parser, u"pictures"_s);
    o.pictureFolders = given(parser, u"picture-folders"_s);
    // Being present is what counts, not the content: --header "" is enough. CvReportJob then sends
    // all ten settings together, so with --footer alone the header, logo and other texts go along
    // as empty ones.
    o.settingsGiven = std::any_of(settingOptions.begin(), settingOptions.end(),
                                  [&](const QString& name) { return parser.isSet(name); });
    o.header = parser.value(u"header"_s);
    o.footer = parser.value(u"footer"_s);
    o.useNotes = parser.isSet(u"use-notes"_s);
    o.notes = parser.value(u"notes"_s);
    // On top is the default, so --notes-on-top does not change this flag; its effect is to make
    // settingsGiven true. --all-pages works the same way for allPages below.
    o.notesOnTop = !parser.isSet(u"notes-at-bottom"_s);
    o.logo = parser.value(u"logo"_s);
    o.signature = parser.value(u"signature"_s);
    o.website = parser.value(u"website"_s);
    o.email = parser.value(u"email"_s);
    o.allPages = !parser.isSet(u"current-page"_s);
    o.quiet = parser.isSet(u"quiet"_s);
    o.append = parser.isSet(u"append"_s);
    o.logMessage = given(parser, u"log"_s);
    o.company = parser.value(u"company"_s);
    return {};
}

} // namespace

// Expects the program name as the first element, since the parser skips it. Nothing is printed and
// the process is not ended here: the caller gets either an error text, the help flag or the
// complete options.
CvReportParse CvReportOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes -sql mean the same as --sql; by default the parser would read it as the three short
    // options s, q and l.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value name is what makes the parser demand a value after the option. Descriptions stay
    // empty because usage() holds the help text.
    for (const QString& name : valueOptions)
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    for (const QString& name : switches)
        parser.addOption(QCommandLineOption(name));
    // Two names for one option, so asking for "help" below also finds -h.
    parser.addOption(QCommandLineOption(QStringList{u"h"_s, u"help"_s}));
    CvReportParse result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Comes before readValues(), so --help works without --connect and --sql. An unknown option
    // next to it is still reported as an error above.
    if (parser.isSet(u"help"_s)) {
        result.help = true;
        return result;
    }
    CvReportOptions options;
    result.error = readValues(parser, options);
    // After an error the half-filled options are dropped, so a caller never sees values from a
    // refused command line.
    if (result.error.isEmpty())
        result.options = std::move(options);
    return result;
}

// Names come without dashes, and the short "h" is left out. Help is added by hand because it is in
// neither list.
QStringList CvReportOptions::optionNames() {
    return valueOptions + switches + QStringList{u"help"_s};
}

QString CvReportOptions::usage() {
    // A single translatable text in which %1 becomes the colour names and %2 the default timeout,
    // so a translation must keep both. Other limits and defaults, such as those of --per-page, are
    // written out and must be changed by hand along with the code, as must the list of options.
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
        .arg(TableColor::htmlNames().join(u", "_s))
        .arg(OdbcProvider::DefaultQueryTimeout);
}

} // namespace CorvaneVorlan
