// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/Recordset.h"

#include "automation/AutomationError.h"
#include "data/Connection.h"
#include "data/Cursor.h"
#include "data/Field.h"
#include "data/FieldCollection.h"
#include "data/ValueTable.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// These ids tie the member table in typeInfo to the switch in invokeMember. Reading and writing
// Bookmark share one id and are told apart by the member's kind.
enum : int {
    DispFields,
    DispRecordCount,
    DispEOF,
    DispBOF,
    DispMoveFirst,
    DispMoveNext,
    DispMovePrevious,
    DispMoveLast,
    DispBookmark,
    DispCursorType,
    DispLockType,
    DispClone,
    DispRequery,
    DispAddNew,
    DispUpdate,
    DispClose,
    DispState,
    DispActiveConnection,
    DispOpen,
};

AutomationError noCurrentRecord() {
    return AutomationError(adErrNoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has "
                                          "been deleted. Requested operation requires a current "
                                          "record."));
}

AutomationError notAvailable(const QString& what) {
    return AutomationError(adErrFeatureNotAvailable, what);
}

AutomationError invalidArgument(const QString& what) {
    return AutomationError(adErrInvalidArgument, what);
}

AutomationError forwardOnly() {
    return AutomationError(adErrFeatureNotAvailable,
                           QStringLiteral("A forward-only record set cannot move back, keep "
                                          "bookmarks or be cloned"));
}

// Unspecified attributes become what an unconnected set does with its fields.
QList<FieldDefinition> withAttributes(QList<FieldDefinition> fields) {
    // A field that came with any attributes keeps exactly those. The list was taken by value, so
    // the caller's definitions do not change.
    for (FieldDefinition& f : fields)
        if (f.attributes == adFldUnspecified)
            f.attributes = adFldUpdatable | adFldIsNullable | adFldMayBeNull |
                           (AdoTypes::fixedSize(f.type) ? adFldFixed : 0) |
                           (AdoTypes::isLong(f.type) ? adFldLong : 0);
    return fields;
}

// ADO's AddNew takes one field and one value, or an array of each.
QVariantList asList(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList{v};
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

std::shared_ptr<Recordset> Recordset::open(std::shared_ptr<Connection> connection,
                                           const QString& source, int cursorType) {
    std::shared_ptr<Recordset> rs = createClosed();
    rs->Open(source, std::move(connection), cursorType);
    return rs;
}

std::shared_ptr<Recordset> Recordset::openForwardOnly(std::unique_ptr<Cursor> cursor) {
    // The cursor type has to be set before load, which decides by it whether to read one row or
    // all of them. No connection is stored, so Requery on such a set is refused.
    std::shared_ptr<Recordset> rs(new Recordset);
    rs->cursorType_ = adOpenForwardOnly;
    rs->lockType_ = adLockReadOnly;
    rs->load(std::move(cursor));
    return rs;
}

std::shared_ptr<Recordset> Recordset::createClosed() {
    return std::shared_ptr<Recordset>(new Recordset);
}

void Recordset::Open(const QString& source, std::shared_ptr<Connection> connection,
                     int cursorType) {
    if (!connection)
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("The record set has no connection to open it on"));
    // Only two kinds of set exist here: a keyset (1) or dynamic (2) request becomes a static set,
    // and an unspecified type (-1) becomes forward-only.
    cursorType_ = cursorType <= adOpenForwardOnly ? adOpenForwardOnly : adOpenStatic;
    lockType_ = adLockReadOnly;
    source_ = source;
    load(connection->openCursor(source));
    // Moved only after the cursor was opened through it, because the move empties the parameter.
    // When opening or reading throws, the set keeps the connection it had.
    connection_ = std::move(connection);
}

