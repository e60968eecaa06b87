// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/DataProvider.h"

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>

namespace CorvaneVorlan {

class ConnectionText;
class OdbcHandle;

// Server databases (and any other data source with an ODBC driver) through the unixODBC driver
// manager, as ADO's ODBC provider (MSDASQL) reaches them.
//
// The connection text is passed on to the driver manager without the keywords that are ADO's
// own ("Provider", "Mode", "Persist Security Info"); ADO's names of the ODBC ones are taken
// for them ("Data Source" is the DSN, "User ID" the UID, "Password" the PWD, "Initial Catalog"
// the DATABASE), and the pairs of "Extended Properties" are added. The driver never prompts,
// and a server that does not answer within 15 seconds (ADO's ConnectionTimeout) is an error.
// A connection text cannot make the library write anything: "SAVEFILE" (the driver manager
// would write a file DSN holding the password) is refused.
//
// PostgreSQL's driver (psqlODBC) reads whole results into memory unless it is told to read
// through a server cursor; "UseDeclareFetch=1" is added unless the text sets it, so that rows
// stream and a forward-only record set needs the same memory for any number of rows, and
// "Fetch=2048" (rows per FETCH from that cursor; the driver's default is 100) unless the text
// sets it. The connection text is handed over before the driver is known: drivers other than
// psqlODBC ignore keywords they do not know. (Through a
// cursor PostgreSQL refuses a query whose WITH clause changes data, which reports never need.)
//
// Mode=Read: the driver is asked for a read-only connection (SQL_ATTR_ACCESS_MODE), which many
// drivers, psqlODBC among them, take as a hint only. On PostgreSQL every command therefore runs
// in a read-only transaction that is rolled back when no command is open any more: the server
// itself refuses to write, whatever the statement calls. MariaDB's driver ignores the read-only
// request; there every command runs in a read-only session (SET SESSION TRANSACTION READ
// ONLY, restored before each command, any transaction a command began rolled back), in which
// the server refuses every write and DDL statement, also from procedures and functions, unless
// a procedure itself commits and sets the session read-write (a read-only account on the
// server is the complete guard there). psqlODBC's "ConnSettings" and the MariaDB
// driver's "InitStmt", statements they run when they connect, are refused in this mode, and so are
// statements that send rows elsewhere than to the record set (OdbcCommandText::sendsRowsElsewhere).
// In any mode COPY with the client (OdbcCommandText::copiesWithTheClient) is refused: psqlODBC
// would wait forever.
//
// Query Timeout: every statement may run on the server for "Query Timeout=<seconds>" of the
// connection text (our own keyword, not passed on to the driver; 0: no limit), by default
// DefaultQueryTimeout. The driver cancels a statement that runs longer (SQL_ATTR_QUERY_TIMEOUT;
// psqlODBC has the server do it through statement_timeout; on MariaDB, whose driver ignores
// the attribute, the provider sets the session's max_statement_time), and it fails with a
// message naming the server. Rows are fetched in batches, each a statement of its own: the limit
// holds for each, not for the reading of all rows.
class OdbcProvider : public DataProvider, public std::enable_shared_from_this<OdbcProvider> {
public:
    // Seconds a statement may run when the connection text does not say: far longer than a
    // report's query on a sound database takes, short enough that a scheduled report does not
    // hang on a lock or a runaway query until someone notices.
    static constexpr int DefaultQueryTimeout = 300;
    // The longest limit every driver keeps (24 days and a bit): psqlODBC hands the server the
    // limit in milliseconds in an int, which overflows above it. A longer "Query Timeout"
    // (however many digits it has) is taken as this one.
    static constexpr int LargestQueryTimeout = INT_MAX / 1000;
    // A query timeout as "Query Timeout" (or cvreport's --query-timeout) gives it: a whole
    // number of seconds, blanks around it, at most LargestQueryTimeout; nothing when it is none.
    static std::optional<int> queryTimeoutSeconds(const QString& text);
    // The limit of "Query Timeout" in a connection text, DefaultQueryTimeout when it has none.
    // Throws AutomationError(DataSourceError) for a value that is no whole number of seconds.
    static int queryTimeoutOf(const ConnectionText& text);

