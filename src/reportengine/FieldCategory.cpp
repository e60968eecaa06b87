// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/FieldCategory.h"

namespace CorvaneVorlan {

namespace {

// The category an exact attribute value stands for; "others" for any value not listed.
QString attributeCategory(int attributes) {
    switch (attributes) {
    case 90:  // MayDefer + UnknownUpdatable + Fixed + MayBeNull
    case 118: // MayDefer + Updatable + Fixed + IsNullable + MayBeNull
        return QStringLiteral("number");
    case 102: // MayDefer + Updatable + IsNullable + MayBeNull
    case 106: // MayDefer + UnknownUpdatable + IsNullable + MayBeNull
        return QStringLiteral("text");
    case 122: // MayDefer + UnknownUpdatable + Fixed + IsNullable + MayBeNull
        return QStringLiteral("date");
    case 230: // MayDefer + Updatable + IsNullable + MayBeNull + Long
    case 234: // MayDefer + UnknownUpdatable + IsNullable + MayBeNull + Long
        return QStringLiteral("hyperlink");
    default:
        return QStringLiteral("others");
    }
}

} // namespace

QString FieldCategory(int Attributes, int DataType) {
    QString byAttributes = attributeCategory(Attributes & 0x7FFF);
    switch (DataType) {
    case 16:  // adTinyInt
    case 2:   // adSmallInt
    case 3:   // adInteger
    case 20:  // adBigInt
    case 17:  // adUnsignedTinyInt
    case 18:  // adUnsignedSmallInt
    case 19:  // adUnsignedInt
    case 21:  // adUnsignedBigInt
    case 4:   // adSingle
    case 5:   // adDouble
    case 6:   // adCurrency
    case 14:  // adDecimal
    case 131: // adNumeric
        return QStringLiteral("number");
    case 11: // adBoolean
        return QStringLiteral("boolean");
    case 132: // adUserDefined
    case 12:  // adVariant
    case 72:  // adGUID
    case 128: // adBinary
    case 204: // adVarBinary
    case 205: // adLongVarBinary
        return QStringLiteral("others");
    case 7:   // adDate
    case 133: // adDBDate
    case 134: // adDBTime
    case 135: // adDBTimeStamp
        return QStringLiteral("date");
    case 8:   // adBSTR
    case 129: // adChar
    case 200: // adVarChar
    case 201: // adLongVarChar
    case 130: // adWChar
    case 202: // adVarWChar
        return QStringLiteral("text");
    case 203: // adLongVarWChar: a hyperlink column is a long text with hyperlink attributes
        return byAttributes == QLatin1String("hyperlink") ? byAttributes : QStringLiteral("text");
    default:
        return byAttributes;
    }
}

} // namespace CorvaneVorlan
