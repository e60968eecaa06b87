// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/AutomationError.h"

namespace CorvaneVorlan {

// ADO's numbers, as hosts, scripts and the reporter know them. Only the codes the data layer
// produces or checks are named here.
enum AdoDataType : int {
    adEmpty = 0, // no type yet: the values decide (see SqliteTypeMap)
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

enum AdoFieldAttribute : int {
    adFldUnspecified = -1,
    adFldMayDefer = 0x2,
    adFldUpdatable = 0x4,
    adFldUnknownUpdatable = 0x8,
    adFldFixed = 0x10,
    adFldIsNullable = 0x20,
    adFldMayBeNull = 0x40,
    adFldLong = 0x80,
};

enum AdoCursorType : int { adOpenForwardOnly = 0, adOpenStatic = 3 };
enum AdoLockType : int { adLockReadOnly = 1, adLockOptimistic = 3 };
enum AdoObjectState : int { adStateClosed = 0, adStateOpen = 1 };

// The error numbers ADO raises for the same faults; script hosts test Err.Number against them.
enum AdoError : int {
    adErrInvalidArgument = 3001,
    adErrNoCurrentRecord = 3021,
    adErrIllegalOperation = 3219,
    adErrFeatureNotAvailable = 3251,
    adErrItemNotFound = 3265,
    adErrObjectClosed = 3704,
    adErrObjectOpen = 3705,
    adErrCommand = -2147217900, // 0x80040E14: the provider refused the command text
};

// Facts about ADO type codes that do not depend on the provider.
class AdoTypes {
public:
    AdoTypes() = delete;

    // Bytes of a fixed-length type (its DefinedSize); 0 for texts and binaries.
    static int fixedSize(int type);
    // Long types hold texts or bytes of any length (ADO's adFldLong fields).
    static bool isLong(int type) {
        return type == adLongVarChar || type == adLongVarWChar || type == adLongVarBinary;
    }

    // The error of any use of a closed connection or record set.
    static AutomationError objectClosed();

    // The DefinedSize of a text or binary field declared without a length: the most a long text
    // (characters) or a long binary (bytes) field can hold.
    static constexpr int UnlimitedTextSize = 536870910;
    static constexpr int UnlimitedBinarySize = 1073741823;
};

} // namespace CorvaneVorlan
