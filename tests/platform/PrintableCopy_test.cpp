// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The copy that printing renders: where the fitting goes, the paper, and what headless Chromium
// makes of it (the real one, when installed).
#include "platform/PrintableCopy.h"

#include "FifoWatch.h"
#include "FileContents.h"
#include "ScopedEnv.h"
#include "platform/HeadlessChromium.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Follows a document from its raw bytes to the printed page. The first table fixes the byte offset
// at which the fitting is inserted, the paper test fixes the order in which the environment and
// the configuration file are asked, and the copy test checks that write splices the fitting in at
// that offset. The layout tests then send generated tables through write and
// HeadlessChromium::render, and read the PDF back with pdfinfo and pdftotext. They are skipped
// where those programs are not installed.
struct Insertion {
    const char* name;
    QByteArray html;
    qsizetype at;
};

class InsertionPointTest : public ::testing::TestWithParam<Insertion> {};

TEST_P(InsertionPointTest, FittingGoesIntoTheHead) {
    EXPECT_EQ(PrintableCopy::insertionPoint(GetParam().html), GetParam().at);
}

// Offsets count bytes up to the end of the head tag, else the end of the doctype, else 0. In the
// first row the stray quote takes 1 byte, <HTML> 6 and <HEAD> 6, which gives 13. With a byte order
// mark it is 3 bytes, a blank and the 15 of the doctype, so 19. <header> must not be taken for
// <head>, so that row stays at 15.
INSTANTIATE_TEST_SUITE_P(
    Documents, InsertionPointTest,
    ::testing::Values(Insertion{"ReportVolume", "\"<HTML><HEAD></HEAD><BODY>", 13},
                      Insertion{"HeadWithAttributes", "<!DOCTYPE html><html><head lang=en>", 35},
                      Insertion{"HeaderIsNoHead", "<!doctype html><body><header>", 15},
                      Insertion{"ByteOrderMarkAndDoctype", "\xEF\xBB\xBF <!DOCTYPE html><p>x", 19},
                      Insertion{"BareText", "<p>x</p>", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableCopy, PaperIsTheMachinesAsLibpaperNamesIt) {
    QTemporaryDir dir;
    const QString conf = dir.filePath("papersize");
    // The comment, the empty line and the indentation must all be passed over to reach the name,
    // which comes back in lower case.
    writeFile(conf, "# the paper of this machine\n\n  Legal  \n");
    ScopedEnv confFile("PAPERCONF", conf);
    {
        // PAPERSIZE wins over the file, which says Legal at this point. Sizes are width and height
        // in millimetres.
        ScopedEnv size("PAPERSIZE", "Letter");
        EXPECT_EQ(PrintableCopy::machinePaper(), (PrintableCopy::Paper{"letter", 216, 279}));
    }
    {
        ScopedEnv size("PAPERSIZE", nullptr);
        EXPECT_EQ(PrintableCopy::machinePaper(), (PrintableCopy::Paper{"legal", 216, 356}));
        // A name that machinePaper does not know gives A4, not an error or a paper without a size.
        writeFile(conf, "tabloid\n");
        EXPECT_EQ(PrintableCopy::machinePaper(), (PrintableCopy::Paper{"A4", 210, 297}));
    }
    // A FIFO is not read (the read would wait for a writer).
    const FifoWatch fifo(dir.filePath("fifo"));
    ScopedEnv size("PAPERSIZE", nullptr);
    ScopedEnv fifoConf("PAPERCONF", dir.filePath("fifo"));
    EXPECT_EQ(PrintableCopy::machinePaper().name, "A4");
}

TEST(PrintableCopy, CopyHoldsTheDocumentAroundTheFittingAndLeavesItAlone) {
    QTemporaryDir dir;
    // The blank and the ampersand make the folder name need two encodings in the base link: %20
    // for the URL and &amp; for the HTML attribute.
    ASSERT_TRUE(QDir(dir.path()).mkpath("R & D/Reports"));
    const QString document = dir.filePath("R & D/Reports/sales1.htm");
    const QByteArray html = "\"<HTML><HEAD></HEAD><BODY><img src=pics/a.jpg></BODY></HTML>";
    writeFile(document, html);
    const QString copy = dir.filePath("copy.htm");
    const PrintableCopy::Paper a4{"A4", 210, 297};
    ASSERT_TRUE(PrintableCopy::write(document, copy, a4));
    const QByteArray fitting = PrintableCopy::fitting(a4, QFileInfo(document).absolutePath());
    // The document starts like the ReportVolume row above, so the fitting goes in at byte 13 and
    // the bytes on both sides stay as they were.
    EXPECT_EQ(readAll(copy), html.left(13) + fitting + html.mid(13));
    EXPECT_EQ(readAll(document), html);
    // Relative links are taken from the document's folder, written as a URL in the attribute.
    EXPECT_TRUE(fitting.startsWith("<base href=\"file://" + QFile::encodeName(dir.path()) +
                                   "/R%20&amp;%20D/Reports/\">"))
        << fitting.left(200).toStdString();
    // A document that does not exist and a folder given as the document are both refused.
    EXPECT_FALSE(PrintableCopy::write(dir.filePath("missing.htm"), copy, a4));
    EXPECT_FALSE(PrintableCopy::write(dir.path(), copy, a4));
}

// What Chromium prints of the copy: a table that fits stays on portrait paper; one wider than
// the paper (its blanks written as &nbsp;) goes landscape, wraps, and its text shrinks where the
// words still do not fit. Every column is printed.
struct Layout {
    const char* name;
    int columns;
    const char* pageSize; // as pdfinfo gives it
};

class PrintedLayoutTest : public ::testing::TestWithParam<Layout> {};

// Returns standard output only. A program that cannot be started gives an empty string, so the
// contains checks of the caller fail and the test does not pass by accident.
QString tool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_P(PrintedLayoutTest, EveryColumnIsPrinted) {
    // GTEST_SKIP returns from the function it stands in, so these checks have to be in the test
    // body and not in a helper.
    for (const char* needed : {"pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(needed).isEmpty())
            GTEST_SKIP() << needed << " is not installed";
    if (HeadlessChromium::program().isEmpty())
        GTEST_SKIP() << "Chromium is not installed";
    QTemporaryDir dir;
    QByteArray html = "<HTML><HEAD></HEAD><BODY><TABLE BORDER=1 CELLPADDING=5><TR>";
    for (int c = 1; c <= GetParam().columns; ++c)
        html += "<TH>Heading" + QByteArray::number(c) + "</TH>";
    html += "</TR><TR>";
    // The no-break blanks turn each cell into one long unbreakable run, so the column count alone
    // decides how wide the table wants to be.
    for (int c = 1; c <= GetParam().columns; ++c)
        html += "<TD>Some&nbsp;longer&nbsp;text&nbsp;of&nbsp;column&nbsp;" + QByteArray::number(c) +
                "</TD>";
    html += "</TR></TABLE></BODY></HTML>";
    writeFile(dir.filePath("volume.htm"), html);
    // The paper is given here instead of taken from machinePaper, so the expected page sizes hold
    // on a machine set to another paper.
    ASSERT_TRUE(PrintableCopy::write(dir.filePath("volume.htm"), dir.filePath("copy.htm"),
                                     {"A4", 210, 297}));
    const QString pdf = dir.filePath("out.pdf");
    ASSERT_TRUE(HeadlessChromium::render(
        dir.filePath("copy.htm"), {"--no-pdf-header-footer", "--print-to-pdf=" + pdf}, dir.path()));
    const QString info = tool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(GetParam().pageSize)) << info.toStdString();
    const QString text = tool("pdftotext", {pdf, "-"});
    // The last column is the first to be lost when a table runs off the right edge, so finding its
    // heading stands for the columns before it.
    EXPECT_TRUE(text.contains("Heading" + QString::number(GetParam().columns)))
        << text.toStdString();
}

// The page sizes are A4 in points, upright for 2 columns and turned for 6 and 12.
INSTANTIATE_TEST_SUITE_P(Tables, PrintedLayoutTest,
                         ::testing::Values(Layout{"NarrowStaysPortrait", 2, "594.96 x 841.92"},
                                           Layout{"WideGoesLandscape", 6, "841.92 x 594.96"},
                                           Layout{"WiderShrinksItsText", 12, "841.92 x 594.96"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
