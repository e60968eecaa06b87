// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvreport as a scheduled job runs it: a separate process, judged by its exit status, its
// standard output (the volume files) and its messages.
#include "FileContents.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "cvreport/CvReportOptions.h"
#include "cvreport/ProgressBar.h"
#include "reportengine/TableColor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace CorvaneVorlan;

namespace {

struct Outcome {
    int exitCode = -1;
    QStringList lines; // standard output
    QString errors;    // standard error
};

// A database of 23 sales in a fresh application folder.
class CvReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QString script = "CREATE TABLE sales (id INTEGER, item TEXT, amount REAL);";
        for (int i = 1; i <= 23; ++i)
            script += QStringLiteral("INSERT INTO sales VALUES (%1, 'item %1', %1.5);").arg(i);
        database.run(script.toUtf8().constData());
    }

    // Sets `process` up as a scheduled job starts cvreport, in the home folder.
    void prepare(QProcess& process) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The user's saved report settings are read from here: none.
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        // As cron starts a scheduled job: no session, so no runtime folder.
        env.remove("XDG_RUNTIME_DIR");
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            it.value().isNull() ? env.remove(it.key()) : env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
    }

    // `limit`: the largest file the run may write, in 512-byte blocks (0: no limit). Past it a
    // write fails as on a full disk ("File too large").
    Outcome run(QStringList arguments, int limit = 0) {
        QProcess process;
        prepare(process);
        arguments.replaceInStrings("@DB", database.connectionText());
        if (limit > 0)
            process.start("sh",
                          QStringList{"-c",
                                      QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" "
                                                     "\"$@\"")
                                          .arg(limit),
                                      CVREPORT} +
                              arguments);
        else
            process.start(CVREPORT, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        Outcome o;
        o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        o.lines =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        o.errors = QString::fromUtf8(process.readAllStandardError());
        return o;
    }

    QTemporaryDir home;
    TestDatabase database;
    QMap<QString, QString> environment; // set for the runs (a null value: removed)
};

struct BadInput {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* message; // part of standard error
};

class CvReportBadInputTest : public CvReportTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(CvReportBadInputTest, ExitsWithStatusAndMessage) {
    const Outcome o = run(GetParam().arguments);
    EXPECT_EQ(o.exitCode, GetParam().exitCode) << o.errors.toStdString();
    EXPECT_TRUE(o.errors.contains(GetParam().message)) << o.errors.toStdString();
    EXPECT_TRUE(o.lines.isEmpty());
}

const QString all = "SELECT * FROM sales";

