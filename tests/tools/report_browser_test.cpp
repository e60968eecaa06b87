// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Reports written by cvreport, read back as a browser sees them: headless Chromium parses every
// volume file of a multi-volume report, and the links and rows are checked on the document it
// built; and it paints reports in each table colour, whose pixels are checked.
// CV_KEEP_REPORT_PICTURES=<folder> keeps the painted reports there, one picture a colour.
#include "TestDatabase.h"
#include "platform/HeadlessChromium.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// Fills a small SQLite table, lets cvreport turn it into HTML files and judges these through
// Chromium in two ways. The first test dumps the document of each volume and searches it with
// regular expressions for links, rows and page parts; the second takes one screenshot of a page of
// frames and counts pixels in each. Both get the file paths from runCvReport(), which reads them
// from cvreport's output. The expected rows are computed from the same constants and amountText()
// that fill the table. Where Chromium is missing at this path, the tests are skipped.
const QString chromium = "/usr/bin/chromium";
// The link test counts on exactly three volumes, so with 20 a page this must stay between 41 and
// 60.
constexpr int Records = 47;
constexpr int PerPage = 20; // three volumes: 20, 20 and 7 records

// Serves as the SQL literal and as the expected cell, 7 giving "7.25". A quarter is exact in
// binary, so no rounding can part the two.
QString amountText(int id) {
    return QString::number(id) + ".25";
}

// Returns the first group of each match, so a pattern needs one. Case is ignored because cvreport
// writes its tags in capitals while Chromium serialises them in small letters, and the dot spans
// line breaks so that a row may run over several lines.
QStringList captures(const QString& text, const QString& pattern) {
    QStringList result;
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption);
    for (const auto& m : re.globalMatch(text))
        result << m.captured(1);
    return result;
}

// The text of an element's content as shown: tags dropped, blanks undone.
QString shownText(QString html) {
    // Tags go first, while a "<" can only be markup. "&amp;" is undone last, so that "&amp;nbsp;"
    // ends as the text "&nbsp;" and not as a blank.
    html.remove(QRegularExpression("<[^>]*>"));
    return html.replace("&nbsp;", " ").replace(QChar(0x00A0), ' ').replace("&amp;", "&").trimmed();
}

class ReportBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(chromium).isExecutable())
            GTEST_SKIP() << qPrintable(chromium) << " is not installed";
        ASSERT_TRUE(home.isValid());
        QString script = "CREATE TABLE sales (id INTEGER, item TEXT, amount REAL);";
        // The first arg() fills both places marked %1 and the second fills %2, so row 3 becomes
        // (3, 'item 3', 3.25).
        for (int i = 1; i <= Records; ++i)
            script += QStringLiteral("INSERT INTO sales VALUES (%1, 'item %1', %2);")
                          .arg(i)
                          .arg(amountText(i));
        database.run(script.toUtf8().constData());
        QImage logo(16, 16, QImage::Format_RGB32);
        // Dark blue is (0, 0, 128), the colour the painting test later counts; the picture has 256
        // pixels of it.
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(home.filePath("logo.png")));
    }

    // The volume files cvreport wrote, given its `arguments`.
    QStringList runCvReport(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Keeps the machine's locale out of the numbers, as the rows are compared with amounts
        // written with a decimal point.
        env.insert("LC_ALL", "C");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        process.setProcessEnvironment(env);
        process.start(CVREPORT, QStringList{"--connect", database.connectionText(), "--app-path",
                                            home.path(), "--quiet"} +
                                    arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // One path a line, in the order of the volumes; the skipped empty part is what follows the
        // last line break.
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QStringList writeReport() {
        // The order by id lets the test compute which record stands in which row. The notes, logo
        // and links are there to be found again in the first volume.
        return runCvReport({"--sql",
                            "SELECT id, item, amount FROM sales ORDER BY id",
                            "--per-page",
                            QString::number(PerPage),
                            "--file",
                            "sales",
                            "--title",
                            "Sales",
                            "--field",
                            "amount=2",
                            "--use-notes",
                            "--notes",
                            "Figures are checked.",
                            "--header",
                            "Quarterly figures",
                            "--logo",
                            home.filePath("logo.png"),
                            "--website",
                            "www.example.org",
                            "--email",
                            "sales@example.org"});
    }

    // The document Chromium builds from the file, serialised.
    QString dumpDom(const QString& file) {
        // A profile of its own keeps the run apart from any other Chromium and its settings.
        // Declared before the process, it is deleted only after the process object is gone.
        QTemporaryDir profile;
        QProcess browser;
        browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                 "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + profile.path(), "--dump-dom",
                                 QUrl::fromLocalFile(file).toString()});
        EXPECT_TRUE(browser.waitForFinished(60000));
        return QString::fromUtf8(browser.readAllStandardOutput());
    }

    QTemporaryDir home;
    TestDatabase database;
};

