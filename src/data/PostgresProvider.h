// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/DataProvider.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <memory>
#include <mutex>

struct pg_conn;
struct pg_result;

namespace CorvaneVorlan {

class ConnectionText;

// PostgreSQL through its own client library (libpq), for "Provider=PostgreSQL;Server=HOST;
// Port=PORT;Database=NAME;Uid=USER;Pwd=PASSWORD". Keywords and quoting are those of every
// connection text ("Pwd={a;b}"); ADO's names are taken as well ("User ID", "Password",
// "Initial Catalog"; "Host" and "Data Source" for the server), and "SSLMode" is libpq's sslmode.
// Each value reaches libpq as a value of its own (never as part of a libpq connection text, so
// no value can add a setting), and any other keyword is refused.
//
// What a record set gets is what the ODBC provider gets from psqlODBC for the same rows with
// "BoolsAsChar=0": the same ADO fields (PostgresCursor) and the same values, and the same rules:
// - a server that does not answer within 15 seconds is an error;
// - "Query Timeout=<seconds>" (OdbcProvider::queryTimeoutSeconds; by default
//   OdbcProvider::DefaultQueryTimeout) is the session's statement_timeout, so each statement,
//   each batch of rows too, may run that long;
// - Mode=Read: every command runs in a read-only transaction that is rolled back when no command
//   is open any more, and statements that send rows elsewhere (COPY) are refused;
// - COPY with the client is refused in any mode;
// - one statement per command (OdbcCommandText::statement), "?" placeholders for bound values.
// Failures are AutomationError(DataSourceError) on connecting and AutomationError(adErrCommand)
// for commands, with the server's message and SQLSTATE; a timeout and a lost connection say so
// and name the server, in the words the ODBC provider uses.
//
// Rows of a query (SELECT, VALUES, TABLE, WITH) are read through a server cursor (DECLARE ...
// NO SCROLL CURSOR, FETCH FORWARD RowsPerFetch), inside a transaction, so that a forward-only
// record set needs the same memory for any number of rows. Other statements run as they are and
// hand over their result whole. While a cursor's batch is converted, the server already makes
// the next one: its FETCH is sent ahead, and its result is collected before the connection does
// anything else (a failure in it is the failure of that cursor's next fetch).
//
// A transaction the provider begins for rows is REPEATABLE READ (and READ ONLY with Mode=Read),
// so that every statement in it reads one snapshot: a query's rows can then be counted while its
// cursor is open (countRows), and the count is the number of rows the cursor gives. A cursor
// whose rows are counted is read on a thread of its own; every use of the connection, from any
// thread, holds one mutex (libpq runs one statement at a time on a connection), which the reading
// thread takes only while it fetches a batch.
class PostgresProvider : public DataProvider,
                         public std::enable_shared_from_this<PostgresProvider> {
public:
    static constexpr int RowsPerFetch = 2048;

    // Connects. Throws AutomationError(DataSourceError) with libpq's message, naming the
    // connection text with its password masked (and the password itself taken out of the
    // message).
    static std::shared_ptr<PostgresProvider> open(const ConnectionText& text);
    ~PostgresProvider() override;
    PostgresProvider(const PostgresProvider&) = delete;
    PostgresProvider& operator=(const PostgresProvider&) = delete;

    std::unique_ptr<Cursor> execute(const QString& command,
                                    const QVariantList& values = {}) override;

    // "?" placeholders as PostgreSQL's "$1", "$2"...: each "?" outside quotes ('...', E'...',
    // "...", $tag$...$tag$) and comments, in order. `count` receives their number.
    static QString numberedPlaceholders(const QString& statement, int& count);

    // For PostgresCursor: the next rows of a server cursor, and the end of a command (its cursor
    // closed, or the transaction ended when it was the last command open).
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;
    Result fetch(const QByteArray& cursor);
    void commandEnded(const QByteArray& cursor);
    // Which columns of `result` are table columns declared NOT NULL.
    QList<bool> notNullColumns(const pg_result* result);

    // A query whose rows a cursor reads, as countRows counts them: the statement sent (with "$n"
    // placeholders), its values, and the provider's transaction it was declared in (0: one whose
    // snapshot the provider is not sure of, such as the caller's own).
    struct CountQuery {
        QByteArray sql;
        QVariantList values;
        quint64 transaction = 0;
    };
    // The rows of `query` counted on the snapshot its cursor reads; -1 when the transaction is
    // no longer the one it was declared in (or never was one of ours), when the statement calls
    // a function whose result may change from one call to the next (those PostgreSQL marks
    // volatile, statement_timestamp(), or a name it cannot tell), or when counting fails (the
    // transaction stays usable: the count runs in a savepoint).
    qint64 countRows(const CountQuery& query);
    // The names a statement calls as functions: each word (or quoted identifier) followed by
    // "(" outside quotes and comments, lower-cased unless quoted, less the keywords of SQL that
    // take a parenthesis (IN, VALUES, CAST, NUMERIC(10, 2)...).
    static QStringList calledNames(const QString& statement);
    // The statement without its final ORDER BY (outside parentheses), which a count does not
    // need and a server would sort for; as it is when a LIMIT, OFFSET, FETCH or FOR (a locking
    // clause) comes after it.
    static QString withoutFinalOrder(const QString& statement);

private:
    PostgresProvider(pg_conn* connection, bool readOnly, int queryTimeout, QString server);

    // Runs an internal statement; throws as a command would when it fails.
    Result run(const char* sql);
    // Collects the result of the FETCH sent ahead, if any, for its cursor.
    void settle();
    // Throws AutomationError(adErrCommand) unless `result` is a success.
    Result checked(pg_result* result) const;
    void beginReadOnlyCommand();
    void endTransaction(const char* how);
    Result fetchBatch(const QByteArray& cursor);
    // Whether every name is of functions PostgreSQL marks immutable or stable and that give one
    // result in a transaction.
    bool callsOnlyStable(const QStringList& names);

    // Held by every use of connection_ and of the state below.
    std::mutex mutex_;
    pg_conn* connection_;
    bool readOnly_;
    int queryTimeout_; // seconds, 0: no limit
    QString server_;   // as messages name it
    int openCommands_ = 0;
    bool ownTransaction_ = false; // begun for a server cursor outside Mode=Read
    quint64 cursors_ = 0;         // cursors declared, for their names
    quint64 transactions_ = 0;    // transactions begun for commands, for CountQuery
    // The transaction open now, when the provider began it as REPEATABLE READ (Mode=Read) and no
    // command since could have ended or changed it; 0 otherwise.
    quint64 snapshot_ = 0;
    QByteArray ahead_; // the cursor whose FETCH was sent ahead, not collected yet
    // Batches collected for their cursors (at most one each), and how each FETCH went.
    QList<QPair<QByteArray, pg_result*>> collected_;
};

} // namespace CorvaneVorlan
