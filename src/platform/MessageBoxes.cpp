/*
 * Forwards messages through a thread-local presenter, so installing one on a thread leaves the
 * other threads as they were.
 */
#include "platform/MessageBoxes.h"

namespace cv {

namespace {
thread_local MessageBoxes::Presenter presenter;
}

void MessageBoxes::show(const QString& text, const QString& caption, Icon icon) {
    if (presenter)
        presenter(text, caption, icon);
}

void MessageBoxes::setPresenter(Presenter p) {
    presenter = std::move(p);
}

} // namespace cv
