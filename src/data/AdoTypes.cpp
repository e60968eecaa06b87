// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/AdoTypes.h"

namespace CorvaneVorlan {

int AdoTypes::fixedSize(int type) {
    switch (type) {
    case adTinyInt:
    case adUnsignedTinyInt:
        return 1;
    case adSmallInt:
    case adUnsignedSmallInt:
    case adBoolean:
        return 2;
    case adInteger:
    case adUnsignedInt:
    case adSingle:
        return 4;
    case adDouble:
    case adCurrency:
    case adDate:
    case adBigInt:
    case adUnsignedBigInt:
        return 8;
    case adDBDate: // DBDATE: year, month, day
    case adDBTime: // DBTIME: hour, minute, second
        return 6;
    case adGUID:
    // Six 2-byte parts make 12 bytes, and the 4-byte fraction brings them to 16.
    case adDBTimeStamp: // DBTIMESTAMP: the above and nanoseconds
        return 16;
    case adNumeric:
        return 19;
    // Zero means no fixed size, as for adVarWChar or adEmpty.
    default:
        return 0;
    }
}

AutomationError AdoTypes::objectClosed() {
    return AutomationError(adErrObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed"));
}

} // namespace CorvaneVorlan