// ADO's Open: the connection may be given as an open Connection or as a connection text.
void Recordset::openFromDispatch(const QVariant& source, const QVariant& activeConnection,
                                 const QVariant& cursorType) {
    std::shared_ptr<Connection> connection =
        std::dynamic_pointer_cast<Connection>(Variant::toObject(activeConnection));
    // A text is taken as connection text only when the argument is neither an object nor missing.
    // An object of another class therefore leaves the connection null, and Open reports that there
    // is none.
    if (!connection && !Variant::isObject(activeConnection) &&
        !Variant::isMissing(activeConnection))
        connection = Connection::open(Variant::text(activeConnection));
    Open(Variant::text(source), std::move(connection),
         Variant::isMissing(cursorType) ? adOpenForwardOnly : cursorType.toInt());
}

std::shared_ptr<Recordset> Recordset::createUnconnected(const QList<FieldDefinition>& fields,
                                                        RowStorage storage) {
    std::shared_ptr<Recordset> rs(new Recordset);
    rs->fields_ = withAttributes(fields);
    rs->table_ = std::make_shared<ValueTable>(int(fields.size()));
    // Without a file for them, the rows stay in memory.
    if (storage == RowStorage::FileForFilledRows)
        rs->table_->keepFilledBlocksInFile();
    // Open even with an empty field list, unlike a set loaded from a cursor, which is open only
    // when it has fields.
    rs->open_ = true;
    return rs;
}

namespace {

AutomationError moreRowsThanCounted(int rows) {
    return AutomationError(AutomationError::DataSourceError,
                           QStringLiteral("More rows were read than the %1 counted: the data "
                                          "changed while the report read it")
                               .arg(rows));
}

// Fills `table` on a thread of its own with the `rows` rows counted: `first`'s row, then those of
// `cursor`, which goes to that thread alone (it reads the cursor and lets it go). `byValues`
// appends them as a copy of a set adds records (ValueTable::appendRowValues), otherwise as they
// are read. One row more than counted is enough to know that the count was wrong; fewer are
// found when the filling ends.
void fillFrom(ValueTable& table, std::shared_ptr<ValueTable> first, std::shared_ptr<Cursor> cursor,
              int rows, bool byValues, int rowsPerBlock) {
    // The lambda owns both the first row and the cursor, so neither depends on the set or on the
    // caller's variables while the thread runs. The first row is appended without a check, which
    // relies on `rows` being at least 1.
    table.fill(
        rows,
        [first = std::move(first), cursor = std::move(cursor), rows, byValues](ValueTable& into) {
            if (byValues)
                into.appendRowValues(*first, 0);
            else
                into.appendRow(*first, 0);
            // Holds a single row that is not yet known to belong in the table.
            ValueTable next(cursor->columnCount());
            while (!into.stopRequested()) {
                // While rows are still expected they are read straight into the table. With 3 rows
                // counted, the first is copied, two are fetched here, and the fetch after them
                // goes to `next`, where it should find the end.
                if (!byValues && into.rowCount() < rows) {
                    if (!cursor->fetch(into))
                        return;
                    continue;
                }
                next.clear();
                if (!cursor->fetch(next))
                    return;
                // Checked before appending, so a surplus row never enters the table and its size
                // never exceeds the count already given to the users of the set.
                if (into.rowCount() == rows)
                    throw moreRowsThanCounted(rows);
                into.appendRowValues(next, 0);
            }
        },
        rowsPerBlock);
}

// The rows a cursor that has fetched its first row counts in the same read; 0 when it cannot
// be read while it is used.
int countForFilling(Cursor& cursor) {
    // The set takes its field definitions before the remaining rows are read, so a cursor that
    // learns them from the rows cannot be read on another thread.
    if (!cursor.fieldsKnownBeforeRows())
        return 0;
    const qint64 counted = cursor.countInSameRead();
    // Counts and positions in a record set are ints. A count of 3,000,000,000, or a negative one
    // for a failed count, gives 0, and the callers then do without the thread.
    return counted >= 1 && counted <= std::numeric_limits<int>::max() ? int(counted) : 0;
}

} // namespace

