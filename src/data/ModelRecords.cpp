// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/ModelRecords.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Recordset.h"
#include "data/ValueTable.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace CorvaneVorlan {

namespace {

// A date or time that names no moment of any calendar (QTime(25, 0), 30 February) is no value.
// A date-time in a gap of the local clock is invalid to Qt yet has its date and time of day: that
// is a value (see asDateTime).
bool isInvalidDate(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return !at.date().isValid() || !at.time().isValid();
    }
    default:
        return false;
    }
}

bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull() || Variant::isNull(value) || isInvalidDate(value);
}

QVariant cellValue(const QAbstractItemModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    const QVariant edit = model.data(index, Qt::EditRole);
    return edit.isValid() ? edit : model.data(index, Qt::DisplayRole);
}

// Made in the system zone rather than as Qt::LocalTime, as the record set keeps its date-times:
// the same wall-clock time without Qt reading the zone settings again for each value.
QDateTime wallClock(QDate date, QTime time) {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

// A date value as the wall-clock time a SQLite DATE column gives: the date and time of day the
// value holds, whatever its zone or offset (nothing is converted to the machine's zone). A time
// the local clock skips stays as held, as a database's value of that time does.
QVariant asDateTime(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return wallClock(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return wallClock(QDate(1899, 12, 30), value.toTime());
    default: {
        const QDateTime at = value.toDateTime();
        return wallClock(at.date(), at.time());
    }
    }
}

// NUL characters would reach the report's HTML as they are: each becomes U+FFFD, the
// replacement character, in texts and in byte strings (which the report shows as UTF-8).
QString withoutNul(QString text) {
    return text.replace(QChar(0), QChar::ReplacementCharacter);
}

QByteArray withoutNul(QByteArray bytes) {
    return bytes.contains('\0') ? bytes.replace(QByteArrayView("\0", 1), "\xEF\xBF\xBD") : bytes;
}

AutomationError noTextForm(const QString& field, QMetaType type) {
    return AutomationError(adErrInvalidArgument,
                           QStringLiteral("The column '%1' holds values of type %2, which a record "
                                          "set cannot hold")
                               .arg(field, QString::fromLatin1(type.name())));
}

// One column of the model: its declared type, decided by its non-null values one after another
// (the type of the first; doubles where integers and doubles mix, texts where other kinds mix),
// and its values in the form that type keeps them.
struct Column {
    QString name;
    std::optional<SqliteTypeMap::DeclaredType> declared; // none while every value is Null

    static constexpr SqliteTypeMap::DeclaredType Text{adVarWChar};
    static constexpr QLatin1StringView ListSeparator{", "};

    void take(const QVariant& value) {
        SqliteTypeMap::DeclaredType type = ModelRecords::declaredType(value.metaType());
        if (type.type == adEmpty)
            type = Text;
        if (!declared)
            declared = type;
        else if (type.type != declared->type || type.hyperlink != declared->hyperlink)
            declared = isNumber(type) && isNumber(*declared) ? SqliteTypeMap::DeclaredType{adDouble}
                                                             : Text;
    }

    FieldDefinition field() const {
        return SqliteTypeMap::field(name, declared.value_or(Text), true, adVarWChar);
    }

    QVariant stored(const QVariant& value) const {
        if (isNull(value))
            return Variant::null();
        switch (declared->type) {
        case adDate:
            return asDateTime(value);
        case adDouble:
            return value.toDouble();
        case adInteger:
        case adBoolean:
            return value;
        case adLongVarBinary:
            return withoutNul(value.toByteArray());
        default:
            return withoutNul(text(value));
        }
    }

    QString text(const QVariant& value) const {
        switch (value.typeId()) {
        case QMetaType::QUrl:
            // A link as a browser is given it, so that its blanks and other characters stay
            // one address, in the "#address#" form of a hyperlink field's values (Access keeps
            // "text#address#"): the report makes it a link.
            return u'#' + value.toUrl().toString(QUrl::FullyEncoded) + u'#';
        case QMetaType::QStringList:
            return value.toStringList().join(ListSeparator);
        case QMetaType::QVariantList: {
            QStringList items;
            for (const QVariant& item : value.toList())
                items << (isNull(item) ? QString() : text(item));
            return items.join(ListSeparator);
        }
        default:
            if (!value.canConvert<QString>())
                throw noTextForm(name, value.metaType());
            return value.toString();
        }
    }

    static bool isNumber(const SqliteTypeMap::DeclaredType& type) {
        return type.type == adInteger || type.type == adDouble;
    }
};

} // namespace

SqliteTypeMap::DeclaredType ModelRecords::declaredType(QMetaType valueType) {
    if (ValueTable::isInteger(valueType))
        return {adInteger};
    switch (valueType.id()) {
    case QMetaType::Bool:
        return {adBoolean};
    case QMetaType::Double:
    case QMetaType::Float:
        return {adDouble};
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return {adDate};
    case QMetaType::QString:
    case QMetaType::QChar:
        return {adVarWChar};
    case QMetaType::QUrl:
        return {adLongVarWChar, true};
    case QMetaType::QByteArray:
        return {adLongVarBinary};
    default:
        return {};
    }
}

