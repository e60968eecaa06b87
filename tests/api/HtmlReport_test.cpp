// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/HtmlReport.h"

#include "../data/TestDatabase.h"
#include "../reporter/ScopedSettingsStore.h"
#include "FileContents.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "reporter/VorlanReportForm.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Orders 1..rows: an integer, a text, a double and a date per row.
std::unique_ptr<QStandardItemModel> orders(int rows) {
    // The model starts with no rows and grows by appendRow, so orders(0) is a table with its four
    // headings and no records, the input of the EmptyModel refusal below.
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels({"ID", "Customer", "Amount", "Ordered"});
    for (int i = 1; i <= rows; ++i) {
        QList<QStandardItem*> row;
        // Order 7, for example, becomes 7, "Customer 0", 8.75 and 2024-01-08; customer names
        // repeat every seven orders because of the remainder.
        for (const QVariant& value : QVariantList{i, QStringLiteral("Customer %1").arg(i % 7),
                                                  i * 1.25, QDate(2024, 1, 1).addDays(i)}) {
            auto* item = new QStandardItem;
            // Setting the QVariant instead of a text keeps each value's type, so the report gets
            // real integers, doubles and dates. QStandardItem holds one value for both the edit
            // and the display role.
            item->setData(value, Qt::EditRole);
            row << item;
        }
        // The model takes ownership of the row's items here, which is why they are created with a
        // bare new and never deleted.
        model->appendRow(row);
    }
    return model;
}

// A table of computed numbers with the counts a test gives it, even counts no table has.
class CountsModel : public QAbstractTableModel {
public:
    // The counts are taken unchecked on purpose: a test passes -1 columns to see how a report
    // deals with a model that contradicts itself.
    CountsModel(int rows, int columns) : rows_(rows), columns_(columns) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent means a cell, and cells of a flat table have no children; the same holds
        // for columnCount.
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Values exist for the display role alone and are computed on demand, so 40000 columns
        // cost no memory here. Row 1, column 2 gives 3.
        return role == Qt::DisplayRole ? QVariant(index.row() + index.column()) : QVariant();
    }

private:
    int rows_;
    int columns_;
};

class HtmlReportTest : public ::testing::Test {
protected:
    // The model is destroyed when this returns, so every test using the result also relies on
    // fromModel having taken over the rows. The fixed date keeps the date line the same whatever
    // day the tests run.
    HtmlReport report(int rows) {
        const auto model = orders(rows);
        HtmlReport r = HtmlReport::fromModel(*model);
        r.setApplicationPath(store.path() + "/app");
        r.setFileName("orders");
        r.setDateLine(true, QDate(2026, 12, 1));
        return r;
    }
    // Ends in a slash, unlike HtmlReport::reportsFolder(), so a file name can be appended
    // directly.
    QString reports() const { return store.path() + "/app/Reports/"; }

    ScopedSettingsStore store;
    // Must stay below store: members are built in the order they are declared, and this
    // initializer already reads store.path().
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
};

// 23 orders at 10 a volume make volumes of 10, 10 and 3 records. The checks on the first volume
// show that a field left out of the output gets no heading and that the links already reach
// forward to the last volume.
TEST_F(HtmlReportTest, WritesLinkedVolumesOfTheModelsRows) {
    HtmlReport r = report(23);
    EXPECT_EQ(r.fieldNames(), QStringList({"ID", "Customer", "Amount", "Ordered"}));
    EXPECT_EQ(r.rowCount(), 23);
    r.setRecordsPerPage(10);
    r.setOutputFields({"Customer", "Amount"});
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    EXPECT_EQ(r.volumeFiles(), QStringList({reports() + "orders1.htm", reports() + "orders2.htm",
                                            reports() + "orders3.htm"}));
    const QByteArray first = readAll(reports() + "orders1.htm");
    EXPECT_TRUE(first.contains("<TH>Customer</TH><TH>Amount</TH></TR>"));
    EXPECT_FALSE(first.contains("<TH>ID</TH>"));
    EXPECT_TRUE(first.contains("<A HRef='orders3.htm'>Vol 3</A>"));
    EXPECT_TRUE(services.links.isEmpty()) << "nothing is shown unless asked";
}

