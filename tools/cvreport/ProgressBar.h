// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdio>

namespace CorvaneVorlan {

// One line on a terminal, redrawn in place: volumes done of total and the seconds elapsed.
// Draws nothing when disabled (not a terminal, or quiet).
class ProgressBar {
public:
    ProgressBar(std::FILE* out, bool enabled);

    // A status report: `volume` of `total` is being prepared, so the ones before it are done.
    void report(int volume, int total, int elapsedSeconds);
    // The report is complete: the bar is drawn full and the line ended.
    void finish();

    static QString line(int done, int total, int elapsedSeconds);

private:
    void draw(int done);

    std::FILE* out_;
    bool enabled_;
    QString shown_; // the line on the terminal; empty until the first draw
    int total_ = 0;
    int elapsed_ = 0;
};

} // namespace CorvaneVorlan
