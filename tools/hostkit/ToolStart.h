// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

namespace CorvaneVorlan {

// What the command-line hosts (cvhost, cvreport) do before they create their application:
// without a display (a scheduled job, a plain shell) the control's windows are offscreen ones,
// and a clean run prints nothing of Qt's own.
void prepareToolStart();

} // namespace CorvaneVorlan
