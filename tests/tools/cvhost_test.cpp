// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvhost drives the control from another process that does not link the library: these tests
// register the library in a private configuration folder and talk JSON to cvhost.
#include "RegisterLibrary.h"
#include "automation/CvVorlanTypeLib.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// Checks the control through a separate cvhost process: a test lists its JSON requests, run()
// sends them in one batch and the output is judged after the process has ended. Objects go by
// numbers handed out in the order they appear, so a request can name an object that an earlier
// request of the batch will make. Answers come in the order of the requests, mixed with event
// lines; answers() drops the events, so that answer i belongs to request i. SetUp must have
// registered the library first, in a temporary folder that run() passes on through the
// environment.
class CvHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here or at the registration makes GoogleTest skip the test body, so no
        // test talks to a host that cannot find the control.
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        // Both the user's and the machine's configuration folders are moved below the test's own
        // folder. The change is made in a copy that is handed to the child processes; the
        // environment of this process stays as it is.
        env.insert("XDG_CONFIG_HOME", home.path() + "/user");
        env.insert("XDG_CONFIG_DIRS", home.path() + "/machine");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const QString registered = registerLibrary(env);
        ASSERT_TRUE(registered.isEmpty()) << qPrintable(registered);
    }

    // Runs cvhost on the requests; returns every output line as JSON.
    QList<QJsonObject> run(const QList<QJsonObject>& requests, const QByteArray& extra = {}) {
        // The protocol is one request per line, so the compact form matters: the indented form
        // would spread one request over several lines.
        QByteArray input;
        for (const QJsonObject& r : requests)
            input += QJsonDocument(r).toJson(QJsonDocument::Compact) + '\n';
        // The extra bytes go in unchanged after the last request, so a caller can send lines that
        // are not JSON. It must end each of them with its own line feed.
        input += extra;
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(CVHOST, {});
        host.write(input);
        // Closing the channel gives cvhost the end of its input, which is its signal to finish.
        // Without it both sides would wait until the time limit below.
        host.closeWriteChannel();
        // A non-fatal check, because the ASSERT macros return without a value and cannot be used
        // in a function that returns one. After a timeout the callers' size checks fail as well.
        EXPECT_TRUE(host.waitForFinished(120000));
        QList<QJsonObject> lines;
        // The line feed after the last line leaves an empty piece, which is skipped. A line that
        // is not a JSON object becomes an empty object, and so counts as an answer and upsets the
        // expected number.
        for (const QByteArray& line : host.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
        return lines;
    }
    // Tells the two kinds of line apart by the "event" key alone and keeps the order, which the
    // tests rely on when they index the result by request.
    static QList<QJsonObject> answers(const QList<QJsonObject>& lines) {
        QList<QJsonObject> result;
        for (const QJsonObject& l : lines)
            if (!l.contains("event"))
                result << l;
        return result;
    }

    // A SQLite file below the test's folder made by `script`; its connection text.
    QString database(const QString& name, const char* script) {
        // The file is made by the sqlite3 command, which must be on the PATH. If it cannot be
        // started, waitForFinished returns false and the failure shows here, before a report
        // stumbles over the missing table.
        const QString file = home.filePath(name);
        QProcess sqlite;
        sqlite.start("sqlite3", {file, script});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        return "Provider=SQLite; Data Source=" + file + ";";
    }
    // 23 sales: "item 1" to "item 23" with amounts 1 to 23.
    QString salesDatabase() {
        // The recursive query counts up from 1: the row 22 still meets x < 23 and adds 23, and 23
        // adds nothing more. That gives 23 rows, enough for three pages of 10, 10 and 3.
        return database(
            "sales.db",
            "CREATE TABLE sales (Item TEXT, Amount DOUBLE);"
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 23) "
            "INSERT INTO sales SELECT 'item ' || x, x FROM c;");
    }

    // GoogleTest makes a new fixture object for each test, so each one has its own folder. It is
    // deleted with the fixture, together with the registration, databases and reports below it.
    QTemporaryDir home;
    QProcessEnvironment env;
};

QJsonObject create(bool design = false) {
    return {{"op", "create"}, {"progid", "CorvaneVorlan.CvVorlan"}, {"design", design}};
}

// Arguments that satisfy each method's required parameters.
QJsonArray argumentsFor(const MemberInfo& m) {
    // Fills the parameters from the left and stops at the first optional one, so a method with two
    // required parameters and one optional gets two arguments.
    QJsonArray args;
    for (const ParamInfo& p : m.params) {
        if (p.optional)
            break;
        // Tested by name before the types are looked at, so this method gets the number 1 even
        // where the rule for a Variant would give it "x".
        if (m.name == "ProgramDelayNSec")
            args << 1;
        else if (p.type == VarType::Object)
            args << QJsonObject{{"object", QJsonValue::Null}};
        else if (p.type == VarType::String || p.type == VarType::Variant)
            args << "x";
        else if (p.type == VarType::Boolean)
            args << false;
        else
            args << 1;
    }
    return args;
}

