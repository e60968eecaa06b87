// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <memory>

namespace CorvaneVorlan {

class ConnectionText;
class Cursor;
class DataProvider;
class Recordset;

// An open data source, reached through an ADO-style connection text (see ConnectionText).
// Providers: "SQLite", whose "Data Source" is the database file; "MSDASQL" (ADO's default, so
// also when no provider is named), any data source with an ODBC driver (see OdbcProvider);
// "PostgreSQL", a PostgreSQL server through libpq (see PostgresProvider).
// ConnectionString gives the text with its password masked. Closing a connection does not
// take data away from record sets already open on it: they keep what they read (a forward-only
// set keeps the database open until it is closed), but no longer count as connected.
class Connection : public TypedDispatch {
public:
    // Throws AutomationError: ProviderError naming an unknown provider (or saying neither a
    // provider nor an ODBC data source is named); DataSourceError for a malformed text, a file
    // that cannot be opened or a server that refuses the connection.
    // With Access::ReadOnly the data source is opened read-only whatever the text's "Mode":
    // nothing run on it can change it.
    enum class Access { AsText, ReadOnly };
    static std::shared_ptr<Connection> open(const QString& connectionText,
                                            Access access = Access::AsText);

    // A closed connection, opened later with Open: what hosts create by class name.
    static std::shared_ptr<Connection> createClosed();
    // ADO's Open: connects this closed connection through `connectionText`. A user name or
    // password given apart is added to the text as "User ID" and "Password" and wins over the
    // text's own. Throws adErrObjectOpen when the connection is open, else as open() does.
    void Open(const QString& connectionText, const QString& userId = {},
              const QString& password = {});

    const QString& ConnectionString() const { return text_; }
    int State() const; // adStateOpen or adStateClosed
    void Close();
    // Runs a command; its rows come as a forward-only, read-only record set, as ADO's Execute
    // gives them (closed when the command gives no rows).
    std::shared_ptr<Recordset> Execute(const QString& commandText);

    // A cursor over the rows of a command, for record sets. Throws adErrObjectClosed when the
    // connection is closed.
    // `values` are bound to the command's placeholders (DataProvider::execute).
    std::unique_ptr<Cursor> openCursor(const QString& command, const QVariantList& values = {});

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    Connection(QString text, std::shared_ptr<DataProvider> provider);
    void connect(const ConnectionText& text);

    QString text_;                           // masked: the password is not kept
    std::shared_ptr<DataProvider> provider_; // null once closed
};

} // namespace CorvaneVorlan
