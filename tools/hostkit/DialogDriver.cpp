// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/DialogDriver.h"

#include "hostkit/SimulatedInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Lists and tables longer than this are described by their size alone.
constexpr int MaxItemsDescribed = 200;
// Rows past this are left out of "cells", while "rows" still gives the full number: a table of 120
// rows is described with "rows" 120 and the first 50 rows of text.
constexpr int MaxCellRowsDescribed = 50;
// How long a "dialog":"next" waits for a dialog while another one is still open (and so
// holds the host in its modal loop).
constexpr int NextDialogTimeoutMs = 10000;
// The closing timer ticks at this pace only while closing_ still holds a dialog.
constexpr int CloseRetryMs = 200;
// The pause before step() looks again at a dialog that has a button held down.
constexpr int ButtonDownPollMs = 20;

// Shared by check(), which accepts just these beside "find", and by operationOf(). A name added
// here also needs its branch in perform(), or the action merely describes the object as "read"
// does.
const QStringList FindOperations = {u"text"_s, u"index"_s, u"toggle"_s, u"click"_s,
                                    u"key"_s,  u"read"_s,  u"grab"_s};

// A parsed key text. Key_unknown as the key means that the modifiers are pressed alone.
struct KeyStroke {
    QList<Qt::Key> modifiers; // in the order they are pressed
    Qt::Key key = Qt::Key_unknown;
};

// A key that is no modifier gives NoModifier, which leaves a set of held modifiers unchanged when
// it is added or taken away.
Qt::KeyboardModifier modifierOf(Qt::Key key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// "Shift+Alt" (modifiers alone), "Shift+Up", "F3", "Alt+N": the modifiers, then at most one
// other key, last.
std::optional<KeyStroke> parseKey(const QString& text) {
    static const QMap<QString, Qt::Key> modifiers = {{u"shift"_s, Qt::Key_Shift},
                                                     {u"ctrl"_s, Qt::Key_Control},
                                                     {u"control"_s, Qt::Key_Control},
                                                     {u"alt"_s, Qt::Key_Alt},
                                                     {u"meta"_s, Qt::Key_Meta}};
    KeyStroke stroke;
    // "Shift+Up" gives the parts "Shift" and "Up". An empty part, as in "Shift+", is refused
    // below.
    const QStringList parts = text.split(u'+');
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (modifiers.contains(part.toLower())) {
            stroke.modifiers << modifiers.value(part.toLower());
            continue;
        }
        // An ordinary key must come last: "Up+Shift" stops here at its first part, because "Up" is
        // not a modifier and another part follows.
        if (i != parts.size() - 1 || part.isEmpty())
            return std::nullopt;
        // Qt reads the key's name. A comma separates strokes for Qt, so "A,B" would be a sequence
        // of two and is refused by the count.
        const QKeySequence sequence = QKeySequence::fromString(part);
        if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier)
            return std::nullopt;
        stroke.key = sequence[0].key();
    }
    // Without a modifier and without a known key there is nothing to press.
    if (stroke.modifiers.isEmpty() && stroke.key == Qt::Key_unknown)
        return std::nullopt;
    return stroke;
}

// Presses the stroke as a keyboard does: each modifier goes down with the ones held before it,
// the key with all of them, and everything comes up in reverse order. Events pass the
// shortcut map first, so mnemonics and default buttons answer as they do for a user.
void press(QWidget* target, const KeyStroke& stroke) {
    Qt::KeyboardModifiers held;
    for (Qt::Key m : stroke.modifiers) {
        sendKeyEvent(target, true, m, held, QString());
        held |= modifierOf(m);
    }
    if (stroke.key != Qt::Key_unknown) {
        // A text box inserts the event's text, not its key code, so printable ASCII keys carry
        // one: the A key gives "a", or "A" with Shift held. With Ctrl, Alt or Meta the text stays
        // empty, so that the stroke acts as a shortcut and types nothing.
        QString text;
        if (stroke.key >= Qt::Key_Space && stroke.key <= Qt::Key_AsciiTilde &&
            !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QChar c(ushort(stroke.key));
            text = held & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
        }
        sendKeyEvent(target, true, stroke.key, held, text);
        sendKeyEvent(target, false, stroke.key, held, text);
    }
    for (auto m = stroke.modifiers.rbegin(); m != stroke.modifiers.rend(); ++m) {
        // The release still carries the modifier that is being let go; it leaves the held set only
        // afterwards.
        sendKeyEvent(target, false, *m, held, QString());
        held &= ~modifierOf(*m);
    }
}