// The help is in the user's language; English stays as it was, byte for byte.
TEST(CvHostHelp, InTheUsersLanguage) {
    // The first row has no LANGUAGE at all, which differs from an empty one and is marked with a
    // null pointer. The expected lines hold letters outside ASCII and are therefore decoded as
    // UTF-8 before the comparison.
    const struct {
        const char* language; // LANGUAGE, or nullptr: unset (with LANG=C)
        const char* locale;
        const char* firstLine;
    } rows[] = {{nullptr, "C", "usage: cvhost < REQUESTS"},
                {"en", "en_US.UTF-8", "usage: cvhost < REQUESTS"},
                {"de", "de_DE.UTF-8", "Aufruf: cvhost < ANFRAGEN"},
                {"fr", "fr_FR.UTF-8", "usage : cvhost < REQUÊTES"}};
    for (const auto& row : rows) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both are taken out because they would win over the row's own settings: LC_ALL overrides
        // LANG and LC_MESSAGES, and a LANGUAGE inherited from the tester would choose the
        // translation.
        env.remove("LANGUAGE");
        env.remove("LC_ALL");
        if (row.language)
            env.insert("LANGUAGE", row.language);
        env.insert("LANG", row.locale);
        env.insert("LC_MESSAGES", row.locale);
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(CVHOST, {"--help"});
        ASSERT_TRUE(host.waitForFinished(30000));
        EXPECT_EQ(host.exitCode(), 0);
        const QString help = QString::fromUtf8(host.readAllStandardOutput());
        EXPECT_EQ(help.section('\n', 0, 0), QString::fromUtf8(row.firstLine)) << row.locale;
        // The two English rows are compared in full, line breaks included; the translated ones by
        // their first line, so the rest of a translation can change without touching this test.
        // The null test comes first because QByteArray(nullptr) is merely empty.
        if (!row.language || QByteArray(row.language) == "en") {
            EXPECT_EQ(help, "usage: cvhost < REQUESTS\n"
                            "Reads one JSON request per line on standard input and answers one "
                            "line per\nrequest on standard output; events are lines of their "
                            "own. See cvhost(1).\n");
        }
    }
}

} // namespace

// Takes the members from the type library itself, so a member added there is tested without a
// change here. Each one is asked for twice, by name and by DispID, in a single run on one control.
TEST_F(CvHostTest, EveryMemberIsReachableByNameAndByDispId) {
    QList<QJsonObject> requests{create()};
    QStringList labels;
    for (const MemberInfo& m : CvVorlanTypeLib::dispatchInterface().members) {
        // Property setters are left out, and so is AboutBox, which opens a dialog; the test of
        // dialogs over a released form calls that one.
        if (m.kind == MemberKind::PropertyPut || m.name == "AboutBox")
            continue;
        const QString op = m.kind == MemberKind::PropertyGet ? "get" : "call";
        const QJsonArray args = argumentsFor(m);
        // The name is sent in capitals, so the request also shows that names are matched without
        // regard to case.
        requests << QJsonObject{
            {"op", op}, {"object", 1}, {"name", m.name.toUpper()}, {"args", args}};
        requests << QJsonObject{{"op", op}, {"object", 1}, {"dispid", m.dispId}, {"args", args}};
        labels << m.name + " by name" << m.name + " by DispID";
    }
    const QList<QJsonObject> got = answers(run(requests));
    // One answer more than there are labels, for the create request at the front. The size must
    // hold before the loop, which reads got[i + 1] for labels[i].
    ASSERT_EQ(got.size(), labels.size() + 1);
    for (int i = 0; i < labels.size(); ++i) {
        const QJsonObject a = got[i + 1];
        // The control was created with design false, and in that state reading ApplicationPath is
        // answered with error 393 by name and by DispID alike. The label starts with the member's
        // name, so the one test covers both.
        const bool applicationPathAtRunTime = labels[i].startsWith("ApplicationPath");
        if (applicationPathAtRunTime)
            EXPECT_EQ(a.value("error").toInt(), 393) << labels[i].toStdString();
        else
            EXPECT_TRUE(a.value("ok").toBool())
                << labels[i].toStdString() << " " << QJsonDocument(a).toJson().toStdString();
    }
}

// One batch on one control, where later requests see what earlier ones did: Interval is read after
// the refused value was put, and the handler is set before the event is raised. The line that is
// not JSON follows the 14 requests and is answered as number 14, counted from 0.
TEST_F(CvHostTest, PropertiesEventsAndErrors) {
    const QList<QJsonObject> lines =
        run({create(),
             {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", " /srv/app "}},
             {{"op", "call"},
              {"object", 1},
              {"name", "justFileName"},
              {"args", QJsonArray{"C:\\Docs\\Report.htm"}}},
             {{"op", "call"},
              {"object", 1},
              {"name", "justFileName"},
              {"named", QJsonObject{{"PATHNAME", "/srv/app/Report.htm"}}}},
             {{"op", "call"},
              {"object", 1},
              {"name", "ProgramDelayNSec"},
              {"args", QJsonArray{QJsonObject{{"missing", true}}}}},
             {{"op", "put"}, {"object", 1}, {"name", "Interval"}, {"value", -1}},
             {{"op", "get"}, {"object", 1}, {"name", "Interval"}},
             {{"op", "on"},
              {"object", 1},
              {"event", "ReportStatus"},
              {"set", QJsonObject{{"Cancel", true}}}},
             {{"op", "call"},
              {"object", 1},
              {"name", "RaiseCvReportStatus"},
              {"args", QJsonArray{3, 10, 1, false, false, QJsonValue::Null}}},
             {{"op", "click"}, {"object", 1}},
             {{"op", "call"}, {"object", 1}, {"name", "Fly"}},
             {{"op", "call"}, {"object", 1}, {"name", "LongFileName"}},
             {{"op", "put"}, {"object", 1}, {"name", "Interval"}, {"value", "often"}},
             {{"op", "nonsense"}}},
            "this is not json\n");
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 15);
    // The put hands back the value as the control changed it: " /srv/app " has lost its blanks and
    // gained the closing separator.
    EXPECT_EQ(got[1].value("byref").toArray(), QJsonArray{"/srv/app/"});
    // A path with backslashes and one with slashes both give the bare name in capitals. The second
    // is passed as a named argument, with the parameter's name in capitals too.
    EXPECT_EQ(got[2].value("value"), "REPORT.HTM");
    EXPECT_EQ(got[3].value("value"), "REPORT.HTM");
    // The -1 put before this is not kept: Interval reads 0.
    EXPECT_EQ(got[6].value("value"), 0);
    // Argument 3, counted from 0, went in as false. The handler registered with "set" turned
    // Cancel on, and the change comes back to the caller of the method.
    EXPECT_EQ(got[8].value("byref").toArray()[3], true);
    // An unknown member, a missing required argument and a text where a number belongs each have
    // an error number of their own. The next two, an unknown op and a line that is not JSON, fail
    // as requests and carry error 0.
    EXPECT_EQ(got[10].value("error"), 438);
    EXPECT_EQ(got[11].value("error"), 449);
    EXPECT_EQ(got[12].value("error"), 13);
    EXPECT_EQ(got[13].value("error"), 0);
    EXPECT_EQ(got[14].value("error"), 0);
    QStringList events;
    for (const QJsonObject& l : lines)
        if (l.contains("event"))
            events << l.value("event").toString();
    // The whole list is compared, so it also shows that none of the failing requests raised an
    // event or a message box.
    EXPECT_EQ(events, (QStringList{"ReportStatus", "Click"}));
}