INSTANTIATE_TEST_SUITE_P(
    Table, CvReportBadInputTest,
    ::testing::Values(
        BadInput{"UnknownProvider",
                 {"--connect", "Provider=Jet;Data Source=x.mdb", "--sql", all},
                 2,
                 "cannot connect"},
        BadInput{"MissingDatabaseFile",
                 {"--connect", "Provider=SQLite;Data Source=/nonexistent/none.db", "--sql", all},
                 2,
                 "/nonexistent/none.db"},
        BadInput{"SqlError",
                 {"--connect", "@DB", "--sql", "SELECT * FROM nosuchtable"},
                 2,
                 "the query failed"},
        BadInput{"NoRowSet", {"--connect", "@DB", "--sql", "BEGIN"}, 2, "no rows"},
        // A report never changes its source: a statement that writes is refused.
        BadInput{"WritingStatement",
                 {"--connect", "@DB", "--sql", "DELETE FROM sales RETURNING *"},
                 2,
                 "read-only"},
        BadInput{"EmptyResult",
                 {"--connect", "@DB", "--sql", all + " WHERE id > 100"},
                 1,
                 "no report written"},
        BadInput{"UnknownColour",
                 {"--connect", "@DB", "--sql", all, "--color", "PURPLE"},
                 2,
                 "unknown colour 'PURPLE'; use one of WHITE, RED, BLUE, GREEN, YELLOW, GRAY, "
                 "SILVER, MAROON, FUCHSIA"},
        BadInput{"ColourWithMarkup",
                 {"--connect", "@DB", "--sql", all, "--color", "RED]><script>x</script>"},
                 2,
                 "unknown colour"},
        BadInput{"UnknownOption",
                 {"--connect", "@DB", "--sql", all, "--colour", "RED"},
                 2,
                 "Unknown option 'colour'"},
        BadInput{
            "PerPageZero", {"--connect", "@DB", "--sql", all, "--per-page", "0"}, 2, "--per-page"},
        // Every section of a volume links to every other: a volume grows with the square of
        // its records, so more than the control's largest page size is refused.
        BadInput{"PerPageAboveTheLargest",
                 {"--connect", "@DB", "--sql", all, "--per-page", "1001"},
                 2,
                 "at most 1000"},
        BadInput{"PerPageLargestInteger",
                 {"--connect", "@DB", "--sql", all, "--per-page", "2147483647"},
                 2,
                 "at most 1000"},
        BadInput{"PerPageNotANumber",
                 {"--connect", "@DB", "--sql", all, "--per-page", "ten"},
                 2,
                 "--per-page"},
        BadInput{"QueryTimeoutNotANumber",
                 {"--connect", "@DB", "--sql", all, "--query-timeout", "-1"},
                 2,
                 "--query-timeout needs a whole number of seconds"},
        BadInput{"FieldWithoutValue",
                 {"--connect", "@DB", "--sql", all, "--field", "amount"},
                 2,
                 "--field needs NAME=N"},
        BadInput{"FieldValueNotANumber",
                 {"--connect", "@DB", "--sql", all, "--field", "amount=x"},
                 2,
                 "--field needs NAME=N"},
        BadInput{"MissingSql", {"--connect", "@DB"}, 2, "--sql is required"},
        BadInput{"MissingApplicationFolder",
                 {"--connect", "@DB", "--sql", all, "--app-path", "/nonexistent/app"},
                 2,
                 "does not exist"}),
    [](const auto& info) { return info.param.name; });

// A scheduled job's output is mailed to its owner: a clean run prints nothing on standard
// error, Qt's notices included.
TEST_F(CvReportTest, ACleanRunSaysNothingOnStandardError) {
    const Outcome o = run({"--connect", "@DB", "--sql", all, "--quiet", "--app-path", home.path()});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.errors, "");
}

