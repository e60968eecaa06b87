// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/Connection.h"

#include "automation/AutomationError.h"
#include "data/ConnectionText.h"
#include "data/Cursor.h"
#include "data/OdbcProvider.h"
#include "data/PostgresProvider.h"
#include "data/Recordset.h"
#include "data/SqliteProvider.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

enum : int { DispExecute, DispClose, DispState, DispConnectionString, DispOpen };

// True when the text names an ODBC data source, directly or as ADO writes it.
bool namesOdbcSource(const ConnectionText& text) {
    // An empty value doesn't count, so "DSN=" alone names no source.
    for (const char* keyword : {"DSN", "Driver", "FileDSN", "Data Source", "Extended Properties"})
        if (!text.value(QLatin1String(keyword)).isEmpty())
            return true;
    return false;
}

// ADO's default provider, when none is named, is the ODBC one.
bool isOdbcProvider(const QString& provider) {
    // The prefix test includes the dot, so "MSDASQL.1" is accepted while "MSDASQLX" is not.
    return provider.isEmpty() ||
           provider.compare(QStringLiteral("MSDASQL"), Qt::CaseInsensitive) == 0 ||
           provider.startsWith(QStringLiteral("MSDASQL."), Qt::CaseInsensitive);
}

std::shared_ptr<DataProvider> openProvider(const ConnectionText& text) {
    const QString provider = text.value(QStringLiteral("Provider"));
    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return SqliteProvider::open(text.value(QStringLiteral("Data Source")), text.readOnly());
    // PostgreSQL's own client library; "Driver={PostgreSQL Unicode}" and DSNs stay on ODBC.
    if (provider.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        return PostgresProvider::open(text);
    if (isOdbcProvider(provider)) {
        if (!namesOdbcSource(text))
            throw AutomationError(
                AutomationError::ProviderError,
                QStringLiteral("The connection text names no provider and no ODBC data source "
                               "(\"Provider=SQLite;Data Source=FILE\", \"DSN=NAME\" or "
                               "\"Driver={DRIVER};...\")"));
        return OdbcProvider::open(text);
    }
    throw AutomationError(AutomationError::ProviderError,
                          QStringLiteral("Provider \"%1\" cannot be found").arg(provider));
}

// A value as a connection text holds it whatever its characters: in braces, "}" doubled.
QString braced(const QString& value) {
    // For example a}b;c becomes {a}}b;c}, which ConnectionText reads back as a}b;c. Without the
    // braces the ";" would end the value early.
    return u'{' + QString(value).replace(u'}', QLatin1String("}}")) + u'}';
}

} // namespace

Connection::Connection(QString text, std::shared_ptr<DataProvider> provider)
    : text_(std::move(text)), provider_(std::move(provider)) {}

std::shared_ptr<Connection> Connection::open(const QString& connectionText, Access access) {
    ConnectionText text(connectionText);
    // This has to come before connect, since the provider is opened there with the flags the text
    // carries at that moment.
    if (access == Access::ReadOnly)
        text.requireReadOnly();
    auto connection = createClosed();
    connection->connect(text);
    return connection;
}

std::shared_ptr<Connection> Connection::createClosed() {
    return std::shared_ptr<Connection>(new Connection({}, nullptr));
}

void Connection::Open(const QString& connectionText, const QString& userId,
                      const QString& password) {
    // Checked before anything is parsed, so a refused call leaves the current provider and text as
    // they were.
    if (provider_)
        throw AutomationError(adErrObjectOpen,
                              QStringLiteral("Operation is not allowed when the object is open."));
    // The additions go at the end because ConnectionText::value searches from the last pair
    // backwards. The leading ";" does no harm after a text that already ends in one, as empty
    // pairs are skipped.
    QString text = connectionText;
    if (!userId.isEmpty())
        text += QStringLiteral(";User ID=") + braced(userId);
    if (!password.isEmpty())
        text += QStringLiteral(";Password=") + braced(password);
    connect(ConnectionText(text));
}

void Connection::connect(const ConnectionText& text) {
    // Opening comes first: if it throws, the connection stays closed and keeps its former text.
    provider_ = openProvider(text);
    text_ = text.masked();
}

int Connection::State() const {
    return provider_ ? adStateOpen : adStateClosed;
}

void Connection::Close() {
    if (!provider_)
        throw AdoTypes::objectClosed();
    // Drops this object's share of the provider. text_ stays, so ConnectionString still answers
    // after closing, and Open may be called again.
    provider_.reset();
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& command, const QVariantList& values) {
    if (!provider_)
        throw AdoTypes::objectClosed();
    return provider_->execute(command, values);
}

std::shared_ptr<Recordset> Connection::Execute(const QString& commandText) {
    // shared_from_this needs an object already owned by a shared_ptr. The private constructor and
    // createClosed see to that. The base class supplies the pointer, hence the cast back to
    // Connection.
    return Recordset::open(std::static_pointer_cast<Connection>(shared_from_this()), commandText,
                           adOpenForwardOnly);
}

const InterfaceInfo& Connection::typeInfo() const {
    static const InterfaceInfo info{
        u"Connection"_s,
        {
            {u"Execute"_s,
             MemberKind::Method,
             DispExecute,
             {{u"CommandText"_s, VarType::String}},
             VarType::Object,
             u"Recordset"_s},
            {u"Close"_s, MemberKind::Method, DispClose, {}, VarType::Void},
            {u"State"_s, MemberKind::PropertyGet, DispState, {}, VarType::Long},
            {u"ConnectionString"_s,
             MemberKind::PropertyGet,
             DispConnectionString,
             {},
             VarType::String},
            {u"Open"_s,
             MemberKind::Method,
             DispOpen,
             {{u"ConnectionString"_s, VarType::String},
              {u"UserID"_s, VarType::String, {}, false, true},
              {u"Password"_s, VarType::String, {}, false, true},
              {u"Options"_s, VarType::Long, {}, false, true}},
             VarType::Void},
        }};
    return info;
}

QVariant Connection::invokeMember(const MemberInfo& member, QVariantList& params) {
    switch (member.dispId) {
    case DispExecute:
        return Variant::object(Execute(params[0].toString()));
    case DispClose:
        Close();
        return {};
    case DispState:
        return State();
    case DispOpen:
        Open(Variant::text(params[0]), Variant::text(params[1]), Variant::text(params[2]));
        return {};
    // Reached for DispConnectionString. A new member needs its own case above, or it would return
    // the connection text.
    default:
        return ConnectionString();
    }
}

} // namespace CorvaneVorlan
