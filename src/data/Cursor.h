// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/FieldDefinition.h"

#include <QList>

namespace CorvaneVorlan {

class ValueTable;

// The rows a provider gives for one command, read forward once. A static record set reads
// them all into one table; a forward-only one reads one row at a time.
class Cursor {
public:
    virtual ~Cursor() = default;

    virtual int columnCount() const = 0;
    // Appends the next row to `into` (a table of columnCount() columns); false when there is
    // none left. Throws AutomationError when the provider fails.
    virtual bool fetch(ValueTable& into) = 0;
    // The fields of the result. Where the values decide a field's type, this is settled by the
    // rows fetched so far.
    virtual QList<FieldDefinition> fields() const = 0;
};

} // namespace CorvaneVorlan
