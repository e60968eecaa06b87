// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <memory>

namespace CorvaneVorlan {

class Recordset;

// One field of a record set, as ADO's Field object: its value is always that of the record
// set's current record.
class Field : public TypedDispatch {
public:
    Field(std::shared_ptr<Recordset> recordset, int index);

    QString Name() const;
    QVariant Value() const;
    void setValue(const QVariant& value);
    int Type() const;
    int Attributes() const;
    int DefinedSize() const;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    std::shared_ptr<Recordset> recordset_;
    int index_;
};

} // namespace CorvaneVorlan
