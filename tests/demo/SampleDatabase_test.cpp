// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The demo's sample files as the build made them, and the generator's refusals.
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reportengine/FieldCategory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

const QDir Demo(CVDEMO_DIR);

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SampleDatabaseTest : public ::testing::Test {
protected:
    std::shared_ptr<Connection> connection =
        Connection::open("Provider=SQLite;Data Source=" + Demo.filePath("CvVorlanDemo.db"),
                         Connection::Access::ReadOnly);
    std::shared_ptr<Recordset> test =
        Recordset::open(connection, "SELECT * FROM Test ORDER by SerialNo", adOpenStatic);
};

// Several report volumes at 10 records a page, and the kinds of field the report shows
// differently: sums of numbers, dates, Booleans, links.
TEST_F(SampleDatabaseTest, HoldsSeveralPagesOfEveryKindOfField) {
    EXPECT_GE(test->RecordCount(), 60);
    EXPECT_LE(test->RecordCount(), 100);
    const QList<std::pair<QString, QString>> expected{
        {"SerialNo", "number"}, {"Name", "text"},         {"Value", "number"},
        {"Picname1", "text"},   {"Picname2", "text"},     {"Purchased", "date"},
        {"InStock", "boolean"}, {"Website", "hyperlink"}, {"Notes", "text"}};
    ASSERT_EQ(test->fieldCount(), expected.size());
    for (int i = 0; i < test->fieldCount(); ++i) {
        const FieldDefinition& field = test->fieldDefinition(i);
        EXPECT_EQ(field.name, expected[i].first);
        EXPECT_EQ(FieldCategory(field.attributes, field.type), expected[i].second)
            << field.name.toStdString();
    }
}

// Values arrive as their kinds, not as texts: a date stored in another form, or a price with a
// typing slip, would show up as text in the report and spoil its sums.
TEST_F(SampleDatabaseTest, ValuesAreOfTheirFieldsKinds) {
    int mailLinks = 0;
    int nullLinks = 0;
    for (test->MoveFirst(); !test->Eof(); test->MoveNext()) {
        const QString serial = test->value("SerialNo").toString();
        EXPECT_EQ(test->value("Value").typeId(), QMetaType::Double) << serial.toStdString();
        EXPECT_GT(test->value("Value").toDouble(), 0) << serial.toStdString();
        EXPECT_EQ(test->value("Purchased").typeId(), QMetaType::QDateTime) << serial.toStdString();
        EXPECT_EQ(test->value("InStock").typeId(), QMetaType::Bool) << serial.toStdString();
        EXPECT_FALSE(test->value("Name").toString().trimmed().isEmpty()) << serial.toStdString();
        const QVariant link = test->value("Website");
        if (link.typeId() != QMetaType::QString) {
            ++nullLinks;
            continue;
        }
        // "#address#": the report links the address between the number signs.
        static const QRegularExpression shape(R"(^#(https://[^\s#]+|[^\s#@]+@[^\s#@]+\.[a-z]+)#$)");
        EXPECT_TRUE(shape.match(link.toString()).hasMatch()) << link.toString().toStdString();
        mailLinks += link.toString().contains('@');
    }
    EXPECT_GT(mailLinks, 0);
    EXPECT_GT(nullLinks, 0);
}

// Every picture a record names exists, under a short name without blanks, and no two pictures
// of a folder look alike; some records have no second picture.
TEST_F(SampleDatabaseTest, EveryNamedPictureExistsAndIsItsOwn) {
    static const QRegularExpression shortName(R"(^[A-Za-z0-9_]{1,8}\.jpg$)");
    for (const QString column : {"Picname1", "Picname2"}) {
        const QDir folder(Demo.filePath("Pictures/" + column));
        QHash<QString, QImage> pictures;
        int blanks = 0;
        for (test->MoveFirst(); !test->Eof(); test->MoveNext()) {
            const QString name = test->value(column).toString().trimmed();
            if (name.isEmpty()) {
                ++blanks;
                continue;
            }
            EXPECT_TRUE(shortName.match(name).hasMatch()) << name.toStdString();
            const QImage image(folder.filePath(name));
            EXPECT_FALSE(image.isNull()) << folder.filePath(name).toStdString();
            pictures.insert(name, image);
        }
        EXPECT_EQ(folder.entryList(QDir::Files).size(), pictures.size()) << "stray files";
        EXPECT_EQ(blanks > 0, column == "Picname2");
        const QList<QImage> images = pictures.values();
        for (qsizetype a = 0; a < images.size(); ++a)
            for (qsizetype b = a + 1; b < images.size(); ++b)
                EXPECT_NE(images[a], images[b])
                    << column.toStdString() << " " << pictures.keys()[a].toStdString() << " "
                    << pictures.keys()[b].toStdString();
    }
}

