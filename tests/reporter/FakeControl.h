// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

#include <QStringList>

namespace CorvaneVorlan {

// The control as the reporter's forms reach it, by member name: "SupplyFileName" records its
// arguments and answers a set text.
class FakeControl : public Dispatch {
public:
    enum Id { SupplyFileNameId = 2 };

    QString fileAnswer;
    QList<QVariantList> fileCalls;

    int idOfName(const QString& name) const override {
        if (name.compare("SupplyFileName", Qt::CaseInsensitive) == 0)
            return SupplyFileNameId;
        throw AutomationError(AutomationError::MemberNotFound, name);
    }

    QVariant invoke(int, InvokeKind, QVariantList& args, QList<NamedArgument>&) override {
        fileCalls.append(args);
        return fileAnswer;
    }
};

} // namespace CorvaneVorlan
