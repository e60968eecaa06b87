// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/PagePrefaulter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CorvaneVorlan {

class SpillFile;

// The rows of a record set, kept compactly column by column so that a million rows cost little
// more than their database file: per cell a one-byte kind and an eight-byte payload; texts (as
// UTF-8) and byte strings live in a heap per column.
// Record sets share a table read-only through a shared pointer (pages, sections and clones
// of a report all look at the rows of one table); only a sole owner appends to it.
//
// A table may instead be filled by a thread of its own while others read it (fill): readers of
// a row not yet filled wait for it. A row is handed to readers only once every cell of it lies
// in a block the filling has left (kept in memory or in the spill file, never moved or written
// again), so readers and the filling thread never touch the same bytes, and no block is
// squeezed, moved or reused while a reader may look at it.
class ValueTable {
public:
    explicit ValueTable(int columnCount);
    ~ValueTable();
    ValueTable(ValueTable&&) noexcept;
    ValueTable& operator=(ValueTable&&) = delete;

    int columnCount() const { return int(columns_.size()); }
    // The rows appended; for a table being filled, read only on its filling thread.
    int rowCount() const { return rows_; }

    // Fills the empty table on a thread of its own with `fill`, which appends exactly `rows`
    // rows; `rowsPerBlock` (a power of two) is how many rows readers are handed at a time.
    // `fill` throws (anything derived from std::exception) when the rows cannot be read, and
    // should end early once stopRequested() (a table destroyed while it is filled). A table being
    // filled is read through cell(), value() and the rows of appendRow/appendRowValues from other
    // threads; its filling thread alone appends.
    static constexpr int RowsPerFilledBlock = 4096;
    void fill(int rows, std::function<void(ValueTable&)> fill,
              int rowsPerBlock = RowsPerFilledBlock);
    bool filledByThread() const { return filling_ != nullptr; }
    bool stopRequested() const;
    // Waits until the filling has ended: why it did not fill every row, empty when it did (and
    // for a table that is not filled so).
    QString awaitFilled() const;

    // A row is appended one cell per column, in column order, then closed by endRow().
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    // An exact decimal as a data source's text ("-12.50"): an integer when it is whole and fits
    // 64 bits, a double otherwise (how the providers read NUMERIC and DECIMAL columns).
    void appendDecimalText(QByteArrayView text);
    void appendBoolean(bool value);
    // A wall-clock time without zone: the day as a Julian day number (as QDate counts them)
    // and the milliseconds since its midnight.
    void appendDateTime(qint64 julianDay, int msecsOfDay);
    void appendText(const char* utf8, qsizetype size);
    void appendBlob(const char* bytes, qsizetype size);
    // Any value: Empty and Null give Null; integers, doubles, Booleans, texts, byte arrays and
    // date-times (kept as local wall-clock times) get their compact form; anything else is
    // kept as it is.
    void append(const QVariant& value);
    // The types append() keeps as integers: QVariant's integer types but qulonglong, which is
    // kept as it is.
    static bool isInteger(QMetaType type);
    void endRow();
    // Empties the table, keeping its capacity (a forward-only record set refills it per row).
    void clear();

    // Appends row `row` of `source` (same column count) as it is stored there.
    void appendRow(const ValueTable& source, int row);
    // Appends row `row` of `source` (same column count) as appending each of its values
    // (append(source.value(column, row))) does, without making the QVariants: cells are copied
    // as they are stored, but for a text that is not valid UTF-8 and a wall-clock time on a day
    // the local clock changes, which take the way through the value.
    void appendRowValues(const ValueTable& source, int row);

    // The value with its natural type: Variant::null(), int (qint64 beyond 32 bits), double,
    // bool, QDateTime (in the system time zone), QString, QByteArray, or the value kept as it
    // was given.
    QVariant value(int column, int row) const;

    // A cell read without making a QVariant, for readers that go through every cell of a large
    // set once (report writing): the same value as value() gives, in its stored form.
    struct CellView {
        enum class Type { Null, Integer, Real, Boolean, DateTime, Text, Other };
        Type type = Type::Other; // Other: byte strings and values kept as given; read value()
        qint64 integer = 0;      // Integer; Boolean as 0 or 1
        double real = 0;
        // DateTime: the date and time that value().toDateTime() shows. A wall-clock time that
        // the system zone skips (a change to summer time) shows moved on, as there.
        qint64 julianDay = 0;
        int msecsOfDay = 0;
        QByteArrayView utf8; // Text
    };
    CellView cell(int column, int row) const;

