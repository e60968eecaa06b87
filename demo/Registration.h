// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The command that registers the control library for a demo started from `demoFolder`, as a
// user can paste it into a shell: cvregsvr and the library as found beside the demo (in the
// build tree, or where both are installed), else by name; with the configuration folder the
// demo looks in for the registration when it is not the user's default one (scripts/run.sh
// registers in a private folder).
QString registrationCommand(const QString& demoFolder);

} // namespace CorvaneVorlan
