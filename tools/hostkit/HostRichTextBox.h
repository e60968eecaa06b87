// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QPointer>
#include <functional>

class QTextEdit;
class QWidget;

namespace CorvaneVorlan {

class HostOleObjects;

// A rich text box a host places on its form and may hand to the control (the file dialog's
// Document button embeds a file in it, the message log adds its lines): Name, Text, LoadFile and
// SaveFile (FileType 0 the rich form, which is HTML here; 1 plain text), the OLEObjects
// collection, and Locked, Enabled, Visible, SetFocus, SelStart and SelText as a text box has
// them. Clicking an embedded item opens its file through `openItem` (the desktop's program for
// it, unless a host sets another).
class HostRichTextBox : public TypedDispatch {
public:
    enum FileType { rtfRTF = 0, rtfText = 1 };

    explicit HostRichTextBox(const QString& name);
    ~HostRichTextBox() override;

    QWidget* widget() const;
    QString Name;
    QString Text() const;
    void LoadFile(const QString& fileName, int fileType = rtfRTF);
    void SaveFile(const QString& fileName, int fileType = rtfRTF) const;
    HostOleObjects& OLEObjects() const { return *objects_; }
    std::function<void(const QString& file)> openItem;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    QVariant editing(int dispId, bool put, const QVariant& value);

    QPointer<QTextEdit> view_;
    std::shared_ptr<HostOleObjects> objects_;
};

} // namespace CorvaneVorlan
