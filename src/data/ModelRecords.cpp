#include "data/ModelRecords.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Recordset.h"
#include "data/ValueTable.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QUrl>
#include <optional>

namespace cv {

namespace {

bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull() || Variant::isNull(value);
}

QVariant cellValue(const QAbstractItemModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    const QVariant edit = model.data(index, Qt::EditRole);
    return edit.isValid() ? edit : model.data(index, Qt::DisplayRole);
}

// A date value as the wall-clock time a SQLite DATE column gives; an invalid one is no date.
QVariant asDateTime(const QVariant& value) {
    QDateTime at;
    switch (value.typeId()) {
    case QMetaType::QDate:
        at = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        at = QDateTime(QDate(1899, 12, 30), value.toTime());
        break;
    default:
        at = value.toDateTime();
        break;
    }
    return at.isValid() ? QVariant(at) : Variant::null();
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
        case adLongVarBinary:
            return value;
        default:
            // A link as a browser is given it, so that its blanks and other characters stay
            // one address.
            if (value.typeId() == QMetaType::QUrl)
                return value.toUrl().toString(QUrl::FullyEncoded);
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

std::shared_ptr<Recordset> ModelRecords::read(const QAbstractItemModel& model) {
    // Models that load their rows lazily (QSqlQueryModel) hold only the first ones until asked
    // for more; the set is of all of them. Fetching more changes what the model has loaded, not
    // the rows it stands for.
    auto& loading = const_cast<QAbstractItemModel&>(model);
    while (loading.canFetchMore(QModelIndex()))
        loading.fetchMore(QModelIndex());

    QList<Column> columns;
    for (int c = 0; c < model.columnCount(); ++c)
        columns.append({model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), {}});
    QList<QVariantList> rows(model.rowCount(), QVariantList(columns.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = cellValue(model, r, c);
            if (isNull(value))
                continue;
            columns[c].take(value);
            rows[r][c] = value;
        }

    QList<FieldDefinition> fields;
    for (const Column& column : columns)
        fields.append(column.field());
    auto set = Recordset::createUnconnected(fields);
    for (QVariantList& row : rows) {
        for (int c = 0; c < columns.size(); ++c)
            row[c] = columns[c].stored(row[c]);
        set->AddNew(row);
    }
    if (!rows.isEmpty())
        set->MoveFirst();
    return set;
}

} // namespace cv
