#pragma once

#include "platform/MessagePresenter.h"

namespace cv {

// Message boxes as Qt shows them, over the active window, with an OK button.
class QtMessagePresenter : public MessagePresenter {
public:
    void showMessage(const QString& text, const QString& caption, Icon icon) override;
};

} // namespace cv
