// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

namespace CorvaneVorlan {

// Forms and controls are sized in twips (1/1440 inch) as the form designers of their hosts
// store them; on screen that is pixels at the screen's dots per inch, rounded to the nearest.
constexpr int twipsToPixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

} // namespace CorvaneVorlan
