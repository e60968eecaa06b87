// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"
#include "hostkit/DialogDriver.h"
#include "hostkit/MessageBoxCatcher.h"
#include "hostkit/ScriptSite.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QTextStream>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace CorvaneVorlan {

// Drives automation objects from JSON requests, one per line, answering one JSON line per
// request in order; events are written as lines of their own when they happen. Requests are
// handled one at a time: lines that arrive while one runs (during a pump, a delay or a modal
// dialog) wait their turn, so a "dialog" request goes before the call that opens the dialog.
class CommandHost : public QObject {
    Q_OBJECT
public:
    explicit CommandHost(std::function<void(const QByteArray&)> writeLine,
                         QObject* parent = nullptr);
    ~CommandHost() override;

    // Thread-safe: queues a request line and wakes the host's thread.
    void enqueue(const QByteArray& line);
    // Thread-safe: no more lines will come; the host quits the application once all are done.
    void finishInput();

    // Handles one request and returns its answer (exposed for tests).
    QJsonObject handle(const QJsonObject& request);

private:
    struct Hosted;
    class Sink;

    void drain();
    QJsonObject create(const QJsonObject& request);
    QJsonObject invoke(const QJsonObject& request);
    QJsonObject on(const QJsonObject& request);
    QJsonObject collection(const QJsonObject& request);
    QJsonObject open(const QJsonObject& request);
    QJsonObject click(const QJsonObject& request);
    QJsonObject createHostObject(const QJsonObject& request);
    QJsonObject properties(const QJsonObject& request);

    DispatchPtr object(const QJsonObject& request) const;
    void remember(int id, const DispatchPtr& object);
    void forget(int id);
    Hosted& control(const QJsonObject& request);
    int idOf(const DispatchPtr& object);
    QVariant value(const QJsonValue& json) const;
    QJsonValue json(const QVariant& value);
    void writeEvent(QJsonObject event);

    std::function<void(const QByteArray&)> writeLine_;
    MessageBoxCatcher catcher_;
    DialogDriver dialogs_;
    // Every object a request can name, by id, and the id of each: both found in constant time.
    QHash<int, DispatchPtr> objects_;
    QHash<const Dispatch*, int> ids_;
    QMap<int, std::shared_ptr<Hosted>> controls_;
    int nextId_ = 1;

    std::mutex mutex_;
    std::deque<QByteArray> pending_;
    bool inputDone_ = false;
    bool busy_ = false;
};

} // namespace CorvaneVorlan
