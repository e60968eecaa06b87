// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/SectionWriter.h"

#include "../data/TestDatabase.h"
#include "FileContents.h"
#include "ScopedLocale.h"
#include "Sequence.h"
#include "automation/Variant.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reportengine/AdvancedSettingsRecord.h"
#include "reportengine/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace CorvaneVorlan;

namespace {

// Compares a whole file with tests/data/golden/<name>; CV_UPDATE_GOLDEN=1 rewrites the golden.
void expectGolden(const QString& path, const QString& name) {
    // CV_GOLDEN_DIR has to be defined as a string literal: the preprocessor puts it next to "/"
    // and the two join into one literal before the file name is added.
    const QString golden = QStringLiteral(CV_GOLDEN_DIR "/") + name;
    // In update mode the golden is overwritten first and then read back, so the comparison below
    // sees the same bytes twice and passes. A run with the variable set therefore records the
    // output but checks nothing.
    if (qEnvironmentVariableIntValue("CV_UPDATE_GOLDEN") == 1)
        writeFile(golden, readAll(path));
    EXPECT_EQ(readAll(path), readAll(golden)) << name.toStdString();
}

// Fields and Categories run in parallel: entry i of one describes entry i of the other. Tests also
// rely on the positions. "Web" is entry 3, the only hyperlink column, and "Photo" is entry 4, so a
// picture folder list holds its folder in fifth place.
const QStringList Fields{"Item", "Qty", "Price", "Web", "Photo"};
const QStringList Categories{"text", "number", "number", "hyperlink", "text"};

// Builds an in-memory record set with the columns of Fields, in that order. Each row has to give
// its five values in the same order, as AddNew gets them as a plain list without names.
std::shared_ptr<Recordset> makeRecords(const QList<QVariantList>& rows) {
    // The declared types describe the columns but do not limit the rows of the tests, which also
    // put a boolean or a number text into "Item" and a date into "Web" to see how such cells are
    // written.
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
    // The first item number lets one volume go on where another stopped: numbered(11, 7) gives
    // items 11 to 17. "Web" is null and "Photo" an empty text, so these records bring neither
    // links nor pictures.
    QList<QVariantList> rows;
    for (int k = from; k < from + count; ++k)
        rows.append({QStringLiteral("Item %1").arg(k), k, k + 0.5, Variant::null(), QString()});
    return makeRecords(rows);
}

// Each test gets a fresh fixture, so it starts with default settings, an empty run state and its
// own directory. Writers are built from the run, pictures and settings members. Most tests fill
// run only after the writer exists, so the writer has to read it when it writes a section, not
// keep a copy from its construction.
class SectionWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write
        // files without a directory.
        ASSERT_TRUE(dir.isValid());
        // The font name is part of the bytes: the test of the empty section expects "Verdana" at
        // the start of its font list, and the goldens are made with it as well.
        settings.ReportFontName = QStringLiteral("Verdana");
    }

    QString file(const QString& name) const { return dir.path() + u'/' + name; }

    // Appends the section to the file at `path`, as the volume writer does with a volume's.
    static void appendSection(SectionWriter& writer, const QString& path, Recordset& records,
                              const QString& name, int number, int count, const QString& colour) {
        // A new buffer for each section keeps earlier sections from being appended twice. The
        // writer gets the path although it writes to the buffer, because the links between volumes
        // are built from the file's name.
        Utf8Buffer bytes;
        writer.WriteSection(bytes, path, records, name, number, count, colour);
        QFile out(path);
        // Append mode creates the file at the first section and adds to it afterwards. The
        // assertion leaves only this helper when opening fails; the calling test goes on and fails
        // at its own comparison.
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write(bytes.view().data(), bytes.view().size());
    }
    // Lets a test pass a temporary writer when it needs a single section. Inside, the named
    // parameter is an lvalue, so the call goes to the overload above and does not recurse.
    static void appendSection(SectionWriter&& writer, const QString& path, Recordset& records,
                              const QString& name, int number, int count, const QString& colour) {
        appendSection(writer, path, records, name, number, count, colour);
    }

    // Writes `page` as volume `volume` of `total` the way the report job does: sections of
    // five records, the first headed by the volume caption, no empty section.
    void writeVolume(SectionWriter& writer, const QString& path, Recordset& page, int volume,
                     int total, int cumTotal) {
        // The run state has to describe this volume before its first section is written, as the
        // writer takes volume numbers and record counts from it and not from the section's few
        // records.
        run.CurPage = volume;
        run.TotalPage = total;
        run.NumRecsOnPage = page.RecordCount();
        run.CumTotalRecs = cumTotal;
        // Integer division, so this is not always the number of sections written. Ten records give
        // 2 and the loop writes sections 0 and 1; seven records give 1 and the loop also writes
        // sections 0 and 1, the last one short.
        const int sectionCount = run.NumRecsOnPage / 5;
        // The test on the first record's index stops before an empty section: with ten records, p
        // = 2 would start at record 10, and 10 < 10 is false.
        for (int p = 0; 5 * p < run.NumRecsOnPage; ++p) {
            // The last section takes what is left. Seven records are copied as (0, 5) and then (5,
            // 2).
            auto section = page.copyRecords(5 * p, qMin(5, run.NumRecsOnPage - 5 * p));
            // Later sections must be called "Section1", "Section2" and so on, because the section
            // links point to exactly these anchors. Section 0 carries the caption instead, and no
            // link of the form "#Section0" is expected.
            const QString name = p == 0 ? QStringLiteral("Vol %1 of Sales<Br>Sales").arg(volume)
                                        : QStringLiteral("Section%1").arg(p);
            appendSection(writer, path, *section, name, p, sectionCount, QStringLiteral("WHITE"));
        }
    }

    // Turns on every optional block at once, with the notes at position 0. A test that needs
    // another position, scope or picture path calls this first and then overwrites the single
    // setting.
    void applyAllSettings() {
        AdvancedSettingsRecord& set = settings;
        // Tests that expect sums, minimums, maximums or contact lines set this switch even when
        // they set nothing else here.
        set.AdvSettings = true;
        set.HeaderText = QStringLiteral("Quarterly <b>sales</b>");
        set.FooterText = QStringLiteral("Confidential");
        set.UseNotes = 1;
        set.NotesPosition = 0;
        // The line break inside the notes is a carriage return with a line feed, so the goldens
        // also fix how a note of two lines is written.
        set.NotesText = QStringLiteral("Prices in euro.\r\nQuantities in boxes.");
        set.LogoFile = QStringLiteral("logo.png");
        set.SignatureFile = QStringLiteral("sign.png");
        set.WebsiteAddress = QStringLiteral("www.example.com");
        set.EmailAddress = QStringLiteral("sales@example.com");
    }

    // A writer of this report's run state and settings.
    SectionWriter makeWriter(QStringList fields, QStringList categories, QStringList summed) {
        // The three lists are taken by value and moved on, so a caller may pass temporaries or
        // keep its own copies. The summed names may come in another order than the fields.
        return SectionWriter(run, pictures, settings, std::move(fields), std::move(categories),
                             std::move(summed));
    }

    // The directory and all it holds are deleted when the fixture is destroyed, so files of one
    // test cannot be appended to by another.
    QTemporaryDir dir;
    VolumePlace run;
    ReportPictures pictures;
    AdvancedSettingsRecord settings;
    // The goldens hold numbers as the C locale writes them, whatever the machine's locale.
    const ScopedLocale cLocale{QLocale::c()};
};

