// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/CvVorlan.h"

#include "automation/AutomationError.h"
#include "control/ControlFace.h"
#include "control/MessageLog.h"
#include "control/ProgramDelay.h"
#include "control/StandaloneSite.h"
#include "control/VorlanAbout.h"
#include "filedialog/FileDialogThreadState.h"
#include "hyperlink/OpenHyperlink.h"
#include "platform/PlatformServices.h"
#include "reporter/ReportThreadState.h"
#include "reporter/ReporterEntryPoints.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/Blanks.h"
#include "shared/ControlThreadState.h"
#include "shared/FileNames.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
using D = CvVorlanTypeLib;

QString text(const QVariant& v) {
    return Variant::isMissing(v) ? QString() : Variant::text(v);
}
} // namespace

CvVorlan::CvVorlan(HostSite& site)
    : site_(&site), Timer1([this] {
          QVariantList none;
          fireEvent(D::EventCvTimer, none);
      }) {
    Timer1.setObjectName("Timer1");
}

CvVorlan::~CvVorlan() {
    delete faceObject_.data();
}

void CvVorlan::setFace(ControlFace* face, QObject* faceObject) {
    face_ = face;
    faceObject_ = faceObject;
    face_->showBackColor(BackColor);
    face_->showEnabled(Enabled);
}

ControlFace* CvVorlan::face() const {
    return faceObject_ ? face_ : nullptr;
}

QWidget* CvVorlan::window() {
    return face() ? face()->widget() : nullptr;
}

const InterfaceInfo& CvVorlan::typeInfo() const {
    return CvVorlanTypeLib::dispatchInterface();
}

const InterfaceInfo& CvVorlan::eventInfo() const {
    return CvVorlanTypeLib::eventInterface();
}

void CvVorlan::fireEvent(int dispId, QVariantList& args) {
    // A handler may release the host's last reference to this control, and may connect or
    // disconnect sinks: the control and the sinks stay until the event has been raised.
    const DispatchPtr self = weak_from_this().lock();
    const QList<EventSinkPtr> sinks = sinks_;
    for (const EventSinkPtr& sink : sinks)
        sink->invokeEvent(dispId, args);
}

void CvVorlan::advise(EventSinkPtr sink) {
    sinks_.append(std::move(sink));
}

void CvVorlan::unadvise(const EventSinkPtr& sink) {
    sinks_.removeAll(sink);
}

void CvVorlan::click() {
    if (!Enabled)
        return;
    QVariantList none;
    fireEvent(CvVorlanTypeLib::EventClick, none);
}

void CvVorlan::terminate() {
    // The shared state belongs to every control on the thread: ending any one releases it (once
    // a report that runs meanwhile has ended), and the next use builds it again.
    ReportThreadState::forThread().releaseShared();
    FileDialogThreadState::forThread().releaseShared();
    LastRecordset.reset();
    Timer1.setRunning(false);
    sinks_.clear();
    if (!detachedSite_) {
        detachedSite_ =
            std::make_unique<StandaloneSite>(site_->ambientDisplayName(), site_->ambientUserMode());
        site_ = detachedSite_.get();
    }
}

void CvVorlan::initProperties() {
    const ControlThreadState& shared = ControlThreadState::forThread();
    ApplicationPath = shared.AppPath;
    DoTimer = false;
    Timer1.setInterval(0);
    MaxRecsPerPage = DefaultMaxRecsPerPage;
    Tag.clear();
    DeveloperCompany = shared.DeveloperCompanyName;
}

// Stored values are assigned without the checks of the property puts: a saved form is
// trusted as it was saved. DoTimer is stored without switching the tick source.
void CvVorlan::readProperties(PropertyBag& bag) {
    ControlThreadState& shared = ControlThreadState::forThread();
    setEnabled(bag.readProperty(u"Enabled"_s, true).toBool());
    setBackColor(quint32(bag.readProperty(u"BackColor"_s, DefaultBackColor).toLongLong()));
    ApplicationPath = bag.readProperty(u"ApplicationPath"_s, shared.AppPath).toString();
    DoTimer = bag.readProperty(u"DoTimer"_s, false).toBool();
    Timer1.setInterval(bag.readProperty(u"Interval"_s, 0).toInt());
    MaxRecsPerPage = bag.readProperty(u"MaxRecsPerPage"_s, DefaultMaxRecsPerPage).toInt();
    Tag = bag.readProperty(u"Tag"_s, QString()).toString();
    DeveloperCompany = bag.readProperty(u"DeveloperCompany"_s, QString()).toString();
    shared.DeveloperCompanyName = DeveloperCompany;
}