// The bag given at creation sets the control up in design mode. No put touches Interval or
// DoTimer, so a tick during the pump shows that both were taken from the bag.
TEST_F(CvHostTest, DesignModeBagsTimerAndMessageBoxes) {
    const QList<QJsonObject> lines = run({
        {{"op", "create"},
         {"progid", "CorvaneVorlan.CvVorlan"},
         {"design", true},
         {"bag", QJsonObject{{"DeveloperCompany", "ACME"}, {"Interval", 1}, {"DoTimer", true}}}},
        {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", "/x"}},
        {{"op", "put"}, {"object", 1}, {"name", "DeveloperCompany"}, {"value", " new co "}},
        {{"op", "pump"}, {"ms", 2500}},
        {{"op", "save"}, {"object", 1}},
        {{"op", "release"}, {"object", 1}},
    });
    QStringList events;
    for (const QJsonObject& l : lines)
        if (l.contains("event"))
            events << l.value("event").toString();
    // The message box must come before any timer event, as the two puts precede the pump.
    EXPECT_EQ(events.first(), "MessageBox");
    // A lower bound, since the number of ticks that fit into 2500 ms depends on the load of the
    // machine.
    EXPECT_GE(events.count("CvTimer"), 1) << "the restored Interval counts ticks from creation";
    const QList<QJsonObject> got = answers(lines);
    // The comparison covers the whole bag: " new co " is saved trimmed and in capitals, and the
    // ApplicationPath put above does not appear. The order of the keys does not matter to
    // QJsonObject.
    EXPECT_EQ(got[4].value("bag").toObject(),
              (QJsonObject{{"DoTimer", true}, {"Interval", 1}, {"DeveloperCompany", "NEW CO"}}));
}

// Undoes what SetUp did, in the same private folders, before cvhost is started. The failing create
// must still be answered, with error 429.
TEST_F(CvHostTest, UnregisteredClassCannotBeCreated) {
    QProcess unreg;
    unreg.setProcessEnvironment(env);
    unreg.start(CVREGSVR, {"-u", CVLIBRARY});
    ASSERT_TRUE(unreg.waitForFinished(30000));
    const QList<QJsonObject> got = run({create()});
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].value("error"), 429);
}

