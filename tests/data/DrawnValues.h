// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "TestServer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace CorvaneVorlan {

// Random rows of every type a report reads for a table (by default "drawn") on a test server,
// Null in any
// cell: bigint extremes, any double's bits with NaN, the infinities, -0 and a denormal
// (PostgreSQL), reals, numeric(30, 10), booleans, texts of every width in UTF-8 and UTF-16 (some
// longer than 256 characters), timestamps with fractions, dates and times, PostgreSQL's
// infinities and BC dates.
class DrawnValues {
public:
    // Tests that may run at once on one server draw into tables of their own.
    DrawnValues(TestServer::Kind kind, unsigned seed, QString table = QStringLiteral("drawn"))
        : postgres_(kind == TestServer::PostgreSql), random_(seed), table_(std::move(table)) {}

    QString createTable() const {
        return (postgres_
                    ? QStringLiteral("CREATE TABLE %1 (id integer, big bigint, whole "
                                     "integer, small smallint, dbl double precision, single real, "
                                     "exact numeric(30, 10), flag boolean, words text, short "
                                     "varchar(20), moment timestamp, day date, clock time)")
                    : QStringLiteral(
                          "CREATE TABLE %1 (id integer, big bigint, whole "
                          "integer, small smallint, dbl double, single float, exact "
                          "decimal(30, 10), flag boolean, words text, short varchar(20), "
                          "moment datetime(6), day date, clock time(6)) "
                          "CHARACTER SET utf8mb4"))
            .arg(table_);
    }

    // One INSERT of `rows` rows numbered from `first`.
    QString insert(int first, int rows) {
        QStringList values;
        for (int r = first; r < first + rows; ++r) {
            QStringList cells{QString::number(r)};
            for (auto draw : {&DrawnValues::big, &DrawnValues::whole, &DrawnValues::small,
                              &DrawnValues::dbl, &DrawnValues::single, &DrawnValues::exact,
                              &DrawnValues::flag, &DrawnValues::words, &DrawnValues::shortText,
                              &DrawnValues::moment, &DrawnValues::day, &DrawnValues::clock})
                cells.append(chance(10) ? QStringLiteral("NULL") : (this->*draw)());
            values.append(u'(' + cells.join(u',') + u')');
        }
        return QStringLiteral("INSERT INTO %1 VALUES ").arg(table_) + values.join(u',');
    }

private:
    bool chance(int percent) { return int(random_() % 100) < percent; }
    qint64 between(qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(random_);
    }
    static QString quoted(const QString& text) { return u'\'' + text + u'\''; }

    QString big() {
        constexpr qint64 Extremes[] = {std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max(), 0, -1};
        return QString::number(chance(10) ? Extremes[random_() % 4] : qint64(random_()));
    }
    QString whole() { return QString::number(qint32(random_())); }
    QString small() { return QString::number(qint16(random_())); }
    // Any finite double's bits (MariaDB has no subnormals), its shortest text; PostgreSQL's
    // names too.
    QString dbl() {
        if (postgres_ && chance(5)) {
            const char* names[] = {"'NaN'", "'Infinity'", "'-Infinity'", "'-0'", "'5e-324'"};
            return QString::fromLatin1(names[random_() % 5]) + "::float8";
        }
        double value = 0;
        do {
            value = chance(50) ? std::bit_cast<double>(quint64(random_()))
                               : double(between(-1000000, 1000000)) / 100.0;
        } while (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL);
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        const QString literal = QString::fromLatin1(text, end - text);
        // A MariaDB literal with an exponent is a double, not a decimal.
        if (postgres_)
            return quoted(literal) + "::float8";
        return literal.contains(u'e') ? literal : literal + "e0";
    }
    QString single() {
        float value = 0;
        do {
            value = chance(50) ? std::bit_cast<float>(quint32(random_()))
                               : float(between(-100000, 100000)) / 100.0f;
        } while (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL);
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return quoted(QString::fromLatin1(text, end - text));
    }
    QString exact() {
        QString digits = QString::number(between(0, 99999999999));
        if (chance(50))
            digits += QString::number(between(0, 999999999));
        return (chance(50) ? "-" : "") + digits + u'.' +
               QString::number(between(0, 9999999999)).rightJustified(10, u'0');
    }
    QString flag() { return chance(50) ? QStringLiteral("true") : QStringLiteral("false"); }
    // Characters of every width in UTF-8 and UTF-16 (beyond the Basic Multilingual Plane too),
    // line breaks and tabs; some texts longer than a block's array holds.
    QString text(int length) {
        static const char32_t Ranges[][2] = {
            {0x20, 0x7e}, {0xa0, 0x24f}, {0x391, 0x3c9}, {0x4e00, 0x9fff}, {0x1f600, 0x1f64f}};
        const size_t ranges = std::size(Ranges);
        QString result;
        for (int i = 0; i < length; ++i) {
            const auto& range = Ranges[random_() % ranges];
            char32_t c = char32_t(between(range[0], range[1]));
            if (c == U'\'' || c == U'\\')
                c = U'x';
            if (chance(2))
                c = chance(50) ? U'\n' : U'\t';
            result += QString::fromUcs4(&c, 1);
        }
        return quoted(result);
    }
    QString words() { return text(int(chance(20) ? between(200, 700) : between(0, 60))); }
    QString shortText() { return text(int(between(0, 20))); }
    QString dateText(int lowestYear) {
        QDate date;
        while (!date.isValid())
            date = QDate(int(between(lowestYear, 9999)), int(between(1, 12)), int(between(1, 31)));
        return date.toString(u"yyyy-MM-dd");
    }
    QString clockText() {
        QString text = QStringLiteral("%1:%2:%3")
                           .arg(between(0, 23), 2, 10, QChar(u'0'))
                           .arg(between(0, 59), 2, 10, QChar(u'0'))
                           .arg(between(0, 59), 2, 10, QChar(u'0'));
        if (chance(70))
            text += u'.' + QString::number(between(0, 999999)).rightJustified(6, u'0');
        return text;
    }
    QString moment() {
        if (postgres_ && chance(5)) {
            const char* names[] = {"'infinity'", "'-infinity'", "'0044-03-15 12:30:00 BC'"};
            return QString::fromLatin1(names[random_() % 3]) + "::timestamp";
        }
        return quoted(dateText(postgres_ ? 1 : 1000) + u' ' + clockText());
    }
    QString day() {
        if (postgres_ && chance(5)) {
            const char* names[] = {"'infinity'", "'-infinity'", "'0044-03-15 BC'"};
            return QString::fromLatin1(names[random_() % 3]) + "::date";
        }
        return quoted(dateText(postgres_ ? 1 : 1000));
    }
    // MariaDB's driver fails a TIME(6) with a fraction read as SQL_C_TYPE_TIME (01S07).
    QString clock() { return quoted(postgres_ ? clockText() : clockText().left(8)); }

    bool postgres_;
    std::mt19937_64 random_;
    QString table_;
};

// The same value and type; doubles to the bit (-0 is not 0), NaN as NaN.
inline bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::isnan(x) ? std::isnan(y)
                             : std::bit_cast<quint64>(x) == std::bit_cast<quint64>(y);
    }
    return a == b;
}

} // namespace CorvaneVorlan
