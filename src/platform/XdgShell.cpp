// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/XdgShell.h"

#include "platform/CupsLibrary.h"
#include "platform/DesktopEntry.h"
#include "platform/DetachedProgram.h"
#include "platform/HeadlessChromium.h"
#include "platform/PrintableCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

QStringList envList(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts);
}

QString envDir(const char* name, const QString& belowHome) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QDir::homePath() + belowHome : value;
}

QStringList applicationDirs() {
    QStringList dirs{envDir("XDG_DATA_HOME", u"/.local/share"_s) + u"/applications"_s};
    for (const QString& d : envList("XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s))
        dirs << d + u"/applications"_s;
    return dirs;
}

// The mimeapps.list files in the order they count.
QStringList mimeappsLists() {
    QStringList dirs{envDir("XDG_CONFIG_HOME", u"/.config"_s)};
    dirs << envList("XDG_CONFIG_DIRS", u"/etc/xdg"_s);
    dirs << applicationDirs();
    QStringList desktops;
    for (const QString& d : envList("XDG_CURRENT_DESKTOP", {}))
        desktops << d.toLower() + u"-mimeapps.list"_s;
    desktops << u"mimeapps.list"_s;
    QStringList files;
    for (const QString& dir : dirs)
        for (const QString& name : desktops)
            files << dir + u'/' + name;
    return files;
}

// The installed entry file of a desktop file id; a "-" in the id may stand for a subfolder.
QString entryPath(const QString& id) {
    for (const QString& dir : applicationDirs()) {
        QString relative = id;
        for (;;) {
            if (QFileInfo(dir + u'/' + relative).isFile())
                return dir + u'/' + relative;
            const qsizetype dash = relative.indexOf(u'-');
            if (dash < 0)
                break;
            relative[dash] = u'/';
        }
    }
    return {};
}

// The ids listed for `mimeType` in one group of a mimeapps.list file. QSettings would read the
// ';' lists and '/' keys differently, so the few lines are read here.
QStringList listedIds(const QString& file, const QString& group, const QString& mimeType) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString current;
    QStringList ids;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            current = line;
        } else if (current == u'[' + group + u']') {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed() == mimeType)
                ids << line.mid(eq + 1).split(u';', Qt::SkipEmptyParts);
        }
    }
    return ids;
}

std::optional<DesktopEntry> listedEntry(const QString& group, const QString& mimeType) {
    for (const QString& file : mimeappsLists()) {
        for (const QString& id : listedIds(file, group, mimeType)) {
            const QString path = entryPath(id.trimmed());
            if (path.isEmpty())
                continue;
            if (auto entry = DesktopEntry::load(path))
                return entry;
        }
    }
    return std::nullopt;
}

// The last resort: an installed entry that declares the type.
std::optional<DesktopEntry> declaringEntry(const QString& mimeType) {
    for (const QString& dir : applicationDirs()) {
        for (const QFileInfo& info :
             QDir(dir).entryInfoList({u"*.desktop"_s}, QDir::Files, QDir::Name)) {
            auto entry = DesktopEntry::load(info.filePath());
            if (entry && entry->mimeTypes.contains(mimeType))
                return entry;
        }
    }
    return std::nullopt;
}

// A $BROWSER command, as an entry: "%s" marks the link.
std::optional<DesktopEntry> browserSetting() {
    for (const QString& command : qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts)) {
        QStringList exec = DesktopEntry::splitExec(command);
        if (exec.isEmpty() || (QStandardPaths::findExecutable(exec.first()).isEmpty() &&
                               !QFileInfo(exec.first()).isExecutable()))
            continue;
        for (QString& arg : exec)
            arg.replace(u"%%"_s, u"\x01"_s).replace(u"%s"_s, u"%u"_s).replace(u"\x01"_s, u"%%"_s);
        DesktopEntry entry;
        entry.exec = exec;
        return entry;
    }
    return std::nullopt;
}

bool isWebType(const QString& mimeType) {
    return mimeType == "text/html"_L1 || mimeType == "x-scheme-handler/http"_L1 ||
           mimeType == "x-scheme-handler/https"_L1;
}

