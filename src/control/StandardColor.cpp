// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/StandardColor.h"

#include "automation/Dispatch.h"

#include <stdexcept>

namespace CorvaneVorlan {

namespace {

// Swaps the outer two bytes and leaves green in place, so the palette's 0xFF8040 becomes 0x4080FF,
// with red lowest as the page keeps its colours.
constexpr quint32 fromRgb(quint32 rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// The colour properties an object's interface declares; BackColor for an object that does not
// describe itself.
QStringList colorPropertiesOf(const Dispatch& object) {
    QStringList names;
    if (const auto* typed = dynamic_cast<const TypedDispatch*>(&object))
        for (const MemberInfo& m : typed->typeInfo().members)
            if (m.kind == MemberKind::PropertyGet && m.resultTypeName == QLatin1String("OLE_COLOR"))
                names << m.name;
    // A typed object that declares no readable OLE_COLOR property ends up here too, so the result
    // is never empty.
    if (names.isEmpty())
        names << QStringLiteral("BackColor");
    return names;
}

} // namespace

// Six rows of eight, light to dark, written as 0xRRGGBB.
const QList<quint32>& StandardColor::Palette() {
    static const QList<quint32> palette = [] {
        const quint32 rgb[] = {
            0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
            0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
            0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
            0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
            0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
            0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
        };
        QList<quint32> colors;
        for (quint32 c : rgb)
            colors << fromRgb(c);
        return colors;
    }();
    return palette;
}

StandardColor::StandardColor() {
    Caption = QStringLiteral("Color");
}

// Starts over from the first control: edits not yet applied are dropped, but the changed mark
// stays as it is, so the sheet clears it after this call.
void StandardColor::SelectionChanged() {
    lstProperties.clear();
    loaded_.clear();
    edited_.clear();
    if (!SelectedControls.isEmpty() && SelectedControls.first()) {
        Dispatch& first = *SelectedControls.first();
        for (const QString& name : colorPropertiesOf(first)) {
            try {
                // A failed read throws before either container is touched, so a listed name always
                // has a loaded colour.
                loaded_.insert(name, quint32(first.get(name).toLongLong()));
                lstProperties << name;
            } catch (const std::exception&) {
            }
        }
    }
    lstProperties_Click(lstProperties.isEmpty() ? -1 : 0);
}

// Any index is accepted. One outside the list, such as -1 for an empty list, leaves Color as it
// was but still emits changed.
void StandardColor::lstProperties_Click(int index) {
    lstPropertiesIndex = index;
    if (index >= 0 && index < lstProperties.size()) {
        const QString& name = lstProperties[index];
        // A pending edit wins over the loaded colour, so moving between properties before Apply
        // loses no pick.
        Color = edited_.value(name, loaded_.value(name));
    }
    Q_EMIT changed();
}

void StandardColor::chooseColor(quint32 color) {
    if (lstPropertiesIndex < 0 || lstPropertiesIndex >= lstProperties.size())
        return;
    Color = color;
    // Replaces an earlier pick for the same property, so Apply writes just the last one.
    edited_.insert(lstProperties[lstPropertiesIndex], color);
    setChanged(true);
    Q_EMIT changed();
}

void StandardColor::ApplyChanges() {
    for (auto it = edited_.cbegin(); it != edited_.cend(); ++it) {
        // Null entries are skipped, and a control that throws does not stop the write to the
        // others.
        for (const DispatchPtr& control : SelectedControls) {
            try {
                if (control)
                    control->put(it.key(), int(it.value()));
            } catch (const std::exception&) {
            }
        }
        // The edit becomes the loaded colour before edited_ is cleared; without this, choosing the
        // property again would show the colour from before Apply.
        loaded_.insert(it.key(), it.value());
    }
    edited_.clear();
    setChanged(false);
}

} // namespace CorvaneVorlan