TEST_F(CvHostTest, AutomaticReportOnARecordSetOpenedThroughTheLibrary) {
    const QString connect = salesDatabase();
    // Each item is a pair of key and value, and a null key leaves the item without one. The pairs
    // are given with Amount first, the reverse of the table's columns.
    const QJsonObject selection{
        {"op", "collection"},
        {"items", QJsonArray{QJsonArray{"Amount", 2}, QJsonArray{"Item", 1}}}};
    // The numbers follow the order of creation: 1 is the control, 2 the record set, 3 the
    // selection and 4 the collection that wraps it. The put makes no object and uses up no number.
    // An argument {"missing": true} stands for one left out in the middle of the list.
    const QList<QJsonObject> got = answers(run({
        create(),
        {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", home.path()}},
        {{"op", "open"},
         {"connect", connect},
         {"sql", "SELECT * FROM sales"},
         {"cursor", "forward"}},
        selection,
        {{"op", "collection"},
         {"items", QJsonArray{QJsonArray{QJsonValue::Null, QJsonObject{{"object", 3}}}}}},
        {{"op", "call"},
         {"object", 1},
         {"name", "AutoCvReporter"},
         {"args", QJsonArray{QJsonObject{{"object", 2}}, "", "", "sales", "Sales", 0,
                             QJsonObject{{"missing", true}}, QJsonObject{{"object", 4}}}}},
        {{"op", "open"}, {"connect", "Provider=Nope;Data Source=x"}, {"sql", "SELECT 1"}},
    }));
    ASSERT_EQ(got.size(), 7);
    ASSERT_TRUE(got[2].value("ok").toBool()) << QJsonDocument(got[2]).toJson().toStdString();
    EXPECT_EQ(got[5].value("value"), true) << QJsonDocument(got[5]).toJson().toStdString();
    // The first argument is passed by reference. It went in as object 2 and must come back as
    // another object, so a script that goes on with its variable has the copy.
    EXPECT_NE(got[5].value("byref").toArray()[0].toObject().value("object"), 2)
        << "the forward-only set is replaced by its copy in the caller's variable";
    // 23 records at 10 a page: three volumes.
    for (const char* volume : {"sales1.htm", "sales2.htm", "sales3.htm"})
        EXPECT_TRUE(QFile::exists(home.path() + "/Reports/" + volume)) << volume;
    // An unknown provider fails at the open, and the message names it so that the user can tell
    // which one was meant.
    EXPECT_FALSE(got[6].value("ok").toBool());
    EXPECT_TRUE(got[6].value("message").toString().contains("Nope"));
}

// A host's ReportStatus handler releases another control while the first one's report runs:
// the report finishes, and the host goes on.
TEST_F(CvHostTest, HandlerReleasingAnotherControlDuringAReport) {
    const QString connect =
        database("stock.db", "CREATE TABLE stock (Qty INTEGER);"
                             "INSERT INTO stock VALUES (1),(2),(3),(4),(5),(6),(7);");
    // The two controls differ in name as well as in number; this one becomes object 2, and the
    // record set opened later object 3.
    QJsonObject second = create();
    second.insert("name", "CvVorlan2");
    const QList<QJsonObject> lines = run({
        create(),
        second,
        {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", home.path()}},
        {{"op", "on"},
         {"object", 1},
         {"event", "ReportStatus"},
         {"do", QJsonArray{QJsonObject{{"op", "release"}, {"object", 2}}}}},
        {{"op", "open"}, {"connect", connect}, {"sql", "SELECT * FROM stock"}},
        {{"op", "call"},
         {"object", 1},
         {"name", "AutoCvReporter"},
         {"args", QJsonArray{QJsonObject{{"object", 3}}, "", "", "stock", "Stock", 0}}},
        {{"op", "get"}, {"object", 1}, {"name", "MaxRecsPerPage"}},
    });
    // Requests that a handler runs are not answered by lines of their own. Each gives a "done"
    // event with the answer inside, which answers() leaves out, so the numbering of the main
    // requests is not disturbed.
    QList<QJsonObject> done;
    for (const QJsonObject& l : lines)
        if (l.value("event") == "done")
            done << l.value("answer").toObject();
    // Two status reports (7 records: sections of 5 and 2); the second release finds no control.
    ASSERT_EQ(done.size(), 2);
    EXPECT_TRUE(done[0].value("ok").toBool());
    EXPECT_FALSE(done[1].value("ok").toBool());
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 7);
    EXPECT_EQ(got[5].value("value"), true) << QJsonDocument(got[5]).toJson().toStdString();
    EXPECT_EQ(got[6].value("value"), 10);
    // 7 records fit on one page of 10, so there is one file and its name has no volume number,
    // unlike sales1.htm in the test above.
    EXPECT_TRUE(QFile::exists(home.path() + "/Reports/stock.htm"));
}

// The dialog request drives the report form and the advanced settings over it from another
// process: every action answers with what it found, a missing object closes the form instead
// of hanging, and a form nobody drives is closed at once.
TEST_F(CvHostTest, DialogRequestDrivesTheReportForm) {
    const QString connect = salesDatabase();
    const QString picture = home.path() + "/form.png";
    // The position in this array is the step number by which the answers are checked below: 0
    // reads lblPage, 15 would click cmdClose. The picture's path is put into the JSON text as it
    // is, so it must not hold quotes or backslashes.
    const QJsonArray actions = QJsonDocument::fromJson(QStringLiteral(R"([
        {"find":"lblPage","read":true},
        {"find":"cmdPage_3","click":true},
        {"find":"cmdPage_1","click":true},
        {"find":"txtTitle","text":"Sales"},
        {"find":"cboBGcolor","index":2},
        {"find":"lstAvailable","toggle":0},
        {"find":"cmdDirection_0","click":true},
        {"find":"lstOutput"},
        {"key":"Alt+A"},
        {"dialog":"next"},
        {"find":"txtHeaderFooter_0","text":"  Ref"},
        {"find":"lstFields","toggle":0},
        {"find":"cmdApply","click":true},
        {"grab":"%1"},
        {"find":"nosuch","click":true},
        {"find":"cmdClose","click":true}
    ])")
                                                           .arg(picture)
                                                           .toUtf8())
                                   .array();
    const QJsonObject show{{"op", "call"},
                           {"object", 1},
                           {"name", "ShowCvReporter"},
                           {"args", QJsonArray{QJsonObject{{"object", 2}}}}};
    // The dialog request comes before the call that opens the form, because that call does not
    // return until the form is closed. The script waits for the next dialog; the second show has
    // none left to drive it.
    const QList<QJsonObject> lines = run({
        create(),
        {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", home.path()}},
        {{"op", "open"}, {"connect", connect}, {"sql", "SELECT * FROM sales"}},
        {{"op", "dialog"}, {"actions", actions}},
        show,
        {{"op", "call"}, {"object", 1}, {"name", "AdvancedSettings"}, {"args", QJsonArray{0}}},
        show, // nobody drives this one
        {{"op", "dialog"}, {"actions", QJsonArray{QJsonObject{{"bad", 1}}}}},
    });
    QList<QJsonObject> steps;
    QStringList lifecycle;
    for (const QJsonObject& l : lines) {
        if (l.value("event") != "dialog")
            continue;
        // A dialog event with a "step" answers one action; the others tell of a form shown or
        // closed, and by whom.
        if (l.contains("step"))
            steps << l;
        else
            lifecycle << (l.contains("shown") ? "shown " + l.value("shown").toString()
                                              : "closed " + l.value("closed").toString() + " by " +
                                                    l.value("by").toString());
    }
    // The settings close "by dialog", as the form's own Apply button hid them. The report form
    // closes "by driver": step 14 looks for a widget that does not exist, so the driver gives up
    // and cmdClose is never reached.
    EXPECT_EQ(lifecycle, QStringList({"shown VorlanReportForm", "shown VorlanAdvancedSet",
                                      "closed VorlanAdvancedSet by dialog",
                                      "closed VorlanReportForm by driver", "shown VorlanReportForm",
                                      "closed VorlanReportForm by driver"}));
    // Keyed by step number, so a check does not depend on how many lines came before it. The map
    // keeps one entry for a repeated step.
    QMap<int, QJsonObject> byStep;
    for (const QJsonObject& s : steps)
        byStep.insert(s.value("step").toInt(), s);
    ASSERT_EQ(byStep.size(), 15) << "every action but the one after the failing one answers";
    // 23 records at 10 a page make three pages. Steps 1 and 2 go to the last page and then back by
    // one.
    EXPECT_EQ(byStep[0].value("text"), "Page 1 of 3");
    EXPECT_EQ(byStep[1].value("page"), "Page 3 of 3");
    EXPECT_EQ(byStep[1].value("enabled"), false) << "Last is disabled on the last page";
    EXPECT_EQ(byStep[2].value("page"), "Page 2 of 3");
    EXPECT_EQ(byStep[3].value("text"), "Sales");
    EXPECT_EQ(byStep[4].value("text"), "BLUE");
    EXPECT_EQ(byStep[5].value("items").toArray()[0].toObject().value("checked"), false);
    // Step 5 unticked the first available field and step 6 clicked cmdDirection_0; of the two
    // columns, Amount alone is now in the output list, itself unticked.
    EXPECT_EQ(byStep[7].value("items").toArray(),
              QJsonArray({QJsonObject{{"text", "Amount"}, {"checked", false}}}));
    EXPECT_EQ(byStep[7].value("tooltip"), "You may rearrange fields order with above buttons or "
                                          "Shift + UpArrow|DownArrow");
    // Alt+A opened the settings over the form and {"dialog":"next"} moved the script on to them,
    // so from here on names are looked up there.
    EXPECT_EQ(byStep[10].value("dialog"), "VorlanAdvancedSet");
    EXPECT_EQ(byStep[12].value("visible"), false) << "Apply hides the settings";
    EXPECT_EQ(byStep[13].value("grab"), picture);
    EXPECT_EQ(byStep[14].value("ok"), false);
    EXPECT_TRUE(byStep[14].value("error").toString().contains("nosuch"));
    // A file that is missing or cannot be read gives a null image of width 0.
    EXPECT_TRUE(QImage(picture).width() > 0);

    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 8);
    EXPECT_EQ(got[3], QJsonObject({{"ok", true}}));
    EXPECT_EQ(got[4].value("value"), true) << "ShowCvReporter returns True once the form closed";
    // Apply stored the text typed as "  Ref" without its leading blanks, and it can still be read
    // after both forms have closed.
    EXPECT_EQ(got[5].value("value"), "Ref");
    EXPECT_EQ(got[6].value("value"), true);
    EXPECT_FALSE(got[7].value("ok").toBool()) << "an action that is not understood is refused";
}

