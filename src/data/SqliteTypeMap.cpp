// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteTypeMap.h"

#include <QHash>

namespace CorvaneVorlan {

namespace {

// Turns the type text a SQLite column was declared with into the type, size and attribute flags of
// an ADO field. The text is first looked up by its name in a fixed table, with any number in
// parentheses read as a size. The outcome then goes into the field's construction, where the type
// of a stored value stands in for an unlisted declaration. Nothing is kept between calls but the
// table, built on first use.
struct Listed {
    int type;
    bool hyperlink;
};

// Keys must be upper case, as the lookup folds the declared name to upper case and matches it
// whole.
const QHash<QByteArray, Listed>& listedTypes() {
    static const QHash<QByteArray, Listed> types{
        {"INTEGER", {adInteger, false}},
        {"INT", {adInteger, false}},
        {"LONG", {adInteger, false}},
        {"COUNTER", {adInteger, false}},
        {"BIGINT", {adBigInt, false}},
        {"SMALLINT", {adSmallInt, false}},
        {"TINYINT", {adUnsignedTinyInt, false}},
        {"BYTE", {adUnsignedTinyInt, false}},
        {"REAL", {adDouble, false}},
        {"DOUBLE", {adDouble, false}},
        {"FLOAT", {adDouble, false}},
        {"SINGLE", {adSingle, false}},
        {"CURRENCY", {adCurrency, false}},
        {"MONEY", {adCurrency, false}},
        {"NUMERIC", {adNumeric, false}},
        {"DECIMAL", {adNumeric, false}},
        {"BOOLEAN", {adBoolean, false}},
        {"BIT", {adBoolean, false}},
        {"YESNO", {adBoolean, false}},
        {"DATE", {adDate, false}},
        {"DATETIME", {adDate, false}},
        {"TIMESTAMP", {adDate, false}},
        {"TIME", {adDate, false}},
        {"TEXT", {adVarWChar, false}},
        {"VARCHAR", {adVarWChar, false}},
        {"CHAR", {adVarWChar, false}},
        {"NVARCHAR", {adVarWChar, false}},
        {"STRING", {adVarWChar, false}},
        {"MEMO", {adLongVarWChar, false}},
        {"LONGTEXT", {adLongVarWChar, false}},
        {"CLOB", {adLongVarWChar, false}},
        {"HYPERLINK", {adLongVarWChar, true}},
        {"BLOB", {adLongVarBinary, false}},
        {"BINARY", {adLongVarBinary, false}},
        {"OLEOBJECT", {adLongVarBinary, false}},
        {"GUID", {adGUID, false}},
        {"UUID", {adGUID, false}},
    };
    return types;
}

// The leading number of a type's parameters; 0 when it is larger than any field's size. The
// bound is checked before each digit is added, so no number of digits overflows.
int declaredSize(QByteArrayView parameters) {
    int size = 0;
    for (const char c : parameters.trimmed()) {
        // Stops at the closing parenthesis or a comma: "10,2)" gives 10, and "max)" gives 0.
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        if (size > (AdoTypes::UnlimitedBinarySize - digit) / 10)
            return 0;
        size = size * 10 + digit;
    }
    return size;
}

// A type's fixed size wins over a declared number. A declared 0, which also stands for none or too
// large, gives the unlimited size.
int definedSize(int type, int declared) {
    if (const int fixed = AdoTypes::fixedSize(type))
        return fixed;
    if (declared > 0)
        return declared;
    return type == adLongVarBinary ? AdoTypes::UnlimitedBinarySize : AdoTypes::UnlimitedTextSize;
}

} // namespace

SqliteTypeMap::DeclaredType SqliteTypeMap::declared(QByteArrayView declaration) {
    const qsizetype open = declaration.indexOf('(');
    // For "varchar (50)" the part before the parenthesis is trimmed to "VARCHAR", and "50)" is
    // left for declaredSize.
    const QByteArray name =
        declaration.first(open < 0 ? declaration.size() : open).trimmed().toByteArray().toUpper();
    const auto it = listedTypes().constFind(name);
    if (it == listedTypes().cend())
        return {};
    return {it->type, it->hyperlink, open < 0 ? 0 : declaredSize(declaration.sliced(open + 1))};
}

int SqliteTypeMap::attributes(int type, bool hyperlink, bool fromTable) {
    // Dates come before the fixed-size test because their flags do not depend on fromTable: 2 + 8
    // + 16 + 32 + 64 = 122.
    if (type == adDate)
        return adFldMayDefer | adFldUnknownUpdatable | adFldFixed | adFldIsNullable |
               adFldMayBeNull;
    const int base =
        adFldMayDefer | adFldMayBeNull | (fromTable ? adFldUpdatable : adFldUnknownUpdatable);
    // From a table this adds up to 2 + 64 + 4 + 16 + 32 = 118; otherwise IsNullable is left out,
    // giving 2 + 64 + 8 + 16 = 90.
    if (AdoTypes::fixedSize(type))
        return base | adFldFixed | (fromTable ? adFldIsNullable : 0);
    // MEMO shares its type with HYPERLINK, so only the flag tells them apart: MEMO gets no
    // adFldLong.
    if (hyperlink || type == adLongVarBinary)
        return base | adFldIsNullable | adFldLong;
    return base | adFldIsNullable;
}

FieldDefinition SqliteTypeMap::field(const QString& name, const DeclaredType& declared,
                                     bool fromTable, int valueType) {
    // An unlisted "FOO(20)" arrives from declared() with size 0, so a text value type gets the
    // unlimited size, not 20.
    const int type = declared.type != adEmpty ? declared.type : valueType;
    const bool hyperlink = declared.type != adEmpty && declared.hyperlink;
    return {name, type, attributes(type, hyperlink, fromTable), definedSize(type, declared.size)};
}

} // namespace CorvaneVorlan
