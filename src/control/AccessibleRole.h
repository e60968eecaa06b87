// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>

class QWidget;

namespace CorvaneVorlan {

// Gives a widget the accessible role of what it is to the user, where Qt's default for its
// class would mislead a screen reader: the control's face is a button (Qt: "filler"), a label
// that shows a web or mail address is a link (Qt: a label with nothing to press). Buttons and
// links offer the press action: a link's press activates its first link as a click does, any
// other widget's press is the Space key that the widget takes as its click.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes a widget's focus plain to see where the style shows little or nothing of it: a default
// button (drawn as the focused one is), a label with links (only its link is marked, faintly).
// A ring in the highlight colour is drawn inside the widget's edge while it has the focus.
void showFocusPlainly(QWidget* widget);

} // namespace CorvaneVorlan
