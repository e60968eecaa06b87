// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The text of date-time cells alone, as a report writes them from stored values: a million
// values one minute apart (the benchmark table's column; the date changes every 1,440 rows) and
// a million on random days, in the C locale and in German. Prints nanoseconds per value, the
// best of five runs.
// Usage: datetext_bench
#include "reportengine/ValueText.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace CorvaneVorlan;

namespace {

struct Value {
    qint64 julianDay;
    int msecsOfDay;
};

double nanosecondsPerValue(const std::vector<Value>& values, const QLocale& locale) {
    double best = 1e99;
    qsizetype total = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (const Value& v : values) {
            DateTimePattern::Text text;
            ValueText::appendDateTime(text, QDate::fromJulianDay(v.julianDay),
                                      QTime::fromMSecsSinceStartOfDay(v.msecsOfDay), locale);
            total += text.size();
        }
        best = std::min(best, double(clock.nsecsElapsed()) / double(values.size()));
    }
    if (total == 0)
        std::printf("nothing written\n");
    return best;
}

} // namespace

int main() {
    const qint64 start = QDate(2020, 1, 1).toJulianDay();
    std::vector<Value> ordered, random;
    std::mt19937_64 generator(1);
    for (int i = 0; i < 1'000'000; ++i) {
        ordered.push_back({start + i / 1440, i % 1440 * 60'000});
        random.push_back(
            {start - 50'000 + qint64(generator() % 100'000), int(generator() % 86'400) * 1000});
    }
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)})
        std::printf("%-6s one minute apart %.1f ns, random days %.1f ns per value\n",
                    locale.name().toLatin1().constData(), nanosecondsPerValue(ordered, locale),
                    nanosecondsPerValue(random, locale));
    return 0;
}
