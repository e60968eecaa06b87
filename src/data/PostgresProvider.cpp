// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/PostgresProvider.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"
#include "data/ConnectionText.h"
#include "data/OdbcCommandText.h"
#include "data/OdbcProvider.h"
#include "data/PostgresCursor.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace CorvaneVorlan {

using namespace Qt::StringLiterals;

namespace {

// ADO's default ConnectionTimeout, as the ODBC provider asks of its drivers.
constexpr const char* LoginSeconds = "15";

bool isKeyword(const QString& keyword, std::initializer_list<QLatin1StringView> names) {
    return std::any_of(names.begin(), names.end(), [&](QLatin1StringView name) {
        return keyword.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The libpq setting of a keyword of the connection text; empty for ours, which libpq never
// sees. Throws for a keyword neither knows.
QByteArray libpqKeyword(const QString& keyword) {
    if (isKeyword(keyword, {"Server"_L1, "Host"_L1, "Data Source"_L1}))
        return "host";
    if (isKeyword(keyword, {"Port"_L1}))
        return "port";
    if (isKeyword(keyword, {"Database"_L1, "Initial Catalog"_L1}))
        return "dbname";
    if (isKeyword(keyword, {"Uid"_L1, "User ID"_L1, "User"_L1}))
        return "user";
    if (ConnectionText::isPassword(keyword))
        return "password";
    if (isKeyword(keyword, {"SSLMode"_L1}))
        return "sslmode";
    if (isKeyword(keyword,
                  {"Provider"_L1, "Mode"_L1, "Persist Security Info"_L1, "Query Timeout"_L1}))
        return {};
    throw AutomationError(AutomationError::DataSourceError,
                          u"The PostgreSQL provider does not know \"%1\" in its connection text "
                          "(it takes Server, Port, Database, Uid, Pwd, SSLMode, Mode and Query "
                          "Timeout)"_s.arg(keyword));
}

// libpq's message of a failed connection or result, on one line.
QString oneLine(const char* message) {
    return QString::fromUtf8(message).simplified();
}

// "ERROR: relation "absent" does not exist; DETAIL ... (SQLSTATE 42P01)", as the ODBC
// provider writes psqlODBC's messages.
QString describe(const PGresult* result, const PGconn* connection) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!primary)
        return oneLine(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SEVERITY)) + ": "_L1 +
                      QString::fromUtf8(primary).simplified();
    if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
        message += "; "_L1 + QString::fromUtf8(detail).simplified();
    if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE))
        message += " (SQLSTATE "_L1 + QString::fromLatin1(state) + u')';
    return message;
}

QByteArray stateOf(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QByteArray(state) : QByteArray();
}

