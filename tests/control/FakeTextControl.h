// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

#include <QSet>
#include <QStringList>

namespace CorvaneVorlan::test {

// A host text box reached by member name, as the message log sees one: it keeps its text, its
// selection and its flags, records every member access, and can be told to lack members.
class FakeTextControl : public TypedDispatch {
public:
    QString text;
    // The selection is a position and a length in UTF-16 units of `text`, so a length of 0 is a
    // bare caret.
    qsizetype selStart = 0;
    qsizetype selLength = 0;
    bool locked = false;
    bool enabled = true;
    bool visible = true;
    bool focused = false;
    QStringList accesses;
    // Names are matched exactly, letter case included.
    QSet<QString> lacking;

    int idOfName(const QString& name) const override {
        // The refusal comes before the base class looks the name up, so `typeInfo` can describe
        // one full text box for every instance while `lacking` differs from test to test.
        if (lacking.contains(name))
            throw AutomationError(AutomationError::MemberNotFound, name);
        return TypedDispatch::idOfName(name);
    }

    const InterfaceInfo& typeInfo() const override {
        // The ids here are the case labels of `invokeMember`, and a change to one needs the same
        // change in the other. A property's get and put share an id and differ only in kind.
        static const InterfaceInfo info{
            "TextBox",
            {{"Locked", MemberKind::PropertyGet, 1, {}, VarType::Boolean},
             {"Locked", MemberKind::PropertyPut, 1, {{"v", VarType::Boolean}}},
             {"Enabled", MemberKind::PropertyGet, 2, {}, VarType::Boolean},
             {"Enabled", MemberKind::PropertyPut, 2, {{"v", VarType::Boolean}}},
             {"Visible", MemberKind::PropertyGet, 3, {}, VarType::Boolean},
             {"SetFocus", MemberKind::Method, 4},
             {"SelText", MemberKind::PropertyPut, 5, {{"v", VarType::String}}},
             {"Text", MemberKind::PropertyGet, 6, {}, VarType::String},
             {"SelStart", MemberKind::PropertyPut, 7, {{"v", VarType::Long}}}}};
        return info;
    }

protected:
    QVariant invokeMember(const MemberInfo& m, QVariantList& params) override {
        const bool put = m.kind == MemberKind::PropertyPut;
        // Recorded before the member acts, so the list gives the order of the calls.
        accesses << (put ? "put " : m.kind == MemberKind::PropertyGet ? "get " : "call ") + m.name;
        switch (m.dispId) {
        case 1:
            return put ? (locked = params[0].toBool(), QVariant()) : QVariant(locked);
        case 2:
            return put ? (enabled = params[0].toBool(), QVariant()) : QVariant(enabled);
        case 3:
            return visible;
        case 4:
            focused = true;
            return {};
        case 5:
            // With "one two three", start 4 and length 3, putting "\r\nmsg" gives "one \r\nmsg
            // three" and leaves the caret at 9, just behind the new text.
            text.replace(selStart, selLength, params[0].toString());
            selStart += params[0].toString().size();
            selLength = 0;
            return {};
        case 6:
            return text;
        default:
            // A position past the end becomes the end: in "old text" anything above 8 gives 8.
            // Moving the caret also drops the selection, so a following SelText inserts and
            // replaces nothing.
            selStart = qMin<qsizetype>(params[0].toLongLong(), text.size());
            selLength = 0;
            return {};
        }
    }
};

} // namespace CorvaneVorlan::test
