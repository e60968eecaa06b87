// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostObjects.h"

#include "hostkit/HostForm.h"
#include "hostkit/HostPictureBox.h"
#include "hostkit/HostRichTextBox.h"

namespace CorvaneVorlan {

// Turns a class name such as "CvHost.Form" into an object and its window. isHostClass tests only
// the prefix, so a name can pass it and still get nullopt from create.
bool HostObjects::isHostClass(const QString& progId) {
    return progId.startsWith(QLatin1String("CvHost."), Qt::CaseInsensitive);
}

std::optional<HostObjects::Created> HostObjects::create(const QString& progId,
                                                        const QString& name) {
    // Takes all that follows the first dot, in lower case: "CvHost.PictureBox" gives "picturebox".
    // A name without a dot gives an empty kind and falls through to nullopt.
    const QString kind = progId.section(u'.', 1).toLower();
    const auto named = [&name](const char* fallback) {
        return name.isEmpty() ? QString::fromLatin1(fallback) : name;
    };
    if (kind == QLatin1String("picturebox")) {
        auto box = std::make_shared<HostPictureBox>(named("Picture1"));
        // The widget is a plain pointer: keep the object as long as the widget is used.
        return Created{box, box->widget()};
    }
    if (kind == QLatin1String("richtextbox")) {
        auto box = std::make_shared<HostRichTextBox>(named("RichTextBox1"));
        return Created{box, box->widget()};
    }
    if (kind == QLatin1String("form")) {
        auto form = std::make_shared<HostForm>(named("Form1"));
        return Created{form, form->widget()};
    }
    return std::nullopt;
}

} // namespace CorvaneVorlan
