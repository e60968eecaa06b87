// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <memory>

namespace CorvaneVorlan {

class Field;
class Recordset;

// ADO's Fields collection of a record set: Count, and Item by name or 0-based position.
class FieldCollection : public TypedDispatch {
public:
    explicit FieldCollection(std::shared_ptr<Recordset> recordset);

    int Count() const;
    // Throws adErrItemNotFound when there is no such field.
    std::shared_ptr<Field> Item(const QVariant& nameOrPosition) const;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    std::shared_ptr<Recordset> recordset_;
};

} // namespace CorvaneVorlan
