// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A model's rows as a record set: each column becomes the field a SQLite table column of the
// usual declared type gives, so that a report of the model is the report of the same rows in a
// database.
#include "data/ModelRecords.h"

#include "ErrorOf.h"
#include "RecordingServices.h"
#include "TestDatabase.h"
#include "automation/OleControl.h"
#include "control/CvVorlanFactory.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/ScriptSite.h"
#include "reportengine/ValueText.h"

#include <QColor>
#include <QDir>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// One column of values, and the same values in a SQLite table column declared `declaration`
// (as SQL literals).
struct TypeRow {
    const char* name;
    QVariantList values;
    const char* declaration;
    // Runs parallel to values: literals[i] is the SQL form of values[i], so the two lists need the
    // same length.
    QList<const char*> literals;
};

// This suite is instantiated without a name generator, so its tests are numbered, and the printed
// name is what identifies a failing row.
void PrintTo(const TypeRow& row, std::ostream* os) {
    *os << row.name;
}

// Each entry of rows needs at least as many values as there are names, since the loops index by
// the names. The header labels are what the record set later takes as field names.
std::unique_ptr<QStandardItemModel> modelOf(const QStringList& names,
                                            const QList<QVariantList>& rows) {
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(names.size()));
    model->setHorizontalHeaderLabels(names);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < names.size(); ++c)
            if (rows[r][c].isValid()) // an empty cell has no item: Null
                model->setData(model->index(r, c), rows[r][c]);
    return model;
}

// The table name goes into the statement unquoted, so it has to be a plain identifier. The set is
// static so that RecordCount can be compared.
std::shared_ptr<Recordset> sqliteRecords(const TestDatabase& db, const char* table) {
    return Recordset::open(Connection::open(db.connectionText()),
                           QStringLiteral("SELECT * FROM %1").arg(table), adOpenStatic);
}

class ModelColumnType : public ::testing::TestWithParam<TypeRow> {};

// Builds a model and a one-column table from the same row, then compares the field definition and
// after it the values, record by record. The declared type in the row thus states which column
// type the model's values should be taken for.
TEST_P(ModelColumnType, IsTheSqliteColumnOfTheUsualDeclaration) {
    const TypeRow& row = GetParam();
    QList<QVariantList> rows;
    QByteArray script = QByteArray("CREATE TABLE t (v ") + row.declaration + ");";
    for (int i = 0; i < row.values.size(); ++i) {
        rows.append({row.values[i]});
        script += QByteArray("INSERT INTO t VALUES (") + row.literals[i] + ");";
    }
    const TestDatabase db(script.constData());
    const auto fromModel = ModelRecords::read(*modelOf({"v"}, rows));
    const auto fromTable = sqliteRecords(db, "t");

    EXPECT_EQ(fromModel->fieldDefinition(0), fromTable->fieldDefinition(0));
    // Fatal, because the loop below watches only the table's Eof; with fewer records in the
    // model's set it would read past that set's end.
    ASSERT_EQ(fromModel->RecordCount(), fromTable->RecordCount());
    for (; !fromTable->Eof(); fromModel->MoveNext(), fromTable->MoveNext())
        EXPECT_EQ(fromModel->value(0), fromTable->value(0)) << fromModel->Bookmark().toInt();
}