TEST_F(SectionWriterTest, ATwoVolumeReportWithAllSettingsIsWrittenWhole) {
    applyAllSettings();
    // The summed names are out of field order, and "Missing" is no field of the output, so the
    // golden also fixes what the writer does with a name it cannot find.
    SectionWriter writer = makeWriter(Fields, Categories, {"Price", "Missing", "Qty"});
    // One writer takes both volumes, so what it accumulates runs on from items 1 to 10 into items
    // 11 to 17. The last argument is the record count of the whole report, 10 + 7 = 17, and is the
    // same for both volumes.
    writeVolume(writer, file("sales1.htm"), *numbered(1, 10), 1, 2, 17);
    writeVolume(writer, file("sales2.htm"), *numbered(11, 7), 2, 2, 17);

    expectGolden(file("sales1.htm"), "sectionwriter_volume1.htm");
    expectGolden(file("sales2.htm"), "sectionwriter_volume2.htm");
}

TEST_F(SectionWriterTest, NotesAtTheBottomComeWithTheGrandTotalsOfTheLastVolume) {
    applyAllSettings();
    // Position 1 moves the notes and scope 1 changes the totals. The report has one volume, which
    // is thus its last one too, so a single file holds both effects.
    settings.NotesPosition = 1;
    settings.TotalsScope = 1;
    SectionWriter writer = makeWriter(Fields, Categories, {"Qty"});
    writeVolume(writer, file("one.htm"), *numbered(1, 3), 1, 1, 3);

    expectGolden(file("one.htm"), "sectionwriter_notes_at_bottom.htm");
}

TEST_F(SectionWriterTest, CellsAreTextLinkMailOrPictureAndDatabaseValuesAreEscaped) {
    QDir().mkpath(file("my pics"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(file("my pics/cat 1.jpg")).open(QIODevice::WriteOnly);
    pictures.ContainPictureFilenameField = true;
    pictures.GridFieldNames = Fields;
    // Folders match GridFieldNames by position, and an empty entry means the field has no folder.
    // The trailing slash is needed, since folder and file name are joined without a separator.
    pictures.PictureFolders = {"", "", "", "", file("my pics") + u'/'};
    // Each row gives every column another form: a "#" inside plain text, a caption before a link
    // address, a mail address, a script scheme, a local path, markup, a padded or blank picture
    // name, nulls, a boolean and a number as large as 1e20.
    auto records = makeRecords({
        {"Price #1 and #2", 1, 2.25, "Home#http://example.com/a b#", " cat 1.jpg "},
        {"<script>alert('x')</script> & \"q\"", Variant::null(), -0.5, "#mail@example.com#", "   "},
        {"a b\r\nc", 3, 1e20, "#javascript:alert(1)#", Variant::null()},
        {true, 4, 0.1, "#C:\\Docs\\x.htm#", "missing.jpg"},
        {"x", 5, 7, "#o'brien@example.com#", "a\"<b>.jpg"},
    });
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("cells.htm"), *records, 1, 1, 5);

    QByteArray normalised = readAll(file("cells.htm"));
    // The temporary directory has another name in each run, so it is replaced before the
    // comparison. The result goes to a second file because expectGolden reads from a path.
    normalised.replace(dir.path().toUtf8(), "TMP");
    writeFile(file("cells_normalised.htm"), normalised);
    expectGolden(file("cells_normalised.htm"), "sectionwriter_cells.htm");
}

// The name becomes the last part of the test's name, so it has to be unique within its list and
// made of letters, digits or underscores. The same holds for the other parameter structs below.
struct SchemeRow {
    const char* name;
    const char* value; // of the hyperlink field
};

// Deriving from the fixture gives every parameter its own directory, settings and run state, so no
// case sees what another one wrote.
class UnsafeScheme : public SectionWriterTest, public ::testing::WithParamInterface<SchemeRow> {};

// A browser drops leading controls and spaces and takes tabs and line breaks out before it
// reads a scheme: so does the filter, and such a value is a text cell.
TEST_P(UnsafeScheme, GivesATextCell) {
    auto records = makeRecords({{"x", 1, 1.0, QString::fromUtf8(GetParam().value), QString()}});
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("s.htm"), *records, 1, 1, 1);
    // The search is case-sensitive. Section and volume links are spelled "HRef" and picture links
    // "Href", so neither would be taken for the cell's link.
    EXPECT_FALSE(readAll(file("s.htm")).contains("HREF")) << GetParam().name;
}

