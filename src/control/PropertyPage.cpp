// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/PropertyPage.h"

namespace cv {

void PropertyPage::setChanged(bool changed) {
    if (changed == changed_)
        return;
    changed_ = changed;
    emit changedMarked(changed);
}

} // namespace cv
