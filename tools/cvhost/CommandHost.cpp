// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvhost/CommandHost.h"

#include "automation/AutomationError.h"
#include "automation/ComRegistration.h"
#include "automation/KeyedCollection.h"
#include "hostkit/HostObjects.h"
#include "hostkit/JsonVariant.h"
#include "hostkit/MemoryPropertyBag.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Runs controls and other automation objects on request, reading JSON objects one per line and
// writing answers and events as lines of the same stream. enqueue() and finishInput() record input
// under mutex_ and post drain(), which passes the lines one by one to handle(). That picks the
// operation by "op" and turns exceptions into failure answers. Objects are known to the other side
// by number, through objects_ and ids_, with controls also in controls_. A control's events reach
// Sink, which may call handle() again in the middle of a request.
QJsonObject failure(int number, const QString& message) {
    return {{u"ok"_s, false}, {u"error"_s, number}, {u"message"_s, message}};
}

// A request that cannot be understood: error 0, as for a line that is not JSON.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number of a request between `min` and `max`; anything else (a text, a fraction, a
// number out of range, a missing key) is a bad request, never a hang or a wrong object.
int whole(const QJsonObject& request, const char* key, qint64 min, qint64 max) {
    const QJsonValue v = request.value(QLatin1String(key));
    const double d = v.toDouble(std::nan(""));
    // The range is tested before the conversion, as turning a double too large for an int into one
    // is undefined. With "object", 2 passes, 2.5 differs from its floor and "2" is not a number.
    if (!v.isDouble() || d != std::floor(d) || d < double(min) || d > double(max))
        throw BadRequest(std::string("\"") + key + "\" must be a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    return int(d);
}

constexpr int MaxPumpMs = 3'600'000; // an hour

} // namespace

// One control the host sites, with its site and its event configuration.
struct CommandHost::Hosted {
    // The same number names the control in objects_ and in controls_.
    int id = 0;
    QString progId;
    // Declared before the control so that it is destroyed after it: the control is created on a
    // reference to this site.
    std::unique_ptr<ScriptSite> site;
    OleControlPtr control;
    std::shared_ptr<Sink> sink;
    // For each event name (lower case), the by-reference parameters the handler sets and the
    // requests it runs.
    QMap<QString, QJsonObject> handlerSets;
    QMap<QString, QJsonArray> handlerRequests;
};

// Handles one event in a fixed order: by-reference parameters are set, the event line is written,
// then the handler's requests run. It keeps plain references to the host and to its Hosted entry
// and owns neither.
class CommandHost::Sink : public EventSink {
public:
    Sink(CommandHost& host, Hosted& hosted) : host_(host), hosted_(hosted) {}

    void invokeEvent(int dispId, QVariantList& args) override {
        // An event the type information does not list is reported under its number, without
        // arguments, and none of its parameters are set.
        const MemberInfo* m = hosted_.control->eventInfo().member(dispId, MemberKind::Method);
        const QString name = m ? m->name : QString::number(dispId);
        // Both are copies, so an "on" request run by this handler changes what the next event
        // does, not the loop in progress.
        const QJsonObject sets = hosted_.handlerSets.value(name.toLower());
        const QJsonArray requests = hosted_.handlerRequests.value(name.toLower());
        // Names are compared without regard to case, and a parameter passed by value is left alone
        // even when it is named. With {"cancel":true}, a by-reference parameter Cancel becomes
        // true.
        for (auto it = sets.begin(); it != sets.end() && m; ++it)
            for (int i = 0; i < m->params.size() && i < args.size(); ++i)
                if (m->params[i].byRef &&
                    m->params[i].name.compare(it.key(), Qt::CaseInsensitive) == 0)
                    args[i] = host_.value(it.value());
        QJsonObject event{{u"event"_s, name}, {u"object"_s, hosted_.id}};
        if (m && !m->params.isEmpty()) {
            QJsonArray list;
            // The arguments are listed after the handler's values went in, so the line shows what
            // the control gets back. An object among them receives a number here if it had none.
            for (const QVariant& a : args)
                list.append(host_.json(a));
            event.insert(u"args"_s, list);
        }
        host_.writeEvent(event);
        // The handler's requests may release this very control: nothing of it is used after.
        for (const QJsonValue& request : requests)
            host_.writeEvent(
                {{u"event"_s, u"done"_s}, {u"answer"_s, host_.handle(request.toObject())}});
    }

private:
    CommandHost& host_;
    Hosted& hosted_;
};