// A copy is a report of its own: changing it leaves the original as it was.
TEST_F(HtmlReportTest, CopiesAreIndependent) {
    HtmlReport original = report(3);
    HtmlReport copy = original;
    // Both reports are written only after the copy has changed, so any state the two still shared
    // would show up in the original's file. Three rows fit into one volume, hence file names
    // without a number.
    copy.setOutputFields({"ID"});
    copy.setFileName("copy");
    ASSERT_TRUE(original.write());
    ASSERT_TRUE(copy.write());
    EXPECT_TRUE(readAll(reports() + "orders.htm").contains("<TH>Customer</TH>"));
    EXPECT_FALSE(readAll(reports() + "copy.htm").contains("<TH>Customer</TH>"));
}

TEST_F(HtmlReportTest, ErrorsAreToldNotThrown) {
    // An empty list of values is a bare {} for every source that takes one.
    const HtmlReport none = HtmlReport::fromQuery(
        "Provider=SQLite;Data Source=" + store.path() + "/none.db", "SELECT 1", {});
    // A source that cannot be opened still yields a report object, one without rows, and its error
    // can be read before any write is tried.
    EXPECT_FALSE(none.hasRows());
    EXPECT_EQ(none.error(), HtmlReport::Error::SourceError);
    EXPECT_FALSE(none.errorString().isEmpty());
    // A default-constructed QSqlDatabase is an invalid connection without a driver, so the query
    // cannot even start.
    const HtmlReport closed = HtmlReport::fromDatabase(QSqlDatabase(), "SELECT 1", {});
    EXPECT_EQ(closed.error(), HtmlReport::Error::SourceError);
    EXPECT_EQ(closed.errorString(), "the database has no driver");
    // A report that never had a source has no rows; both writing it and opening its dialog return
    // false instead of throwing.
    HtmlReport empty;
    EXPECT_FALSE(empty.write());
    EXPECT_FALSE(empty.errorString().isEmpty());
    EXPECT_FALSE(empty.showDialog());
}