// True while any button at any depth in the dialog is drawn pressed; step() holds the script back
// during that time.
bool buttonDown(const QWidget* dialog) {
    const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QAbstractButton* b) { return b->isDown(); });
}

// Events need some name for a widget, so one without an object name goes by its class.
QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The operation of a "find" action: the one key of FindOperations it carries ("read" when none).
QString operationOf(const QJsonObject& action) {
    // check() has refused actions with two operations, so the order of the list does not decide
    // anything here.
    for (const QString& op : FindOperations)
        if (action.contains(op))
            return op;
    return QStringLiteral("read");
}

// Checks the form of one action before its script is queued and throws std::invalid_argument with
// the action's index. Whether the named object exists, or can do what is asked, shows only when
// the action runs and is then an ActionError.
void check(const QJsonObject& action, int index) {
    const auto bad = [index](const QString& why) {
        throw std::invalid_argument(
            QStringLiteral("action %1: %2").arg(index).arg(why).toStdString());
    };
    int kinds = 0;
    for (const char* key : {"find", "key", "grab", "wait_ms", "dialog"})
        kinds += action.contains(QLatin1String(key)) ? 1 : 0;
    if (action.contains("find"_L1)) {
        if (!action.value(u"find"_s).isString())
            bad(u"\"find\" takes an object name"_s);
        int ops = 0;
        for (const QString& op : FindOperations)
            ops += action.contains(op) ? 1 : 0;
        if (ops > 1)
            bad(u"one operation per action"_s);
        // "key" and "grab" are actions of their own but also operations of a "find", where they
        // must not count twice. A "find" with a "key" counts 2 above, loses 1 here and passes as
        // one action.
        kinds -= (action.contains("key"_L1) ? 1 : 0) + (action.contains("grab"_L1) ? 1 : 0);
    }
    if (kinds != 1)
        bad(u"an action is one of find, key, grab, wait_ms and dialog"_s);
    for (auto it = action.begin(); it != action.end(); ++it)
        if (it.key() != "find"_L1 && it.key() != "wait_ms"_L1 && it.key() != "dialog"_L1 &&
            !FindOperations.contains(it.key()))
            bad(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    // perform() dereferences the result of parseKey() without testing it and relies on this check.
    if (action.contains("key"_L1) && !parseKey(action.value(u"key"_s).toString()))
        bad(QStringLiteral("unknown key \"%1\"").arg(action.value(u"key"_s).toString()));
    if (action.contains("dialog"_L1) && action.value(u"dialog"_s).toString() != "next"_L1)
        bad(u"\"dialog\" takes \"next\""_s);
    // toInt(-1) gives -1 for anything but a whole number, so a text or a fraction is refused
    // together with negative values.
    if (action.contains("wait_ms"_L1) && action.value(u"wait_ms"_s).toInt(-1) < 0)
        bad(u"\"wait_ms\" takes a number of milliseconds"_s);
    if (action.contains("click"_L1) && !action.value(u"click"_s).isBool() &&
        action.value(u"click"_s).toString() != "nowait"_L1)
        bad(u"\"click\" takes true or \"nowait\""_s);
    // JSON has one number type, so isDouble() is true for whole numbers too.
    for (const char* key : {"index", "toggle"})
        if (action.contains(QLatin1String(key)) && !action.value(QLatin1String(key)).isDouble())
            bad(QStringLiteral("\"%1\" takes a number").arg(QLatin1String(key)));
    if ((action.contains("text"_L1) && !action.value(u"text"_s).isString()) ||
        (action.contains("grab"_L1) && !action.value(u"grab"_s).isString()))
        bad(u"\"text\" and \"grab\" take a text"_s);
}

// Thrown by an action that cannot be done; the driver reports it and closes the dialogs.
struct ActionError : std::runtime_error {
    // The message is kept as UTF-8, which step() turns back into a QString for the event.
    explicit ActionError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

// Describes the top-level rows by their first column.
QJsonArray listItems(const QAbstractItemModel& model) {
    QJsonArray items;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex i = model.index(r, 0);
        const QVariant check = model.data(i, Qt::CheckStateRole);
        QJsonObject item{{u"text"_s, model.data(i, Qt::DisplayRole).toString()}};
        // Only entries whose model gives a check state get "checked". A partly checked entry is
        // reported as false.
        if (check.isValid())
            item.insert(u"checked"_s, check.value<Qt::CheckState>() == Qt::Checked);
        items.append(item);
    }
    return items;
}

// The table must have a model, which describe() tests before it calls this.
void describeTable(const QTableView& table, QJsonObject& out) {
    const QAbstractItemModel& model = *table.model();
    out.insert(u"rows"_s, model.rowCount());
    out.insert(u"columns"_s, model.columnCount());
    QJsonArray headings;
    for (int c = 0; c < model.columnCount(); ++c)
        headings.append(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    out.insert(u"headings"_s, headings);
    QJsonArray cells;
    for (int r = 0; r < model.rowCount() && r < MaxCellRowsDescribed; ++r) {
        QJsonArray row;
        for (int c = 0; c < model.columnCount(); ++c)
            row.append(model.data(model.index(r, c), Qt::DisplayRole).toString());
        cells.append(row);
    }
    out.insert(u"cells"_s, cells);
}

// The page a dialog is on: its page label, or the current tab of its tab widget.
QString pageOf(QWidget* dialog) {
    // The page label wins over tabs. A tab widget is tried before a bare tab bar because it
    // contains a tab bar itself. A dialog with none of these has an empty page.
    if (auto* label = dialog->findChild<QLabel*>(u"lblPage"_s))
        return label->text();
    if (auto* tabs = dialog->findChild<QTabWidget*>())
        return tabs->tabText(tabs->currentIndex());
    if (auto* bar = dialog->findChild<QTabBar*>())
        return bar->tabText(bar->currentIndex());
    return {};
}

// Replaces the whole content of an input widget, whatever its kind. A value that the widget cannot
// take throws ActionError, which ends the script.
void typeText(QWidget* w, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->isReadOnly())
            throw ActionError(u"the box is read-only"_s);
        // Selecting everything and inserting is an edit like typing: the validator has its say and
        // undo still works. setText() would skip the validator and clear the undo history.
        edit->selectAll();
        edit->insert(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->isReadOnly())
            throw ActionError(u"the box is read-only"_s);
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (rich->isReadOnly())
            throw ActionError(u"the box is read-only"_s);
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An editable box takes any text through its line edit; a fixed list takes only the full
        // text of one of its entries.
        if (combo->isEditable()) {
            combo->lineEdit()->selectAll();
            combo->lineEdit()->insert(text);
            return;
        }
        const int index = combo->findText(text, Qt::MatchExactly);
        if (index < 0)
            throw ActionError(QStringLiteral("the list has no entry \"%1\"").arg(text));
        combo->setCurrentIndex(index);
    } else if (auto* dates = qobject_cast<QDateTimeEdit*>(w)) {
        // An impossible date such as 2027-02-30 is invalid and is refused here, before the widget
        // is touched.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            throw ActionError(u"a date is written yyyy-MM-dd"_s);
        dates->setDate(date);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok)
            throw ActionError(u"a spin box takes a whole number"_s);
        // Qt bounds the value to the box's range: 50 in a box that ends at 10 becomes 10. The
        // event describes the box afterwards, so the script sees the value that was taken.
        spin->setValue(value);
    } else {
        throw ActionError(u"nothing can be typed into this object"_s);
    }
}