TEST_F(ReportBrowserTest, EveryLinkResolvesAndEveryRowIsShown) {
    const QStringList volumes = writeReport();
    ASSERT_EQ(volumes.size(), 3);
    for (int v = 1; v <= volumes.size(); ++v) {
        const QString& file = volumes[v - 1];
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("sales%1.htm").arg(v));
        const QString dom = dumpDom(file);
        // Stops at a page that did not load, showing the start of what came back, before the
        // counts below fail one after another.
        ASSERT_TRUE(dom.contains("</table>", Qt::CaseInsensitive)) << dom.left(500).toStdString();

        // The delimiter "re" is needed because the pattern itself contains a parenthesis followed
        // by a quote, which would end a plain raw string.
        const QStringList names = captures(dom, R"re(<a\s[^>]*name="([^"]*)")re");
        int sectionLinks = 0;
        QStringList volumeLinks;
        // Links within the page must hit a named anchor, and links to volumes a file beside this
        // one. Others, such as the website and the mail address, are not followed here.
        for (const QString& href : captures(dom, R"re(<a\s[^>]*href="([^"]*)")re")) {
            if (href.startsWith('#')) {
                ++sectionLinks;
                EXPECT_TRUE(names.contains(href.mid(1))) << href.toStdString();
            } else if (href.endsWith(".htm")) {
                volumeLinks << href;
                EXPECT_TRUE(QFileInfo(QFileInfo(file).dir().filePath(href)).isFile())
                    << href.toStdString();
            }
        }
        // 20, 20 and 47 - 40 = 7 records.
        const int records = v < 3 ? PerPage : Records - 2 * PerPage;
        // A section holds five records. Twenty give 19 / 5 = 3 and so nine links below; seven give
        // 6 / 5 = 1 and a single link.
        const int lastSection = (records - 1) / 5;
        for (int s = 1; s <= lastSection; ++s)
            EXPECT_TRUE(names.contains(QStringLiteral("Section%1").arg(s))) << s;
        // Every section links to every other one of its volume.
        EXPECT_EQ(sectionLinks, lastSection * lastSection);
        // Each volume ends with links to the two others.
        EXPECT_EQ(volumeLinks.size(), 2);

        QList<QStringList> rows;
        // Only bare tags match, so cells with attributes are passed over, and a row without a
        // plain cell adds nothing to the list. That leaves the data rows, whose number is checked
        // before they are indexed.
        for (const QString& row : captures(dom, R"(<tr>(.*?)</tr>)")) {
            const QStringList cells = captures(row, R"(<td>(.*?)</td>)");
            if (!cells.isEmpty())
                rows << QStringList();
            for (const QString& cell : cells)
                rows.last() << shownText(cell);
        }
        ASSERT_EQ(rows.size(), records);
        for (int r = 0; r < records; ++r) {
            // The ids run on across the volumes: the seventh row of the third is 2 * 20 + 6 + 1 =
            // 47.
            const int id = (v - 1) * PerPage + r + 1;
            const QStringList expected{QString::number(id), QStringLiteral("item %1").arg(id),
                                       amountText(id)};
            // Joined into one text, a row with a missing or extra cell differs too, and a failure
            // shows the whole row.
            EXPECT_EQ(rows[r].join(" | ").toStdString(), expected.join(" | ").toStdString());
        }
        EXPECT_TRUE(dom.contains("Sum of amount"));
        if (v == 1) {
            EXPECT_TRUE(dom.contains(R"(href="www.example.org")"));
            EXPECT_TRUE(dom.contains(R"(href="mailto:sales@example.org")"));
            // Chromium writes a no-break space back as an entity, so the words have to be looked
            // for with it between them.
            EXPECT_TRUE(dom.contains("Figures&nbsp;are&nbsp;checked."));
            const QStringList images = captures(dom, R"re(<img\s[^>]*src="([^"]*)")re");
            // Fatal, because images[0] is read next.
            ASSERT_EQ(images.size(), 1);
            EXPECT_TRUE(QFileInfo(images[0]).isFile()) << images[0].toStdString();
        }
        if (v == 3) {
            EXPECT_TRUE(dom.contains(QStringLiteral("%1 records altogether.").arg(Records)));
        }
    }
}

// The colours of the report form's list as browsers paint them ("FUCHIA" is the list's spelling).
struct TableColor {
    const char* name;
    QRgb rgb;
};

const TableColor tableColors[] = {
    {"WHITE", qRgb(255, 255, 255)},  {"RED", qRgb(255, 0, 0)},      {"BLUE", qRgb(0, 0, 255)},
    {"GREEN", qRgb(0, 128, 0)},      {"YELLOW", qRgb(255, 255, 0)}, {"GRAY", qRgb(128, 128, 128)},
    {"SILVER", qRgb(192, 192, 192)}, {"MAROON", qRgb(128, 0, 0)},   {"FUCHIA", qRgb(255, 0, 255)}};

// All three channels must be below 90. The logo's dark blue and the signature's dark cyan reach
// 128 and therefore do not count.
bool dark(QRgb pixel) {
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The inside of the table in a report's picture: the table has a black border, the only dark
// line of the page longer than a word. An empty rectangle when there is none.
QRect tableInside(const QImage& picture) {
    // Grows to enclose the dark runs of 100 pixels or more. The side edges are too thin to count
    // as runs, but the top and bottom lines span the full width and so fix all four sides.
    QRect border;
    for (int y = 0; y < picture.height(); ++y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = dark(picture.pixel(x, y)) ? run + 1 : 0;
            // At the hundredth pixel the run is entered from its start: with x = 149 it begins at
            // 50. Each further pixel only moves the right edge.
            if (run == 100)
                border |= QRect(x - run + 1, y, run, 1);
            else if (run > 100)
                border.setRight(qMax(border.right(), x));
        }
    }
    // A single line, or none, encloses nothing and gives the empty rectangle. Otherwise one pixel
    // of border is cut from each side.
    return border.height() > 2 ? border.adjusted(1, 1, -1, -1) : QRect();
}

// The colour most pixels in `area` have, and their share of it.
std::pair<QRgb, double> mostPixels(const QImage& picture, const QRect& area) {
    // The alpha byte is masked off, so the keys hold red, green and blue alone. The area must not
    // be empty, since the search starts from the first entry; the caller checks this beforehand.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    auto most = counts.cbegin();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most.value())
            most = it;
    // The cast comes before the division, which would otherwise be done in whole numbers and give
    // 0 for nearly any share.
    return {most.key(), double(most.value()) / (area.width() * area.height())};
}

// Both sides are masked, as qRgb() sets the alpha byte and would otherwise make equal colours
// differ.
int pixelsOf(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// A report for each colour of the list, painted by Chromium: the table shows the colour chosen
// between the words of its cells, and the logo and the signature, found by paths with blanks,
// are shown. The reports are painted side by side in one page, one frame each (one start of
// Chromium rather than nine), and each frame is looked at on its own.
TEST_F(ReportBrowserTest, EachTableColourIsPaintedAsChosen) {
    const QString pictures = home.filePath("my pictures");
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage signature(16, 16, QImage::Format_RGB32);
    signature.fill(Qt::darkCyan);
    ASSERT_TRUE(signature.save(pictures + "/my signature.png"));
    ASSERT_TRUE(QFile::copy(home.filePath("logo.png"), pictures + "/my logo.png"));
    constexpr int Width = 420;
    constexpr int Height = 620;
    QString frames;
    for (int k = 0; k < int(std::size(tableColors)); ++k) {
        const QString name = QString::fromLatin1(tableColors[k].name);
        const QStringList volumes =
            runCvReport({"--sql", "SELECT id, item, amount FROM sales WHERE id <= 5 ORDER BY id",
                         "--file", name, "--title", name, "--no-date", "--color", name, "--logo",
                         pictures + "/my logo.png", "--signature", pictures + "/my signature.png"});
        ASSERT_EQ(volumes.size(), 1) << tableColors[k].name;
        frames += QStringLiteral("<iframe src='%1' style='position:absolute;left:%2px;top:%3px;"
                                 "width:%4px;height:%5px;border:0'></iframe>")
                      .arg(QUrl::fromLocalFile(volumes[0]).toString())
                      .arg(k % 3 * Width)
                      .arg(k / 3 * Height)
                      .arg(Width)
                      .arg(Height);
    }
    const QString page = home.filePath("colours.htm");
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(
        ("<!DOCTYPE html><html><body style='margin:0'>" + frames + "</body></html>").toUtf8());
    pageFile.close();
    const QString shot = home.filePath("colours.png");
    ASSERT_TRUE(HeadlessChromium::render(
        page,
        // The screenshot is taken at the page's load event; under load the pictures of the
        // nine frames may not be decoded by then. A virtual time budget lets every frame and
        // picture finish first.
        {"--hide-scrollbars", QStringLiteral("--window-size=%1,%2").arg(3 * Width).arg(3 * Height),
         "--virtual-time-budget=10000", "--screenshot=" + shot},
        home.path()));
    const QImage all(shot);
    ASSERT_FALSE(all.isNull());

    const QString keep = qEnvironmentVariable("CV_KEEP_REPORT_PICTURES");
    for (int k = 0; k < int(std::size(tableColors)); ++k) {
        const TableColor& colour = tableColors[k];
        SCOPED_TRACE(colour.name);
        const QImage report = all.copy(k % 3 * Width, k / 3 * Height, Width, Height);
        if (!keep.isEmpty())
            report.save(QStringLiteral("%1/report-colour-%2.png")
                            .arg(keep, QString::fromLatin1(colour.name).toLower()));
        const QRect inside = tableInside(report);
        ASSERT_FALSE(inside.isEmpty());
        const auto [most, share] = mostPixels(report, inside);
        EXPECT_EQ(QColor(most).name().toStdString(), QColor(colour.rgb).name().toStdString());
        EXPECT_GT(share, 0.5);
        EXPECT_GE(pixelsOf(report, qRgb(0, 0, 128)), 200) << "the logo";
        EXPECT_GE(pixelsOf(report, qRgb(0, 128, 128)), 200) << "the signature";
    }
}

} // namespace
