// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "Registration.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// The first of `candidates` (relative to `folder`) that exists, as an absolute path; else
// `fallback`.
QString found(const QString& folder, const QStringList& candidates, const QString& fallback) {
    for (const QString& candidate : candidates) {
        const QFileInfo file(QDir(folder).filePath(candidate));
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return fallback;
}

// Quoted for a POSIX shell when it holds anything but plain path characters.
QString shellWord(const QString& text) {
    static const QString plain = QStringLiteral("/._-+=:,@%");
    const bool safe = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || plain.contains(c);
    });
    return safe ? text : u'\'' + QString(text).replace(u'\'', QLatin1String("'\\''")) + u'\'';
}

} // namespace

// The build tree puts the demo in build/demo, cvregsvr in build/tools and the library in
// build/src; an installation puts the demo and cvregsvr in bin and the library in the library
// folder (CV_DEMO_LIB_FROM_BIN from bin: "../lib", "../lib/x86_64-linux-gnu"; CV_DEMO_LIB_SONAME
// "libCorvaneVorlan.so.<major version>").
QString registrationCommand(const QString& demoFolder) {
    const QString program =
        found(demoFolder, {u"../tools/cvregsvr"_s, u"cvregsvr"_s}, u"cvregsvr"_s);
    const QString library =
        found(demoFolder,
              {u"../src/libCorvaneVorlan.so"_s, CV_DEMO_LIB_FROM_BIN u"/"_s CV_DEMO_LIB_SONAME},
              u"libCorvaneVorlan.so"_s);
    QString command = shellWord(program) + u' ' + shellWord(library);
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty())
        command.prepend(QStringLiteral("XDG_CONFIG_HOME=") + shellWord(configHome) + u' ');
    return command;
}

} // namespace CorvaneVorlan