// Message boxes and dialog steps report through the same writeLine_ as the answers, so the reader
// sees them in the order they happened.
CommandHost::CommandHost(std::function<void(const QByteArray&)> writeLine, QObject* parent)
    : QObject(parent), writeLine_(std::move(writeLine)),
      catcher_([this](const QString& text, const QString& caption) {
          writeEvent({{u"event"_s, u"MessageBox"_s}, {u"text"_s, text}, {u"caption"_s, caption}});
      }),
      dialogs_([this](const QJsonObject& event) { writeEvent(event); }) {}

// Released controls have already left controls_, so none is terminated a second time here.
CommandHost::~CommandHost() {
    for (const auto& hosted : controls_)
        hosted->control->terminate();
}

// Can be called from a thread other than the host's: it touches only the locked queue, and the
// queued call makes drain() run in the host's own event loop.
void CommandHost::enqueue(const QByteArray& line) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(line);
    }
    QMetaObject::invokeMethod(this, &CommandHost::drain, Qt::QueuedConnection);
}

// Only sets a flag, so lines still waiting are answered before the program quits. The posted
// drain() is needed for the case where the queue is already empty and nothing else would notice
// the flag.
void CommandHost::finishInput() {
    {
        std::lock_guard lock(mutex_);
        inputDone_ = true;
    }
    QMetaObject::invokeMethod(this, &CommandHost::drain, Qt::QueuedConnection);
}

