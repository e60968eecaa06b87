// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/OdbcTypeMap.h"

#include <QByteArrayView>
#include <memory>
#include <optional>
#include <vector>

namespace CorvaneVorlan {

class OdbcHandle;
class OdbcProvider;

// The rows of one executed ODBC statement (the driver keeps at most its fetch cache; see
// OdbcProvider). Each value is read as its column's OdbcTypeMap::ValueKind says; texts in UTF-16,
// so that any server encoding arrives whole.
//
// Rows come in blocks of `rowsPerBlock`: every column is bound to an array of that many values
// (column-wise), so that one SQLFetch reads a block and its values are converted straight from
// the arrays. Texts, decimals and byte strings have no length limit the driver can be trusted on
// (psqlODBC gives a text column 8190 characters and an unsized varchar 255, yet sends longer
// values), so they are bound with a modest width; a longer value is read whole with SQLGetData
// after positioning on its row (SQLSetPos), as the values of a row are read when the driver
// cannot read in blocks. Texts the driver does not describe as Unicode (SQL_WCHAR...) stay
// unbound and are read so in every row: an "ANSI" driver cannot give them as UTF-16, and a
// block whose conversion fails cannot be fetched again (see appendText). All that needs
// SQLGetData on any column, bound ones too, in blocks (SQL_GD_ANY_COLUMN, SQL_GD_BOUND,
// SQL_GD_BLOCK); the provider gives a block of 1 to a driver without them, whose rows are then
// read one at a time and value by value.
class OdbcCursor : public Cursor {
public:
    static constexpr int DefaultRowsPerBlock = 256;

    OdbcCursor(std::shared_ptr<OdbcProvider> provider, std::unique_ptr<OdbcHandle> statement,
               int rowsPerBlock = DefaultRowsPerBlock);
    ~OdbcCursor() override;
    OdbcCursor(const OdbcCursor&) = delete;
    OdbcCursor& operator=(const OdbcCursor&) = delete;

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;

private:
    struct Column {
        FieldDefinition field;
        OdbcTypeMap::ValueKind kind;
        bool narrowText = false; // the driver gives no UTF-16 (see appendText)
        bool wideText = false;   // the driver describes the column as Unicode text
        // The column's array in a block: `width` bytes per row, and each row's indicator.
        std::vector<char> values{};
        std::vector<long> indicators{}; // SQLLEN
        long width = 0;                 // 0: not bound
    };

    // Closes the statement once its rows are read (or it has none), so that the provider can
    // end a read-only transaction early.
    void finish();
    // Binds the columns to their arrays; false (nothing bound) when the driver refuses arrays
    // of that many rows.
    bool bindBlock(int rowsPerBlock);
    // Reads the next block; false when there are no rows left.
    bool fetchBlock();
    void appendBlockValue(ValueTable& into, int index, size_t row);
    // Reads a value of a block's row with SQLGetData, positioned on that row.
    void appendRowValue(ValueTable& into, int index, size_t row);
    void appendValue(ValueTable& into, int index);
    void appendText(ValueTable& into, int index);
    // Reads a value of any length as `cType` into buffer_; nullopt for Null. `terminator` is
    // the size of the terminating zero the driver writes (0 for bytes). When `unsupported` is
    // given, a driver that cannot convert to `cType` sets it instead of raising an error.
    std::optional<QByteArrayView> readWhole(int index, short cType, int terminator,
                                            bool* unsupported = nullptr);
    // Reads a fixed-size value; false for Null.
    bool readFixed(int index, short cType, void* value, long long size);

    std::shared_ptr<OdbcProvider> provider_;
    std::unique_ptr<OdbcHandle> statement_; // null once finished
    std::vector<Column> columns_;
    std::vector<char> buffer_;
    // The block: rows fetched into the arrays (SQL_ATTR_ROWS_FETCHED_PTR), their status, and
    // the next to hand out. Without arrays each block is one row read value by value.
    bool bound_ = false;
    unsigned long blockRows_ = 0; // SQLULEN
    size_t nextRow_ = 0;
    size_t positionedRow_ = 0; // the row SQLGetData reads, 1-based; 0: none yet
    std::vector<unsigned short> rowStatus_;
};

} // namespace CorvaneVorlan
