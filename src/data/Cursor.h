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

    // Whether fields() is final before the rows are read: no field's type waits for values.
    virtual bool fieldsKnownBeforeRows() const { return false; }
    // The rows of the whole result, the rows fetched included, counted in the same read the rows
    // come from (the same snapshot of the data), for a cursor that has fetched at least one row
    // and is not at its end; -1 when that cannot be known cheaply and consistently. The cursor
    // may then be read on another thread, one at a time.
    virtual qint64 countInSameRead() { return -1; }
};

} // namespace CorvaneVorlan
