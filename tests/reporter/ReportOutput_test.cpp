// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Whole reports of a few thousand varied records, in three locales, compared with the output
// the writer gave before it was tuned for speed (kept as SHA-256 digests: the files are large).
// The digests changed three times since, on purpose: a link target "\tjavascript:" became a text
// cell, the table's start tag closes after its colour ("BGCOLOR=WHITE><TR>", once
// "BGCOLOR=[WHITE]<TR>"), and every section's head declares UTF-8 ("<HEAD><META
// CHARSET="utf-8"></HEAD>", once "<HEAD></HEAD>"); nothing else of the volumes changed.
// CV_KEEP_REPORT_OUTPUT=<folder> keeps the volumes there for a look at a difference.
#include "NumberedRecords.h"
#include "ScopedLocale.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "Sequence.h"
#include "data/Recordset.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Fills a recordset from a seeded sequence, drives the report form and its advanced form through
// their click handlers, and hashes the HTML volumes this leaves in the Reports folder. Each locale
// runs the same steps against its own expected digest. The bytes depend on the seed, the order of
// the random draws, the constants here and the settings made on both forms, so changing one of
// these can change the digests without any change in the writer.
constexpr int Records = 3000;
constexpr int PerPage = 200; // 15 volumes

// Joins one to four pieces, repeats allowed: if below(4) gives 2, the loop runs for n = 2, 1 and 0
// and adds three. The text is therefore never empty; an absent value comes only from orNull in
// varied().
QString randomText(Sequence& r) {
    static const QString pieces[] = {"plain", "<b>", "&amp;",  "\"q\"", "'s'",  "\t",   "\r\n",
                                     "  ",    "#",   "Straße", "日本",  "١٢٣",  "12.5", "-7",
                                     "1,5",   "1e3", "nan",    "inf",   " 42 ", "x@y.z"};
    QString text;
    for (int n = r.below(4); n >= 0; --n)
        text += pieces[r.below(int(std::size(pieces)))];
    return text;
}

// Most entries have the form text#address#, some with nothing before the first #; "plain text" has
// no # at all, so the column also holds a value without an address.
QVariant randomLink(Sequence& r) {
    static const char* links[] = {
        "Home#http://example.com/a b#", "#https://x.org/?q=1&r=2#", "Mail#me@example.com#",
        "#javascript:alert(1)#",        "#\tjavascript:x#",         "plain text",
        "#C:\\My Files\\x.htm#",        "#www.example.com#"};
    return QString::fromUtf8(links[r.below(int(std::size(links)))]);
}

std::shared_ptr<Recordset> varied() {
    Sequence r(20261215);
    const double prices[] = {0, 0.5, -2.25, 1e15, 1.0 / 3, 123456789.125, -0.0001, 1e-7};
    const auto row = [&](int i) -> QVariantList {
        // The value is drawn before the draw that may replace it, so a null uses up as many draws
        // as a value would and the columns after it are not shifted. About one value in ten
        // becomes null.
        const auto orNull = [&](QVariant v) { return r.below(10) == 0 ? Variant::null() : v; };
        const QDate day = QDate(1990, 1, 1).addDays(r.below(20000));
        // No time between 02:00 and 03:00, which a change to summer time skips in many zones.
        const int second = r.below(86400 - 3600);
        // About a quarter of the rows get midnight. For the others 7199 stays 01:59:59, 7200 moves
        // to 10800, which is 03:00:00, and the largest draw, 82799, ends at 23:59:59, so the shift
        // never runs past the day.
        const QTime time = r.below(4) == 0
                               ? QTime(0, 0)
                               : QTime(0, 0).addSecs(second < 7200 ? second : second + 3600);
        // A braced list is evaluated from left to right, so a draw added, removed or moved here
        // changes the values after it, in this row and in later ones. When repeats the row's day
        // and time, but each of the three can become null on its own.
        return {i,
                orNull(randomText(r)),
                orNull(prices[r.below(8)] * (1 + r.below(1000))),
                orNull(qint64(r.next()) * (r.below(2) ? 1 : -100000)),
                orNull(QDateTime(day, time)),
                orNull(day),
                orNull(time),
                orNull(r.below(2) == 0),
                orNull(randomLink(r)),
                orNull(QString::number(i))};
    };
    // These columns stand in the same order as the values listed by row; a new column needs an
    // entry in both places.
    return numberedRecords({{"ID", adInteger, adFldUnspecified, 4},
                            {"Name", adVarWChar, adFldUnspecified, 100},
                            {"Price", adDouble, adFldUnspecified, 8},
                            {"Qty", adBigInt, adFldUnspecified, 8},
                            {"When", adDate, adFldUnspecified, 8},
                            {"Day", adDate, adFldUnspecified, 8},
                            {"Time", adDate, adFldUnspecified, 8},
                            {"Paid", adBoolean, adFldUnspecified, 2},
                            {"Web", adLongVarWChar, 230, 0},
                            {"Note", adVarWChar, adFldUnspecified, 100}},
                           Records, row);
}

