// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/X11WindowSystem.h"

#include "platform/KeystrokeNotation.h"

#include <QHash>
#include <algorithm>
#include <mutex>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Answers questions about windows and sends keystrokes by asking the X server over one connection,
// which the object owns and opens when first needed. The tree walk goes through query() and the
// window manager's data through property(); both turn a failed request into an empty result.
// Window data is read anew at each call, so two calls can disagree when windows change in between.
// setForeground() and isActive() both map the given window with managedWindow() first, so they
// judge the same one. The thread's requestFailed flag links the calls: it is cleared before a
// request and read once the reply or an XSync has come back.
constexpr int MaxText = 255;

// Set by the error handler for the request that failed; each thread has its own connection.
thread_local bool requestFailed = false;

int noteError(Display*, XErrorEvent*) {
    // Xlib ignores the returned value, so the flag is the one trace of the error. It stays set
    // until the next caller clears it.
    requestFailed = true;
    return 0;
}

// Xlib must know about threads before its first call, and its error handler is the process's:
// ours only notes the failure (a window that vanished), where the default would end the process.
void prepareXlib() {
    static std::once_flag once;
    // XInitThreads has to come before the other Xlib calls, so this runs ahead of XOpenDisplay.
    // call_once lets several objects or threads arrive here together while the setup happens once.
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(noteError);
    });
}

// The lookup is exact and in capitals. An unknown name gives NoSymbol, which sendKey() turns into
// a failed stroke.
KeySym namedKeySym(const QString& name) {
    static const QHash<QString, KeySym> keys = [] {
        QHash<QString, KeySym> k{
            {u"ENTER"_s, XK_Return},        {u"ESC"_s, XK_Escape},    {u"TAB"_s, XK_Tab},
            {u"BACKSPACE"_s, XK_BackSpace}, {u"DELETE"_s, XK_Delete}, {u"INSERT"_s, XK_Insert},
            {u"HOME"_s, XK_Home},           {u"END"_s, XK_End},       {u"PGUP"_s, XK_Prior},
            {u"PGDN"_s, XK_Next},           {u"UP"_s, XK_Up},         {u"DOWN"_s, XK_Down},
            {u"LEFT"_s, XK_Left},           {u"RIGHT"_s, XK_Right}};
        // The function key keysyms are consecutive: F5 is XK_F1 + 5 - 1, four after XK_F1.
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), XK_F1 + f - 1);
        return k;
    }();
    return keys.value(name, NoSymbol);
}

// Takes a single UTF-16 unit. "é" (U+00E9) gives keysym 0xE9, "€" (U+20AC) gives 0x010020AC.
KeySym characterKeySym(QChar c) {
    const char16_t u = c.unicode();
    // Latin-1 characters are their own keysyms; the rest have the Unicode keysym range.
    return u < 0x100 ? KeySym(u) : KeySym(0x01000000 | u);
}

} // namespace

// Defined here so that the header needs no Xlib include, whose macros (None, Bool, Status) clash
// with other code.
struct X11WindowSystem::Connection {
    // Records that opening was tried, not that it worked; display tells that.
    bool opened = false;
    Display* display = nullptr;
    // Atoms are numbers given out by the server, so they hold None until the display is open.
    Atom netWmName = None, utf8String = None, netActiveWindow = None, netSupported = None,
         netClientList = None, netClientListStacking = None, wmState = None;
};

X11WindowSystem::X11WindowSystem() : x_(new Connection) {}

X11WindowSystem::~X11WindowSystem() {
    // Null when the object was never used or the display could not be opened.
    if (x_->display)
        XCloseDisplay(x_->display);
    delete x_;
}

// The display is opened on first use, not when the library starts: most programs never search
// a window or send a key, and opening costs round trips to the X server.
X11WindowSystem::Connection& X11WindowSystem::x() {
    if (x_->opened)
        return *x_;
    // Set before the attempt, so a failed one is not repeated at each later call: the object then
    // stays without a display.
    x_->opened = true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return *x_;
    prepareXlib();
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return *x_;
    // False makes the server create an atom that does not exist yet, so a name no program has used
    // still gets a number to compare with.
    x_->netWmName = XInternAtom(x_->display, "_NET_WM_NAME", False);
    x_->utf8String = XInternAtom(x_->display, "UTF8_STRING", False);
    x_->netActiveWindow = XInternAtom(x_->display, "_NET_ACTIVE_WINDOW", False);
    x_->netSupported = XInternAtom(x_->display, "_NET_SUPPORTED", False);
    x_->netClientList = XInternAtom(x_->display, "_NET_CLIENT_LIST", False);
    x_->netClientListStacking = XInternAtom(x_->display, "_NET_CLIENT_LIST_STACKING", False);
    x_->wmState = XInternAtom(x_->display, "WM_STATE", False);
    return *x_;
}