INSTANTIATE_TEST_SUITE_P(
    Values, ModelColumnType,
    ::testing::Values(
        TypeRow{"Int", {42, -7}, "INTEGER", {"42", "-7"}},
        TypeRow{"LongLong", {qlonglong(1) << 40}, "INTEGER", {"1099511627776"}},
        TypeRow{"Short", {QVariant::fromValue(short(12))}, "INTEGER", {"12"}},
        TypeRow{"Double", {2.5, 3.0}, "REAL", {"2.5", "3.0"}},
        TypeRow{"Float", {QVariant::fromValue(1.5f)}, "REAL", {"1.5"}},
        TypeRow{"IntegersAmongDoubles", {1, 2.5}, "REAL", {"1", "2.5"}},
        TypeRow{"Bool", {true, false}, "BOOLEAN", {"1", "0"}},
        TypeRow{"Date", {QDate(2024, 2, 29)}, "DATE", {"'2024-02-29'"}},
        TypeRow{"DateTime",
                {QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30))},
                "DATETIME",
                {"'2024-02-29 13:45:30'"}},
        TypeRow{"TimeLiesOnTheZeroDate", {QTime(13, 45)}, "TIME", {"'13:45'"}},
        TypeRow{
            "InvalidDateIsNull", {QDate(2024, 1, 2), QDate()}, "DATE", {"'2024-01-02'", "NULL"}},
        TypeRow{"String", {"Tea & <Biscuits>", ""}, "TEXT", {"'Tea & <Biscuits>'", "''"}},
        TypeRow{"Url",
                {QUrl("https://example.com/a b")},
                "HYPERLINK",
                {"'#https://example.com/a%20b#'"}},
        // (a NUL byte is no longer kept as it is: see ModelValueShown)
        TypeRow{"ByteArray", {QByteArray("\x01\x7f\xff", 3)}, "BLOB", {"x'017fff'"}},
        TypeRow{"NullsAmongValues", {QVariant(), 5}, "INTEGER", {"NULL", "5"}},
        TypeRow{"OnlyNullsReadAsText", {QVariant(), QVariant()}, "TEXT", {"NULL", "NULL"}},
        // An SQL NULL as QSqlQueryModel gives it: a null QVariant of the column's type.
        TypeRow{"TypedNull", {QVariant(QMetaType::fromType<int>()), 5}, "INTEGER", {"NULL", "5"}},
        TypeRow{"MixedKindsAreTexts", {1, "two", true}, "TEXT", {"'1'", "'two'", "'true'"}},
        TypeRow{"Char", {QVariant::fromValue(QChar('x'))}, "TEXT", {"'x'"}},
        TypeRow{"OtherTypesWithATextForm", {QColor(Qt::red)}, "TEXT", {"'#ff0000'"}}));

// A QPoint has no conversion to text in QVariant, so not even the fallback to TEXT applies. The
// error has to carry the column's header, as the caller knows the column by that.
TEST(ModelRecords, ValuesWithoutATextFormAreRefusedNamingTheColumn) {
    const auto model = modelOf({"Where"}, {{QPoint(1, 2)}});
    const QString message = errorOf(adErrInvalidArgument, [&] { ModelRecords::read(*model); });
    EXPECT_TRUE(message.contains("'Where'")) << message.toStdString();
}

// A model that loads its rows ten at a time, as QSqlQueryModel loads them in blocks.
class LazyModel : public QAbstractTableModel {
public:
    // Reports only what has been loaded so far, so a reader that trusts the first count would stop
    // after 10 rows.
    int rowCount(const QModelIndex& = {}) const override { return loaded_; }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    // The value is the row's own number from zero, which lets a test recognize a row by its
    // content. Other roles get an invalid value.
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    bool canFetchMore(const QModelIndex&) const override { return loaded_ < 25; }
    void fetchMore(const QModelIndex&) override {
        // The last block is a short one: the count goes from 10 to 20, and then min(10, 25 - 20) =
        // 5 brings it to 25.
        const int more = std::min(10, 25 - loaded_);
        // Qt wants the last row inclusive, hence the - 1: the first call announces rows 10 to 19.
        // The count may change only between the begin and end calls, which tell attached views and
        // proxies about the new rows.
        beginInsertRows({}, loaded_, loaded_ + more - 1);
        loaded_ += more;
        endInsertRows();
    }

private:
    int loaded_ = 10;
};

TEST(ModelRecords, RowsAModelLoadsLazilyAreAllRead) {
    LazyModel model;
    const auto set = ModelRecords::read(model);
    // 25 is reached only if fetchMore is called until canFetchMore says no, here twice.
    EXPECT_EQ(set->RecordCount(), 25);
    EXPECT_EQ(set->fieldDefinition(0).name, "1") << "Qt's header of an unnamed first column";
    set->MoveLast();
    EXPECT_EQ(set->value(0), QVariant(24));
}