void CommandHost::drain() {
    // An event loop inside a request, as in "pump", can deliver a posted drain(). Returning here
    // keeps requests from the input from nesting: a line that arrives during a pump waits until
    // the pump has been answered.
    if (busy_)
        return; // the running request's caller drains the rest when it returns
    busy_ = true;
    for (;;) {
        QByteArray line;
        {
            // The lock covers only taking the line. Holding it during handle() would block
            // enqueue() for as long as the request runs.
            std::lock_guard lock(mutex_);
            if (pending_.empty())
                break;
            line = pending_.front();
            pending_.pop_front();
        }
        // A blank line is dropped and gets no answer.
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        const QJsonObject answer =
            doc.isObject()
                ? handle(doc.object())
                : failure(0, QStringLiteral("not a JSON object: %1").arg(error.errorString()));
        writeLine_(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }
    busy_ = false;
    // A line may have arrived since the loop ended, so the queue is looked at again. If it is not
    // empty, the drain() posted with that line takes it and does the quitting.
    std::lock_guard lock(mutex_);
    if (inputDone_ && pending_.empty())
        QCoreApplication::quit();
}

// Serves both drain() and event handlers. As the failures below become answers, one inside a
// handler is reported in its "done" line and does not unwind through the control that raised the
// event.
QJsonObject CommandHost::handle(const QJsonObject& request) {
    const QString op = request.value(u"op"_s).toString();
    try {
        if (op == "create"_L1)
            return create(request);
        if (op == "get"_L1 || op == "put"_L1 || op == "call"_L1)
            return invoke(request);
        if (op == "save"_L1) {
            MemoryPropertyBag bag;
            control(request).control->writeProperties(bag);
            QJsonObject values;
            for (const auto& [key, v] : bag.values())
                values.insert(key, json(v));
            return {{u"ok"_s, true}, {u"bag"_s, values}};
        }
        if (op == "click"_L1)
            return click(request);
        if (op == "pump"_L1) {
            const int ms = whole(request, "ms", 0, MaxPumpMs);
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            // Timers and window events run here, so event lines can appear before the answer to
            // this request.
            loop.exec();
            return {{u"ok"_s, true}};
        }
        if (op == "release"_L1) {
            // Any object: a control is terminated first. Others holding it (a collection) keep
            // it alive, but the host no longer names it.
            const int id = whole(request, "object", 1, INT_MAX);
            if (!objects_.contains(id))
                throw BadRequest("no object " + std::to_string(id));
            // The copied pointer keeps the entry, with its site and sink, alive through
            // terminate() and the removal from controls_.
            if (const auto hosted = controls_.value(id)) {
                hosted->control->terminate();
                controls_.remove(id);
            }
            // The number is not given out again, since nextId_ only grows; a later request that
            // uses it fails.
            forget(id);
            return {{u"ok"_s, true}};
        }
        if (op == "on"_L1)
            return on(request);
        if (op == "collection"_L1)
            return collection(request);
        if (op == "open"_L1)
            return open(request);
        if (op == "properties"_L1)
            return properties(request);
        if (op == "dialog"_L1) {
            if (!request.value(u"actions"_s).isArray())
                throw BadRequest("\"actions\" must be an array");
            // The answer only says that the actions are queued; their results follow as events.
            // Queue them before the request that opens a modal dialog, because further lines are
            // not read until that request returns.
            dialogs_.queue(request.value(u"actions"_s).toArray());
            return {{u"ok"_s, true}};
        }
        return failure(0, QStringLiteral("unknown op \"%1\"").arg(op));
    } catch (const AutomationError& e) {
        // Automation errors keep their own number, while the handler below answers 0 for
        // everything else, BadRequest included.
        return failure(e.number(), e.message());
    } catch (const std::exception& e) {
        return failure(0, QString::fromUtf8(e.what()));
    }
}

QJsonObject CommandHost::create(const QJsonObject& request) {
    if (HostObjects::isHostClass(request.value(u"progid"_s).toString()))
        return createHostObject(request);
    auto hosted = std::make_shared<Hosted>();
    hosted->progId = request.value(u"progid"_s).toString();
    hosted->site = std::make_unique<ScriptSite>(request.value(u"name"_s).toString(u"CvVorlan1"_s),
                                                request.value(u"design"_s).toBool(false));
    hosted->control = CreateControl(request.value(u"progid"_s).toString(), *hosted->site);
    // Taken after the control exists, so a class that cannot be created uses up no number.
    hosted->id = nextId_++;
    // The presence of the key decides, not its content: an empty "bag" still loads the control as
    // a saved one, and only a missing key starts it with fresh properties.
    if (request.contains("bag"_L1)) {
        QList<QPair<QString, QVariant>> values;
        const QJsonObject bag = request.value(u"bag"_s).toObject();
        for (auto it = bag.begin(); it != bag.end(); ++it)
            values.append({it.key(), value(it.value())});
        MemoryPropertyBag memory(values);
        hosted->control->readProperties(memory);
    } else {
        hosted->control->initProperties();
    }
    // The sink is attached after the properties are loaded, so events raised by the loading are
    // not reported.
    hosted->sink = std::make_shared<Sink>(*this, *hosted);
    hosted->control->advise(hosted->sink);
    hosted->control->window()->show();
    remember(hosted->id, hosted->control);
    controls_.insert(hosted->id, hosted);
    return {{u"ok"_s, true}, {u"object"_s, hosted->id}};
}

// A picture box, rich text box or form of the host, shown in a window of its own; scripts hand
// it to the control and read back what the control put into it.
QJsonObject CommandHost::createHostObject(const QJsonObject& request) {
    const QString progId = request.value(u"progid"_s).toString();
    const auto created = HostObjects::create(progId, request.value(u"name"_s).toString());
    if (!created)
        throw AutomationError(
            429, QStringLiteral("ActiveX component can't create object %1").arg(progId));
    created->widget->show();
    // The object is entered in objects_ but not in controls_, so "get", "put" and "call" accept it
    // while "on", "click" and "save" refuse it.
    return {{u"ok"_s, true}, {u"object"_s, idOf(created->object)}};
}

// The property sheet of the controls, as a designer opens it: the library of the first
// control's class shows its pages for all of them; the answer comes once the sheet is closed.
QJsonObject CommandHost::properties(const QJsonObject& request) {
    QList<DispatchPtr> selected;
    QString progId;
    for (const QJsonValue& id : request.value(u"objects"_s).toArray()) {
        // Each number is wrapped as a small request so that whole() applies its usual check: 3 is
        // tested as {"object":3}.
        auto hosted = controls_.value(whole({{u"object"_s, id}}, "object", 1, INT_MAX));
        if (!hosted)
            throw BadRequest("no control " + std::to_string(id.toInt()));
        if (progId.isEmpty())
            progId = hosted->progId;
        // Holding the pointers keeps the controls alive while the sheet is open, even if an event
        // handler releases one.
        selected.append(hosted->control);
    }
    if (selected.isEmpty())
        throw BadRequest("\"objects\" must list at least one control");
    ShowPropertySheet(progId, selected);
    return {{u"ok"_s, true}};
}

QJsonObject CommandHost::invoke(const QJsonObject& request) {
    // This pointer keeps the object alive through the call, even if an event it raises runs a
    // handler that releases it.
    DispatchPtr target = object(request);
    const QString op = request.value(u"op"_s).toString();
    // "dispid" wins over "name" when both are given. Negative numbers are allowed, as Automation
    // uses them for standard members.
    const int dispId = request.contains("dispid"_L1)
                           ? whole(request, "dispid", INT_MIN, INT_MAX)
                           : target->idOfName(request.value(u"name"_s).toString());
    QVariantList args;
    QList<NamedArgument> named;
    InvokeKind kind = InvokeKind::Method;
    if (op == "put"_L1) {
        kind = InvokeKind::PropertyPut;
        // A put takes its single argument from "value"; "args" and "named" are not read.
        args.append(value(request.value(u"value"_s)));
    } else {
        kind = op == "get"_L1 ? InvokeKind::PropertyGet : InvokeKind::Method;
        for (const QJsonValue& a : request.value(u"args"_s).toArray())
            args.append(value(a));
        const QJsonObject n = request.value(u"named"_s).toObject();
        for (auto it = n.begin(); it != n.end(); ++it)
            named.append({it.key(), value(it.value())});
    }
    const QVariant result = target->invoke(dispId, kind, args, named);
    QJsonArray byref;
    // Read after the call, so changes made to by-reference arguments show up. All positional
    // arguments are listed in their order, changed or not; named ones are not.
    for (const QVariant& a : args)
        byref.append(json(a));
    QJsonObject answer{{u"ok"_s, true}, {u"byref"_s, byref}};
    if (op != "put"_L1)
        answer.insert(u"value"_s, json(result));
    return answer;
}

// Replaces both settings of the event, so leaving out "set" or "do" clears that part, and a
// request with only "event" removes the handler. The name is put in lower case to match the lookup
// in Sink and is not checked against the control's events.
QJsonObject CommandHost::on(const QJsonObject& request) {
    Hosted& hosted = control(request);
    const QString event = request.value(u"event"_s).toString().toLower();
    hosted.handlerSets.insert(event, request.value(u"set"_s).toObject());
    hosted.handlerRequests.insert(event, request.value(u"do"_s).toArray());
    return {{u"ok"_s, true}};
}

// A record set on a new connection, through the library's record-set class: what a script does
// with CreateObject("ADODB.Recordset") and Open.
QJsonObject CommandHost::open(const QJsonObject& request) {
    const QString cursor = request.value(u"cursor"_s).toString(u"static"_s);
    if (cursor != "static"_L1 && cursor != "forward"_L1)
        throw BadRequest("cursor must be \"static\" or \"forward\"");
    DispatchPtr records = CreateObject(QStringLiteral("ADODB.Recordset"));
    // The last argument is ADO's cursor type: 3 is static, 0 is forward-only.
    QVariantList args{request.value(u"sql"_s).toString(), request.value(u"connect"_s).toString(),
                      cursor == "static"_L1 ? 3 : 0};
    records->call(u"Open"_s, args);
    return {{u"ok"_s, true}, {u"object"_s, idOf(records)}};
}

QJsonObject CommandHost::collection(const QJsonObject& request) {
    auto items = std::make_shared<KeyedCollection>();
    for (const QJsonValue& entry : request.value(u"items"_s).toArray()) {
        // An entry that is not an array reads as an empty one and is refused by the size check.
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2)
            throw BadRequest("each item must be [KEY, VALUE]");
        // The key comes first in the request but second in Add(): ["a", 5] adds 5 under "a". A
        // null key, or one that is not a text, is passed as a null string.
        items->Add(value(pair[1]), pair[0].isNull() ? QString() : pair[0].toString());
    }
    return {{u"ok"_s, true}, {u"object"_s, idOf(items)}};
}

