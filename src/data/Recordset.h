// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"
#include "data/FieldDefinition.h"
#include "data/ValueTable.h"

#include <QList>
#include <memory>
#include <optional>

namespace CorvaneVorlan {

class Connection;
class Cursor;
class FieldCollection;

// Our stand-in for an ADO record set: the rows of a query read through a Connection, or an
// unconnected in-memory set the reporter fills itself.
//
// Cursor types: a forward-only set reads one row at a time from the provider and can only move
// on (MoveFirst after a move, MoveLast, MovePrevious, Bookmark, Clone and copyRecords raise
// adErrFeatureNotAvailable; RecordCount is -1), exactly so that hosts' forward-only sets need
// the reporter's copy. A static set reads all rows when it opens.
//
// Storage: the rows are kept in a ValueTable that clones and copyRecords share instead of
// copying. A set that adds records while it shares its rows first takes its own copy of them,
// so records added to a clone or a copy do not appear in the others (in ADO a clone would see
// them; the reporter never adds to a shared set).
//
// Errors are AutomationError with ADO's numbers: adErrNoCurrentRecord reading at BOF or EOF or
// moving past them (MoveFirst and MoveLast on an empty set too, as in ADO),
// adErrItemNotFound for an unknown field, adErrObjectClosed after Close.
class Recordset : public TypedDispatch {
public:
    ~Recordset() override;

    // Opens the rows of `source` (one SQL statement) on `connection`. adOpenForwardOnly (and any
    // negative value) gives a forward-only set; any other cursor type a static one, as ADO's
    // client cursors do. Connected sets are read-only. A command that gives no rows runs and
    // leaves the set closed.
    static std::shared_ptr<Recordset> open(std::shared_ptr<Connection> connection,
                                           const QString& source,
                                           int cursorType = adOpenForwardOnly);

    // A forward-only set over the rows of `cursor`, a provider's rows read outside a Connection
    // (a Qt SQL query): open, on its first record, not connected.
    static std::shared_ptr<Recordset> openForwardOnly(std::unique_ptr<Cursor> cursor);

    // A closed set, opened later with Open: what hosts create by class name.
    static std::shared_ptr<Recordset> createClosed();
    // Opens the rows of `source` in this set (see open).
    void Open(const QString& source, std::shared_ptr<Connection> connection,
              int cursorType = adOpenForwardOnly);

    // A new unconnected set with these fields, open and empty, with a static cursor and
    // optimistic locking: the reporter's in-memory record sets. Fields whose attributes are
    // adFldUnspecified report what the set does with them: Updatable | IsNullable | MayBeNull,
    // with Fixed for fixed-length types and Long for long ones.
    // RowStorage::FileForFilledRows keeps the blocks of rows the set has filled in a temporary
    // file (ValueTable::keepFilledBlocksInFile), for a set that may take any number of rows: the
    // reporter's copy of a forward-only set.
    enum class RowStorage { Memory, FileForFilledRows };
    static std::shared_ptr<Recordset> createUnconnected(const QList<FieldDefinition>& fields,
                                                        RowStorage storage = RowStorage::Memory);

    // The in-memory copy of the forward-only set `source`, on its first record, whose rows are
    // read on a thread of their own while the copy is used (ValueTable::fill): its record count
    // is known at once, and a reader of a record not yet read waits for it. Null, with `source`
    // unchanged, when its provider cannot count its rows in the same read or the values decide a
    // field's type; otherwise `source` is closed. A read that fails, or gives more or fewer rows
    // than counted, fails every reader of a record it did not give (and awaitRecords).
    // `rowsPerBlock` is how many records readers are handed at a time (a power of two).
    static std::shared_ptr<Recordset>
    streamedCopy(Recordset& source, int rowsPerBlock = ValueTable::RowsPerFilledBlock);
    // A static set of the rows of `source` on `connection` (read-only, as open gives), whose rows
    // are read on a thread of their own while it is used, as streamedCopy reads them; read in
    // full when open opens it, as it would be when they cannot be read so.
    static std::shared_ptr<Recordset>
    openReadWhileUsed(std::shared_ptr<Connection> connection, const QString& source,
                      int rowsPerBlock = ValueTable::RowsPerFilledBlock);
    // The same static set of the rows of `cursor`, a provider's rows read outside a Connection.
    static std::shared_ptr<Recordset>
    readWhileUsed(std::unique_ptr<Cursor> cursor,
                  int rowsPerBlock = ValueTable::RowsPerFilledBlock);
    // For a set whose rows are still being read (streamedCopy, and copies of it): waits until
    // they are, and says why not all of them could be; empty when they were (and for any other
    // set).
    QString awaitRecords() const;

