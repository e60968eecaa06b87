// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace CorvaneVorlan {

// A desktop entry file (".desktop") of an installed application, as far as starting it goes:
// its command line, its "new-window" action and the class of its windows.
class DesktopEntry {
public:
    // Reads `path`; nullopt when it is no usable application entry (no Exec, Hidden=true, or a
    // TryExec program that is not installed).
    static std::optional<DesktopEntry> load(const QString& path);

    // The Exec value split into arguments the way the desktop entry format quotes them (double
    // quotes, with \" \` \$ \\ escaped inside). Nothing of it goes through a shell.
    static QStringList splitExec(const QString& exec);

    // `exec` with its target field codes filled: %u %U %f %F (alone or inside an argument) by
    // `target`, %f and %F by the local path, made absolute, when the target is a file URL; %% is
    // "%". The target is always exactly one argument; without any target code it is added at the
    // end.
    static QStringList withTarget(const QStringList& exec, const QString& target);

    QString path;
    // The command line with %i, %c, %k filled in and the deprecated codes dropped; the target
    // codes are left for withTarget.
    QStringList exec;
    // The Exec of the entry's "new-window" action, filled in the same way; empty without one.
    QStringList newWindowExec;
    QString startupWMClass;
    QStringList mimeTypes;
};

} // namespace CorvaneVorlan
