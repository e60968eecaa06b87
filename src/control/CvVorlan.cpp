#include "control/CvVorlan.h"

#include "automation/AutomationError.h"
#include "automation/CvVorlanTypeLib.h"
#include "control/ControlShared.h"
#include "control/ControlTimer.h"
#include "control/MessageLog.h"
#include "control/ProgramDelay.h"
#include "filedialog/FileNames.h"
#include "platform/MessageBoxes.h"
#include "reporter/ReporterEntryPoints.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace cv {

namespace {
using D = CvVorlanTypeLib;

QString text(const QVariant& v) {
    return Variant::isMissing(v) ? QString() : Variant::text(v);
}
} // namespace

CvVorlan::CvVorlan(HostSite& site)
    : QWidget(site.containerWidget()), site_(site), Label1(new QLabel(this)),
      timer_(new ControlTimer(
          [this] {
              QVariantList none;
              fireEvent(D::EventCvTimer, none);
          },
          this)) {
    timer_->setObjectName("Timer1");
    setObjectName(site.ambientDisplayName());
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    const int side = twipsToPixels(SizeTwips, logicalDpiX());
    setFixedSize(side, twipsToPixels(SizeTwips, logicalDpiY()));
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 0, twipsToPixels(344, logicalDpiX()), twipsToPixels(344, logicalDpiY()));
    Label1->setFrameStyle(QFrame::NoFrame);
    Label1->installEventFilter(this);
    setBackColor(DefaultBackColor);
}

CvVorlan::~CvVorlan() = default;

const InterfaceInfo& CvVorlan::typeInfo() const {
    return CvVorlanTypeLib::dispatchInterface();
}

const InterfaceInfo& CvVorlan::eventInfo() const {
    return CvVorlanTypeLib::eventInterface();
}

int CvVorlan::tickCount() const {
    return timer_->tickCount();
}

void CvVorlan::fireEvent(int dispId, QVariantList& args) {
    const QList<EventSinkPtr> sinks = sinks_; // a handler may connect or disconnect sinks
    for (const EventSinkPtr& sink : sinks)
        sink->invokeEvent(dispId, args);
}

void CvVorlan::advise(EventSinkPtr sink) {
    sinks_.append(std::move(sink));
}

void CvVorlan::unadvise(const EventSinkPtr& sink) {
    sinks_.removeAll(sink);
}

void CvVorlan::terminate() {
    // The shared state belongs to every control on the thread: ending any one releases it,
    // and the next use builds it again.
    ControlShared::forThread().ReportRecordset.reset();
    VorlanReportForm::discard();
    VorlanAdvancedSet::discard();
    LastRecordset.reset();
    timer_->setRunning(false);
    sinks_.clear();
}

void CvVorlan::initProperties() {
    const ControlShared& shared = ControlShared::forThread();
    ApplicationPath = shared.AppPath;
    DoTimer = false;
    timer_->setInterval(0);
    MaxRecsPerPage = DefaultMaxRecsPerPage;
    Tag.clear();
    DeveloperCompany = shared.DeveloperCompanyName;
}

// Stored values are assigned without the checks of the property puts: a saved form is
// trusted as it was saved. DoTimer is stored without switching the tick source.
void CvVorlan::readProperties(PropertyBag& bag) {
    ControlShared& shared = ControlShared::forThread();
    setEnabled(bag.readProperty("Enabled", true).toBool());
    setBackColor(quint32(bag.readProperty("BackColor", DefaultBackColor).toLongLong()));
    ApplicationPath = bag.readProperty("ApplicationPath", shared.AppPath).toString();
    DoTimer = bag.readProperty("DoTimer", false).toBool();
    timer_->setInterval(bag.readProperty("Interval", 0).toInt());
    MaxRecsPerPage = bag.readProperty("MaxRecsPerPage", DefaultMaxRecsPerPage).toInt();
    Tag = bag.readProperty("Tag", QString()).toString();
    DeveloperCompany = bag.readProperty("DeveloperCompany", QString()).toString();
    shared.DeveloperCompanyName = DeveloperCompany;
}

