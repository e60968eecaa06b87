// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/FieldDefinition.h"

namespace CorvaneVorlan {

// How a result column of an ODBC driver appears as an ADO field: the type code, defined size
// and attributes an ADO host gets for the same column through ODBC, so that the reporter's
// FieldCategory classes server columns as it classes Jet's. Also how each value is read.
//
// Attributes: Fixed for fixed-length types (numbers, dates, GUIDs, CHAR and BINARY of a given
// length); Long for long texts and binaries; IsNullable and MayBeNull unless the driver says
// the column has no Nulls; Updatable or UnknownUpdatable as the driver says
// (SQL_DESC_UPDATABLE; neither for a read-only column). No column is MayDefer: a row's values
// are all read when the row is fetched. (So a nullable long text from a table is 228, which
// FieldCategory classes as text, as Jet's memos; only Jet's hyperlinks carry MayDefer.)
class OdbcTypeMap {
public:
    OdbcTypeMap() = delete;

    // How values of a column are read from the driver and kept.
    enum class ValueKind {
        Integer,   // as a 64-bit integer
        Boolean,   // True or False
        Real,      // as a double
        Single,    // as the double of its shortest decimal text, so that the REAL 0.1 is
                   // 0.1, as hosts show singles, not 0.100000001490116
        Numeric,   // exact decimals as their text: integers when whole and within 64 bits,
                   // doubles otherwise (the rounding ADO's Decimal avoids; reports show 15
                   // significant digits either way)
        Date,      // date-times at midnight
        Time,      // date-times on 1899-12-30, the zero date hosts show as the time alone
        Timestamp, // date-times to the millisecond
        Guid,      // texts "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", as ADO gives GUIDs
        Binary,    // byte strings
        Text,      // texts, read as UTF-16 and kept as UTF-8
    };

    // What the driver tells of a column (SQLDescribeCol, SQLColAttribute).
    struct Column {
        short sqlType = 0;       // SQL_INTEGER, SQL_WVARCHAR, ...
        quint64 size = 0;        // characters for texts, bytes for binaries; 0 when unknown
        short nullable = 2;      // SQL_NO_NULLS 0, SQL_NULLABLE 1, SQL_NULLABLE_UNKNOWN 2
        long long updatable = 2; // SQL_ATTR_READONLY 0, _WRITE 1, _READWRITE_UNKNOWN 2
        bool isUnsigned = false; // SQL_DESC_UNSIGNED
    };

    struct Mapping {
        int adoType;
        ValueKind kind;
    };

    // The ADO type and value kind of an SQL type; any type not listed (intervals, drivers' own
    // types) is read as text, adVarWChar.
    static Mapping mapping(short sqlType, bool isUnsigned);
    static FieldDefinition field(const QString& name, const Column& column);
};

} // namespace CorvaneVorlan
