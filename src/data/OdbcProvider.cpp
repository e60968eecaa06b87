// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcProvider.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"
#include "data/ConnectionText.h"
#include "data/OdbcCommandText.h"
#include "data/OdbcCursor.h"
#include "data/OdbcHandle.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

constexpr int RowsPerServerFetch = 2048;

const SQLWCHAR* wide(const QString& text) {
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

bool isKeyword(const QString& keyword, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) {
        return keyword.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

// ADO's names for ODBC keywords, as MSDASQL takes them.
QString odbcKeyword(const QString& keyword) {
    if (isKeyword(keyword, {"Data Source"}))
        return QStringLiteral("DSN");
    if (isKeyword(keyword, {"User ID"}))
        return QStringLiteral("UID");
    if (isKeyword(keyword, {"Password"}))
        return QStringLiteral("PWD");
    if (isKeyword(keyword, {"Initial Catalog"}))
        return QStringLiteral("DATABASE");
    return keyword;
}

// A value as ODBC reads it: in braces when it holds ";" or braces or has blanks at its ends,
// a "}" inside doubled. Driver names are braced as ODBC writes them.
QString odbcValue(const QString& keyword, const QString& value) {
    const bool braced = keyword.compare(QStringLiteral("DRIVER"), Qt::CaseInsensitive) == 0 ||
                        value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                        value != value.trimmed();
    if (!braced)
        return value;
    return u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
}

AutomationError refused(const QString& keyword, const QString& why) {
    return AutomationError(
        AutomationError::DataSourceError,
        QStringLiteral("The connection text may not hold \"%1\": %2").arg(keyword, why));
}

void appendPairs(const ConnectionText& text, bool readOnly, QStringList& pairs) {
    for (const ConnectionText::Pair& pair : text.pairs()) {
        const QString keyword = odbcKeyword(pair.keyword);
        if (isKeyword(keyword, {"Provider", "Mode", "Persist Security Info", "Query Timeout"}))
            continue;
        if (isKeyword(keyword, {"Extended Properties"})) {
            appendPairs(ConnectionText(pair.value), readOnly, pairs);
            continue;
        }
        if (isKeyword(keyword, {"SAVEFILE"}))
            throw refused(keyword, QStringLiteral("the driver manager would write a file "
                                                  "holding the password"));
        // psqlODBC's and the MariaDB driver's statements run on connecting.
        if (readOnly && isKeyword(keyword, {"ConnSettings", "A6", "InitStmt"}))
            throw refused(keyword, QStringLiteral("it runs statements that a read-only "
                                                  "connection (Mode=Read) cannot check"));
        pairs.append(keyword + u'=' + odbcValue(keyword, pair.value));
    }
}

QString info(const OdbcHandle& connection, SQLUSMALLINT type) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection.get(), type, name, sizeof name, &length)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                              std::min<qsizetype>(length / 2, std::size(name) - 1));
}

// Whether the session gives texts as UTF-8 when they are read as SQL_C_CHAR: the client
// encoding of PostgreSQL (psqlODBC's Unicode driver sets UTF8, ConnSettings may change it) and
// the character set of MariaDB's results (none: each column's own). Asked before any
// transaction begins; false when the server does not answer.
bool utf8Session(const std::shared_ptr<OdbcHandle>& connection, bool postgres, bool mariadb) {
    if (!postgres && !mariadb)
        return false;
    OdbcHandle statement(OdbcHandle::Statement, connection);
    const QString sql = postgres ? QStringLiteral("SHOW client_encoding")
                                 : QStringLiteral("SELECT @@character_set_results");
    SQLWCHAR value[64] = {};
    SQLLEN length = 0;
    if (!SQL_SUCCEEDED(
            SQLExecDirectW(statement.get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS)) ||
        !SQL_SUCCEEDED(SQLFetch(statement.get())) ||
        !SQL_SUCCEEDED(SQLGetData(statement.get(), 1, SQL_C_WCHAR, value, sizeof value, &length)) ||
        length < 0)
        return false;
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(value),
                                            std::min<qsizetype>(length / 2, std::size(value) - 1))
                             .toLower();
    return postgres ? name == QLatin1String("utf8")
                    : name == QLatin1String("utf8mb4") || name == QLatin1String("utf8mb3") ||
                          name == QLatin1String("utf8");
}

