// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReporterEntryPoints.h"

#include "../data/TestDatabase.h"
#include "AdvancedSettingsLists.h"
#include "FakeControl.h"
#include "FileContents.h"
#include "NumberedRecords.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "automation/KeyedCollection.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"
#include "shared/VorlanRegSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Records 1..count with four number fields A to D.
std::shared_ptr<Recordset> records(int count) {
    // Field values are 1, 10, 100 and 1000 times the record number, so sums tell the fields apart:
    // three records give 6 for A, 60 for B, 600 for C and 6000 for D.
    return numberedRecords({{"A", adInteger, adFldUnspecified, 4},
                            {"B", adInteger, adFldUnspecified, 4},
                            {"C", adInteger, adFldUnspecified, 4},
                            {"D", adInteger, adFldUnspecified, 4}},
                           count, [](int i) -> QVariantList {
                               return {i, 10 * i, 100 * i, 1000 * i};
                           });
}

// Calls the entry points as a control would and looks at what they leave behind: the busy flag,
// the last recordset, the files under Reports, and the messages, links, prints and forms that the
// recording services collect. Every test gets a fresh temporary folder, so no report file carries
// over from one to the next.
class ReporterEntryPointsTest : public ::testing::Test {
protected:
    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    QStringList messages() const {
        QStringList texts;
        for (const RecordingServices::Message& m : services.messages) {
            texts << m.text << m.caption;
            EXPECT_EQ(m.icon, MessagePresenter::NoIcon);
        }
        return texts;
    }

    // The arguments of AutoCvReporter; omitted ones are missing.
    static QVariantList autoParams(std::shared_ptr<Recordset> set, QVariant fileName = "sales",
                                   QVariant title = "Sales", QVariant action = 10,
                                   QVariant forFutureUse = Variant::missing(),
                                   QVariant ObjReserved = Variant::missing()) {
        // The entry point reads its arguments by position: the set at 0, then file name, title and
        // action at 3 to 5, the settings array at 6 and, at 7, ObjReserved with the field
        // selection inside it. Positions 1 and 2 stay missing.
        return {
            Variant::object(set), Variant::missing(), Variant::missing(), fileName, title, action,
            forFutureUse,         ObjReserved};
    }
    static QVariantList showParams(std::shared_ptr<Recordset> set, QString picFields = {}) {
        return {Variant::object(set), picFields, Variant::missing(), Variant::missing(),
                Variant::missing()};
    }
    // Takes the list by value, because the call can replace the set in element 0. A test that
    // needs to see the replacement calls the entry point itself.
    bool autoReport(QVariantList params) {
        return ReporterEntryPoints::AutoCvReporter(caller, params).written;
    }

    QString report(const QString& name) const { return store.path() + "/app/Reports/" + name; }
    bool reportsWritten() const { return QDir(store.path() + "/app/Reports").exists(); }

    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
    bool busy = false;
    DispatchPtr last;
    // Refers to busy and last rather than copying them: tests change busy after this line and see
    // the entry points' updates in both. They have to be declared above it.
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
};

TEST_F(ReporterEntryPointsTest, ShowWhileBusyShowsTheBusyMessageOnly) {
    busy = true;
    QVariantList params = showParams(records(3));
    EXPECT_FALSE(ReporterEntryPoints::ShowCvReporter(caller, params));
    EXPECT_EQ(messages(), QStringList({"A report is currently being generated\nplease try again "
                                       "in a few seconds",
                                       "CvVorlan1"}));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(last);
}

TEST_F(ReporterEntryPointsTest, AutoWhileBusyReturnsFalseSilently) {
    busy = true;
    EXPECT_FALSE(autoReport(autoParams(records(3))));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(busy);
    EXPECT_FALSE(reportsWritten());
}

// The refusal comes before anything is recorded: last still points to the earlier set, and busy is
// clear so that a later report can start. Neither entry point shows a message.
TEST_F(ReporterEntryPointsTest, EmptySetIsRefusedAndKeepsTheLastRecordset) {
    const auto earlier = records(2);
    last = earlier;
    EXPECT_FALSE(autoReport(autoParams(records(0))));
    QVariantList params = showParams(records(0));
    EXPECT_FALSE(ReporterEntryPoints::ShowCvReporter(caller, params));
    EXPECT_EQ(last, earlier);
    EXPECT_FALSE(busy);
    EXPECT_FALSE(reportsWritten());
    EXPECT_TRUE(services.messages.isEmpty());
}