std::shared_ptr<Recordset> Recordset::streamedCopy(Recordset& source, int rowsPerBlock) {
    // Only a forward-only set still standing on its first record qualifies, since rows it has
    // passed are gone and could not be copied. On nullptr the source stays open for the caller to
    // read in the usual way; on success it is closed.
    if (source.cursorType_ != adOpenForwardOnly || !source.open_ || !source.cursor_ ||
        source.moved_ || source.added_ || source.count_ != 1)
        return nullptr;
    const int rows = countForFilling(*source.cursor_);
    if (rows == 0)
        return nullptr;
    // The definitions are copied first because closing the source clears them.
    auto copy = createUnconnected(source.copyFieldDefinitions(), RowStorage::FileForFilledRows);
    // The count is set before the rows arrive, so RecordCount and Eof give their final answers
    // while the thread is still filling the table.
    copy->count_ = rows;
    copy->position_ = 0;
    // The first row was read when the source opened; the others come from its cursor.
    std::shared_ptr<ValueTable> first = std::move(source.table_);
    // Table and cursor are both taken out of the source before Close, which would otherwise
    // release them.
    std::shared_ptr<Cursor> cursor = std::move(source.cursor_);
    source.Close();
    fillFrom(*copy->table_, std::move(first), std::move(cursor), rows, true, rowsPerBlock);
    return copy;
}

std::shared_ptr<Recordset> Recordset::openReadWhileUsed(std::shared_ptr<Connection> connection,
                                                        const QString& source, int rowsPerBlock) {
    if (!connection)
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("The record set has no connection to open it on"));
    std::shared_ptr<Recordset> rs = readWhileUsed(connection->openCursor(source), rowsPerBlock);
    // Source and connection are kept for Requery. That goes through load, which reads a static set
    // in full before it returns, so a requeried set is no longer filled by a thread.
    rs->source_ = source;
    rs->connection_ = std::move(connection);
    return rs;
}

std::shared_ptr<Recordset> Recordset::readWhileUsed(std::unique_ptr<Cursor> cursor,
                                                    int rowsPerBlock) {
    std::shared_ptr<Recordset> rs = createClosed();
    rs->cursorType_ = adOpenStatic;
    rs->lockType_ = adLockReadOnly;
    // The first row is fetched on the calling thread, because a cursor is asked for its count only
    // after that. An empty result skips counting altogether.
    auto first = std::make_shared<ValueTable>(cursor->columnCount());
    const bool any = cursor->fetch(*first);
    const int rows = any ? countForFilling(*cursor) : 0;
    // Zero means either no rows or rows that cannot be counted. `any` tells them apart, so that a
    // cursor already at its end is not fetched from again.
    if (rows == 0) {
        // Read in full, as a static set opens.
        while (any && cursor->fetch(*first)) {
        }
        first->squeeze();
        rs->fields_ = cursor->fields();
        rs->table_ = std::move(first);
        // Read through the set's own pointer, as `first` is empty after the move above.
        rs->count_ = rs->table_->rowCount();
    } else {
        // Everything needed from the cursor is taken here, before it is handed to the filling
        // thread.
        rs->fields_ = cursor->fields();
        rs->table_ = std::make_shared<ValueTable>(cursor->columnCount());
        rs->count_ = rows;
        fillFrom(*rs->table_, std::move(first), std::move(cursor), rows, false, rowsPerBlock);
    }
    rs->anyRows_ = rs->count_ > 0;
    // A command that returns no columns leaves the set closed, as it does in load.
    rs->open_ = !rs->fields_.isEmpty();
    return rs;
}

QString Recordset::awaitRecords() const {
    // An empty text means that no failure is known, and is also the answer of a closed set, which
    // has no table.
    return table_ ? table_->awaitFilled() : QString();
}