// Every write that fails stops the report, and cvreport says why and exits 2; it never prints
// volumes it could not write whole.
TEST_F(CvReportTest, AWriteThatFailsIsAFailure) {
    const QStringList report{"--connect", "@DB", "--sql", "SELECT * FROM sales", "--quiet"};
    Outcome full = run(report + QStringList{"--app-path", home.path()}, 2);
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.errors.contains("File too large")) << full.errors.toStdString();
    EXPECT_TRUE(full.lines.isEmpty());
    EXPECT_EQ(QDir(home.filePath("Reports")).entryList(QDir::Files), QStringList())
        << "the volume that could not be written whole is removed";

    QDir(home.path()).mkpath("blocked");
    QFile blocker(home.filePath("blocked/Reports"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Outcome folder = run(report + QStringList{"--app-path", home.filePath("blocked")});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_TRUE(folder.errors.contains("Cannot create the folder")) << folder.errors.toStdString();

    Outcome longName =
        run(report + QStringList{"--app-path", home.path(), "--file", QString(300, u'n')});
    EXPECT_EQ(longName.exitCode, 2);
    EXPECT_TRUE(longName.errors.contains("File name too long")) << longName.errors.toStdString();
}

// A symbolic link where a volume goes is refused, not followed out of the Reports folder.
TEST_F(CvReportTest, AVolumeIsNeverWrittenThroughASymbolicLink) {
    QDir(home.path()).mkpath("Reports");
    const QString outside = home.filePath("outside.txt");
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("kept");
    target.close();
    ASSERT_TRUE(QFile::link(outside, home.filePath("Reports/sales.htm")));
    const Outcome o = run({"--connect", "@DB", "--sql", "SELECT * FROM sales WHERE id < 5",
                           "--file", "sales", "--append", "--quiet"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.errors.contains("symbolic link")) << o.errors.toStdString();
    EXPECT_EQ(readAll(outside), "kept");
}

// cvreport replaces an earlier report of the same name (all its volumes); --append adds to it
// as the library does.
TEST_F(CvReportTest, AnEarlierReportIsReplacedUnlessAppended) {
    const QStringList many{"--connect", "@DB",   "--sql",     "SELECT * FROM sales",
                           "--file",    "sales", "--no-date", "--quiet"};
    const QStringList few{"--connect", "@DB",   "--sql",     "SELECT * FROM sales WHERE id < 5",
                          "--file",    "sales", "--no-date", "--quiet"};
    ASSERT_EQ(run(many).exitCode, 0); // three volumes
    ASSERT_EQ(run(few).exitCode, 0);  // one
    EXPECT_EQ(QDir(home.filePath("Reports")).entryList(QDir::Files), QStringList({"sales.htm"}));
    const QByteArray once = readAll(home.filePath("Reports/sales.htm"));
    ASSERT_EQ(run(few + QStringList{"--append"}).exitCode, 0);
    EXPECT_EQ(readAll(home.filePath("Reports/sales.htm")), once + once);
}

// The earlier report's own volumes go, whatever the gaps between them; they are told by what
// each file's last section links to, never by the name alone: report "sales1" (sales11.htm to
// sales13.htm) and report "sales2020" stay, as do files of no report.
TEST_F(CvReportTest, AnEarlierReportIsReplacedWithItsOwnVolumesOnly) {
    const auto report = [this](const QString& name, const QString& where, const QString& perPage) {
        const Outcome o = run({"--connect", "@DB", "--sql", all + where, "--file", name,
                               "--per-page", perPage, "--quiet"});
        EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
    };
    report("sales", "", "5");                   // sales1.htm to sales5.htm
    report("sales1", " WHERE id <= 15", "5");   // sales11.htm to sales13.htm
    report("sales2020", " WHERE id < 5", "10"); // sales2020.htm
    QDir reports(home.filePath("Reports"));
    ASSERT_TRUE(reports.remove("sales2.htm") && reports.remove("sales4.htm"));
    for (const char* name :
         {"sales.html", "sales01.htm", "salesx.htm", "other1.htm", "sales2.asp", "sales7.htm"}) {
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"earlier\"\r\n");
    }
    const QDir::Filters every = QDir::Files | QDir::Hidden | QDir::System;
    QMap<QString, QByteArray> kept;
    for (const QString& name : reports.entryList(every))
        kept[name] = readAll(reports.filePath(name));
    for (const char* name : {"sales1.htm", "sales3.htm", "sales5.htm"})
        kept.remove(name);

    const Outcome o = run({"--connect", "@DB", "--sql", all, "--file", "sales", "--quiet"});
    ASSERT_EQ(o.exitCode, 0) << o.errors.toStdString();
    QStringList expected = kept.keys() + QStringList{"sales1.htm", "sales2.htm", "sales3.htm"};
    expected.sort();
    EXPECT_EQ(reports.entryList(every, QDir::Name), expected);
    for (auto file = kept.cbegin(); file != kept.cend(); ++file)
        EXPECT_EQ(readAll(reports.filePath(file.key())), file.value()) << file.key().toStdString();
    EXPECT_TRUE(readAll(reports.filePath("sales3.htm")).contains("item&nbsp;23"));
}

// The help, the usage errors and the hint follow the user's language, and English stays as it
// was, byte for byte. The report files are what they are in C whatever the language of the
// messages: stored reports and their readers depend on their texts. (Dates and numbers in them
// follow the regional formats, LC_TIME and LC_NUMERIC, as they always have: the same here.)
struct Language {
    const char* name;
    const char* language; // LANGUAGE, or nullptr: unset
    const char* locale;   // LANG and LC_ALL
    const char* error;    // all of standard error for --per-page 0
    const char* help;     // the first line of --help
};
void PrintTo(const Language& language, std::ostream* os) {
    *os << language.name;
}

class CvReportLanguageTest : public CvReportTest, public ::testing::WithParamInterface<Language> {
protected:
    // The user's language; `formats`: the locale of everything else (LANG), or the language's.
    void speak(const char* formats = nullptr) {
        const Language& l = GetParam();
        environment["LANGUAGE"] = l.language ? QString::fromUtf8(l.language) : QString();
        environment["LC_MESSAGES"] = QString::fromUtf8(l.locale);
        environment["LANG"] = QString::fromUtf8(formats ? formats : l.locale);
        environment["LC_ALL"] = QString();
    }

    Outcome badOption() { return run({"--connect", "@DB", "--sql", all, "--per-page", "0"}); }
};

TEST_P(CvReportLanguageTest, MessagesInTheLanguageReportsAsInC) {
    speak();
    const Outcome bad = badOption();
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.errors, QString::fromUtf8(GetParam().error));
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    ASSERT_FALSE(help.lines.isEmpty());
    EXPECT_EQ(help.lines.first(), QString::fromUtf8(GetParam().help));

    // The same report in C and in the language (with C formats), each in a folder of its own.
    QMap<QString, QByteArray> files[2];
    for (int i = 0; i < 2; ++i) {
        environment = {{"LANGUAGE", QString()}, {"LC_ALL", "C"}};
        if (i == 1) {
            speak("C");
            EXPECT_EQ(badOption().errors, QString::fromUtf8(GetParam().error));
        }
        const QString folder = home.filePath(QString::number(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        const Outcome report =
            run({"--connect", "@DB", "--sql", all, "--file", "sales", "--title", "Sales",
                 "--app-path", folder, "--per-page", "10", "--no-date", "--quiet"});
        ASSERT_EQ(report.exitCode, 0) << report.errors.toStdString();
        EXPECT_EQ(report.errors, QString());
        ASSERT_EQ(report.lines.size(), 3);
        EXPECT_EQ(report.lines.first(), folder + "/Reports/sales1.htm");
        const QDir reports(folder + "/Reports");
        for (const QString& name : reports.entryList(QDir::Files))
            files[i][name] = readAll(reports.filePath(name));
    }
    EXPECT_EQ(files[1].keys(), files[0].keys());
    EXPECT_TRUE(files[1] == files[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CvReportLanguageTest,
    ::testing::Values(
        Language{"C", nullptr, "C",
                 "cvreport: --per-page needs a whole number of at least 1, not '0'\n"
                 "Try 'cvreport --help'.\n",
                 "usage: cvreport --connect TEXT --sql QUERY [options]"},
        Language{"English", "en", "en_US.UTF-8",
                 "cvreport: --per-page needs a whole number of at least 1, not '0'\n"
                 "Try 'cvreport --help'.\n",
                 "usage: cvreport --connect TEXT --sql QUERY [options]"},
        Language{"German", "de", "de_DE.UTF-8",
                 "cvreport: --per-page erwartet eine ganze Zahl von mindestens 1, nicht „0“\n"
                 "„cvreport --help“ liefert weitere Informationen.\n",
                 "Aufruf: cvreport --connect TEXT --sql ABFRAGE [Optionen]"},
        Language{
            "French", "fr", "fr_FR.UTF-8",
            "cvreport: --per-page attend un nombre entier supérieur ou égal à 1, et non « 0 »\n"
            "Saisissez « cvreport --help » pour plus d'informations.\n",
            "usage : cvreport --connect TEXTE --sql REQUÊTE [options]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A replacement that fails (the disk fills) leaves the earlier report as it was, and nothing
// of its own: no volume, no hidden file.
TEST_F(CvReportTest, AFailedReplacementLeavesTheEarlierReport) {
    const QStringList report{"--connect", "@DB", "--sql", all, "--file", "sales", "--quiet"};
    ASSERT_EQ(run(report).exitCode, 0);
    const QDir reports(home.filePath("Reports"));
    const QDir::Filters every = QDir::Files | QDir::Hidden | QDir::System;
    QMap<QString, QByteArray> before;
    for (const QString& name : reports.entryList(every))
        before[name] = readAll(reports.filePath(name));
    ASSERT_EQ(before.size(), 3);

    const Outcome full = run(report + QStringList{"--title", "New"}, 2);
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.errors.contains("File too large")) << full.errors.toStdString();
    EXPECT_TRUE(full.lines.isEmpty());
    QMap<QString, QByteArray> after;
    for (const QString& name : reports.entryList(every))
        after[name] = readAll(reports.filePath(name));
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_TRUE(after == before);
}

// One run at a time writes a report name. The first run here is held while it writes (its
// progress goes to a terminal whose output is stopped, as Ctrl-S stops it): a second run of
// the name fails at once with a message, and the first then ends with its report whole.
TEST_F(CvReportTest, ASecondRunOfANameFailsWhileTheFirstWrites) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const QString side = QString::fromLocal8Bit(::ptsname(terminal));
    const int slave = ::open(QFile::encodeName(side).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios mode{};
    ASSERT_EQ(::tcgetattr(slave, &mode), 0);
    mode.c_iflag |= IXON;
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &mode), 0);
    ASSERT_EQ(::write(terminal, "\x13", 1), 1); // stop: the first progress line blocks

    QProcess first;
    prepare(first);
    first.setStandardErrorFile(side);
    first.start(CVREPORT,
                {"--connect", database.connectionText(), "--sql", all, "--file", "sales"});
    ASSERT_TRUE(first.waitForStarted());
    // Held once /proc/locks shows a lock on the report's lock file.
    const QString lockFile = home.filePath("Reports/.sales.htm.lock");
    bool held = false;
    for (int i = 0; i < 2000 && !held; ++i) {
        struct stat status {};
        if (::stat(QFile::encodeName(lockFile).constData(), &status) == 0) {
            const QByteArray locks = readAll("/proc/locks");
            held = locks.contains(":" + QByteArray::number(qulonglong(status.st_ino)) + " ");
        }
        if (!held)
            ::usleep(5000);
    }
    ASSERT_TRUE(held) << "the first run never took the report's lock";

    const Outcome second =
        run({"--connect", "@DB", "--sql", all + " WHERE id < 5", "--file", "sales", "--quiet"});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_TRUE(second.errors.contains("Another run is writing the report \"" +
                                       home.filePath("Reports/sales.htm") + "\""))
        << second.errors.toStdString();

    ASSERT_EQ(::write(terminal, "\x11", 1), 1); // start again
    char drained[4096];
    while (!first.waitForFinished(10)) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 0) > 0)
            (void)::read(terminal, drained, sizeof drained);
    }
    EXPECT_EQ(first.exitCode(), 0);
    const QString out = QString::fromUtf8(first.readAllStandardOutput());
    EXPECT_EQ(out.split('\n', Qt::SkipEmptyParts).size(), 3);
    EXPECT_EQ(QDir(home.filePath("Reports")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"sales1.htm", "sales2.htm", "sales3.htm"}));
    EXPECT_TRUE(readAll(home.filePath("Reports/sales3.htm")).contains("item&nbsp;23"));
    ::close(slave);
    ::close(terminal);
}

