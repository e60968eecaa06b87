// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/FieldCollection.h"

#include "data/Field.h"
#include "data/Recordset.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
enum : int { DispItem, DispCount };
} // namespace

FieldCollection::FieldCollection(std::shared_ptr<Recordset> recordset)
    : recordset_(std::move(recordset)) {}

int FieldCollection::Count() const {
    return recordset_->fieldCount();
}

// Each call makes a new Field, so asking twice for one name gives two objects over the same record
// set.
std::shared_ptr<Field> FieldCollection::Item(const QVariant& nameOrPosition) const {
    return std::make_shared<Field>(recordset_, recordset_->itemIndex(nameOrPosition));
}

const InterfaceInfo& FieldCollection::typeInfo() const {
    static const InterfaceInfo info{
        u"Fields"_s,
        {
            {u"Item"_s,
             MemberKind::PropertyGet,
             DispItem,
             {{u"Index"_s, VarType::Variant}},
             VarType::Object,
             u"Field"_s},
            {u"Count"_s, MemberKind::PropertyGet, DispCount, {}, VarType::Long},
        }};
    return info;
}

QVariant FieldCollection::invokeMember(const MemberInfo& member, QVariantList& params) {
    if (member.dispId == DispItem)
        return Variant::object(Item(params[0]));
    return Count();
}

} // namespace CorvaneVorlan
