/*
 * Writes report volumes with SectionWriter into a temporary folder and checks the resulting HTML,
 * either whole against golden files or by searching it for parts. The fixture owns the run state
 * and the settings; a test makes a writer from them and sends it sections, through writeVolume or
 * by calling WriteSection itself. Page numbers and record counts in the run state have to be set
 * before a section is written, since the links are worked out from them. One writer serves all
 * volumes of a report, because totals add up inside it from call to call.
 */
#include "reporter/SectionWriter.h"

#include "../data/TestDatabase.h"
#include "ScopedLocale.h"
#include "automation/Variant.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/AdvancedSettingsRecord.h"
#include "reporter/ReportRunState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cv;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares a whole file with tests/data/golden/<name>; CV_UPDATE_GOLDEN=1 rewrites the golden.
void expectGolden(const QString& path, const QString& name) {
    const QString golden = QStringLiteral(CV_GOLDEN_DIR "/") + name;
    if (qEnvironmentVariableIntValue("CV_UPDATE_GOLDEN") == 1) {
        // The file is closed, and so flushed, at the end of this block, before the comparison
        // below reads the golden back.
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(readAll(path));
    }
    EXPECT_EQ(readAll(path), readAll(golden)) << name.toStdString();
}

// Fields and Categories run in parallel, Item being text, Qty a number and so on. Photo is listed
// as text too; it becomes a picture only through the picture settings of the run state.
const QStringList Fields{"Item", "Qty", "Price", "Web", "Photo"};
const QStringList Categories{"text", "number", "number", "hyperlink", "text"};

std::shared_ptr<Recordset> makeRecords(const QList<QVariantList>& rows) {
    auto set = Recordset::createUnconnected({{"Item", adVarWChar, -1, 50},
                                             {"Qty", adInteger, -1, 4},
                                             {"Price", adDouble, -1, 8},
                                             {"Web", adLongVarWChar, -1, 0},
                                             {"Photo", adVarWChar, -1, 255}});
    for (const QVariantList& row : rows)
        set->AddNew(row);
    return set;
}

// `count` plain records: item k, quantity k, price k + .5.
std::shared_ptr<Recordset> numbered(int from, int count) {
    QList<QVariantList> rows;
    for (int k = from; k < from + count; ++k)
        rows.append({QStringLiteral("Item %1").arg(k), k, k + 0.5, Variant::null(), QString()});
    return makeRecords(rows);
}

class SectionWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings.ReportFontName = QStringLiteral("Verdana");
    }

    QString file(const QString& name) const { return dir.path() + u'/' + name; }

    // Writes `page` as volume `volume` of `total` the way the generation driver does: sections of
    // five records, the first headed by the volume caption, no empty section.
    void writeVolume(SectionWriter& writer, const QString& path, Recordset& page, int volume,
                     int total, int cumTotal) {
        run.CurPage = volume;
        run.TotalPage = total;
        run.NumRecsOnPage = page.RecordCount();
        run.CumTotalRecs = cumTotal;
        // This is not the number of sections written: 10 records give 2 and 7 give 1, while both
        // volumes consist of sections 0 and 1.
        const int sectionCount = run.NumRecsOnPage / 5;
        for (int p = 0; 5 * p < run.NumRecsOnPage; ++p) {
            auto section = page.copyRecords(5 * p, qMin(5, run.NumRecsOnPage - 5 * p));
            // Later sections have to be named Section1, Section2 and so on, because the links that
            // the writer puts into other sections point to those names.
            const QString name = p == 0 ? QStringLiteral("Vol %1 of Sales<Br>Sales").arg(volume)
                                        : QStringLiteral("Section%1").arg(p);
            writer.WriteSection(path, *section, name, p, sectionCount, QStringLiteral("WHITE"));
        }
    }

    // Turns on header, footer, notes, logo, signature and both addresses. NotesPosition 0 puts the
    // notes at the top; the test of notes at the bottom sets it to 1 afterwards.
    void applyAllSettings() {
        AdvancedSettingsRecord& set = settings;
        set.AdvSettings = true;
        set.HeaderText = QStringLiteral("Quarterly <b>sales</b>");
        set.FooterText = QStringLiteral("Confidential");
        set.UseNotes = 1;
        set.NotesPosition = 0;
        set.NotesText = QStringLiteral("Prices in euro.\r\nQuantities in boxes.");
        set.LogoFile = QStringLiteral("logo.png");
        set.SignatureFile = QStringLiteral("sign.png");
        set.WebsiteAddress = QStringLiteral("www.example.com");
        set.EmailAddress = QStringLiteral("sales@example.com");
    }

    // A writer of this report's run state and settings.
    SectionWriter makeWriter(QStringList fields, QStringList categories, QStringList summed) {
        return SectionWriter(run, settings, std::move(fields), std::move(categories),
                             std::move(summed));
    }

    QTemporaryDir dir;
    // Writers keep referring to this object: values set after makeWriter, as writeVolume does,
    // still count for the next section.
    ReportRunState run;
    AdvancedSettingsRecord settings;
    // The goldens hold numbers as the C locale writes them, whatever the machine's locale.
    const ScopedLocale cLocale{QLocale::c()};
};

