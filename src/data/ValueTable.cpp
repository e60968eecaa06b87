// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/ValueTable.h"

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/SpillFile.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace CorvaneVorlan {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MsecsPerDay = 86400000;

bool fitsInt(qint64 v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Floor division, so that days before the Julian epoch unpack correctly as well.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Local times are made in the system time zone rather than as Qt::LocalTime: the same instant
// and the same text, but Qt 6.4 re-reads the zone settings (tzset) for every Qt::LocalTime
// conversion, which made each date read cost several microseconds.
const QTimeZone& localZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

QDateTime inLocalZone(QDate date, QTime time) {
    return localZone().isValid() ? QDateTime(date, time, localZone()) : QDateTime(date, time);
}

QDateTime unpackDateTime(quint64 payload) {
    const auto packed = std::bit_cast<qint64>(payload);
    const qint64 day = floorDiv(packed, MsecsPerDay);
    return inLocalZone(QDate::fromJulianDay(day),
                       QTime::fromMSecsSinceStartOfDay(int(packed - day * MsecsPerDay)));
}

// The wall-clock time of a date-time in the local zone.
QDateTime toLocalZone(const QDateTime& dt) {
    return localZone().isValid() ? dt.toTimeZone(localZone()) : dt.toLocalTime();
}

// Whether every wall-clock time of the day `julianDay` shows unchanged in the system zone: no
// change of the zone's offset lies between the day before and the day after (the zone's offset
// and the window are both within a day). Worked out once for each day and thread. With the local
// zone unknown, nothing is taken for granted.
bool regularDay(qint64 julianDay) {
    const QTimeZone& zone = localZone();
    if (!zone.isValid())
        return false;
    if (!zone.hasTransitions())
        return true;
    // Rows in date order ask for the same day many times running.
    thread_local qint64 lastDay = std::numeric_limits<qint64>::min();
    thread_local bool lastRegular = false;
    if (julianDay == lastDay)
        return lastRegular;
    thread_local QHash<qint64, bool> regularDays;
    auto found = regularDays.constFind(julianDay);
    if (found == regularDays.constEnd()) {
        const QDate day = QDate::fromJulianDay(julianDay);
        const QDateTime before(day.addDays(-1), QTime(0, 0), QTimeZone::utc());
        const QDateTime after(day.addDays(2), QTime(0, 0), QTimeZone::utc());
        const QTimeZone::OffsetData next = zone.nextTransition(before);
        found = regularDays.insert(julianDay, !next.atUtc.isValid() || next.atUtc > after);
    }
    lastDay = julianDay;
    lastRegular = *found;
    return lastRegular;
}

} // namespace

ValueTable::ValueTable(int columnCount) : columns_(columnCount) {}

ValueTable::~ValueTable() {
    if (filling_ && filling_->thread.joinable()) {
        filling_->stop = true;
        filling_->thread.join();
    }
}
ValueTable::ValueTable(ValueTable&&) noexcept = default;

void ValueTable::appendBytes(Kind kind, const char* data, qsizetype size) {
    Column& c = next();
    c.kinds.push_back(quint8(kind), *this);
    c.payloads.push_back(c.heap.append(data, size, *this, rows_), *this);
}

PagePrefaulter& ValueTable::pagePrefaulter() {
    if (!pagePrefaulter_)
        pagePrefaulter_ = std::make_unique<PagePrefaulter>();
    return *pagePrefaulter_;
}

void ValueTable::reallocate(Buffer& buffer, size_t bytes) {
    void* moved = std::realloc(buffer.get(), std::max<size_t>(bytes, 1));
    if (!moved)
        throw std::bad_alloc();
    static_cast<void>(buffer.release()); // realloc has freed or kept it: `moved` owns it now
    buffer.reset(static_cast<char*>(moved));
}

template <typename T> void ValueTable::ChunkedArray<T>::makeRoom(ValueTable& table) {
    const size_t ChunkSize = chunkSize();
    if (capacity_ < ChunkSize) { // the first chunk, growing as a small table's would
        capacity_ = std::min(ChunkSize, std::max<size_t>(64, 2 * capacity_));
        if (memory_.empty())
            memory_.emplace_back();
        reallocate(memory_.back(), capacity_ * sizeof(T));
        if (chunks_.empty())
            chunks_.push_back(nullptr);
        chunks_.back() = filling();
        return;
    }
    // The chunk being filled is full: it holds the cells of rows up to the next chunk's first.
    const int lastRow = int(chunks_.size() * ChunkSize - 1);
    if (table.filling_)
        table.filling_->moved = true;
    SpillFile* spill = table.spill_.get();
    const char* stored =
        spill ? spill->store(memory_.back().get(), ChunkSize * sizeof(T), lastRow) : nullptr;
    if (stored) {
        // Its memory, whose pages are all made, takes the next.
        chunks_.back() = reinterpret_cast<const T*>(stored);
    } else {
        memory_.emplace_back();
        reallocate(memory_.back(), ChunkSize * sizeof(T));
        pages_ = {.made = 0};
    }
    chunks_.push_back(filling());
    used_ = 0;
}

template <typename T> void ValueTable::ChunkedArray<T>::prepareFilling(int shift, int rows) {
    shift_ = shift;
    // The list of chunks is read by readers while chunks are added: it must never move.
    chunks_.reserve((size_t(rows) >> shift) + 2);
    memory_.reserve((size_t(rows) >> shift) + 2);
}

template <typename T> void ValueTable::ChunkedArray<T>::clear() {
    if (memory_.empty())
        return;
    Buffer filling = std::move(memory_.back());
    memory_.clear();
    memory_.push_back(std::move(filling));
    chunks_.assign(1, this->filling());
    used_ = 0;
}

quint64 ValueTable::ByteHeap::append(const char* data, qsizetype size, ValueTable& table, int row) {
    const auto length = quint32(size);
    const qsizetype needed = qsizetype(sizeof length) + size;
    Block& block = nextBlock(needed, table, row);
    if (size_t(block.size + needed) > block.pages.made)
        block.pages.reach(block.memory.get(), size_t(block.size + needed), size_t(block.capacity),
                          table);
    if (block.size + needed > block.capacity)
        reallocate(block, std::max({2 * block.capacity, block.size + needed, qsizetype(256)}));
    const qsizetype at = block.size;
    const quint64 place = (quint64(blocks_.size() - 1) << 32) | quint64(at);
    std::memcpy(block.memory.get() + at, &length, sizeof length);
    if (size > 0)
        std::memcpy(block.memory.get() + at + sizeof length, data, size_t(size));
    block.size += needed;
    return place;
}

// The block that takes the next `needed` bytes: the last one while they fit in a block's size.
// A table that keeps its filled blocks in a file writes the full block there and fills the next
// in the same memory.
ValueTable::ByteHeap::Block& ValueTable::ByteHeap::nextBlock(qsizetype needed, ValueTable& table,
                                                             int row) {
    const qsizetype BlockSize = blockSize_;
    if (!blocks_.empty() &&
        (blocks_.back().size + needed <= BlockSize || blocks_.back().size == 0)) {
        if (blocks_.back().size == 0)
            firstRowFilling_ = row;
        return blocks_.back();
    }
    if (blocks_.size() == maxBlocks_)
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("The texts of a column are too large to be read "
                                             "while the report is written"));
    if (table.filling_ && !blocks_.empty())
        table.filling_->moved = true;
    firstRowFilling_ = row;
    Block next;
    if (!blocks_.empty()) {
        // Only a table that outgrew its first block is known to be large enough to fill more,
        // and has the pages of the next made ahead.
        next.pages = {.made = 0};
        Block& full = blocks_.back();
        // Its memory may be moved or reused: the window asked for in it is made first.
        full.pages.settle(table);
        SpillFile* spill = table.spill_.get();
        // Its bytes belong to rows up to this one, the row of the bytes to come included.
        if (const char* stored =
                spill ? spill->store(full.data, size_t(full.size), row) : nullptr) {
            full.data = stored;
            next.memory = std::move(full.memory);
            next.capacity = full.capacity;
            next.pages = {.made = size_t(full.size)}; // the pages written
            full.capacity = full.size;
        }
    }
    blocks_.push_back(std::move(next));
    Block& block = blocks_.back();
    if (blocks_.size() > 1 && block.capacity < std::max(BlockSize, needed))
        reallocate(block, std::max(BlockSize, needed));
    block.data = block.memory.get();
    return block;
}