// A table model of computed cells ("r<row>c<column>") whose counts a test sets, and which can be
// made to change while it is read: `onRead` runs before a cell of its row is given.
class HostileModel : public QAbstractTableModel {
public:
    int rows = 0;
    int columns = 1;
    // canFetchMore() stays true; each fetchMore() adds this many rows (0: none).
    bool fetchForever = false;
    int rowsPerFetch = 0;
    std::function<void(HostileModel&, int row)> onRead;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (onRead)
            onRead(const_cast<HostileModel&>(*this), index.row());
        return QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
    }
    bool canFetchMore(const QModelIndex&) const override { return fetchForever; }
    void fetchMore(const QModelIndex&) override {
        if (rowsPerFetch <= 0)
            return;
        beginInsertRows({}, rows, rows + rowsPerFetch - 1);
        rows += rowsPerFetch;
        endInsertRows();
    }

    // The model's own changes, named apart from the base class's editing interface (which they
    // would hide).
    void dropRows(int first, int count) {
        beginRemoveRows({}, first, first + count - 1);
        rows -= count;
        endRemoveRows();
    }
    void addRows(int first, int count) {
        beginInsertRows({}, first, first + count - 1);
        rows += count;
        endInsertRows();
    }
    void moveRow(int from, int to) {
        beginMoveRows({}, from, from, {}, to);
        endMoveRows();
    }
    void insertColumn() {
        beginInsertColumns({}, columns, columns);
        ++columns;
        endInsertColumns();
    }
    void removeColumn() {
        beginRemoveColumns({}, columns - 1, columns - 1);
        --columns;
        endRemoveColumns();
    }
    void moveColumn() {
        beginMoveColumns({}, 0, 0, {}, columns);
        endMoveColumns();
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void changeLayout() {
        Q_EMIT layoutAboutToBeChanged();
        Q_EMIT layoutChanged();
    }
    void changeData(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columns - 1)); }
};

// A model that changes while it is copied gives no copy: rows taken before and after the change
// would be of two different tables (rows 0-9, then 60-99, then 50 empty ones).
struct ChangeRow {
    const char* name;
    std::function<void(HostileModel&)> change;
    const char* reason; // nullptr: the copy is made
};

void PrintTo(const ChangeRow& row, std::ostream* os) {
    *os << row.name;
}