TEST_F(SectionWriterTest, ATwoVolumeReportWithAllSettingsIsWrittenWhole) {
    applyAllSettings();
    // The names to sum are out of column order and Missing is no field at all, so the goldens also
    // fix how the writer deals with both.
    SectionWriter writer = makeWriter(Fields, Categories, {"Price", "Missing", "Qty"});
    // The 17 records go out as 10 and 7 through the same writer, so the second volume can carry
    // totals of the whole report.
    writeVolume(writer, file("sales1.htm"), *numbered(1, 10), 1, 2, 17);
    writeVolume(writer, file("sales2.htm"), *numbered(11, 7), 2, 2, 17);

    expectGolden(file("sales1.htm"), "sectionwriter_volume1.htm");
    expectGolden(file("sales2.htm"), "sectionwriter_volume2.htm");
}

TEST_F(SectionWriterTest, NotesAtTheBottomComeWithTheGrandTotalsOfTheLastVolume) {
    applyAllSettings();
    settings.NotesPosition = 1;
    settings.TotalsScope = 1;
    SectionWriter writer = makeWriter(Fields, Categories, {"Qty"});
    writeVolume(writer, file("one.htm"), *numbered(1, 3), 1, 1, 3);

    expectGolden(file("one.htm"), "sectionwriter_notes_at_bottom.htm");
}