void CvVorlan::writeProperties(PropertyBag& bag) {
    bag.writeProperty(u"Enabled"_s, Enabled, true);
    bag.writeProperty(u"BackColor"_s, int(BackColor), int(DefaultBackColor));
    bag.writeProperty(u"ApplicationPath"_s, ApplicationPath,
                      ControlThreadState::forThread().AppPath);
    bag.writeProperty(u"DoTimer"_s, DoTimer, false);
    bag.writeProperty(u"Interval"_s, Timer1.interval(), 0);
    bag.writeProperty(u"MaxRecsPerPage"_s, MaxRecsPerPage, DefaultMaxRecsPerPage);
    bag.writeProperty(u"Tag"_s, Tag, QString());
    bag.writeProperty(u"DeveloperCompany"_s, DeveloperCompany, QString());
}

QVariant CvVorlan::invokeMember(const MemberInfo& member, QVariantList& params) {
    switch (member.kind) {
    case MemberKind::PropertyGet:
        return getProperty(member.dispId);
    case MemberKind::PropertyPut:
        putProperty(member.dispId, params[0]);
        return {};
    case MemberKind::Method:
        break;
    }
    return callMethod(member.dispId, params);
}

QVariant CvVorlan::getProperty(int dispId) {
    switch (dispId) {
    case D::DispTag:
        return Tag;
    case D::DispDeveloperCompany:
        return DeveloperCompany;
    case D::DispBackColor:
        return int(BackColor);
    case D::DispEnabled:
        return Enabled;
    case D::DispApplicationPath:
        if (!designMode())
            throw AutomationError(AutomationError::CannotReadAtRunTime,
                                  u"Property cannot be read at run time"_s);
        return ApplicationPath;
    case D::DispDoTimer:
        return DoTimer;
    case D::DispInterval:
        return Timer1.interval();
    case D::DispMaxRecsPerPage:
        return MaxRecsPerPage;
    case D::DisphWnd:
        return face() ? int(face()->windowHandle()) : 0;
    case D::DispCurrentRecordset:
        return Variant::object(ReporterEntryPoints::CurrentRecordset(LastRecordset));
    }
    return {};
}

void CvVorlan::putProperty(int dispId, QVariant& value) {
    switch (dispId) {
    case D::DispTag:
        Tag = value.toString();
        return notify("Tag");
    case D::DispDeveloperCompany:
        return putDeveloperCompany(value.toString());
    case D::DispBackColor:
        setBackColor(quint32(value.toInt()));
        return notify("BackColor");
    case D::DispEnabled:
        setEnabled(value.toBool());
        Timer1.resetCount();
        return notify("Enabled");
    case D::DispApplicationPath:
        return putApplicationPath(value);
    case D::DispDoTimer:
        DoTimer = value.toBool();
        notify("DoTimer");
        return Timer1.setRunning(DoTimer);
    case D::DispInterval:
        if (value.toInt() < 0)
            return;
        Timer1.setInterval(value.toInt());
        return notify("Interval");
    case D::DispMaxRecsPerPage:
        // Any value is kept; only the property page limits the choice to the enumeration.
        MaxRecsPerPage = value.toInt();
        return notify("MaxRecsPerPage");
    }
}