// No onShowModal handler is given here, so showing the form fails. The attempt is still recorded
// under the form's class name, and busy has to be cleared on this failing path as well.
TEST_F(ReporterEntryPointsTest, ShowWithoutAViewCannotShowTheForm) {
    QVariantList params = showParams(records(3));
    EXPECT_FALSE(ReporterEntryPoints::ShowCvReporter(caller, params));
    EXPECT_EQ(services.shownForms, QStringList({"CorvaneVorlan::VorlanReportForm"}));
    EXPECT_FALSE(busy);
}

TEST_F(ReporterEntryPointsTest, ShowPreparesTheFormAndRefusesSecondReportsWhileItIsOpen) {
    const auto set = records(3);
    bool shown = false;
    // Runs inside ShowCvReporter, at the moment the form would be on the screen, so the checks see
    // the state between preparing the form and clearing busy.
    services.onShowModal = [&](QObject& form) {
        shown = true;
        EXPECT_EQ(&form, &session().reportForm());
        EXPECT_TRUE(busy);
        EXPECT_EQ(last, set);
        const ReportFormState& run = session().reportForm().state();
        EXPECT_EQ(run.CumTotalRecs, 3);
        EXPECT_TRUE(run.ContainPictureFilenameField);
        EXPECT_EQ(run.thePicFields(), "Photo");
        EXPECT_EQ(session().ReporterControl, control);
        // Enters both entry points again while the form is open. The first adds the busy message
        // counted below, the second is refused without one.
        QVariantList again = showParams(records(3));
        EXPECT_FALSE(ReporterEntryPoints::ShowCvReporter(caller, again));
        EXPECT_FALSE(autoReport(autoParams(records(3))));
        return true;
    };
    QVariantList params = showParams(set, "  Photo ");
    EXPECT_TRUE(ReporterEntryPoints::ShowCvReporter(caller, params));
    // Without this the test could pass with none of the handler's checks having run.
    EXPECT_TRUE(shown);
    EXPECT_EQ(services.messages.size(), 1); // the busy message of the second ShowCvReporter
    EXPECT_FALSE(busy);
    EXPECT_FALSE(reportsWritten());
}

TEST_F(ReporterEntryPointsTest, ForwardOnlySetIsReplacedByAStaticUnconnectedCopy) {
    TestDatabase db("CREATE TABLE t (Name TEXT, Qty INTEGER);"
                    "INSERT INTO t VALUES ('a', 1), ('b', 2), ('c', 3);");
    const auto source = Recordset::open(Connection::open(db.connectionText()),
                                        "SELECT Name, Qty FROM t", adOpenForwardOnly);
    // Kept in a variable, since the entry point puts the static copy into element 0 and the checks
    // below read it back from there.
    QVariantList params = autoParams(source);
    EXPECT_TRUE(ReporterEntryPoints::AutoCvReporter(caller, params).written);

    const auto copy = std::dynamic_pointer_cast<Recordset>(Variant::toObject(params[0]));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->CursorType(), adOpenStatic);
    EXPECT_FALSE(copy->isConnected());
    ASSERT_EQ(copy->fieldCount(), 2);
    EXPECT_EQ(copy->fieldDefinition(0).name, "Name");
    EXPECT_EQ(copy->fieldDefinition(1).name, "Qty");
    EXPECT_EQ(copy->RecordCount(), 3);
    copy->MoveLast();
    EXPECT_EQ(copy->value(1), QVariant(3));
    EXPECT_EQ(source->State(), adStateClosed);
    EXPECT_EQ(last, copy);
    // Only data rows have a TD directly after the TR; the header row has TH, so the count is the
    // three records.
    EXPECT_EQ(readAll(report("sales.htm")).count("<TR><TD>"), 3);
}

