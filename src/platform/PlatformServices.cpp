// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/PlatformServices.h"

#include "platform/ResponsiveWait.h"

#include <chrono>
#include <thread>

namespace CorvaneVorlan {

void MessagePresenter::showMessage(const QString&, const QString&, Icon) {}

bool FormPresenter::showModal(QObject&) {
    return false;
}

bool LinkOpener::LaunchLink(bool, const QString&, bool) {
    return false;
}

QString Shell::programFor(const QString&) {
    return {};
}

bool Shell::start(const QString&, const QStringList&) {
    return false;
}

bool Shell::print(const QString&, ShowState) {
    return false;
}

WindowSystem::WindowId WindowSystem::desktop() {
    return 0;
}
WindowSystem::WindowId WindowSystem::firstChild(WindowId) {
    return 0;
}
WindowSystem::WindowId WindowSystem::nextSibling(WindowId) {
    return 0;
}
WindowSystem::WindowId WindowSystem::parent(WindowId) {
    return 0;
}
QString WindowSystem::title(WindowId) {
    return {};
}
QString WindowSystem::className(WindowId) {
    return {};
}
std::optional<qint32> WindowSystem::controlId(WindowId) {
    return std::nullopt;
}
QList<WindowSystem::WindowId> WindowSystem::clientWindows() {
    return {};
}
WindowSystem::Visibility WindowSystem::visibility(WindowId) {
    return Visibility::Hidden;
}
bool WindowSystem::setForeground(WindowId) {
    return false;
}
bool WindowSystem::isActive(WindowId) {
    return false;
}
bool WindowSystem::sendKeys(const QString&, bool) {
    return false;
}

bool WindowSystem::sendKeysTo(WindowId window, const QString& keys,
                              std::chrono::milliseconds limit) {
    if (!setForeground(window))
        return false;
    if (!ResponsiveWait::until([&] { return isActive(window); }, QDeadlineTimer(limit.count())))
        return false;
    return sendKeys(keys, true);
}

// The steady clock is used so that a change of the system time cannot shorten or stretch the wait;
// zero or negative seconds return at once.
void Delay::wait(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // sleep_until may wake early on a signal; loop until the monotonic deadline has passed.
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_until(end);
}

namespace {

// Fills only the null pointers and leaves settings as the caller gave it.
PlatformServices completed(PlatformServices s) {
    if (!s.messages)
        s.messages = std::make_shared<MessagePresenter>();
    if (!s.forms)
        s.forms = std::make_shared<FormPresenter>();
    if (!s.links)
        s.links = std::make_shared<LinkOpener>();
    if (!s.shell)
        s.shell = std::make_shared<Shell>();
    if (!s.windows)
        s.windows = std::make_shared<WindowSystem>();
    if (!s.delay)
        s.delay = std::make_shared<Delay>();
    return s;
}

struct ThreadServices {
    PlatformServices services = completed({});
    bool installed = false;
};

ThreadServices& threadServices() {
    thread_local ThreadServices s;
    return s;
}

} // namespace

// The reference names this thread's stored set, so a later install on the thread changes what it
// shows.
const PlatformServices& PlatformServices::current() {
    return threadServices().services;
}

bool PlatformServices::isInstalled() {
    return threadServices().installed;
}

// The first call returns the base set. Putting a returned set back goes through here too, so
// isInstalled() stays true from then on.
PlatformServices PlatformServices::install(PlatformServices services) {
    ThreadServices& s = threadServices();
    PlatformServices before = std::move(s.services);
    s.services = completed(std::move(services));
    s.installed = true;
    return before;
}

} // namespace CorvaneVorlan
