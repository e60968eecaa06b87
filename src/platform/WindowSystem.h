#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace cv {

// The desktop's window tree as the window search walks it, the foreground window and synthetic
// keystrokes. Window 0 is no window. The base is a desktop without windows: searches find
// nothing and keystrokes go nowhere (a headless automatic report).
class WindowSystem {
public:
    using WindowId = quint64;
    // How a top-level window shows: on the screen, minimised (the user can bring it back from
    // the task bar), or not at all (withdrawn, never mapped, or a program's own helper window).
    enum class Visibility { Hidden, Shown, Minimised };

    virtual ~WindowSystem() = default;
    virtual WindowId desktop();
    virtual WindowId firstChild(WindowId window);
    // The next window on the same level, front to back.
    virtual WindowId nextSibling(WindowId window);
    // The parent or owner; 0 for a top-level window.
    virtual WindowId parent(WindowId window);
    virtual QString title(WindowId window);
    virtual QString className(WindowId window);
    // The window's control identifier; nullopt when it has none.
    virtual std::optional<qint32> controlId(WindowId window);
    // The top-level windows a user can switch between, front to back: those the window manager
    // manages (its client list); without a window manager, the top-level windows that are not
    // menus or pop-ups.
    virtual QList<WindowId> clientWindows();
    virtual Visibility visibility(WindowId window);
    // Activates the window (its top-level window), restoring it when it is minimised; false when
    // it cannot be seen or the request failed.
    virtual bool setForeground(WindowId window);
    // Sends keystrokes in the keystroke notation ("%VR", "{ENTER}") to the active window; with
    // `wait`, returns once they have been processed.
    virtual bool sendKeys(const QString& keys, bool wait);
};

} // namespace cv
