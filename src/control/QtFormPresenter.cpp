// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/QtFormPresenter.h"

#include "control/LibraryTranslations.h"
#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "filedialog/VorlanPhotoTabStripView.h"
#include "platform/ModalDialog.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanAdvancedSetView.h"
#include "reporter/VorlanReportForm.h"
#include "reporter/VorlanReportFormView.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>

namespace CorvaneVorlan {

namespace {

// The view of each form while it is shown, on this thread.
QHash<const QObject*, QPointer<QDialog>>& shownViews() {
    static thread_local QHash<const QObject*, QPointer<QDialog>> views;
    return views;
}

template <typename View, typename Form> void show(Form& form) {
    View view(form);
    shownViews().insert(&form, &view);
    const auto hidden = qScopeGuard([&form] { shownViews().remove(&form); });
    execModal(view);
}

// The report form loads as it is shown and unloads when its window closes, however it closes
// (Close, Escape, the window's close button): unloading stores the user's settings.
bool showReportForm(VorlanReportForm& form) {
    form.Load();
    show<VorlanReportFormView>(form);
    form.Unload();
    return true;
}

// A second call for the box that is shown (the about box asked for again from a host event)
// brings it forward and returns once it has closed, as the first call does.
bool bringForwardUntilClosed(QDialog& view) {
    view.raise();
    view.activateWindow();
    QEventLoop loop;
    QObject::connect(&view, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&view, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (view.isVisible())
        loop.exec();
    return true;
}

} // namespace

// Each view is looked up by its model's class. Without a GUI application (a command-line
// program that installed these services by mistake) nothing is shown. A form that is open
// already (another control of the thread asks for the shared report form while it is shown)
// is not shown a second time: the call fails, as showing a shown form modally always has; the
// about box, one per thread, is brought forward instead.
bool QtFormPresenter::showModal(QObject& form) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    installLibraryTranslations();
    if (QDialog* view = shownViews().value(&form))
        return qobject_cast<VorlanAbout*>(&form) && bringForwardUntilClosed(*view);
    if (auto* report = qobject_cast<VorlanReportForm*>(&form))
        return showReportForm(*report);
    // The advanced settings form is kept, hidden, when its window closes; the file dialog and
    // the about box unload themselves as their windows close.
    if (auto* advanced = qobject_cast<VorlanAdvancedSet*>(&form))
        show<VorlanAdvancedSetView>(*advanced);
    else if (auto* dialog = qobject_cast<VorlanPhotoTabStrip*>(&form))
        show<VorlanPhotoTabStripView>(*dialog);
    else if (auto* about = qobject_cast<VorlanAbout*>(&form))
        show<VorlanAboutView>(*about);
    else
        return false;
    return true;
}

} // namespace CorvaneVorlan