// A Reports folder that is another user's symbolic link is not followed: a root-run report
// would otherwise replace, and remove, files wherever the link points.
TEST_F(CvReportTest, AReportsFolderLinkOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root to be made";
    const QString target = home.filePath("target");
    ASSERT_TRUE(QDir().mkpath(target));
    QFile victim(target + "/sales1.htm");
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("kept");
    victim.close();
    ASSERT_TRUE(QFile::link(target, home.filePath("Reports")));
    ASSERT_EQ(::lchown(QFile::encodeName(home.filePath("Reports")).constData(), 4242, gid_t(-1)),
              0);
    const Outcome o = run({"--connect", "@DB", "--sql", all, "--file", "sales", "--quiet"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.errors.contains("is a symbolic link of another user; it is not followed"))
        << o.errors.toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList({"sales1.htm"}));
    EXPECT_EQ(readAll(target + "/sales1.htm"), "kept");
}

// A FIFO where a volume or the message log goes is refused at once, never waited on: appended
// to, it is an error; replaced, it goes like any earlier volume.
TEST_F(CvReportTest, AFifoWhereAFileGoesIsRefusedWithoutWaiting) {
    QDir(home.path()).mkpath("Reports/Log");
    const auto fifo = [this](const QString& name) {
        return ::mkfifo(QFile::encodeName(home.filePath(name)).constData(), 0666) == 0;
    };
    const QStringList report{"--connect", "@DB", "--sql", all, "--file", "sales", "--quiet"};
    ASSERT_TRUE(fifo("Reports/sales2.htm"));
    const Outcome appended = run(report + QStringList{"--append"});
    EXPECT_EQ(appended.exitCode, 2);
    EXPECT_TRUE(appended.errors.contains("sales2.htm\": it is not a regular file"))
        << appended.errors.toStdString();
    EXPECT_TRUE(QFileInfo(home.filePath("Reports/sales2.htm")).exists());

    const Outcome replaced = run(report);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.errors.toStdString();
    EXPECT_EQ(replaced.lines.size(), 3);

    ASSERT_TRUE(fifo("Reports/Log/CvMessages.htm"));
    const Outcome logged = run(report + QStringList{"--log", "Nightly run"});
    EXPECT_EQ(logged.exitCode, 2);
    EXPECT_TRUE(logged.errors.contains("message log")) << logged.errors.toStdString();
    EXPECT_TRUE(logged.errors.contains("it is not a regular file")) << logged.errors.toStdString();
}