// A report that cannot be written as asked is refused, saying why, and nothing is written: no
// success is claimed for volumes that are not there.
struct RefusalRow {
    // Printed by PrintTo to tell the rows apart, since this suite is instantiated without a name
    // generator and its tests carry only numbers.
    const char* name;
    // The report from the 23 orders the fixture gives (10 records a volume: three volumes).
    std::function<HtmlReport(HtmlReport)> make;
    // A part of the expected error text, not the whole: it is searched for with contains().
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RefusalRow. Without it a failing row would be shown as raw bytes.
void PrintTo(const RefusalRow& row, std::ostream* os) {
    *os << row.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HtmlReportRefusal : public HtmlReportTest,
                          public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(HtmlReportRefusal, WritesNothingAndSaysWhy) {
    const RefusalRow& row = GetParam();
    HtmlReport base = report(23);
    base.setRecordsPerPage(10);
    HtmlReport r = row.make(base);
    // Set after make() because some rows build a new report from their own model and so lose the
    // fixture's path. Without this line the check for an empty Reports folder would look in the
    // wrong place for them.
    r.setApplicationPath(store.path() + "/app");
    EXPECT_FALSE(r.write());
    EXPECT_TRUE(r.errorString().contains(row.reason)) << r.errorString().toStdString();
    EXPECT_EQ(r.error(), HtmlReport::Error::RefusedError);
    // Reading the reason must not use it up: a second call gives the same text.
    EXPECT_EQ(r.errorString(), r.errorString());
    EXPECT_TRUE(r.volumeFiles().isEmpty());
    // isEmpty() also holds for a folder that does not exist, so the check passes whether or not
    // the folder was made.
    EXPECT_TRUE(QDir(reports()).isEmpty()) << "nothing written";
}

// Gives the report a usable file name, so that a refusal comes from the model and not from the
// name. The model may be a temporary, as in ofModel(*orders(0)), and is gone before the report is
// written.
HtmlReport ofModel(const QAbstractItemModel& model) {
    HtmlReport r = HtmlReport::fromModel(model);
    r.setFileName("orders");
    return r;
}

// Takes the report by value and returns it, so that a row can state its one change as a single
// expression.
HtmlReport named(HtmlReport r, const QString& name) {
    r.setFileName(name);
    return r;
}

HtmlReport onPage(HtmlReport r, int page) {
    r.setCurrentPageOnly(page);
    return r;
}

// Each row spoils one thing about a report. The three volumes of the base make page 4 the first
// one out of range, while 0, -1 and INT_MAX cover the other ends. The name with a NUL is built
// with an explicit length of 6, because a text read up to its terminator would end before the NUL
// and lose the case.
INSTANTIATE_TEST_SUITE_P(
    Reports, HtmlReportRefusal,
    ::testing::Values(
        RefusalRow{"EmptyModel", [](HtmlReport) { return ofModel(*orders(0)); }, "no rows"},
        // The copy's own reason comes along.
        RefusalRow{"NegativeColumnCount", [](HtmlReport) { return ofModel(CountsModel(3, -1)); },
                   "-1 columns"},
        RefusalRow{"NoOutputFields",
                   [](HtmlReport r) {
                       // An empty list set explicitly means no fields and is refused; a report
                       // whose fields were never set writes all of them.
                       r.setOutputFields({});
                       return r;
                   },
                   "no output fields"},
        RefusalRow{"UnknownOutputField",
                   [](HtmlReport r) {
                       // One unknown name among known ones is enough to refuse the whole report,
                       // and the reason quotes that name.
                       r.setOutputFields({"Customer", "Nope"});
                       return r;
                   },
                   "'Nope'"},
        RefusalRow{"FortyThousandColumns",
                   [](HtmlReport) { return ofModel(CountsModel(2, 40000)); }, "at most 32000"},
        RefusalRow{"EmptyFileName", [](HtmlReport r) { return named(r, ""); }, "file name"},
        RefusalRow{"BlankFileName", [](HtmlReport r) { return named(r, "   "); }, "file name"},
        RefusalRow{"ExtensionAlone", [](HtmlReport r) { return named(r, ".htm"); }, "file name"},
        RefusalRow{"NulInFileName",
                   [](HtmlReport r) { return named(r, QString::fromUtf16(u"../x\u0000y", 6)); },
                   "NUL"},
        RefusalRow{"PageZero", [](HtmlReport r) { return onPage(r, 0); }, "page 0"},
        RefusalRow{"PageMinusOne", [](HtmlReport r) { return onPage(r, -1); }, "page -1"},
        RefusalRow{"PagePastTheLast", [](HtmlReport r) { return onPage(r, 4); }, "3 pages"},
        RefusalRow{"Page1000", [](HtmlReport r) { return onPage(r, 1000); }, "page 1000"},
        RefusalRow{"PageIntMax", [](HtmlReport r) { return onPage(r, INT_MAX); }, "3 pages"}));

// A folder of the caller's own: made when missing, the name written as given (letter case,
// blanks, any UTF-8), numbered as ever; nothing goes to the Reports folder.
struct OutputFolderRow {
    // Also the suffix of the test's name, through the generator at the end of the instantiation,
    // so it must be unique among the rows and hold only letters, digits and underscores.
    const char* name;
    QString fileName;
    // Bare names in volume order; the test puts the folder in front.
    QStringList volumes;
};

void PrintTo(const OutputFolderRow& row, std::ostream* os) {
    *os << row.name;
}

class HtmlReportOutputFolder : public HtmlReportTest,
                               public ::testing::WithParamInterface<OutputFolderRow> {};

TEST_P(HtmlReportOutputFolder, WritesTheNameAsGivenIntoTheFolder) {
    const QString folder = store.path() + "/out/deep";
    HtmlReport r = report(23);
    r.setRecordsPerPage(10);
    // Given with a trailing slash and read back without it, as the next check on outputFolder()
    // shows.
    r.setOutputFolder(folder + "/");
    r.setFileName(GetParam().fileName);
    EXPECT_EQ(r.outputFolder(), folder);
    // Once an output folder is set, reportsFolder() names that folder and no longer the one below
    // the application path.
    EXPECT_EQ(r.reportsFolder(), folder);
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    EXPECT_EQ(r.error(), HtmlReport::Error::NoError);
    QStringList expected;
    for (const QString& v : GetParam().volumes)
        expected << folder + "/" + v;
    EXPECT_EQ(r.volumeFiles(), expected);
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(readAll(expected.first()).contains("Vol 3</A>"));
    // The application path is still set by the fixture's report(), so this shows that the output
    // folder replaces Reports and is not written in addition to it.
    EXPECT_FALSE(QDir(reports()).exists());
}

// The volume number goes between the base name and the extension: "Sales Report.htm" gives "Sales
// Report1.htm". In "sub/Report: Q1\x" only the part after the slash counts, while the colon and
// the backslash, both legal in Linux file names, are kept.
INSTANTIATE_TEST_SUITE_P(
    Names, HtmlReportOutputFolder,
    ::testing::Values(
        OutputFolderRow{"Umlaut",
                        QString::fromUtf8("Übersicht"),
                        {QString::fromUtf8("Übersicht1.htm"), QString::fromUtf8("Übersicht2.htm"),
                         QString::fromUtf8("Übersicht3.htm")}},
        OutputFolderRow{"BlanksAndCase",
                        "Sales Report.htm",
                        {"Sales Report1.htm", "Sales Report2.htm", "Sales Report3.htm"}},
        OutputFolderRow{"PathCutColonKept",
                        "sub/Report: Q1\\x",
                        {"Report: Q1\\x1.htm", "Report: Q1\\x2.htm", "Report: Q1\\x3.htm"}},
        OutputFolderRow{"AnyUtf8",
                        QString::fromUtf8("報告 😀"),
                        {QString::fromUtf8("報告 😀1.htm"), QString::fromUtf8("報告 😀2.htm"),
                         QString::fromUtf8("報告 😀3.htm")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HtmlReportTest, AnOutputFolderThatCannotBeMadeIsAWriteError) {
    // A plain file stands where the output folder's parent would have to be, so making the folder
    // fails for every user, even one whom folder permissions would not stop.
    QFile blocker(store.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HtmlReport r = report(3);
    r.setOutputFolder(store.path() + "/file/out");
    EXPECT_FALSE(r.write());
    // WriteError, not RefusedError: the report itself is in order and only its destination fails.
    // The message names the folder.
    EXPECT_EQ(r.error(), HtmlReport::Error::WriteError);
    EXPECT_TRUE(r.errorString().contains(store.path() + "/file/out"))
        << r.errorString().toStdString();
    EXPECT_TRUE(r.volumeFiles().isEmpty());
}

// Without a folder of its own, the report goes to Reports, its name in lower case, as before.
TEST_F(HtmlReportTest, AnEmptyOutputFolderIsTheReportsFolder) {
    HtmlReport r = report(3);
    r.setOutputFolder(store.path() + "/out");
    // Setting an empty folder undoes the one set just before, so the order of these two calls is
    // the point of the test.
    r.setOutputFolder("");
    r.setFileName(QString::fromUtf8("Übersicht"));
    // QString compares a null and an empty text as equal, so this holds for either.
    EXPECT_EQ(r.outputFolder(), QString());
    EXPECT_EQ(r.reportsFolder(), store.path() + "/app/Reports");
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    EXPECT_EQ(r.volumeFiles(), QStringList({reports() + QString::fromUtf8("übersicht.htm")}));
}

// What the header says of a model's columns: a QUrl column is a column of links, numbers are
// written as the table's other cells (no alignment of their own), and the output fields come in
// the order given, not in column order.
TEST_F(HtmlReportTest, ModelColumnsAreWrittenAsTheHeaderSays) {
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Site", "Amount", "Name"});
    QList<QStandardItem*> row;
    // The QUrl is stored as a QUrl and not as text, since the value's type is what marks the
    // column as links. Its blank must come out percent-encoded, as "a%20b".
    for (const QVariant& v : QVariantList{QUrl("https://example.org/a b"), 12.5, "Ann"}) {
        auto* item = new QStandardItem;
        item->setData(v, Qt::EditRole);
        row << item;
    }
    model.appendRow(row);
    HtmlReport r = HtmlReport::fromModel(model);
    r.setApplicationPath(store.path() + "/app");
    r.setFileName("links");
    // Differs from the column order Site, Amount, Name, so headings written in column order would
    // fail the check below.
    r.setOutputFields({"Name", "Site", "Amount"});
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    const QByteArray page = readAll(reports() + "links.htm");
    EXPECT_TRUE(page.contains("<A HREF='https://example.org/a%20b'>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<TH>Name</TH><TH>Site</TH><TH>Amount</TH>"));
    EXPECT_FALSE(page.contains("Align=Right")) << "no claim of right-aligned numbers";
}

// The settings a report is written with, read back; printing goes to the desktop's printer, a
// picture field shows its pictures.
TEST_F(HtmlReportTest, SettingsReadBackAndPrintingAndPicturesWork) {
    HtmlReport r = report(23);
    // Nothing has been chosen yet, so all fields of the model are listed, in column order.
    EXPECT_EQ(r.outputFields(), QStringList({"ID", "Customer", "Amount", "Ordered"}));
    r.setOutputFields({"Amount", "ID"});
    EXPECT_EQ(r.outputFields(), QStringList({"Amount", "ID"}));
    EXPECT_EQ(r.recordsPerPage(), 10);
    r.setRecordsPerPage(5);
    EXPECT_EQ(r.recordsPerPage(), 5);
    // Zero brings back the default of 10 and does not keep the 5 set before, so the write below
    // makes three volumes of the 23 orders.
    r.setRecordsPerPage(0);
    EXPECT_EQ(r.recordsPerPage(), 10) << "below 1: the default";
    r.setPrint(true);
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    // One print per volume. This is an ASSERT because the next line reads the first entry.
    ASSERT_EQ(services.prints.size(), r.volumeFiles().size());
    EXPECT_EQ(services.prints[0].document, r.volumeFiles()[0]);

    QStandardItemModel pictures(0, 1);
    pictures.setHorizontalHeaderLabels({"Photo"});
    pictures.appendRow(new QStandardItem("cat.png"));
    HtmlReport p = HtmlReport::fromModel(pictures);
    p.setApplicationPath(store.path() + "/app");
    p.setFileName("photos");
    // The test creates neither this folder nor cat.png; what counts is that the cell becomes an
    // image tag instead of plain text.
    p.setPictureFields("Photo", store.path() + "/pics");
    ASSERT_TRUE(p.write()) << p.errorString().toStdString();
    EXPECT_TRUE(readAll(reports() + "photos.htm").contains("<img src = ")) << "a picture cell";
}

// Linux has no short form of a name with blanks to look up: the API writes the name given.
TEST_F(HtmlReportTest, NameWithABlankIsWrittenAsGiven) {
    HtmlReport r = report(3);
    r.setFileName("Sales report");
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    // The blank stays, but the name is put in lower case, as for any report that goes to the
    // Reports folder; with an output folder of its own the case would be kept.
    EXPECT_EQ(r.volumeFiles(), QStringList({reports() + "sales report.htm"}));
    EXPECT_TRUE(QFileInfo(reports() + "sales report.htm").isFile());
}

TEST_F(HtmlReportTest, CurrentPageOnlyWritesThatPage) {
    HtmlReport r = report(23);
    r.setRecordsPerPage(10);
    // Pages count from 1, so page 3 holds orders 21 to 23. The file is called orders.htm without a
    // number, although its text still says it is volume 3.
    r.setCurrentPageOnly(3);
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    EXPECT_TRUE(r.volumeFiles().contains(reports() + "orders.htm"));
    EXPECT_TRUE(readAll(reports() + "orders.htm").contains("Vol 3 of"));
}

// NUL characters of the model's values never reach the HTML.
TEST_F(HtmlReportTest, NulCharactersOfValuesAreNotWritten) {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Text", "Bytes"});
    // The explicit lengths, here and for the byte array below, are needed: without them both
    // values would end at the NUL and the test would check nothing.
    model.setData(model.index(0, 0), QString::fromUtf16(u"a\u0000b", 3));
    model.setData(model.index(0, 1), QByteArray("c\0d", 3));
    HtmlReport r = HtmlReport::fromModel(model);
    r.setApplicationPath(store.path() + "/app");
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    // No file name was set, so the report is written under its default name, "report".
    const QByteArray html = readAll(reports() + "report.htm");
    EXPECT_FALSE(html.contains('\0'));
    // EF BF BD is U+FFFD in UTF-8. The literal is split before the b because b is a hex digit and
    // would otherwise be read as part of the last escape.
    EXPECT_TRUE(html.contains("a\xEF\xBF\xBD"
                              "b"))
        << "U+FFFD in its place";
}

// The dialog opens on the report's choices and its Generate writes what they describe.
TEST_F(HtmlReportTest, DialogOpensOnTheReportsChoices) {
    HtmlReport r = report(12);
    r.setOutputFields({"Amount", "ID"});
    r.setTitle("Orders");
    r.setTableColor("fuchsia");
    // Runs in place of the user when showDialog() shows its form, so it has to be set before that
    // call. The checks come before cmdGenerate_Click(), while the form still holds what the report
    // gave it.
    services.onShowModal = [](QObject& shown) {
        auto& form = dynamic_cast<VorlanReportForm&>(shown);
        form.Load();
        EXPECT_EQ(form.lstOutput.texts(), QStringList({"Amount", "ID"}));
        EXPECT_EQ(form.txtTitle, "Orders");
        EXPECT_EQ(form.txtFileName, "orders.htm");
        // The dialog's list spells the colour without the S, while the report was given "fuchsia";
        // the two spellings have to be matched for the choice to show.
        EXPECT_EQ(form.cboBGcolorText(), "FUCHIA");
        EXPECT_EQ(form.chkBrowser, 0);
        form.cmdGenerate_Click();
        form.cmdClose_Click();
        return true;
    };
    ASSERT_TRUE(r.showDialog());
    // What the dialog generated is read back from the report itself: 12 orders at the default of
    // 10 a volume make two files.
    EXPECT_EQ(r.volumeFiles(), QStringList({reports() + "orders1.htm", reports() + "orders2.htm"}));
    EXPECT_TRUE(readAll(reports() + "orders1.htm").contains("<TH>Amount</TH><TH>ID</TH></TR>"));
}

// SELECT a.id, b.id: both columns are called "id"; each shows and sums its own values.
TEST_F(HtmlReportTest, ColumnsOfOneNameAreToldApartByPosition) {
    const TestDatabase db("CREATE TABLE a (k INTEGER, id INTEGER);"
                          "CREATE TABLE b (k INTEGER, id INTEGER);"
                          "INSERT INTO a VALUES (1, 1), (2, 2);"
                          "INSERT INTO b VALUES (1, 10), (2, 13);");
    HtmlReport r = HtmlReport::fromQuery(
        db.connectionText(), "SELECT a.id, b.id FROM a JOIN b ON a.k = b.k ORDER BY a.k");
    ASSERT_TRUE(r.hasRows()) << r.errorString().toStdString();
    EXPECT_EQ(r.fieldNames(), QStringList({"id", "id"}));
    r.setApplicationPath(store.path() + "/app");
    r.setFileName("pairs");
    r.setDateLine(false);
    r.setAdvancedSettings({});
    // The name is given twice, once for each column. The sums are 1 + 2 = 3 and 10 + 13 = 23; a
    // lookup by name alone would find the first column both times and give 3 twice.
    r.setSummedFields({"id", "id"});
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();

    const QByteArray html = readAll(reports() + "pairs.htm");
    // The rows pair 1 with 10 and 2 with 13, so a second column filled from the first one's values
    // would show here.
    EXPECT_TRUE(html.contains("<TH>id</TH><TH>id</TH></TR><TR><TD><BGCOLOR=[WHITE]>1</TD><TD>"
                              "<BGCOLOR=[WHITE]>10</TD></TR><TR><TD><BGCOLOR=[WHITE]>2</TD><TD>"
                              "<BGCOLOR=[WHITE]>13</TD></TR>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<B> id</B> : Total =  3 ;")) << html.toStdString();
    EXPECT_TRUE(html.contains("<B> id</B> : Total =  23 ;")) << html.toStdString();
}

// Only the colours of the list reach a report, in any letter case and either spelling of
// FUCHSIA; any other text is refused and the colour stays as it was.
TEST_F(HtmlReportTest, TakesOnlyTheColoursOfTheList) {
    HtmlReport r = report(2);
    EXPECT_TRUE(r.setTableColor("fuchsia"));
    // Starts with a colour's name, so comparing only the beginning of the text would let it
    // through; the whole text has to match.
    EXPECT_FALSE(r.setTableColor("RED]><script>alert(1)</script>"));
    EXPECT_FALSE(r.setTableColor("purple"));
    EXPECT_FALSE(r.setTableColor(""));
    ASSERT_TRUE(r.write()) << r.errorString().toStdString();
    const QByteArray html = readAll(reports() + "orders.htm");
    // The colour accepted first is still in force after three refused calls, and it is written
    // with the S whichever spelling the dialog uses.
    EXPECT_TRUE(html.contains("BGCOLOR=FUCHSIA><TR>")) << html.toStdString();
    EXPECT_FALSE(html.contains("script")) << html.toStdString();
    EXPECT_TRUE(r.setTableColor("Fuchia"));
    // Blanks around a listed colour do not matter.
    EXPECT_TRUE(r.setTableColor(" gray "));
}

} // namespace
} // namespace CorvaneVorlan
