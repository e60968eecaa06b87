#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// The desktop shell: the program that opens a kind of file, starting programs and the print
// action on a document. Programs are always started with an argument vector, never through a
// command interpreter. The base finds nothing and starts nothing.
class Shell {
public:
    // How a window the action opens is shown: a normal window, or minimised without taking the
    // focus (a document printed while the browser is not meant to be seen).
    enum class ShowState { Normal = 1, MinimisedNoActivate = 7 };

    virtual ~Shell() = default;
    // The program registered for `mimeType` ("text/html", "x-scheme-handler/http"); empty when
    // there is none.
    virtual QString programFor(const QString& mimeType);
    // Starts `program` with `arguments`; True when it started.
    virtual bool start(const QString& program, const QStringList& arguments);
    // Sends `document` to the default printer; True when a print job was submitted.
    virtual bool print(const QString& document, ShowState show);
};

} // namespace cv