// The copy of a long forward-only set keeps the rows it has filled in a file and the report
// gives back their memory as its volumes go on: the volumes are those of the same rows read
// static, byte for byte.
TEST_F(ReporterEntryPointsTest, ALongForwardOnlySetReportsAsTheSameRowsStatic) {
    // Builds 70000 rows in one statement. A name carries its row number and a run of x that
    // depends on i % 40, so rows differ in length and a lost or swapped one would change the
    // files.
    TestDatabase db("CREATE TABLE t (Name TEXT, Qty INTEGER);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                    " WHERE i < 70000)"
                    " INSERT INTO t SELECT printf('name %d %.*c', i, i % 40, 'x'), i FROM n;");
    const auto connection = Connection::open(db.connectionText());
    const auto volumes = [&](int cursorType) {
        // Clears the output of the run before, so the second call cannot read back files left by
        // the first.
        QDir(store.path() + "/app/Reports").removeRecursively();
        QVariantList params =
            autoParams(Recordset::open(connection, "SELECT Name, Qty FROM t", cursorType));
        const auto result = ReporterEntryPoints::AutoCvReporter(caller, params, {false});
        EXPECT_TRUE(result.written);
        QList<QByteArray> contents;
        for (const QString& file : result.volumes)
            contents << readAll(file);
        return contents;
    };
    const QList<QByteArray> expected = volumes(adOpenStatic);
    // 70000 rows in 350 volumes are 200 to a volume. Stopping here on any other count also rules
    // out a match between two empty lists.
    ASSERT_EQ(expected.size(), 350);
    // Compared as a bool, because EXPECT_EQ would put the contents of both lists into the failure
    // message.
    EXPECT_TRUE(volumes(adOpenForwardOnly) == expected);
}

// Two spaces count as no file name and give autogenrep. Three records fit into one volume, so the
// name gets no volume number.
TEST_F(ReporterEntryPointsTest, BlankFileNameAndOmittedTitleTakeTheAutomaticNames) {
    EXPECT_TRUE(autoReport(autoParams(records(3), "  ", Variant::missing())));
    const QByteArray text = readAll(report("autogenrep.htm"));
    EXPECT_TRUE(text.contains("Vol 1 of Auto-Generated Report<Br>")) << text.left(200).data();
    // No selection: every field is output and every number field summed.
    EXPECT_TRUE(text.contains("<TH>A</TH><TH>B</TH><TH>C</TH><TH>D</TH></TR>"));
    for (const char* sum : {"Sum of A = ", "Sum of B = ", "Sum of C = ", "Sum of D = "})
        EXPECT_TRUE(text.contains(sum)) << sum;
    // The session must be ready for the next report: busy cleared, automatic mode off, the report
    // form unloaded and the advanced form hidden.
    EXPECT_FALSE(busy);
    EXPECT_FALSE(session().reportForm().state().AutoReport);
    EXPECT_FALSE(session().reportForm().isLoaded());
    EXPECT_FALSE(session().advancedForm().Visible);
}

// A NUL would end the name where the system reads it: all volumes went into one file "x".
TEST_F(ReporterEntryPointsTest, FileNameWithANulIsRefused) {
    // The size 9 counts the NUL: six characters of dots and slashes, then x, NUL and y. Without it
    // fromUtf16 would stop at the NUL and the name would arrive already cut.
    QVariantList params = autoParams(records(25), QString::fromUtf16(u"../../x\u0000y", 9));
    const ReporterEntryPoints::AutomaticResult result =
        ReporterEntryPoints::AutoCvReporter(caller, params);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.failure.contains("NUL")) << result.failure.toStdString();
    EXPECT_TRUE(result.volumes.isEmpty());
    EXPECT_FALSE(reportsWritten());
    EXPECT_FALSE(busy);
}

struct ActionRow {
    const char* name;
    int AutoRepAction;
    bool browser;
    bool printer;
};

class ActionTest : public ReporterEntryPointsTest,
                   public ::testing::WithParamInterface<ActionRow> {};

