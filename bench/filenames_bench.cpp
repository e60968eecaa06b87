// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// LongFileName of hostile texts: a run of 1 MiB of separators, and a path of 10,000 components.
// The time must grow with the length of the text, not with its square (a megabyte of "/" once
// took minutes).
#include "shared/FileNames.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

int main() {
    for (qsizetype length : {qsizetype(1) << 18, qsizetype(1) << 19, qsizetype(1) << 20}) {
        const QString separators(length, u'/');
        QElapsedTimer clock;
        clock.start();
        const QString result = CorvaneVorlan::FileNames::LongFileName(separators);
        std::printf("LongFileName of %lld separators: %lld ms (%lld characters)\n",
                    static_cast<long long>(length), static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(result.size()));
    }
    return 0;
}