// Reads into new state first, so that a failing read leaves the set as it was.
void Recordset::load(std::unique_ptr<Cursor> cursor) {
    // A forward-only set reads just its first row here and keeps the cursor for the others; a
    // static one reads every row and lets the cursor go.
    auto table = std::make_shared<ValueTable>(cursor->columnCount());
    const bool forward = cursorType_ == adOpenForwardOnly;
    if (forward) {
        cursor->fetch(*table);
    } else {
        while (cursor->fetch(*table)) {
        }
        table->squeeze();
    }
    // Asked for after fetching, because some cursors know their fields only once rows have been
    // read.
    fields_ = cursor->fields();
    // The new definitions come from the cursor and have not been through withAttributes, so
    // copyRecords must prepare them again.
    copiedFields_ = false;
    cursor_ = forward ? std::move(cursor) : nullptr;
    table_ = std::move(table);
    count_ = table_->rowCount();
    anyRows_ = count_ > 0;
    first_ = 0;
    position_ = 0;
    moved_ = false;
    added_.reset();
    open_ = !fields_.isEmpty();
}

// A forward-only set keeps one row in its table and stays at position 0. Its count is 1 on a
// record and 0 after the last, which is what makes Eof true.
void Recordset::fetchNext() {
    // At the end (EOF) should the provider fail half-way through a row.
    count_ = 0;
    table_->clear();
    count_ = cursor_->fetch(*table_) ? 1 : 0;
}

void Recordset::requireOpen() const {
    if (!open_)
        throw AdoTypes::objectClosed();
}

void Recordset::requireScrollable() const {
    requireOpen();
    if (cursorType_ == adOpenForwardOnly)
        throw forwardOnly();
}

void Recordset::checkField(int index) const {
    requireOpen();
    // Also turns the -1 of fieldIndex, for a name that is not there, into ADO's error for an
    // unknown item.
    if (index < 0 || index >= fields_.size())
        throw AutomationError(adErrItemNotFound,
                              QStringLiteral("Item cannot be found in the collection "
                                             "corresponding to the requested name or ordinal."));
}

bool Recordset::isEmpty() const {
    // The count of a forward-only set drops to 0 at its end, so whether it ever had a row is
    // remembered separately. Without that, Bof would become true after the last record.
    return cursorType_ == adOpenForwardOnly ? !anyRows_ : count_ == 0;
}

// Gives a row of the table, not a position in the set: a set that starts at table row 10 and
// stands at position 2 gives 12. A record being added has no row yet and counts as no current
// record.
int Recordset::currentRow() const {
    if (added_ || Eof() || Bof())
        throw noCurrentRecord();
    return first_ + position_;
}

QList<FieldDefinition> Recordset::copyFieldDefinitions() const {
    requireOpen();
    QList<FieldDefinition> result;
    result.reserve(fields_.size());
    // Attributes are left unspecified on purpose, so that withAttributes works them out anew for
    // the copy instead of carrying over those of the data source.
    for (const FieldDefinition& f : fields_)
        result.append({f.name, f.type, adFldUnspecified, f.definedSize});
    return result;
}

// No row is copied: the new set is a window on the same table. Starts add up, so records from 3 of
// a set that begins at row 10 begin at row 13. The caller still has to set the fields, and ownRows
// separates the sets before either one adds a record.
std::shared_ptr<Recordset> Recordset::sharingRows(int first, int count) const {
    std::shared_ptr<Recordset> rs(new Recordset);
    rs->table_ = table_;
    rs->first_ = first_ + first;
    rs->count_ = count;
    rs->open_ = true;
    return rs;
}

