// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class CvVorlan;
class QAction;

namespace CorvaneVorlan {

// The entries a placed CvVorlan adds to its context menu in Designer: "Edit Properties..."
// opens the control's property pages (also on a double click). What the pages apply is made
// on the form through Designer's cursor, so the property editor shows it, the form is marked
// modified and saves it, and one Undo takes it back.
class CvVorlanTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    CvVorlanTaskMenu(::CvVorlan* control, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

    // Makes the task menu of each CvVorlan Designer asks for.
    class Factory : public QExtensionFactory {
    public:
        explicit Factory(QExtensionManager* parent);

    protected:
        QObject* createExtension(QObject* object, const QString& iid,
                                 QObject* parent) const override;
    };

private:
    void editProperties();

    ::CvVorlan* control_;
    QAction* editProperties_;
};

} // namespace CorvaneVorlan
