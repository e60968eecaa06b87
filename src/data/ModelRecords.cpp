#include "data/ModelRecords.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Recordset.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QUrl>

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

// One column: its declared type, decided by the values, and its values in the form that type
// keeps them.
struct Column {
    SqliteTypeMap::DeclaredType declared;
    bool mixed = false; // values of different kinds: a text column

    void take(const QVariant& value) {
        const SqliteTypeMap::DeclaredType type = ModelRecords::declaredType(value.metaType());
        if (declared.type == adEmpty && !mixed) {
            declared = type;
            mixed = type.type == adEmpty;
        } else if (type.type != declared.type || type.hyperlink != declared.hyperlink) {
            const bool numbers = (type.type == adInteger || type.type == adDouble) &&
                                 (declared.type == adInteger || declared.type == adDouble);
            declared = numbers ? SqliteTypeMap::DeclaredType{adDouble} : textType();
            mixed = !numbers;
        }
    }

    int type() const { return mixed || declared.type == adEmpty ? adVarWChar : declared.type; }

    QVariant stored(const QVariant& value) const {
        if (isNull(value))
            return Variant::null();
        switch (type()) {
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
            return value.toString();
        }
    }

    static SqliteTypeMap::DeclaredType textType() { return {adVarWChar}; }
};

AutomationError noTextForm(const QString& field, QMetaType type) {
    return AutomationError(adErrInvalidArgument,
                           QStringLiteral("The column '%1' holds values of type %2, which a record "
                                          "set cannot hold")
                               .arg(field, QString::fromLatin1(type.name())));
}

} // namespace

SqliteTypeMap::DeclaredType ModelRecords::declaredType(QMetaType valueType) {
    switch (valueType.id()) {
    case QMetaType::Bool:
        return {adBoolean};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return {adInteger};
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

    const int rows = model.rowCount();
    const int columns = model.columnCount();
    QList<QVariantList> values(rows, QVariantList(columns));
    QList<Column> kinds(columns);
    QList<FieldDefinition> fields;
    for (int c = 0; c < columns; ++c) {
        const QString name = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int r = 0; r < rows; ++r) {
            const QVariant value = cellValue(model, r, c);
            if (isNull(value))
                continue;
            kinds[c].take(value);
            if (kinds[c].mixed && !value.canConvert<QString>())
                throw noTextForm(name, value.metaType());
            values[r][c] = value;
        }
        const Column& kind = kinds[c];
        fields.append(SqliteTypeMap::field(name, kind.mixed ? Column::textType() : kind.declared,
                                           true, kind.type()));
    }

    auto set = Recordset::createUnconnected(fields);
    for (QVariantList& row : values) {
        for (int c = 0; c < columns; ++c)
            row[c] = kinds[c].stored(row[c]);
        set->AddNew(row);
    }
    if (rows > 0)
        set->MoveFirst();
    return set;
}

} // namespace cv
