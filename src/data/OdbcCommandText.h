// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The one SQL statement of a command for a server database. A server runs everything it is
// sent, so text after the first statement (other than blanks, comments and ";") is refused
// before anything is sent: nothing in a command runs unseen.
//
// Where the statement ends depends on the server's quoting rules, which differ: backslash
// escapes in strings (MySQL, PostgreSQL's E'...'), nested /* */ comments (PostgreSQL, SQL Server
// but not MySQL), [bracketed] and `backquoted` names. A command is accepted only when every
// reading of these rules finds a single statement, so no server can see a second one where we
// saw none. Dollar quotes ($$...$$, $tag$...$tag$) are PostgreSQL's alone and are read only
// for it.
class OdbcCommandText {
public:
    OdbcCommandText() = delete;

    // The statement to send: the command without its trailing blanks, comments and ";".
    // Throws AutomationError(adErrCommand) for a command that holds no statement or more than
    // one.
    static QString statement(const QString& command, bool dollarQuotes);

    // True for a statement whose rows go elsewhere than to the caller, or that loads rows from
    // elsewhere: COPY, whichever way (TO a file, a program or the client's COPY stream, which
    // ODBC cannot carry: psqlODBC waits for it forever; FROM, a write), and MySQL's
    // SELECT ... INTO OUTFILE or DUMPFILE (a file on the server). Every reading of quotes and
    // comments is tried, as for statement().
    static bool sendsRowsElsewhere(const QString& statement, bool dollarQuotes);
    // True for COPY ... TO STDOUT and COPY ... FROM STDIN, which stream rows between the server
    // and the client in a protocol of their own that ODBC does not carry.
    static bool copiesWithTheClient(const QString& statement, bool dollarQuotes);
};

} // namespace CorvaneVorlan
