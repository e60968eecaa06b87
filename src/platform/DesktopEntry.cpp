// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <functional>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

using Groups = QHash<QString, QHash<QString, QString>>;

// Groups and their keys; localised keys ("Name[de]") are kept apart from the plain ones.
Groups readGroups(const QString& path) {
    Groups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !groups[group].contains(line.left(eq).trimmed()))
            groups[group].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

// The escapes of a string value: \s \n \t \r \\.
QString unescapeValue(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar c = value[++i];
        if (c == u's')
            out += u' ';
        else if (c == u'n')
            out += u'\n';
        else if (c == u't')
            out += u'\t';
        else if (c == u'r')
            out += u'\r';
        else if (c == u'\\')
            out += c;
        else
            out += QString(u'\\') + c; // not a string escape: left for the Exec quoting
    }
    return out;
}

// Rewrites every field code of `arg`: `code` gets the letter and returns what replaces it.
QString replaceCodes(const QString& arg, const std::function<QString(QChar)>& code) {
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        if (arg[i] != u'%' || i + 1 == arg.size()) {
            out += arg[i];
            continue;
        }
        out += code(arg[++i]);
    }
    return out;
}

bool isTargetCode(QChar c) {
    return c == u'u' || c == u'U' || c == u'f' || c == u'F';
}

// Fills the codes that do not depend on the target; %i alone becomes two arguments.
QStringList fillEntryCodes(const QStringList& exec, const QHash<QString, QString>& entry,
                           const QString& path) {
    QStringList out;
    for (const QString& arg : exec) {
        if (arg == "%i"_L1) {
            if (!entry.value(u"Icon"_s).isEmpty())
                out << u"--icon"_s << entry.value(u"Icon"_s);
            continue;
        }
        const QString filled = replaceCodes(arg, [&](QChar c) -> QString {
            if (c == u'%' || isTargetCode(c))
                return QString(u'%') + c; // kept for withTarget
            if (c == u'c')
                return entry.value(u"Name"_s);
            if (c == u'k')
                return path;
            return {}; // %i inside an argument and the deprecated %d %D %n %N %v %m
        });
        if (!filled.isEmpty() || arg.isEmpty())
            out << filled;
    }
    return out;
}

// The local path of a file URL, absolute: a relative one ("file:-x", "file:--kiosk") names a file
// in the current folder, and passed as it is it would reach the program as an option.
QString localPath(const QUrl& url) {
    const QString path = url.toLocalFile();
    return QDir::isRelativePath(path) && !path.isEmpty() ? QDir::current().absoluteFilePath(path)
                                                         : path;
}

} // namespace

QStringList DesktopEntry::splitExec(const QString& exec) {
    const QString text = unescapeValue(exec);
    QStringList args;
    QString current;
    bool inArg = false, quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < text.size() && QStringLiteral("\"`$\\").contains(text[i + 1]))
                current += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u' ' || c == u'\t') {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else {
            inArg = true;
            if (c == u'"')
                quoted = true;
            else
                current += c;
        }
    }
    if (inArg)
        args << current;
    return args;
}

QStringList DesktopEntry::withTarget(const QStringList& exec, const QString& target) {
    const QUrl url(target);
    const QString localTarget = url.isLocalFile() ? localPath(url) : target;
    QStringList out;
    bool placed = false;
    for (const QString& arg : exec) {
        out << replaceCodes(arg, [&](QChar c) -> QString {
            if (c == u'%')
                return QStringLiteral("%");
            if (!isTargetCode(c))
                return {};
            placed = true;
            return c == u'f' || c == u'F' ? localTarget : target;
        });
    }
    if (!placed)
        out << target;
    return out;
}

std::optional<DesktopEntry> DesktopEntry::load(const QString& path) {
    const Groups groups = readGroups(path);
    const auto entry = groups.value(u"Desktop Entry"_s);
    if (entry.value(u"Type"_s, u"Application"_s) != "Application"_L1 ||
        entry.value(u"Hidden"_s) == "true"_L1)
        return std::nullopt;
    const QString tryExec = entry.value(u"TryExec"_s);
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty() &&
        !QFileInfo(tryExec).isExecutable())
        return std::nullopt;
    DesktopEntry result;
    result.path = path;
    result.exec = fillEntryCodes(splitExec(entry.value(u"Exec"_s)), entry, path);
    if (result.exec.isEmpty())
        return std::nullopt;
    if (entry.value(u"Actions"_s).split(u';').contains(u"new-window"_s))
        result.newWindowExec = fillEntryCodes(
            splitExec(groups.value(u"Desktop Action new-window"_s).value(u"Exec"_s)), entry, path);
    result.startupWMClass = entry.value(u"StartupWMClass"_s);
    result.mimeTypes = entry.value(u"MimeType"_s).split(u';', Qt::SkipEmptyParts);
    return result;
}

} // namespace CorvaneVorlan
