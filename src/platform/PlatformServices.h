// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Delay.h"
#include "platform/FormPresenter.h"
#include "platform/LinkOpener.h"
#include "platform/MessagePresenter.h"
#include "platform/SettingsLocation.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"

#include <memory>

namespace CorvaneVorlan {

// The operating-system services the library's widget-free code calls. One set per thread,
// installed once when the library starts on that thread: the widget library installs the Qt and
// desktop bindings, the command-line tools their own, tests recording fakes. A service left
// empty is its base class, which does nothing visible.
struct PlatformServices {
    // Every member has a default, so a set names only the services it brings.
    std::shared_ptr<MessagePresenter> messages = {};
    std::shared_ptr<FormPresenter> forms = {};
    std::shared_ptr<LinkOpener> links = {};
    std::shared_ptr<Shell> shell = {};
    std::shared_ptr<WindowSystem> windows = {};
    std::shared_ptr<Delay> delay = {};
    // Where the library keeps its own settings (the report settings of the end user); the
    // environment's XDG folders unless a program or test chooses others.
    SettingsLocation settings = SettingsLocation::fromEnvironment();

    // This thread's set; the base services until a set is installed.
    static const PlatformServices& current();
    static bool isInstalled();
    // Replaces this thread's set; empty members become the base services. Returns the set
    // that was installed before, so a test can put it back.
    static PlatformServices install(PlatformServices services);
};

} // namespace CorvaneVorlan