std::shared_ptr<Recordset> Recordset::copyRecords(int first, int count) const {
    requireScrollable();
    // Written as a subtraction so that large arguments cannot overflow. With 5 records, first 3
    // and count 2 pass (3 > 3 is false), while count 3 is refused (3 > 2). A count of 0 just after
    // the last record is allowed.
    if (first < 0 || count < 0 || first > count_ - count)
        throw invalidArgument(QStringLiteral("Records %1 to %2 are outside the record set")
                                  .arg(first)
                                  .arg(qint64(first) + count - 1));
    auto rs = sharingRows(first, count);
    // A copy of a copy (a report's section of its page) shares the definitions instead of
    // making them again, once for every five records.
    rs->fields_ = copiedFields_ ? fields_ : withAttributes(copyFieldDefinitions());
    rs->copiedFields_ = true;
    return rs;
}

std::shared_ptr<Recordset> Recordset::Clone() const {
    requireScrollable();
    auto rs = sharingRows(0, count_);
    rs->fields_ = fields_;
    // With connection and source the clone can requery on its own. It then loads a table of its
    // own, and the rows of the original stay as they are.
    rs->connection_ = connection_;
    rs->source_ = source_;
    rs->cursorType_ = cursorType_;
    rs->lockType_ = lockType_;
    return rs;
}

int Recordset::fieldCount() const {
    requireOpen();
    return int(fields_.size());
}

const FieldDefinition& Recordset::fieldDefinition(int index) const {
    checkField(index);
    return fields_[index];
}

int Recordset::fieldIndex(const QString& name) const {
    requireOpen();
    // Names compare without regard to case, and of several fields with the same name the first one
    // wins.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::itemIndex(const QVariant& nameOrPosition) const {
    // A string is looked up as a name even when it holds digits: "2" means the field called 2, not
    // the third field.
    const int index = nameOrPosition.typeId() == QMetaType::QString
                          ? fieldIndex(nameOrPosition.toString())
                          : coerceArgument(nameOrPosition, VarType::Long).toInt();
    checkField(index);
    return index;
}

QVariant Recordset::value(int index) const {
    checkField(index);
    // While a record is being added its pending values are read, not those of the record the set
    // stood on before.
    if (added_)
        return (*added_)[index];
    return table_->value(index, currentRow());
}

ValueTable::CellView Recordset::cell(int index) const {
    checkField(index);
    // Pending values are not in the table, so there is no cell to show; value gives them instead.
    if (added_)
        return {};
    return table_->cell(index, currentRow());
}

QVariant Recordset::value(const QString& name) const {
    return value(itemIndex(name));
}

void Recordset::setValue(int index, const QVariant& value) {
    checkField(index);
    if (!added_)
        throw notAvailable(lockType_ == adLockReadOnly
                               ? QStringLiteral("Current Recordset does not support updating")
                               : QStringLiteral("Only a record being added can be changed"));
    (*added_)[index] = value;
}

std::shared_ptr<FieldCollection> Recordset::Fields() {
    requireOpen();
    // shared_from_this needs the set to be owned by a shared_ptr, which is why the factories here
    // create it as one.
    return std::make_shared<FieldCollection>(
        std::static_pointer_cast<Recordset>(shared_from_this()));
}

bool Recordset::Eof() const {
    requireOpen();
    // A set is at neither end while a record is being added. An empty set is at both, since
    // position 0 is not below a count of 0 and Bof asks isEmpty.
    return !added_ && position_ >= count_;
}

bool Recordset::Bof() const {
    requireOpen();
    return !added_ && (position_ < 0 || isEmpty());
}

void Recordset::MoveFirst() {
    requireOpen();
    saveAdded();
    if (isEmpty())
        throw noCurrentRecord();
    // On a forward-only set this succeeds only as long as MoveNext has not been called, when the
    // first row is still the one held.
    if (cursorType_ == adOpenForwardOnly) {
        if (moved_)
            throw forwardOnly();
        return;
    }
    position_ = 0;
}

void Recordset::MoveNext() {
    requireOpen();
    saveAdded();
    if (Eof())
        throw noCurrentRecord();
    if (cursorType_ == adOpenForwardOnly) {
        // Set before fetching, so that a failed fetch counts as a move too: the first row has been
        // cleared by then, and MoveFirst must not claim to be on it.
        moved_ = true;
        fetchNext();
        return;
    }
    // May step to the count itself, which is EOF. From BOF (-1) it arrives at the first record.
    ++position_;
}