QVariant CvVorlan::callMethod(int dispId, QVariantList& params) {
    switch (dispId) {
    case D::DispLongFileName:
        return FileNames::LongFileName(text(params[0]));
    case D::DispjustFileName:
        return FileNames::justFileName(text(params[0]));
    case D::DispShortFileName:
        return FileNames::ShortFileName(text(params[0]));
    case D::DispFileFolder:
        return FileNames::FileFolder(text(params[0]));
    case D::DispProgramDelayNSec:
        params[0] = ProgramDelay::clampSeconds(params[0].toInt());
        ProgramDelay::wait(params[0].toInt());
        return {};
    case D::DispRaiseCvReportStatus:
        fireEvent(D::EventReportStatus, params);
        return {};
    case D::DispLogMessage:
        MessageLog::LogMessage(ApplicationPath, params[0], Variant::toObject(params[1]));
        return {};
    case D::DispAdvancedSettings: {
        ReportThreadState& reporter = ReportThreadState::forThread();
        reporter.applicationPath = ControlThreadState::forThread().AppPath;
        return reporter.advancedForm().AdvancedSettings(params[0].toInt());
    }
    case D::DispShowCvReporter:
    case D::DispAutoCvReporter: {
        ReporterEntryPoints::Caller caller{
            ReportBusy,        LastRecordset,  site_->ambientDisplayName(),
            reporterControl(), MaxRecsPerPage, ControlThreadState::forThread().AppPath};
        return dispId == D::DispShowCvReporter
                   ? ReporterEntryPoints::ShowCvReporter(caller, params)
                   : ReporterEntryPoints::AutoCvReporter(caller, params).written;
    }
    case D::DispSupplyFileName:
        return SupplyFileName(params);
    case D::DispAboutBox:
        VorlanAbout::AboutBox();
        return {};
    case D::DispOpenHyperlink:
        return OpenHyperlink(text(params[0]), params[1].toBool());
    }
    return {};
}

// Dialog_Caption, InitDir, FileType, VerifyFileExistence, GraphicOrEditControl,
// ShowInsertButton; InitDir and VerifyFileExistence go back to the caller.
QString CvVorlan::SupplyFileName(QVariantList& params) {
    bool verify = params[3].toBool();
    QString chosen = FileDialogThreadState::forThread().SupplyFileName(
        text(params[0]), params[1], params[2].toInt(), verify, Variant::toObject(params[4]),
        params[5].toInt());
    params[3] = verify;
    return chosen;
}

// The report forms call back into the control as the host sees it: the host form's control of
// this control's name, or the control itself where the host keeps no such collection.
DispatchPtr CvVorlan::reporterControl() {
    if (DispatchPtr hostView = site_->controlByName(site_->ambientDisplayName()))
        return hostView;
    return shared_from_this();
}

// In run mode the trimmed text goes back to the caller; only an absolute path is taken (a
// relative one, like a share name on the original platform, is ignored), and it gets a
// trailing "/". Design mode keeps the path of the running program's choosing.
void CvVorlan::putApplicationPath(QVariant& value) {
    if (designMode()) {
        PlatformServices::current().messages->showMessage(
            QCoreApplication::translate("CorvaneVorlan::CvVorlan",
                                        "Set as your app path\nwith code for run-time usage."),
            QCoreApplication::applicationName(), MessagePresenter::Information);
        return;
    }
    QString path = Blanks::trimmed(value.toString());
    value = path;
    if (path.isEmpty() || !path.startsWith(u'/'))
        return;
    if (!path.endsWith(u'/'))
        path += u'/';
    value = path;
    ApplicationPath = path;
    ControlThreadState::forThread().AppPath = path;
    notify("ApplicationPath");
}

void CvVorlan::putDeveloperCompany(const QString& value) {
    if (!designMode())
        return;
    const QString trimmed = Blanks::trimmed(value);
    if (trimmed.isEmpty())
        return;
    DeveloperCompany = trimmed.toUpper();
    notify("DeveloperCompany");
}

// The colour value itself is kept so that a system colour reads back as it was set.
void CvVorlan::setBackColor(quint32 color) {
    BackColor = color;
    if (ControlFace* f = face())
        f->showBackColor(color);
}

// The control's own setting, whatever its container's state: a control on a disabled form
// still reads and saves the Enabled it was given.
void CvVorlan::setEnabled(bool enabled) {
    Enabled = enabled;
    if (ControlFace* f = face())
        f->showEnabled(enabled);
}

} // namespace CorvaneVorlan