void ValueTable::PagesAhead::reach(char* block, size_t end, size_t capacity, ValueTable& table) {
    settle(table);
    if (end > made) {
        const size_t upTo = std::min(capacity, std::max(end, made + MadeAhead));
        PagePrefaulter::makePages(block + made, upTo - made);
        made = upTo;
    }
    if (made < capacity) {
        const size_t window = std::min(MadeAhead, capacity - made);
        ahead = table.pagePrefaulter().request(block + made, window);
        requested = made + window;
    }
}

void ValueTable::PagesAhead::settle(ValueTable& table) {
    if (requested > made) {
        table.pagePrefaulter().await(ahead);
        made = requested;
    }
}

void ValueTable::ByteHeap::reallocate(Block& block, qsizetype capacity) {
    ValueTable::reallocate(block.memory, size_t(capacity));
    block.data = block.memory.get();
    block.capacity = capacity;
}

QByteArrayView ValueTable::ByteHeap::at(quint64 place) const {
    const char* start = blocks_[size_t(place >> 32)].data + qsizetype(place & 0xFFFFFFFFu);
    quint32 length = 0;
    std::memcpy(&length, start, sizeof length);
    return QByteArrayView(start + sizeof length, qsizetype(length));
}

// Keeps the memory of the block being filled for the next rows.
void ValueTable::ByteHeap::prepareFilling(qsizetype blockSize) {
    blockSize_ = blockSize;
    // Readers look blocks up in the list while blocks are added: it must never move. Untouched,
    // its reserve costs address space only.
    maxBlocks_ = size_t(1) << 16;
    blocks_.reserve(maxBlocks_);
}

