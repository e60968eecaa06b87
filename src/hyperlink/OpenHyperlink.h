// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The control's `OpenHyperlink`: `Destination` trimmed of spaces; empty gives False at once; with
// an "@" anywhere it is an e-mail address (start-new is ignored), otherwise a web address or file.
// Goes through this thread's link service; True when the link was handed to a program.
bool OpenHyperlink(const QString& Destination, bool StartNewInstanceOfBrowser = false);

} // namespace CorvaneVorlan
