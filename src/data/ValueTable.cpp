#include "data/ValueTable.h"

#include "automation/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace cv {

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

ValueTable::Column& ValueTable::next() {
    Q_ASSERT(nextColumn_ < columnCount());
    return columns_[nextColumn_++];
}

void ValueTable::appendCell(Kind kind, quint64 payload) {
    Column& c = next();
    c.kinds.push_back(quint8(kind));
    c.payloads.push_back(payload);
}

void ValueTable::appendBytes(Kind kind, const char* data, qsizetype size) {
    Column& c = next();
    c.kinds.push_back(quint8(kind));
    c.payloads.push_back(c.heap.append(data, size));
}

void ValueTable::makePages(const void* from, size_t bytes) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(from) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(from) + bytes) & ~(page - 1);
    // Older kernels refuse the advice; the pages are then made as they are written.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

quint64 ValueTable::ByteHeap::append(const char* data, qsizetype size) {
    constexpr qsizetype BlockSize = 1 << 20;
    const auto length = quint32(size);
    const qsizetype needed = qsizetype(sizeof length) + size;
    if (blocks_.empty() || (blocks_.back().size + needed > BlockSize && blocks_.back().size > 0)) {
        blocks_.emplace_back();
        // Only a table that outgrew its first block is known to be large enough to fill more.
        if (blocks_.size() > 1)
            reallocate(blocks_.back(), std::max(BlockSize, needed));
    }
    Block& block = blocks_.back();
    if (blocks_.size() > 1 && block.size + needed > block.made && block.made < block.capacity) {
        const qsizetype window = qMin(qsizetype(MadeAhead), block.capacity - block.made);
        makePages(block.bytes.get() + block.made, size_t(window));
        block.made += window;
    }
    if (block.size + needed > block.capacity)
        reallocate(block, std::max({2 * block.capacity, block.size + needed, qsizetype(256)}));
    const qsizetype at = block.size;
    const quint64 place = (quint64(blocks_.size() - 1) << 32) | quint64(at);
    std::memcpy(block.bytes.get() + at, &length, sizeof length);
    if (size > 0)
        std::memcpy(block.bytes.get() + at + sizeof length, data, size_t(size));
    block.size += needed;
    return place;
}

void ValueTable::ByteHeap::reallocate(Block& block, qsizetype capacity) {
    char* bytes = static_cast<char*>(
        std::realloc(block.bytes.get(), size_t(std::max<qsizetype>(capacity, 1))));
    if (!bytes)
        throw std::bad_alloc();
    block.bytes.release();
    block.bytes.reset(bytes);
    block.capacity = capacity;
}

QByteArrayView ValueTable::ByteHeap::at(quint64 place) const {
    const char* start = blocks_[size_t(place >> 32)].bytes.get() + qsizetype(place & 0xFFFFFFFFu);
    quint32 length = 0;
    std::memcpy(&length, start, sizeof length);
    return QByteArrayView(start + sizeof length, qsizetype(length));
}

void ValueTable::ByteHeap::clear() {
    blocks_.resize(std::min<size_t>(blocks_.size(), 1));
    if (!blocks_.empty())
        blocks_.front().size = 0;
}

void ValueTable::ByteHeap::squeeze() {
    if (!blocks_.empty() && blocks_.back().size < blocks_.back().capacity)
        reallocate(blocks_.back(), blocks_.back().size);
}

void ValueTable::appendNull() {
    appendCell(Kind::Null, 0);
}

void ValueTable::appendInteger(qint64 value) {
    appendCell(Kind::Integer, std::bit_cast<quint64>(value));
}

void ValueTable::appendReal(double value) {
    appendCell(Kind::Real, std::bit_cast<quint64>(value));
}

void ValueTable::appendBoolean(bool value) {
    appendCell(Kind::Boolean, value ? 1 : 0);
}

void ValueTable::appendDateTime(qint64 julianDay, int msecsOfDay) {
    appendCell(Kind::DateTime, std::bit_cast<quint64>(julianDay * MsecsPerDay + msecsOfDay));
}

void ValueTable::appendText(const char* utf8, qsizetype size) {
    appendBytes(Kind::Text, utf8, size);
}

void ValueTable::appendBlob(const char* bytes, qsizetype size) {
    appendBytes(Kind::Blob, bytes, size);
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
    c.kinds.push_back(quint8(Kind::Other));
    c.payloads.push_back(quint64(c.others.size()));
    c.others.append(value);
}

void ValueTable::endRow() {
    Q_ASSERT(nextColumn_ == columnCount());
    nextColumn_ = 0;
    ++rows_;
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
    for (const Column& from : source.columns_) {
        const Kind k = Kind(from.kinds[row]);
        const quint64 payload = from.payloads[row];
        if (k == Kind::Text || k == Kind::Blob) {
            const QByteArrayView b = from.heap.at(payload);
            appendBytes(k, b.data(), b.size());
        } else if (k == Kind::Other) {
            append(from.others[qsizetype(payload)]);
        } else {
            appendCell(k, payload);
        }
    }
    endRow();
}

ValueTable::CellView ValueTable::cell(int column, int row) const {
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
        return c.others[qsizetype(payload)];
    }
    return {};
}

void ValueTable::squeeze() {
    for (Column& c : columns_)
        c.heap.squeeze();
}

} // namespace cv