void ValueTable::ByteHeap::clear() {
    firstRowFilling_ = INT_MAX;
    if (blocks_.empty())
        return;
    Block filling = std::move(blocks_.back());
    blocks_.clear();
    filling.size = 0;
    blocks_.push_back(std::move(filling));
}

void ValueTable::ByteHeap::squeeze(ValueTable& table) {
    if (blocks_.empty() || blocks_.back().size == blocks_.back().capacity)
        return;
    blocks_.back().pages.settle(table);
    reallocate(blocks_.back(), blocks_.back().size);
}

bool ValueTable::isInteger(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

void ValueTable::append(const QVariant& value) {
    if (!value.isValid() || Variant::isNull(value) || Variant::isMissing(value))
        return appendNull();
    if (isInteger(value.metaType()))
        return appendInteger(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return appendBoolean(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return appendReal(value.toDouble());
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        return appendText(utf8.constData(), utf8.size());
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return appendBlob(bytes.constData(), bytes.size());
    }
    case QMetaType::QDateTime: {
        const QDateTime local = toLocalZone(value.toDateTime());
        if (local.isValid())
            return appendDateTime(local.date().toJulianDay(), local.time().msecsSinceStartOfDay());
        break;
    }
    default:
        break;
    }
    Column& c = next();
    c.kinds.push_back(quint8(Kind::Other), *this);
    c.payloads.push_back(quint64(c.others.size()), *this);
    if (filling_) {
        const std::lock_guard lock(filling_->othersMutex);
        c.others.append(value);
    } else {
        c.others.append(value);
    }
}

void ValueTable::appendDecimalText(QByteArrayView text) {
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const bool fractionIsZero = point >= 0 && std::all_of(text.begin() + point + 1, text.end(),
                                                          [](char c) { return c == '0'; });
    if (point < 0 || fractionIsZero) {
        bool ok = false;
        const qint64 v = whole.toLongLong(&ok);
        if (ok)
            return appendInteger(v);
    }
    appendReal(text.toDouble());
}

void ValueTable::endRow() {
    Q_ASSERT(nextColumn_ == columnCount());
    nextColumn_ = 0;
    ++rows_;
    if (filling_ && filling_->moved)
        publish();
}

void ValueTable::fill(int rows, std::function<void(ValueTable&)> fill, int rowsPerBlock) {
    Q_ASSERT(rows_ == 0 && !filling_ && rowsPerBlock > 0 &&
             (rowsPerBlock & (rowsPerBlock - 1)) == 0);
    filling_ = std::make_unique<Filling>();
    filling_->expected = rows;
    const int shift = std::countr_zero(unsigned(rowsPerBlock));
    // About a block of each column's texts for each block of rows (texts of 16 bytes).
    const qsizetype heapBlock = std::max<qsizetype>(256, qsizetype(rowsPerBlock) * 16);
    for (Column& c : columns_) {
        c.kinds.prepareFilling(shift, rows);
        c.payloads.prepareFilling(shift, rows);
        c.heap.prepareFilling(heapBlock);
    }
    filling_->thread = std::thread([this, fill = std::move(fill)]() mutable {
        QString failure;
        try {
            fill(*this);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            if (failure.isEmpty())
                failure = u"The rows could not be read"_s;
        }
        fill = nullptr; // the provider's cursor goes with the filling
        endFilling(failure);
    });
}

// The rows whose cells all lie in blocks the filling has left: a column's chunks before the one
// being filled, and its texts before the text block being filled.
void ValueTable::publish() {
    filling_->moved = false;
    int stable = rows_;
    for (const Column& c : columns_)
        stable =
            std::min({stable, c.kinds.leftRows(), c.payloads.leftRows(), c.heap.firstRowFilling()});
    if (stable <= filling_->filled.load(std::memory_order_relaxed))
        return;
    filling_->filled.store(stable, std::memory_order_seq_cst);
    if (filling_->waiting.load(std::memory_order_seq_cst) > 0) {
        { const std::lock_guard lock(filling_->mutex); }
        filling_->wake.notify_all();
    }
}

void ValueTable::endFilling(const QString& failure) {
    QString why = failure;
    if (why.isEmpty() && filling_->stop.load())
        why = u"The reading of the rows was stopped"_s;
    else if (why.isEmpty() && rows_ != filling_->expected)
        why = u"%1 rows were read where %2 were counted: the data changed while the report "
              u"read it"_s.arg(rows_)
                  .arg(filling_->expected);
    {
        const std::lock_guard lock(filling_->mutex);
        filling_->ended = true;
        filling_->failure = why;
        // Nothing is written any more: every row appended is whole and stays where it is.
        filling_->filled.store(rows_, std::memory_order_seq_cst);
    }
    filling_->wake.notify_all();
}

void ValueTable::awaitRow(int row) const {
    std::unique_lock lock(filling_->mutex);
    filling_->waiting.fetch_add(1, std::memory_order_seq_cst);
    filling_->wake.wait(lock, [&] {
        return row < filling_->filled.load(std::memory_order_seq_cst) || filling_->ended;
    });
    filling_->waiting.fetch_sub(1, std::memory_order_seq_cst);
    if (row < filling_->filled.load(std::memory_order_acquire))
        return;
    throw AutomationError(AutomationError::DataSourceError,
                          u"Row %1 of %2 could not be read: %3"_s.arg(row + 1)
                              .arg(filling_->expected)
                              .arg(filling_->failure));
}

bool ValueTable::stopRequested() const {
    return filling_ && filling_->stop.load(std::memory_order_relaxed);
}

QString ValueTable::awaitFilled() const {
    if (!filling_)
        return {};
    std::unique_lock lock(filling_->mutex);
    filling_->wake.wait(lock, [&] { return filling_->ended; });
    return filling_->failure;
}

void ValueTable::clear() {
    for (Column& c : columns_) {
        c.kinds.clear();
        c.payloads.clear();
        c.heap.clear();
        c.others.clear();
    }
    rows_ = 0;
    nextColumn_ = 0;
}

void ValueTable::appendRow(const ValueTable& source, int row) {
    source.checkRow(row);
    for (const Column& from : source.columns_) {
        const Kind k = Kind(from.kinds[row]);
        const quint64 payload = from.payloads[row];
        if (k == Kind::Text || k == Kind::Blob) {
            const QByteArrayView b = from.heap.at(payload);
            appendBytes(k, b.data(), b.size());
        } else if (k == Kind::Other) {
            append(source.value(int(&from - source.columns_.data()), row));
        } else {
            appendCell(k, payload);
        }
    }
    endRow();
}

void ValueTable::appendRowValues(const ValueTable& source, int row) {
    source.checkRow(row);
    for (int column = 0; column < source.columnCount(); ++column) {
        const Column& from = source.columns_[size_t(column)];
        const Kind k = Kind(from.kinds[row]);
        const quint64 payload = from.payloads[row];
        switch (k) {
        case Kind::Text:
        case Kind::Blob: {
            const QByteArrayView bytes = from.heap.at(payload);
            // A text goes through QString as a value, which replaces what is not UTF-8.
            if (k == Kind::Blob || bytes.isValidUtf8())
                appendBytes(k, bytes.data(), bytes.size());
            else
                append(source.value(column, row));
            break;
        }
        case Kind::DateTime:
            // A value is the time the clock shows, which on such a day may be another one.
            if (regularDay(floorDiv(std::bit_cast<qint64>(payload), MsecsPerDay)))
                appendCell(k, payload);
            else
                append(source.value(column, row));
            break;
        case Kind::Other:
            append(source.value(column, row));
            break;
        default:
            appendCell(k, payload);
            break;
        }
    }
    endRow();
}

ValueTable::CellView ValueTable::cell(int column, int row) const {
    checkRow(row);
    const Column& c = columns_[column];
    const quint64 payload = c.payloads[row];
    CellView cell;
    switch (Kind(c.kinds[row])) {
    case Kind::Null:
        cell.type = CellView::Type::Null;
        break;
    case Kind::Integer:
        cell.type = CellView::Type::Integer;
        cell.integer = std::bit_cast<qint64>(payload);
        break;
    case Kind::Real:
        cell.type = CellView::Type::Real;
        cell.real = std::bit_cast<double>(payload);
        break;
    case Kind::Boolean:
        cell.type = CellView::Type::Boolean;
        cell.integer = payload != 0;
        break;
    case Kind::DateTime: {
        cell.type = CellView::Type::DateTime;
        const auto packed = std::bit_cast<qint64>(payload);
        cell.julianDay = floorDiv(packed, MsecsPerDay);
        cell.msecsOfDay = int(packed - cell.julianDay * MsecsPerDay);
        if (!regularDay(cell.julianDay)) {
            const QDateTime shown = unpackDateTime(payload);
            cell.julianDay = shown.date().toJulianDay();
            cell.msecsOfDay = shown.time().msecsSinceStartOfDay();
        }
        break;
    }
    case Kind::Text:
        cell.type = CellView::Type::Text;
        cell.utf8 = c.heap.at(payload);
        break;
    case Kind::Blob:
    case Kind::Other:
        break;
    }
    return cell;
}

QVariant ValueTable::value(int column, int row) const {
    checkRow(row);
    const Column& c = columns_[column];
    const quint64 payload = c.payloads[row];
    switch (Kind(c.kinds[row])) {
    case Kind::Null:
        return Variant::null();
    case Kind::Integer: {
        const auto v = std::bit_cast<qint64>(payload);
        return fitsInt(v) ? QVariant(int(v)) : QVariant(v);
    }
    case Kind::Real:
        return std::bit_cast<double>(payload);
    case Kind::Boolean:
        return payload != 0;
    case Kind::DateTime:
        return unpackDateTime(payload);
    case Kind::Text:
        return QString::fromUtf8(c.heap.at(payload));
    case Kind::Blob:
        return c.heap.at(payload).toByteArray();
    case Kind::Other:
        if (filling_) {
            const std::lock_guard lock(filling_->othersMutex);
            return c.others[qsizetype(payload)];
        }
        return c.others[qsizetype(payload)];
    }
    return {};
}

void ValueTable::squeeze() {
    for (Column& c : columns_)
        c.heap.squeeze(*this);
}

bool ValueTable::keepFilledBlocksInFile() {
    if (!spill_)
        spill_ = SpillFile::create();
    return spill_ != nullptr;
}

void ValueTable::releaseRowsBefore(int row) const {
    // Of a table being filled, only rows filled: the others are yet to be read by someone.
    if (spill_)
        spill_->releaseBefore(filling_ ? std::min(row, filling_->filled.load()) : row);
}

} // namespace CorvaneVorlan