    // The fields an in-memory copy of this set takes: each field's name, type and defined size
    // in field order, attributes unspecified.
    QList<FieldDefinition> copyFieldDefinitions() const;
    // The in-memory copy of `count` records from record `first` (0-based): what
    // createUnconnected(copyFieldDefinitions()) holds after adding each of those records with
    // its values copied by position and saving it, positioned on its first record. The values
    // are shared with this set, not copied, so cutting a large set into pages costs almost
    // nothing. Static sets only; adErrInvalidArgument for a range outside the set.
    std::shared_ptr<Recordset> copyRecords(int first, int count) const;

    // Fields of the current record. Names compare without regard to letter case; positions
    // count from 0.
    int fieldCount() const;
    const FieldDefinition& fieldDefinition(int index) const;
    int fieldIndex(const QString& name) const; // -1 when there is no such field
    // The field an ADO Fields(Index) call means: a text names it, a number gives its position.
    // Throws adErrItemNotFound when there is no such field.
    int itemIndex(const QVariant& nameOrPosition) const;
    // The value of the current record: Variant::null() for Null, otherwise int (qint64 beyond 32
    // bits), double, bool, QString, QDateTime (local, in the system time zone), QByteArray.
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // value(index) in its stored form, without making a QVariant (see ValueTable::CellView);
    // of type Other for a record being added. Raises as value(index) does.
    ValueTable::CellView cell(int index) const;
    // Sets a value of the record being added (AddNew).
    void setValue(int index, const QVariant& value);
    // ADO's Fields collection (Fields(i) = Fields()->Item(i)).
    std::shared_ptr<FieldCollection> Fields();

    // EOF and BOF of ADO (EOF is a C macro, so the names are spelt so).
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    // A bookmark is the record's 1-based position in the set, so a clone's bookmarks are
    // interchangeable with its source's.
    QVariant Bookmark() const;
    void setBookmark(const QVariant& bookmark);
    int CursorType() const;
    int LockType() const;
    int State() const; // adStateOpen or adStateClosed
    // A second cursor over the same rows, on the first record.
    std::shared_ptr<Recordset> Clone() const;
    // Reads the rows again from the data source and moves to the first record; only for sets
    // connected to one (adErrIllegalOperation otherwise).
    void Requery();
    // Starts a new record (all Null) that becomes the current record; Update, AddNew or a move
    // saves it at the end of the set. Unconnected sets only (adErrFeatureNotAvailable).
    void AddNew();
    // Adds a record with these values by position and saves it (ADO's AddNew with values).
    void AddNew(const QVariantList& values);
    // Adds the current record of `source`, a set with as many fields, and saves it: what
    // AddNew(values) does with the source's values by position, with no QVariant made for each
    // (ValueTable::appendRowValues). adErrInvalidArgument for a set with other fields.
    void addRecordOf(const Recordset& source);
    // Gives back the memory of the records before `record` (0-based) that the set keeps in a file
    // (RowStorage); a reader going through the set once, in order, calls it as it goes on.
    void releaseRecordsBefore(int record) const;
    void Update();
    void Close();
    bool isConnected() const;
    // The connection the set reads from while it is connected; null otherwise.
    std::shared_ptr<Connection> ActiveConnection() const;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    Recordset();

    void load(std::unique_ptr<Cursor> cursor);
    void fetchNext();
    void requireOpen() const;
    void requireScrollable() const;
    void checkField(int index) const;
    int currentRow() const;
    bool isEmpty() const;
    void beginAdding();
    void saveAdded();
    void ownRows();
    std::shared_ptr<Recordset> sharingRows(int first, int count) const;
    void addNewByName(const QVariant& fieldList, const QVariant& values);
    void openFromDispatch(const QVariant& source, const QVariant& activeConnection,
                          const QVariant& cursorType);

    std::shared_ptr<Connection> connection_;
    QString source_;
    int cursorType_ = adOpenStatic;
    int lockType_ = adLockOptimistic;
    bool open_ = false;
    // The fields are a copy's (copyRecords): copying them again gives the same definitions.
    bool copiedFields_ = false;
    QList<FieldDefinition> fields_;
    std::shared_ptr<ValueTable> table_;
    int first_ = 0;                     // first row of the set in table_
    int count_ = 0;                     // rows of the set (forward-only: 1 while a row is current)
    int position_ = 0;                  // -1 before the first record, count_ after the last
    std::unique_ptr<Cursor> cursor_;    // forward-only: the provider's rows; table_ holds one
    bool moved_ = false;                // forward-only: has moved on from the first record
    bool anyRows_ = false;              // forward-only: the first fetch gave a row
    std::optional<QVariantList> added_; // the record being added
};

} // namespace CorvaneVorlan