class ModelChangingDuringTheCopy : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(ModelChangingDuringTheCopy, FailsWithAReason) {
    const ChangeRow& row = GetParam();
    HostileModel model;
    model.rows = 100;
    model.columns = 2;
    bool changed = false;
    model.onRead = [&](HostileModel& m, int r) {
        if (r == 10 && !changed) {
            changed = true;
            row.change(m);
        }
    };
    if (!row.reason) {
        const auto set = ModelRecords::read(model);
        EXPECT_TRUE(changed);
        ASSERT_EQ(set->RecordCount(), 100);
        set->MoveLast();
        EXPECT_EQ(set->value(0), QVariant("r99c0"));
        return;
    }
    const QString message = errorOf(adErrInvalidArgument, [&] { ModelRecords::read(model); });
    EXPECT_TRUE(message.contains("changed while its rows were copied")) << message.toStdString();
    EXPECT_TRUE(message.contains(row.reason)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ModelChangingDuringTheCopy,
    ::testing::Values(
        ChangeRow{"RowsRemoved", [](HostileModel& m) { m.dropRows(10, 50); }, "rows removed"},
        ChangeRow{"RowsInserted", [](HostileModel& m) { m.addRows(0, 5); }, "rows inserted"},
        ChangeRow{"RowsMoved", [](HostileModel& m) { m.moveRow(50, 0); }, "rows moved"},
        ChangeRow{"ColumnInserted", [](HostileModel& m) { m.insertColumn(); }, "columns inserted"},
        ChangeRow{"ColumnRemoved", [](HostileModel& m) { m.removeColumn(); }, "columns removed"},
        ChangeRow{"ColumnMoved", [](HostileModel& m) { m.moveColumn(); }, "columns moved"},
        ChangeRow{"Reset", [](HostileModel& m) { m.reset(); }, "reset"},
        ChangeRow{"LayoutChanged", [](HostileModel& m) { m.changeLayout(); }, "layout changed"},
        // A model that says nothing of it: the counts at the end are not those at the start.
        ChangeRow{"RowsGoneUnannounced", [](HostileModel& m) { m.rows = 40; }, "row count"},
        // A cell is taken as the model holds it when it is read: values changed meanwhile are
        // no other table.
        ChangeRow{"DataChanged", [](HostileModel& m) { m.changeData(3); }, nullptr}));

// Counts that no table has, or more rows than a report can hold, are refused before anything is
// read or allocated; a model that never stops fetching is not waited for.
struct CountRow {
    const char* name;
    int rows;
    int columns;
    bool fetchForever;
    int rowsPerFetch;
    const char* reason;
};

void PrintTo(const CountRow& row, std::ostream* os) {
    *os << row.name;
}

class ModelCounts : public ::testing::TestWithParam<CountRow> {};

TEST_P(ModelCounts, AreRefusedWithAReason) {
    const CountRow& row = GetParam();
    HostileModel model;
    model.rows = row.rows;
    model.columns = row.columns;
    model.fetchForever = row.fetchForever;
    model.rowsPerFetch = row.rowsPerFetch;
    int cellsRead = 0;
    model.onRead = [&](HostileModel&, int) { ++cellsRead; };
    const QString message = errorOf(adErrInvalidArgument, [&] { ModelRecords::read(model); });
    EXPECT_TRUE(message.contains(row.reason)) << message.toStdString();
    EXPECT_EQ(cellsRead, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ModelCounts,
    ::testing::Values(CountRow{"NegativeRows", -5, 1, false, 0, "-5 rows"},
                      CountRow{"NegativeColumns", 3, -1, false, 0, "-1 columns"},
                      CountRow{"IntMaxRows", INT_MAX, 1, false, 0, "at most 10000000 rows"},
                      CountRow{"IntMaxColumns", 0, INT_MAX, false, 0, "at most 100000 columns"},
                      CountRow{"TooManyCells", 1000000, 200, false, 0, "at most 50000000 values"},
                      CountRow{"FetchAddsNothing", 10, 1, true, 0, "fetchMore() added none"},
                      CountRow{"FetchWithoutEnd", 0, 1, true, 1000000, "at most 10000000 rows"}));

// What a report shows of the values of a model (the cell text of the record set's value).
struct ShownRow {
    const char* name;
    QVariant value;
    QString shown;
};

void PrintTo(const ShownRow& row, std::ostream* os) {
    *os << row.name;
}

QString shown(QDate date, QTime time) {
    return ValueText::ofDateTime(date, time, QLocale::c());
}

class ModelValueShown : public ::testing::TestWithParam<ShownRow> {};

TEST_P(ModelValueShown, AsTheTableDocuments) {
    const ShownRow& row = GetParam();
    const auto set = ModelRecords::read(*modelOf({"v"}, {{row.value}}));
    ASSERT_EQ(set->RecordCount(), 1);
    EXPECT_EQ(ValueText::of(set->value(0), QLocale::c()), row.shown);
}

const QDateTime gapTime(QDate(2024, 3, 31), QTime(2, 30)); // skipped in Central Europe

INSTANTIATE_TEST_SUITE_P(
    Values, ModelValueShown,
    ::testing::Values(
        ShownRow{"InvalidTimeIsEmpty", QTime(25, 0), ""},
        ShownRow{"InvalidDateTimeIsEmpty", QDateTime(), ""},
        ShownRow{"StringListIsItsItemsJoined", QStringList{"red", "green", "blue"},
                 "red, green, blue"},
        ShownRow{"EmptyStringListIsEmpty", QStringList{}, ""},
        ShownRow{"ListIsItsItemsTextsJoined", QVariantList{1, "two", QVariant()}, "1, two, "},
        ShownRow{"UtcIsShownAsStored",
                 QDateTime(QDate(2024, 6, 1), QTime(23, 30), QTimeZone::utc()),
                 shown(QDate(2024, 6, 1), QTime(23, 30))},
        ShownRow{"OffsetIsShownAsStored",
                 QDateTime(QDate(2024, 1, 1), QTime(10, 0), QTimeZone(14 * 3600)),
                 shown(QDate(2024, 1, 1), QTime(10, 0))},
        // Where the clock skips 02:30 this Qt holds the time as given (newer ones move it on):
        // the cell shows the date and time the value holds.
        ShownRow{"TimeTheClockSkipsIsShownAsHeld", gapTime, shown(gapTime.date(), gapTime.time())},
        // Where the clock skips this midnight (Brazil, 2018), the date alone.
        ShownRow{"DateWhoseMidnightTheClockSkips", QDate(2018, 11, 4),
                 shown(QDate(2018, 11, 4), QTime(0, 0))},
        ShownRow{"NulInTextIsReplaced", QString::fromUtf16(u"a\u0000b", 3), "a\uFFFDb"},
        ShownRow{"NulCharIsReplaced", QVariant::fromValue(QChar(0)), "\uFFFD"},
        ShownRow{"NulInBytesIsReplaced", QByteArray("a\0b", 3), "a\uFFFDb"}));

TEST(ModelRecords, NulInAHeaderIsReplaced) {
    const auto set = ModelRecords::read(*modelOf({QString::fromUtf16(u"a\u0000b", 3)}, {{1}}));
    EXPECT_EQ(set->fieldDefinition(0).name, "a\uFFFDb");
}

// Automatic reports of the same rows, once from a model and once from a SQLite table, are the
// same files: the reporter sees the same fields and values.
class ModelReportTest : public ::testing::Test {
protected:
    // The report files of `records`, run through the control as a host runs an automatic
    // report, by name: file name -> contents, with the time of the run (which the date line
    // shows) taken out.
    QMap<QString, QByteArray> report(const std::shared_ptr<Recordset>& records,
                                     const QString& folder) {
        QDir().mkpath(folder);
        // Declared before the control, which is given its address, so that it is destroyed after
        // the control's pointer here.
        ScriptSite site{"CvVorlan1", false};
        auto control = std::dynamic_pointer_cast<OleControl>(
            CvVorlanFactory::instance().createInstance(&site));
        // Follows a host's order: initialize, set the properties, run the report, terminate. The
        // files are read only after terminate.
        control->initProperties();
        control->put("ApplicationPath", folder);
        control->put("MaxRecsPerPage", 40);
        QVariantList args{Variant::object(records), QString(), QString(), "Stock", "Stock"};
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // cannot be used in a function that returns a map.
        EXPECT_TRUE(control->call("AutoCvReporter", args).toBool());
        control->terminate();

        // Matches text such as "01:45:30 PM of ". The two reports run one after the other, so
        // their times may differ by seconds although the rest is equal.
        static const QRegularExpression runTime("\\d\\d:\\d\\d:\\d\\d [AP]M of ");
        QMap<QString, QByteArray> files;
        const QDir reports(folder + "/Reports");
        for (const QString& name : reports.entryList(QDir::Files)) {
            QFile file(reports.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files[name] = QString::fromUtf8(file.readAll()).remove(runTime).toUtf8();
        }
        return files;
    }

    QTemporaryDir dir;
    RecordingServices services;
};

TEST_F(ModelReportTest, ModelAndSqliteTableGiveTheSameReport) {
    const QStringList names{"Id", "Product name", "Price", "In stock", "Added", "Checked", "Link"};
    QList<QVariantList> rows;
    QByteArray script = "CREATE TABLE stock (Id INTEGER, \"Product name\" TEXT, Price REAL, "
                        "\"In stock\" BOOLEAN, Added DATE, Checked DATETIME, Link HYPERLINK);";
    const QDateTime checked(QDate(2024, 3, 1), QTime(8, 30));
    for (int i = 1; i <= 300; ++i) {
        const bool gap = i % 17 == 0; // rows with Null cells
        const QString name = QStringLiteral("Item <%1> & \"co\"").arg(i);
        const QDate added = QDate(2023, 1, 1).addDays(i);
        const QDateTime at = checked.addSecs(i * 3671);
        const QString link = QStringLiteral("https://example.com/item/%1").arg(i);
        rows.append({i, gap ? QVariant() : name, i * 1.25, i % 3 == 0, gap ? QVariant() : added, at,
                     QUrl(link)});
        // A hyperlink field keeps "#address#", as Access does: both reports make it a link.
        script += QStringLiteral("INSERT INTO stock VALUES (%1, %2, %3, %4, %5, '%6', '#%7#');")
                      .arg(i)
                      .arg(gap ? "NULL" : "'" + QString(name).replace("'", "''") + "'")
                      .arg(i * 1.25)
                      .arg(i % 3 == 0 ? 1 : 0)
                      .arg(gap ? "NULL" : "'" + added.toString(Qt::ISODate) + "'")
                      .arg(at.toString("yyyy-MM-dd HH:mm:ss"), link)
                      .toUtf8();
    }
    const TestDatabase db(script.constData());
    const auto model = modelOf(names, rows);

    const auto fromModel = report(ModelRecords::read(*model), dir.filePath("model"));
    const auto fromTable = report(sqliteRecords(db, "stock"), dir.filePath("table"));

    ASSERT_EQ(fromModel.keys(), fromTable.keys());
    EXPECT_EQ(fromModel.size(), 8) << "300 records in volumes of 40";
    for (const QString& name : fromTable.keys())
        EXPECT_TRUE(fromModel[name] == fromTable[name]) << name.toStdString();
    EXPECT_TRUE(fromModel.first().contains("<A HREF='https://example.com/item/1'>"));
}

} // namespace
} // namespace CorvaneVorlan