TEST(SampleFilesTest, LogoAndReadmeStandBesideTheDatabase) {
    QImageReader logo(Demo.filePath("Pictures/Cv.gif"));
    EXPECT_EQ(logo.format(), "gif");
    EXPECT_EQ(logo.read().size(), QSize(200, 60));
    EXPECT_EQ(contents(Demo.filePath("Readme.txt")),
              contents(QDir(CVDEMO_SOURCE_DIR).filePath("Readme.txt")));
}

struct BadSample {
    const char* name;
    const char* sql;
    bool readme; // a Readme.txt beside the script
    const char* message;
};

void PrintTo(const BadSample& row, std::ostream* os) {
    *os << row.name;
}

class CvDemoSampleFailureTest : public ::testing::TestWithParam<BadSample> {};

// A run that fails says why, exits with 1 and leaves no database behind (not even an old one),
// so the build does not take the sample as made.
TEST_P(CvDemoSampleFailureTest, FailsLoudlyAndLeavesNoDatabase) {
    QTemporaryDir dir;
    const QDir source(dir.filePath("source"));
    const QDir out(dir.filePath("out"));
    ASSERT_TRUE(QDir().mkpath(source.path()) && QDir().mkpath(out.path()));
    QFile sql(source.filePath("sample.sql"));
    ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
    sql.write(GetParam().sql);
    sql.close();
    if (GetParam().readme)
        QFile::copy(QDir(CVDEMO_SOURCE_DIR).filePath("Readme.txt"), source.filePath("Readme.txt"));
    QFile old(out.filePath("CvVorlanDemo.db"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    QProcess tool;
    tool.start(CVDEMOSAMPLE, {sql.fileName(), out.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(errors.contains(GetParam().message)) << errors.toStdString();
    EXPECT_EQ(out.entryList({"CvVorlanDemo.db*"}, QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CvDemoSampleFailureTest,
    ::testing::Values(BadSample{"SyntaxError",
                                "CREATE TABLE Test (SerialNo INTEGER; INSERT INTO Test VALUES (1);",
                                true, "syntax error"},
                      BadSample{"LaterStatementFails",
                                "CREATE TABLE Test (SerialNo INTEGER PRIMARY KEY);"
                                " INSERT INTO Test VALUES (1); INSERT INTO Test VALUES (1);",
                                true, "UNIQUE constraint failed"},
                      BadSample{"NoTableTest", "CREATE TABLE Other (x);", true,
                                "no such table: Test"},
                      // Picture names become file names in the output folder: none may leave it.
                      BadSample{"PictureNameWithFolder",
                                "CREATE TABLE Test (SerialNo INTEGER PRIMARY KEY, Name VARCHAR(50),"
                                " Picname1 VARCHAR(12), Picname2 VARCHAR(12));"
                                " INSERT INTO Test VALUES (1, 'a', '../up.jpg', NULL);",
                                true, "'../up.jpg' is not a plain file name"},
                      BadSample{"NoReadme",
                                "CREATE TABLE Test (SerialNo INTEGER PRIMARY KEY, Name VARCHAR(50),"
                                " Picname1 VARCHAR(12), Picname2 VARCHAR(12));",
                                false, "Readme.txt: cannot copy"}),
    [](const auto& info) { return info.param.name; });

TEST(CvDemoSampleTest, WrongArgumentsShowTheUsage) {
    QProcess tool;
    tool.start(CVDEMOSAMPLE, {"only-one"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().contains("usage: cvdemosample SQLFILE OUTDIR"));
}

} // namespace
} // namespace CorvaneVorlan