void CvVorlan::writeProperties(PropertyBag& bag) {
    bag.writeProperty("Enabled", isEnabled(), true);
    bag.writeProperty("BackColor", int(backColor()), int(DefaultBackColor));
    bag.writeProperty("ApplicationPath", ApplicationPath, ControlShared::forThread().AppPath);
    bag.writeProperty("DoTimer", DoTimer, false);
    bag.writeProperty("Interval", timer_->interval(), 0);
    bag.writeProperty("MaxRecsPerPage", MaxRecsPerPage, DefaultMaxRecsPerPage);
    bag.writeProperty("Tag", Tag, QString());
    bag.writeProperty("DeveloperCompany", DeveloperCompany, QString());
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
        return int(backColor());
    case D::DispEnabled:
        return isEnabled();
    case D::DispApplicationPath:
        if (!designMode())
            throw AutomationError(AutomationError::CannotReadAtRunTime,
                                  "Property cannot be read at run time");
        return ApplicationPath;
    case D::DispDoTimer:
        return DoTimer;
    case D::DispInterval:
        return timer_->interval();
    case D::DispMaxRecsPerPage:
        return MaxRecsPerPage;
    case D::DisphWnd:
        return int(winId());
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
        timer_->resetCount();
        return notify("Enabled");
    case D::DispApplicationPath:
        return putApplicationPath(value);
    case D::DispDoTimer:
        DoTimer = value.toBool();
        notify("DoTimer");
        return timer_->setRunning(DoTimer);
    case D::DispInterval:
        if (value.toInt() < 0)
            return;
        timer_->setInterval(value.toInt());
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
    case D::DispAdvancedSettings:
        return VorlanAdvancedSet::AdvancedSettings(params[0].toInt());
    case D::DispShowCvReporter:
    case D::DispAutoCvReporter: {
        ReporterEntryPoints::Caller caller{ReportBusy, LastRecordset, site_.ambientDisplayName(),
                                           reporterControl()};
        return dispId == D::DispShowCvReporter
                   ? ReporterEntryPoints::ShowCvReporter(caller, params)
                   : ReporterEntryPoints::AutoCvReporter(caller, params);
    }
    case D::DispSupplyFileName:
        return QString();
    case D::DispOpenHyperlink:
        return false;
    }
    // AboutBox shows nothing until the about box exists.
    return {};
}

// The report forms call back into the control as the host sees it: the host form's control of
// this control's name, or the control itself where the host keeps no such collection.
DispatchPtr CvVorlan::reporterControl() {
    if (DispatchPtr hostView = site_.controlByName(site_.ambientDisplayName()))
        return hostView;
    return shared_from_this();
}

// In run mode the trimmed text goes back to the caller; only an absolute path is taken (a
// relative one, like a share name on the original platform, is ignored), and it gets a
// trailing "/". Design mode keeps the path of the running program's choosing.
void CvVorlan::putApplicationPath(QVariant& value) {
    if (designMode()) {
        MessageBoxes::show("Set as your app path\nwith code for run-time usage.",
                           QCoreApplication::applicationName(), MessageBoxes::Information);
        return;
    }
    QString path = value.toString().trimmed();
    value = path;
    if (path.isEmpty() || !path.startsWith('/'))
        return;
    if (!path.endsWith('/'))
        path += '/';
    value = path;
    ApplicationPath = path;
    ControlShared::forThread().AppPath = path;
    notify("ApplicationPath");
}

void CvVorlan::putDeveloperCompany(const QString& value) {
    if (!designMode())
        return;
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return;
    DeveloperCompany = trimmed.toUpper();
    notify("DeveloperCompany");
}

// The colour's low three bytes are red, green and blue, red lowest. The value itself is kept so
// that a system colour reads back as it was set. The fixed size keeps hosts from resizing the
// control: it stays 345 x 345 twips.
void CvVorlan::setBackColor(quint32 color) {
    BackColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    setPalette(p);
}

quint32 CvVorlan::backColor() const {
    return BackColor;
}

void CvVorlan::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1->setText(" Cv");
}

void CvVorlan::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Label1->setFrameStyle(QFrame::NoFrame);
    Label1->setText(QString());
}

bool CvVorlan::eventFilter(QObject* watched, QEvent* event) {
    // Event filters see input before the disabled check does: a disabled control ignores it.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label1->rect().contains(mouse->position().toPoint())) {
            QVariantList none;
            fireEvent(CvVorlanTypeLib::EventClick, none);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cv
