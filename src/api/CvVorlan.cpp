// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/CvVorlan.h"

#include "api/HtmlReport.h"
#include "api/WidgetTarget.h"
#include "automation/PictureObject.h"
#include "automation/Variant.h"
#include "control/MessageLog.h"
#include "control/ProgramDelay.h"
#include "control/VorlanAbout.h"
#include "data/Recordset.h"
#include "filedialog/FileDialogThreadState.h"
#include "hyperlink/OpenHyperlink.h"
#include "reportengine/Report.h"
#include "reporter/ReportThreadState.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/FileNames.h"

#include "automation/CvVorlanTypeLib.h"
#include "control/CvVorlan.h"
#include "control/CvVorlanFactory.h"
#include "control/PropertySheetView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// The widget is the control's host: it sites the control in itself, in the mode its form
// designer (or nobody: run mode) gave it.
class WidgetSite final : public CorvaneVorlan::HostSite {
public:
    explicit WidgetSite(CvVorlan& widget) : widget_(widget) {}

    bool userMode = true;

    bool ambientUserMode() const override { return userMode; }
    QString ambientDisplayName() const override { return widget_.objectName(); }
    void propertyChanged(const QString& propertyName) override { changed(propertyName); }
    CorvaneVorlan::DispatchPtr controlByName(const QString&) const override { return nullptr; }
    QWidget* containerWidget() const override { return &widget_; }

    // What the widget does when the control changed a property of its own accord.
    std::function<void(const QString&)> changed;

private:
    CvVorlan& widget_;
};

// The control's values as a saved form holds them, every key written.
class SavedProperties final : public CorvaneVorlan::PropertyBag {
public:
    QVariantMap values;

    QVariant readProperty(const QString& key, const QVariant& defaultValue) override {
        return values.value(key, defaultValue);
    }
    void writeProperty(const QString& key, const QVariant& value, const QVariant&) override {
        values.insert(key, value);
    }
};

class WidgetEvents final : public CorvaneVorlan::EventSink {
public:
    explicit WidgetEvents(CvVorlan& widget) : widget_(&widget) {}

    void invokeEvent(int dispId, QVariantList& args) override {
        if (!widget_)
            return;
        if (dispId == CorvaneVorlan::CvVorlanTypeLib::EventCvTimer)
            Q_EMIT widget_->CvTimer();
        else if (dispId == CorvaneVorlan::CvVorlanTypeLib::EventClick)
            Q_EMIT widget_->Click();
        else if (dispId == CorvaneVorlan::CvVorlanTypeLib::EventReportStatus && args.size() >= 5) {
            bool cancel = args[3].toBool();
            bool deletePages = args[4].toBool();
            Q_EMIT widget_->ReportStatus(args[0].toInt(), args[1].toInt(), args[2].toInt(), &cancel,
                                         &deletePages);
            args[3] = cancel;
            args[4] = deletePages;
        }
    }

private:
    QPointer<CvVorlan> widget_;
};