// The `ok` flag separates a window that is gone from one without children, as both have an empty
// list. The root window is ok with parent 0.
X11WindowSystem::Tree X11WindowSystem::query(WindowId window) {
    Tree tree;
    if (!x().display || window == 0)
        return tree;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    requestFailed = false;
    if (XQueryTree(x().display, Window(window), &root, &parent, &children, &count) &&
        !requestFailed) {
        tree.ok = true;
        tree.parent = parent;
        for (unsigned int i = 0; i < count; ++i)
            tree.children << children[i];
    }
    // Xlib allocates the list and leaves the pointer null for a window without children.
    if (children)
        XFree(children);
    return tree;
}

WindowSystem::WindowId X11WindowSystem::desktop() {
    return x().display ? DefaultRootWindow(x().display) : 0;
}

// The last child is the topmost one, where the walk from front to back starts.
WindowSystem::WindowId X11WindowSystem::firstChild(WindowId window) {
    const Tree tree = query(window);
    return tree.children.isEmpty() ? 0 : tree.children.last();
}

WindowSystem::WindowId X11WindowSystem::nextSibling(WindowId window) {
    const Tree own = query(window);
    if (!own.ok || own.parent == 0)
        return 0;
    // With siblings A, B, C from bottom to top, the walk goes C, B, A and then 0. An index of 0 is
    // the bottom window; -1 means the window left this parent between the two queries. Both end
    // the walk.
    const QList<WindowId> siblings = query(own.parent).children;
    const qsizetype at = siblings.indexOf(window);
    return at > 0 ? siblings[at - 1] : 0;
}

WindowSystem::WindowId X11WindowSystem::parent(WindowId window) {
    const Tree tree = query(window);
    if (!tree.ok)
        return 0;
    // The root window also leaves here, with its parent 0.
    if (tree.parent != desktop())
        return tree.parent;
    Window owner = 0;
    requestFailed = false;
    if (XGetTransientForHint(x().display, Window(window), &owner) && !requestFailed)
        return owner;
    return 0;
}

QString X11WindowSystem::title(WindowId window) {
    if (!x().display || window == 0)
        return {};
    QString text;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    requestFailed = false;
    // The length counts 32-bit units: 4 * 255 = 1020 units, or 4080 bytes. 255 UTF-16 units need
    // at most 765 bytes of UTF-8, so a cut at this length falls beyond the text that is kept.
    if (XGetWindowProperty(x().display, Window(window), x().netWmName, 0, 4L * MaxText, False,
                           x().utf8String, &type, &format, &items, &after, &data) == Success &&
        !requestFailed && type == x().utf8String && format == 8 && data) {
        // With format 8 an item is one byte, so the item count is the byte length.
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items));
    } else {
        // Reached when _NET_WM_NAME is absent or has another type, and after a failed request. The
        // flag is cleared again so that the first failure does not spoil this attempt.
        XTextProperty name{};
        requestFailed = false;
        if (XGetWMName(x().display, Window(window), &name) && !requestFailed && name.value) {
            const auto* bytes = reinterpret_cast<const char*>(name.value);
            if (name.encoding == XA_STRING)
                text = QString::fromLatin1(bytes, qsizetype(name.nitems));
            else
                text = QString::fromUtf8(bytes, qsizetype(name.nitems));
            XFree(name.value);
        }
    }
    if (data)
        XFree(data);
    // The limit counts UTF-16 units, not bytes.
    return text.left(MaxText);
}

QString X11WindowSystem::className(WindowId window) {
    if (!x().display || window == 0)
        return {};
    XClassHint hint{};
    requestFailed = false;
    QString name;
    if (XGetClassHint(x().display, Window(window), &hint) && !requestFailed)
        name = QString::fromUtf8(hint.res_class ? hint.res_class : "");
    // Xlib allocates the two strings separately, so each is freed on its own, including the name
    // that is not used here.
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return name.left(MaxText);
}

