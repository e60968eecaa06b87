// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/LinkOpener.h"

#include <QString>
#include <memory>
#include <optional>

namespace CorvaneVorlan {

class DesktopBrowser;

// The hyperlink core, `LaunchLink`, over this thread's shell and window system. One opener is
// installed as the link service of a thread: its members are the thread's shared browser state,
// shared by every control on the thread and kept while the thread runs.
//
// The order of attempts: unless a new browser window is asked for (or for mail), an open browser
// window a user can see (FindClientWindows; a minimised one is restored) is looked for and
// brought to the front, and the link goes to the browser object already
// in use; otherwise, or when that fails, a new browser object. A navigation that fails is tried
// once more with a fresh browser object, then the fallback starts the program the desktop opens
// ".htm" files with (remembered once it worked) with the link as its only argument.
//
// A destination is always exactly one argument and never an option: a web address or file
// starting with "-" is refused (False, nothing started; a mail address has "mailto:" in front),
// a local path becomes a file:// URL, and nothing goes through a shell.
class HyperlinkOpener : public LinkOpener {
public:
    HyperlinkOpener();
    ~HyperlinkOpener() override;

    bool LaunchLink(bool mail, const QString& destination, bool startNew) override;

    // The link as it is handed to a program, or nullopt when it is refused: "mailto:" put in
    // front for mail, a local path (absolute, or an existing file or folder) as a file:// URL,
    // anything else unchanged.
    static std::optional<QString> linkTarget(bool mail, const QString& destination);

    const QString& browserPath() const { return browserPath_; }
    bool browserKnown() const { return browserKnown_; }
    const DesktopBrowser* browserApp() const { return browserApp_.get(); }

private:
    bool fallback(const QString& target);

    std::unique_ptr<DesktopBrowser> browserApp_;
    QString browserPath_;
    bool browserKnown_ = false;
};

} // namespace CorvaneVorlan