void Recordset::MovePrevious() {
    requireScrollable();
    saveAdded();
    if (Bof())
        throw noCurrentRecord();
    // From EOF this lands on the last record, and from the first record it goes to -1, which is
    // BOF.
    --position_;
}

void Recordset::MoveLast() {
    requireScrollable();
    saveAdded();
    if (isEmpty())
        throw noCurrentRecord();
    position_ = count_ - 1;
}

int Recordset::RecordCount() const {
    requireOpen();
    // ADO's value for a count that is not known: a forward-only set holds one row at a time.
    return cursorType_ == adOpenForwardOnly ? -1 : count_;
}

QVariant Recordset::Bookmark() const {
    requireScrollable();
    // Counted from 1 within the set, not within the table. A set starting at table row 10 and
    // standing on row 12 gives 3.
    return double(currentRow() - first_ + 1);
}

void Recordset::setBookmark(const QVariant& bookmark) {
    requireScrollable();
    saveAdded();
    bool ok = false;
    const double d = bookmark.toDouble(&ok);
    // Fractions and anything outside 1 to the count are refused before the conversion to int. NaN
    // passes both range tests but fails the last one, as it is unequal to itself. The pending
    // record was saved first, so its number is already valid.
    if (!ok || d < 1 || d > count_ || d != std::floor(d))
        throw invalidArgument(QStringLiteral("The bookmark is invalid"));
    position_ = int(d) - 1;
}

int Recordset::CursorType() const {
    requireOpen();
    return cursorType_;
}

int Recordset::LockType() const {
    requireOpen();
    return lockType_;
}

int Recordset::State() const {
    return open_ ? adStateOpen : adStateClosed;
}

void Recordset::Requery() {
    requireOpen();
    // A connection that has been closed since counts as not connected, so the rows held are kept
    // and the call fails here.
    if (!isConnected())
        throw AutomationError(adErrIllegalOperation,
                              QStringLiteral("Requery needs a record set connected to a data "
                                             "source"));
    load(connection_->openCursor(source_));
}

void Recordset::AddNew() {
    beginAdding();
    // Every field starts as Null, so one that is never set is saved as Null. Nothing reaches the
    // table before saveAdded.
    added_ = QVariantList(fields_.size(), Variant::null());
}

// What every added record asks first: an open set that may be updated, the record being added
// before saved.
void Recordset::beginAdding() {
    requireOpen();
    if (lockType_ == adLockReadOnly)
        throw notAvailable(QStringLiteral("Current Recordset does not support updating"));
    saveAdded();
}

void Recordset::AddNew(const QVariantList& values) {
    requireOpen();
    // The values are copied into a list with one entry per field, so more of them would be written
    // past its end. Fewer are fine: 2 values for 4 fields leave the last two Null. The record is
    // saved at once, without waiting for Update.
    if (values.size() > fields_.size())
        throw invalidArgument(QStringLiteral("More values than fields"));
    AddNew();
    std::copy(values.cbegin(), values.cend(), added_->begin());
    saveAdded();
}

void Recordset::addNewByName(const QVariant& fieldList, const QVariant& values) {
    if (Variant::isMissing(values))
        throw invalidArgument(QStringLiteral("AddNew with fields needs their values"));
    const QVariantList names = asList(fieldList);
    const QVariantList given = asList(values);
    if (names.size() != given.size())
        throw invalidArgument(QStringLiteral("AddNew needs one value per field"));
    // The whole row is put together before AddNew is called, so an unknown field name throws
    // without starting a record. When a field is named twice, its later value stays.
    QVariantList row(fields_.size(), Variant::null());
    for (int i = 0; i < names.size(); ++i)
        row[itemIndex(names[i])] = given[i];
    AddNew(row);
}