std::optional<qint32> X11WindowSystem::controlId(WindowId window) {
    if (!x().display || window == 0)
        return std::nullopt;
    // The server is not asked, so a window that has closed still gets its number. 29 bits fit a
    // qint32 without reaching the sign.
    return qint32(window);
}

// Climbs until the parent is the root: from a button through the client and its frame, the frame
// is returned. The root itself and window 0 give 0, since the climb then reaches query(0), which
// is not ok.
WindowSystem::WindowId X11WindowSystem::topLevel(WindowId window) {
    const WindowId root = desktop();
    for (;;) {
        const Tree tree = query(window);
        if (!tree.ok)
            return 0;
        if (tree.parent == root)
            return window;
        window = tree.parent;
    }
}

// A property of 32-bit items (atoms, windows, states); empty when the window has none of `type`.
QList<unsigned long> X11WindowSystem::property(WindowId window, unsigned long name,
                                               unsigned long type) {
    QList<unsigned long> items;
    if (!x().display || window == 0)
        return items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    requestFailed = false;
    // Reads at most 65536 items of 32 bits (256 KiB). A missing property, another type and a
    // vanished window look the same to the caller: an empty list.
    if (XGetWindowProperty(x().display, Window(window), name, 0, 65536, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        !requestFailed && actual == type && format == 32 && data) {
        // Xlib hands 32-bit items over as longs, whatever the size of a long.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items = QList<unsigned long>(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

QList<WindowSystem::WindowId> X11WindowSystem::clientWindows() {
    const WindowId root = desktop();
    // Reversed below to run from front to back. The plain client list is in the order the windows
    // were mapped, so it is kept as it is.
    QList<unsigned long> clients = property(root, x().netClientListStacking, XA_WINDOW);
    if (!clients.isEmpty())
        std::reverse(clients.begin(), clients.end());
    else
        clients = property(root, x().netClientList, XA_WINDOW);
    QList<WindowId> windows(clients.cbegin(), clients.cend());
    // An empty list from a manager that supports client lists means there are no clients. Going on
    // to the root's children would then report the manager's own windows as applications.
    if (!windows.isEmpty() || property(root, x().netSupported, XA_ATOM).contains(x().netClientList))
        return windows;
    const QList<WindowId> children = query(root).children;
    // Without a display the list is empty and the loop does not run, so the null display is not
    // used.
    for (auto w = children.crbegin(); w != children.crend(); ++w) {
        XWindowAttributes attributes{};
        requestFailed = false;
        if (XGetWindowAttributes(x().display, Window(*w), &attributes) && !requestFailed &&
            !attributes.override_redirect)
            windows << *w;
    }
    return windows;
}

WindowSystem::Visibility X11WindowSystem::visibility(WindowId window) {
    if (!x().display || window == 0)
        return Visibility::Hidden;
    XWindowAttributes attributes{};
    requestFailed = false;
    if (!XGetWindowAttributes(x().display, Window(window), &attributes) || requestFailed)
        return Visibility::Hidden;
    if (attributes.map_state == IsViewable)
        return Visibility::Shown;
    // WM_STATE is both the name and the type of this property. Its first item is the state.
    const QList<unsigned long> state = property(window, x().wmState, x().wmState);
    return !state.isEmpty() && state.first() == IconicState ? Visibility::Minimised
                                                            : Visibility::Hidden;
}

// The client window that holds `window` (itself, or an ancestor below the manager's frame); the
// top-level window when no client holds it.
WindowSystem::WindowId X11WindowSystem::managedWindow(WindowId window) {
    // The list is fetched once, before the climb, so the steps compare against the same clients.
    const QList<WindowId> clients = clientWindows();
    const WindowId root = desktop();
    // For a button in a client in a frame, the second step finds the client and stops below the
    // frame. A window that closes on the way yields parent 0 and ends the loop.
    for (WindowId w = window; w != 0 && w != root; w = query(w).parent)
        if (clients.contains(w))
            return w;
    return topLevel(window);
}

bool X11WindowSystem::managerActivates() {
    // Asked anew each time, so a manager that starts or is replaced while the program runs is
    // taken into account.
    return property(desktop(), x().netSupported, XA_ATOM).contains(x().netActiveWindow);
}

bool X11WindowSystem::setForeground(WindowId window) {
    if (!x().display || window == 0)
        return false;
    const WindowId target = managedWindow(window);
    const Visibility shows = target == 0 ? Visibility::Hidden : visibility(target);
    const bool activates = managerActivates();
    // Focusing a window that is not viewable is an X error, so the direct way below needs a shown
    // window; a minimised one needs the manager.
    if (shows == Visibility::Hidden || (shows == Visibility::Minimised && !activates))
        return false;

    Display* d = x().display;
    // Cleared after the queries above, so the result speaks for the requests below alone.
    requestFailed = false;
    if (activates) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(target);
        event.xclient.message_type = x().netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // the request comes from an application
        event.xclient.data.l[1] = CurrentTime;
        // The message goes to the root, with the masks under which a window manager listens there,
        // while the event itself names the target.
        XSendEvent(d, DefaultRootWindow(d), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(d, Window(target));
        XSetInputFocus(d, Window(target), RevertToParent, CurrentTime);
    }
    // These requests have no reply, so their errors arrive only with a round trip; without it the
    // flag would be read too early. True means the server took the request; isActive() tells
    // whether the window has become active.
    XSync(d, False);
    return !requestFailed;
}

bool X11WindowSystem::isActive(WindowId window) {
    if (!x().display || window == 0)
        return false;
    const WindowId target = managedWindow(window);
    if (target == 0)
        return false;
    if (managerActivates()) {
        const QList<unsigned long> active = property(desktop(), x().netActiveWindow, XA_WINDOW);
        if (active.isEmpty() || active.first() != target)
            return false;
    }
    // None and PointerRoot are special values, not windows, so they are ruled out before the
    // climb.
    Window focus = None;
    int revertTo = 0;
    requestFailed = false;
    XGetInputFocus(x().display, &focus, &revertTo);
    if (requestFailed || focus == None || focus == PointerRoot)
        return false;
    const WindowId root = desktop();
    // Toolkits often focus a child window, so the climb starts at the focus and looks for the
    // target among its ancestors.
    for (WindowId w = focus; w != 0 && w != root; w = query(w).parent)
        if (w == target)
            return true;
    return false;
}

// Needs an open display, which sendKeys() checks. Key names have two or more characters, so the
// length alone picks the lookup.
bool X11WindowSystem::sendKey(const Keystroke& stroke) {
    Display* d = x().display;
    KeySym sym = stroke.key.size() == 1 ? characterKeySym(stroke.key[0]) : namedKeySym(stroke.key);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    // The keyboard layout has no key for it. Nothing has been pressed yet, so no modifier stays
    // down.
    if (code == 0)
        return false;
    // A copy, since Shift may be added: on a US layout "%" is level 1 of the key whose level 0 is
    // "5", so Shift is held; "5" itself needs none.
    int modifiers = stroke.modifiers;
    // A character on the shifted level of its key ("V", "%") needs Shift held.
    if (stroke.key.size() == 1 && XkbKeycodeToKeysym(d, code, 0, 0) != sym &&
        XkbKeycodeToKeysym(d, code, 0, 1) == sym)
        modifiers |= Keystroke::Shift;
    QList<KeyCode> held;
    for (const auto& [bit, modifierSym] :
         {std::pair{int(Keystroke::Control), XK_Control_L},
          std::pair{int(Keystroke::Alt), XK_Alt_L}, std::pair{int(Keystroke::Shift), XK_Shift_L}})
        if (modifiers & bit)
            held << XKeysymToKeycode(d, modifierSym);
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the events follow at
    // once.
    for (KeyCode k : held)
        XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    // Released in reverse order, as a hand would: Control, Shift, key, then key, Shift, Control.
    for (auto k = held.crbegin(); k != held.crend(); ++k)
        XTestFakeKeyEvent(d, *k, False, CurrentTime);
    return true;
}

bool X11WindowSystem::sendKeys(const QString& keys, bool wait) {
    if (!x().display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x().display, &event, &error, &major, &minor))
        return false;
    // The whole text is parsed before the first event, so a malformed one sends nothing at all.
    const auto strokes = KeystrokeNotation::parse(keys);
    if (!strokes)
        return false;
    bool all = true;
    // sendKey() stands left of && so that it runs even after a failure: the other strokes are
    // still sent, and the result is false.
    for (const Keystroke& stroke : *strokes)
        all = sendKey(stroke) && all;
    // Xlib buffers requests; without the flush the last events could wait in the program until its
    // next call to the server.
    XFlush(x().display);
    if (wait) {
        XSync(x().display, False);
        // The server has handled the events; give the receiving program a moment for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return all;
}

} // namespace CorvaneVorlan