    // Connects. Throws AutomationError(DataSourceError) with the driver's message and SQLSTATE,
    // naming the connection text with its password masked (and the password itself taken out
    // of anything the driver says).
    static std::shared_ptr<OdbcProvider> open(const ConnectionText& text);
    ~OdbcProvider() override;

    // Runs one SQL statement (see OdbcCommandText). Throws AutomationError(adErrCommand) with
    // the driver's message and SQLSTATE.
    std::unique_ptr<Cursor> execute(const QString& command,
                                    const QVariantList& values = {}) override;

    // A cursor's statement is closed.
    void commandEnded();
    // Throws AutomationError(adErrCommand) unless `rc`, returned by a call that ran `statement`
    // on the server, is a success; a timeout and a lost connection say so and name the server.
    void checkCommand(const OdbcHandle& statement, short rc) const;

    // The rows a cursor reads with one fetch (OdbcCursor), when the driver can read in blocks;
    // 1 reads a row at a time, value by value.
    void setRowsPerBlock(int rows) { rowsPerBlock_ = rows; }
    // Whether a cursor in blocks reads the values that cost the driver less as text so (the
    // default: texts when the session's character set is UTF-8, PostgreSQL's doubles), or all
    // in their C types and texts as UTF-16 (see OdbcCursor::Reading).
    void setValuesAsText(bool asText) { valuesAsText_ = asText; }

    // The text handed to the driver manager (it holds the password: never shown).
    static QString driverText(const ConnectionText& text);

    // While a cursor of the connection is read on another thread (OdbcCursor::countInSameRead),
    // every use of the connection, the reader's calls into the driver included, holds it: the
    // lock is taken when `always` (the reader) or while any cursor is read elsewhere, and is
    // otherwise empty. unixODBC serializes calls on one connection only as its "Threading"
    // setting says, and drivers are not required to be safe for two threads on one connection.
    std::unique_lock<std::mutex> holdConnection(bool always);
    // A cursor of the connection is read on another thread from now on, or no longer.
    void beginReadElsewhere() { readElsewhere_.fetch_add(1, std::memory_order_acq_rel); }
    void endReadElsewhere() { readElsewhere_.fetch_sub(1, std::memory_order_release); }

private:
    struct Settings {
        bool readOnly;
        bool readOnlyTransactions; // PostgreSQL's, see beginReadOnlyCommand
        bool readOnlySession;      // MariaDB's and MySQL's, see restoreReadOnlySession
        bool postgres;
        bool staticCursors; // MariaDB's, see OdbcCursor::Reading
        int queryTimeout;   // seconds, 0: no limit
        QString server;     // as messages name it
    };
    OdbcProvider(std::shared_ptr<OdbcHandle> connection, Settings settings);

    // A statement handle whose statements are cancelled after the query timeout.
    std::unique_ptr<OdbcHandle> newStatement() const;

    // Makes sure the next command runs in a read-only transaction.
    void beginReadOnlyCommand();
    // Makes the session read-only again before the next command.
    void restoreReadOnlySession();
    void rollback();
    // Runs an internal statement; gives its statement, or its first value as text.
    std::unique_ptr<OdbcHandle> run(const QString& sql);
    QString queryText(const QString& sql);

    std::shared_ptr<OdbcHandle> connection_;
    Settings settings_;
    int openCommands_ = 0;
    int rowsPerBlock_ = 1;
    bool valuesAsText_ = true;
    bool utf8Session_ = false; // texts read as SQL_C_CHAR are UTF-8
    std::mutex connectionUse_;
    std::atomic<int> readElsewhere_{0};
};

} // namespace CorvaneVorlan