// In "\x01javascript" the hexadecimal escape ends at the "j", which is no hexadecimal digit. A
// scheme that starts with a letter from a to f would be swallowed by the escape and would need a
// split literal.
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
    // The field with markup in its name is also summed, so the name passes through the summary
    // blocks as well as the header row. No logo or picture is set, so an "<img" in the output
    // could come only from this name.
    const QStringList fields{"<img src=x onerror=alert(1)>", "Qty"};
    auto set =
        Recordset::createUnconnected({{fields[0], adVarWChar, -1, 50}, {"Qty", adInteger, -1, 4}});
    set->AddNew({"a", 1});
    set->AddNew({"b", 2});
    settings.AdvSettings = true;
    SectionWriter writer = makeWriter(fields, {"text", "number"}, {fields[0], "Qty"});
    // The link to volume 1 is made from this path by putting another number at the end of the base
    // name: "x'yéß2.htm" gives "x'yéß1.htm", which is then escaped for the attribute.
    const QString volume = file("x'y\u00e9\u00df2.htm"); // volume 2 of the report "x'yéß.htm"
    run.CurPage = 2;
    run.TotalPage = 2;
    run.NumRecsOnPage = run.CumTotalRecs = 2;
    // The title mixes data and markup: its apostrophes must come out escaped, while the "<Br>"
    // between the two names stays a tag.
    appendSection(writer, volume, *set, "Vol 2 of It's<Br>It's", 0, 0, "WHITE");

    const QString text = QString::fromUtf8(readAll(volume));
    EXPECT_FALSE(text.contains("<img")) << text.toStdString();
    EXPECT_TRUE(text.contains("<TH>&lt;img src=x onerror=alert(1)&gt;</TH>"));
    EXPECT_TRUE(text.contains("<A Name='Vol 2 of It&#39;s<Br>It&#39;s'>"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("<A HRef='x&#39;y\u00e9\u00df1.htm'>Vol 1</A>")))
        << text.toStdString();
}

// SQLite keeps dates as texts; a report shows a DATE as its date alone, a TIME as its time alone.
TEST_F(SectionWriterTest, SqliteDatesAndTimesShowAsUsersReadThem) {
    // The first row has a DATETIME at midnight, which is to show as a date alone; the second has a
    // time of day, which is to show after the date. The TIME at midnight must still show as
    // 00:00:00, and the NULL gives an empty cell.
    TestDatabase db("CREATE TABLE t (d DATE, dt DATETIME, tm TIME);"
                    "INSERT INTO t VALUES ('2026-02-11', '2026-02-11 00:00:00', '13:45:00'),"
                    "  (NULL, '2026-02-11 13:45:10', '00:00');");
    auto records =
        Recordset::open(Connection::open(db.connectionText()), "SELECT * FROM t", adOpenStatic);
    const QStringList names{"d", "dt", "tm"};
    // This replaces the fixture's C locale for the rest of the test, so dates come out as
    // 11.02.2026. As a local it is destroyed before the fixture's own, which keeps the two nested.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The categories come from the record set's column types and not from a fixed list, so this
    // also checks that date and time columns read from the database are recognised.
    SectionWriter writer = makeWriter(names, SectionWriter::categoriesOf(*records, names), {});
    run.CurPage = run.TotalPage = 1;
    appendSection(writer, file("dates.htm"), *records, "Dates", 0, 0, "WHITE");

    const QByteArray section = readAll(file("dates.htm"));
    // The header row's end, "</TH></TR>", has ten characters; skipping them leaves the data rows
    // and what follows at the front of the text.
    const QByteArray rows = section.mid(section.indexOf("</TH></TR>") + 10);
    EXPECT_TRUE(
        rows.startsWith("<TR><TD><BGCOLOR=[WHITE]>11.02.2026</TD><TD><BGCOLOR=[WHITE]>11.02.2026"
                        "</TD><TD><BGCOLOR=[WHITE]>13:45:00</TD></TR><TR><TD><BGCOLOR=[WHITE]></TD>"
                        "<TD><BGCOLOR=[WHITE]>11.02.2026&nbsp;13:45:10</TD><TD><BGCOLOR=[WHITE]>"
                        "00:00:00</TD></TR></TABLE>"))
        << section.data();
}

