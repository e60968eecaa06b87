#include "control/QtFormPresenter.h"

#include "control/VorlanAbout.h"
#include "control/VorlanAboutView.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "filedialog/VorlanPhotoTabStripView.h"

namespace cv {

namespace {

template <typename View, typename Form> bool showIn(Form& form) {
    View view(form);
    view.exec();
    return true;
}

} // namespace

// Each view is looked up by its model's class; the views add themselves here as they are built.
bool QtFormPresenter::showModal(QObject& form) {
    if (auto* dialog = qobject_cast<VorlanPhotoTabStrip*>(&form))
        return showIn<VorlanPhotoTabStripView>(*dialog);
    if (auto* about = qobject_cast<VorlanAbout*>(&form))
        return showIn<VorlanAboutView>(*about);
    return false;
}

} // namespace cv