// SQLSTATE HYT00 is ODBC's timeout; psqlODBC passes on the server's cancellation instead
// (57014), which also ends a statement an administrator cancels: its message tells them apart.
// MariaDB's message is for its limit alone; its driver gives it SQLSTATE HY018, not the
// server's 70100.
bool timedOut(const OdbcHandle& statement) {
    const QString state = statement.state();
    const auto cancelledFor = [&](const char* limit) {
        return statement.diagnostics().contains(QLatin1String(limit));
    };
    return state == QLatin1String("HYT00") ||
           (state == QLatin1String("57014") && cancelledFor("statement timeout")) ||
           cancelledFor("Query execution was interrupted (max_statement_time exceeded)");
}

// SQLSTATE class 08 is ODBC's (and the MariaDB driver's, 08S01) for a connection that failed;
// psqlODBC passes on the server's reason instead: 57P01 to 57P03, a server shutting down.
bool connectionLost(const OdbcHandle& statement) {
    const QString state = statement.state();
    return state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0"));
}

} // namespace

std::optional<int> OdbcProvider::queryTimeoutSeconds(const QString& text) {
    QString digits = text.trimmed();
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(),
                                         [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool fits = false;
    const qlonglong seconds = digits.toLongLong(&fits);
    return !fits || seconds > LargestQueryTimeout ? LargestQueryTimeout : int(seconds);
}

int OdbcProvider::queryTimeoutOf(const ConnectionText& text) {
    const QString keyword = QStringLiteral("Query Timeout");
    if (!text.contains(keyword))
        return DefaultQueryTimeout;
    const std::optional<int> seconds = queryTimeoutSeconds(text.value(keyword));
    if (!seconds)
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("\"Query Timeout\" needs a whole number of seconds "
                                             "(0: no limit), not \"%1\"")
                                  .arg(text.value(keyword)));
    return *seconds;
}

QString OdbcProvider::driverText(const ConnectionText& text) {
    QStringList pairs;
    appendPairs(text, text.readOnly(), pairs);
    // psqlODBC's keywords, by name or by its short name; other drivers ignore them.
    const auto chosen = [&pairs](const char* name, const char* shortName) {
        return std::any_of(pairs.cbegin(), pairs.cend(), [&](const QString& pair) {
            const QString keyword = pair.section(u'=', 0, 0);
            return isKeyword(keyword, {name, shortName});
        });
    };
    if (!chosen("UseDeclareFetch", "B6"))
        pairs.append(QStringLiteral("UseDeclareFetch=1"));
    // Rows per FETCH from the server cursor: psqlODBC's default of 100 makes a round trip for
    // every 100 rows; the driver holds only the rows of one FETCH, so memory stays flat.
    if (!chosen("Fetch", "A7"))
        pairs.append(QStringLiteral("Fetch=%1").arg(RowsPerServerFetch));
    return pairs.join(u';');
}

OdbcProvider::OdbcProvider(std::shared_ptr<OdbcHandle> connection, Settings settings)
    : connection_(std::move(connection)), settings_(std::move(settings)) {}

