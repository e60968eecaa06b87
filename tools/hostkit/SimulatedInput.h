// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace CorvaneVorlan {

// Key and mouse events delivered to a widget as if a user made them: marked spontaneous (so
// focus follows a click and widgets take them as a user's), and a key press offered to the
// shortcut map first, so mnemonics and default buttons answer as they do for a keyboard. This
// is what QtTest's simulation does; hosts must not depend on QtTest at run time.
void sendKeyEvent(QWidget* target, bool press, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const QString& text);
// A press and a release of `button` at the widget's centre.
void clickWidget(QWidget* target, Qt::MouseButton button);

} // namespace CorvaneVorlan
