// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvdemosample SQLFILE OUTDIR: makes the demo's sample files at build time, in OUTDIR:
//   CvVorlanDemo.db          the database the SQL script describes,
//   Pictures/Picname1/...    one drawn picture for every file name the column Picname1 holds,
//   Pictures/Picname2/...    the same for Picname2,
//   Pictures/Cv.gif          the logo of the demo's automatic report,
//   Readme.txt               a copy of the Readme.txt beside the SQL script.
// The picture folders are made afresh each run, so they hold exactly the files the database
// names. The database is written last (under a temporary name until then): it exists only
// after a run that succeeded whole, which is what tells the build the files are up to date.
// Any error ends the run with a message and exit status 1; wrong arguments give status 2.
#include "GifWriter.h"
#include "SampleDatabase.h"
#include "SamplePictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

using namespace CorvaneVorlan;

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QString freshFolder(const QDir& out, const QString& path) {
    QDir folder(out.filePath(path));
    if (folder.exists() && !folder.removeRecursively())
        fail(QStringLiteral("%1: cannot empty the folder").arg(folder.path()));
    if (!out.mkpath(path))
        fail(QStringLiteral("%1: cannot create the folder").arg(folder.path()));
    return folder.path();
}

// Pictures are JPEG files: the file dialog's "Pictures" type lists JPEG, GIF and BMP, not PNG.
void save(const QImage& image, const QString& fileName) {
    if (!image.save(fileName, "JPEG", 92))
        fail(QStringLiteral("%1: cannot write the picture").arg(fileName));
}

// A maker's name from its badge's file name: "harlow.jpg" gives "Harlow".
QString makerName(const QString& fileName) {
    const QString stem = QFileInfo(fileName).completeBaseName();
    return stem.left(1).toUpper() + stem.mid(1);
}

void drawPictures(const QString& dbFile, const QDir& out) {
    const QString items = freshFolder(out, u"Pictures/Picname1"_s);
    int index = 0;
    for (const auto& p : SampleDatabase::pictures(dbFile, u"Picname1"_s))
        save(SamplePictures::item(p.serialNo, p.name, index++), items + u'/' + p.fileName);

    const QString badges = freshFolder(out, u"Pictures/Picname2"_s);
    index = 0;
    for (const auto& p : SampleDatabase::pictures(dbFile, u"Picname2"_s))
        save(SamplePictures::badge(makerName(p.fileName), index++), badges + u'/' + p.fileName);

    if (const QString error =
            GifWriter::write(SamplePictures::logo(), out.filePath(u"Pictures/Cv.gif"_s));
        !error.isEmpty())
        fail(error);
}

void copyReadme(const QString& sqlFile, const QDir& out) {
    const QString from = QFileInfo(sqlFile).dir().filePath(u"Readme.txt"_s);
    const QString to = out.filePath(u"Readme.txt"_s);
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("%1: cannot copy to %2").arg(from, to));
}

void makeSample(const QString& sqlFile, const QString& outDir) {
    if (!QDir().mkpath(outDir))
        fail(QStringLiteral("%1: cannot create the folder").arg(outDir));
    const QDir out(outDir);
    const QString dbFile = out.filePath(u"CvVorlanDemo.db"_s);
    const QString partFile = dbFile + u".part"_s;
    QFile::remove(dbFile);
    SampleDatabase::create(sqlFile, partFile);
    try {
        drawPictures(partFile, out);
        copyReadme(sqlFile, out);
    } catch (...) {
        QFile::remove(partFile);
        throw;
    }
    if (!QFile::rename(partFile, dbFile))
        fail(QStringLiteral("%1: cannot rename to %2").arg(partFile, dbFile));
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs a GUI application but no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: cvdemosample SQLFILE OUTDIR\n");
        return 2;
    }
    try {
        makeSample(args[1], args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cvdemosample: %s\n", e.what());
        return 1;
    }
    return 0;
}
