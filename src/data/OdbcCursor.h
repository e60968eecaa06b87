// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/OdbcTypeMap.h"

#include <QByteArrayView>
#include <memory>
#include <mutex>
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
//
// Some values cost the drivers more in the C type that holds them than as text, and `reading`
// binds them as text (SQL_C_CHAR) to be converted here:
// - texts, when the session's character set is UTF-8 (the provider asks the server): MariaDB's
//   driver opens a character set conversion (iconv) for every value it gives as UTF-16, which
//   takes half of its reading; psqlODBC converts twice, to count and to copy. Bound texts are
//   then taken as UTF-8; a longer one is still read whole as UTF-16.
// - doubles, for psqlODBC, which compares every one with "NaN" and the infinities before strtod.
//   Only decimal forms are taken ("-12", "0.25", "1e-07"); any other text (NaN, Infinity, a
//   decimal comma of the process's locale, out of range) is read again from its row as
//   SQL_C_DOUBLE, so that every value is the driver's own.
// Dates, times and integers stay in their C types: psqlODBC parses every date (sscanf) whatever
// it is read as and then prints it again for SQL_C_CHAR, and MariaDB's driver prints the binary
// values of its results, so their text costs both drivers more.
class OdbcCursor : public Cursor {
public:
    static constexpr int DefaultRowsPerBlock = 256;
    // Which values of a block are bound as text (see above; false: in their C types), and how
    // blocks are fetched.
    struct Reading {
        bool utf8Texts;
        bool realsAsText;
        // Blocks are fetched by the number of their first row (the statement's cursor is
        // static), and a value read from its row fetches the block again from that row instead
        // of positioning on it: MariaDB's driver reads the block's first row whatever row
        // SQLSetPos chose, and its next SQLFetch then skips rows or ends.
        bool fetchByNumber;
        // The driver has read the whole result when the statement has run (MariaDB's with a
        // static cursor), and SQLRowCount gives its rows: countInSameRead counts them.
        bool wholeResults;
    };

    OdbcCursor(std::shared_ptr<OdbcProvider> provider, std::unique_ptr<OdbcHandle> statement,
               int rowsPerBlock = DefaultRowsPerBlock, Reading reading = {});
    ~OdbcCursor() override;
    OdbcCursor(const OdbcCursor&) = delete;
    OdbcCursor& operator=(const OdbcCursor&) = delete;

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;
    // Every field is the driver's description of its column (OdbcTypeMap), never its values.
    bool fieldsKnownBeforeRows() const override { return true; }
    // The rows of a result the driver holds whole (Reading::wholeResults), which are those it
    // gives, whatever the server does meanwhile; -1 for other drivers (psqlODBC reads through a
    // server cursor, whose rows are not known until they are read). A cursor counted is read on
    // another thread from then on: its calls into the driver hold the connection
    // (OdbcProvider::holdConnection) while they run, so that the connection serves its other
    // users between them.
    qint64 countInSameRead() override;

private:
    struct Column {
        FieldDefinition field;
        OdbcTypeMap::ValueKind kind;
        bool narrowText = false; // the driver gives no UTF-16 (see appendText)
        bool wideText = false;   // the driver describes the column as Unicode text
        bool utf8Text = false;   // bound as SQL_C_CHAR, in UTF-8
        bool realAsText = false; // bound as SQL_C_CHAR and converted here
        // The column's array in a block: `width` bytes per row, and each row's indicator.
        std::vector<char> values{};
        std::vector<long> indicators{}; // SQLLEN
        long width = 0;                 // 0: not bound
    };

    // Closes the statement once its rows are read (or it has none), so that the provider can
    // end a read-only transaction early.
    void finish();
    // finish() with the connection held already.
    void closeStatement();
    // Holds the connection for the calls into the driver of this fetch (see countInSameRead).
    void holdConnection();
    // Binds the columns to their arrays; false (nothing bound) when the driver refuses arrays
    // of that many rows.
    bool bindBlock(int rowsPerBlock);
    // Reads the next block; false when there are no rows left.
    bool fetchBlock();
    // Fails as a value would when read alone if a row of the block could not be converted;
    // false for an empty block.
    bool checkBlockRows();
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
    Reading reading_;
    // The block: rows fetched into the arrays (SQL_ATTR_ROWS_FETCHED_PTR), their status, and
    // the next to hand out. Without arrays each block is one row read value by value.
    bool bound_ = false;
    unsigned long blockRows_ = 0; // SQLULEN
    size_t nextRow_ = 0;
    unsigned long long rowsBefore_ = 0; // the rows of the blocks before this one
    size_t row_ = 0;                    // the row of the block being read
    bool refetched_ = false;            // the block was fetched again from one of its rows
    size_t positionedRow_ = 0;          // the row SQLGetData reads, 1-based; 0: none yet
    std::vector<unsigned short> rowStatus_;
    bool readElsewhere_ = false; // counted: read on another thread
    std::unique_lock<std::mutex> held_;
};

} // namespace CorvaneVorlan
