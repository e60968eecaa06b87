/*
 * Turns a record-set value into cell text and decides whether a value counts as a number, both by
 * a locale the caller can pass in. Formatting and reading take the same kind of locale, so a
 * decimal comma written by one is understood by the other.
 */
#include "reporter/ValueText.h"

#include "automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace cv {

QLocale ValueText::cellLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString ValueText::of(const QVariant& value, const QLocale& locale) {
    if (Variant::isFloating(value))
        return locale.toString(value.toDouble(), 'g', 15);
    // Read as unsigned, because toLongLong cannot hold anything above 9223372036854775807.
    if (value.typeId() == QMetaType::ULongLong)
        return locale.toString(value.toULongLong());
    if (Variant::isInteger(value))
        return locale.toString(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::ShortFormat);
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
    // The whole trimmed text has to parse: " 12 " passes, while "12 kg" and an empty text leave ok
    // false.
    bool ok = false;
    locale.toDouble(value.toString().trimmed(), &ok);
    return ok;
}

} // namespace cv
