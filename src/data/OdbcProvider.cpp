#include "data/OdbcProvider.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"
#include "data/ConnectionText.h"
#include "data/OdbcCommandText.h"
#include "data/OdbcCursor.h"
#include "data/OdbcHandle.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace cv {

namespace {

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
        if (isKeyword(keyword, {"Provider", "Mode", "Persist Security Info"}))
            continue;
        if (isKeyword(keyword, {"Extended Properties"})) {
            appendPairs(ConnectionText(pair.value), readOnly, pairs);
            continue;
        }
        if (isKeyword(keyword, {"SAVEFILE"}))
            throw refused(keyword, QStringLiteral("the driver manager would write a file "
                                                  "holding the password"));
        if (readOnly && isKeyword(keyword, {"ConnSettings", "A6"}))
            throw refused(keyword, QStringLiteral("it runs statements that a read-only "
                                                  "connection (Mode=Read) cannot check"));
        pairs.append(keyword + u'=' + odbcValue(keyword, pair.value));
    }
}

// Replaces each occurrence of `password` in `message` that stands apart from the letters and
// digits around it, so that a short password does not cut up the words that contain it.
void hide(QString& message, const QString& password) {
    if (password.isEmpty())
        return;
    const auto isWordCharacter = [&](qsizetype at) {
        return at >= 0 && at < message.size() && message[at].isLetterOrNumber();
    };
    for (qsizetype at = message.indexOf(password); at >= 0;
         at = message.indexOf(password, at + 1)) {
        if (isWordCharacter(at - 1) || isWordCharacter(at + password.size()))
            continue;
        message.replace(at, password.size(), QStringLiteral("****"));
    }
}

QString dbmsName(const OdbcHandle& connection) {
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection.get(), SQL_DBMS_NAME, name, sizeof name, &length)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                              std::min<qsizetype>(length / 2, std::size(name) - 1));
}

} // namespace

QString OdbcProvider::driverText(const ConnectionText& text) {
    QStringList pairs;
    appendPairs(text, text.readOnly(), pairs);
    const bool fetchChosen = std::any_of(pairs.cbegin(), pairs.cend(), [](const QString& pair) {
        return pair.startsWith(QStringLiteral("UseDeclareFetch="), Qt::CaseInsensitive) ||
               pair.startsWith(QStringLiteral("B6="), Qt::CaseInsensitive);
    });
    if (!fetchChosen)
        pairs.append(QStringLiteral("UseDeclareFetch=1"));
    return pairs.join(u';');
}

OdbcProvider::OdbcProvider(std::shared_ptr<OdbcHandle> connection, bool readOnlyTransactions,
                           bool postgres)
    : connection_(std::move(connection)), readOnlyTransactions_(readOnlyTransactions),
      postgres_(postgres) {}

std::shared_ptr<OdbcProvider> OdbcProvider::open(const ConnectionText& text) {
    const QString driver = driverText(text);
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
        QString reason = connection->diagnostics();
        for (const QString& password : text.passwords())
            hide(reason, password);
        throw AutomationError(
            AutomationError::DataSourceError,
            QStringLiteral("Cannot connect to \"%1\": %2").arg(text.masked(), reason));
    }
    const bool postgres = dbmsName(*connection) == QLatin1String("PostgreSQL");
    const bool readOnlyTransactions = readOnly && postgres;
    if (readOnlyTransactions)
        connection->check(SQLSetConnectAttrW(connection->get(), SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                          AutomationError::DataSourceError);
    return std::shared_ptr<OdbcProvider>(
        new OdbcProvider(std::move(connection), readOnlyTransactions, postgres));
}

OdbcProvider::~OdbcProvider() {
    if (readOnlyTransactions_)
        rollback();
}

std::unique_ptr<Cursor> OdbcProvider::execute(const QString& command) {
    const QString sql = OdbcCommandText::statement(command, postgres_);
    if (readOnlyTransactions_)
        beginReadOnlyCommand();
    auto statement = std::make_unique<OdbcHandle>(OdbcHandle::Statement, connection_);
    const SQLRETURN rc =
        SQLExecDirectW(statement->get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    // SQL_NO_DATA: a statement that changed no rows.
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc)) {
        const AutomationError error(adErrCommand, statement->diagnostics());
        statement.reset();
        if (readOnlyTransactions_ && openCommands_ == 0)
            rollback();
        throw error;
    }
    ++openCommands_;
    try {
        return std::make_unique<OdbcCursor>(shared_from_this(), std::move(statement));
    } catch (const AutomationError&) {
        commandEnded();
        throw;
    }
}

void OdbcProvider::commandEnded() {
    if (--openCommands_ == 0 && readOnlyTransactions_)
        rollback();
}

// With other commands open, the transaction is theirs too, and read-only unless a command
// ended it ("COMMIT"): the server says. Otherwise a new one starts. Setting
// transaction_read_only in a query (not with SET) takes the transaction's first snapshot, after
// which PostgreSQL refuses to make it read-write again.
void OdbcProvider::beginReadOnlyCommand() {
    if (openCommands_ > 0 &&
        queryText(QStringLiteral("SELECT current_setting('transaction_read_only')")) == "on")
        return;
    rollback();
    queryText(QStringLiteral("SELECT set_config('transaction_read_only', 'on', true)"));
}

void OdbcProvider::rollback() {
    SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK);
}

QString OdbcProvider::queryText(const QString& sql) {
    OdbcHandle statement(OdbcHandle::Statement, connection_);
    statement.check(SQLExecDirectW(statement.get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS),
                    adErrCommand);
    statement.check(SQLFetch(statement.get()), adErrCommand);
    SQLWCHAR value[64] = {};
    SQLLEN length = 0;
    statement.check(SQLGetData(statement.get(), 1, SQL_C_WCHAR, value, sizeof value, &length),
                    adErrCommand);
    return length < 0 ? QString()
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(value),
                                           std::min<qsizetype>(length / 2, std::size(value) - 1));
}

} // namespace cv