// A script hands the control a picture box and a rich text box of the host: the file dialog,
// driven from another process, puts a picture into the one and embeds a file in the other, and
// the script reads back what arrived. A dialog nobody drives answers as Cancel.
TEST_F(CvHostTest, SupplyFileNameInsertsIntoTheHostsPictureBoxAndRichTextBox) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(home.path() + "/photo.png"));
    QFile notes(home.path() + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    // The file list holds notes.txt (0) and photo.png (1).
    const auto dialog = [](const char* json) {
        return QJsonObject{{"op", "dialog"}, {"actions", QJsonDocument::fromJson(json).array()}};
    };
    // Builds one call with the target object and the button argument as the two things that vary.
    // The folder is given with blanks around it on purpose, to be compared with what comes back.
    const auto supply = [this](int target, int button) {
        return QJsonObject{{"op", "call"},
                           {"object", 1},
                           {"name", "SupplyFileName"},
                           {"args", QJsonArray{"Choose a picture", " " + home.path() + " ", 0, true,
                                               QJsonObject{{"object", target}}, button}}};
    };
    // Objects 1 to 3 are the control and the two boxes. Reading Picture, OLEObjects and Item each
    // makes a further number, 4, 5 and 6, which the requests after them already use. Each dialog
    // request stands before the call it drives, and the last call has none.
    const QList<QJsonObject> lines = run({
        create(),
        {{"op", "create"}, {"progid", "CvHost.PictureBox"}, {"name", "Picture1"}},
        {{"op", "create"}, {"progid", "CvHost.RichTextBox"}},
        dialog(R"([{"find":"FrameInsert","read":true},
                   {"find":"flbPhoto","index":1},
                   {"find":"cmdInsert_1","click":true},
                   {"find":"cmdOk","click":true}])"),
        supply(2, 1),
        {{"op", "get"}, {"object", 2}, {"name", "Picture"}},
        {{"op", "get"}, {"object", 4}, {"name", "Width"}},
        {{"op", "get"}, {"object", 4}, {"name", "Height"}},
        dialog(R"([{"find":"flbPhoto","index":0},
                   {"find":"cmdInsert_0","click":true},
                   {"key":"Escape"}])"),
        supply(3, 0),
        {{"op", "get"}, {"object", 3}, {"name", "OLEObjects"}},
        {{"op", "get"}, {"object", 5}, {"name", "Count"}},
        {{"op", "call"}, {"object", 5}, {"name", "Item"}, {"args", QJsonArray{1}}},
        {{"op", "get"}, {"object", 6}, {"name", "SourceDoc"}},
        supply(2, 1),
    });
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 15);
    EXPECT_EQ(got[1].value("object"), 2);
    EXPECT_EQ(got[4].value("value"), home.path() + "/photo.png");
    const QJsonArray byref = got[4].value("byref").toArray();
    EXPECT_EQ(byref[1], home.path() + "/") << "InitDir comes back trimmed with its separator";
    EXPECT_EQ(byref[3], true);
    EXPECT_EQ(got[5].value("value"), QJsonObject({{"object", 4}}));
    // The size is that of the image file, 64 by 48, so the picture itself arrived and not just its
    // name.
    EXPECT_EQ(got[6].value("value"), 64);
    EXPECT_EQ(got[7].value("value"), 48);
    EXPECT_EQ(got[9].value("value"), "") << "Escape cancels, the embedded file stays";
    // The file was embedded by cmdInsert_0 before Escape was pressed, so cancelling the dialog
    // does not take it back.
    EXPECT_EQ(got[11].value("value"), 1);
    EXPECT_EQ(got[13].value("value"), home.path() + "/notes.txt");
    EXPECT_EQ(got[14].value("value"), "") << "a dialog nobody drives is a Cancel";
    for (const QJsonObject& l : lines) {
        // The shown and closed events have no step, and a missing value does not equal 0, so they
        // are passed over. Step 0 is the frame in the first dialog and the file list in the
        // second.
        if (l.value("event") == "dialog" && l.value("step") == 0) {
            EXPECT_EQ(l.value("visible"), true) << "a named target shows the insert frame";
        }
    }
}

