// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvreport/ProgressBar.h"

#include <QCoreApplication>
#include <algorithm>

namespace CorvaneVorlan {

namespace {
constexpr int BarWidth = 30;
}

ProgressBar::ProgressBar(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}

void ProgressBar::report(int volume, int total, int elapsedSeconds) {
    if (!enabled_)
        return; // nobody sees the bar: nothing to format
    total_ = total;
    elapsed_ = elapsedSeconds;
    draw(volume - 1);
}

void ProgressBar::finish() {
    if (shown_.isEmpty())
        return;
    draw(total_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void ProgressBar::draw(int done) {
    const QString text = line(done, total_, elapsed_);
    if (!enabled_ || text == shown_)
        return;
    shown_ = text;
    // "\r" returns to the start of the line; the trailing blanks wipe a longer earlier line.
    std::fprintf(out_, "\r%s   ", qPrintable(text));
    std::fflush(out_);
}

QString ProgressBar::line(int done, int total, int elapsedSeconds) {
    done = std::clamp(done, 0, std::max(total, 0));
    const int filled = total > 0 ? done * BarWidth / total : 0;
    return QCoreApplication::translate("cvreport", "[%1%2] %3/%4 volumes, %5 s")
        .arg(QString(filled, u'#'), QString(BarWidth - filled, u'-'))
        .arg(done)
        .arg(total)
        .arg(elapsedSeconds);
}

} // namespace CorvaneVorlan