TEST_F(SectionWriterTest, AnEmptySectionStillHasItsHeadingAndHeaderRow) {
    SectionWriter writer = makeWriter({"A", "B"}, {"text", "text"}, {});
    run.CurPage = run.TotalPage = 1;
    auto empty = Recordset::createUnconnected({{"A", adVarWChar, -1, 5}, {"B", adVarWChar, -1, 5}});
    appendSection(writer, file("e.htm"), *empty, "Vol 1", 0, 0, "RED");

    // The whole file is compared byte for byte. A section starts with a double quote and ends with
    // another one and a line break, and these belong to the expected bytes. Where the literal is
    // split between lines has no meaning, since the pieces join.
    EXPECT_EQ(readAll(file("e.htm")),
              "\"<HTML><HEAD><META CHARSET=\"utf-8\"></HEAD><BODY><H3> <A Name='Vol 1'>Vol "
              "1</A></H3><META "
              "NAME=\"GENERATOR\" CONTENT=\"CvVorlan Report by www.corvanevorlan.org\"><FONT FACE "
              "=Verdana,Times New Roman,Arial,Courier New</FONT><P>  </P><TABLE BORDER=1 "
              "BORDERCOLOR=BLACK CELLPADDING=5 ALIGN=CENTER BGCOLOR=RED><TR><TH>A</TH><TH>B</TH>"
              "</TR></TABLE><P>  </P><P>  </P> </BODY></HTML>\"\r\n");
}

struct ColorCase {
    const char* name;
    const char* colour;    // as the report form gives it
    const char* tableTag;  // the table's start tag and the start of its first row
    const char* cellStart; // of every cell
};

class TableColor : public SectionWriterTest, public ::testing::WithParamInterface<ColorCase> {};

// The table's start tag closes after the colour's HTML name, so a browser shows the colour
// chosen; cells keep the colour in the element of their own that readers know.
TEST_P(TableColor, ClosesTheTableTagAfterAColourName) {
    const ColorCase& c = GetParam();
    run.CurPage = run.TotalPage = 1;
    // The temporary writer and the temporary record set both live until the end of this statement,
    // which covers the whole write.
    appendSection(makeWriter({"Item"}, {"text"}, {}), file("t.htm"), *numbered(1, 1), "V", 0, 0,
                  QString::fromUtf8(c.colour));
    const QByteArray text = readAll(file("t.htm"));
    // The expected text runs without a gap from before the table to its end, so a stray attribute,
    // a missing ">" or an extra row breaks the match. The blank in "Item 1" is written as a
    // non-breaking space.
    EXPECT_TRUE(
        text.contains("<P>  </P><TABLE BORDER=1 BORDERCOLOR=BLACK CELLPADDING=5 ALIGN=CENTER" +
                      QByteArray(c.tableTag) + "<TH>Item</TH></TR><TR>" + c.cellStart +
                      "Item&nbsp;1</TD></TR></TABLE>"))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TableColor,
    ::testing::Values(
        ColorCase{"White", "WHITE", " BGCOLOR=WHITE><TR>", "<TD><BGCOLOR=[WHITE]>"},
        ColorCase{"Maroon", "MAROON", " BGCOLOR=MAROON><TR>", "<TD><BGCOLOR=[MAROON]>"},
        ColorCase{"FuchiaAsHtmlSpellsIt", "FUCHIA", " BGCOLOR=FUCHSIA><TR>",
                  "<TD><BGCOLOR=[FUCHIA]>"},
        ColorCase{"NameInLowerCase", "silver", " BGCOLOR=SILVER><TR>", "<TD><BGCOLOR=[SILVER]>"},
        ColorCase{"FuchsiaAsBrowsersSpellIt", "Fuchsia", " BGCOLOR=FUCHSIA><TR>",
                  "<TD><BGCOLOR=[FUCHIA]>"},
        ColorCase{"BlanksAround", " red ", " BGCOLOR=RED><TR>", "<TD><BGCOLOR=[RED]>"},
        ColorCase{"NoColour", "", "><TR>", "<TD><BGCOLOR=[]>"},
        // A text that is no colour of the list never reaches the volume.
        ColorCase{"NoColourName", "W", "><TR>", "<TD><BGCOLOR=[]>"},
        ColorCase{"ColourOffTheList", "PURPLE", "><TR>", "<TD><BGCOLOR=[]>"},
        ColorCase{"Markup", "]><script>alert(1)</script>", "><TR>", "<TD><BGCOLOR=[]>"},
        ColorCase{"LetterUpperCasedToAscii", "wh\u0131te", "><TR>", "<TD><BGCOLOR=[]>"}),
    [](const auto& info) { return info.param.name; });

// The logo and the signature are found by paths with blanks as picture cells are: the unquoted
// src attribute holds the path with its blanks as %20.
TEST_F(SectionWriterTest, LogoAndSignaturePathsAreWrittenAsPictureCellsAre) {
    applyAllSettings();
    // Only the two picture paths are changed after all settings are on. In the second, each blank
    // becomes %20 and the ampersand becomes &amp;, so "sign & seal.png" is expected as
    // "sign%20&amp;%20seal.png".
    settings.LogoFile = QStringLiteral("/srv/my pics/logo 1.png");
    settings.SignatureFile = QStringLiteral("/srv/my pics/sign & seal.png");
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("p.htm"), *numbered(1, 2), 1, 1, 2);

    const QByteArray text = readAll(file("p.htm"));
    EXPECT_TRUE(text.contains(
        "<P Align=Center><img src = /srv/my%20pics/logo%201.png ALT = Logo_here ></P> "))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        "<P Align=Left><img src = /srv/my%20pics/sign%20&amp;%20seal.png ALT = Signature_here "
        "></P> "))
        << text.toStdString();
}

// The number of records is that of the whole volume, and the section number is that of the section
// being written, which must not link to itself.
struct LinkCase {
    const char* name;
    int records;
    int sectionNumber;
    const char* links;
};

class SectionLinks : public SectionWriterTest, public ::testing::WithParamInterface<LinkCase> {};

// The text between the FONT line and the table: the section links.
QByteArray linksOf(const QByteArray& section) {
    // "</FONT>" has seven characters, so the result starts right after it. With the advanced
    // settings off, nothing but the links stands between this tag and the table.
    const qsizetype start = section.indexOf("</FONT>") + 7;
    return section.mid(start, section.indexOf("<P>  </P><TABLE") - start);
}