void chooseIndex(QWidget* w, int index) {
    // Checked before each setter, since Qt would not report a bad index: a combo box given -1, for
    // one, just loses its selection. With 3 entries, 0 to 2 pass.
    const auto inRange = [index](int count) {
        if (index < 0 || index >= count)
            throw ActionError(QStringLiteral("no entry %1 (there are %2)").arg(index).arg(count));
    };
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        inRange(combo->count());
        combo->setCurrentIndex(index);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        // A view without a model counts as empty, so every index throws here and the next line can
        // use the model.
        inRange(view->model() ? view->model()->rowCount() : 0);
        view->setCurrentIndex(view->model()->index(index, 0));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        inRange(tabs->count());
        tabs->setCurrentIndex(index);
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        inRange(bar->count());
        bar->setCurrentIndex(index);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        inRange(stack->count());
        stack->setCurrentIndex(index);
    } else {
        throw ActionError(u"this object has no entries to choose"_s);
    }
}

// A click on an entry's check box: its mark flips.
void toggleEntry(QWidget* w, int row) {
    auto* view = qobject_cast<QAbstractItemView*>(w);
    // Null both for a widget that is not an item view and for a view without a model; the two get
    // the same error.
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        throw ActionError(u"this object is not a list"_s);
    if (row < 0 || row >= model->rowCount())
        throw ActionError(
            QStringLiteral("no entry %1 (there are %2)").arg(row).arg(model->rowCount()));
    const QModelIndex entry = model->index(row, 0);
    // Only an entry that a user could tick may be toggled.
    if (!(model->flags(entry) & Qt::ItemIsUserCheckable))
        throw ActionError(u"the list has no check marks"_s);
    // A partly checked entry counts as unchecked here, so toggling it checks it.
    const bool checked =
        model->data(entry, Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    model->setData(entry, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace

// Every event the driver produces goes to the callback. Two single-shot timers pace the script and
// limit the wait for a next dialog, and a repeating one retries the closing of dialogs.
DialogDriver::DialogDriver(Report report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, &DialogDriver::step);
    nextTimeout_.setSingleShot(true);
    connect(&nextTimeout_, &QTimer::timeout, this, [this] {
        // step() has already moved past the "dialog" action when the wait starts, so the action
        // that failed is the one before next.
        if (active_ && awaitingNext_)
            fail(active_->next - 1, u"no dialog opened"_s);
    });
    closer_.setInterval(CloseRetryMs);
    connect(&closer_, &QTimer::timeout, this, &DialogDriver::closeLeftOpen);
    // A filter on the application sees the events of all its widgets, so dialogs are noticed
    // whoever opens them.
    qApp->installEventFilter(this);
}

DialogDriver::~DialogDriver() {
    // Taken out before the members are destroyed, so that no Show or Hide reaches a half-destroyed
    // driver.
    qApp->removeEventFilter(this);
}

// Queues one script, which starts with the next dialog that opens while no other script runs. It
// throws std::invalid_argument for a malformed action.
void DialogDriver::queue(const QJsonArray& actions) {
    for (int i = 0; i < actions.size(); ++i) {
        if (!actions[i].isObject())
            throw std::invalid_argument(
                QStringLiteral("action %1: not an object").arg(i).toStdString());
        // All actions are checked before anything is queued, so a script with one bad action
        // leaves the queue as it was.
        check(actions[i].toObject(), i);
    }
    queued_.push_back({actions});
}

// A script that still waits for its first dialog counts as work; dialogs that are only waiting to
// be closed do not.
bool DialogDriver::idle() const {
    return queued_.empty() && !active_;
}

// Watches windows open and close. It returns false on every path, so the widgets still get their
// events.
bool DialogDriver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (event->type() == QEvent::Hide) {
        hidden(widget);
        return false;
    }
    // A dialog already on the stack that is shown again must not be put there twice.
    const bool driven = std::any_of(stack_.begin(), stack_.end(),
                                    [widget](const Driven& d) { return d.dialog == widget; });
    // Message boxes are left alone: they are neither reported as shown nor driven nor closed as
    // unanswered.
    if (widget->isModal() && !qobject_cast<QMessageBox*>(widget) && !driven)
        shown(widget);
    return false;
}

void DialogDriver::report(QJsonObject event) {
    // Marks each event as the driver's own before it goes to the callback.
    event.insert(u"event"_s, u"dialog"_s);
    report_(event);
}

void DialogDriver::shown(QWidget* dialog) {
    report({{u"shown"_s, nameOf(dialog)}, {u"title"_s, dialog->windowTitle()}});
    // An idle driver starts the oldest queued script with this dialog. While a script runs, the
    // dialog joins that script's stack instead.
    if (!active_ && !queued_.empty()) {
        active_ = queued_.front();
        queued_.pop_front();
    }
    if (!active_) {
        // Nobody will answer this dialog: it is closed as Escape would, once its loop runs.
        closing_.append(dialog);
        QTimer::singleShot(0, this, &DialogDriver::closeLeftOpen);
        return;
    }
    // The script's first dialog is its own; any other is claimed by a "dialog":"next".
    stack_.append({dialog, nameOf(dialog), awaitingNext_ || stack_.isEmpty()});
    // The script stands at a "dialog" action and this is the dialog it waited for. If that was
    // action 3, next is already 4, so the event names next - 1.
    if (awaitingNext_) {
        awaitingNext_ = false;
        nextTimeout_.stop();
        report({{u"step"_s, active_->next - 1}, {u"ok"_s, true}, {u"dialog"_s, nameOf(dialog)}});
    }
    scheduleStep();
}

void DialogDriver::hidden(QWidget* dialog) {
    // A window that is not on the stack, such as a message box or a dialog the driver has taken
    // off itself, passes through without effect.
    for (int i = 0; i < stack_.size(); ++i) {
        if (stack_[i].dialog != dialog)
            continue;
        // Dialogs above it went with it.
        while (stack_.size() > i) {
            // With A, B and C on the stack, hiding B reports C closed and then B; A stays and the
            // script goes on there.
            const Driven gone = stack_.takeLast();
            report({{u"closed"_s, gone.name}, {u"by"_s, u"dialog"_s}});
        }
        if (!active_)
            return;
        if (stack_.isEmpty()) {
            // The script's dialogs are all closed: it ends here unless it goes on in the next
            // dialog that opens. Its dialog cannot come back, and another one that opens is
            // not its own.
            const int next = active_->next;
            // Only a "dialog" action as the very next one lets the script outlive its last dialog.
            const bool goesOn = next < active_->actions.size() &&
                                active_->actions[next].toObject().contains("dialog"_L1);
            if (goesOn) {
                nextTimeout_.stop();
                scheduleStep();
                return;
            }
            // Only the first action left undone is reported; the ones after it get no event. A
            // script that had run all its actions ends without an error.
            if (next < active_->actions.size())
                report({{u"step"_s, next},
                        {u"ok"_s, false},
                        {u"error"_s, u"the dialog closed before this action"_s}});
            active_.reset();
            awaitingNext_ = false;
            nextTimeout_.stop();
            return;
        }
        // A dialog below is still open, and the next action runs in it.
        scheduleStep();
        return;
    }
}

void DialogDriver::scheduleStep(int ms) {
    // The step already due keeps its time. After a "wait_ms" of 500, a dialog that opens meanwhile
    // asks for a step too, but the script still waits out its 500 ms.
    if (stepScheduled_)
        return; // a step is due already (after a wait, when one runs)
    stepScheduled_ = true;
    stepTimer_.start(ms);
}

// The dialog that the next action goes to: the uppermost one still alive and visible, or null when
// there is none.
QWidget* DialogDriver::top() const {
    for (auto d = stack_.rbegin(); d != stack_.rend(); ++d)
        if (d->dialog && d->dialog->isVisible())
            return d->dialog;
    return nullptr;
}

// Runs at most one action and then sets the timer for the next, so the event loop can handle what
// the action caused. An action that opens a modal dialog does not return until that dialog closes;
// steps for the new dialog then run nested inside it, from the dialog's own loop.
void DialogDriver::step() {
    // Cleared before the action runs, because a nested loop started by the action must be able to
    // schedule steps of its own.
    stepScheduled_ = false;
    if (!active_ || awaitingNext_)
        return;
    QWidget* dialog = top();
    if (dialog && busy_.contains(dialog))
        return; // the action running in this dialog goes on with the script when it returns
    if (dialog && buttonDown(dialog)) {
        // A key pressed a button (a mnemonic, Enter): Qt shows it down a moment before it
        // clicks. The next action waits for the click, as a user watching the screen would.
        scheduleStep(ButtonDownPollMs);
        return;
    }
    // All actions are done: the script ends and the dialogs it left open are closed.
    if (active_->next >= active_->actions.size()) {
        finish();
        return;
    }
    const int index = active_->next;
    const QJsonObject action = active_->actions[index].toObject();
    if (action.contains("dialog"_L1)) {
        ++active_->next;
        // The dialog may have opened before the script got here, for instance from the click just
        // before. It is then on the stack unclaimed and is taken at once, without a wait.
        if (!stack_.isEmpty() && !stack_.last().claimed && stack_.last().dialog == dialog &&
            dialog) {
            stack_.last().claimed = true;
            report({{u"step"_s, index}, {u"ok"_s, true}, {u"dialog"_s, stack_.last().name}});
            scheduleStep();
            return;
        }
        awaitingNext_ = true;
        // The time limit runs only while a dialog is open. With none open the host is free, and
        // the script waits until a dialog comes.
        if (dialog)
            nextTimeout_.start(NextDialogTimeoutMs);
        return;
    }
    if (!dialog) {
        // Nothing is open to act in, so the script is dropped and its remaining actions get no
        // events.
        report({{u"step"_s, index},
                {u"ok"_s, false},
                {u"error"_s, u"the dialog closed before this action"_s}});
        active_.reset();
        return;
    }
    // Moved on before the action runs: a nested step during the action must take the following
    // action, not this one again.
    ++active_->next;
    if (action.contains("wait_ms"_L1)) {
        // The event is sent when the wait begins, not when it ends.
        report({{u"step"_s, index}, {u"dialog"_s, nameOf(dialog)}, {u"ok"_s, true}});
        scheduleStep(action.value(u"wait_ms"_s).toInt());
        return;
    }
    // The action may close and delete the dialog; the guard then turns null and the event goes out
    // without "dialog" and "page".
    QPointer<QWidget> guard(dialog);
    // Keeps nested steps from acting in this dialog while its action is still running. Steps in a
    // dialog opened above it are not held back.
    busy_.append(dialog);
    QJsonObject event;
    bool nowait = false;
    try {
        event = perform(action, dialog, nowait);
    } catch (const ActionError& e) {
        busy_.removeOne(dialog);
        fail(index, QString::fromStdString(e.what()));
        return;
    }
    busy_.removeOne(dialog);
    // A "nowait" click has already sent its event from perform().
    if (!nowait) {
        event.insert(u"step"_s, index);
        if (guard) {
            event.insert(u"dialog"_s, nameOf(guard));
            event.insert(u"page"_s, pageOf(guard));
        }
        report(event);
    }
    // If the script ended while the action ran, the step scheduled here finds no active script and
    // does nothing.
    scheduleStep();
}

// Carries out one "find", "key" or "grab" action and returns its event, to which step() adds the
// step number, dialog and page. Failures leave as ActionError. For a "nowait" click the event is
// sent from here and an empty object is returned.
QJsonObject DialogDriver::perform(const QJsonObject& action, QWidget* dialog, bool& nowait) {
    // Without a "find" the dialog itself is the target, so a bare "grab" takes a picture of the
    // whole dialog.
    QWidget* target = dialog;
    if (action.contains("find"_L1)) {
        const QString name = action.value(u"find"_s).toString();
        // The dialog can be named as well as its children, since findChild() does not look at the
        // object it is called on.
        target = dialog->objectName() == name ? dialog : dialog->findChild<QWidget*>(name);
        if (!target)
            throw ActionError(QStringLiteral("no object \"%1\" in %2").arg(name, nameOf(dialog)));
    }
    // A click or a key may delete the target before it is described below.
    QPointer<QWidget> guard(target);
    const QString op = action.contains("find"_L1)  ? operationOf(action)
                       : action.contains("key"_L1) ? QStringLiteral("key")
                                                   : QStringLiteral("grab");
    QJsonObject extra;
    if (op == "text"_L1) {
        typeText(target, action.value(u"text"_s).toString());
    } else if (op == "index"_L1) {
        chooseIndex(target, action.value(u"index"_s).toInt());
    } else if (op == "toggle"_L1) {
        toggleEntry(target, action.value(u"toggle"_s).toInt());
    } else if (op == "key"_L1) {
        if (action.contains("find"_L1)) {
            target->setFocus(Qt::OtherFocusReason);
        } else {
            QWidget* focus = QApplication::focusWidget();
            // A bare key goes where a user's typing would go: to the focused widget if it lies in
            // this dialog, otherwise to the dialog.
            target = focus && dialog->isAncestorOf(focus) ? focus : dialog;
            // The event must describe the widget that got the key, so the guard follows the new
            // target.
            guard = target;
        }
        dialog->activateWindow();
        press(target, *parseKey(action.value(u"key"_s).toString()));
    } else if (op == "grab"_L1) {
        const QString path = action.value(u"grab"_s).toString();
        const QPixmap picture = target->grab();
        if (!picture.save(path, "PNG"))
            throw ActionError(QStringLiteral("cannot write \"%1\"").arg(path));
        extra = {{u"grab"_s, path}, {u"width"_s, picture.width()}, {u"height"_s, picture.height()}};
    } else if (op == "click"_L1) {
        nowait = action.value(u"click"_s).toString() == "nowait"_L1;
        auto* button = qobject_cast<QAbstractButton*>(target);
        // A disabled or hidden target is not clicked, as a user could not click it either. That is
        // no failure: the event says "ok" true and "clicked" false.
        const bool clickable = target->isEnabled() && target->isVisible();
        extra.insert(u"clicked"_s, clickable);
        if (nowait) {
            // The event goes first: the actions after this one run while the click's
            // handler still works, and report before it returns.
            QJsonObject event = describe(target);
            for (auto it = extra.begin(); it != extra.end(); ++it)
                event.insert(it.key(), it.value());
            event.insert(u"ok"_s, true);
            event.insert(u"step"_s, active_->next - 1);
            event.insert(u"dialog"_s, nameOf(dialog));
            event.insert(u"page"_s, pageOf(dialog));
            report(event);
            // The dialog must stop being busy before the click, or the steps that run during the
            // click's handler would return without doing anything.
            busy_.removeOne(dialog);
            scheduleStep();
        }
        if (clickable) {
            if (button)
                button->click();
            else
                clickWidget(target, Qt::LeftButton);
        }
        if (nowait)
            return {};
    }
    // When the target is gone, the event can give only the name the action looked for.
    QJsonObject event =
        guard ? describe(guard) : QJsonObject{{u"object"_s, action.value(u"find"_s)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        event.insert(it.key(), it.value());
    event.insert(u"ok"_s, true);
    return event;
}

// Reports the failed action and ends the script: the actions after it are dropped and its dialogs
// are closed.
void DialogDriver::fail(int step, const QString& error) {
    report({{u"step"_s, step}, {u"ok"_s, false}, {u"error"_s, error}});
    finish();
}

// The script is over: every dialog it still has open is closed as Escape would close it.
void DialogDriver::finish() {
    // The script ends before its dialogs close, so that hiding them is not taken for dialogs
    // closed ahead of their actions.
    active_.reset();
    awaitingNext_ = false;
    nextTimeout_.stop();
    // Dialogs are listed from the top down, while closeLeftOpen() walks the list from its end.
    // With B open above A it meets A first, skips it because B is the active modal dialog, and
    // closes B; A follows at the next tick of the timer.
    for (auto d = stack_.rbegin(); d != stack_.rend(); ++d)
        if (d->dialog)
            closing_.append(d->dialog);
    closeLeftOpen();
}

// Closes what must be closed, top dialog first, and tries again later while one stays open
// (a dialog busy with a long run refuses to close until the run ends).
void DialogDriver::closeLeftOpen() {
    closing_.removeAll(nullptr);
    // Walking backwards lets removeAt() drop an entry without shifting the ones still to be
    // visited.
    for (int i = closing_.size() - 1; i >= 0; --i) {
        QWidget* dialog = closing_[i];
        // Closed by someone else in the meantime: there is nothing left to do and no event from
        // here.
        if (!dialog->isVisible()) {
            closing_.removeAt(i);
            continue;
        }
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != dialog)
            continue; // a dialog above it closes first
        const QString name = nameOf(dialog);
        // Taken off the stack before it closes, so that hidden() does not find it and report it as
        // closed by "dialog" as well.
        stack_.erase(std::remove_if(stack_.begin(), stack_.end(),
                                    [dialog](const Driven& d) { return d.dialog == dialog; }),
                     stack_.end());
        if (auto* box = qobject_cast<QDialog*>(dialog))
            box->reject();
        else
            dialog->close();
        // A dialog that refused to close stays in the list for the next try, and its event waits
        // until it is really gone.
        if (!dialog->isVisible()) {
            report({{u"closed"_s, name}, {u"by"_s, u"driver"_s}});
            closing_.removeAt(i);
        }
    }
    // The timer runs just as long as a dialog is left, and one already running is not restarted.
    closing_.removeAll(nullptr);
    if (closing_.isEmpty())
        closer_.stop();
    else if (!closer_.isActive())
        closer_.start();
}

// Describes a widget as a script sees it: common properties first, then those of its kind. Only
// the first matching kind counts, so narrower classes are tested before their bases, as
// QDateTimeEdit before QAbstractSpinBox and QTableView before QAbstractItemView.
QJsonObject DialogDriver::describe(QWidget* w) {
    QJsonObject out{{u"object"_s, w->objectName()},
                    {u"class"_s, QString::fromLatin1(w->metaObject()->className())},
                    {u"enabled"_s, w->isEnabled()},
                    {u"visible"_s, w->isVisible()}};
    if (!w->toolTip().isEmpty())
        out.insert(u"tooltip"_s, w->toolTip());
    // The title stands in as the text of a window of no kind listed below; a matching kind
    // replaces it with its own text.
    if (w->isWindow())
        out.insert(u"text"_s, w->windowTitle());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        out.insert(u"text"_s, button->text());
        if (button->isCheckable())
            out.insert(u"checked"_s, button->isChecked());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        out.insert(u"text"_s, label->text());
        out.insert(u"font"_s, label->font().family());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        out.insert(u"text"_s, edit->text());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        out.insert(u"text"_s, plain->toPlainText());
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        out.insert(u"text"_s, rich->toPlainText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        out.insert(u"text"_s, combo->currentText());
        out.insert(u"index"_s, combo->currentIndex());
        out.insert(u"count"_s, combo->count());
        // A longer list still has its "count", so the script can tell that the entries were left
        // out.
        if (combo->count() <= MaxItemsDescribed)
            out.insert(u"items"_s, listItems(*combo->model()));
    } else if (auto* dates = qobject_cast<QDateTimeEdit*>(w)) {
        // The same yyyy-MM-dd form that typeText() accepts, so a date read can be typed back.
        out.insert(u"text"_s, dates->date().toString(Qt::ISODate));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        // This text includes the box's prefix and suffix, so it can differ from the bare number
        // that was typed.
        out.insert(u"text"_s, spin->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        out.insert(u"text"_s, group->title());
        if (group->isCheckable())
            out.insert(u"checked"_s, group->isChecked());
    } else if (auto* table = qobject_cast<QTableView*>(w); table && table->model()) {
        describeTable(*table, out);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        // A view without a current entry reports -1.
        out.insert(u"index"_s, view->currentIndex().isValid() ? view->currentIndex().row() : -1);
        out.insert(u"count"_s, view->model()->rowCount());
        if (view->model()->rowCount() <= MaxItemsDescribed)
            out.insert(u"items"_s, listItems(*view->model()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        out.insert(u"index"_s, tabs->currentIndex());
        out.insert(u"count"_s, tabs->count());
        out.insert(u"text"_s, tabs->tabText(tabs->currentIndex()));
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        out.insert(u"index"_s, bar->currentIndex());
        out.insert(u"count"_s, bar->count());
        out.insert(u"text"_s, bar->tabText(bar->currentIndex()));
    }
    return out;
}

} // namespace CorvaneVorlan
