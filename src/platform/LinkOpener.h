// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// Opens a web address, an e-mail address (`mail`, with "mailto:" put in front by the opener) or
// a file in the user's browser or mail program; `startNew` asks for a new browser window. True
// when the link was handed to a program. The base opens nothing and answers False.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool LaunchLink(bool mail, const QString& destination, bool startNew);
};

} // namespace CorvaneVorlan
