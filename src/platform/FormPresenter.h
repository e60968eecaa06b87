// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

class QObject;

namespace CorvaneVorlan {

// Shows a form's model modally in its view and returns once the user has closed it. The base
// has no views and answers False (the form was not shown), which is what automatic reports and
// the tools get: they never open a window.
class FormPresenter {
public:
    virtual ~FormPresenter() = default;
    virtual bool showModal(QObject& form);
};

} // namespace CorvaneVorlan