void Recordset::Update() {
    requireOpen();
    // Does nothing when no record is being added.
    saveAdded();
}

void Recordset::saveAdded() {
    if (!added_)
        return;
    // Must come before the first append, which would otherwise add to a table that clones and
    // copies also read. If it throws, the record stays pending.
    ownRows();
    // Values go in by field order, one per column, and endRow completes the row. This relies on
    // the pending list having exactly one value per field.
    for (const QVariant& v : *added_)
        table_->append(v);
    table_->endRow();
    added_.reset();
    // The new record becomes the current one: with 3 records before, the position becomes 3 and
    // the count 4.
    position_ = count_++;
}

// Rows shared with a clone or a copy, or only part of the table, are copied out before the set
// adds to them.
void Recordset::ownRows() {
    // Rows still being read are another thread's to append to: the set takes a copy of them
    // once they are read.
    const bool streamed = table_->filledByThread();
    if (streamed) {
        const QString failure = table_->awaitFilled();
        if (!failure.isEmpty())
            throw AutomationError(AutomationError::DataSourceError, failure);
    }
    // The last test finds a set that covers only part of its table: 5 records from row 10 of 100
    // end at 15, not 100, and an appended row would not follow them. The new table is not told to
    // use a file, so its rows are in memory.
    if (streamed || table_.use_count() > 1 || first_ + count_ != table_->rowCount()) {
        auto own = std::make_shared<ValueTable>(int(fields_.size()));
        for (int row = first_; row < first_ + count_; ++row)
            own->appendRow(*table_, row);
        table_ = std::move(own);
        // The position counts from the start of the set, so it stays right when the set's first
        // row moves to 0.
        first_ = 0;
    }
}

void Recordset::addRecordOf(const Recordset& source) {
    if (source.fieldCount() != fieldCount())
        throw invalidArgument(QStringLiteral("The record has another number of fields"));
    // Asked for before anything changes here, so that a source without a current record leaves
    // this set as it was.
    const int row = source.currentRow();
    beginAdding();
    ownRows();
    // Goes straight into the table without a pending record, so there is nothing left for Update
    // to save.
    table_->appendRowValues(*source.table_, row);
    position_ = count_++;
}

void Recordset::releaseRecordsBefore(int record) const {
    // The record counts from the start of this set and is converted to a row of the table, which
    // clones and copies may share.
    if (table_)
        table_->releaseRowsBefore(first_ + record);
}

void Recordset::Close() {
    // Closing twice is an error. Clones and copies keep their rows, because only this set's share
    // of the table is given up.
    requireOpen();
    open_ = false;
    table_.reset();
    cursor_.reset();
    added_.reset();
    fields_.clear();
    count_ = 0;
}

bool Recordset::isConnected() const {
    return open_ && connection_ && connection_->State() == adStateOpen;
}

std::shared_ptr<Connection> Recordset::ActiveConnection() const {
    return isConnected() ? connection_ : nullptr;
}