// A designer's property sheet for two controls, driven from another process: Apply is offered
// once a field is edited, and the control's page writes the first control only.
TEST_F(CvHostTest, PropertiesOpensTheSheetForTheSelectedControls) {
    const QJsonArray actions = QJsonDocument::fromJson(R"([
        {"find":"cmdApply","read":true},
        {"find":"txtTag","text":"from the sheet"},
        {"find":"txtDeveloperCompany","text":"acme"},
        {"find":"cmdApply","read":true},
        {"find":"cmdOk","click":true}
    ])")
                                   .array();
    // Both controls are created in design mode. The sheet is opened for 1 and 2 together, and the
    // Tag of each is read afterwards to see which one the page wrote to.
    const QList<QJsonObject> lines = run({
        create(true),
        create(true),
        {{"op", "dialog"}, {"actions", actions}},
        {{"op", "properties"}, {"objects", QJsonArray{1, 2}}},
        {{"op", "get"}, {"object", 1}, {"name", "Tag"}},
        {{"op", "get"}, {"object", 1}, {"name", "DeveloperCompany"}},
        {{"op", "get"}, {"object", 2}, {"name", "Tag"}},
        {{"op", "properties"}, {"objects", QJsonArray{7}}},
    });
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 8);
    EXPECT_EQ(got[3], QJsonObject({{"ok", true}}));
    EXPECT_EQ(got[4].value("value"), "from the sheet");
    EXPECT_EQ(got[5].value("value"), "ACME");
    EXPECT_EQ(got[6].value("value"), "");
    // No object has the number 7, and the request is refused instead of opening an empty sheet.
    EXPECT_FALSE(got[7].value("ok").toBool());
    QList<bool> applyOffered;
    for (const QJsonObject& l : lines)
        if (l.value("event") == "dialog" && l.value("object") == "cmdApply")
            applyOffered << l.value("enabled").toBool();
    // cmdApply is read before and after the edits, and the list keeps that order. The click on
    // cmdOk reports another object and is not collected.
    EXPECT_EQ(applyOffered, QList<bool>({false, true}));
}

// A control released by the host while a collection still holds it: reaching it through the
// collection never touches the host's site that the release destroyed.
TEST_F(CvHostTest, AReleasedControlHeldElsewhereIsSafeToUse) {
    // The release takes away the number 1, while the collection, object 2, still holds the
    // control. Item hands the same control out again under the new number 3, and the Tag put there
    // must read back.
    const QList<QJsonObject> got = answers(run({
        create(),
        {{"op", "collection"}, {"items", QJsonArray{QJsonArray{"c", QJsonObject{{"object", 1}}}}}},
        {{"op", "release"}, {"object", 1}},
        {{"op", "call"}, {"object", 2}, {"name", "Item"}, {"args", QJsonArray{"c"}}},
        {{"op", "put"}, {"object", 3}, {"name", "Tag"}, {"value", "still here"}},
        {{"op", "get"}, {"object", 3}, {"name", "Tag"}},
        {{"op", "release"}, {"object", 2}},
        {{"op", "get"}, {"object", 2}, {"name", "Count"}},
    }));
    ASSERT_EQ(got.size(), 8);
    EXPECT_TRUE(got[3].value("ok").toBool()) << QJsonDocument(got[3]).toJson().toStdString();
    EXPECT_EQ(got[3].value("value").toObject().value("object"), 3);
    EXPECT_TRUE(got[4].value("ok").toBool());
    EXPECT_EQ(got[5].value("value"), "still here");
    EXPECT_TRUE(got[6].value("ok").toBool()) << "any object can be released";
    EXPECT_FALSE(got[7].value("ok").toBool()) << "a released object is no longer named";
}

// A host's timer handler releases the form a dialog was opened over while the dialog is open:
// the dialog stays until the script closes it (as Escape would), the call returns as a cancel
// does, and the host goes on.
struct DyingFormRow {
    // Also the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    QJsonObject call;
    // What the call returns when its dialog is cancelled: an empty text for SupplyFileName,
    // {"empty": true} for AboutBox.
    QJsonValue cancelled;
};

