// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumePipeline.h"

#include "NumberedRecords.h"
#include "automation/Variant.h"
#include "data/Recordset.h"
#include "reportengine/Report.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace CorvaneVorlan {
namespace {

// A random report: rows of numbers, texts with markup, dates and Nulls; random page size, sums,
// settings and picture columns; all pages or one.
Report randomReport(QRandomGenerator& random) {
    Report report;
    const int count = random.bounded(0, 400);
    const auto pick = [&](int n) { return random.bounded(n); };
    report.rows = numberedRecords(
        {{"ID", adInteger, adFldUnspecified, 4},
         {"Price", adDouble, adFldUnspecified, 8},
         {"Name", adVarWChar, adFldUnspecified, 50},
         {"Sold", adDBTimeStamp, adFldUnspecified, 8},
         {"Photo", adVarWChar, adFldUnspecified, 50}},
        count, [&](int i) -> QVariantList {
            const auto orNull = [&](QVariant v) { return pick(10) == 0 ? Variant::null() : v; };
            return {
                orNull(i), orNull(random.generateDouble() * 1e4 - 5e3),
                orNull(QStringLiteral("<b>%1 & \"x\"</b>").arg(pick(1000))),
                orNull(QDateTime(QDate(2020, 1, 1).addDays(pick(900)), QTime(pick(24), pick(60)))),
                orNull(QStringLiteral("p%1.png").arg(i))};
        });
    report.recordCount = count;
    report.recordsPerPage = QList<int>{1, 3, 5, 7, 12, 200}[pick(6)];
    report.fieldNames = QStringList{"ID", "Price", "Name", "Sold", "Photo"}.mid(pick(2));
    for (const QString& name : report.fieldNames)
        if (pick(2))
            report.summedFields << name;
    report.pictures.ContainPictureFilenameField = pick(2);
    report.pictures.GridFieldNames = {"ID", "Price", "Name", "Sold", "Photo"};
    report.pictures.PictureFolders = {"", "", "", "", pick(2) ? "/pictures/" : ""};
    report.tableColor = pick(2) ? "WHITE" : "[x]";
    report.settings.AdvSettings = pick(2);
    report.settings.TotalsScope = pick(2);
    report.settings.HeaderText = "Header";
    report.settings.FooterText = "Footer";
    report.settings.UseNotes = 1;
    report.settings.NotesPosition = pick(2);
    report.settings.NotesText = "Notes";
    report.pages = pick(4) ? Report::Pages::All : Report::Pages::Current;
    return report;
}

// The volumes of the report as a run takes them.
VolumeFormatter::Volume volumeOf(const Report& report, const Pagination& pages, int i) {
    const bool all = report.pages == Report::Pages::All;
    VolumeFormatter::Volume v;
    v.page = pageRows(*report.rows, pages, all ? i : pages.pageCount);
    v.place = {all ? i : 1, all ? pages.pageCount : 1, v.page ? v.page->RecordCount() : 0,
               report.recordCount};
    v.fileName = QStringLiteral("r%1.htm").arg(i);
    v.heading = QStringLiteral("Vol %1").arg(i);
    return v;
}

// Volumes formatted ahead on the pipeline's thread are the bytes the formatter makes of them one
// after the other in the caller's thread, whether the caller takes them at once (the thread
// then waits for buffers to come free) or slowly (the thread waits for the caller).
TEST(VolumePipeline, GivesTheBytesOfFormattingInTurn) {
    QRandomGenerator random(20261216);
    for (int trial = 0; trial < 60; ++trial) {
        const Report report = randomReport(random);
        const Pagination pages = paginate(report);
        const int count = report.pages == Report::Pages::All ? pages.pageCount : 1;
        const auto source = [&](int index) { return volumeOf(report, pages, index + 1); };

        VolumeFormatter formatter(report);
        QList<QByteArray> expected;
        for (int i = 0; i < count; ++i) {
            Utf8Buffer bytes;
            formatter.format(source(i), bytes);
            expected << bytes.view().toByteArray();
        }

        const bool slow = trial % 3 == 0;
        VolumePipeline pipeline(report, count, source);
        for (int i = 0; i < count; ++i) {
            if (slow)
                std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(300)));
            QByteArrayView sections;
            ASSERT_TRUE(pipeline.next(sections)) << pipeline.failure().toStdString();
            ASSERT_EQ(sections.toByteArray(), expected[i])
                << "trial " << trial << ", volume " << i + 1 << " of " << count;
        }
    }
}

// A run cancelled after some volumes leaves the rest unformatted: the pipeline stops at once,
// whether its thread waits for a free buffer or is formatting.
TEST(VolumePipeline, StopsWhenTheRunEndsEarly) {
    Report report;
    report.rows = photoRecords(2000);
    report.recordCount = 2000;
    report.recordsPerPage = 5;
    report.fieldNames = {"ID", "Unit Price", "Photo"};
    const Pagination pages = paginate(report);
    int made = 0;
    for (int taken : {0, 1, 3}) {
        made = 0;
        {
            VolumePipeline pipeline(report, pages.pageCount, [&](int index) {
                ++made;
                return volumeOf(report, pages, index + 1);
            });
            QByteArrayView sections;
            for (int i = 0; i < taken; ++i)
                ASSERT_TRUE(pipeline.next(sections));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_LE(made, taken + VolumePipeline::Depth - 1) << taken << " volumes taken";
    }
}

} // namespace
} // namespace CorvaneVorlan