TEST_P(SectionLinks, GoToTheVolumesOwnSectionsButNotToItself) {
    const LinkCase& c = GetParam();
    run.CurPage = run.TotalPage = 1;
    // The links depend on the volume's record count and the section count passed below, not on the
    // records of the section. One record is therefore enough, even for a volume of 55.
    run.NumRecsOnPage = c.records;
    SectionWriter writer = makeWriter(Fields, Categories, {});
    appendSection(writer, file("l.htm"), *numbered(1, 1), "S", c.sectionNumber, c.records / 5,
                  "WHITE");

    EXPECT_EQ(linksOf(readAll(file("l.htm"))), QByteArray(c.links));
}

// Twenty records make sections 0 to 3, and section 0 is never linked, so the first section links
// to 1, 2 and 3. Fifty-five records make sections 0 to 10. From section 3 the line break comes
// after Section9, when only eight links stand on the line, so it follows the section number and
// not the count of links.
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

// Website and e-mail address are judged separately: each row leaves one of them empty, and that
// one must not show.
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
    appendSection(makeWriter(Fields, Categories, {}), file("c.htm"), *numbered(1, 1), "V", 0, 0,
                  "WHITE");

    const QByteArray text = readAll(file("c.htm"));
    // The fixed captions are searched and not the addresses, so the check holds whatever form the
    // address takes in the link.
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
    // The field is searched as it stands in the file, so a name with markup would have to be
    // passed in its escaped form. The result stops before the "<Br>" and keeps the blank in front
    // of it, which is why the expected lines end in a blank.
    const qsizetype start = text.indexOf("<B> " + field + "</B>");
    return text.mid(start, text.indexOf("<Br>", start) - start);
}

TEST_F(SectionWriterTest, MinimumAndMaximumStartFromTheFieldOfTheSameName) {
    settings.AdvSettings = true;
    SectionWriter writer =
        makeWriter({"Price", "Item", "Qty"}, {"number", "text", "number"}, {"Qty", "Price"});
    // The price falls from the first record to the second while the quantity rises, so one minimum
    // and one maximum have to move away from the first record's value.
    auto records = makeRecords({{"a", 7, 3.5, Variant::null(), ""}, {"b", 9, 2.5, "", ""}});
    writeVolume(writer, file("m.htm"), *records, 1, 1, 2);

    const QByteArray text = readAll(file("m.htm"));
    EXPECT_EQ(totalsOf(text, "Qty"),
              "<B> Qty</B> : Total =  16 ; Average =  8 ; Minimum =  7 ; Maximum =  9 ");
    EXPECT_EQ(totalsOf(text, "Price"),
              "<B> Price</B> : Total =  6 ; Average =  3 ; Minimum =  2.5 ; Maximum =  3.5 ");
}

// SELECT a.id, b.id: two columns of one name each show, sum and bound their own values under
// the name the query gives them; the n-th summed "id" is the n-th output "id".
TEST_F(SectionWriterTest, FieldsOfOneNameAreToldApartByPosition) {
    settings.AdvSettings = true;
    QDir().mkpath(file("a"));
    QDir().mkpath(file("b"));
    pictures.ContainPictureFilenameField = true;
    pictures.GridFieldNames = {"id", "id", "pic", "pic"};
    // The two "pic" fields have different folders, so a lookup by name would send both to the
    // first one. The expected addresses a/x.jpg and b/y.jpg need a lookup by position.
    pictures.PictureFolders = {"", "", file("a") + u'/', file("b") + u'/'};
    const QStringList names{"id", "id", "pic", "pic"};
    auto records = Recordset::createUnconnected({{"id", adInteger, -1, 4},
                                                 {"id", adInteger, -1, 4},
                                                 {"pic", adVarWChar, -1, 50},
                                                 {"pic", adVarWChar, -1, 50}});
    // The values keep the two columns apart: 1 + 2 = 3 for the first "id" and 10 + 13 = 23 for the
    // second. A lookup by name would give the first sum twice.
    records->AddNew({1, 10, "x.jpg", "y.jpg"});
    records->AddNew({2, 13, "x.jpg", "y.jpg"});
    SectionWriter writer =
        makeWriter(names, SectionWriter::categoriesOf(*records, names), {"id", "id"});
    writeVolume(writer, file("d.htm"), *records, 1, 1, 2);

    QByteArray text = readAll(file("d.htm"));
    text.replace(dir.path().toUtf8(), "TMP");
    EXPECT_TRUE(text.contains("<TH>id</TH><TH>id</TH><TH>pic</TH><TH>pic</TH></TR><TR><TD>"
                              "<BGCOLOR=[WHITE]>1</TD><TD><BGCOLOR=[WHITE]>10</TD><TD>"
                              "<BGCOLOR=[WHITE]><A Href=TMP/a/x.jpg>"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<A Href=TMP/b/y.jpg>")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sum of id =  3 <Br> Sum of id =  23 <Br> ")) << text.toStdString();
    EXPECT_TRUE(text.contains("<B> id</B> : Total =  3 ; Average =  1.5 ; Minimum =  1 ; "
                              "Maximum =  2 <Br> <B> id</B> : Total =  23 ; Average =  11.5 ; "
                              "Minimum =  10 ; Maximum =  13 <Br> "))
        << text.toStdString();
}

