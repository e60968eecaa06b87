// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

namespace CorvaneVorlan {

// One file embedded in a host's rich text box: its Key, the SourceDoc it came from, and its
// Class, "Picture" for a picture shown inline and "Package" for any other file, shown as a
// named item that opens the file when clicked.
class HostOleObject : public TypedDispatch {
public:
    HostOleObject(QString key, QString sourceDoc, QString className)
        : Key(std::move(key)), SourceDoc(std::move(sourceDoc)), Class(std::move(className)) {}

    QString Key;
    QString SourceDoc;
    QString Class;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;
};

} // namespace CorvaneVorlan