// Without this GoogleTest would print the bytes of the struct when a test fails.
void PrintTo(const DyingFormRow& row, std::ostream* os) {
    *os << row.name;
}

class CvHostDyingFormTest : public CvHostTest,
                            public ::testing::WithParamInterface<DyingFormRow> {};

TEST_P(CvHostDyingFormTest, DialogOutlivesTheFormAHandlerReleases) {
    // The order matters: the handler is in place before the timer starts, and the script is queued
    // before the call that opens the dialog. Its single action waits 2500 ms, which keeps the
    // dialog open while the timer ticks and the handler releases the form, object 2.
    const QList<QJsonObject> lines = run({
        create(),
        {{"op", "create"}, {"progid", "CvHost.Form"}},
        {{"op", "pump"}, {"ms", 100}},
        {{"op", "on"},
         {"object", 1},
         {"event", "CvTimer"},
         {"do", QJsonArray{QJsonObject{{"op", "release"}, {"object", 2}}}}},
        {{"op", "put"}, {"object", 1}, {"name", "Interval"}, {"value", 1}},
        {{"op", "put"}, {"object", 1}, {"name", "DoTimer"}, {"value", true}},
        {{"op", "dialog"}, {"actions", QJsonArray{QJsonObject{{"wait_ms", 2500}}}}},
        GetParam().call,
        {{"op", "get"}, {"object", 1}, {"name", "Tag"}},
    });
    // One successful release is enough. Should the timer tick again, the form is already gone and
    // that release is answered with a failure, which must not undo the result.
    bool released = false;
    for (const QJsonObject& l : lines)
        released = released || (l.value("event") == "done" &&
                                l.value("answer").toObject().value("ok").toBool());
    EXPECT_TRUE(released) << "the timer handler ran while the dialog was open";
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 9) << "the host ended early";
    EXPECT_TRUE(got[7].value("ok").toBool()) << QJsonDocument(got[7]).toJson().toStdString();
    EXPECT_EQ(got[7].value("value"), GetParam().cancelled);
    EXPECT_TRUE(got[8].value("ok").toBool());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CvHostDyingFormTest,
    ::testing::Values(DyingFormRow{"SupplyFileName",
                                   {{"op", "call"},
                                    {"object", 1},
                                    {"name", "SupplyFileName"},
                                    {"args", QJsonArray{"Open", "", 0, false}}},
                                   ""},
                      DyingFormRow{"AboutBox",
                                   {{"op", "call"}, {"object", 1}, {"name", "AboutBox"}},
                                   QJsonObject{{"empty", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A control whose own CvTimer handler releases it: the tick that raised the event ends without
// touching the freed control (the sanitizer build catches a use after free), and the host
// goes on.
TEST_F(CvHostTest, ControlReleasedInItsOwnTimerHandler) {
    // The bag starts the timer at creation, and the handler is set before the pump runs any
    // events. The control created afterwards becomes object 2, since the number of the released
    // one is not used again.
    const QList<QJsonObject> lines = run({
        {{"op", "create"},
         {"progid", "CorvaneVorlan.CvVorlan"},
         {"bag", QJsonObject{{"Interval", 1}, {"DoTimer", true}}}},
        {{"op", "on"},
         {"object", 1},
         {"event", "CvTimer"},
         {"do", QJsonArray{QJsonObject{{"op", "release"}, {"object", 1}}}}},
        {{"op", "pump"}, {"ms", 2500}},
        create(),
        {{"op", "get"}, {"object", 2}, {"name", "Interval"}},
    });
    QStringList events;
    // Lines without an event add empty texts, which do not affect the count of CvTimer.
    for (const QJsonObject& l : lines)
        events << l.value("event").toString();
    EXPECT_EQ(events.count("CvTimer"), 1) << "a released control raises no more events";
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 5);
    EXPECT_TRUE(got[4].value("ok").toBool()) << QJsonDocument(got[4]).toJson().toStdString();
}

// Control 2 asks for the report form from control 1's ReportStatus handler while control 1's
// automatic report runs: the form is shared by the thread's controls and busy, so the request
// is refused with the busy message (it used to show the generating form, which nothing
// closed), and control 1's report completes.
TEST_F(CvHostTest, SecondReportFromAnotherControlWhileOneRunsIsBusy) {
    const QString connect = salesDatabase();
    QJsonObject second = create();
    second.insert("name", "CvVorlan2");
    // Runs inside the handler, where object 3 is the record set that control 1's report is working
    // on.
    const QJsonObject showReporter{{"op", "call"},
                                   {"object", 2},
                                   {"name", "ShowCvReporter"},
                                   {"args", QJsonArray{QJsonObject{{"object", 3}}}}};
    const QList<QJsonObject> lines = run({
        create(),
        second,
        {{"op", "put"}, {"object", 1}, {"name", "ApplicationPath"}, {"value", home.path()}},
        {{"op", "open"}, {"connect", connect}, {"sql", "SELECT * FROM sales"}},
        {{"op", "on"}, {"object", 1}, {"event", "ReportStatus"}, {"do", QJsonArray{showReporter}}},
        {{"op", "call"},
         {"object", 1},
         {"name", "AutoCvReporter"},
         {"args", QJsonArray{QJsonObject{{"object", 3}}, "", "", "sales", "Sales", 0}}},
    });
    QList<QJsonObject> done;
    QStringList messages;
    for (const QJsonObject& l : lines) {
        if (l.value("event") == "done")
            done << l.value("answer").toObject();
        if (l.value("event") == "MessageBox")
            messages << l.value("text").toString();
    }
    // The loop below would pass on an empty list, so this makes sure that the handler ran at all.
    ASSERT_FALSE(done.isEmpty());
    for (const QJsonObject& answer : done)
        EXPECT_EQ(answer.value("value"), false) << QJsonDocument(answer).toJson().toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(),
              "A report is currently being generated\nplease try again in a few seconds");
    const QList<QJsonObject> got = answers(lines);
    ASSERT_EQ(got.size(), 6) << "the host hung or ended early";
    EXPECT_EQ(got[5].value("value"), true) << QJsonDocument(got[5]).toJson().toStdString();
}

struct BadNumberRow {
    const char* name;
    // Sent between a create and a read of Tag, so it can name object 1.
    QJsonObject request;
};

class CvHostBadNumberTest : public CvHostTest,
                            public ::testing::WithParamInterface<BadNumberRow> {};

// A bad number is an error answer, and the requests after it are answered.
TEST_P(CvHostBadNumberTest, IsAnErrorAndTheHostGoesOn) {
    const QList<QJsonObject> got = answers(
        run({create(), GetParam().request, {{"op", "get"}, {"object", 1}, {"name", "Tag"}}}));
    ASSERT_EQ(got.size(), 3);
    EXPECT_FALSE(got[1].value("ok").toBool());
    // Error 0, as for other requests that cvhost cannot make sense of: the fault lies in the
    // request and not in the control.
    EXPECT_EQ(got[1].value("error"), 0);
    EXPECT_TRUE(got[2].value("ok").toBool());
}

// The rows cover a pump time, an object number and a DispID, each with values that are valid JSON
// but not usable there: below zero, with a fraction, as text, or, like 1e12, beyond a 32-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    Requests, CvHostBadNumberTest,
    ::testing::Values(
        BadNumberRow{"NegativePump", {{"op", "pump"}, {"ms", -1}}},
        BadNumberRow{"FractionalPump", {{"op", "pump"}, {"ms", 1.5}}},
        BadNumberRow{"TextPump", {{"op", "pump"}, {"ms", "soon"}}},
        BadNumberRow{"HugePump", {{"op", "pump"}, {"ms", 1e12}}},
        BadNumberRow{"FractionalObject", {{"op", "get"}, {"object", 1.5}, {"name", "Tag"}}},
        BadNumberRow{"NegativeObject", {{"op", "get"}, {"object", -1}, {"name", "Tag"}}},
        BadNumberRow{"TextDispId", {{"op", "get"}, {"object", 1}, {"dispid", "x"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random requests, made from valid ones with their fields and numbers changed: cvhost answers
// every line once and ends when its input ends (a bounded random driver; the sanitizer build
// runs it too).
TEST_F(CvHostTest, RandomRequestsAreEachAnswered) {
    // Valid requests of nearly every op, used as starting points so that many of the changed ones
    // still reach the control and are not turned away at once.
    const QList<QJsonObject> templates{
        create(),
        {{"op", "get"}, {"object", 1}, {"name", "Interval"}},
        {{"op", "put"}, {"object", 1}, {"name", "Tag"}, {"value", "x"}},
        {{"op", "call"}, {"object", 1}, {"name", "justFileName"}, {"args", QJsonArray{"/a/b"}}},
        {{"op", "call"}, {"object", 1}, {"name", "LongFileName"}, {"args", QJsonArray{"/tmp"}}},
        {{"op", "collection"}, {"items", QJsonArray{QJsonArray{"k", 1}}}},
        {{"op", "pump"}, {"ms", 1}},
        {{"op", "save"}, {"object", 1}},
        {{"op", "release"}, {"object", 2}},
        {{"op", "on"}, {"object", 1}, {"event", "Click"}},
        {{"op", "click"}, {"object", 1}},
    };
    // Numbers at and beyond the edges, and values of the other JSON types. {"object": 1} is a
    // reference to the control made by the first request.
    const QJsonValue odd[] = {
        -1,  0, 1, 2, 3, 1.5, 1e12, "x", QJsonValue::Null, QJsonArray{}, QJsonObject{{"object", 1}},
        true};
    // The start value is fixed, so each run sends the same requests and a failure can be repeated.
    std::uint32_t state = 20261215;
    const auto next = [&state](int n) {
        // Unsigned arithmetic wraps at 32 bits, as the generator needs. The lowest 8 bits are
        // dropped before the remainder is taken, since the low bits of such a generator repeat
        // after few steps.
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(n));
    };
    QList<QJsonObject> requests{create()};
    QByteArray garbage;
    for (int i = 0; i < 400; ++i) {
        QJsonObject r = templates[next(int(templates.size()))];
        const QStringList keys = r.keys();
        // About half of the requests have one value exchanged. The key may be "op" itself, which
        // gives an unknown operation.
        if (next(2) == 0 && !keys.isEmpty()) {
            const QString key = keys[next(int(keys.size()))];
            // A pump of an odd length is still short: the random values stay below 3 ms or
            // are refused.
            r.insert(key, odd[next(int(std::size(odd)))]);
        }
        // About one in eight loses a key. The list of keys taken above still fits, because the
        // exchange replaces a value and adds no key.
        if (next(8) == 0)
            r.remove(keys.value(next(int(keys.size()))));
        requests << r;
    }
    // Three lines that are no requests: plain text, an object cut short, and valid JSON that is an
    // array. Each ends with a line feed and must be answered on its own.
    garbage += "not json\n{\"op\":\n[1,2]\n";
    const QList<QJsonObject> lines = run(requests, garbage);
    // 401 requests and 3 further lines make 404 answers. What they say is not checked; a host that
    // ended early or answered a line twice changes the number.
    EXPECT_EQ(answers(lines).size(), requests.size() + 3);
}