    // Gives back the spare capacity of the text heaps once a table is complete.
    void squeeze();

    // From now on, blocks of rows the table has filled go to a temporary file (SpillFile)
    // instead of staying in memory: a table of any length then takes about the memory of the
    // blocks it is filling and of those read last. False, with the table keeping its rows in
    // memory, when no such file can be made.
    bool keepFilledBlocksInFile();
    // Gives back the memory of rows before `row` kept in the file; they are read from it again
    // if they are visited once more. Safe while other threads read the table.
    void releaseRowsBefore(int row) const;

private:
    // The state of a table filled by a thread of its own (fill).
    struct Filling {
        int expected = 0;
        // Rows readers may read: every cell of them lies in a block the filling has left.
        alignas(64) std::atomic<int> filled{0};
        std::atomic<int> waiting{0};
        std::atomic<bool> stop{false};
        std::mutex mutex;
        std::condition_variable wake;
        bool ended = false; // under mutex
        QString failure;    // under mutex, once ended
        alignas(64) bool moved =
            false;              // filling thread: a block was left since the last publication
        std::mutex othersMutex; // the columns' `others`, which move as they grow
        std::thread thread;
    };
    // Waits until row `row` is filled; throws AutomationError when the filling ended before it.
    void awaitRow(int row) const;
    void checkRow(int row) const {
        if (filling_ && row >= filling_->filled.load(std::memory_order_acquire))
            awaitRow(row);
    }
    // The filling thread, after each row: hands readers the rows whose blocks it has left.
    void publish();
    void endFilling(const QString& failure);

    enum class Kind : quint8 { Null, Integer, Real, Boolean, DateTime, Text, Blob, Other };

    // The pages of a large block are made a window of MadeAhead bytes at a time: the window
    // after the one being filled is asked of a PagePrefaulter, whose thread makes it meanwhile, so
    // that a table holds at most a window of pages it does not use and its thread rarely meets a
    // new page. A table's first block, and a small table's only one, grows as usual instead.
    static constexpr size_t MadeAhead = size_t(32) * 1024;
    PagePrefaulter& pagePrefaulter();

    // How far the pages of a block being filled are made: `made` bytes from its start, and up to
    // `requested` asked of the page maker. A block that is not made ahead counts as made whole.
    struct PagesAhead {
        size_t made = SIZE_MAX;
        size_t requested = 0;
        PagePrefaulter::Ticket ahead = 0;
        // Makes the pages of the first `end` bytes of `block` (`capacity` bytes): the window
        // asked for before, then any rest at once; then asks for the next window.
        void reach(char* block, size_t end, size_t capacity, ValueTable& table);
        // Waits for the window asked for: before the block moves or its filling ends.
        void settle(ValueTable& table);
    };

    // Raw storage filled by copying into it, so nothing is initialised first; held with malloc
    // so that growing or squeezing a large block moves its pages rather than its bytes
    // (realloc).
    struct Free {
        void operator()(void* bytes) const { std::free(bytes); }
    };
    using Buffer = std::unique_ptr<char, Free>;
    static void reallocate(Buffer& buffer, size_t bytes);

    // Cells are kept in chunks of 65536 that never move once full, so that loading a large
    // result copies nothing and leaves no freed blocks behind; a small table holds one small
    // chunk that grows as usual. A table that keeps its filled blocks in a file writes each full
    // chunk there and fills the next in the same memory.
    template <typename T> class ChunkedArray {
    public:
        void push_back(T value, ValueTable& table) {
            if (used_ == capacity_)
                makeRoom(table);
            if ((used_ + 1) * sizeof(T) > pages_.made)
                pages_.reach(memory_.back().get(), (used_ + 1) * sizeof(T), chunkSize() * sizeof(T),
                             table);
            filling()[used_++] = value;
        }
        T operator[](int i) const {
            return chunks_[size_t(i) >> shift_][size_t(i) & (chunkSize() - 1)];
        }
        // Keeps the memory of the chunk being filled for the next rows.
        void clear();
        // For a table being filled: chunks of 2^shift cells, their list reserved for `rows`.
        void prepareFilling(int shift, int rows);
        // The rows of the chunks left: readers may read them.
        int leftRows() const { return chunks_.empty() ? 0 : int((chunks_.size() - 1) << shift_); }

    private:
        size_t chunkSize() const { return size_t(1) << shift_; }
        T* filling() const { return reinterpret_cast<T*>(memory_.back().get()); }
        void makeRoom(ValueTable& table);

        // What readers look at, on a cache line apart from what appending changes, so that the
        // rows of a table being filled are read without the filling thread's writes pulling
        // that line away from every reader.
        std::vector<const T*> chunks_; // where each chunk is read, the one being filled last
        int shift_ = 16;
        alignas(64) size_t used_ = 0; // cells of the chunk being filled
        size_t capacity_ = 0;
        std::vector<Buffer> memory_; // the chunks kept in memory, the one being filled last
        PagesAhead pages_;           // of the chunk being filled
    };

