// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QPointer>
#include <QTextEdit>

namespace CorvaneVorlan {

class HostOleObject;

// The OLEObjects collection of a host's rich text box: Add(Index, Key, SourceDoc, Class)
// embeds a file at the text box's cursor (a picture inline, any other file as a named item that
// opens it when clicked) and returns the new item; Count; Item by 1-based position or by key.
class HostOleObjects : public TypedDispatch {
public:
    explicit HostOleObjects(QTextEdit* editor) : editor_(editor) {}

    std::shared_ptr<HostOleObject> Add(const QString& key, const QString& sourceDoc);
    int Count() const { return int(items_.size()); }

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    QVariant Item(const QVariant& indexOrKey) const;

    QPointer<QTextEdit> editor_;
    QList<std::shared_ptr<HostOleObject>> items_;
};

} // namespace CorvaneVorlan
