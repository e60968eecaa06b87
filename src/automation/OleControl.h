// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"
#include "automation/EventSink.h"

#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

namespace CorvaneVorlan {

// What the host offers the control it sites: the ambient properties, the property-changed
// notification and the controls of the host's form by name.
class HostSite {
public:
    virtual ~HostSite() = default;
    // False while the host is a form designer (design mode), true in the running program.
    virtual bool ambientUserMode() const = 0;
    virtual QString ambientDisplayName() const = 0;
    virtual void propertyChanged(const QString& propertyName) = 0;
    // A control of the host's form; nullptr when the form has none of that name.
    virtual DispatchPtr controlByName(const QString& name) const = 0;
    // The widget the control's window is placed in; nullptr for a free-standing window.
    virtual QWidget* containerWidget() const = 0;
};

// The host's store of design-time properties. A value equal to its default is not written, so
// a saved form holds only what differs from the defaults.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual QVariant readProperty(const QString& key, const QVariant& defaultValue) = 0;
    virtual void writeProperty(const QString& key, const QVariant& value,
                               const QVariant& defaultValue) = 0;
};

// A control object as its host sees it: a dispatch object with the persistence calls, an event
// source and a window. The host calls exactly one of initProperties and readProperties after
// creation, and terminate when it releases the control.
class OleControl : public TypedDispatch {
public:
    virtual void initProperties() = 0;
    virtual void readProperties(PropertyBag& bag) = 0;
    virtual void writeProperties(PropertyBag& bag) = 0;
    // The description of the events the control raises (names, DispIDs, parameters).
    virtual const InterfaceInfo& eventInfo() const = 0;
    virtual void advise(EventSinkPtr sink) = 0;
    virtual void unadvise(const EventSinkPtr& sink) = 0;
    virtual QWidget* window() = 0;
    virtual void terminate() = 0;
};

using OleControlPtr = std::shared_ptr<OleControl>;

// Creates objects of one class; what DllGetClassObject hands out. A control is sited in
// `site`; a control created without one (CreateObject) stands alone in run mode.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual DispatchPtr createInstance(HostSite* site) = 0;
};

} // namespace CorvaneVorlan
