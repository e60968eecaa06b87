// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvgallery: renders every dialog of the library, filled from a small sample database, to PNG
// pictures in the folder named on the command line (offscreen; QT_SCALE_FACTOR=2 renders them
// as on a high-density screen). With --show NAME it opens that one dialog as the picture shows
// it and keeps it open until the program is ended, for a screen reader or a test to look at:
// "ready" on standard output says the dialog is filled.
#include "cvgallery/GalleryEntries.h"
#include "cvgallery/GallerySample.h"
#include "hostkit/DialogDriver.h"
#include "hostkit/MessageBoxCatcher.h"
#include "platform/UiTranslations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

using namespace CorvaneVorlan;

namespace {

// Runs one entry: its actions, then the picture of the dialog on top. True when the picture
// was written and no action failed.
bool render(const GalleryEntry& entry, GallerySample& sample, const QString& folder) {
    const QString path = QDir(folder).filePath(entry.name + u".png"_s);
    QFile::remove(path);
    if (entry.draw) {
        const bool drawn = entry.draw(sample, path) && QFileInfo::exists(path);
        if (drawn)
            std::printf("%s\n", qPrintable(path));
        else
            std::fprintf(stderr, "cvgallery: %s: %s\n", qPrintable(entry.name),
                         qPrintable(QCoreApplication::translate("cvgallery", "not drawn")));
        return drawn;
    }
    QStringList errors;
    DialogDriver driver([&errors](const QJsonObject& event) {
        if (event.value(u"ok"_s) == QJsonValue(false))
            errors << event.value(u"error"_s).toString();
    });
    QJsonArray actions = entry.actions;
    actions.append(QJsonObject{{u"grab"_s, path}});
    driver.queue(actions);
    entry.open(sample);
    for (const QString& error : errors)
        std::fprintf(stderr, "cvgallery: %s: %s\n", qPrintable(entry.name), qPrintable(error));
    if (!QFileInfo::exists(path)) {
        std::fprintf(
            stderr, "cvgallery: %s: %s\n", qPrintable(entry.name),
            qPrintable(QCoreApplication::translate("cvgallery", "the dialog did not show")));
        return false;
    }
    std::printf("%s\n", QFile::encodeName(path).constData());
    return errors.isEmpty();
}

// Opens the entry's dialog, runs its actions and then leaves the dialog to the user (or to the
// signal that ends the program). False when the entry has no dialog or an action failed.
bool show(const GalleryEntry& entry, GallerySample& sample) {
    if (!entry.open)
        return false;
    bool ok = true;
    const int last = int(entry.actions.size()) - 1;
    DialogDriver driver([&ok, last](const QJsonObject& event) {
        if (event.value(u"ok"_s) == QJsonValue(false)) {
            ok = false;
            std::fprintf(stderr, "cvgallery: %s\n", qPrintable(event.value(u"error"_s).toString()));
        }
        const bool filled = last < 0 ? event.contains("shown"_L1) : event.value(u"step"_s) == last;
        if (filled && ok) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    QJsonArray actions = entry.actions;
    actions.append(QJsonObject{{u"wait_ms"_s, 24 * 3600 * 1000}});
    driver.queue(actions);
    entry.open(sample);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dialogs read and may store the end user's report settings: the gallery keeps its own,
    // empty, so that every picture shows the defaults and nobody's settings change.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path() + u"/user"_s));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(settings.path() + u"/machine"_s));
    QApplication app(argc, argv);
    app.setApplicationName(u"cvgallery"_s);
    // The pictures show the dialogs in the user's language, Qt's standard buttons too.
    CorvaneVorlan::installUiTranslations(QStringLiteral("qtbase"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    CorvaneVorlan::installUiTranslations(QStringLiteral("cvtools"),
                                         QStringLiteral(":/cvtools/translations"));
    const QStringList args = app.arguments();
    const bool showOne = args.size() == 3 && args[1] == "--show"_L1;
    if (!showOne && (args.size() != 2 || args[1].startsWith(u'-'))) {
        std::fputs(qPrintable(QCoreApplication::translate(
                       "cvgallery", "usage: cvgallery FOLDER\n       cvgallery --show NAME\n"
                                    "Writes a PNG picture of every dialog of the library into "
                                    "FOLDER, or shows\nthe dialog of the picture NAME until the "
                                    "program is ended.\n")),
                   stderr);
        return 2;
    }
    MessageBoxCatcher messages([](const QString& text, const QString&) {
        std::fprintf(
            stderr, "cvgallery: %s\n",
            qPrintable(
                QCoreApplication::translate("cvgallery", "a message box said: %1").arg(text)));
    });
    if (showOne) {
        GallerySample sample;
        for (const GalleryEntry& entry : galleryEntries())
            if (entry.name == args[2])
                return sample.isValid() && show(entry, sample) ? 0 : 1;
        std::fprintf(
            stderr, "cvgallery: %s\n",
            qPrintable(
                QCoreApplication::translate("cvgallery", "no dialog named '%1'").arg(args[2])));
        return 2;
    }
    const QString folder = args[1];
    if (!QDir().mkpath(folder)) {
        std::fprintf(
            stderr, "cvgallery: %s\n",
            qPrintable(QCoreApplication::translate("cvgallery", "cannot create the folder '%1'")
                           .arg(folder)));
        return 2;
    }
    GallerySample sample;
    if (!sample.isValid()) {
        std::fprintf(stderr, "cvgallery: %s\n",
                     qPrintable(QCoreApplication::translate("cvgallery",
                                                            "cannot build the sample database")));
        return 2;
    }
    bool ok = true;
    for (const GalleryEntry& entry : galleryEntries())
        ok = render(entry, sample, folder) && ok;
    return ok ? 0 : 1;
}
