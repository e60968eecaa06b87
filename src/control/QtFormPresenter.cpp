#include "control/QtFormPresenter.h"

namespace cv {

// Each view is looked up by its model's class; the views add themselves here as they are built.
bool QtFormPresenter::showModal(QObject&) {
    return false;
}

} // namespace cv
