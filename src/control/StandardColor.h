// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "control/PropertyPage.h"

#include <QHash>
#include <QStringList>

namespace CorvaneVorlan {

// The standard colour page that a design host shows beside a control's own pages, without its
// widgets: the colour properties of the first selected control (those its interface declares
// as OLE_COLOR, such as BackColor), the colour of the chosen one, and a palette to pick from.
// Apply writes each edited colour to every selected control. Colours are 32-bit values whose
// low three bytes are red, green and blue, red lowest.
class StandardColor : public PropertyPage {
    Q_OBJECT
public:
    static const QList<quint32>& Palette();

    StandardColor();

    void SelectionChanged() override;
    void ApplyChanges() override;

    void lstProperties_Click(int index);
    // The user picked a colour (from the palette or a colour chooser).
    void chooseColor(quint32 color);

    QStringList lstProperties;
    int lstPropertiesIndex = -1;
    quint32 Color = 0; // the chosen property's colour as the page shows it

private:
    QHash<QString, quint32> loaded_;
    QHash<QString, quint32> edited_;
};

} // namespace CorvaneVorlan
