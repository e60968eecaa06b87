// A multi-volume report written by cvreport, read back as a browser sees it: headless Chromium
// parses every volume file, and the links and rows are checked on the document it built.
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace cv;

namespace {

const QString chromium = "/usr/bin/chromium";
constexpr int Records = 47;
constexpr int PerPage = 20; // three volumes: 20, 20 and 7 records

QString amountText(int id) {
    return QString::number(id) + ".25";
}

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
        for (int i = 1; i <= Records; ++i)
            script += QStringLiteral("INSERT INTO sales VALUES (%1, 'item %1', %2);")
                          .arg(i)
                          .arg(amountText(i));
        database.run(script.toUtf8().constData());
        QImage logo(16, 16, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(home.filePath("logo.png")));
    }

    QStringList writeReport() {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LC_ALL", "C");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        process.setProcessEnvironment(env);
        process.start(CVREPORT, {"--connect",
                                 database.connectionText(),
                                 "--sql",
                                 "SELECT id, item, amount FROM sales ORDER BY id",
                                 "--app-path",
                                 home.path(),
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
                                 "sales@example.org",
                                 "--quiet"});
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The document Chromium builds from the file, serialised.
    QString dumpDom(const QString& file) {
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
        ASSERT_TRUE(dom.contains("</table>", Qt::CaseInsensitive)) << dom.left(500).toStdString();

        const QStringList names = captures(dom, R"re(<a\s[^>]*name="([^"]*)")re");
        int sectionLinks = 0;
        QStringList volumeLinks;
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
        const int records = v < 3 ? PerPage : Records - 2 * PerPage;
        const int lastSection = (records - 1) / 5;
        for (int s = 1; s <= lastSection; ++s)
            EXPECT_TRUE(names.contains(QStringLiteral("Section%1").arg(s))) << s;
        // Every section links to every other one of its volume.
        EXPECT_EQ(sectionLinks, lastSection * lastSection);
        // Each volume ends with links to the two others.
        EXPECT_EQ(volumeLinks.size(), 2);

        QList<QStringList> rows;
        for (const QString& row : captures(dom, R"(<tr>(.*?)</tr>)")) {
            const QStringList cells = captures(row, R"(<td>(.*?)</td>)");
            if (!cells.isEmpty())
                rows << QStringList();
            for (const QString& cell : cells)
                rows.last() << shownText(cell);
        }
        ASSERT_EQ(rows.size(), records);
        for (int r = 0; r < records; ++r) {
            const int id = (v - 1) * PerPage + r + 1;
            const QStringList expected{QString::number(id), QStringLiteral("item %1").arg(id),
                                       amountText(id)};
            EXPECT_EQ(rows[r].join(" | ").toStdString(), expected.join(" | ").toStdString());
        }
        EXPECT_TRUE(dom.contains("Sum of amount"));
        if (v == 1) {
            EXPECT_TRUE(dom.contains(R"(href="www.example.org")"));
            EXPECT_TRUE(dom.contains(R"(href="mailto:sales@example.org")"));
            EXPECT_TRUE(dom.contains("Figures&nbsp;are&nbsp;checked."));
            const QStringList images = captures(dom, R"re(<img\s[^>]*src="([^"]*)")re");
            ASSERT_EQ(images.size(), 1);
            EXPECT_TRUE(QFileInfo(images[0]).isFile()) << images[0].toStdString();
        }
        if (v == 3)
            EXPECT_TRUE(dom.contains(QStringLiteral("%1 records altogether.").arg(Records)));
    }
}

} // namespace
