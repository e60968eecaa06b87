// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Printing a report for real: the volumes rendered by headless Chromium and submitted to a
// private CUPS server (started by with-real-parts.sh) whose default queue is a cups-pdf printer
// writing to $CV_PDF_OUT.
#include "reporter/ReporterEntryPoints.h"

#include "FakeControl.h"
#include "FileContents.h"
#include "NumberedRecords.h"
#include "ScopedEnv.h"
#include "ScopedPlatformServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "data/Recordset.h"
#include "hyperlink/DesktopServices.h"
#include "platform/PlatformServices.h"
#include "reportengine/ReportDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace CorvaneVorlan {
namespace {

constexpr int Records = 25; // ten to a page: volumes of 10, 10 and 5 records

// The row of record i: a code no other row contains.
QString code(int i) {
    return QStringLiteral("ROW%1X").arg(i, 3, 10, QChar('0'));
}

std::shared_ptr<Recordset> records() {
    return numberedRecords(
        {{"Code", adVarWChar, adFldUnspecified, 20}, {"Amount", adInteger, adFldUnspecified, 4}},
        Records, [](int i) -> QVariantList {
            return {code(i), i * 10};
        });
}

QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start("pdftotext", {pdf, "-"});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class ReportPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("CV_MISSING_PARTS").contains("cups"))
            GTEST_SKIP() << "CUPS or cups-pdf is not installed";
        for (const char* tool : {"chromium", "pdftotext"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        desktop.emplace(DesktopServices::bindings());
    }

    // AutoCvReporter with the action code: 1 prints and does not show.
    bool printReport(const QString& fileName) {
        QVariantList params{Variant::object(records()),
                            Variant::missing(),
                            Variant::missing(),
                            fileName,
                            "Sales",
                            1,
                            Variant::missing(),
                            Variant::missing()};
        return ReporterEntryPoints::AutoCvReporter(caller, params).written;
    }

    // Waits until cups-pdf has written the PDF of the document `name`; its path, or empty.
    QString printedPdf(const QString& name) const {
        QElapsedTimer timer;
        timer.start();
        while (pdfs().filter(name).isEmpty() && timer.elapsed() < 180000)
            QThread::msleep(250);
        const QStringList found = pdfs().filter(name);
        return found.size() == 1 ? QDir(qEnvironmentVariable("CV_PDF_OUT")).filePath(found.first())
                                 : QString();
    }

    QStringList pdfs() const {
        return QDir(qEnvironmentVariable("CV_PDF_OUT")).entryList({"*.pdf"}, QDir::Files);
    }

    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>(); // ten to a page
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
    // No display: a printed report opens no window.
    ScopedEnv display{"DISPLAY", nullptr};
    std::optional<ScopedPlatformServices> desktop;
};

TEST_F(ReportPrintingTest, EachVolumeBecomesOnePrintedPdfHoldingItsRows) {
    ASSERT_TRUE(printReport("sales"));
    QElapsedTimer timer;
    timer.start();
    while (pdfs().size() < 3 && timer.elapsed() < 180000)
        QThread::msleep(250);
    ASSERT_EQ(pdfs().size(), 3) << "cups-pdf wrote: " << pdfs().join(' ').toStdString();

    // Which PDF holds which volume is the printer's business: each volume's rows must be
    // together in one of them, and no row in two.
    QList<QString> texts;
    for (const QString& pdf : pdfs())
        texts << pdfText(QDir(qEnvironmentVariable("CV_PDF_OUT")).filePath(pdf));
    const QList<std::pair<int, int>> volumes{{1, 10}, {11, 20}, {21, 25}};
    for (const auto& volume : volumes) {
        // Named: a lambda cannot capture a structured binding in clang 14.
        const int first = volume.first;
        const int lastRow = volume.second;
        const auto holder = std::find_if(texts.cbegin(), texts.cend(),
                                         [&](const QString& t) { return t.contains(code(first)); });
        ASSERT_NE(holder, texts.cend()) << code(first).toStdString();
        for (int i = 1; i <= Records; ++i)
            EXPECT_EQ(holder->contains(code(i)), i >= first && i <= lastRow)
                << code(i).toStdString() << " in the volume from " << code(first).toStdString();
    }
}

