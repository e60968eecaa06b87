// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/MessagePresenter.h"

namespace CorvaneVorlan {

// Message boxes as Qt shows them, over the window the user works in, with an OK button.
class QtMessagePresenter : public MessagePresenter {
public:
    void showMessage(const QString& text, const QString& caption, Icon icon) override;
};

} // namespace CorvaneVorlan