// A log line that cannot be written whole (the log's disk is full) is not written at all, and
// cvreport says so and exits 2 before making the report.
TEST_F(CvReportTest, ALogLineThatCannotBeWrittenIsAFailure) {
    QDir(home.path()).mkpath("Reports/Log");
    const QByteArray earlier = "\"" + QByteArray(600, 'x') + "\"\r\n";
    QFile log(home.filePath("Reports/Log/CvMessages.htm"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(earlier);
    log.close();
    const Outcome o =
        run({"--connect", "@DB", "--sql", all, "--log", QString(1000, u'm'), "--quiet"}, 2);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.errors.contains("message log")) << o.errors.toStdString();
    EXPECT_TRUE(o.errors.contains("File too large")) << o.errors.toStdString();
    EXPECT_EQ(readAll(home.filePath("Reports/Log/CvMessages.htm")), earlier);
    EXPECT_TRUE(o.lines.isEmpty());
}

// A database that cannot be read whole is a failed query, not an empty one.
TEST_F(CvReportTest, ACorruptDatabaseIsAFailure) {
    QString script = "CREATE TABLE big (id INTEGER, text TEXT);";
    for (int i = 0; i < 400; ++i)
        script +=
            QStringLiteral("INSERT INTO big VALUES (%1, '%2');").arg(i).arg(QString(200, u'x'));
    database.run(script.toUtf8().constData());
    QFile file(database.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 2);
    file.write(QByteArray(8192, '\xA5'));
    file.close();
    const Outcome o =
        run({"--connect", "@DB", "--sql", "SELECT * FROM big", "--forward-only", "--quiet"});
    EXPECT_EQ(o.exitCode, 2) << o.errors.toStdString();
}

TEST_F(CvReportTest, PrintsEveryVolumeInOrder) {
    for (const bool forwardOnly : {false, true}) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "static");
        QStringList arguments{"--connect", "@DB",   "--sql",   all,      "--per-page", "10",
                              "--file",    "Sales", "--color", "silver", "--quiet"};
        if (forwardOnly)
            arguments << "--forward-only"
                      << "--app-path" << home.filePath("fwd");
        QDir(home.path()).mkpath("fwd");
        const Outcome o = run(arguments);
        ASSERT_EQ(o.exitCode, 0) << o.errors.toStdString();
        EXPECT_FALSE(o.errors.contains("cvreport:")) << o.errors.toStdString();
        const QString reports =
            forwardOnly ? home.filePath("fwd/Reports/") : home.filePath("Reports/");
        EXPECT_EQ(o.lines, (QStringList{reports + "sales1.htm", reports + "sales2.htm",
                                        reports + "sales3.htm"}));
        QFile third(reports + "sales3.htm");
        ASSERT_TRUE(third.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(third.readAll());
        EXPECT_TRUE(html.contains("BGCOLOR=SILVER><TR>"));
        EXPECT_TRUE(html.contains("item&nbsp;23"));
    }
}

