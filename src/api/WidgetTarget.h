// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QPointer>
#include <QWidget>

namespace CorvaneVorlan {

// A Qt widget as the control's services reach a host's control, by member name: the file
// dialog's target (Picture, BackPicture: a QLabel shows the picture; OLEObject: a text edit
// gets the file's path) and the message log's text box (SelText, Text, SelStart: a
// QPlainTextEdit, QTextEdit or QLineEdit gets the message as a new line at its end). Any
// other member, or one the widget cannot take, fails as a member the object does not have
// (438), which the services skip.
class WidgetTarget : public Dispatch {
public:
    explicit WidgetTarget(QWidget* widget) : widget_(widget) {}

    int idOfName(const QString& name) const override;
    QVariant invoke(int dispId, InvokeKind kind, QVariantList& args,
                    QList<NamedArgument>& named) override;

private:
    QPointer<QWidget> widget_;
};

} // namespace CorvaneVorlan