// A name summed more often than the output has fields of that name is summed once.
TEST_F(SectionWriterTest, AFieldSummedTwiceIsSummedOnce) {
    settings.AdvSettings = true;
    SectionWriter writer = makeWriter(Fields, Categories, {"Qty", "Qty"});
    // The quantities are 3 and 4, so one pass gives a total of 7 and an average of 3.5. Adding the
    // field twice would give 14.
    writeVolume(writer, file("q.htm"), *numbered(3, 2), 1, 1, 2);

    const QByteArray text = readAll(file("q.htm"));
    EXPECT_EQ(text.count("Sum of Qty"), 1);
    EXPECT_EQ(totalsOf(text, "Qty"),
              "<B> Qty</B> : Total =  7 ; Average =  3.5 ; Minimum =  3 ; Maximum =  4 ");
}

struct PictureRow {
    const char* name;
    const char* value;   // of the picture field
    const char* address; // in src and Href, after the folder; empty: a text cell
};

class PictureName : public SectionWriterTest, public ::testing::WithParamInterface<PictureRow> {};

// The browser opens the file the value names: the characters a URL reads as its own are
// percent-encoded (blanks as ever as %20); a value that leaves the picture folder is no picture.
TEST_P(PictureName, IsTheAddressOfTheFileInItsFolder) {
    const PictureRow& row = GetParam();
    pictures.ContainPictureFilenameField = true;
    pictures.GridFieldNames = Fields;
    // The test creates no such folder; the expected cell is made from the texts alone.
    pictures.PictureFolders = {"", "", "", "", "/srv/pics/"};
    auto records = makeRecords({{"a", 1, 1.0, Variant::null(), QString::fromUtf8(row.value)}});
    SectionWriter writer = makeWriter(Fields, Categories, {});
    writeVolume(writer, file("p.htm"), *records, 1, 1, 1);

    const QByteArray text = readAll(file("p.htm"));
    // "Photo" is the last column of the only row, so the last cell of the file is its cell. The
    // length adds 5 for "</TD>" and takes off the start, so the end tag is included.
    const qsizetype cell = text.lastIndexOf("<TD>");
    const QByteArray photo = text.mid(cell, text.indexOf("</TD>", cell) + 5 - cell);
    const QByteArray address = "/srv/pics/" + QByteArray(row.address);
    // An empty address stands for a value that must not become a picture; its first character is
    // then the terminating zero. The GoogleTest macros are written so that they can stand in an if
    // and else without braces.
    if (*row.address)
        EXPECT_EQ(photo, "<TD><BGCOLOR=[WHITE]><A Href=" + address + "> <img src = " + address +
                             " border=0 width=120 height=120 ALT = image_here align=center> "
                             "</A></TD>");
    else
        EXPECT_FALSE(photo.contains("<img")) << photo.toStdString();
}

