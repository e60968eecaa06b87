// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/CvVorlanTypeLib.h"
#include "automation/OleControl.h"
#include "control/ControlTimer.h"

#include <QPointer>
#include <memory>

namespace CorvaneVorlan {

class ControlFace;

// The control object: its properties and their persistence, the timer, the events, and the
// dispatch interface `_CvVorlan` through which hosts reach every service of the library. It
// holds no widget: its face (CvVorlanView) shows it when a host sites it in a window.
class CvVorlan : public OleControl {
public:
    static constexpr quint32 DefaultBackColor = 0xFFFF80; // red 128, green 255, blue 255
    static constexpr int DefaultMaxRecsPerPage = CvVorlanTypeLib::DefaultMaxRecsPerPage;

    explicit CvVorlan(HostSite& site);
    ~CvVorlan() override;

    // `face` is a QObject as well; the control forgets it when it is destroyed and destroys it
    // with itself.
    void setFace(ControlFace* face, QObject* faceObject);
    HostSite& site() const { return *site_; }

    const InterfaceInfo& typeInfo() const override;
    void initProperties() override;
    void readProperties(PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) override;
    const InterfaceInfo& eventInfo() const override;
    void advise(EventSinkPtr sink) override;
    void unadvise(const EventSinkPtr& sink) override;
    QWidget* window() override;
    void terminate() override;

    // Raises an event of `__CvVorlan` to every connected sink; by-reference parameters come
    // back changed in `args`.
    void fireEvent(int dispId, QVariantList& args);
    // One click of the user on the face: Click, unless the control is disabled.
    void click();

    ControlTimer& timer() { return Timer1; }

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    QVariant getProperty(int dispId);
    void putProperty(int dispId, QVariant& value);
    QVariant callMethod(int dispId, QVariantList& params);
    QString SupplyFileName(QVariantList& params);

    ControlFace* face() const;
    DispatchPtr reporterControl();
    void putApplicationPath(QVariant& value);
    void putDeveloperCompany(const QString& value);
    void setEnabled(bool enabled);
    void setBackColor(quint32 color);
    bool designMode() const { return !site_->ambientUserMode(); }
    void notify(const char* property) { site_->propertyChanged(QString::fromLatin1(property)); }

    // The host's site until the control is terminated, then a StandaloneSite with its values.
    HostSite* site_;
    std::unique_ptr<HostSite> detachedSite_;
    ControlFace* face_ = nullptr;
    QPointer<QObject> faceObject_;
    // The tick source and the members below it keep the names the control's interface gives
    // its properties and state (Timer1, MaxRecsPerPage, ReportBusy, ...); the members that are
    // ours alone take the library's own style, like site_ and face_.
    ControlTimer Timer1;
    QList<EventSinkPtr> sinks_;

    DispatchPtr LastRecordset;
    bool Enabled = true;
    int MaxRecsPerPage = DefaultMaxRecsPerPage;
    QString ApplicationPath;
    bool DoTimer = false;
    QString Tag;
    QString DeveloperCompany;
    bool ReportBusy = false;
    quint32 BackColor = DefaultBackColor;
};

} // namespace CorvaneVorlan