TEST_P(ActionTest, ActionSetsTheBrowserAndPrinterBoxes) {
    EXPECT_TRUE(autoReport(autoParams(records(3), "sales", "Sales", GetParam().AutoRepAction)));
    EXPECT_EQ(services.links.size(), GetParam().browser ? 1 : 0);
    EXPECT_EQ(services.prints.size(), GetParam().printer ? 1 : 0);
}

// Code 1 stands for the printer, 10 for the browser, 11 for both and 0 for neither. 5 is none of
// these and leaves the form's boxes, where the browser is ticked and the printer is not.
INSTANTIATE_TEST_SUITE_P(Rows, ActionTest,
                         ::testing::Values(ActionRow{"Neither", 0, false, false},
                                           ActionRow{"PrinterOnly", 1, false, true},
                                           ActionRow{"BrowserOnly", 10, true, false},
                                           ActionRow{"Both", 11, true, true},
                                           ActionRow{"OtherKeepsTheFormsBoxes", 5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReporterEntryPointsTest, FieldSelectionChoosesOutputAndSummedFields) {
    // The selection travels one level down: ObjReserved is a collection whose first item is
    // another collection, holding the values keyed by field name.
    auto selection = std::make_shared<KeyedCollection>();
    selection->Add(2, "A");
    selection->Add(1, "b"); // keys compare without letter case
    selection->Add(0, "C");
    auto ObjReserved = std::make_shared<KeyedCollection>();
    ObjReserved->Add(Variant::object(selection));
    EXPECT_TRUE(autoReport(autoParams(records(3), "sales", "Sales", 10, Variant::missing(),
                                      Variant::object(ObjReserved))));
    const QByteArray text = readAll(report("sales.htm"));
    // D is not named in the selection: it is output and summed.
    EXPECT_TRUE(text.contains("<TR><TH>A</TH><TH>B</TH><TH>D</TH></TR>"));
    // A adds up to 1 + 2 + 3 = 6 and D to 1000 + 2000 + 3000 = 6000. B, given 1, is a column
    // without a sum; C, given 0, is neither.
    EXPECT_TRUE(text.contains("Sum of A =  6 <Br> Sum of D =  6000 <Br> "));
    EXPECT_FALSE(text.contains("Sum of B"));
}

struct SelectionRow {
    const char* name;
    QVariant value; // what the selection gives field A
    bool output;
    bool summed;
};

class SelectionValueTest : public ReporterEntryPointsTest,
                           public ::testing::WithParamInterface<SelectionRow> {};

// Values compare as numbers: greater than 0 outputs, exactly 2 also sums; a value that is no
// number selects nothing.
TEST_P(SelectionValueTest, ValueOfTheFieldDecides) {
    auto selection = std::make_shared<KeyedCollection>();
    selection->Add(GetParam().value, "A");
    auto ObjReserved = std::make_shared<KeyedCollection>();
    ObjReserved->Add(Variant::object(selection));
    EXPECT_TRUE(autoReport(autoParams(records(3), "sales", "Sales", 0, Variant::missing(),
                                      Variant::object(ObjReserved))));
    const QByteArray text = readAll(report("sales.htm"));
    EXPECT_EQ(text.contains("<TH>A</TH>"), GetParam().output);
    EXPECT_EQ(text.contains("Sum of A"), GetParam().summed);
    EXPECT_TRUE(text.contains("Sum of B")); // not named: output and summed
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionValueTest,
                         ::testing::Values(SelectionRow{"Two", 2, true, true},
                                           SelectionRow{"TwoAsDouble", 2.0, true, true},
                                           SelectionRow{"One", 1, true, false},
                                           SelectionRow{"Fraction", 0.4, true, false},
                                           SelectionRow{"TwoAndABit", 2.4, true, false},
                                           SelectionRow{"Zero", 0, false, false},
                                           SelectionRow{"Negative", -2, false, false},
                                           SelectionRow{"Null", Variant::null(), false, false},
                                           SelectionRow{"Text", QVariant("2"), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReporterEntryPointsTest, ObjReservedThatIsNoCollectionGeneratesNothing) {
    EXPECT_FALSE(autoReport(autoParams(records(3), "sales", "Sales", 10, Variant::missing(),
                                       Variant::object(std::make_shared<FakeControl>()))));
    EXPECT_FALSE(reportsWritten());
    EXPECT_TRUE(services.links.isEmpty());
    EXPECT_FALSE(busy);
    // A refused run may not have made the report form, so its state is read only when there is
    // one.
    EXPECT_FALSE(session().hasReportForm() && session().reportForm().state().AutoReport);
}

// Fills the advanced form with entries of the user's, so that a test can tell them from the host's
// values and check that they are back after the report. The constructor runs once the base
// fixture's members exist, so the session it fills is already the test's own.
class AutomaticSettingsTest : public ReporterEntryPointsTest {
protected:
    AutomaticSettingsTest() {
        VorlanAdvancedSet& adv = session().advancedForm();
        adv.txtHeaderFooter = {"user header", "user footer"};
        // chkNotes 0, OptNotesPosition 1 and OptPages 1 read back as false in
        // expectTheUsersEntries, which lists the settings in the order the host passes them.
        adv.chkNotes = 0;
        adv.OptNotesPosition = 1;
        adv.txtNotes = "user notes";
        adv.lblLogo = {"user.png", "usersig.png"};
        adv.txtLink = {"www.user.example.org", "me@user.example.org"};
        adv.OptPages = 1;
    }
    // The entries above: no notes, notes at the bottom, totals of the current page only.
    static void expectTheUsersEntries() {
        EXPECT_EQ(
            settingEntries(session().advancedForm()),
            QVariantList({"user header", "user footer", false, false, "user notes", "user.png",
                          "usersig.png", "www.user.example.org", "me@user.example.org", false}));
    }
};

TEST_F(AutomaticSettingsTest, TenSettingsHoldForThisReportOnly) {
    // In order: header, footer, use notes, notes at the top, notes text, logo, signature, website,
    // e-mail, all pages. The three true values are the opposite of the user's entries, so they
    // must take effect and then be undone.
    const QVariantList forFutureUse{"Our header",        "Our footer", true,      true,
                                    "Read this first",   "logo.png",   "sig.png", "www.example.com",
                                    "sales@example.com", true};
    EXPECT_TRUE(autoReport(autoParams(records(12), "sales", "Sales", 10, forFutureUse)));
    // MaxRecsPerPage 10: All Pages gives two volumes, so the user's Current Page was overruled.
    const QByteArray first = readAll(report("sales1.htm"));
    for (const char* part :
         {"<img src = logo.png", "<A HREF='www.example.com'>", "mailto:sales@example.com>",
          "<EM> Our header</EM>", "Read&nbsp;this&nbsp;first", "<EM> Our footer</EM>"})
        EXPECT_TRUE(first.contains(part)) << part;
    EXPECT_FALSE(first.contains("user"));
    // Twelve records at ten to a volume leave two for sales2.htm, the last volume, where the
    // signature is looked for.
    EXPECT_TRUE(readAll(report("sales2.htm")).contains("sig.png"));
    expectTheUsersEntries();
}

// Here the settings argument is missing altogether, which blanks the texts. A short array behaves
// differently: it leaves the elements it lacks to the form.
TEST_F(AutomaticSettingsTest, OmittedSettingsClearTheUsersTextsForThisReportOnly) {
    EXPECT_TRUE(autoReport(autoParams(records(3))));
    const QByteArray text = readAll(report("sales.htm"));
    EXPECT_FALSE(text.contains("user header"));
    EXPECT_FALSE(text.contains("user notes"));
    expectTheUsersEntries();
}

// Only an array is read element by element: a text is not split into its characters.
TEST_F(AutomaticSettingsTest, SettingsThatAreNoArrayLeaveEveryEntry) {
    EXPECT_TRUE(autoReport(autoParams(records(3), "sales", "Sales", 0, "Hello, World")));
    const QByteArray text = readAll(report("sales.htm"));
    EXPECT_TRUE(text.contains("<EM> user header</EM>"));
    EXPECT_FALSE(text.contains("<EM> H</EM>"));
    expectTheUsersEntries();
}

struct KeptSettingsRow {
    const char* name;
    bool collection; // ObjReserved is a collection, or an object that is none
};

class UserSettingsKeptTest : public AutomaticSettingsTest,
                             public ::testing::WithParamInterface<KeptSettingsRow> {};

// With Save ticked, an automatic report (or one that fails) leaves the stored "PwInf" and the
// settings record as the user had them: the host's values were for that report alone.
TEST_P(UserSettingsKeptTest, StoredAndRecordedSettingsStayTheUsers) {
    VorlanAdvancedSet& adv = session().advancedForm();
    adv.chkSave = 1;
    adv.cmdApply_Click(); // the user's own entries, applied with Save ticked
    // Puts a marker in the stored value after Apply has run, so a save made during the report
    // would show as a change of this text.
    VorlanRegSettings::SaveRegSetting("Stored", "PwInf");
    // This is a copy, while the later variable refers to the live record; with a reference here
    // the record would be compared with itself.
    const AdvancedSettingsRecord user = session().settings;
    const QVariantList usersSettings = recordedSettings(adv);
    const QVariant reserved = GetParam().collection
                                  ? Variant::missing()
                                  : Variant::object(std::make_shared<FakeControl>());
    const QVariantList forFutureUse{"Our header", "Our footer", true, true, "Host notes"};
    EXPECT_EQ(autoReport(autoParams(records(3), "sales", "Sales", 0, forFutureUse, reserved)),
              GetParam().collection);
    EXPECT_EQ(VorlanRegSettings::ReadRegSetting(RegistryRoot::MachineWide,
                                                VorlanRegSettings::SettingsBasePath.toString(),
                                                "PwInf"),
              "Stored");
    const AdvancedSettingsRecord& after = session().settings;
    EXPECT_EQ(recordedSettings(session().advancedForm()), usersSettings);
    EXPECT_EQ(after.SaveSettings, 1);
    EXPECT_EQ(after.AdvSettings, user.AdvSettings);
    expectTheUsersEntries();
}

INSTANTIATE_TEST_SUITE_P(Rows, UserSettingsKeptTest,
                         ::testing::Values(KeptSettingsRow{"Generated", true},
                                           KeptSettingsRow{"ReservedIsNoCollection", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Element 0 replaces the header. The nine absent ones leave the form's values, so the user's
// footer is still printed.
TEST_F(AutomaticSettingsTest, ShortSettingsArrayLeavesTheRestAsTheFormHasThem) {
    EXPECT_TRUE(autoReport(autoParams(records(3), "sales", "Sales", 10, QVariantList{"Head"})));
    const QByteArray text = readAll(report("sales.htm"));
    EXPECT_TRUE(text.contains("<EM> Head</EM>"));
    EXPECT_TRUE(text.contains("<EM> user footer</EM>"));
    expectTheUsersEntries();
}

// Before the first report last is empty and comes back as null. Afterwards the very object that
// was passed is returned, not a copy.
TEST_F(ReporterEntryPointsTest, CurrentRecordsetIsEmptyBeforeAnyReportThenTheLastSet) {
    EXPECT_FALSE(ReporterEntryPoints::CurrentRecordset(last));
    const auto set = records(3);
    EXPECT_TRUE(autoReport(autoParams(set)));
    EXPECT_EQ(ReporterEntryPoints::CurrentRecordset(last), set);
}

TEST_F(ReporterEntryPointsTest, CurrentRecordsetRequeriesAConnectedSet) {
    TestDatabase db("CREATE TABLE t (Qty INTEGER); INSERT INTO t VALUES (1), (2);");
    const auto set =
        Recordset::open(Connection::open(db.connectionText()), "SELECT Qty FROM t", adOpenStatic);
    EXPECT_TRUE(autoReport(autoParams(set)));
    db.run("INSERT INTO t VALUES (3);");
    // Moves off the first record, so that the final check for the value 1 shows that the requery
    // put the set back on its first record.
    set->MoveLast();
    EXPECT_EQ(ReporterEntryPoints::CurrentRecordset(last), set);
    EXPECT_EQ(set->RecordCount(), 3);
    EXPECT_EQ(set->value(0), QVariant(1));
}

} // namespace
} // namespace CorvaneVorlan
