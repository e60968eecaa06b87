// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QVariantList>
#include <memory>

namespace CorvaneVorlan {

// A host's receiver of an object's events. Events arrive by DispID with their parameters in
// declared order; a handler that changes a by-reference parameter changes it in `args`, and
// the object reads it back when the handler returns.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void invokeEvent(int dispId, QVariantList& args) = 0;
};

using EventSinkPtr = std::shared_ptr<EventSink>;

} // namespace CorvaneVorlan
