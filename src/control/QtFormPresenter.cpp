#include "control/QtFormPresenter.h"

#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "filedialog/VorlanPhotoTabStripView.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanAdvancedSetView.h"
#include "reporter/VorlanReportForm.h"
#include "reporter/VorlanReportFormView.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSet>

namespace cv {

namespace {

// A form opens over the window the user works in: the dialog already open (the advanced
// settings over the report form), else the active window.
QWidget* owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The report form loads as it is shown and unloads when its window closes, however it closes
// (Close, Escape, the window's close button): unloading stores the user's settings.
bool showReportForm(VorlanReportForm& form) {
    form.Load();
    {
        VorlanReportFormView view(form, owner());
        view.exec();
    }
    form.Unload();
    return true;
}

// The advanced settings form is kept, hidden, when its window closes; the file dialog and the
// about box unload themselves as their windows close.
template <typename View, typename Form> bool showIn(Form& form) {
    View view(form, owner());
    view.exec();
    return true;
}

} // namespace

// Each view is looked up by its model's class. Without a GUI application (a command-line
// program that installed these services by mistake) nothing is shown. A form that is open
// already (another control of the thread asks for the shared report form while it is shown)
// is not shown a second time: the call fails, as showing a shown form modally always has.
bool QtFormPresenter::showModal(QObject& form) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    static thread_local QSet<const QObject*> open;
    if (open.contains(&form))
        return false;
    open.insert(&form);
    const auto closed = qScopeGuard([&form] { open.remove(&form); });
    if (auto* report = qobject_cast<VorlanReportForm*>(&form))
        return showReportForm(*report);
    if (auto* advanced = qobject_cast<VorlanAdvancedSet*>(&form))
        return showIn<VorlanAdvancedSetView>(*advanced);
    if (auto* dialog = qobject_cast<VorlanPhotoTabStrip*>(&form))
        return showIn<VorlanPhotoTabStripView>(*dialog);
    if (auto* about = qobject_cast<VorlanAbout*>(&form))
        return showIn<VorlanAboutView>(*about);
    return false;
}

} // namespace cv
