// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FormPresenter.h"

namespace CorvaneVorlan {

// Shows each form model of the library modally in its Qt view. A model without a view is not
// shown (False).
class QtFormPresenter : public FormPresenter {
public:
    bool showModal(QObject& form) override;
};

} // namespace CorvaneVorlan
