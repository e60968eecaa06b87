// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>

namespace CorvaneVorlan {

// An ODBC handle (environment, connection or statement) that is freed with its owner, and
// keeps the handle it was allocated under alive as long as it lives. (The ODBC headers stay out
// of this header: their macros clash with Qt's and X11's.)
class OdbcHandle {
public:
    enum Type : short { Environment = 1, Connection = 2, Statement = 3 }; // SQL_HANDLE_*

    // The process's one ODBC environment (ODBC 3 behaviour).
    static std::shared_ptr<OdbcHandle> environment();

    // Allocates a handle under `parent`. Throws AutomationError(DataSourceError) when the
    // driver manager cannot.
    OdbcHandle(Type type, std::shared_ptr<OdbcHandle> parent);
    // A connection handle is disconnected first.
    ~OdbcHandle();
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    void* get() const { return handle_; }

    // The diagnostic records of the last call on this handle, each message followed by its
    // SQLSTATE, as "message (SQLSTATE 42P01)", several joined by " / "; each message on one
    // line.
    QString diagnostics() const;
    // The SQLSTATE of the first diagnostic record; empty when there is none.
    QString state() const;
    // Throws AutomationError(number) with the diagnostics unless `rc` is a success.
    void check(short rc, int number) const;

private:
    Type type_;
    void* handle_ = nullptr;
    std::shared_ptr<OdbcHandle> parent_;
};

} // namespace CorvaneVorlan