// The control's colour value has red in its lowest byte, then green and blue.
QColor fromColorValue(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 toColorValue(const QColor& color) {
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

} // namespace

struct CvVorlan::Data {
    explicit Data(CvVorlan& widget) : site(widget) {}

    WidgetSite site;
    std::shared_ptr<CorvaneVorlan::CvVorlan> control;
    // The property values last told by the change signals.
    QVariantMap told;
    // A double click arrives as press, release, double click, release: only the first release
    // is a click.
    bool doubleClickPending = false;

    QVariantMap savedValues() const {
        SavedProperties bag;
        control->writeProperties(bag);
        return bag.values;
    }

    QVariant saved(const char* key) const {
        SavedProperties bag;
        control->writeProperties(bag);
        return bag.values.value(QLatin1String(key));
    }

    // As a host's code assigns the property, with the control's rules.
    void put(const char* name, const QVariant& value) { control->put(QLatin1String(name), value); }

    // As a saved form gives the property: the control reads its saved values again with this
    // one changed.
    void restore(const char* key, const QVariant& value) {
        SavedProperties bag;
        control->writeProperties(bag);
        bag.values.insert(QLatin1String(key), value);
        control->readProperties(bag);
    }
};

CvVorlan::CvVorlan(QWidget* parent) : QWidget(parent), d(std::make_unique<Data>(*this)) {
    // Enabled is the widget's own `enabled`: a change the property pages make shows there.
    d->site.changed = [this](const QString& property) {
        if (property == QLatin1String("Enabled"))
            setEnabled(d->saved("Enabled").toBool());
        announceChanges();
    };
    d->control = std::static_pointer_cast<CorvaneVorlan::CvVorlan>(
        CorvaneVorlan::CvVorlanFactory::instance().createInstance(&d->site));
    d->control->initProperties();
    d->control->advise(std::make_shared<WidgetEvents>(*this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->control->window());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusProxy(d->control->window());
    d->told = d->savedValues();
}

void CvVorlan::announceChanges() {
    const QVariantMap now = d->savedValues();
    const QVariantMap before = std::exchange(d->told, now);
    const auto changed = [&](const char* key) {
        return now.value(QLatin1String(key)) != before.value(QLatin1String(key));
    };
    if (changed("Interval"))
        Q_EMIT IntervalChanged(Interval());
    if (changed("DoTimer"))
        Q_EMIT DoTimerChanged(DoTimer());
    if (changed("MaxRecsPerPage"))
        Q_EMIT MaxRecsPerPageChanged(MaxRecsPerPage());
    if (changed("DeveloperCompany"))
        Q_EMIT DeveloperCompanyChanged(DeveloperCompany());
    if (changed("ApplicationPath"))
        Q_EMIT ApplicationPathChanged(ApplicationPath());
    if (changed("Tag"))
        Q_EMIT TagChanged(Tag());
    if (changed("BackColor"))
        Q_EMIT BackColorChanged(BackColor());
}

CvVorlan::~CvVorlan() {
    d->control->terminate();
}

int CvVorlan::Interval() const {
    return d->saved("Interval").toInt();
}

void CvVorlan::setInterval(int seconds) {
    d->put("Interval", seconds);
    announceChanges();
}

bool CvVorlan::DoTimer() const {
    return d->saved("DoTimer").toBool();
}

void CvVorlan::setDoTimer(bool on) {
    d->put("DoTimer", on);
    announceChanges();
}

CvVorlan::MaxRecsOnPage CvVorlan::MaxRecsPerPage() const {
    return MaxRecsOnPage(d->saved("MaxRecsPerPage").toInt());
}

void CvVorlan::setMaxRecsPerPage(MaxRecsOnPage records) {
    d->put("MaxRecsPerPage", int(records));
    announceChanges();
}

QString CvVorlan::DeveloperCompany() const {
    return d->saved("DeveloperCompany").toString();
}

// The control takes a company at design time only; a running program's form still brings the
// company it was saved with.
void CvVorlan::setDeveloperCompany(const QString& company) {
    if (designMode())
        d->put("DeveloperCompany", company);
    else
        d->restore("DeveloperCompany", company);
    announceChanges();
}

QString CvVorlan::ApplicationPath() const {
    return d->saved("ApplicationPath").toString();
}

// The control takes a path at run time only (at design time it answers with a message box);
// Designer sets a form's saved properties when it opens the form, so there the path is kept as
// saved.
void CvVorlan::setApplicationPath(const QString& path) {
    if (designMode())
        d->restore("ApplicationPath", path);
    else
        d->put("ApplicationPath", path);
    announceChanges();
}

QString CvVorlan::Tag() const {
    return d->saved("Tag").toString();
}

void CvVorlan::setTag(const QString& tag) {
    d->put("Tag", tag);
    announceChanges();
}

QColor CvVorlan::BackColor() const {
    return fromColorValue(quint32(d->saved("BackColor").toLongLong()));
}

void CvVorlan::setBackColor(const QColor& color) {
    d->put("BackColor", int(toColorValue(color)));
    announceChanges();
}

void CvVorlan::setDesignMode(bool designMode) {
    d->site.userMode = !designMode;
}

bool CvVorlan::designMode() const {
    return !d->site.userMode;
}

void CvVorlan::showPropertySheet() {
    CorvaneVorlan::PropertySheetView sheet({d->control}, window());
    sheet.exec();
    announceChanges();
}

// The face fills the widget and takes the user's clicks itself; a click sent to the widget
// (QTest::mouseClick on it, or on its margin) is the same click.
void CvVorlan::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (std::exchange(d->doubleClickPending, false))
        return;
    d->control->click();
}

void CvVorlan::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        d->doubleClickPending = true;
}

