#pragma once

#include "data/DataProvider.h"

#include <memory>

namespace cv {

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
// stream and a forward-only record set needs the same memory for any number of rows. (Through a
// cursor PostgreSQL refuses a query whose WITH clause changes data, which reports never need.)
//
// Mode=Read: the driver is asked for a read-only connection (SQL_ATTR_ACCESS_MODE), which many
// drivers, psqlODBC among them, take as a hint only. On PostgreSQL every command therefore runs
// in a read-only transaction that is rolled back when no command is open any more: the server
// itself refuses to write, whatever the statement calls. psqlODBC's "ConnSettings", statements
// it runs when it connects, are refused in this mode.
class OdbcProvider : public DataProvider, public std::enable_shared_from_this<OdbcProvider> {
public:
    // Connects. Throws AutomationError(DataSourceError) with the driver's message and SQLSTATE,
    // naming the connection text with its password masked (and the password itself taken out
    // of anything the driver says).
    static std::shared_ptr<OdbcProvider> open(const ConnectionText& text);
    ~OdbcProvider() override;

    // Runs one SQL statement (see OdbcCommandText). Throws AutomationError(adErrCommand) with
    // the driver's message and SQLSTATE.
    std::unique_ptr<Cursor> execute(const QString& command) override;

    // A cursor's statement is closed.
    void commandEnded();

    // The text handed to the driver manager (it holds the password: never shown).
    static QString driverText(const ConnectionText& text);

private:
    OdbcProvider(std::shared_ptr<OdbcHandle> connection, bool readOnlyTransactions, bool postgres);

    // Makes sure the next command runs in a read-only transaction.
    void beginReadOnlyCommand();
    void rollback();
    // Runs an internal statement; gives its first value as text.
    QString queryText(const QString& sql);

    std::shared_ptr<OdbcHandle> connection_;
    bool readOnlyTransactions_;
    bool postgres_;
    int openCommands_ = 0;
};

} // namespace cv
