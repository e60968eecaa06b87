// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/Field.h"

#include "data/Recordset.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
enum : int { DispValue, DispName, DispType, DispAttributes, DispDefinedSize };
} // namespace

// The shared pointer keeps the record set alive for as long as the field exists, even when the
// caller has let go of it.
Field::Field(std::shared_ptr<Recordset> recordset, int index)
    : recordset_(std::move(recordset)), index_(index) {}

QString Field::Name() const {
    return recordset_->fieldDefinition(index_).name;
}

QVariant Field::Value() const {
    return recordset_->value(index_);
}

void Field::setValue(const QVariant& value) {
    recordset_->setValue(index_, value);
}

int Field::Type() const {
    return recordset_->fieldDefinition(index_).type;
}

int Field::Attributes() const {
    return recordset_->fieldDefinition(index_).attributes;
}

int Field::DefinedSize() const {
    return recordset_->fieldDefinition(index_).definedSize;
}

const InterfaceInfo& Field::typeInfo() const {
    static const InterfaceInfo info{
        u"Field"_s,
        {
            {u"Value"_s, MemberKind::PropertyGet, DispValue, {}, VarType::Variant},
            {u"Value"_s,
             MemberKind::PropertyPut,
             DispValue,
             {{u"Value"_s, VarType::Variant}},
             VarType::Void},
            {u"Name"_s, MemberKind::PropertyGet, DispName, {}, VarType::String},
            {u"Type"_s, MemberKind::PropertyGet, DispType, {}, VarType::Long},
            {u"Attributes"_s, MemberKind::PropertyGet, DispAttributes, {}, VarType::Long},
            {u"DefinedSize"_s, MemberKind::PropertyGet, DispDefinedSize, {}, VarType::Long},
        }};
    return info;
}

QVariant Field::invokeMember(const MemberInfo& member, QVariantList& params) {
    switch (member.dispId) {
    case DispValue:
        // Reading and writing Value share one dispatch id, so the member kind tells them apart;
        // params[0] is read just for a write.
        if (member.kind == MemberKind::PropertyPut) {
            setValue(params[0]);
            return {};
        }
        return Value();
    case DispName:
        return Name();
    case DispType:
        return Type();
    case DispAttributes:
        return Attributes();
    default:
        return DefinedSize();
    }
}

} // namespace CorvaneVorlan
