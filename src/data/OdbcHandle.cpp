// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcHandle.h"

#include "automation/AutomationError.h"

#include <QStringList>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

// Allocates, frees and diagnoses ODBC handles, turning a failed call's return code into an
// AutomationError. Connections are allocated under the shared environment and statements under a
// connection, each child holding its parent by shared_ptr. The driver manager keeps diagnostic
// records on the handle until its next call, so they must be read right after the failure.
std::shared_ptr<OdbcHandle> OdbcHandle::environment() {
    static const std::shared_ptr<OdbcHandle> env = [] {
        auto handle = std::make_shared<OdbcHandle>(Environment, nullptr);
        // The version has to be set before a connection is allocated under the environment. If
        // this throws, the static stays uninitialised and the next call tries again.
        handle->check(SQLSetEnvAttr(handle->get(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                      AutomationError::DataSourceError);
        return handle;
    }();
    return env;
}

OdbcHandle::OdbcHandle(Type type, std::shared_ptr<OdbcHandle> parent)
    : type_(type), parent_(std::move(parent)) {
    const SQLRETURN rc = SQLAllocHandle(type, parent_ ? parent_->get() : SQL_NULL_HANDLE, &handle_);
    if (!SQL_SUCCEEDED(rc)) {
        // A handle that was not allocated has no records; ODBC leaves them on the parent.
        const QString reason = parent_ ? parent_->diagnostics() : QString();
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("The ODBC driver manager cannot allocate a handle%1")
                                  .arg(reason.isEmpty() ? QString() : u": "_s + reason));
    }
}

OdbcHandle::~OdbcHandle() {
    // A connected handle cannot be freed. parent_ is released only after this body, so the parent
    // outlives its child.
    if (type_ == Connection)
        SQLDisconnect(handle_);
    SQLFreeHandle(type_, handle_);
}

QString OdbcHandle::diagnostics() const {
    QStringList records;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type_, handle_, i, state, &nativeError, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const auto text = [](const SQLWCHAR* s, qsizetype n) {
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), n);
        };
        // `length` counts the whole message even when it was cut: 3000 characters give 1023 here.
        const qsizetype shown = std::min<qsizetype>(length, std::size(message) - 1);
        records.append(QStringLiteral("%1 (SQLSTATE %2)")
                           .arg(text(message, shown).simplified(), text(state, 5)));
    }
    return records.isEmpty() ? QStringLiteral("the ODBC driver gave no reason")
                             : records.join(QStringLiteral(" / "));
}

QString OdbcHandle::state() const {
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(type_, handle_, 1, state, &nativeError, nullptr, 0, &length)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
}

// SQL_SUCCESS_WITH_INFO passes, but SQL_NO_DATA throws.
void OdbcHandle::check(short rc, int number) const {
    if (!SQL_SUCCEEDED(rc))
        throw AutomationError(number, diagnostics());
}

} // namespace CorvaneVorlan
