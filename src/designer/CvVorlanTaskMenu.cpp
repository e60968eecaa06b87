// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "designer/CvVorlanTaskMenu.h"

#include <CorvaneVorlan/CvVorlan.h>
#include <QAction>
#include <QMetaProperty>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

namespace CorvaneVorlan {

namespace {

// The properties the property pages may change: the control's own and the widget's `enabled`
// (the control's Enabled).
QStringList pageProperties() {
    QStringList names{QStringLiteral("enabled")};
    const QMetaObject& meta = ::CvVorlan::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QLatin1String(meta.property(i).name()));
    return names;
}

} // namespace

CvVorlanTaskMenu::CvVorlanTaskMenu(::CvVorlan* control, QObject* parent)
    : QObject(parent), control_(control),
      editProperties_(new QAction(tr("Edit Properties..."), this)) {
    editProperties_->setObjectName("editProperties");
    connect(editProperties_, &QAction::triggered, this, &CvVorlanTaskMenu::editProperties);
}

QAction* CvVorlanTaskMenu::preferredEditAction() const {
    return editProperties_;
}

QList<QAction*> CvVorlanTaskMenu::taskActions() const {
    return {editProperties_};
}

// The pages change the widget itself. Each change is then put back and made again through the
// form's cursor, which records the old value for Undo and marks the property as set.
void CvVorlanTaskMenu::editProperties() {
    const QStringList names = pageProperties();
    QVariantList before;
    for (const QString& name : names)
        before.append(control_->property(name.toLatin1()));
    control_->showPropertySheet();

    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(control_);
    if (!form)
        return;
    QList<int> changed;
    for (int i = 0; i < names.size(); ++i)
        if (control_->property(names[i].toLatin1()) != before[i])
            changed.append(i);
    // Cancel, or OK with nothing the control took, is no step to undo.
    if (changed.isEmpty())
        return;
    form->beginCommand(tr("Edit Properties"));
    for (int i : changed) {
        const QByteArray name = names[i].toLatin1();
        const QVariant after = control_->property(name);
        control_->setProperty(name, before[i]);
        form->cursor()->setWidgetProperty(control_, names[i], after);
    }
    form->endCommand();
}

CvVorlanTaskMenu::Factory::Factory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* CvVorlanTaskMenu::Factory::createExtension(QObject* object, const QString& iid,
                                                    QObject* parent) const {
    auto* control = qobject_cast<::CvVorlan*>(object);
    if (!control || iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    return new CvVorlanTaskMenu(control, parent);
}

} // namespace CorvaneVorlan
