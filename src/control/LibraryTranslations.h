// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

namespace CorvaneVorlan {

// Installs the library's catalogue (corvanevorlan_<language>.qm, built into the library) for the
// user's language, once per process. The library calls it when the application object is made
// and again when a control or a dialog is made, in case the library was loaded before there was
// an application. Report files and the message log are never translated: only what is shown.
void installLibraryTranslations();

} // namespace CorvaneVorlan
