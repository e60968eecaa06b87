// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/DesktopBrowser.h"

#include "hyperlink/WindowPattern.h"

namespace CorvaneVorlan {

namespace {
// Hands a link to a desktop program: "mailto:" links go to the mail handler, looked up again on
// each call, and everything else goes to the browser resolved once in the constructor.
const QString WebType = QStringLiteral("x-scheme-handler/http");
const QString MailType = QStringLiteral("x-scheme-handler/mailto");
} // namespace

DesktopBrowser::DesktopBrowser(Shell& shell)
    : shell_(shell), browser_(shell.applicationFor(WebType)) {}

bool DesktopBrowser::Navigate(const QString& destination) {
    if (destination.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        const Shell::Application mail = shell_.applicationFor(MailType);
        return mail.isValid() && shell_.open(mail, destination, false);
    }
    if (!browser_.isValid())
        return false;
    // The flag is set before the outcome is known, so a failed first attempt still uses up the new
    // window; mail links return earlier and leave it alone.
    const bool newWindow = Visible && !navigated_;
    navigated_ = true;
    return shell_.open(browser_, destination, newWindow);
}

QString DesktopBrowser::windowClassPattern(Shell& shell) {
    const QString windowClass = shell.applicationFor(WebType).windowClass;
    return windowClass.isEmpty() ? QString() : WindowPattern::anyCase(windowClass);
}

} // namespace CorvaneVorlan