// Browsers whose desktop entry has no "new-window" action but whose command line opens the link
// in a new window with this argument.
QStringList knownNewWindow(const QStringList& exec) {
    static const QStringList browsers{
        u"chromium"_s,      u"chromium-browser"_s, u"google-chrome"_s, u"google-chrome-stable"_s,
        u"brave-browser"_s, u"microsoft-edge"_s,   u"vivaldi"_s,       u"firefox"_s,
        u"firefox-esr"_s,   u"librewolf"_s,        u"epiphany"_s,      u"epiphany-browser"_s};
    if (exec.isEmpty() || !browsers.contains(QFileInfo(exec.first()).fileName()))
        return {};
    QStringList withNewWindow = exec;
    withNewWindow.insert(1, u"--new-window"_s);
    return withNewWindow;
}

// The document as the browser lays it out for print, fitted to the paper (PrintableCopy), as a
// PDF file; empty when that failed. The copy has the document's file name: that is what the
// browser knows it by.
QString renderToPdf(const QString& document, const QTemporaryDir& work) {
    const QString copy = work.filePath(QStringLiteral("copy/") + QFileInfo(document).fileName());
    if (!QDir(work.path()).mkdir(QStringLiteral("copy")) ||
        !PrintableCopy::write(document, copy, PrintableCopy::machinePaper()))
        return {};
    const QString pdf = work.filePath(u"print.pdf"_s);
    // Both spellings: the newer flag replaced the older one.
    const QStringList output{u"--no-pdf-header-footer"_s, u"--print-to-pdf-no-header"_s,
                             u"--print-to-pdf="_s + pdf};
    return HeadlessChromium::render(copy, output, work.path()) && QFileInfo(pdf).size() > 0
               ? pdf
               : QString();
}

// The default print queue as configured now, or null (then no libcups either, or no queue).
// libcups keeps the server it found first for the thread; the queue is the one configured now
// ($CUPS_SERVER, client.conf). The caller frees it with freeDests.
cups_dest_t* defaultDestination(const CupsLibrary* cups) {
    if (!cups)
        return nullptr;
    cups->setServer(nullptr);
    return cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
}

} // namespace

Shell::Application XdgShell::applicationFor(const QString& mimeType) {
    std::optional<DesktopEntry> entry;
    if (isWebType(mimeType))
        entry = browserSetting();
    if (!entry)
        entry = listedEntry(u"Default Applications"_s, mimeType);
    if (!entry)
        entry = listedEntry(u"Added Associations"_s, mimeType);
    if (!entry)
        entry = declaringEntry(mimeType);
    if (!entry)
        return {};
    Application app;
    app.exec = entry->exec;
    app.newWindowExec =
        entry->newWindowExec.isEmpty() ? knownNewWindow(entry->exec) : entry->newWindowExec;
    app.windowClass = entry->startupWMClass.isEmpty() ? QFileInfo(entry->exec.first()).fileName()
                                                      : entry->startupWMClass;
    return app;
}

QString XdgShell::programFor(const QString& mimeType) {
    const Application app = applicationFor(mimeType);
    if (!app.isValid())
        return {};
    const QString& program = app.exec.first();
    return program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
}

bool XdgShell::open(const Application& application, const QString& target, bool newWindow) {
    const QStringList& exec = newWindow && !application.newWindowExec.isEmpty()
                                  ? application.newWindowExec
                                  : application.exec;
    if (exec.isEmpty())
        return false;
    const QStringList argv = DesktopEntry::withTarget(exec, target);
    return start(argv.first(), argv.mid(1));
}

bool XdgShell::start(const QString& program, const QStringList& arguments) {
    return DetachedProgram::start(program, arguments);
}

bool XdgShell::hasPrinter() {
    const CupsLibrary* cups = CupsLibrary::instance();
    cups_dest_t* destination = defaultDestination(cups);
    if (!destination)
        return false;
    cups->freeDests(1, destination);
    return true;
}

// The show state has nothing to show here: the rendering browser runs headless.
bool XdgShell::print(const QString& document, ShowState) {
    const CupsLibrary* cups = CupsLibrary::instance();
    cups_dest_t* destination = defaultDestination(cups);
    if (!destination)
        return false;
    bool submitted = false;
    QTemporaryDir work;
    const QString pdf =
        work.isValid() && QFileInfo(document).isFile() ? renderToPdf(document, work) : QString();
    if (!pdf.isEmpty())
        submitted = cups->printFile2(CUPS_HTTP_DEFAULT, destination->name,
                                     QFile::encodeName(pdf).constData(),
                                     QFileInfo(document).fileName().toUtf8().constData(),
                                     destination->num_options, destination->options) > 0;
    cups->freeDests(1, destination);
    return submitted;
}

} // namespace CorvaneVorlan
