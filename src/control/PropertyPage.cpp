// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/PropertyPage.h"

namespace CorvaneVorlan {

void PropertyPage::setChanged(bool changed) {
    if (changed == changed_)
        return;
    changed_ = changed;
    Q_EMIT changedMarked(changed);
}

} // namespace CorvaneVorlan
