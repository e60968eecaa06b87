// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

namespace CorvaneVorlan {

struct PlatformServices;

// The step after a generation: the first volume shown in the browser and, when asked, every
// volume printed, through the platform services handed in (link opener, shell, window system).
//
// Display: the first volume through the link opener (no mail, no new window), then the browser's
// reload key to the browser window the search finds, so a volume rewritten under the same name is
// not shown from an older copy. Printing: each volume to the shell's print action, then
// PrintThroughBrowser for the dialog and window a printing browser may leave behind.
//
// Keystrokes go only to a window of the browser that the search found, once the window manager
// reports it active, never to whatever window happens to be active: a blind Enter could confirm
// another program's dialog, and an Alt+F4 sent before the focus moved closed the wrong window.
class ReportDisplay {
public:
    // `volumeFiles`: the full paths of the volumes named in the run (an entry may be empty).

    static void DisplayAndPrint(const PlatformServices& services, const QStringList& volumeFiles,
                                bool browser, bool printer);
    // Confirms the print dialog of `file`'s print action and, when the browser is not meant to be
    // seen, closes the browser window that shows the file.
    static void PrintThroughBrowser(const PlatformServices& services, const QString& file,
                                    bool shown);
};

} // namespace CorvaneVorlan
