// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <optional>

class QWidget;

namespace CorvaneVorlan {

// The host-side objects a host may create by class name and hand to the control:
// "CvHost.PictureBox", "CvHost.RichTextBox" and "CvHost.Form". Each comes with its window; the
// object owns it.
class HostObjects {
public:
    struct Created {
        DispatchPtr object;
        QWidget* widget;
    };

    HostObjects() = delete;

    static bool isHostClass(const QString& progId);
    // The object of that class named `name` (by default "Picture1", "RichTextBox1", "Form1");
    // nullopt for a class that is not one of them.
    static std::optional<Created> create(const QString& progId, const QString& name = {});
};

} // namespace CorvaneVorlan
