// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/FieldDefinition.h"

#include <QByteArrayView>

namespace CorvaneVorlan {

// How a SQLite result column appears as an ADO field. SQLite only keeps the type a column was
// declared with; the names below are those users write in their CREATE TABLE statements,
// including the Access names (MEMO, YESNO, HYPERLINK, OLEOBJECT) of databases moved from Jet.
// The attributes are the ones the Jet provider reported for such columns, because the
// reporter's FieldCategory recognises fields by these exact values:
// fixed-length types 118 (Updatable | IsNullable) when the column comes straight from a table and
// 90 (UnknownUpdatable) otherwise; dates always 122; texts 102 / 106; HYPERLINK columns and
// binaries, which are long fields, 230 / 234. (MayDefer and MayBeNull are always set.)
class SqliteTypeMap {
public:
    SqliteTypeMap() = delete;

    struct DeclaredType {
        int type = adEmpty; // adEmpty: no declared type, or one not listed
        bool hyperlink = false;
        int size = 0; // the first number in parentheses, 0 when there is none
    };

    // Reads a declared type, ignoring letter case, surrounding blanks and parameters:
    // "varchar(50)" is adVarWChar of size 50.
    static DeclaredType declared(QByteArrayView declaration);

    // The field of a column. A column without a listed declared type takes `valueType`, the type
    // of its first non-null value (adInteger, adDouble, adVarWChar or adLongVarBinary; text when
    // all its values are Null).
    static FieldDefinition field(const QString& name, const DeclaredType& declared, bool fromTable,
                                 int valueType);

    static int attributes(int type, bool hyperlink, bool fromTable);
};

} // namespace CorvaneVorlan
