// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/AdoTypes.h"

#include <QString>

namespace CorvaneVorlan {

// What a record set knows of one of its fields, apart from its value.
struct FieldDefinition {
    QString name;
    int type = adEmpty;                // ADO data type code
    int attributes = adFldUnspecified; // ADO attribute flags
    int definedSize = 0;               // characters for texts, bytes otherwise

    bool operator==(const FieldDefinition&) const = default;
};

} // namespace CorvaneVorlan