std::shared_ptr<OdbcProvider> OdbcProvider::open(const ConnectionText& text) {
    const QString driver = driverText(text);
    const int timeout = queryTimeoutOf(text);
    auto connection =
        std::make_shared<OdbcHandle>(OdbcHandle::Connection, OdbcHandle::environment());
    // ADO's default ConnectionTimeout: a server that does not answer is an error, not a hang.
    constexpr SQLULEN LoginSeconds = 15;
    SQLSetConnectAttrW(connection->get(), SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(LoginSeconds), 0);
    const bool readOnly = text.readOnly();
    if (readOnly)
        SQLSetConnectAttrW(connection->get(), SQL_ATTR_ACCESS_MODE,
                           reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    const SQLRETURN rc =
        SQLDriverConnectW(connection->get(), nullptr, const_cast<SQLWCHAR*>(wide(driver)), SQL_NTS,
                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        const QString reason = text.withoutPasswords(connection->diagnostics());
        throw AutomationError(
            AutomationError::DataSourceError,
            QStringLiteral("Cannot connect to \"%1\": %2").arg(text.masked(), reason));
    }
    const QString dbms = info(*connection, SQL_DBMS_NAME);
    const bool postgres = dbms == QLatin1String("PostgreSQL");
    const bool readOnlyTransactions = readOnly && postgres;
    const bool mariadb = dbms == QLatin1String("MariaDB");
    const bool readOnlySession = readOnly && (mariadb || dbms == QLatin1String("MySQL"));
    const bool utf8 = utf8Session(connection, postgres, mariadb || dbms == QLatin1String("MySQL"));
    if (readOnlyTransactions)
        connection->check(SQLSetConnectAttrW(connection->get(), SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                          AutomationError::DataSourceError);
    // The server's host as the driver knows it; a data source's name when it does not say.
    QString server = info(*connection, SQL_SERVER_NAME);
    if (server.isEmpty())
        server = info(*connection, SQL_DATA_SOURCE_NAME);
    auto provider = std::shared_ptr<OdbcProvider>(
        new OdbcProvider(std::move(connection), {readOnly, readOnlyTransactions, readOnlySession,
                                                 postgres, mariadb, timeout, server}));
    // Blocks need the values too long for their arrays, and unbound texts, read from their
    // rows (see OdbcCursor).
    SQLUINTEGER extensions = 0;
    SQLGetInfoW(provider->connection_->get(), SQL_GETDATA_EXTENSIONS, &extensions,
                sizeof extensions, nullptr);
    constexpr SQLUINTEGER BlockReads = SQL_GD_ANY_COLUMN | SQL_GD_BOUND | SQL_GD_BLOCK;
    if ((extensions & BlockReads) == BlockReads)
        provider->setRowsPerBlock(OdbcCursor::DefaultRowsPerBlock);
    provider->utf8Session_ = utf8;
    // MariaDB's driver ignores SQL_ATTR_QUERY_TIMEOUT; the server keeps the limit itself.
    if (mariadb)
        provider->run(QStringLiteral("SET SESSION max_statement_time = %1").arg(timeout));
    return provider;
}

OdbcProvider::~OdbcProvider() {
    if (settings_.readOnlyTransactions)
        rollback();
}

std::unique_ptr<OdbcHandle> OdbcProvider::newStatement() const {
    auto statement = std::make_unique<OdbcHandle>(OdbcHandle::Statement, connection_);
    // MariaDB's driver holds every result whole anyway; a static cursor lets OdbcCursor fetch
    // a block by its number, and the driver then has read the result whole when the statement
    // has run, whose rows OdbcCursor::countInSameRead takes.
    if (settings_.staticCursors)
        SQLSetStmtAttrW(statement->get(), SQL_ATTR_CURSOR_TYPE,
                        reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_CURSOR_STATIC)), 0);
    // A driver that cannot time statements out runs them without a limit.
    SQLSetStmtAttrW(statement->get(), SQL_ATTR_QUERY_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(SQLULEN(settings_.queryTimeout)), 0);
    return statement;
}

void OdbcProvider::checkCommand(const OdbcHandle& statement, short rc) const {
    if (SQL_SUCCEEDED(rc))
        return;
    if (timedOut(statement))
        throw AutomationError(adErrCommand,
                              QStringLiteral("The server \"%2\" cancelled the query after its "
                                             "time limit of %1 s (\"Query Timeout\" in the "
                                             "connection text): %3")
                                  .arg(settings_.queryTimeout)
                                  .arg(settings_.server, statement.diagnostics()));
    if (connectionLost(statement))
        throw AutomationError(adErrCommand,
                              QStringLiteral("The connection to the server \"%1\" was lost: %2")
                                  .arg(settings_.server, statement.diagnostics()));
    throw AutomationError(adErrCommand, statement.diagnostics());
}

namespace {

// One bound value and the buffer the driver reads it from until the statement has run.
struct BoundValue {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    qint64 integer = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIME_STRUCT time{};
    SQL_TIMESTAMP_STRUCT stamp{};
    QString text;
    QByteArray bytes;
    SQLLEN indicator = 0;

    SQLPOINTER buffer() {
        switch (cType) {
        case SQL_C_SBIGINT:
            return &integer;
        case SQL_C_DOUBLE:
            return &real;
        case SQL_C_BIT:
            return &bit;
        case SQL_C_TYPE_DATE:
            return &date;
        case SQL_C_TYPE_TIME:
            return &time;
        case SQL_C_TYPE_TIMESTAMP:
            return &stamp;
        case SQL_C_BINARY:
            return bytes.data();
        default:
            return const_cast<QChar*>(text.constData());
        }
    }

