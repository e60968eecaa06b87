// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "designer/CvVorlanDesignerPlugin.h"

#include "designer/CvVorlanTaskMenu.h"

#include <CorvaneVorlan/CvVorlan.h>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace CorvaneVorlan {

namespace {
// The installed header, which uic includes in front of a form's code.
constexpr const char* Header = "CorvaneVorlan/CvVorlan.h";
} // namespace

CvVorlanDesignerPlugin::CvVorlanDesignerPlugin(QObject* parent) : QObject(parent) {}

QString CvVorlanDesignerPlugin::name() const {
    return QStringLiteral("CvVorlan");
}

QString CvVorlanDesignerPlugin::group() const {
    return QStringLiteral("CorvaneVorlan");
}

QString CvVorlanDesignerPlugin::toolTip() const {
    return QStringLiteral("Timer, file dialog, hyperlinker and database reporter");
}

QString CvVorlanDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "The CvVorlan control: a seconds timer, a file dialog with picture preview, a "
        "hyperlink opener, a message log and a reporter that makes paged HTML reports of "
        "record sets. Its context menu opens its property pages.");
}

// In angle brackets: Designer then saves the header as a global one and uic writes
// #include <CorvaneVorlan/CvVorlan.h>.
QString CvVorlanDesignerPlugin::includeFile() const {
    return QStringLiteral("<%1>").arg(QLatin1String(Header));
}

// The icon is the control's face as it shows with the focus: the raised " Cv" on its colour.
QIcon CvVorlanDesignerPlugin::icon() const {
    if (icon_.isNull()) {
        ::CvVorlan face;
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        if (QWidget* focused = face.focusProxy())
            QCoreApplication::sendEvent(focused, &focusIn);
        icon_ = QIcon(face.grab());
    }
    return icon_;
}

bool CvVorlanDesignerPlugin::isContainer() const {
    return false;
}

// Designer initialises its plugins with its core before it places a widget; QUiLoader, which
// creates a running program's widgets through the same plugin, does not: those are in run mode.
QWidget* CvVorlanDesignerPlugin::createWidget(QWidget* parent) {
    auto* control = new ::CvVorlan(parent);
    control->setDesignMode(inDesigner_);
    return control;
}

bool CvVorlanDesignerPlugin::isInitialized() const {
    return initialized_;
}

void CvVorlanDesignerPlugin::initialize(QDesignerFormEditorInterface* core) {
    if (initialized_)
        return;
    initialized_ = true;
    inDesigner_ = core != nullptr;
    if (QExtensionManager* manager = core ? core->extensionManager() : nullptr)
        manager->registerExtensions(new CvVorlanTaskMenu::Factory(manager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
}

// The first control on a form is CvVorlan1, as the control's instances are named elsewhere.
QString CvVorlanDesignerPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++">
 <widget class="CvVorlan" name="CvVorlan1"/>
 <customwidgets>
  <customwidget>
   <class>CvVorlan</class>
   <extends>QWidget</extends>
   <header location="global">%1</header>
  </customwidget>
 </customwidgets>
</ui>
)")
        .arg(QLatin1String(Header));
}

} // namespace CorvaneVorlan