// The control's Enabled is the widget's own setting, whatever its parent's state.
void CvVorlan::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && d && d->control)
        d->put("Enabled", !testAttribute(Qt::WA_ForceDisabled));
}

QString CvVorlan::longFileName(const QString& shortName) {
    return CorvaneVorlan::FileNames::LongFileName(shortName);
}

QString CvVorlan::shortFileName(const QString& longName) {
    return CorvaneVorlan::FileNames::ShortFileName(longName);
}

QString CvVorlan::justFileName(const QString& pathName) {
    return CorvaneVorlan::FileNames::justFileName(pathName);
}

QString CvVorlan::fileFolder(const QString& fullFileName) {
    return CorvaneVorlan::FileNames::FileFolder(fullFileName);
}

QString CvVorlan::supplyFileName(const QString& caption, const QString& initialFolder,
                                 FileType type, bool verifyExistence, QWidget* target,
                                 InsertButton insert) {
    QVariant folder =
        initialFolder.isEmpty() ? CorvaneVorlan::Variant::missing() : QVariant(initialFolder);
    const CorvaneVorlan::DispatchPtr into =
        target ? std::make_shared<CorvaneVorlan::WidgetTarget>(target) : nullptr;
    return CorvaneVorlan::FileDialogThreadState::forThread().SupplyFileName(
        caption, folder, int(type), verifyExistence, into, int(insert));
}

QImage CvVorlan::supplyPicture(const QString& caption, const QString& initialFolder,
                               QString* file) {
    const QString chosen =
        supplyFileName(caption, initialFolder, FileType::PictureFiles, true, nullptr);
    if (file)
        *file = chosen;
    if (chosen.isEmpty())
        return {};
    try {
        return CorvaneVorlan::PictureObject::LoadPicture(chosen)->image();
    } catch (const std::exception&) {
        return {};
    }
}

bool CvVorlan::openHyperlink(const QString& destination, bool newBrowserInstance) {
    return CorvaneVorlan::OpenHyperlink(destination, newBrowserInstance);
}

void CvVorlan::logMessage(const QString& message, QWidget* textBox) {
    const CorvaneVorlan::DispatchPtr box =
        textBox ? std::make_shared<CorvaneVorlan::WidgetTarget>(textBox) : nullptr;
    CorvaneVorlan::MessageLog::LogMessage(d->saved("ApplicationPath").toString(), message, box);
}

int CvVorlan::delay(int seconds) {
    const int taken = CorvaneVorlan::ProgramDelay::clampSeconds(seconds);
    CorvaneVorlan::ProgramDelay::wait(taken);
    return taken;
}

void CvVorlan::showAboutBox() {
    CorvaneVorlan::VorlanAbout::AboutBox();
}

QVariant CvVorlan::advancedSetting(AdvancedSetting setting) const {
    return CorvaneVorlan::ReportThreadState::forThread().advancedForm().AdvancedSettings(
        int(setting));
}

// The doors the automation interface has, reached by their DispIDs with the rows as the record
// set a host passes.
bool CvVorlan::showReporter(const CorvaneVorlan::HtmlReport& rows, const QString& pictureFields,
                            const QString& pictureFolder) {
    if (!rows.hasRows())
        return false;
    QVariantList args{rows.rowsObject(), pictureFields, pictureFolder};
    QList<CorvaneVorlan::NamedArgument> named;
    return d->control
        ->invoke(CorvaneVorlan::CvVorlanTypeLib::DispShowCvReporter,
                 CorvaneVorlan::InvokeKind::Method, args, named)
        .toBool();
}

bool CvVorlan::autoReport(const CorvaneVorlan::HtmlReport& rows, const QString& fileName,
                          const QString& title, ReportAction action, const QString& pictureFields,
                          const QString& pictureFolder) {
    if (!rows.hasRows())
        return false;
    QVariantList args{rows.rowsObject(), pictureFields, pictureFolder,
                      fileName,          title,         int(action)};
    QList<CorvaneVorlan::NamedArgument> named;
    return d->control
        ->invoke(CorvaneVorlan::CvVorlanTypeLib::DispAutoCvReporter,
                 CorvaneVorlan::InvokeKind::Method, args, named)
        .toBool();
}
