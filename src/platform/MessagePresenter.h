// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// Shows the library's few messages to the user and blocks until they are answered. The base
// shows nothing: automatic reports and command-line tools run without anyone to answer.
class MessagePresenter {
public:
    enum Icon { NoIcon, Information, Warning, Critical };
    virtual ~MessagePresenter() = default;
    virtual void showMessage(const QString& text, const QString& caption, Icon icon);
};

} // namespace CorvaneVorlan
