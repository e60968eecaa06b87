// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Recordset.h"

#include <QList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace CorvaneVorlan {

// An unconnected record set of the records 1..count in `fields`, record i holding row(i),
// standing on its first record (when it has one) as a set a host hands over.
inline std::shared_ptr<Recordset> numberedRecords(const QList<FieldDefinition>& fields, int count,
                                                  const std::function<QVariantList(int)>& row) {
    auto set = Recordset::createUnconnected(fields);
    for (int i = 1; i <= count; ++i)
        set->AddNew(row(i));
    if (count > 0)
        set->MoveFirst();
    return set;
}

// Records 1..count with an ID, a price and a picture file name p<ID>.png: the set the report
// form is loaded with.
inline std::shared_ptr<Recordset> photoRecords(int count) {
    return numberedRecords({{"ID", adInteger, adFldUnspecified, 4},
                            {"Unit Price", adDouble, adFldUnspecified, 8},
                            {"Photo", adVarWChar, adFldUnspecified, 50}},
                           count, [](int i) -> QVariantList {
                               return {i, i * 1.5, QStringLiteral("p%1.png").arg(i)};
                           });
}

} // namespace CorvaneVorlan