const InterfaceInfo& Recordset::typeInfo() const {
    // Built once, on the first call, and shared by all record sets. The parameter lists fix the
    // positions at which invokeMember reads its arguments.
    static const InterfaceInfo info{
        u"Recordset"_s,
        {
            {u"Fields"_s,
             MemberKind::PropertyGet,
             DispFields,
             {{u"Index"_s, VarType::Variant, {}, false, true}},
             VarType::Object,
             u"Fields"_s},
            {u"RecordCount"_s, MemberKind::PropertyGet, DispRecordCount, {}, VarType::Long},
            {u"EOF"_s, MemberKind::PropertyGet, DispEOF, {}, VarType::Boolean},
            {u"BOF"_s, MemberKind::PropertyGet, DispBOF, {}, VarType::Boolean},
            {u"MoveFirst"_s, MemberKind::Method, DispMoveFirst, {}, VarType::Void},
            {u"MoveNext"_s, MemberKind::Method, DispMoveNext, {}, VarType::Void},
            {u"MovePrevious"_s, MemberKind::Method, DispMovePrevious, {}, VarType::Void},
            {u"MoveLast"_s, MemberKind::Method, DispMoveLast, {}, VarType::Void},
            {u"Bookmark"_s, MemberKind::PropertyGet, DispBookmark, {}, VarType::Variant},
            {u"Bookmark"_s,
             MemberKind::PropertyPut,
             DispBookmark,
             {{u"Bookmark"_s, VarType::Variant}},
             VarType::Void},
            {u"CursorType"_s, MemberKind::PropertyGet, DispCursorType, {}, VarType::Long},
            {u"LockType"_s, MemberKind::PropertyGet, DispLockType, {}, VarType::Long},
            {u"Clone"_s, MemberKind::Method, DispClone, {}, VarType::Object, u"Recordset"_s},
            {u"Requery"_s, MemberKind::Method, DispRequery, {}, VarType::Void},
            {u"AddNew"_s,
             MemberKind::Method,
             DispAddNew,
             {{u"FieldList"_s, VarType::Variant, {}, false, true},
              {u"Values"_s, VarType::Variant, {}, false, true}},
             VarType::Void},
            {u"Update"_s, MemberKind::Method, DispUpdate, {}, VarType::Void},
            {u"Close"_s, MemberKind::Method, DispClose, {}, VarType::Void},
            {u"State"_s, MemberKind::PropertyGet, DispState, {}, VarType::Long},
            {u"ActiveConnection"_s,
             MemberKind::PropertyGet,
             DispActiveConnection,
             {},
             VarType::Object,
             u"Connection"_s},
            {u"Open"_s,
             MemberKind::Method,
             DispOpen,
             {{u"Source"_s, VarType::Variant},
              {u"ActiveConnection"_s, VarType::Variant, {}, false, true},
              {u"CursorType"_s, VarType::Long, {}, false, true},
              {u"LockType"_s, VarType::Long, {}, false, true},
              {u"Options"_s, VarType::Long, {}, false, true}},
             VarType::Void},
        }};
    return info;
}

QVariant Recordset::invokeMember(const MemberInfo& member, QVariantList& params) {
    // Arguments are read by position without checking how many there are, so the caller has to
    // supply an entry for every declared parameter, marked as missing where it was left out.
    switch (member.dispId) {
    case DispFields:
        if (Variant::isMissing(params[0]))
            return Variant::object(Fields());
        // With an index, Fields(x) gives that one field directly instead of the collection.
        return Variant::object(Fields()->Item(params[0]));
    case DispRecordCount:
        return RecordCount();
    case DispEOF:
        return Eof();
    case DispBOF:
        return Bof();
    case DispMoveFirst:
        MoveFirst();
        return {};
    case DispMoveNext:
        MoveNext();
        return {};
    case DispMovePrevious:
        MovePrevious();
        return {};
    case DispMoveLast:
        MoveLast();
        return {};
    case DispBookmark:
        if (member.kind == MemberKind::PropertyGet)
            return Bookmark();
        setBookmark(params[0]);
        return {};
    case DispCursorType:
        return CursorType();
    case DispLockType:
        return LockType();
    case DispClone:
        return Variant::object(Clone());
    case DispRequery:
        Requery();
        return {};
    case DispOpen:
        openFromDispatch(params[0], params[1], params[2]);
        return {};
    case DispAddNew:
        if (Variant::isMissing(params[0]))
            AddNew();
        else
            addNewByName(params[0], params[1]);
        return {};
    case DispUpdate:
        Update();
        return {};
    case DispClose:
        Close();
        return {};
    case DispState:
        return State();
    // Serves DispActiveConnection. An id added to the table without a case of its own would end up
    // here as well and return the connection.
    default:
        return Variant::object(ActiveConnection());
    }
}

} // namespace CorvaneVorlan
