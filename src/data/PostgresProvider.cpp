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

namespace {

enum class Piece { Code, Literal, QuotedName, Comment };

// Calls `piece(kind, begin, end)` for each piece of `statement` in order: code, '...' and E'...'
// literals, "..." names, comments (-- and nested /* */), $tag$...$tag$ literals. An unclosed one
// runs to the end.
template <typename Visit> void scanPieces(const QString& statement, Visit piece) {
    const qsizetype n = statement.size();
    qsizetype at = 0;
    qsizetype code = 0; // where the code being gathered began
    const auto take = [&](Piece kind, qsizetype end) {
        end = std::min(end, n);
        if (code < at)
            piece(Piece::Code, code, at);
        piece(kind, at, end);
        at = code = end;
    };
    while (at < n) {
        const QChar c = statement[at];
        const QChar next = at + 1 < n ? statement[at + 1] : QChar();
        if (c == u'\'' || c == u'"') {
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
            take(c == u'"' ? Piece::QuotedName : Piece::Literal, end + 1);
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = statement.indexOf(u'\n', at);
            take(Piece::Comment, end < 0 ? n : end);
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
            take(Piece::Comment, end);
        } else if (c == u'$' && !(at > 0 && (statement[at - 1].isLetterOrNumber() ||
                                             statement[at - 1] == u'_'))) {
            // $tag$ ... $tag$ (a "$1" is no tag: tags do not start with a digit).
            qsizetype end = at + 1;
            while (end < n && (statement[end].isLetterOrNumber() || statement[end] == u'_'))
                ++end;
            const bool tag =
                end < n && statement[end] == u'$' && !(end > at + 1 && statement[at + 1].isDigit());
            if (!tag) {
                at = end;
                continue;
            }
            const QString delimiter = statement.mid(at, end + 1 - at);
            const qsizetype close = statement.indexOf(delimiter, end + 1);
            take(Piece::Literal, close < 0 ? n : close + delimiter.size());
        } else {
            ++at;
        }
    }
    if (code < n)
        piece(Piece::Code, code, n);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Words of SQL (and type names with a modifier) that a parenthesis follows without a function
// being called, in lower case.
const QSet<QString>& syntaxBeforeParenthesis() {
    static const QSet<QString> words = {
        u"all"_s,      u"and"_s,          u"any"_s,      u"array"_s,     u"as"_s,
        u"between"_s,  u"bit"_s,          u"by"_s,       u"case"_s,      u"cast"_s,
        u"char"_s,     u"character"_s,    u"coalesce"_s, u"dec"_s,       u"decimal"_s,
        u"distinct"_s, u"else"_s,         u"except"_s,   u"exists"_s,    u"extract"_s,
        u"filter"_s,   u"float"_s,        u"from"_s,     u"greatest"_s,  u"group"_s,
        u"having"_s,   u"ilike"_s,        u"in"_s,       u"intersect"_s, u"interval"_s,
        u"is"_s,       u"join"_s,         u"lateral"_s,  u"least"_s,     u"like"_s,
        u"limit"_s,    u"materialized"_s, u"not"_s,      u"nullif"_s,    u"numeric"_s,
        u"offset"_s,   u"on"_s,           u"or"_s,       u"over"_s,      u"row"_s,
        u"select"_s,   u"some"_s,         u"then"_s,     u"time"_s,      u"timestamp"_s,
        u"trim"_s,     u"union"_s,        u"using"_s,    u"values"_s,    u"varchar"_s,
        u"varying"_s,  u"when"_s,         u"where"_s,    u"with"_s,      u"within"_s,
    };
    return words;
}

} // namespace

QString PostgresProvider::numberedPlaceholders(const QString& statement, int& count) {
    count = 0;
    QString result;
    result.reserve(statement.size() + 16);
    scanPieces(statement, [&](Piece kind, qsizetype begin, qsizetype end) {
        const QStringView text = QStringView(statement).mid(begin, end - begin);
        if (kind != Piece::Code)
            return result.append(text), void();
        for (const QChar c : text)
            if (c == u'?')
                result += u'$' + QString::number(++count);
            else
                result += c;
    });
    return result;
}

QString PostgresProvider::withoutFinalOrder(const QString& statement) {
    // The words outside parentheses, quotes and comments, with where each begins.
    QList<QPair<QString, qsizetype>> words;
    int depth = 0;
    scanPieces(statement, [&](Piece kind, qsizetype begin, qsizetype end) {
        if (kind != Piece::Code)
            return;
        for (qsizetype at = begin; at < end;) {
            const QChar c = statement[at];
            if (c == u'(' || c == u')') {
                depth += c == u'(' ? 1 : -1;
                ++at;
            } else if (isWordCharacter(c)) {
                qsizetype last = at;
                while (last < end && isWordCharacter(statement[last]))
                    ++last;
                if (depth == 0)
                    words.append({statement.mid(at, last - at).toLower(), at});
                at = last;
            } else {
                ++at;
            }
        }
    });
    for (qsizetype i = words.size() - 2; i >= 0; --i) {
        const QString& word = words[i].first;
        if (word == "limit"_L1 || word == "offset"_L1 || word == "fetch"_L1 || word == "for"_L1)
            return statement;
        if (word == "order"_L1 && words[i + 1].first == "by"_L1)
            return statement.left(words[i].second);
    }
    return statement;
}

QStringList PostgresProvider::calledNames(const QString& statement) {
    QStringList names;
    QString quoted; // the quoted name just before the code being read
    scanPieces(statement, [&](Piece kind, qsizetype begin, qsizetype end) {
        if (kind == Piece::QuotedName) {
            quoted = statement.mid(begin + 1, end - begin - 2).replace("\"\""_L1, "\""_L1);
            return;
        }
        if (kind != Piece::Code) {
            if (kind == Piece::Literal)
                quoted.clear();
            return;
        }
        for (qsizetype at = begin; at < end; ++at) {
            if (statement[at] != u'(') {
                if (!statement[at].isSpace())
                    quoted.clear();
                continue;
            }
            if (!quoted.isNull()) {
                names.append(quoted);
                quoted.clear();
                continue;
            }
            qsizetype last = at;
            while (last > begin && statement[last - 1].isSpace())
                --last;
            qsizetype first = last;
            while (first > begin && isWordCharacter(statement[first - 1]))
                --first;
            if (first == last || statement[first].isDigit())
                continue;
            const QString word = statement.mid(first, last - first).toLower();
            if (!syntaxBeforeParenthesis().contains(word) && !names.contains(word))
                names.append(word);
        }
    });
    return names;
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
    snapshot_ = 0;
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
    run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    run("SELECT set_config('transaction_read_only', 'on', true)");
    snapshot_ = ++transactions_;
}

std::unique_ptr<Cursor> PostgresProvider::execute(const QString& command,
                                                  const QVariantList& values) {
    std::unique_lock lock(mutex_);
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
    CountQuery counted;
    if (rows) {
        // A read-write connection keeps PostgreSQL's own isolation (READ COMMITTED): under
        // REPEATABLE READ, writes its user makes while the set is open could fail with
        // serialization errors that READ COMMITTED does not give. Its rows are not counted
        // (snapshot_ stays 0), so they are read in full.
        if (!readOnly_ && PQtransactionStatus(connection_) == PQTRANS_IDLE) {
            run("BEGIN");
            ownTransaction_ = true;
        }
        counted = {text, values, snapshot_};
        cursor = "cv_rows_" + QByteArray::number(++cursors_);
        text = "DECLARE " + cursor + " NO SCROLL CURSOR FOR " + text;
    } else {
        // It may end the transaction, or begin one of the caller's.
        snapshot_ = 0;
    }
    const BoundValues bound(values);
    Result first;
    try {
        Result done = checked(PQexecParams(connection_, text.constData(), int(values.size()),
                                           bound.types.data(), bound.pointers.data(),
                                           bound.lengths.data(), bound.formats.data(), 0));
        first = rows ? fetchBatch(cursor) : std::move(done);
    } catch (const AutomationError&) {
        if (openCommands_ == 0 && (readOnly_ || ownTransaction_))
            endTransaction("ROLLBACK");
        throw;
    }
    ++openCommands_;
    // The cursor asks the provider for more (its fields, or its end) as it is made.
    lock.unlock();
    auto made = std::make_unique<PostgresCursor>(shared_from_this(), cursor, std::move(first));
    if (rows)
        made->setCountQuery(std::move(counted));
    return made;
}

PostgresProvider::Result PostgresProvider::fetch(const QByteArray& cursor) {
    const std::lock_guard lock(mutex_);
    return fetchBatch(cursor);
}

PostgresProvider::Result PostgresProvider::fetchBatch(const QByteArray& cursor) {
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
    const std::lock_guard lock(mutex_);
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
    const std::lock_guard lock(mutex_);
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

// A name PostgreSQL does not know as a function (an alias's column list, a keyword not listed)
// is not told apart from a volatile one. Aggregates and window functions are marked as their
// results are: count() and row_number() immutable.
bool PostgresProvider::callsOnlyStable(const QStringList& names) {
    if (names.isEmpty())
        return true;
    // Stable, yet the time of the statement, which differs between the cursor's and the count.
    if (names.contains("statement_timestamp"_L1))
        return false;
    QByteArray list = "{";
    for (const QString& name : names) {
        QByteArray quoted = name.toUtf8();
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        list += (list.size() > 1 ? ",\"" : "\"") + quoted + '"';
    }
    list += '}';
    const char* value = list.constData();
    const Result known = checked(PQexecParams(
        connection_,
        "SELECT count(DISTINCT proname), bool_or(provolatile = 'v') FROM pg_catalog.pg_proc "
        "WHERE proname = ANY ($1::text[])",
        1, nullptr, &value, nullptr, nullptr, 0));
    return PQntuples(known.get()) == 1 &&
           QByteArray(PQgetvalue(known.get(), 0, 0)).toLongLong() == names.size() &&
           QByteArrayView(PQgetvalue(known.get(), 0, 1)) == "f";
}

qint64 PostgresProvider::countRows(const CountQuery& query) {
    const std::lock_guard lock(mutex_);
    settle();
    if (query.transaction == 0 || query.transaction != snapshot_ ||
        PQtransactionStatus(connection_) != PQTRANS_INTRANS)
        return -1;
    // A failure in the transaction would end it, and the cursor with it.
    run("SAVEPOINT cv_count");
    qint64 count = -1;
    try {
        if (callsOnlyStable(calledNames(QString::fromUtf8(query.sql)))) {
            const BoundValues bound(query.values);
            const QByteArray sql = "SELECT count(*) FROM (\n" +
                                   withoutFinalOrder(QString::fromUtf8(query.sql)).toUtf8() +
                                   "\n) AS cv_counted";
            const Result counted = checked(PQexecParams(
                connection_, sql.constData(), int(query.values.size()), bound.types.data(),
                bound.pointers.data(), bound.lengths.data(), bound.formats.data(), 0));
            if (PQntuples(counted.get()) == 1)
                count = QByteArray(PQgetvalue(counted.get(), 0, 0)).toLongLong();
        }
        run("RELEASE SAVEPOINT cv_count");
    } catch (const AutomationError&) {
        count = -1;
        const Result back(PQexec(connection_, "ROLLBACK TO SAVEPOINT cv_count"));
        const Result released(PQexec(connection_, "RELEASE SAVEPOINT cv_count"));
    }
    return count;
}

} // namespace CorvaneVorlan