    // SQLBindParameter's BufferLength: the bytes of a text or byte array.
    SQLLEN bufferLength() const {
        if (cType == SQL_C_BINARY)
            return SQLLEN(bytes.size());
        return cType == SQL_C_WCHAR ? SQLLEN(text.size() * 2) : 0;
    }
};

// The value typed as its typeId() says (a null QVariant as a Null text).
BoundValue typedValue(const QVariant& v) {
    BoundValue b;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        b.columnSize = 1;
        return b;
    case QMetaType::Bool:
        b.cType = SQL_C_BIT;
        b.sqlType = SQL_BIT;
        b.bit = v.toBool() ? 1 : 0;
        return b;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Past a BIGINT: the digits, which the server reads as a number where it computes.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            break;
        [[fallthrough]];
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        b.cType = SQL_C_SBIGINT;
        b.sqlType = SQL_BIGINT;
        b.integer = v.toLongLong();
        return b;
    case QMetaType::Double:
    case QMetaType::Float:
        b.cType = SQL_C_DOUBLE;
        b.sqlType = SQL_DOUBLE;
        b.real = v.toDouble();
        return b;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        b.cType = SQL_C_TYPE_DATE;
        b.sqlType = SQL_TYPE_DATE;
        b.columnSize = 10;
        b.date = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
        return b;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        b.cType = SQL_C_TYPE_TIME;
        b.sqlType = SQL_TYPE_TIME;
        b.columnSize = 8;
        b.time = {SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second())};
        return b;
    }
    case QMetaType::QDateTime: {
        const QDateTime local = v.toDateTime().toLocalTime();
        const QDate d = local.date();
        const QTime t = local.time();
        b.cType = SQL_C_TYPE_TIMESTAMP;
        b.sqlType = SQL_TYPE_TIMESTAMP;
        b.columnSize = 23;
        b.digits = 3;
        b.stamp = {SQLSMALLINT(d.year()),          SQLUSMALLINT(d.month()),
                   SQLUSMALLINT(d.day()),          SQLUSMALLINT(t.hour()),
                   SQLUSMALLINT(t.minute()),       SQLUSMALLINT(t.second()),
                   SQLUINTEGER(t.msec()) * 1000000};
        return b;
    }
    case QMetaType::QByteArray:
        b.cType = SQL_C_BINARY;
        b.sqlType = SQL_VARBINARY;
        b.bytes = v.toByteArray();
        // A buffer even for no bytes: the driver reads from a valid pointer.
        b.bytes.detach();
        b.indicator = SQLLEN(b.bytes.size());
        b.columnSize = SQLULEN(std::max<qsizetype>(b.bytes.size(), 1));
        return b;
    default:
        break;
    }
    b.text = v.toString();
    b.indicator = SQLLEN(b.text.size() * 2);
    b.columnSize = SQLULEN(std::max<qsizetype>(b.text.size(), 1));
    return b;
}

// Numbers, booleans, byte arrays, dates and times typed, anything else as UTF-16 text; Null
// (isNullValue) as a Null of the value's type, which the servers then compute with as that
// type (COALESCE(?, 7) + 1 is a number).
BoundValue boundValue(const QVariant& v) {
    BoundValue b = typedValue(v);
    if (isNullValue(v)) {
        b.indicator = SQL_NULL_DATA;
        b.columnSize = std::max<SQLULEN>(b.columnSize, 1);
    }
    return b;
}

} // namespace

std::unique_lock<std::mutex> OdbcProvider::holdConnection(bool always) {
    if (always || readElsewhere_.load(std::memory_order_acquire) > 0)
        return std::unique_lock(connectionUse_);
    return {};
}

