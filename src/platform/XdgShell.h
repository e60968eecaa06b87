// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Shell.h"

namespace CorvaneVorlan {

// The shell on a freedesktop.org desktop.
//
// The program for a kind of file or link is the desktop's default for its MIME type, looked up as
// xdg-mime does: the [Default Applications] of the mimeapps.list files in $XDG_CONFIG_HOME,
// $XDG_CONFIG_DIRS and the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS (desktop
// specific ones from $XDG_CURRENT_DESKTOP first), then their [Added Associations], then any
// installed entry whose MimeType names the type. For web pages ("text/html",
// "x-scheme-handler/http" and "https") a $BROWSER setting comes first: a colon-separated list of
// commands, the first one installed wins, "%s" marks where the link goes.
//
// Printing renders the document as the browser shows it, with headless Chromium, to a PDF file
// (no header or footer lines) and submits that to the default CUPS destination under the
// document's file name. What is rendered is a temporary copy fitted to the machine's paper
// (PrintableCopy): a table wider than the paper prints in landscape and wraps, so no column is
// cut off; the document keeps its bytes. No default destination (or no Chromium) means nothing
// is printed.
class XdgShell : public Shell {
public:
    QString programFor(const QString& mimeType) override;
    Application applicationFor(const QString& mimeType) override;
    bool open(const Application& application, const QString& target, bool newWindow) override;
    bool start(const QString& program, const QStringList& arguments) override;
    bool hasPrinter() override;
    bool print(const QString& document, ShowState show) override;
};

} // namespace CorvaneVorlan
