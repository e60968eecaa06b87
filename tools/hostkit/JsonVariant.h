// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Variant.h"

#include <QJsonValue>
#include <functional>

namespace CorvaneVorlan {

// Automation variants as JSON, the form scripts use to drive the control through cvhost:
// strings, numbers (whole numbers as 32-bit integers, others as doubles), booleans (COM
// Booleans), null (Null), arrays (0-based variant arrays), {"object":N} (an object reference),
// {"missing":true} (an omitted optional argument) and {"empty":true} (Empty).
class JsonVariant {
public:
    using ObjectById = std::function<DispatchPtr(int)>;
    using IdOfObject = std::function<int(const DispatchPtr&)>;

    // Throws std::invalid_argument for a JSON object of another shape or an unknown object id.
    static QVariant fromJson(const QJsonValue& json, const ObjectById& objectById);
    static QJsonValue toJson(const QVariant& value, const IdOfObject& idOfObject);
};

} // namespace CorvaneVorlan
