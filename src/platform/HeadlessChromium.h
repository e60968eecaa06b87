// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// Headless Chromium, which lays documents out as the browser shows them: printing renders a
// report to PDF with it, and pictures of reports (cvgallery) are its screenshots.
class HeadlessChromium {
public:
    HeadlessChromium() = delete;

    // The installed Chromium (or Google Chrome); empty when there is none.
    static QString program();
    // Renders the local file `document` with `output` ("--print-to-pdf=FILE",
    // "--screenshot=FILE" and the like), with a fresh profile in `workFolder`. True when Chromium
    // ran and finished within two minutes; whether it wrote the output is for the caller to see.
    // This thread's events keep running meanwhile (ResponsiveWait).
    static bool render(const QString& document, const QStringList& output,
                       const QString& workFolder);
};

} // namespace CorvaneVorlan