TEST_F(SectionWriterTest, CellsAreTextLinkMailOrPictureAndDatabaseValuesAreEscaped) {
    QDir().mkpath(file("my pics"));
    // Opening for writing creates an empty file, which is enough for the picture to exist; the
    // temporary object closes it at once.
    QFile(file("my pics/cat 1.jpg")).open(QIODevice::WriteOnly);
    run.ContainPictureFilenameField = true;
    run.GridFieldNames = Fields;
    // One folder for each grid field, matched by position: only the fifth, Photo, has one.
    run.PictureFolders = {"", "", "", "", file("my pics") + u'/'};
    // The rows try different links: one with its own text, a mail address, a script address, a
    // local path and an address with an apostrophe. Their photos are, in turn, a file that exists
    // once the spaces around its name are trimmed, blanks, null, a missing file and a name with
    // markup characters.
    auto records = makeRecords({
        {"Price #1 and #2", 1, 2.25, "Home#http://example.com/a b#", " cat 1.jpg "},
        {"<script>alert('x')</script> & \"q\"", Variant::null(), -0.5, "#mail@example.com#", "   "},
        {"a b\r\nc", 3, 1e20, "#javascript:alert(1)#", Variant::null()},
        {true, 4, 0.1, "#C:\\Docs\\x.htm#", "missing.jpg"},
        {"x", 5, 7, "#o'brien@example.com#", "a\"<b>.jpg"},
    });
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("cells.htm"), *records, 1, 1, 5);

    // The temporary folder has another name in each run; replacing it with TMP makes the text
    // comparable with a fixed golden.
    QByteArray normalised = readAll(file("cells.htm"));
    normalised.replace(dir.path().toUtf8(), "TMP");
    QFile out(file("cells_normalised.htm"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(normalised);
    // Closing flushes the text. expectGolden opens the file anew and could otherwise read it
    // short.
    out.close();
    expectGolden(file("cells_normalised.htm"), "sectionwriter_cells.htm");
}

struct SchemeRow {
    const char* name;
    const char* value; // of the hyperlink field
};

class UnsafeScheme : public SectionWriterTest, public ::testing::WithParamInterface<SchemeRow> {};

// A browser drops leading controls and spaces and takes tabs and line breaks out before it
// reads a scheme: so does the filter, and such a value is a text cell.
TEST_P(UnsafeScheme, GivesATextCell) {
    auto records = makeRecords({{"x", 1, 1.0, QString::fromUtf8(GetParam().value), QString()}});
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("s.htm"), *records, 1, 1, 1);
    // Links between sections and volumes are spelled HRef, so this case-sensitive search is not
    // met by them.
    EXPECT_FALSE(readAll(file("s.htm")).contains("HREF")) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Values, UnsafeScheme,
                         ::testing::Values(SchemeRow{"Plain", "#javascript:alert(1)#"},
                                           SchemeRow{"LeadingTab", "#\tjavascript:alert(1)#"},
                                           SchemeRow{"LeadingSpaceAndControl",
                                                     "# \x01javascript:alert(1)#"},
                                           SchemeRow{"LineBreakInside", "#java\nscript:alert(1)#"},
                                           SchemeRow{"TabInside", "#jav\tascript:alert(1)#"},
                                           SchemeRow{"Data", "#data:text/html,x#"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names are data: a column name, a report file name and a title never end the element or the
// attribute they are written into, and the volume links name the files really written.
TEST_F(SectionWriterTest, NamesAreEscapedWhereTheyGo) {
    const QStringList fields{"<img src=x onerror=alert(1)>", "Qty"};
    auto set =
        Recordset::createUnconnected({{fields[0], adVarWChar, -1, 50}, {"Qty", adInteger, -1, 4}});
    set->AddNew({"a", 1});
    set->AddNew({"b", 2});
    settings.AdvSettings = true;
    SectionWriter writer = makeWriter(fields, {"text", "number"}, {fields[0], "Qty"});
    const QString volume = file("x'y\u00e9\u00df2.htm"); // volume 2 of the report "x'yéß.htm"
    run.CurPage = 2;
    run.TotalPage = 2;
    run.NumRecsOnPage = run.CumTotalRecs = 2;
    // The caption comes with a line-break tag that must stay a tag, while the apostrophes around
    // it are escaped. The link to volume 1 is this file's own name with the final 2 turned into 1.
    writer.WriteSection(volume, *set, "Vol 2 of It's<Br>It's", 0, 0, "WHITE");

    const QString text = QString::fromUtf8(readAll(volume));
    EXPECT_FALSE(text.contains("<img")) << text.toStdString();
    EXPECT_TRUE(text.contains("<TH>&lt;img src=x onerror=alert(1)&gt;</TH>"));
    EXPECT_TRUE(text.contains("<A Name='Vol 2 of It&#39;s<Br>It&#39;s'>"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("<A HRef='x&#39;y\u00e9\u00df1.htm'>Vol 1</A>")))
        << text.toStdString();
}

// SQLite keeps dates as texts; a report shows a DATE as its date alone, a TIME as its time alone.
TEST_F(SectionWriterTest, SqliteDatesAndTimesShowAsUsersReadThem) {
    TestDatabase db("CREATE TABLE t (d DATE, dt DATETIME, tm TIME);"
                    "INSERT INTO t VALUES ('2026-02-11', '2026-02-11 00:00:00', '13:45:00'),"
                    "  (NULL, '2026-02-11 13:45:10', '00:00');");
    auto records =
        Recordset::open(Connection::open(db.connectionText()), "SELECT * FROM t", adOpenStatic);
    const QStringList names{"d", "dt", "tm"};
    // Takes over from the fixture's C locale until the test ends and puts the day first, so
    // 2026-02-11 is shown as 11.02.2026.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    SectionWriter writer = makeWriter(names, SectionWriter::categoriesOf(*records, names), {});
    run.CurPage = run.TotalPage = 1;
    writer.WriteSection(file("dates.htm"), *records, "Dates", 0, 0, "W");

    const QByteArray section = readAll(file("dates.htm"));
    // Skips the header row; 10 is the length of the two closing tags searched for.
    const QByteArray rows = section.mid(section.indexOf("</TH></TR>") + 10);
    // The DATETIME at midnight shows its date alone, the one at 13:45:10 both parts. The time
    // 00:00 gains its seconds, and the null date gives an empty cell.
    EXPECT_TRUE(rows.startsWith("<TR><TD><BGCOLOR=[W]>11.02.2026</TD><TD><BGCOLOR=[W]>11.02.2026"
                                "</TD><TD><BGCOLOR=[W]>13:45:00</TD></TR><TR><TD><BGCOLOR=[W]></TD>"
                                "<TD><BGCOLOR=[W]>11.02.2026&nbsp;13:45:10</TD><TD><BGCOLOR=[W]>"
                                "00:00:00</TD></TR></TABLE>"))
        << section.data();
}

TEST_F(SectionWriterTest, AnEmptySectionStillHasItsHeadingAndHeaderRow) {
    SectionWriter writer = makeWriter({"A", "B"}, {"text", "text"}, {});
    run.CurPage = run.TotalPage = 1;
    auto empty = Recordset::createUnconnected({{"A", adVarWChar, -1, 5}, {"B", adVarWChar, -1, 5}});
    writer.WriteSection(file("e.htm"), *empty, "Vol 1", 0, 0, "RED");

    // The outer quotation marks and the final CR LF belong to the file: the section is written as
    // one quoted line.
    EXPECT_EQ(readAll(file("e.htm")),
              "\"<HTML><HEAD></HEAD><BODY><H3> <A Name='Vol 1'>Vol 1</A></H3><META "
              "NAME=\"GENERATOR\" CONTENT=\"CvVorlan Report by www.corvanevorlan.org\"><FONT FACE "
              "=Verdana,Times New Roman,Arial,Courier New</FONT><P>  </P><TABLE BORDER=1 "
              "BORDERCOLOR=BLACK CELLPADDING=5 ALIGN=CENTER BGCOLOR=[RED]<TR><TH>A</TH><TH>B</TH>"
              "</TR></TABLE><P>  </P><P>  </P> </BODY></HTML>\"\r\n");
}

struct LinkCase {
    const char* name;
    int records;
    int sectionNumber;
    const char* links;
};

class SectionLinks : public SectionWriterTest, public ::testing::WithParamInterface<LinkCase> {};

// The text between the FONT line and the table: the section links.
QByteArray linksOf(const QByteArray& section) {
    const qsizetype start = section.indexOf("</FONT>") + 7;
    return section.mid(start, section.indexOf("<P>  </P><TABLE") - start);
}

TEST_P(SectionLinks, GoToTheVolumesOwnSectionsButNotToItself) {
    const LinkCase& c = GetParam();
    run.CurPage = run.TotalPage = 1;
    run.NumRecsOnPage = c.records;
    SectionWriter writer = makeWriter(Fields, Categories, {});
    // Only one record is written here. The links follow from run.NumRecsOnPage, not from the size
    // of the set passed.
    writer.WriteSection(file("l.htm"), *numbered(1, 1), "S", c.sectionNumber, c.records / 5, "W");

    EXPECT_EQ(linksOf(readAll(file("l.htm"))), QByteArray(c.links));
}

// Section 0 is not linked in any row. 12 records make sections 0 to 2, so section 2 links to
// Section1 alone; 5 records just fill section 0 and leave nothing to link to, although 5 / 5
// passes a count of 1. With 55 records the break follows Section9 by its number: as Section3 is
// left out, only eight links stand before it.
INSTANTIATE_TEST_SUITE_P(
    Volumes, SectionLinks,
    ::testing::Values(
        LinkCase{"TwentyRecordsFirst", 20, 0,
                 "<A HRef='#Section1'>Section1</A>...<A HRef='#Section2'>Section2</A>...<A "
                 "HRef='#Section3'>Section3</A>..."},
        LinkCase{"TwentyRecordsSecond", 20, 2,
                 "<A HRef='#Section1'>Section1</A>...<A HRef='#Section3'>Section3</A>..."},
        LinkCase{"TwelveRecordsLast", 12, 2, "<A HRef='#Section1'>Section1</A>..."},
        LinkCase{"FiveRecords", 5, 0, ""}, LinkCase{"FourRecords", 4, 0, ""},
        LinkCase{"NineToALine", 55, 3,
                 "<A HRef='#Section1'>Section1</A>...<A HRef='#Section2'>Section2</A>...<A "
                 "HRef='#Section4'>Section4</A>...<A HRef='#Section5'>Section5</A>...<A "
                 "HRef='#Section6'>Section6</A>...<A HRef='#Section7'>Section7</A>...<A "
                 "HRef='#Section8'>Section8</A>...<A HRef='#Section9'>Section9</A>...<Br><A "
                 "HRef='#Section10'>Section10</A>..."}),
    [](const auto& info) { return info.param.name; });

struct ContactCase {
    const char* name;
    const char* website;
    const char* email;
    bool websiteShown;
    bool emailShown;
};

class ContactLine : public SectionWriterTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactLine, ShowsOnlyAddressesOfTheAcceptedShape) {
    const ContactCase& c = GetParam();
    settings.AdvSettings = true;
    settings.WebsiteAddress = QString::fromUtf8(c.website);
    settings.EmailAddress = QString::fromUtf8(c.email);
    run.CurPage = run.TotalPage = 1;
    run.NumRecsOnPage = run.CumTotalRecs = 1;
    makeWriter(Fields, Categories, {}).WriteSection(file("c.htm"), *numbered(1, 1), "V", 0, 0, "W");

    const QByteArray text = readAll(file("c.htm"));
    EXPECT_EQ(text.contains("Visit our Website"), c.websiteShown);
    EXPECT_EQ(text.contains("E-mail us now"), c.emailShown);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ContactLine,
    ::testing::Values(ContactCase{"ShortestEmail", "", "a@b.c", false, true},
                      ContactCase{"EmailStartingWithAt", "", "@b.cd", false, false},
                      ContactCase{"EmailWithoutFullStop", "", "ab@cd", false, false},
                      ContactCase{"WebsiteWithTwoDots", "www.x.com", "", true, false},
                      ContactCase{"WebsiteWithOneDot", "x.com", "", false, false},
                      ContactCase{"AdjacentDots", "w..", "", false, false}),
    [](const auto& info) { return info.param.name; });

// The totals line of `field` in a volume file.
QByteArray totalsOf(const QByteArray& text, const QByteArray& field) {
    const qsizetype start = text.indexOf("<B> " + field + "</B>");
    return text.mid(start, text.indexOf("<Br>", start) - start);
}

// Qty is first among the summed names but third among the columns, where Price is first. Starting
// by position would give Qty a minimum of 3.5, which neither 7 nor 9 could lower, instead of the
// expected 7.
TEST_F(SectionWriterTest, MinimumAndMaximumStartFromTheFieldOfTheSameName) {
    settings.AdvSettings = true;
    SectionWriter writer =
        makeWriter({"Price", "Item", "Qty"}, {"number", "text", "number"}, {"Qty", "Price"});
    auto records = makeRecords({{"a", 7, 3.5, Variant::null(), ""}, {"b", 9, 2.5, "", ""}});
    writeVolume(writer, file("m.htm"), *records, 1, 1, 2);

    const QByteArray text = readAll(file("m.htm"));
    EXPECT_EQ(totalsOf(text, "Qty"),
              "<B> Qty</B> : Total =  16 ; Average =  8 ; Minimum =  7 ; Maximum =  9 ");
    EXPECT_EQ(totalsOf(text, "Price"),
              "<B> Price</B> : Total =  6 ; Average =  3 ; Minimum =  2.5 ; Maximum =  3.5 ");
}

TEST_F(SectionWriterTest, ANewWriterStartsWithEmptyAccumulators) {
    settings.AdvSettings = true;
    SectionWriter first = makeWriter(Fields, Categories, {"Qty"});
    // The first writer adds up the quantities 1 to 10, which makes 55. If the second shared its
    // accumulators, its sum would be 62 and its minimum 1, instead of 7 and 3.
    writeVolume(first, file("a1.htm"), *numbered(1, 10), 1, 2, 20);
    SectionWriter second = makeWriter(Fields, Categories, {"Qty"});
    writeVolume(second, file("b.htm"), *numbered(3, 2), 1, 1, 2);

    EXPECT_TRUE(readAll(file("b.htm")).contains("Sum of Qty =  7 <Br>"));
    EXPECT_EQ(totalsOf(readAll(file("b.htm")), "Qty"),
              "<B> Qty</B> : Total =  7 ; Average =  3.5 ; Minimum =  3 ; Maximum =  4 ");
}

TEST_F(SectionWriterTest, AFileThatCannotBeOpenedLeavesNothingWrittenAndTheSetOnItsFirstRecord) {
    SectionWriter writer = makeWriter(Fields, Categories, {});
    auto records = numbered(1, 3);
    run.CurPage = run.TotalPage = 1;
    // The parent folder does not exist, so the file cannot be opened; the call still returns
    // normally.
    writer.WriteSection(file("no/such/folder.htm"), *records, "V", 0, 0, "W");

    EXPECT_FALSE(QFile::exists(file("no/such/folder.htm")));
    // Quantity 1 belongs to the first of the three records, so the set can be read from its start
    // after the failed call.
    EXPECT_EQ(records->value("Qty"), QVariant(1));
}

} // namespace