namespace {

AutomationError refused(const QString& reason) {
    return AutomationError(adErrInvalidArgument,
                           QStringLiteral("The model cannot be reported: ") + reason);
}

AutomationError tooManyRows(qint64 rows) {
    return refused(QStringLiteral("it has %1 rows, and a report takes at most %2 rows")
                       .arg(rows)
                       .arg(ModelRecords::MaxRows));
}

// Models that load their rows lazily (QSqlQueryModel) hold only the first ones until asked for
// more; the copy is of all of them. Fetching more changes what the model has loaded, not the
// rows it stands for. A fetch that adds nothing while the model still has more to give would
// be asked again for ever, and a model that never runs out fills memory: both end the copy.
int fetchAllRows(QAbstractItemModel& model) {
    int rows = model.rowCount();
    while (rows >= 0 && rows <= ModelRecords::MaxRows && model.canFetchMore(QModelIndex())) {
        model.fetchMore(QModelIndex());
        const int now = model.rowCount();
        if (now <= rows && model.canFetchMore(QModelIndex()))
            throw refused(QStringLiteral("it has more rows to give, but fetchMore() added none"));
        rows = now;
    }
    return rows;
}

// Whether the model's table changes while it is copied: rows or columns inserted, removed or
// moved, a reset or a new layout. Rows read before and after such a change would be of two
// tables. Changed values are no other table: each cell is taken as the model holds it when it
// is read. Changes below the top level (a tree's child rows) leave the copied rows alone.
class ChangeWatch {
public:
    explicit ChangeWatch(const QAbstractItemModel& model) {
        using M = QAbstractItemModel;
        const auto rows = [this](const char* what) {
            return [this, what](const QModelIndex& parent) {
                if (!parent.isValid())
                    note(what);
            };
        };
        const auto moved = [this](const char* what) {
            return [this, what](const QModelIndex& from, int, int, const QModelIndex& to) {
                if (!from.isValid() || !to.isValid())
                    note(what);
            };
        };
        // Direct: the flag is read in this thread between two cells.
        const auto watch = [&](auto signal, auto handler) {
            QObject::connect(&model, signal, &context_, handler, Qt::DirectConnection);
        };
        watch(&M::rowsInserted, rows("rows inserted"));
        watch(&M::rowsRemoved, rows("rows removed"));
        watch(&M::rowsMoved, moved("rows moved"));
        watch(&M::columnsInserted, rows("columns inserted"));
        watch(&M::columnsRemoved, rows("columns removed"));
        watch(&M::columnsMoved, moved("columns moved"));
        watch(&M::modelReset, [this] { note("reset"); });
        watch(&M::layoutChanged, [this](const QList<QPersistentModelIndex>& parents) {
            if (parents.isEmpty() ||
                std::any_of(parents.begin(), parents.end(),
                            [](const QPersistentModelIndex& p) { return !p.isValid(); }))
                note("layout changed");
        });
    }

    // Throws when the model changed.
    void check() const {
        if (change_)
            throw changed(QString::fromLatin1(change_));
    }

    static AutomationError changed(const QString& how) {
        return refused(QStringLiteral("it changed while its rows were copied (%1)").arg(how));
    }

private:
    void note(const char* what) {
        if (!change_)
            change_ = what;
    }

    QObject context_; // ends the connections with the watch
    const char* change_ = nullptr;
};

} // namespace

std::shared_ptr<Recordset> ModelRecords::read(const QAbstractItemModel& model) {
    const int rowCount = fetchAllRows(const_cast<QAbstractItemModel&>(model));
    const int columnCount = model.columnCount();
    if (rowCount < 0)
        throw refused(QStringLiteral("it reports %1 rows").arg(rowCount));
    if (columnCount < 0)
        throw refused(QStringLiteral("it reports %1 columns").arg(columnCount));
    if (rowCount > MaxRows)
        throw tooManyRows(rowCount);
    if (columnCount > MaxColumns)
        throw refused(QStringLiteral("it has %1 columns, and a report takes at most %2 columns")
                          .arg(columnCount)
                          .arg(MaxColumns));
    if (qint64(rowCount) * columnCount > MaxValues)
        throw refused(QStringLiteral("it has %1 rows of %2 columns, and a report takes at most "
                                     "%3 values")
                          .arg(rowCount)
                          .arg(columnCount)
                          .arg(MaxValues));

    const ChangeWatch watch(model);
    QList<Column> columns;
    columns.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columns.append(
            {withoutNul(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()), {}});
    watch.check();
    // The cells, row after row, held as they are read rather than made ahead from the count.
    QVariantList cells;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            QVariant value = cellValue(model, r, c);
            watch.check();
            if (isNull(value))
                value = QVariant();
            else
                columns[c].take(value);
            cells.append(std::move(value));
        }
    // A model that changes without telling: the table at the end is not the one copied.
    if (model.rowCount() != rowCount || model.columnCount() != columnCount)
        throw ChangeWatch::changed(QStringLiteral("its row count or column count is other now"));

    QList<FieldDefinition> fields;
    for (const Column& column : columns)
        fields.append(column.field());
    auto set = Recordset::createUnconnected(fields);
    QVariantList row(columnCount);
    for (int r = 0; r < rowCount; ++r) {
        const qsizetype first = qsizetype(r) * columnCount;
        for (int c = 0; c < columnCount; ++c)
            row[c] = columns[c].stored(cells[first + c]);
        set->AddNew(row);
    }
    if (rowCount > 0)
        set->MoveFirst();
    return set;
}

} // namespace CorvaneVorlan
