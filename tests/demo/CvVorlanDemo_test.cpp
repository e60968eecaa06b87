// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The real CvVorlanDemo program on a real X server (Xvfb, started by with-real-parts.sh): a
// click on the control, sent through XTest as a mouse would, brings up the demo's message box,
// found by the library's window search.
#include "DemoFolder.h"
#include "RegisterLibrary.h"
#include "ScopedPlatformServices.h"
#include "hyperlink/FindMatchingWindows.h"
#include "platform/PlatformServices.h"
#include "platform/X11WindowSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
// After the others: Xlib's macros (None, Bool, Status) clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace CorvaneVorlan {
namespace {

using WindowId = WindowSystem::WindowId;

// The first window whose title matches and that passes `wanted`, within twenty seconds; 0 if
// none shows.
template <class Wanted> WindowId awaitWindow(const QString& title, Wanted wanted) {
    QElapsedTimer timer;
    timer.start();
    WindowList found;
    while (timer.elapsed() < 20000) {
        for (int i = 1; i <= FindMatchingWindows(found, 0, title, "*"); ++i)
            if (wanted(found[i]))
                return found[i];
        QThread::msleep(100);
    }
    return 0;
}

// A window on the screen directly below the root: a program's top-level window, not one of the
// native child windows Qt gives the same title.
bool shownTopLevel(Display* d, Window w) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return false;
    XFree(children);
    XWindowAttributes a;
    return parent == root && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// The control's window: the one small square window inside the form.
Window controlWindow(Display* d, Window form) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, form, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.width == a.height && a.width < 64)
            found = children[i];
        else
            found = controlWindow(d, children[i]);
    }
    XFree(children);
    return found;
}

// A left click in the middle of `window`, through XTest.
void click(Display* d, Window window) {
    XWindowAttributes a;
    XGetWindowAttributes(d, window, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), a.width / 2, a.height / 2, &x, &y,
                          &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

TEST(CvVorlanDemo, AClickOnTheControlShowsTheMessageBox) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "no X server: " << qgetenv("CV_MISSING_PARTS").toStdString();
    QTemporaryDir home;
    // The program beside a copy of its sample, so that nothing it writes lands in the build.
    const QString app = home.path() + "/app";
    ASSERT_TRUE(demofolder::copyDemo(app, true));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_CONFIG_DIRS", home.path() + "/machine");
    env.insert("BROWSER", "true");
    const QString registered = registerLibrary(env);
    ASSERT_TRUE(registered.isEmpty()) << qPrintable(registered);

    QProcess demo;
    demo.setProcessEnvironment(env);
    demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    demo.start(app + "/CvVorlanDemo", {});
    ASSERT_TRUE(demo.waitForStarted(10000));

    PlatformServices services;
    services.windows = std::make_shared<X11WindowSystem>();
    const ScopedPlatformServices installed(services);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    const auto topLevel = [d](WindowId w) { return shownTopLevel(d, Window(w)); };
    const WindowId form = awaitWindow("CvVorlan Demo", topLevel);
    ASSERT_NE(form, 0u) << "the demo's form did not show";
    WindowList before;
    const int titled = FindMatchingWindows(before, 0, "CvVorlanDemo", "*");
    EXPECT_FALSE(std::any_of(before.begin() + 1, before.begin() + 1 + titled, topLevel))
        << "a message box before the click";

    const Window control = controlWindow(d, Window(form));
    ASSERT_NE(control, 0u) << "the control has no window of its own";
    click(d, control);
    // The box of "You clicked ...", under the program's name, owned by the form.
    const WindowId box = awaitWindow("CvVorlanDemo", topLevel);
    EXPECT_NE(box, 0u) << "the message box did not show";
    EXPECT_EQ(services.windows->parent(box), form);
    XCloseDisplay(d);
    demo.kill();
    demo.waitForFinished(10000);
}

} // namespace
} // namespace CorvaneVorlan
