// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// The desktop shell: the program that opens a kind of file, starting programs and the print
// action on a document. Programs are always started with an argument vector, never through a
// command interpreter. The base finds nothing and starts nothing.
class Shell {
public:
    // How a window the action opens is shown: a normal window, or minimised without taking the
    // focus (a document printed while the browser is not meant to be seen).
    enum class ShowState { Normal = 1, MinimisedNoActivate = 7 };

    // A program the desktop associates with a kind of file or link, as its desktop entry
    // describes it. The command lines still hold their target's field code (%u, %U, %f, %F);
    // `open` fills it in.
    struct Application {
        QStringList exec;
        // The command line that opens the target in a new window; empty when the program has
        // none that is known.
        QStringList newWindowExec;
        // The class of the program's windows, as the window search sees it.
        QString windowClass;

        bool isValid() const { return !exec.isEmpty(); }
    };

    virtual ~Shell() = default;
    // The program registered for `mimeType` ("text/html", "x-scheme-handler/http"); empty when
    // there is none.
    virtual QString programFor(const QString& mimeType);
    // The whole registration for `mimeType`; invalid when there is none.
    virtual Application applicationFor(const QString&) { return {}; }
    // Starts `application` with `target` (one argument, a URL) as what it opens, in a new window
    // when asked and the program has a way to. True when it started.
    virtual bool open(const Application&, const QString&, bool) { return false; }
    // Starts `program` with `arguments`; True when it started.
    virtual bool start(const QString& program, const QStringList& arguments);
    // Sends `document` to the default printer; True when a print job was submitted.
    virtual bool print(const QString& document, ShowState show);
    // Whether there is a default printer to send documents to. A desktop may have none (the
    // shell's own answer is yes: it does not know).
    virtual bool hasPrinter() { return true; }
};

} // namespace CorvaneVorlan
