// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The category word of a record-set field, from its ADO attribute flags and ADO data type:
// "number", "text", "date", "hyperlink", "boolean" or "others". The report form offers only
// "number" fields for summing; the section writer makes link cells only in "hyperlink" fields.
//
// The type decides for every type it knows; the attributes decide for the rest and tell a
// hyperlink from a text among long texts (adLongVarWChar). Attributes are recognised by their
// whole value, the values Jet-style providers report (see SqliteTypeMap); bits from 15 up
// (adFldKeyColumn 0x8000 and higher) are ignored, so a key column is classed like any other.
QString FieldCategory(int Attributes, int DataType);

} // namespace CorvaneVorlan