// One vocabulary of colours: the manual's FUCHSIA and the report form's FUCHIA name the same
// colour, in any letter case, and the volume's table is painted with the browsers' name.
TEST_F(CvReportTest, ColoursAreTakenInAnyLetterCaseAndEitherSpelling) {
    struct Row {
        const char* given;
        const char* table;
    };
    for (const Row& row :
         {Row{"fuchsia", "BGCOLOR=FUCHSIA><TR>"}, Row{"FUCHIA", "BGCOLOR=FUCHSIA><TR>"},
          Row{" Maroon ", "BGCOLOR=MAROON><TR>"}}) {
        SCOPED_TRACE(row.given);
        const Outcome o = run({"--connect", "@DB", "--sql", all + " WHERE id < 3", "--color",
                               row.given, "--file", "c", "--quiet"});
        ASSERT_EQ(o.exitCode, 0) << o.errors.toStdString();
        ASSERT_EQ(o.lines, QStringList{home.filePath("Reports/c.htm")});
        EXPECT_TRUE(readAll(o.lines[0]).contains(row.table));
    }
}

TEST_F(CvReportTest, NoDateRepeatsTheTitleUnderTheHeading) {
    const Outcome o = run({"--connect", "@DB", "--sql", all + " WHERE id < 3", "--title", "Weekly",
                           "--no-date", "--quiet"});
    ASSERT_EQ(o.exitCode, 0) << o.errors.toStdString();
    ASSERT_EQ(o.lines, QStringList{home.filePath("Reports/autogenrep.htm")});
    QFile file(o.lines[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Vol 1 of Weekly<Br>Weekly</A>"));
}

// A scheduled job leaves a line in the application's message log, also when the query gives
// nothing to report.
TEST_F(CvReportTest, LogAddsTheMessageToTheMessageLog) {
    const Outcome o = run({"--connect", "@DB", "--sql", all + " WHERE id > 100", "--log",
                           "Nightly run", "--company", "Corvane", "--quiet"});
    EXPECT_EQ(o.exitCode, 1) << o.errors.toStdString();
    EXPECT_TRUE(
        readAll(home.filePath("Reports/Log/CvMessages.htm")).contains("<TITLE>Corvane : Appended"));
    EXPECT_TRUE(
        readAll(home.filePath("Reports/Log/CvMessages.htm")).contains("<P> Nightly&nbsp;run </P>"));
}

TEST_F(CvReportTest, FieldSelectionChoosesTheColumns) {
    const Outcome o = run({"--connect", "@DB", "--sql", all + " WHERE id < 3", "--field", "id=0",
                           "--field", "amount=2", "--website", "www.example.org", "--quiet"});
    ASSERT_EQ(o.exitCode, 0) << o.errors.toStdString();
    ASSERT_EQ(o.lines.size(), 1);
    QFile file(o.lines[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("<TH>item</TH><TH>amount</TH></TR>"));
    EXPECT_FALSE(html.contains("<TH>id</TH>"));
    EXPECT_TRUE(html.contains("Sum of amount =  4 <Br>"));
    EXPECT_TRUE(html.contains("<A HREF='www.example.org'>"));
}

// The long options a text names ("--per-page"), without dashes, each once, sorted and joined
// by spaces (so that a failure shows the names).
std::string longOptions(const QString& text, const QString& pattern) {
    QStringList names;
    for (const auto& match : QRegularExpression(pattern).globalMatch(text))
        names << match.captured(1);
    names.removeDuplicates();
    names.sort();
    return names.join(' ').toStdString();
}

std::string parserOptions() {
    QStringList names = CvReportOptions::optionNames();
    names.sort();
    return names.join(' ').toStdString();
}

// The manual page, --help and the shell completion are written by hand beside the parser; each
// must name exactly the options it knows, so a new option cannot be left out of one of them.
TEST(CvReportDocumentation, TheManualPageListsEveryOptionOfTheParser) {
    const QString page = QString::fromUtf8(readAll(CVREPORT_MANUAL_PAGE));
    ASSERT_FALSE(page.isEmpty());
    // The entries of OPTIONS: ".It Fl -name Ar value , Fl -other".
    QString entries;
    for (const QString& line : page.split('\n'))
        if (line.startsWith(".It Fl "))
            entries += line + '\n';
    EXPECT_EQ(longOptions(entries, R"(Fl -([a-z][a-z-]*))"), parserOptions());
}

TEST(CvReportDocumentation, HelpListsEveryOptionOfTheParser) {
    EXPECT_EQ(longOptions(CvReportOptions::usage(), R"(--([a-z][a-z-]*))"), parserOptions());
}

// What bash offers after the words typed, with the completion file loaded as bash-completion
// loads it.
std::string completions(const QStringList& words) {
    QProcess bash;
    bash.start("bash", QStringList{"-c", R"(source /usr/share/bash-completion/bash_completion
source "$0"
COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
_cvreport
printf '%s\n' "${COMPREPLY[@]}")",
                                   CVREPORT_COMPLETION} +
                           words);
    EXPECT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(bash.readAllStandardError(), "");
    QStringList offered =
        QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    offered.sort();
    return offered.join(' ').toStdString();
}

TEST(CvReportDocumentation, TheShellCompletesEveryOptionAndColour) {
    EXPECT_EQ(
        longOptions(QString::fromStdString(completions({"cvreport", "--"})), R"(--([a-z][a-z-]*))"),
        parserOptions());
    EXPECT_EQ(completions({"cvreport", "--app-path", "/srv", "--per"}), "--per-page");
    QStringList colours = TableColor::htmlNames();
    colours.sort();
    EXPECT_EQ(completions({"cvreport", "--color", ""}), colours.join(' ').toStdString());
    EXPECT_EQ(completions({"cvreport", "--color", "m"}), "MAROON");
}

struct BarRow {
    const char* name;
    int done, total, elapsed;
    const char* line;
};

class ProgressBarTest : public ::testing::TestWithParam<BarRow> {};

TEST_P(ProgressBarTest, Line) {
    const BarRow& r = GetParam();
    EXPECT_EQ(ProgressBar::line(r.done, r.total, r.elapsed).toStdString(), r.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressBarTest,
    ::testing::Values(
        BarRow{"Start", 0, 3, 0, "[------------------------------] 0/3 volumes, 0 s"},
        BarRow{"OneThird", 1, 3, 7, "[##########--------------------] 1/3 volumes, 7 s"},
        BarRow{"Done", 3, 3, 12, "[##############################] 3/3 volumes, 12 s"},
        BarRow{"PastTheEnd", 4, 3, 1, "[##############################] 3/3 volumes, 1 s"},
        BarRow{"NoVolumes", 0, 0, 0, "[------------------------------] 0/0 volumes, 0 s"}),
    [](const auto& info) { return info.param.name; });

} // namespace