// The first word of a statement, after blanks, comments and opening parentheses, in capitals.
QString firstWord(const QString& sql) {
    qsizetype at = 0;
    const qsizetype n = sql.size();
    while (at < n) {
        const QChar c = sql[at];
        if (c.isSpace() || c == u'(') {
            ++at;
        } else if (c == u'-' && at + 1 < n && sql[at + 1] == u'-') {
            while (at < n && sql[at] != u'\n')
                ++at;
        } else if (c == u'/' && at + 1 < n && sql[at + 1] == u'*') {
            int depth = 0;
            do {
                if (sql.mid(at, 2) == "/*"_L1) {
                    ++depth;
                    at += 2;
                } else if (sql.mid(at, 2) == "*/"_L1) {
                    --depth;
                    at += 2;
                } else {
                    ++at;
                }
            } while (at < n && depth > 0);
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < n && (sql[end].isLetter() || sql[end] == u'_'))
        ++end;
    return sql.mid(at, end - at).toUpper();
}

// Values as PostgreSQL reads their text, with the type each is sent as, the way psqlODBC sends
// what the ODBC provider binds (OdbcProvider::execute): doubles, dates, times and timestamps
// typed, date-times as the local wall-clock time to the millisecond, times to the second;
// integers, booleans ("1", "0") and texts untyped (0: the server infers the type, as for a
// quoted literal); byte arrays as bytea, sent in binary (their bytes as they are); a Null as
// isNullValue takes it.
struct BoundValues {
    std::vector<QByteArray> texts;
    std::vector<Oid> types;
    std::vector<const char*> pointers; // into texts, which never moves; null for Null
    std::vector<int> lengths;          // of binary values; the server ignores it for texts
    std::vector<int> formats;          // 1 binary, 0 text

    explicit BoundValues(const QVariantList& values) {
        texts.reserve(size_t(values.size()));
        for (const QVariant& v : values) {
            Oid type = 0;
            QByteArray text;
            if (isNullValue(v)) {
                texts.emplace_back();
                types.push_back(0);
                pointers.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
                continue;
            }
            int format = 0;
            switch (v.typeId()) {
            case QMetaType::Bool:
                text = v.toBool() ? "1" : "0";
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                text = QByteArray::number(v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float: {
                type = 701;
                const double real = v.toDouble();
                if (std::isnan(real)) {
                    text = "NaN";
                } else if (std::isinf(real)) {
                    text = real > 0 ? "Infinity" : "-Infinity";
                } else {
                    char digits[32];
                    const auto end = std::to_chars(digits, digits + sizeof digits, real).ptr;
                    text = QByteArray(digits, end - digits);
                }
                break;
            }
            case QMetaType::QDate:
                type = 1082;
                text = v.toDate().toString(u"yyyy-MM-dd").toLatin1();
                break;
            case QMetaType::QTime:
                type = 1083;
                text = v.toTime().toString(u"HH:mm:ss").toLatin1();
                break;
            case QMetaType::QDateTime:
                type = 1114;
                text = v.toDateTime().toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").toLatin1();
                break;
            case QMetaType::QByteArray:
                type = 17;
                format = 1;
                text = v.toByteArray();
                break;
            default:
                text = v.toString().toUtf8();
                break;
            }
            texts.push_back(text);
            types.push_back(type);
            pointers.push_back(texts.back().constData());
            lengths.push_back(int(text.size()));
            formats.push_back(format);
        }
    }
};

} // namespace

void PostgresProvider::ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

QString PostgresProvider::numberedPlaceholders(const QString& statement, int& count) {
    count = 0;
    QString result;
    result.reserve(statement.size() + 16);
    const qsizetype n = statement.size();
    qsizetype at = 0;
    const auto copyUntil = [&](qsizetype end) {
        result += QStringView(statement).mid(at, std::min(end, n) - at);
        at = std::min(end, n);
    };
    while (at < n) {
        const QChar c = statement[at];
        const QChar next = at + 1 < n ? statement[at + 1] : QChar();
        if (c == u'?') {
            result += u'$' + QString::number(++count);
            ++at;
        } else if (c == u'\'' || c == u'"') {
            // E'...' takes backslash escapes; '' and "" are a quote inside.
            const bool escapes =
                c == u'\'' && at > 0 && (statement[at - 1] == u'E' || statement[at - 1] == u'e') &&
                (at < 2 || !(statement[at - 2].isLetterOrNumber() || statement[at - 2] == u'_'));
            qsizetype end = at + 1;
            while (end < n) {
                if (escapes && statement[end] == u'\\') {
                    end += 2;
                    continue;
                }
                if (statement[end] == c) {
                    if (end + 1 < n && statement[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            copyUntil(end + 1);
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = statement.indexOf(u'\n', at);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && next == u'*') {
            qsizetype end = at;
            int depth = 0;
            do {
                if (QStringView(statement).mid(end, 2) == u"/*") {
                    ++depth;
                    end += 2;
                } else if (QStringView(statement).mid(end, 2) == u"*/") {
                    --depth;
                    end += 2;
                } else {
                    ++end;
                }
            } while (end < n && depth > 0);
            copyUntil(end);
        } else if (c == u'$' && !(at > 0 && (statement[at - 1].isLetterOrNumber() ||
                                             statement[at - 1] == u'_'))) {
            // $tag$ ... $tag$ (a "$1" is no tag: tags do not start with a digit).
            qsizetype end = at + 1;
            while (end < n && (statement[end].isLetterOrNumber() || statement[end] == u'_'))
                ++end;
            const bool tag =
                end < n && statement[end] == u'$' && !(end > at + 1 && statement[at + 1].isDigit());
            if (!tag) {
                copyUntil(end);
                continue;
            }
            const QString delimiter = statement.mid(at, end + 1 - at);
            const qsizetype close = statement.indexOf(delimiter, end + 1);
            copyUntil(close < 0 ? n : close + delimiter.size());
        } else {
            result += c;
            ++at;
        }
    }
    return result;
}

PostgresProvider::PostgresProvider(pg_conn* connection, bool readOnly, int queryTimeout,
                                   QString server)
    : connection_(connection), readOnly_(readOnly), queryTimeout_(queryTimeout),
      server_(std::move(server)) {}

std::shared_ptr<PostgresProvider> PostgresProvider::open(const ConnectionText& text) {
    const int timeout = OdbcProvider::queryTimeoutOf(text);
    // The last value of a keyword given twice counts, as everywhere in a connection text.
    QList<QByteArray> keywords;
    QList<QByteArray> values;
    for (const ConnectionText::Pair& pair : text.pairs()) {
        const QByteArray keyword = libpqKeyword(pair.keyword);
        if (keyword.isEmpty())
            continue;
        const qsizetype given = keywords.indexOf(keyword);
        if (given >= 0) {
            keywords.removeAt(given);
            values.removeAt(given);
        }
        keywords.append(keyword);
        values.append(pair.value.toUtf8());
    }
    // The session as the values are read (PostgresCursor): UTF-8 texts, ISO dates, every
    // double's shortest exact text, and the query timeout in milliseconds.
    keywords << "connect_timeout"
             << "client_encoding"
             << "options"
             << "fallback_application_name";
    values << LoginSeconds << "UTF8"
           << QByteArrayLiteral("-c DateStyle=ISO -c extra_float_digits=3 -c statement_timeout=") +
                  QByteArray::number(qint64(timeout) * 1000)
           << "CorvaneVorlan";
    std::vector<const char*> keywordPointers, valuePointers;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        keywordPointers.push_back(keywords[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    keywordPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);
    // expand_dbname 0: a database name is a name, never a connection string or URI.
    PGconn* connection = PQconnectdbParams(keywordPointers.data(), valuePointers.data(), 0);
    if (!connection)
        throw AutomationError(AutomationError::DataSourceError,
                              u"Cannot connect to \"%1\": out of memory"_s.arg(text.masked()));
    if (PQstatus(connection) != CONNECTION_OK) {
        const QString reason = text.withoutPasswords(oneLine(PQerrorMessage(connection)));
        PQfinish(connection);
        throw AutomationError(AutomationError::DataSourceError,
                              u"Cannot connect to \"%1\": %2"_s.arg(text.masked(), reason));
    }
    const char* host = PQhost(connection);
    return std::shared_ptr<PostgresProvider>(new PostgresProvider(
        connection, text.readOnly(), timeout, host ? QString::fromUtf8(host) : QString()));
}

PostgresProvider::~PostgresProvider() {
    for (const auto& batch : std::as_const(collected_))
        PQclear(batch.second);
    PQfinish(connection_);
}

void PostgresProvider::settle() {
    if (ahead_.isEmpty())
        return;
    // The last result of the FETCH is its outcome (libpq gives an error as the only one).
    PGresult* last = nullptr;
    while (PGresult* result = PQgetResult(connection_)) {
        PQclear(last);
        last = result;
    }
    collected_.append({ahead_, last});
    ahead_.clear();
}

PostgresProvider::Result PostgresProvider::checked(pg_result* raw) const {
    Result result(raw);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    const QByteArray state = stateOf(result.get());
    const QString message = describe(result.get(), connection_);
    // 57014 also ends a statement an administrator cancels: the message tells them apart.
    if (state == "57014" && message.contains("statement timeout"_L1))
        throw AutomationError(
            adErrCommand, u"The server \"%2\" cancelled the query after its time limit of "
                          "%1 s (\"Query Timeout\" in the connection text): %3"_s.arg(queryTimeout_)
                              .arg(server_, message));
    if (PQstatus(connection_) == CONNECTION_BAD || state.startsWith("08") ||
        state.startsWith("57P0"))
        throw AutomationError(
            adErrCommand,
            u"The connection to the server \"%1\" was lost: %2"_s.arg(server_, message));
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH)
        throw AutomationError(adErrCommand, u"COPY with the client cannot run here"_s);
    throw AutomationError(adErrCommand, message);
}

PostgresProvider::Result PostgresProvider::run(const char* sql) {
    settle();
    return checked(PQexec(connection_, sql));
}

void PostgresProvider::endTransaction(const char* how) {
    settle();
    ownTransaction_ = false;
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE)
        Result(PQexec(connection_, how));
}

// With other commands open, the transaction is theirs too, and read-only unless a command
// ended it ("COMMIT"): the server says. Otherwise a new one starts, whose first query makes it
// read-only: after it, PostgreSQL refuses to make the transaction read-write.
void PostgresProvider::beginReadOnlyCommand() {
    if (openCommands_ > 0 && PQtransactionStatus(connection_) == PQTRANS_INTRANS) {
        const Result on = run("SELECT current_setting('transaction_read_only')");
        if (PQntuples(on.get()) == 1 && QByteArrayView(PQgetvalue(on.get(), 0, 0)) == "on")
            return;
    }
    endTransaction("ROLLBACK");
    run("BEGIN");
    run("SELECT set_config('transaction_read_only', 'on', true)");
}

std::unique_ptr<Cursor> PostgresProvider::execute(const QString& command,
                                                  const QVariantList& values) {
    settle();
    QString sql = OdbcCommandText::statement(command, true);
    if (readOnly_ && OdbcCommandText::sendsRowsElsewhere(sql, true))
        throw AutomationError(adErrCommand,
                              u"A read-only connection runs no COPY: its rows go elsewhere than "
                              "to the record set, or come from elsewhere"_s);
    if (OdbcCommandText::copiesWithTheClient(sql, true))
        throw AutomationError(adErrCommand,
                              u"COPY ... TO STDOUT and COPY ... FROM STDIN cannot run here, "
                              "which does not carry their rows (a SELECT gives the rows of "
                              "COPY ... TO STDOUT)"_s);
    if (!values.isEmpty()) {
        int placeholders = 0;
        sql = numberedPlaceholders(sql, placeholders);
        if (placeholders != values.size())
            throw AutomationError(
                adErrCommand,
                u"The statement has %1 placeholders; %2 values were given"_s.arg(placeholders)
                    .arg(values.size()));
    }
    const QString word = firstWord(sql);
    const bool rows =
        word == "SELECT"_L1 || word == "VALUES"_L1 || word == "TABLE"_L1 || word == "WITH"_L1;
    if (readOnly_)
        beginReadOnlyCommand();
    QByteArray cursor;
    QByteArray text = sql.toUtf8();
    if (rows) {
        if (!readOnly_ && PQtransactionStatus(connection_) == PQTRANS_IDLE) {
            run("BEGIN");
            ownTransaction_ = true;
        }
        cursor = "cv_rows_" + QByteArray::number(++cursors_);
        text = "DECLARE " + cursor + " NO SCROLL CURSOR FOR " + text;
    }
    const BoundValues bound(values);
    Result first;
    try {
        Result done = checked(PQexecParams(connection_, text.constData(), int(values.size()),
                                           bound.types.data(), bound.pointers.data(),
                                           bound.lengths.data(), bound.formats.data(), 0));
        first = rows ? fetch(cursor) : std::move(done);
    } catch (const AutomationError&) {
        if (openCommands_ == 0 && (readOnly_ || ownTransaction_))
            endTransaction("ROLLBACK");
        throw;
    }
    ++openCommands_;
    return std::make_unique<PostgresCursor>(shared_from_this(), cursor, std::move(first));
}

PostgresProvider::Result PostgresProvider::fetch(const QByteArray& cursor) {
    const QByteArray sql = "FETCH FORWARD " + QByteArray::number(RowsPerFetch) + " FROM " + cursor;
    if (ahead_ == cursor)
        settle();
    Result batch;
    const auto found = std::find_if(collected_.begin(), collected_.end(),
                                    [&](const auto& b) { return b.first == cursor; });
    if (found != collected_.end()) {
        pg_result* result = found->second;
        collected_.erase(found);
        batch = checked(result);
    } else {
        batch = run(sql.constData());
    }
    // A full batch may have more behind it: the server makes it while this one is converted.
    if (PQntuples(batch.get()) == RowsPerFetch) {
        settle();
        if (PQsendQuery(connection_, sql.constData()) == 1)
            ahead_ = cursor;
    }
    return batch;
}

void PostgresProvider::commandEnded(const QByteArray& cursor) {
    settle();
    // A batch fetched ahead that its cursor no longer reads.
    for (qsizetype i = collected_.size() - 1; i >= 0; --i)
        if (collected_[i].first == cursor) {
            PQclear(collected_[i].second);
            collected_.removeAt(i);
        }
    if (--openCommands_ == 0 && (readOnly_ || ownTransaction_)) {
        // A transaction a command ended or failed is rolled back; ours is committed.
        endTransaction(readOnly_ || PQtransactionStatus(connection_) != PQTRANS_INTRANS ? "ROLLBACK"
                                                                                        : "COMMIT");
        return;
    }
    if (!cursor.isEmpty() && PQtransactionStatus(connection_) == PQTRANS_INTRANS)
        Result(PQexec(connection_, QByteArray("CLOSE " + cursor).constData()));
}

QList<bool> PostgresProvider::notNullColumns(const pg_result* result) {
    const int columns = PQnfields(result);
    QList<bool> notNull(columns, false);
    QSet<Oid> tables;
    for (int i = 0; i < columns; ++i)
        if (PQftable(result, i) != InvalidOid)
            tables.insert(PQftable(result, i));
    if (tables.isEmpty())
        return notNull;
    QByteArray list;
    for (const Oid table : tables)
        list += (list.isEmpty() ? "" : ",") + QByteArray::number(table);
    const Result declared =
        run(QByteArray("SELECT attrelid, attnum FROM pg_catalog.pg_attribute WHERE attnotnull AND "
                       "attnum > 0 AND attrelid IN (" +
                       list + ")")
                .constData());
    QSet<QPair<Oid, int>> found;
    for (int r = 0; r < PQntuples(declared.get()); ++r)
        found.insert({Oid(QByteArray(PQgetvalue(declared.get(), r, 0)).toULong()),
                      QByteArray(PQgetvalue(declared.get(), r, 1)).toInt()});
    for (int i = 0; i < columns; ++i)
        notNull[i] = found.contains({PQftable(result, i), PQftablecol(result, i)});
    return notNull;
}

} // namespace CorvaneVorlan
