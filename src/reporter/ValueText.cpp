#include "reporter/ValueText.h"

#include "automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace cv {

namespace {

// Automation dates count days from this date: a value on it is a time of day alone.
const QDate ZeroDate(1899, 12, 30);

// The short date form with the year widened to four digits, as the general form writes it.
QString generalDateFormat(const QLocale& locale) {
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

// The time with seconds. Qt's long time form carries the time zone as well ("t"), which the
// general form does not show.
QString generalTimeFormat(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

struct GeneralForms {
    QLocale locale;
    QString date;
    QString time;
};

// Working the formats out costs more than writing a value with them, and a report writes all
// its values in one locale: each thread keeps those of the last locale asked for.
const GeneralForms& generalForms(const QLocale& locale) {
    thread_local std::optional<GeneralForms> last;
    if (!last || last->locale != locale)
        last = GeneralForms{locale, generalDateFormat(locale), generalTimeFormat(locale)};
    return *last;
}

QString generalDateTime(QDate date, QTime time, const QLocale& locale) {
    if (!date.isValid() || !time.isValid())
        return QString();
    const bool showDate = date != ZeroDate;
    const bool showTime = time != QTime(0, 0) || !showDate;
    const GeneralForms& forms = generalForms(locale);
    QString text;
    if (showDate)
        text = locale.toString(date, forms.date);
    if (showDate && showTime)
        text += u' ';
    if (showTime)
        text += locale.toString(time, forms.time);
    return text;
}

} // namespace

QLocale ValueText::cellLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString ValueText::of(const QVariant& value, const QLocale& locale) {
    if (Variant::isFloating(value))
        return locale.toString(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::ULongLong)
        return locale.toString(value.toULongLong());
    if (Variant::isInteger(value))
        return locale.toString(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return generalDateTime(when.date(), when.time(), locale);
    }
    case QMetaType::QDate:
        return generalDateTime(value.toDate(), QTime(0, 0), locale);
    case QMetaType::QTime:
        return generalDateTime(ZeroDate, value.toTime(), locale);
    default:
        return Variant::text(value);
    }
}

// Group separators are omitted only when writing; reading accepts them either way.
bool ValueText::isNumeric(const QVariant& value, const QLocale& locale) {
    if (Variant::isNumber(value))
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    locale.toDouble(value.toString().trimmed(), &ok);
    return ok;
}

} // namespace cv