// The percent sign is encoded too: "a%20b.jpg" becomes "a%2520b.jpg", as a browser would otherwise
// look for "a b.jpg". Ampersand and apostrophe are escaped as HTML, not percent-encoded. Two dots
// count only as a whole path part, so "a..b.jpg" stays a picture, and a backslash separates parts
// as a slash does.
INSTANTIATE_TEST_SUITE_P(Values, PictureName,
                         ::testing::Values(PictureRow{"Plain", "cat.jpg", "cat.jpg"},
                                           PictureRow{"BlanksAsEver", "my cat.jpg", "my%20cat.jpg"},
                                           PictureRow{"Hash", "cat#2.jpg", "cat%232.jpg"},
                                           PictureRow{"Percent", "100%.jpg", "100%25.jpg"},
                                           PictureRow{"PercentEscapeLookalike", "a%20b.jpg",
                                                      "a%2520b.jpg"},
                                           PictureRow{"Question", "what?.jpg", "what%3F.jpg"},
                                           PictureRow{"Markup", "a&b'c.jpg", "a&amp;b&#39;c.jpg"},
                                           PictureRow{"Subfolder", "cats/tom.jpg", "cats/tom.jpg"},
                                           PictureRow{"DotsInAName", "a..b.jpg", "a..b.jpg"},
                                           PictureRow{"ParentFolder", "../../../etc/passwd", ""},
                                           PictureRow{"ParentInside", "cats/../../x.jpg", ""},
                                           PictureRow{"BackslashParent", "..\\x.jpg", ""},
                                           PictureRow{"Absolute", "/etc/passwd", ""},
                                           PictureRow{"Drive", "C:\\x.jpg", ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SectionWriterTest, ANewWriterStartsWithEmptyAccumulators) {
    settings.AdvSettings = true;
    SectionWriter first = makeWriter(Fields, Categories, {"Qty"});
    // The first writer stops after volume 1 of 2, so its sums are still open when the second one
    // starts. Quantities 1 to 10 make 55; shared accumulators would turn the second report's 7
    // into 62.
    writeVolume(first, file("a1.htm"), *numbered(1, 10), 1, 2, 20);
    SectionWriter second = makeWriter(Fields, Categories, {"Qty"});
    writeVolume(second, file("b.htm"), *numbered(3, 2), 1, 1, 2);

    EXPECT_TRUE(readAll(file("b.htm")).contains("Sum of Qty =  7 <Br>"));
    EXPECT_EQ(totalsOf(readAll(file("b.htm")), "Qty"),
              "<B> Qty</B> : Total =  7 ; Average =  3.5 ; Minimum =  3 ; Maximum =  4 ");
}

// While picture fields are on every value is trimmed, whatever its characters: padded ASCII and
// non-ASCII texts, texts that read as numbers, dates and pictures alike.
TEST_F(SectionWriterTest, PaddedTextsAreTrimmedWhilePictureFieldsAreOn) {
    QDir().mkpath(file("pics"));
    pictures.ContainPictureFilenameField = true;
    pictures.GridFieldNames = Fields;
    pictures.PictureFolders = {"", "", "", "", file("pics") + u'/'};
    // Every column gets padded values of several kinds, among them a link with blanks outside its
    // "#" marks, a text of blanks only, a number held as text and a date in the hyperlink column.
    auto records = makeRecords({
        {"  ascii  ", 1, 1.5, "  Home#http://example.com#  ", "  my cat.jpg  "},
        {QString::fromUtf8("  caf\u00e9  "), 2, 2.5, "  plain words  ", "   "},
        {" 42 ", 3, 3.5, QDateTime(QDate(2026, 2, 11), QTime(13, 45)), " <b> & \"q\" "},
        {"\t tab kept \t", 4, 4.5, " #mail@example.com# ", Variant::null()},
    });
    settings.AdvSettings = true;
    // Summing "Item" sends the padded texts through the totals as well as the cells, including "
    // 42 ", which reads as a number.
    SectionWriter writer = makeWriter(Fields, Categories, {"Item"});
    writeVolume(writer, file("padded.htm"), *records, 1, 1, 4);

    QByteArray normalised = readAll(file("padded.htm"));
    normalised.replace(dir.path().toUtf8(), "TMP");
    writeFile(file("padded_normalised.htm"), normalised);
    expectGolden(file("padded_normalised.htm"), "sectionwriter_padded_pictures.htm");
}

// Texts made of pieces that each take some cell rule or some test of the stored-value path:
// blanks at either end, non-ASCII, the "#" of links and ":\" of paths, numbers in several
// locales' forms, markup, line breaks, addresses.
QString randomText(Sequence& r) {
    // Single pieces are meant to meet one rule each, and neighbours can form what no piece holds
    // alone: "12" followed by "1,5" reads as "121,5", and a "#" on either side of an address makes
    // a link.
    static const char* const pieces[] = {"plain",
                                         " ",
                                         "  ",
                                         "caf\u00e9",
                                         "\u65e5\u672c",
                                         "\u0661\u0662\u0663",
                                         "#",
                                         "a#b#",
                                         ":",
                                         ":\\",
                                         "C:\\My Files\\x.htm",
                                         "12",
                                         " 42 ",
                                         "-7",
                                         "1,5",
                                         "1.5e3",
                                         "nan",
                                         "inf",
                                         "<b>",
                                         "&amp;",
                                         "\"",
                                         "'",
                                         "\t",
                                         "\r\n",
                                         "\r",
                                         "\n",
                                         "x@y.z",
                                         "http://x.y/a b",
                                         "javascript:x",
                                         "\u00a0",
                                         ".",
                                         "+"};
    QString text;
    // The loop counts down to zero inclusive, so it adds one piece more than the number drawn: a
    // draw of 3 joins four pieces, and a draw of 0 still gives one.
    for (int n = r.below(4); n >= 0; --n)
        text += QString::fromUtf8(r.pick(pieces));
    return text;
}

QVariant randomValue(Sequence& r) {
    // These include both zeros, a value below the normal range of a double, the infinities and
    // not-a-number. The largest finite one, 1e300, is multiplied by at most 100 later, which still
    // fits a double.
    static const double reals[] = {0,       -0.0,          0.5,     -2.25,   1e15,  1e20,
                                   1.0 / 3, 123456789.125, 1e-7,    7,       -1e-5, 1e300,
                                   qQNaN(), qInf(),        -qInf(), 2.5e-320};
    // The limits of 32 bits and the lowest 64-bit value are here, and 9007199254740993, which is 2
    // to the power 53 plus 1: a double cannot hold it, so a detour through floating point would
    // change its last digit.
    static const qint64 integers[] = {0,
                                      1,
                                      -1,
                                      42,
                                      2147483647,
                                      -2147483648LL,
                                      9007199254740993LL,
                                      std::numeric_limits<qint64>::min()};
    // 30 December 1899 is day zero of automation dates. It and midnight each get a draw of their
    // own, because a pick among 60000 days or 7200 seconds would hardly ever hit them.
    const QDate day = QDate(1899, 12, 30).addDays(r.below(3) == 0 ? 0 : r.below(60000));
    const QTime time = r.below(3) == 0 ? QTime(0, 0) : QTime(0, 0).addSecs(r.below(7200));
    // Date and time are drawn before the kind is chosen, so every value uses up those draws even
    // when it is no date. Moving them into their case would change all values that follow. The
    // numbers 5 to 7 fall to the default, which makes texts the most frequent kind.
    switch (r.below(8)) {
    case 0:
        return Variant::null();
    case 1:
        return r.below(2) == 0;
    case 2:
        // Divided rather than multiplied: the extremes stay in range.
        return r.pick(integers) / (1 + r.below(1000));
    case 3:
        return r.pick(reals) * (1 + r.below(100));
    case 4:
        return QDateTime(day, time);
    default: {
        static const char* const pads[] = {"", "", " ", "  "};
        return QString::fromUtf8(r.pick(pads)) + randomText(r) + QString::fromUtf8(r.pick(pads));
    }
    }
}

struct CellStateRow {
    const char* name;
    QLocale locale;
    bool pictures; // ContainPictureFilenameField
    int folders;   // 0: no picture folders, 1: folders all empty, 2: a folder for "Photo"
    bool links;    // "Web" is a hyperlink field
    bool totals;   // summary blocks with sums, minimums and maximums of every field
};

class StoredCells : public SectionWriterTest, public ::testing::WithParamInterface<CellStateRow> {};

// Cells written straight from the stored values are the bytes the general path writes, for
// random values of every kind in every kind of column, under each run state that changes a
// cell, in locales that write numbers in other digits or with a decimal comma.
TEST_P(StoredCells, GiveTheBytesOfTheGeneralPath) {
    // The same records are written twice, once with stored cells on and once with them off, and
    // the two files must be equal. No golden is needed, because the general path gives the
    // expected bytes for any locale and state.
    const CellStateRow& c = GetParam();
    const ScopedLocale locale(c.locale);
    QDir().mkpath(file("pics"));
    pictures.ContainPictureFilenameField = c.pictures;
    pictures.GridFieldNames = Fields;
    // The three forms differ on purpose: no list at all, a list of five empty entries, and a list
    // with a folder for "Photo" only. A lookup by position has to cope with the list that has no
    // entries.
    pictures.PictureFolders = c.folders == 0   ? QStringList()
                              : c.folders == 1 ? QStringList(Fields.size(), QString())
                                               : QStringList{"", "", "", "", file("pics") + u'/'};
    settings.AdvSettings = c.totals;
    // The constant list is copied before the change. Entry 3 is "Web"; as a text column it must
    // show values with "#" marks without making links of them.
    QStringList categories = Categories;
    if (!c.links)
        categories[3] = QStringLiteral("text");
    // The fixed seed gives every state the same rows in each run, so a failure can be repeated and
    // states can be compared with one another.
    Sequence r(20261215);
    QList<QVariantList> rows;
    // 200 rows of five values give 1000 cells, which writeVolume splits into 40 sections for each
    // file.
    for (int k = 0; k < 200; ++k) {
        QVariantList row;
        for (qsizetype i = 0; i < Fields.size(); ++i)
            row << randomValue(r);
        rows << row;
    }
    const auto records = makeRecords(rows);
    for (const bool stored : {true, false}) {
        // Each pass needs its own writer, since the second would otherwise start with the sums of
        // the first and differ in every summary. The cell path is chosen before the first section
        // is written.
        SectionWriter writer = makeWriter(Fields, categories, c.totals ? Fields : QStringList());
        writer.useStoredCells(stored);
        writeVolume(writer, file(stored ? "stored.htm" : "general.htm"), *records, 1, 1, 200);
    }
    const QByteArray stored = readAll(file("stored.htm"));
    const QByteArray general = readAll(file("general.htm"));
    // Two empty files would be equal, so this stops the test when nothing was written.
    ASSERT_FALSE(general.isEmpty());
    // Finds the first byte that differs, or the end of the shorter file. The files are the same
    // only if this index reaches the end of the general one and the sizes agree, hence the two
    // checks below.
    qsizetype at = 0;
    while (at < qMin(stored.size(), general.size()) && stored[at] == general[at])
        ++at;
    EXPECT_EQ(stored.size(), general.size());
    // The message shows 80 bytes on either side of the difference instead of two whole files. Near
    // the start the first position is negative, and mid then cuts the window off at the start of
    // the text.
    EXPECT_EQ(at, general.size()) << "stored: " << stored.mid(at - 80, 160).toStdString()
                                  << "\ngeneral: " << general.mid(at - 80, 160).toStdString();
}

// The Values function deduces the type of each argument, and a bare list in braces has none. This
// function gives the row its type and keeps the list below short.
CellStateRow cellState(const char* name, QLocale locale, bool pictures, int folders, bool links,
                       bool totals) {
    return {name, std::move(locale), pictures, folders, links, totals};
}

// Pictures are tried with a folder, with empty folders and with no list, and once with folders
// while the switch is off, where the list must change nothing. The other locales come with totals
// on, so numbers in their forms go through the sums as well as the cells.
INSTANTIATE_TEST_SUITE_P(
    RunStates, StoredCells,
    ::testing::Values(cellState("Plain", QLocale::c(), false, 0, false, false),
                      cellState("Links", QLocale::c(), false, 0, true, false),
                      cellState("Totals", QLocale::c(), false, 0, true, true),
                      cellState("PicturesOn", QLocale::c(), true, 2, true, false),
                      cellState("PicturesOnWithTotals", QLocale::c(), true, 2, false, true),
                      cellState("PicturesOnWithoutFolders", QLocale::c(), true, 1, true, false),
                      cellState("PicturesOnNoFolderList", QLocale::c(), true, 0, true, false),
                      cellState("FoldersButPicturesOff", QLocale::c(), false, 2, true, true),
                      cellState("GermanPicturesOn", QLocale(QLocale::German, QLocale::Germany),
                                true, 2, true, true),
                      cellState("GermanPlain", QLocale(QLocale::German, QLocale::Germany), false, 0,
                                true, true),
                      cellState("ArabicPicturesOn", QLocale(QLocale::Arabic, QLocale::Egypt), true,
                                2, true, true),
                      cellState("FrenchPicturesOn", QLocale(QLocale::French, QLocale::France), true,
                                1, false, true)),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionWriterTest, TheSectionsRecordsAreLeftOnTheirFirstRecord) {
    SectionWriter writer = makeWriter(Fields, Categories, {});
    auto records = numbered(1, 3);
    run.CurPage = run.TotalPage = 1;
    Utf8Buffer bytes;
    // No file named "v.htm" is created: the writer only fills the buffer and uses the path as a
    // name.
    writer.WriteSection(bytes, "v.htm", *records, "V", 0, 0, "WHITE");

    EXPECT_TRUE(bytes.view().startsWith("\"<HTML>"));
    // Writing walks over the records, and a caller may read them afterwards, so the position has
    // to be back at the start. The first quantity is 1; a position left on the last record would
    // give 3.
    EXPECT_EQ(records->value("Qty"), QVariant(1));
}

} // namespace