std::unique_ptr<Cursor> OdbcProvider::execute(const QString& command, const QVariantList& values) {
    const auto held = holdConnection(false);
    const QString sql = OdbcCommandText::statement(command, settings_.postgres);
    if (settings_.readOnly && OdbcCommandText::sendsRowsElsewhere(sql, settings_.postgres))
        throw AutomationError(adErrCommand,
                              QStringLiteral("A read-only connection runs no COPY and no "
                                             "SELECT ... INTO OUTFILE: their rows go elsewhere "
                                             "than to the record set, or come from elsewhere"));
    // The driver would wait for COPY's stream forever.
    if (OdbcCommandText::copiesWithTheClient(sql, settings_.postgres))
        throw AutomationError(adErrCommand,
                              QStringLiteral("COPY ... TO STDOUT and COPY ... FROM STDIN cannot "
                                             "run through ODBC, which does not carry their rows "
                                             "(a SELECT gives the rows of COPY ... TO STDOUT)"));
    if (settings_.readOnlyTransactions)
        beginReadOnlyCommand();
    else if (settings_.readOnlySession)
        restoreReadOnlySession();
    auto statement = newStatement();
    SQLRETURN rc = SQL_SUCCESS;
    // The buffers stay until the statement has run.
    std::vector<BoundValue> bound;
    if (values.isEmpty()) {
        rc = SQLExecDirectW(statement->get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    } else {
        rc = SQLPrepareW(statement->get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
        SQLSMALLINT placeholders = 0;
        if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLNumParams(statement->get(), &placeholders)) &&
            placeholders != values.size())
            throw AutomationError(adErrCommand,
                                  QStringLiteral("The statement has %1 placeholders; %2 values "
                                                 "were given")
                                      .arg(placeholders)
                                      .arg(values.size()));
        bound.reserve(size_t(values.size()));
        for (int i = 0; SQL_SUCCEEDED(rc) && i < values.size(); ++i) {
            BoundValue& b = bound.emplace_back(boundValue(values[i]));
            rc = SQLBindParameter(statement->get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, b.cType,
                                  b.sqlType, b.columnSize, b.digits, b.buffer(), b.bufferLength(),
                                  &b.indicator);
        }
        if (SQL_SUCCEEDED(rc))
            rc = SQLExecute(statement->get());
    }
    // SQL_NO_DATA: a statement that changed no rows.
    try {
        if (rc != SQL_NO_DATA)
            checkCommand(*statement, rc);
    } catch (const AutomationError&) {
        statement.reset();
        if (settings_.readOnlyTransactions && openCommands_ == 0)
            rollback();
        throw;
    }
    ++openCommands_;
    try {
        return std::make_unique<OdbcCursor>(
            shared_from_this(), std::move(statement), rowsPerBlock_,
            OdbcCursor::Reading{valuesAsText_ && utf8Session_, valuesAsText_ && settings_.postgres,
                                settings_.staticCursors, settings_.staticCursors});
    } catch (const AutomationError&) {
        commandEnded();
        throw;
    }
}

void OdbcProvider::commandEnded() {
    if (--openCommands_ == 0 && settings_.readOnlyTransactions)
        rollback();
}

// With other commands open, the transaction is theirs too, and read-only unless a command
// ended it ("COMMIT"): the server says. Otherwise a new one starts. Setting
// transaction_read_only in a query (not with SET) takes the transaction's first snapshot, after
// which PostgreSQL refuses to make it read-write again.
void OdbcProvider::beginReadOnlyCommand() {
    if (openCommands_ > 0 &&
        queryText(QStringLiteral("SELECT current_setting('transaction_read_only')")) == "on"_L1)
        return;
    rollback();
    queryText(QStringLiteral("SELECT set_config('transaction_read_only', 'on', true)"));
}

// Whatever the previous command changed: a transaction it began (START TRANSACTION READ WRITE)
// is rolled back, and the session's transactions (each statement outside a transaction too)
// are read-only again. The MariaDB driver holds the rows of every result, so the other commands
// still read theirs.
void OdbcProvider::restoreReadOnlySession() {
    run(QStringLiteral("ROLLBACK"));
    run(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
}

void OdbcProvider::rollback() {
    SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK);
}

std::unique_ptr<OdbcHandle> OdbcProvider::run(const QString& sql) {
    auto statement = newStatement();
    checkCommand(*statement,
                 SQLExecDirectW(statement->get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS));
    return statement;
}

QString OdbcProvider::queryText(const QString& sql) {
    const auto statement = run(sql);
    checkCommand(*statement, SQLFetch(statement->get()));
    SQLWCHAR value[64] = {};
    SQLLEN length = 0;
    statement->check(SQLGetData(statement->get(), 1, SQL_C_WCHAR, value, sizeof value, &length),
                     adErrCommand);
    return length < 0 ? QString()
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(value),
                                           std::min<qsizetype>(length / 2, std::size(value) - 1));
}

} // namespace CorvaneVorlan