// A click on the control's face: a press and a release of the left button on its label.
QJsonObject CommandHost::click(const QJsonObject& request) {
    QWidget* face = control(request).control->window()->findChild<QWidget*>(u"Label1"_s);
    if (!face)
        throw BadRequest("the control has no face to click");
    // The middle of the label: a face of 100 by 40 is clicked at (50, 20).
    const QPointF at(face->width() / 2.0, face->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt expects the buttons still held after the event, hence none for the release.
        QMouseEvent event(type, at, face->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // Sent directly rather than posted, so events the control raises while handling the click
        // are written before the answer.
        QCoreApplication::sendEvent(face, &event);
    }
    return {{u"ok"_s, true}};
}

DispatchPtr CommandHost::object(const QJsonObject& request) const {
    const int id = whole(request, "object", 1, INT_MAX);
    DispatchPtr target = objects_.value(id);
    if (!target)
        throw BadRequest("no object " + std::to_string(id));
    return target;
}

// The reference is valid only while the entry stays in controls_; a "release" of the control ends
// it.
CommandHost::Hosted& CommandHost::control(const QJsonObject& request) {
    const int id = whole(request, "object", 1, INT_MAX);
    auto hosted = controls_.value(id);
    if (!hosted)
        throw BadRequest("no control " + std::to_string(id));
    return *hosted;
}

// The two maps mirror each other and must change together. ids_ is keyed by bare address, which is
// sound because objects_ holds the object, so the address cannot pass to another one meanwhile.
void CommandHost::remember(int id, const DispatchPtr& object) {
    objects_.insert(id, object);
    ids_.insert(object.get(), id);
}

// The taken pointer keeps the object alive until its address has left ids_. An unknown number does
// nothing.
void CommandHost::forget(int id) {
    if (const DispatchPtr object = objects_.take(id))
        ids_.remove(object.get());
}

// An object that is already known keeps its number, so reading the same object property twice
// gives one number, not two.
int CommandHost::idOf(const DispatchPtr& object) {
    if (const auto found = ids_.constFind(object.get()); found != ids_.constEnd())
        return *found;
    const int id = nextId_++;
    remember(id, object);
    return id;
}

// A number without an object looks up as a null pointer, which is handed to the conversion rather
// than raised as an error here.
QVariant CommandHost::value(const QJsonValue& json) const {
    return JsonVariant::fromJson(json, [this](int id) { return objects_.value(id); });
}

// Not const, unlike value(): converting an object may give it a new number, which holds the object
// until it is released.
QJsonValue CommandHost::json(const QVariant& value) {
    return JsonVariant::toJson(value, [this](const DispatchPtr& o) { return idOf(o); });
}

void CommandHost::writeEvent(QJsonObject event) {
    // The compact form has no line breaks, and those inside texts are escaped, so each event stays
    // on one line.
    writeLine_(QJsonDocument(event).toJson(QJsonDocument::Compact));
}

} // namespace CorvaneVorlan