// The demo's report (the main job: every field but Name, two picture columns, a hyperlink and a
// memo column) is wider than A4: printed as the browser lays it out for the screen, the page cut
// the Website column and dropped Notes. Every column is printed, and the volume keeps its bytes.
TEST_F(ReportPrintingTest, DemoReportPrintsEveryColumnOnA4) {
    ScopedEnv paper("PAPERSIZE", "a4");
    const QString demo = store.path() + "/demo";
    ASSERT_TRUE(QDir().mkpath(demo + "/Pictures"));
    ASSERT_TRUE(QFile::copy(CVDEMO_DIR "/CvVorlanDemo.db", demo + "/CvVorlanDemo.db"));
    for (const QString folder : {"Picname1", "Picname2"}) {
        ASSERT_TRUE(QDir().mkpath(demo + "/Pictures/" + folder));
        for (const QString& picture : QDir(CVDEMO_DIR "/Pictures/" + folder).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(CVDEMO_DIR "/Pictures/" + folder + "/" + picture,
                                    demo + "/Pictures/" + folder + "/" + picture));
    }
    QSettings ini(CVDEMO_DIR "/CvVorlanDemo.ini", QSettings::IniFormat);
    const auto setting = [&](const char* key) {
        return ini.value(QStringLiteral("Developer/") + key).toString();
    };
    QProcess cvreport;
    cvreport.start(CVREPORT, {"--quiet",
                              "--connect",
                              "Provider=SQLite;Data Source=" + demo + "/CvVorlanDemo.db",
                              "--sql",
                              "SELECT * FROM Test ORDER by SerialNo",
                              "--app-path",
                              demo,
                              "--company",
                              setting("Company"),
                              "--pictures",
                              "Picname1,Picname2",
                              "--picture-folders",
                              demo + "/Pictures/Picname1," + demo + "/Pictures/Picname2",
                              "--use-notes",
                              "--notes-at-bottom",
                              "--notes",
                              setting("Notes"),
                              "--website",
                              setting("ForumAddress"),
                              "--email",
                              setting("EmailAddress"),
                              "--all-pages",
                              "--field",
                              "SerialNo=1",
                              "--field",
                              "Name=0",
                              "--field",
                              "Value=2",
                              "--field",
                              "Picname1=1",
                              "--field",
                              "Picname2=1",
                              "--field",
                              "Purchased=1",
                              "--field",
                              "InStock=1",
                              "--field",
                              "Website=1",
                              "--field",
                              "Notes=1"});
    ASSERT_TRUE(cvreport.waitForFinished(60000));
    ASSERT_EQ(cvreport.exitCode(), 0) << cvreport.readAllStandardError().toStdString();
    const QString volume = demo + "/Reports/autogenrep1.htm";
    const QByteArray written = readAll(volume);
    ASSERT_TRUE(written.contains("<TH>Notes</TH>"));
    const QStringList reports = QDir(demo + "/Reports").entryList(QDir::Files);

    ReportDisplay::DisplayAndPrint(PlatformServices::current(), {volume}, false, true);
    const QString pdf = printedPdf("autogenrep1");
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote: " << pdfs().join(' ').toStdString();
    const QString text = pdfText(pdf);
    for (const char* heading :
         {"SerialNo", "Value", "Picname1", "Picname2", "Purchased", "InStock", "Website", "Notes"})
        EXPECT_TRUE(text.contains(heading)) << heading;
    // The last words of the first row's note and the end of its address: nothing cut at the edge.
    EXPECT_TRUE(text.contains("delivery.")) << text.toStdString();
    EXPECT_TRUE(text.contains("guitars")) << text.toStdString();
    EXPECT_EQ(readAll(volume), written);
    EXPECT_EQ(QDir(demo + "/Reports").entryList(QDir::Files), reports);
}

TEST_F(ReportPrintingTest, WithoutAPrinterTheReportIsWrittenAndNothingPrinted) {
    ScopedEnv noServer("CUPS_SERVER", store.path() + "/no-cups.sock");
    ASSERT_TRUE(printReport("unprinted"));
    EXPECT_TRUE(QFile::exists(store.path() + "/app/Reports/unprinted3.htm"));
    QThread::msleep(2000);
    EXPECT_TRUE(pdfs().filter("unprinted").isEmpty());
}

} // namespace
} // namespace CorvaneVorlan
