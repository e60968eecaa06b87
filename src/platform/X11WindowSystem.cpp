#include "platform/X11WindowSystem.h"

#include "platform/KeystrokeNotation.h"

#include <QHash>
#include <mutex>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace cv {

namespace {

constexpr int MaxText = 255;

// Set by the error handler for the request that failed; each thread has its own connection.
thread_local bool requestFailed = false;

int noteError(Display*, XErrorEvent*) {
    requestFailed = true;
    return 0;
}

// Xlib must know about threads before its first call, and its error handler is the process's:
// ours only notes the failure (a window that vanished), where the default would end the process.
void prepareXlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(noteError);
    });
}

KeySym namedKeySym(const QString& name) {
    static const QHash<QString, KeySym> keys = [] {
        QHash<QString, KeySym> k{
            {"ENTER", XK_Return},        {"ESC", XK_Escape},    {"TAB", XK_Tab},
            {"BACKSPACE", XK_BackSpace}, {"DELETE", XK_Delete}, {"INSERT", XK_Insert},
            {"HOME", XK_Home},           {"END", XK_End},       {"PGUP", XK_Prior},
            {"PGDN", XK_Next},           {"UP", XK_Up},         {"DOWN", XK_Down},
            {"LEFT", XK_Left},           {"RIGHT", XK_Right}};
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), XK_F1 + f - 1);
        return k;
    }();
    return keys.value(name, NoSymbol);
}

KeySym characterKeySym(QChar c) {
    const char16_t u = c.unicode();
    // Latin-1 characters are their own keysyms; the rest have the Unicode keysym range.
    return u < 0x100 ? KeySym(u) : KeySym(0x01000000 | u);
}

} // namespace

struct X11WindowSystem::Connection {
    bool opened = false;
    Display* display = nullptr;
    Atom netWmName = None, utf8String = None, netActiveWindow = None, netSupported = None;
};

X11WindowSystem::X11WindowSystem() : x_(new Connection) {}

X11WindowSystem::~X11WindowSystem() {
    if (x_->display)
        XCloseDisplay(x_->display);
    delete x_;
}

// The display is opened on first use, not when the library starts: most programs never search
// a window or send a key, and opening costs round trips to the X server.
X11WindowSystem::Connection& X11WindowSystem::x() {
    if (x_->opened)
        return *x_;
    x_->opened = true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return *x_;
    prepareXlib();
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return *x_;
    x_->netWmName = XInternAtom(x_->display, "_NET_WM_NAME", False);
    x_->utf8String = XInternAtom(x_->display, "UTF8_STRING", False);
    x_->netActiveWindow = XInternAtom(x_->display, "_NET_ACTIVE_WINDOW", False);
    x_->netSupported = XInternAtom(x_->display, "_NET_SUPPORTED", False);
    return *x_;
}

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
    if (children)
        XFree(children);
    return tree;
}

WindowSystem::WindowId X11WindowSystem::desktop() {
    return x().display ? DefaultRootWindow(x().display) : 0;
}

WindowSystem::WindowId X11WindowSystem::firstChild(WindowId window) {
    const Tree tree = query(window);
    return tree.children.isEmpty() ? 0 : tree.children.last();
}

WindowSystem::WindowId X11WindowSystem::nextSibling(WindowId window) {
    const Tree own = query(window);
    if (!own.ok || own.parent == 0)
        return 0;
    const QList<WindowId> siblings = query(own.parent).children;
    const qsizetype at = siblings.indexOf(window);
    return at > 0 ? siblings[at - 1] : 0;
}

WindowSystem::WindowId X11WindowSystem::parent(WindowId window) {
    const Tree tree = query(window);
    if (!tree.ok)
        return 0;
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
    if (XGetWindowProperty(x().display, Window(window), x().netWmName, 0, 4 * MaxText, False,
                           x().utf8String, &type, &format, &items, &after, &data) == Success &&
        !requestFailed && type == x().utf8String && format == 8 && data) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items));
    } else {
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
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return name.left(MaxText);
}

std::optional<qint32> X11WindowSystem::controlId(WindowId window) {
    if (!x().display || window == 0)
        return std::nullopt;
    return qint32(window);
}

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

bool X11WindowSystem::setForeground(WindowId window) {
    const WindowId top = topLevel(window);
    if (top == 0)
        return false;
    Display* d = x().display;
    XWindowAttributes attributes{};
    requestFailed = false;
    if (!XGetWindowAttributes(d, Window(top), &attributes) || requestFailed ||
        attributes.map_state != IsViewable)
        return false;

    bool managerActivates = false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), x().netSupported, 0, 4096, False, XA_ATOM,
                           &type, &format, &items, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items; ++i)
            managerActivates = managerActivates || atoms[i] == x().netActiveWindow;
    }
    if (data)
        XFree(data);

    requestFailed = false;
    if (managerActivates) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(top);
        event.xclient.message_type = x().netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // the request comes from an application
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(d, Window(top));
        XSetInputFocus(d, Window(top), RevertToParent, CurrentTime);
    }
    XSync(d, False);
    return !requestFailed;
}

bool X11WindowSystem::sendKey(const Keystroke& stroke) {
    Display* d = x().display;
    KeySym sym = stroke.key.size() == 1 ? characterKeySym(stroke.key[0]) : namedKeySym(stroke.key);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0)
        return false;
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
    for (KeyCode k : held)
        XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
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
    const auto strokes = KeystrokeNotation::parse(keys);
    if (!strokes)
        return false;
    bool all = true;
    for (const Keystroke& stroke : *strokes)
        all = sendKey(stroke) && all;
    XFlush(x().display);
    if (wait) {
        XSync(x().display, False);
        // The server has handled the events; give the receiving program a moment for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return all;
}

} // namespace cv