struct LocaleRow {
    const char* name;
    QLocale locale;
    const char* digest;
};

class ReportOutputTest : public ::testing::TestWithParam<LocaleRow> {
protected:
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
};

// An automatic report with every advanced setting, sums of the number fields, no date line.
TEST_P(ReportOutputTest, ReportIsByteIdenticalToTheKeptOutput) {
    const ScopedLocale locale(GetParam().locale);
    ReportThreadState& session = ScopedReportThreadState::session();
    VorlanReportForm& form = session.reportForm();
    // At the default size, 10, 300 pages would be made: they become pages of 200.
    form.setRows(varied(), CvVorlanTypeLib::DefaultMaxRecsPerPage);
    form.state().CumTotalRecs = Records;
    form.state().AutoReport = true;
    form.Load();
    form.chkInsert = 0;
    form.chkBrowser = 0;
    form.txtFileName = "varied";
    form.txtTitle = "Varied <Records>";
    for (const QString& name : form.lstAvailable.texts())
        form.lstOutput.addItem(name);
    VorlanAdvancedSet& advanced = session.advancedForm();
    form.cmdAdvanced_Click();
    for (int i = 0; i < advanced.lstFields.count(); ++i)
        advanced.lstFields.setTicked(i, true);
    advanced.txtHeaderFooter = {"Head & <i>er</i>", "Foot"};
    advanced.chkNotes = 1;
    advanced.txtNotes = "Line one\r\nLine two";
    advanced.lblLogo = {"logo.png", "sig.png"};
    advanced.txtLink = {"www.example.com", "sales@example.com"};
    advanced.cmdApply_Click();
    form.cmdGenerate_Click();
    ASSERT_TRUE(form.FocusRequest.isEmpty()) << form.FocusRequest.toStdString();
    ASSERT_EQ(form.state().TotalPage, Records / PerPage);

    const QDir reports(store.path() + "/app/Reports");
    const QStringList volumes = reports.entryList({"varied*.htm"}, QDir::Files, QDir::Name);
    ASSERT_EQ(volumes.size(), Records / PerPage);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QString keep = qEnvironmentVariable("CV_KEEP_REPORT_OUTPUT");
    for (int v = 1; v <= volumes.size(); ++v) {
        const QString name = QStringLiteral("varied%1.htm").arg(v);
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        hash.addData(file.readAll());
        if (!keep.isEmpty()) {
            QDir().mkpath(keep + "/" + GetParam().name);
            QFile::copy(reports.filePath(name), keep + "/" + GetParam().name + "/" + name);
        }
    }
    EXPECT_EQ(hash.result().toHex().toStdString(), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ReportOutputTest,
    ::testing::Values(LocaleRow{"C", QLocale::c(),
                                "7e91206a9f9e8ec5e949173d54e6b51df106b78d7e31deee59982e0b349214ea"},
                      LocaleRow{"German", QLocale(QLocale::German, QLocale::Germany),
                                "d452faad6555155b08e4073e5a044bdcc223c33581a84ac55fa0950876c792fd"},
                      LocaleRow{
                          "ArabicEgypt", QLocale(QLocale::Arabic, QLocale::Egypt),
                          "c7b30cdb6ca4311be03a1a9b493b8213b88a2b3c2bed86210d8bf04dd0e88dc6"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
