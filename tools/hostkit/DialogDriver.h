// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace CorvaneVorlan {

// Plays the part of the user in the modal dialogs of the process, for hosts without one
// (cvhost's "dialog" request, cvgallery). A script of actions is queued before the call that
// opens a dialog; once the dialog shows, its actions run in order from the dialog's own event
// loop, each answered by an event that carries what the action found:
//
//   {"find":NAME, OP}    an object of the dialog by object name; OP is one of
//                        "text":S   type S into an edit box, choose S in a combo box, set a date
//                                   (yyyy-MM-dd) or a spin box
//                        "index":N  the current entry of a combo box, list, tab widget or stack
//                        "toggle":N flip the check mark of entry N of a list
//                        "click":true  a click; "click":"nowait" goes on with the next action
//                                   while the click's handler still runs (a Cancel box during a
//                                   long run); a disabled or hidden button does nothing
//                        "key":K    focus the object and press K ("Shift+Up", "Shift+Alt", "F3",
//                                   "Alt+N", "Return"); a button the key presses (a mnemonic)
//                                   has clicked before the next action runs
//                        "read":true (or no OP) just what the object shows
//   {"key":K}            K to the widget that has the focus
//   {"grab":PATH}        the dialog (or, with "find", that object) as a PNG file
//   {"wait_ms":N}        let the dialog run N milliseconds
//   {"dialog":"next"}    go on in the next dialog that opens (one an earlier action opened,
//                        or, once every dialog is closed, the next one any call opens); when
//                        that dialog closes, the actions go on in the dialog below it
//
// A failing action (no such object, an operation the object does not have, a value out of
// range) gives an error event and closes the script's dialogs: a script never leaves a host
// hanging in a modal loop. So does the end of the script: dialogs it leaves open are closed as
// Escape would. A modal dialog shown with no script queued is closed at once as well. Message
// boxes are not dialogs here (MessageBoxCatcher answers them).
//
// Events: {"event":"dialog","shown":NAME,"title":T}; one per action
// {"event":"dialog","step":I,"dialog":NAME,"ok":true,...what it read} (a "dialog":"next"
// answers once it is in the new dialog, a click once its handler returned, so the events of
// a dialog a click opened come before the click's own); {"event":"dialog",
// "step":I,"ok":false,"error":TEXT}; {"event":"dialog","closed":NAME,"by":"dialog"|"driver"}.
// NAME is the dialog's object name. What is read: "object", "class", "enabled", "visible",
// "text" (caption, edit text, chosen entry, date), "checked", "tooltip", "index", "count",
// "items" (texts, with "checked" for lists with check marks), "font" of labels, the rows,
// columns and headings of tables, and "page": the dialog's page label (a label named
// lblPage) or the current tab of its tab widget.
class DialogDriver : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QJsonObject& event)>;

    explicit DialogDriver(Report report, QObject* parent = nullptr);
    ~DialogDriver() override;

    // Checks every action, then queues the script for the next modal dialog that opens.
    // Throws std::invalid_argument naming the first action that is not understood.
    void queue(const QJsonArray& actions);
    // True while no script is queued or running.
    bool idle() const;

    // What a widget shows, as the events give it.
    static QJsonObject describe(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Script {
        QJsonArray actions;
        int next = 0;
    };
    struct Driven {
        QPointer<QWidget> dialog;
        QString name;
        bool claimed = false; // a "dialog":"next" has moved the script into it
    };

    void shown(QWidget* dialog);
    void hidden(QWidget* dialog);
    void scheduleStep(int ms = 0);
    void step();
    QJsonObject perform(const QJsonObject& action, QWidget* dialog, bool& nowait);
    void fail(int step, const QString& error);
    void finish();
    void closeLeftOpen();
    QWidget* top() const;
    void report(QJsonObject event);

    Report report_;
    std::deque<Script> queued_;
    std::optional<Script> active_;
    QList<Driven> stack_;
    // Dialogs an action is running in: the next action waits for it, unless a dialog opened
    // on top of it meanwhile.
    QList<QWidget*> busy_;
    QList<QPointer<QWidget>> closing_;
    bool awaitingNext_ = false;
    bool stepScheduled_ = false;
    QTimer stepTimer_;
    QTimer nextTimeout_;
    QTimer closer_;
};

} // namespace CorvaneVorlan