    // Texts and byte strings, each stored as its length (4 bytes) and its bytes, in blocks of
    // about a megabyte; a place is the block number (high 32 bits) and the offset in it.
    class ByteHeap {
    public:
        // `row` is the row of the table the bytes belong to.
        quint64 append(const char* data, qsizetype size, ValueTable& table, int row);
        QByteArrayView at(quint64 place) const;
        void clear();
        void squeeze(ValueTable& table);
        // For a table being filled: blocks of `blockSize` bytes, whose list never moves.
        void prepareFilling(qsizetype blockSize);
        // The first row with bytes in the block being filled; INT_MAX when there is none.
        int firstRowFilling() const { return firstRowFilling_; }

    private:
        struct alignas(64) Block {      // a line of its own: readers read `data` of the others
            const char* data = nullptr; // where the block is read: its memory, or the file
            Buffer memory;              // none once the block is in the file
            qsizetype size = 0;
            qsizetype capacity = 0;
            PagesAhead pages;
        };
        static void reallocate(Block& block, qsizetype capacity);
        Block& nextBlock(qsizetype needed, ValueTable& table, int row);

        std::vector<Block> blocks_;
        qsizetype blockSize_ = 1 << 20;
        size_t maxBlocks_ = SIZE_MAX; // a table being filled reserves its list of blocks
        int firstRowFilling_ = INT_MAX;
    };

    struct Column {
        ChunkedArray<quint8> kinds;
        ChunkedArray<quint64> payloads; // the number's bits, the heap place or the others index
        ByteHeap heap;
        QList<QVariant> others;
    };

    // Inline, with the appends of numbers and texts below: a report's reading thread appends
    // every cell of the set, and a call for each layer cost more than the cell's own work.
    Column& next() {
        Q_ASSERT(nextColumn_ < columnCount());
        return columns_[size_t(nextColumn_++)];
    }
    void appendCell(Kind kind, quint64 payload) {
        Column& c = next();
        c.kinds.push_back(quint8(kind), *this);
        c.payloads.push_back(payload, *this);
    }
    void appendBytes(Kind kind, const char* data, qsizetype size);

    std::vector<Column> columns_;
    std::unique_ptr<SpillFile> spill_;
    std::unique_ptr<Filling> filling_;
    // Changed with every cell appended: apart from what readers look at.
    alignas(64) int rows_ = 0;
    int nextColumn_ = 0;
    // Last, so that it stops before the blocks it makes pages of are freed.
    std::unique_ptr<PagePrefaulter> pagePrefaulter_;
};

inline void ValueTable::appendNull() {
    appendCell(Kind::Null, 0);
}

inline void ValueTable::appendInteger(qint64 value) {
    appendCell(Kind::Integer, std::bit_cast<quint64>(value));
}

inline void ValueTable::appendReal(double value) {
    appendCell(Kind::Real, std::bit_cast<quint64>(value));
}

inline void ValueTable::appendBoolean(bool value) {
    appendCell(Kind::Boolean, value ? 1 : 0);
}

inline void ValueTable::appendDateTime(qint64 julianDay, int msecsOfDay) {
    // The milliseconds since the start of Julian day 0.
    appendCell(Kind::DateTime, std::bit_cast<quint64>(julianDay * 86400000 + msecsOfDay));
}

inline void ValueTable::appendText(const char* utf8, qsizetype size) {
    appendBytes(Kind::Text, utf8, size);
}

inline void ValueTable::appendBlob(const char* bytes, qsizetype size) {
    appendBytes(Kind::Blob, bytes, size);
}

} // namespace CorvaneVorlan
